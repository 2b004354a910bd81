#pragma once
// TMenuItem and TPopupMenu: the menu that a control opens under the right button or the menu
// keys (TControl::PopupMenu). Items are components like any other of a form, owned by it and
// stored in its description, and belong to a parent item besides; a menu's Items is the root
// of its tree. The open menu is held by the desktop (MenuSession.h) and each of its levels is
// drawn by a TMenuWindow (MenuWindow.h).
#include "platform/controls/Control.h"
#include "platform/controls/ShortCut.h"
#include <string>
#include <vector>

class TPopupMenu;
namespace platform {
class MenuSession;
} // namespace platform

// An item put where it cannot go (into a second parent, into itself, past the end) or taken
// from a parent that does not hold it.
class EMenuError : public Exception {
  public:
    using Exception::Exception;
};

class TMenuItem : public TComponent {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TMenuItem(TComponent* owner);

  public:
    // Frees its own items, then leaves its parent; an open menu that shows it closes first.
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }
    static const platform::ClassInfo& StaticClassInfo();

    // "&" marks the mnemonic; a caption of "-" makes the item a separator.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    bool IsLine() const { return FCaption == "-"; }
    // A disabled item is drawn embossed and cannot be chosen.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // A check mark, or a dot for a radio item. Checking a radio item unchecks the other radio
    // items of its GroupIndex among its siblings. Choosing an item checks nothing by itself:
    // its OnClick does that.
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool value);
    std::uint8_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(std::uint8_t value);
    // Drawn in bold: what a double click on the control would do.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // Shown right-aligned beside the caption ("Ctrl+S").
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    // A hidden item takes no place in its menu.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent value) { FOnClick = std::move(value); }
    // Raises OnClick. The menu calls it from the loop once every level has closed.
    virtual void Click();

    // The items of its submenu.
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EMenuError for an index out of range.
    TMenuItem* Items(int index) const;
    int IndexOf(const TMenuItem* item) const; // -1 when not one of its items
    void Add(TMenuItem* item) { Insert(Count(), item); }
    // Raises EMenuError for an item that already has a parent, this item or one of its
    // parents, or an index outside 0..Count.
    void Insert(int index, TMenuItem* item);
    // Raises EMenuError for an item that is not one of its items.
    void Remove(TMenuItem* item);
    TMenuItem* Parent() const { return FParent; }
    // The menu whose tree holds the item; nullptr when it is in none.
    TPopupMenu* GetParentMenu() const;
    // Whether it opens a submenu: one of its items is visible.
    bool HasSubmenu() const;

    // Stored inside its parent item, or inside the menu for a top-level item.
    TComponent* ParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    int ChildOrder(const TComponent* child) const override;

  private:
    friend class TPopupMenu;
    // Tells an open menu that shows the item; `layout` when its place or size may change.
    void Changed(bool layout) const;
    void UncheckGroup();

    std::string FCaption;
    bool FEnabled = true;
    bool FChecked = false;
    bool FRadioItem = false;
    std::uint8_t FGroupIndex = 0;
    bool FDefault = false;
    TShortCut FShortCut = scNone;
    bool FVisible = true;
    std::string FHint;
    TNotifyEvent FOnClick;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TPopupMenu* FMenu = nullptr; // set on a menu's root item alone
};

// The shortcut of a key that went down on `focused`: the first PopupMenu from it up through its
// parents that has an item for it runs that item's OnClick. True when one did.
bool ClickMenuShortCut(TControl* focused, int key, TShiftState shift);

// Where a menu stands against the point it opens at: its left edge there, its right edge, or
// its middle.
enum TPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };

class TPopupMenu : public TComponent {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TPopupMenu(TComponent* owner);

  public:
    // Closes the menu if it is open, then frees its items.
    ~TPopupMenu() override;
    const char* ClassName() const override { return "TPopupMenu"; }
    static const platform::ClassInfo& StaticClassInfo();

    // The root of the tree: its items are the menu's first level. Not stored itself.
    TMenuItem* Items() const { return FItems; }
    // Whether the right button and the menu keys open it over its controls.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment value) { FAlignment = value; }
    // Raised before the menu shows, when its items may still change.
    const TNotifyEvent& OnPopup() const { return FOnPopup; }
    void SetOnPopup(TNotifyEvent value) { FOnPopup = std::move(value); }

    // Opens the menu at (x, y) on the desktop, placed by Alignment and kept on the screen,
    // after OnPopup; a menu open before closes first. Returns at once: the menu stays open
    // until an item is chosen or it is closed (MenuSession.h). On a screen that shows no popup
    // windows OnPopup runs and nothing opens.
    virtual void Popup(int x, int y);
    // The control it was last opened for (cleared when that control is freed).
    TControl* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TControl* value);

    // Where a form designer placed the menu's icon: kept for the description, unused at run
    // time. Stored always, as the classic format stores a non-visual component's place.
    int DesignLeft() const { return FDesignLeft; }
    void SetDesignLeft(int value) { FDesignLeft = value; }
    int DesignTop() const { return FDesignTop; }
    void SetDesignTop(int value) { FDesignTop = value; }

    int ChildOrder(const TComponent* child) const override;

    // Runs the OnClick of the item whose ShortCut is `shortCut`, when it and each item above it
    // are enabled and visible; false when there is none.
    bool IsShortCut(TShortCut shortCut);

  protected:
    friend class platform::MenuSession; // raises OnPopup as it opens the menu
    virtual void DoPopup();
    void Notification(TComponent* component, TOperation operation) override;

  private:
    TMenuItem* FItems;
    bool FAutoPopup = true;
    TPopupAlignment FAlignment = paLeft;
    TNotifyEvent FOnPopup;
    TControl* FPopupComponent = nullptr;
    int FDesignLeft = 0;
    int FDesignTop = 0;
};
