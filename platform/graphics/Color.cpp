// The system colour table and the names of the colour constants.
#include "platform/graphics/Color.h"
#include <array>
#include <stdexcept>
#include <string>
#include <strings.h>

namespace {

// The classic 3-D scheme, $00BBGGRR, indexed like the cl* system constants.
constexpr std::array<TColor, SystemColorCount> ClassicColors = {
    0xC0C0C0, // clScrollBar
    0x808000, // clBackground: teal desktop
    0x800000, // clActiveCaption: navy
    0x808080, // clInactiveCaption
    0xC0C0C0, // clMenu
    0xFFFFFF, // clWindow
    0x000000, // clWindowFrame
    0x000000, // clMenuText
    0x000000, // clWindowText
    0xFFFFFF, // clCaptionText
    0xC0C0C0, // clActiveBorder
    0xC0C0C0, // clInactiveBorder
    0x808080, // clAppWorkSpace
    0x800000, // clHighlight: navy
    0xFFFFFF, // clHighlightText
    0xC0C0C0, // clBtnFace
    0x808080, // clBtnShadow
    0x808080, // clGrayText
    0x000000, // clBtnText
    0xC0C0C0, // clInactiveCaptionText
    0xFFFFFF, // clBtnHighlight
    0x000000, // cl3DDkShadow
    0xC0C0C0, // cl3DLight
    0x000000, // clInfoText
    0xE1FFFF, // clInfoBk: pale yellow
};

// The live table is a static inside a function, so it is ready at the first call, even one made
// while other globals are being initialised. It starts as a copy; ClassicColors itself stays
// unchanged for ResetSysColors.
std::array<TColor, SystemColorCount>& Table() {
    static std::array<TColor, SystemColorCount> table = ClassicColors;
    return table;
}

struct NamedColor {
    TColor Color;
    const char* Name;
};

// Both lookups scan this list from the top. System colours are listed by their constants, not by
// the RGB values they currently stand for.
constexpr NamedColor Names[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
};

} // namespace

// An index outside the table reads as black, as the system call answers.
TColor GetSysColor(int index) {
    if (index < 0 || index >= SystemColorCount) return clBlack;
    return Table()[static_cast<std::size_t>(index)];
}

// A bad index throws here, whereas GetSysColor answers black for it.
void SetSysColor(int index, TColor rgb) {
    if (index < 0 || index >= SystemColorCount)
        throw std::out_of_range("SetSysColor: index " + std::to_string(index) +
                                " is outside the system colour table (0 to " +
                                std::to_string(SystemColorCount - 1) + ")");
    // The mask clears the top byte, so an entry is plain RGB and cannot refer to another system
    // colour. Passing clBtnFace would store 0x00000F, not the colour it stands for.
    Table()[static_cast<std::size_t>(index)] = rgb & 0xFFFFFF;
}

void ResetSysColors() {
    Table() = ClassicColors;
}

// The top bit marks a system colour and the low byte is its index: clBtnFace, 0x8000000F, reads
// entry 15, which is 0xC0C0C0 by default. clNone lacks that bit and so turns into 0xFFFFFF, the
// same as white; callers that treat it specially must test for it first.
TColor ColorToRGB(TColor color) {
    if (color & clSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
    return color & 0xFFFFFF;
}

// Names match without regard to case. On failure `color` keeps its old value.
bool ColorFromName(const char* name, TColor& color) {
    if (!name) return false;
    for (const auto& n : Names) {
        if (strcasecmp(n.Name, name) == 0) {
            color = n.Color;
            return true;
        }
    }
    return false;
}

// Compares the exact value without resolving it, so 0xC0C0C0 gives "clSilver" even while clBtnFace
// has that RGB. The result points to a string literal and must not be freed.
const char* ColorName(TColor color) {
    for (const auto& n : Names)
        if (n.Color == color) return n.Name;
    return nullptr;
}
