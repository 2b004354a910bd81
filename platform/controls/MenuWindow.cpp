/*
 * Lays out and paints one level of a menu. SetParentItem lists the parent's visible items and
 * builds a table of row tops beside them; hit testing, repainting and drawing all take their
 * rectangles from that table through ItemRect, so the pointer and the picture agree. The list is a
 * snapshot that is not refreshed here, and SetParentItem must run before ShowAt, which uses the
 * size it set.
 */
#include "platform/controls/MenuWindow.h"
#include "platform/controls/PopupWindow.h"
#include "platform/graphics/Frame3D.h"
#include <algorithm>
#include <array>
#include <string_view>

using namespace menumetrics;

namespace {

// The raised edge of a window of the classic 3-D look.
constexpr FrameColors MenuFrame{{cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}};

// Small pictures drawn in the text's colour, one string a row, 'X' where the colour goes.
// clang-format off
constexpr std::array<std::string_view, 7> CheckMark{
    "......X",
    ".....XX",
    "X...XXX",
    "XX.XXX.",
    "XXXXX..",
    ".XXX...",
    "..X....",
};
constexpr std::array<std::string_view, 6> RadioDot{
    ".XXXX.",
    "XXXXXX",
    "XXXXXX",
    "XXXXXX",
    "XXXXXX",
    ".XXXX.",
};
constexpr std::array<std::string_view, 7> SubmenuArrow{
    "X...",
    "XX..",
    "XXX.",
    "XXXX",
    "XXX.",
    "XX..",
    "X...",
};
// clang-format on

// Draws `glyph` centred in the column (left, width) of the item whose top is `top`.
template <std::size_t Rows>
void DrawGlyph(TCanvas& canvas, const std::array<std::string_view, Rows>& glyph, int left,
               int width, int top, TColor color) {
    // The width comes from the first row, so all rows of a picture need the same length. In an
    // item at left 3 and top 3 the check mark starts at x = 3 + (18 - 7) / 2 = 8 and y = 3 + (17 -
    // 7) / 2 = 8.
    const int x = left + (width - static_cast<int>(glyph[0].size())) / 2;
    const int y = top + (ItemHeight - static_cast<int>(Rows)) / 2;
    for (std::size_t row = 0; row < Rows; ++row)
        for (std::size_t column = 0; column < glyph[row].size(); ++column)
            if (glyph[row][column] == 'X')
                canvas.SetPixel(x + static_cast<int>(column), y + static_cast<int>(row), color);
}

int HeightOf(const TMenuItem* item) {
    return item->IsLine() ? SeparatorHeight : ItemHeight;
}

} // namespace

TMenuWindow::TMenuWindow(TComponent* owner) : TCustomControl(owner) {
    SetColor(clMenu);
    Font().SetColor(clMenuText);
    SetVisible(false);
}

// Null gives false. Visibility is not tested, since SetParentItem lists only visible items.
bool TMenuWindow::Selectable(const TMenuItem* item) {
    return item && item->Enabled() && !item->IsLine();
}

// Works on a copy, so bold stays off the window's own font. SetParentItem measures and PaintItem
// draws with this same font, which keeps a bold caption within the width reserved for it.
TFont TMenuWindow::ItemFont(const TMenuItem* item) const {
    TFont font;
    font.Assign(Font());
    if (item->Default()) font.SetStyle(TFontStyles(font.Style()).Include(fsBold));
    return font;
}

void TMenuWindow::SetParentItem(TMenuItem* parent) {
    FParentItem = parent;
    FShown.clear();
    FTops.assign(1, Inset);
    FSelected = -1;
    int captions = 0, shortCuts = 0;
    TCanvas measure;
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible()) continue;
        FShown.push_back(item);
        FTops.push_back(FTops.back() + HeightOf(item));
        // A separator adds its row but no text width. The test follows both pushes, because FTops
        // must keep one entry more than FShown.
        if (item->IsLine()) continue;
        measure.Font.Assign(ItemFont(item));
        captions = std::max(captions, measure.CaptionWidth(item->Caption()));
        shortCuts = std::max(shortCuts, measure.TextWidth(ShortCutToText(item->ShortCut())));
    }
    // The gap counts only when some item has a shortcut. With a widest caption of 50 and a widest
    // shortcut of 30, text is 50 + 16 + 30 = 96 and the window 6 + 18 + 96 + 16 = 136 wide. An
    // item, a separator and an item give the tops 3, 20, 28 and 45, hence a height of 48.
    const int text = captions + (shortCuts > 0 ? ShortCutGap + shortCuts : 0);
    SetBounds(Left(), Top(), 2 * Inset + CheckColumn + text + ArrowColumn, FTops.back() + Inset);
}

int TMenuWindow::IndexOfShown(const TMenuItem* item) const {
    const auto it = std::find(FShown.begin(), FShown.end(), item);
    return it == FShown.end() ? -1 : static_cast<int>(it - FShown.begin());
}

// The entry after an item's top is its bottom, also for the last item. An index out of range, -1
// included, throws from at().
TRect TMenuWindow::ItemRect(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return {Inset, FTops.at(i), Width() - Inset, FTops.at(i + 1)};
}

int TMenuWindow::ItemAt(TPoint clientPoint) const {
    for (int i = 0; i < ShownCount(); ++i)
        if (ItemRect(i).Contains(clientPoint.X, clientPoint.Y)) return i;
    return -1;
}

void TMenuWindow::SetSelected(int index) {
    if (index == FSelected) return;
    if (FSelected >= 0) InvalidateRect(ItemRect(FSelected));
    FSelected = index;
    if (FSelected >= 0) InvalidateRect(ItemRect(FSelected));
}

void TMenuWindow::ShowAt(TPoint desktopPoint, platform::WindowId owner) {
    platform::ShowPopup(*this, Bounds(desktopPoint.X, desktopPoint.Y, Width(), Height()), "Menu",
                        owner);
}

void TMenuWindow::Paint() {
    TCanvas& canvas = Canvas();
    const CanvasStateGuard guard(canvas);
    TRect inside = ClientRect();
    Frame3D(canvas, inside, MenuFrame);
    for (int i = 0; i < ShownCount(); ++i)
        PaintItem(canvas, i);
}

void TMenuWindow::PaintItem(TCanvas& canvas, int index) {
    const TRect rect = ItemRect(index);
    const TMenuItem* item = FShown[static_cast<std::size_t>(index)];
    if (item->IsLine()) {
        // The dark line lies at Top + 3 and the light one at Top + 4, which leaves three rows free
        // above and below.
        const int y = rect.Top + SeparatorHeight / 2 - 1;
        const int left = rect.Left + SeparatorMargin, right = rect.Right - SeparatorMargin;
        canvas.Pen.SetColor(clBtnShadow);
        canvas.MoveTo(left, y);
        canvas.LineTo(right, y);
        canvas.Pen.SetColor(clBtnHighlight);
        canvas.MoveTo(left, y + 1);
        canvas.LineTo(right, y + 1);
        return;
    }
    const bool selected = index == FSelected;
    if (selected) {
        canvas.Brush.SetStyle(bsSolid);
        canvas.Brush.SetColor(clHighlight);
        canvas.FillRect(rect);
    }
    canvas.Brush.SetStyle(bsClear);
    canvas.Font.Assign(ItemFont(item));
    const int textTop = rect.Top + (ItemHeight - canvas.TextHeight(item->Caption())) / 2;
    const std::string shortCut = ShortCutToText(item->ShortCut());
    // Measured once the item's font is set, as bold changes the width. The text ends at the arrow
    // column, which stays reserved for items without a submenu too.
    const int shortCutLeft = rect.Right - ArrowColumn - canvas.TextWidth(shortCut);
    // Offset and colour are parameters so that DrawEmbossed can choose them for a disabled item,
    // moving text and pictures together.
    const auto draw = [&](int offset, TColor color) {
        canvas.Font.SetColor(color);
        canvas.CaptionOut(rect.Left + CheckColumn + offset, textTop + offset, item->Caption());
        if (!shortCut.empty()) canvas.TextOut(shortCutLeft + offset, textTop + offset, shortCut);
        if (item->Checked() && item->RadioItem())
            DrawGlyph(canvas, RadioDot, rect.Left + offset, CheckColumn, rect.Top + offset, color);
        else if (item->Checked())
            DrawGlyph(canvas, CheckMark, rect.Left + offset, CheckColumn, rect.Top + offset, color);
        if (item->HasSubmenu())
            DrawGlyph(canvas, SubmenuArrow, rect.Right - ArrowColumn + offset, ArrowColumn,
                      rect.Top + offset, color);
    };
    if (item->Enabled())
        draw(0, selected ? clHighlightText : clMenuText);
    else
        DrawEmbossed(draw);
}
