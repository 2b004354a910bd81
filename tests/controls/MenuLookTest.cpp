// How an open menu looks: every kind of item against a picture drawn by the rules of the classic
// menu, and the small pictures (frame corners, check mark, radio dot, separator, arrow, embossed
// check) as ASCII art.
#include "ControlProbes.h"
#include "platform/controls/MenuSession.h"
#include "platform/controls/Menus.h"

using namespace probes;
using namespace menumetrics;
using pixelart::Picture;

namespace {

// Each colour the menu uses is made distinct, so a pixel tells which one was drawn.
constexpr TColor Face = 0xD0E0E0;       // clMenu
constexpr TColor Text = 0x400000;       // clMenuText
constexpr TColor Bar = 0x800000;        // clHighlight
constexpr TColor BarText = 0xF0FFFF;    // clHighlightText
constexpr TColor Light = 0xFFFFFF;      // clBtnHighlight
constexpr TColor Shadow = 0x808080;     // clBtnShadow
constexpr TColor DarkShadow = 0x000000; // cl3DDkShadow
constexpr TColor OuterLight = 0xC0C0C0; // cl3DLight

class MenuLookTest : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        const std::pair<TColor, TColor> colours[] = {{clMenu, Face},
                                                     {clMenuText, Text},
                                                     {clHighlight, Bar},
                                                     {clHighlightText, BarText},
                                                     {clBtnHighlight, Light},
                                                     {clBtnShadow, Shadow},
                                                     {cl3DDkShadow, DarkShadow},
                                                     {cl3DLight, OuterLight}};
        for (const auto& [system, rgb] : colours)
            SetSysColor(static_cast<int>(system & 0xFF), rgb);
    }
    void TearDown() override {
        Desktop().Menus().CloseAll();
        ResetSysColors();
        DesktopTest::TearDown();
    }
    TMenuItem* Item(TMenuItem* parent, const std::string& caption) {
        auto* item = Create<TMenuItem>(FForm);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }
};

// The picture of the menu as the classic rules draw it, from nothing but those rules.
struct Expected {
    platform::Surface Surface;
    TCanvas Canvas;
    explicit Expected(int width, int height) : Surface(width, height, ColorToPixel(Face)) {
        Canvas.Attach(&Surface);
    }
    void Line(int x1, int y1, int x2, int y2, TColor color) { // both ends drawn
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                Surface.At(x, y) = ColorToPixel(color);
    }
    // A ring on the corner pixels: top and left in one colour, right and bottom (and the
    // bottom-left and top-right corners) in the other.
    void Ring(int inset, TColor topLeft, TColor bottomRight) {
        const int r = Surface.Width() - 1 - inset, b = Surface.Height() - 1 - inset;
        Line(inset, inset, r - 1, inset, topLeft);
        Line(inset, inset, inset, b - 1, topLeft);
        Line(r, inset, r, b, bottomRight);
        Line(inset, b, r, b, bottomRight);
    }
    void Glyph(const Picture& rows, int x, int y, TColor color) {
        for (int row = 0; row < static_cast<int>(rows.size()); ++row)
            for (int column = 0; column < static_cast<int>(rows[0].size()); ++column)
                if (rows[row][column] == 'X') Surface.At(x + column, y + row) = ColorToPixel(color);
    }
};

const Picture CheckMark{"......X", ".....XX", "X...XXX", "XX.XXX.",
                        "XXXXX..", ".XXX...", "..X...."};
const Picture RadioDot{".XXXX.", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", ".XXXX."};
const Picture Arrow{"X...", "XX..", "XXX.", "XXXX", "XXX.", "XX..", "X..."};

TEST_F(MenuLookTest, EveryKindOfItemAsTheClassicMenuDrawsIt) {
    MakeForm(300, 200);
    Open();
    TPopupMenu* menu = Create<TPopupMenu>(FForm);
    TMenuItem* root = menu->Items();
    TMenuItem* open = Item(root, "&Open");
    open->SetDefault(true);
    open->SetShortCut(ShortCut('O', {ssCtrl}));
    Item(root, "&Save")->SetChecked(true);
    TMenuItem* radio = Item(root, "&Radio");
    radio->SetRadioItem(true);
    radio->SetChecked(true);
    Item(root, "-");
    TMenuItem* disabled = Item(root, "&Disabled");
    disabled->SetEnabled(false);
    disabled->SetChecked(true);
    disabled->SetShortCut(ShortCut(VK_DELETE, {}));
    Item(Item(root, "&More"), "Sub");
    menu->Popup(10, 10);
    Run();
    FScreen->PressKey(Window(), VK_DOWN);
    FScreen->PressKey(Window(), VK_DOWN); // the second item, "&Save", selected
    Run();
    const TMenuWindow* window = Desktop().Menus().Level(0);
    const platform::Surface& painted = *window->WindowSurface();

    // The size: the widest caption, the gap, the widest shortcut, and the columns beside them.
    TCanvas measure;
    measure.Font.Assign(window->Font());
    const int plainWidth = measure.CaptionWidth("&Disabled");
    const int plainShortCut = measure.TextWidth("Del");
    measure.Font.SetStyle(TFontStyles().Include(fsBold)); // the whole default item is bold
    const int boldOpen = measure.CaptionWidth("&Open");
    const int shortCuts = std::max(measure.TextWidth("Ctrl+O"), plainShortCut);
    const int width = 2 * Inset + CheckColumn + std::max(plainWidth, boldOpen) + ShortCutGap +
                      shortCuts + ArrowColumn;
    const int height = 2 * Inset + 5 * ItemHeight + SeparatorHeight;
    ASSERT_EQ(painted.Width(), width);
    ASSERT_EQ(painted.Height(), height);

    Expected expected(width, height);
    expected.Ring(0, OuterLight, DarkShadow);
    expected.Ring(1, Light, Shadow);
    TCanvas& canvas = expected.Canvas;
    canvas.Brush.SetStyle(bsClear);
    const int right = width - Inset;
    // One item: its text in `color` at `offset` (the embossed copy), as the rules place it.
    const auto item = [&](int top, const char* caption, const char* shortCut, const Picture* mark,
                          bool arrow, bool bold, int offset, TColor color) {
        canvas.Font.Assign(window->Font());
        if (bold) canvas.Font.SetStyle(TFontStyles().Include(fsBold));
        canvas.Font.SetColor(color);
        canvas.CaptionOut(Inset + CheckColumn + offset, top + 2 + offset, caption);
        if (*shortCut)
            canvas.TextOut(right - ArrowColumn - canvas.TextWidth(shortCut) + offset,
                           top + 2 + offset, shortCut);
        if (mark)
            expected.Glyph(*mark,
                           Inset + (CheckColumn - static_cast<int>((*mark)[0].size())) / 2 + offset,
                           top + (ItemHeight - static_cast<int>(mark->size())) / 2 + offset, color);
        if (arrow)
            expected.Glyph(Arrow, right - ArrowColumn + (ArrowColumn - 4) / 2 + offset,
                           top + (ItemHeight - 7) / 2 + offset, color);
    };
    int top = Inset;
    item(top, "&Open", "Ctrl+O", nullptr, false, true, 0, Text); // the default item: bold
    top += ItemHeight;
    expected.Line(Inset, top, right - 1, top + ItemHeight - 1, Bar); // selected
    item(top, "&Save", "", &CheckMark, false, false, 0, BarText);
    top += ItemHeight;
    item(top, "&Radio", "", &RadioDot, false, false, 0, Text);
    top += ItemHeight;
    expected.Line(Inset + 1, top + 3, right - 2, top + 3, Shadow); // the etched separator
    expected.Line(Inset + 1, top + 4, right - 2, top + 4, Light);
    top += SeparatorHeight;
    item(top, "&Disabled", "Del", &CheckMark, false, false, 1, Light); // embossed
    item(top, "&Disabled", "Del", &CheckMark, false, false, 0, Shadow);
    top += ItemHeight;
    item(top, "&More", "", nullptr, true, false, 0, Text);

    const pixelart::Legend legend = pixelart::Legend::None()
                                        .Set('F', Face)
                                        .Set('T', Text)
                                        .Set('H', Bar)
                                        .Set('h', BarText)
                                        .Set('W', Light)
                                        .Set('G', Shadow)
                                        .Set('K', DarkShadow)
                                        .Set('S', OuterLight);
    const Picture want = pixelart::Render(expected.Surface, legend);
    EXPECT_TRUE(pixelart::Matches(painted, {0, 0}, want, legend))
        << "painted:\n"
        << pixelart::Join(pixelart::Render(painted, legend));
    // And what reached the screen is what was painted.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(FScreen->PixelAt(window->WindowHandle(), x, y), painted.At(x, y));

    // The same rules, spelled out where they are easiest to get wrong.
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(painted, {0, 0}, {  // the frame's top-left corner
        "SSSS",
        "SWWW",
        "SWFF",
        "SWFF",
    }, legend));
    EXPECT_TRUE(pixelart::Matches(painted, {width - 4, height - 4}, {  // and its bottom-right
        "FFGK",
        "FFGK",
        "GGGK",
        "KKKK",
    }, legend));
    EXPECT_TRUE(pixelart::Matches(painted, {Inset + 4, Inset + ItemHeight + 4}, {  // on the bar
        "HHHHHHHHH",
        "H......hH",
        "H.....hhH",
        "Hh...hhhH",
        "Hhh.hhh.H",
        "Hhhhhh..H",
        "H.hhh...H",
        "H..h....H",
        "HHHHHHHHH",
    }, legend.With('.', Bar)));
    EXPECT_TRUE(pixelart::Matches(painted, {Inset + 5, Inset + 2 * ItemHeight + 5}, {
        "F.TTTT.F",
        "FTTTTTTF",
        "FTTTTTTF",
        "FTTTTTTF",
        "FTTTTTTF",
        "F.TTTT.F",
    }, legend.With('.', Face)));
    EXPECT_TRUE(pixelart::Matches(painted, {0, Inset + 3 * ItemHeight + 2}, {  // the separator
        "SWFFF",
        "SWFFG",
        "SWFFW",
        "SWFFF",
        "SWFFF",
    }, legend));
    EXPECT_TRUE(pixelart::Matches(painted, {Inset + 5, Inset + 3 * ItemHeight + SeparatorHeight + 5}, {
        "FFFFFFGF",  // the disabled check mark, embossed
        "FFFFFGGW",
        "GFFFGGGW",
        "GGFGGGWW",
        "GGGGGWWF",
        "FGGGWWFF",
        "FFGWWFFF",
        "FFFWFFFF",
    }, legend));
    EXPECT_TRUE(pixelart::Matches(painted, {right - ArrowColumn + 5, height - Inset - ItemHeight + 4}, {
        "FFFFFF",
        "FTFFFF",
        "FTTFFF",
        "FTTTFF",
        "FTTTTF",
        "FTTTFF",
        "FTTFFF",
        "FTFFFF",
        "FFFFFF",
    }, legend));
    // clang-format on
}

} // namespace
