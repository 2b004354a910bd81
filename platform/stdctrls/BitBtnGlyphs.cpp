// The pictures, captions and modal results of the bitmap button kinds. Each picture is drawn
// here in the 16 standard colours, one letter per pixel; '.' is the transparent colour, which
// also fills the bottom-left pixel the button takes its transparency from.
#include "platform/stdctrls/BitBtn.h"
#include <array>
#include <string_view>

namespace {

using Art = std::array<std::string_view, 16>;

// Translates one character of a picture into its colour. The match is case-sensitive and has no
// error path: a letter without a case here falls to the default and becomes a see-through pixel,
// so a new colour needs its case added before a picture uses it.
TColor LetterColor(char c) {
    switch (c) {
    case 'K':
        return clBlack;
    case 'W':
        return clWhite;
    case 'S':
        return clSilver;
    case 'G':
        return clGray;
    case 'R':
        return clRed;
    case 'M':
        return clMaroon;
    case 'L':
        return clLime;
    case 'E':
        return clGreen;
    case 'B':
        return clBlue;
    case 'N':
        return clNavy;
    case 'Y':
        return clYellow;
    case 'T':
        return clTeal;
    default:
        // Olive has no letter of its own, which keeps it free to stand for transparency. The
        // button compares whole pixels with the bottom-left one, so a letter mapped to olive would
        // vanish from the drawn glyph along with the background.
        return clOlive; // transparent
    }
}

// clang-format off
constexpr Art CheckArt = {
    "................",
    "................",
    "............EE..",
    "...........ELE..",
    "..........ELE...",
    ".........ELE....",
    "..EE....ELE.....",
    "..ELE..ELE......",
    "...ELEELE.......",
    "....ELLE........",
    ".....EE.........",
    "................",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr Art CrossArt = {
    "................",
    "................",
    "...MM......MM...",
    "...MRM....MRM...",
    "....MRM..MRM....",
    ".....MRMMRM.....",
    "......MRRM......",
    "......MRRM......",
    ".....MRMMRM.....",
    "....MRM..MRM....",
    "...MRM....MRM...",
    "...MM......MM...",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr Art HelpArt = {
    "................",
    ".....NNNNN......",
    "....NN...NN.....",
    "....NN...NN.....",
    ".........NN.....",
    "........NN......",
    ".......NN.......",
    ".......NN.......",
    "................",
    ".......NN.......",
    ".......NN.......",
    "................",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr Art NoArt = {
    "................",
    ".....RRRRRR.....",
    "...RRR....RRR...",
    "..RR........RR..",
    "..RRR........R..",
    ".R..RR.......R..",
    ".R...RR.......R.",
    ".R....RR......R.",
    ".R.....RR.....R.",
    ".R......RR....R.",
    "..R......RR..R..",
    "..R.......RRRR..",
    "...RRR....RRR...",
    ".....RRRRRR.....",
    "................",
    "................",
};
// clang-format on

// A door ajar with a green arrow leading out of it.
// clang-format off
constexpr Art CloseArt = {
    "................",
    ".KKKKKKK........",
    ".KMMMMMK........",
    ".KMMMMMK........",
    ".KMMMMMK....E...",
    ".KMMMMMK....EE..",
    ".KMMMYMKEEEEELE.",
    ".KMMMYMKELLLLLLE",
    ".KMMMMMKEEEEELE.",
    ".KMMMMMK....EE..",
    ".KMMMMMK....E...",
    ".KMMMMMK........",
    ".KKKKKKK........",
    "................",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr Art AbortArt = {
    "................",
    ".....RRRRRR.....",
    "...RRRRRRRRRR...",
    "..RRRRRRRRRRRR..",
    "..RRWRRRRRRWRR..",
    ".RRRWWRRRRWWRRR.",
    ".RRRRWWRRWWRRRR.",
    ".RRRRRWWWWRRRRR.",
    ".RRRRRWWWWRRRRR.",
    ".RRRRWWRRWWRRRR.",
    ".RRRWWRRRRWWRRR.",
    "..RRWRRRRRRWRR..",
    "..RRRRRRRRRRRR..",
    "...RRRRRRRRRR...",
    ".....RRRRRR.....",
    "................",
};
// clang-format on

// clang-format off
constexpr Art RetryArt = {
    "................",
    "................",
    ".....EEEEE..E...",
    "....EE...EEEE...",
    "...EE.....EEE...",
    "...E.....EEEE...",
    "..EE............",
    "..EE............",
    "..EE............",
    "..EE........EE..",
    "...E........E...",
    "...EE......EE...",
    "....EE....EE....",
    ".....EEEEEE.....",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr Art IgnoreArt = {
    "................",
    "......KK........",
    "......KK........",
    "................",
    ".....KKKK.......",
    "....K.KK.K......",
    "...K..KK..K.....",
    "......KK........",
    "......KK........",
    ".....K..K.......",
    "....K....K......",
    "...K......K.....",
    "...K......K.....",
    "................",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr Art AllArt = {
    "................",
    "................",
    "..........E.....",
    ".........ELE..E.",
    "........ELE..ELE",
    "..E....ELE..ELE.",
    ".ELE..ELE..ELE..",
    "..ELEELE..ELE...",
    "...ELLE..ELE....",
    "....EE..ELE.....",
    "........LE......",
    "................",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

const Art* ArtOf(TBitBtnKind kind) {
    // Picks the picture by address. The arrays have static storage, so the pointer stays valid for
    // the whole run and nobody frees it; nullptr means the kind has no picture. bkOK and bkYes
    // share the check mark and differ in caption and modal result.
    switch (kind) {
    case bkCustom:
        return nullptr;
    case bkOK:
    case bkYes:
        return &CheckArt;
    case bkCancel:
        return &CrossArt;
    case bkHelp:
        return &HelpArt;
    case bkNo:
        return &NoArt;
    case bkClose:
        return &CloseArt;
    case bkAbort:
        return &AbortArt;
    case bkRetry:
        return &RetryArt;
    case bkIgnore:
        return &IgnoreArt;
    case bkAll:
        return &AllArt;
    }
    // Reached when kind holds a number that is no enumerator, for example one cast from 42. The
    // switch has no default label, which lets a compiler warn when a new kind is added without a
    // case.
    return nullptr;
}

} // namespace

// Sizes the glyph to the picture and then writes it pixel by pixel, row y and column x of the text
// becoming the pixel at (x, y). In CheckArt, row 2 has twelve dots before its first 'E', so the
// pixel at (12, 2) becomes clGreen.
void LoadKindGlyph(TBitBtnKind kind, TBitmap& glyph) {
    const Art* art = ArtOf(kind);
    if (!art) {
        // Drops whatever picture the bitmap held before. SetKind skips this call for bkCustom,
        // which is why a button switched to bkCustom keeps its last glyph.
        glyph.SetSize(0, 0);
        return;
    }
    const int h = static_cast<int>(art->size());
    // The first row sets the width for all of them, and indexing a string_view is unchecked. Each
    // picture therefore needs sixteen rows of equal length: a shorter row, or a row left out and
    // so empty, would be read past its end.
    const int w = static_cast<int>((*art)[0].size());
    glyph.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            glyph.Surface().At(x, y) = RGBToPixel(LetterColor((*art)[y][x]));
}

// Returns string literals, so the caller must not free or change them. The "&" marks the mnemonic
// that TButton::CMDialogChar answers to. OK and Cancel carry none, but SetKind makes them the
// Default and Cancel buttons, so Enter and Escape can reach them.
const char* KindCaption(TBitBtnKind kind) {
    switch (kind) {
    case bkCustom:
        return "";
    case bkOK:
        return "OK";
    case bkCancel:
        return "Cancel";
    case bkHelp:
        return "&Help";
    case bkYes:
        return "&Yes";
    case bkNo:
        return "&No";
    case bkClose:
        return "&Close";
    case bkAbort:
        return "Abort";
    case bkRetry:
        return "&Retry";
    case bkIgnore:
        return "&Ignore";
    case bkAll:
        return "&All";
    }
    return "";
}

TModalResult KindModalResult(TBitBtnKind kind) {
    switch (kind) {
    case bkOK:
        return mrOk;
    case bkCancel:
        return mrCancel;
    case bkYes:
        return mrYes;
    case bkNo:
        return mrNo;
    case bkAbort:
        return mrAbort;
    case bkRetry:
        return mrRetry;
    case bkIgnore:
        return mrIgnore;
    case bkAll:
        return mrAll;
    // With mrNone, TButton::Click leaves the form's modal result alone and goes straight on to the
    // inherited click. That suits a help button, which ends no dialog, and bkClose, which
    // TBitBtn::Click handles before the modal result is looked at.
    case bkCustom:
    case bkHelp:
    case bkClose:
        return mrNone;
    }
    return mrNone;
}
