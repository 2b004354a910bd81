#pragma once
// TMenuWindow: one level of an open menu, the visible items of a parent item in a popup window
// of the screen that never takes activation or the focus, drawn with the classic look: a raised
// 3-D frame around the menu face, the selected item in the highlight colours, separators as
// etched lines, disabled items embossed, check marks and radio dots left of the captions,
// mnemonics underlined, shortcuts right-aligned, a submenu's arrow on the right and the default
// item in bold. The menu session (MenuSession.h) makes one for each level and drives it.
#include "platform/controls/Control.h"
#include "platform/controls/Menus.h"
#include <vector>

// The classic menu's measures, in pixels, for the platform's 8-point face.
namespace menumetrics {
constexpr int Inset = 3;           // the two rings of the frame and one pixel of face
constexpr int ItemHeight = 17;     // an item: the text's 13 pixels and 2 above and below
constexpr int SeparatorHeight = 8; // a separator: the etched line across its middle
constexpr int CheckColumn = 18;    // left of the captions: the check mark's column
constexpr int ShortCutGap = 16;    // between the widest caption and the widest shortcut
constexpr int ArrowColumn = 16;    // right of the text: the submenu arrow's column
constexpr int SeparatorMargin = 1; // the etched line stops this far short of the frame
} // namespace menumetrics

class TMenuWindow : public TCustomControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TMenuWindow(TComponent* owner);

  public:
    const char* ClassName() const override { return "TMenuWindow"; }

    // Lists the visible items of `parent` and takes the size they need; nothing is selected.
    void SetParentItem(TMenuItem* parent);
    TMenuItem* ParentItem() const { return FParentItem; }
    // The items shown, in order.
    int ShownCount() const { return static_cast<int>(FShown.size()); }
    TMenuItem* Shown(int index) const { return FShown.at(static_cast<std::size_t>(index)); }
    int IndexOfShown(const TMenuItem* item) const; // -1 when not shown here
    // The area of a shown item in client coordinates.
    TRect ItemRect(int index) const;
    // The shown item at a client point; -1 over the frame or outside.
    int ItemAt(TPoint clientPoint) const;
    // Whether the user can select the item: enabled and no separator.
    static bool Selectable(const TMenuItem* item);

    // The selected item (-1: none); a change repaints the two items.
    int Selected() const { return FSelected; }
    void SetSelected(int index);

    // Shows the window with its top-left at `desktopPoint`, above the window `owner`.
    void ShowAt(TPoint desktopPoint, platform::WindowId owner);

  protected:
    void Paint() override;

  private:
    void PaintItem(TCanvas& canvas, int index);
    // The font an item's text takes: the window's, bold for the default item.
    TFont ItemFont(const TMenuItem* item) const;

    TMenuItem* FParentItem = nullptr;
    std::vector<TMenuItem*> FShown;
    std::vector<int> FTops; // each shown item's top, then the bottom of the last
    int FSelected = -1;
};
