// How buttons and panels look: the default frame, the pushed face, the
// focus outline and the caption.
#include "StdFixture.h"
#include "platform/stdctrls/Bevel.h"
#include <set>
#include <utility>

using namespace stdtest;
using pixelart::Picture;

namespace {

class ButtonLookTest : public StdControlsTest {};

// Pixels inside `area` of the surface that are exactly `color`.
std::vector<TPoint> PixelsOf(const platform::Surface& s, const TRect& area, TColor color) {
    std::vector<TPoint> found;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (s.At(x, y) == ColorToPixel(color)) found.push_back({x, y});
    return found;
}

TEST_F(ButtonLookTest, RaisedDefaultAndPushedFaces) {
    // Without a caption, so only the frame and the face show.
    TButton* plain = Add<TButton>(4, 4, 8, 7);
    TButton* byDefault = Add<TButton>(16, 4, 8, 7);
    byDefault->SetDefault(true);
    TButton* pushed = Add<TButton>(28, 4, 8, 7);
    Show();
    // clang-format off
    EXPECT_TRUE(Looks(*plain, {
        "WWWWWWWK",
        "WSSSSSGK",
        "WSSSSSGK",
        "WSSSSSGK",
        "WSSSSSGK",
        "WGGGGGGK",
        "KKKKKKKK",
    }));
    EXPECT_TRUE(Looks(*byDefault, {
        "KKKKKKKK",
        "KWWWWWKK",
        "KWSSSGKK",
        "KWSSSGKK",
        "KWGGGGKK",
        "KKKKKKKK",
        "KKKKKKKK",
    }));
    // clang-format on

    pushed->SetFocus();
    Screen().KeyDown(Window(), VK_SPACE);
    Run();
    // clang-format off
    EXPECT_TRUE(Looks(*pushed, {
        "KKKKKKKK",
        "KGGGGGGK",
        "KGSSSSGK",
        "KGSSSSGK",
        "KGSSSSGK",
        "KGGGGGGK",
        "KKKKKKKK",
    }));
    // clang-format on
    // With the focus on another button, the default button gives up its frame to it.
    EXPECT_TRUE(Looks(*byDefault, {"WWWWWWWK", "WSSSSSGK"}));
}

TEST_F(ButtonLookTest, FocusOutlineRunsFourPixelsInsideTheEdge) {
    TButton* b = Add<TButton>(0, 0, 24, 14);
    TButton* other = Add<TButton>(0, 20, 24, 14);
    Show();
    other->SetFocus();
    Run();
    const platform::Surface before = Pixels();
    b->SetFocus();
    Run();
    // Compare inside the bevels, where both states show the face.
    const TRect outline{4, 4, 20, 10};
    std::set<std::pair<int, int>> sides;
    for (int y = 3; y < 11; ++y)
        for (int x = 3; x < 21; ++x) {
            if (before.At(x, y) == Pixels().At(x, y)) continue;
            const bool onOutline =
                outline.Contains(x, y) && (x == outline.Left || x == outline.Right - 1 ||
                                           y == outline.Top || y == outline.Bottom - 1);
            EXPECT_TRUE(onOutline) << "(" << x << ", " << y << ") changed off the outline";
            if (x == outline.Left) sides.insert({0, 0});
            if (x == outline.Right - 1) sides.insert({0, 1});
            if (y == outline.Top) sides.insert({1, 0});
            if (y == outline.Bottom - 1) sides.insert({1, 1});
        }
    EXPECT_EQ(sides.size(), 4u) << "the outline shows on every side";
}

TEST_F(ButtonLookTest, CaptionIsCentredWithoutItsMnemonicMarker) {
    TButton* b = Add<TButton>(0, 0, 75, 25);
    b->SetCaption("&Close");
    Show();
    TCanvas measure;
    measure.Font.Assign(b->Font());
    const int width = measure.CaptionWidth("&Close");
    ASSERT_EQ(width, measure.TextWidth("Close"));
    const auto ink = PixelsOf(Pixels(), {3, 3, 72, 22}, clBtnText);
    ASSERT_FALSE(ink.empty());
    int left = 1000, right = -1, bottom = -1;
    for (TPoint p : ink) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        bottom = std::max(bottom, p.Y);
    }
    const int x0 = (75 - width) / 2;
    EXPECT_GE(left, x0);
    EXPECT_LT(right, x0 + width);
    // The underline of the C starts at the caption's left edge, below the letters.
    EXPECT_EQ(Pixels().At(x0, bottom), ColorToPixel(clBtnText));
}

TEST_F(ButtonLookTest, DisabledCaptionIsEmbossedInShadowAndHighlight) {
    TButton* b = Add<TButton>(0, 0, 75, 25);
    b->SetCaption("About");
    b->SetEnabled(false);
    Show();
    const TRect face{3, 3, 72, 22};
    EXPECT_TRUE(PixelsOf(Pixels(), face, clBtnText).empty());
    EXPECT_FALSE(PixelsOf(Pixels(), face, clBtnShadow).empty());
    EXPECT_FALSE(PixelsOf(Pixels(), face, clBtnHighlight).empty());
}

TEST_F(ButtonLookTest, PanelBevelsOuterFirstThenInner) {
    struct Case {
        TBevelCut Outer, Inner;
        int BevelWidth, BorderWidth;
        pixelart::Picture Picture;
    };
    // clang-format off
    const Case cases[] = {
        {bvLowered, bvRaised, 1, 0,
         {"GGGGGW",
          "GWWWGW",
          "GWFFGW",
          "GWFFGW",
          "GGGGGW",
          "WWWWWW"}},
        {bvRaised, bvLowered, 1, 1,
         {"WWWWWWWG",
          "WFFFFFFG",
          "WFGGGWFG",
          "WFGFFWFG",
          "WFGFFWFG",
          "WFWWWWFG",
          "WFFFFFFG",
          "GGGGGGGG"}},
        {bvRaised, bvNone, 2, 0,
         {"WWWWWG",
          "WWWWGG",
          "WWFFGG",
          "WWFFGG",
          "WGGGGG",
          "GGGGGG"}},
    };
    // clang-format on
    const auto legend = pixelart::Legend().With('F', clTeal);
    FHost->SetColor(clTeal); // the panels follow it only where ParentColor says so
    std::vector<TPanel*> panels;
    int x = 2;
    for (const Case& c : cases) {
        TPanel* p = Add<TPanel>(x, 2, static_cast<int>(c.Picture[0].size()),
                                static_cast<int>(c.Picture.size()));
        p->SetBevelOuter(c.Outer);
        p->SetBevelInner(c.Inner);
        p->SetBevelWidth(c.BevelWidth);
        p->SetBorderWidth(c.BorderWidth);
        p->SetParentColor(true);
        panels.push_back(p);
        x += 12;
    }
    Show();
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_TRUE(Looks(*panels[i], cases[i].Picture, legend)) << "case " << i;
}

TEST_F(ButtonLookTest, PanelShowsItsOwnColourUnlessParentColorAndHoldsChildrenAtItsCorner) {
    FHost->SetColor(clTeal);
    TPanel* panel = Add<TPanel>(10, 10, 40, 30);
    panel->SetBevelOuter(bvNone);
    TPanel* inner = Add<TPanel>(5, 6, 3, 3, panel);
    inner->SetBevelOuter(bvNone);
    inner->SetColor(clRed);
    Show();
    EXPECT_FALSE(panel->TabStop());
    EXPECT_EQ(Pixels().At(12, 12), ColorToPixel(clBtnFace));
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(Pixels(), {14, 15}, {
        "FFFFF",
        "FRRRF",
        "FRRRF",
        "FRRRF",
        "FFFFF",
    }));
    // clang-format on
}

// Aligned children share the area inside both bevels and the border between them, and follow
// when a bevel or the border changes.
TEST_F(ButtonLookTest, AlignedChildrenFillThePanelInsideItsBevelsAndBorder) {
    struct Case {
        TBevelCut Outer, Inner;
        int BevelWidth, BorderWidth;
        TRect Client; // of the alClient child in a 100 x 60 panel
    };
    const Case cases[] = {
        {bvRaised, bvLowered, 2, 3, {7, 7, 93, 53}},      {bvRaised, bvNone, 1, 0, {1, 1, 99, 59}},
        {bvNone, bvNone, 4, 0, {0, 0, 100, 60}},          {bvSpace, bvRaised, 1, 2, {4, 4, 96, 56}},
        {bvLowered, bvLowered, 20, 20, {60, 60, 60, 60}}, // nothing left inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Outer) + std::to_string(c.Inner) + " " +
                     std::to_string(c.BevelWidth) + " " + std::to_string(c.BorderWidth));
        TPanel* panel = Add<TPanel>(0, 0, 100, 60);
        TPanel* fill = Add<TPanel>(0, 0, 10, 10, panel);
        fill->SetAlign(alClient);
        panel->SetBevelOuter(c.Outer);
        panel->SetBevelInner(c.Inner);
        panel->SetBevelWidth(c.BevelWidth);
        panel->SetBorderWidth(c.BorderWidth);
        EXPECT_EQ(fill->BoundsRect(), c.Client);
        Free(panel);
    }
    TPanel* panel = Add<TPanel>(0, 0, 100, 60);
    panel->SetBevelWidth(2);
    TPanel* top = Add<TPanel>(0, 0, 10, 5, panel);
    top->SetAlign(alTop);
    EXPECT_EQ(top->BoundsRect(), Rect(2, 2, 98, 7));
    panel->SetBorderWidth(3);
    EXPECT_EQ(top->BoundsRect(), Rect(5, 5, 95, 10));
}

// A bitmap button draws its caption in its Font.Color; a push button, as the classic platform
// draws it, keeps the system's button text and face whatever its Font.Color and Color say.
TEST_F(ButtonLookTest, OnlyTheBitmapButtonTakesItsFontColour) {
    struct Case {
        bool Bitmap;
        int Red, Yellow; // pixels expected of each: 0 for none, 1 for some
    };
    const Case cases[] = {{true, 1, 0}, {false, 0, 0}};
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bitmap ? "TBitBtn" : "TButton");
        TButton* button = c.Bitmap ? Add<TBitBtn>(10, 10, 75, 25) : Add<TButton>(10, 10, 75, 25);
        button->SetCaption("Close");
        button->Font().SetColor(clRed);
        button->SetColor(clYellow);
        Run();
        int red = 0, yellow = 0, text = 0;
        for (int y = 10; y < 35; ++y)
            for (int x = 10; x < 85; ++x) {
                red += Pixels().At(x, y) == ColorToPixel(clRed);
                yellow += Pixels().At(x, y) == ColorToPixel(clYellow);
                text += Pixels().At(x, y) == ColorToPixel(clBtnText);
            }
        EXPECT_EQ(red > 0, c.Red > 0);
        EXPECT_EQ(yellow > 0, c.Yellow > 0);
        if (!c.Red) {
            EXPECT_GT(text, 20) << "the caption in the system's button text";
        }
        Free(button);
    }
}

TEST(BevelTest, WidthsOutsideTheirRangeAreRefusedWithTheirName) {
    TPanel& panel = *Create<TPanel>(nullptr);
    try {
        panel.SetBevelWidth(-1);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("BevelWidth"));
    }
    EXPECT_THROW(panel.SetBorderWidth(1000000), std::invalid_argument);
    EXPECT_EQ(panel.BevelWidth(), 1);
    EXPECT_EQ(panel.BorderWidth(), 0);
    Free(&panel);
}

} // namespace
