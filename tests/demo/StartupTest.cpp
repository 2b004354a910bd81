// What the program shows when it starts: the main window, the five trackbars as stored, their
// geometry number by number, their thumbs and ticks on the screen, the disabled look of
// VexoTrackBar2 and the focus on VexoTrackBar1.
#include "DemoFixture.h"

#include "platform/graphics/Bitmap.h"

#include <string>
#include <tuple>
#include <vector>

using namespace demotest;
using pixelart::Legend;

TEST_F(DemoProgram, TheProgramOpensItsMainWindowAndTheTitleBarCloseEndsIt) {
    const bool endedByItself = RunProgram({
        [&] {
            const auto& window = Screen().Window(MainWindow());
            EXPECT_TRUE(window.Visible);
            EXPECT_EQ(window.Left, 244);
            EXPECT_EQ(window.Top, 190);
            EXPECT_EQ(window.ClientWidth, 427);
            EXPECT_EQ(window.ClientHeight, 217);
            EXPECT_EQ(window.Caption, "VexoTrackBar Test/Demonstration Program");
            const platform::FrameMetrics frame = Screen().Frame(window.Options.Frame);
            EXPECT_EQ(window.ClientWidth + frame.Left + frame.Right, 435);
            EXPECT_EQ(window.ClientHeight + frame.Top + frame.Bottom, 248);
            EXPECT_EQ(Form1->Width(), 435);
            EXPECT_EQ(Form1->Height(), 248);
            EXPECT_EQ(Screen().ActiveWindow(), MainWindow());
            EXPECT_FALSE(AboutBox->Visible());
            EXPECT_EQ(FocusedControl(Form1), Form1->VexoTrackBar1);
            Screen().RequestClose(MainWindow());
        },
    });
    EXPECT_TRUE(endedByItself) << "the title bar's close command did not end the program";
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(DemoProgram, TheFiveTrackBarsAndTwoButtonsCarryTheirStoredProperties) {
    struct Expected {
        TVexoTrackBar* Bar;
        TRect Bounds;
        TOrientation Orientation;
        int Position, ThumbSize;
        TThumbStyle ThumbStyle;
        TTickStyle TickStyle;
        TTickOrientation TickOrientation;
        int TickSize, TrackSize;
        TColor TickColor;
        bool Enabled;
        int TabOrder;
    };
    // clang-format off
    const Expected table[] = {
        {Form1->VexoTrackBar1, {0, 0, 55, 217}, toVertical, 0, 16, tsLargePointer, tiRaisedSquare, toTopLeft, 6, 10, clBtnFace, true, 0},
        {Form1->VexoTrackBar2, {55, 0, 110, 217}, toVertical, 5, 20, tsRaisedRectangle, tiLine, toBoth, 6, 10, clBlack, false, 1},
        {Form1->VexoTrackBar3, {120, 0, 419, 50}, toHorizontal, 0, 12, tsMediumPointer, tiRaisedSquare, toBottomRight, 6, 10, clBtnFace, true, 2},
        {Form1->VexoTrackBar4, {128, 66, 411, 137}, toHorizontal, 0, 20, tsRaisedRectangle, tiRaisedSquare, toBoth, 8, 10, clBtnFace, true, 3},
        {Form1->VexoTrackBar5, {122, 155, 329, 205}, toHorizontal, 0, 8, tsSmallPointer, tiLoweredSquare, toTopLeft, 6, 5, clBtnFace, true, 6},
    };
    // clang-format on
    for (const Expected& e : table) {
        SCOPED_TRACE(e.Bar->Name());
        EXPECT_EQ(e.Bar->BoundsRect(), e.Bounds);
        EXPECT_EQ(e.Bar->Orientation(), e.Orientation);
        EXPECT_EQ(e.Bar->Min(), 0);
        EXPECT_EQ(e.Bar->Max(), 10);
        EXPECT_EQ(e.Bar->Position(), e.Position);
        EXPECT_EQ(e.Bar->SmallChange(), 1);
        EXPECT_EQ(e.Bar->LargeChange(), 2);
        EXPECT_EQ(e.Bar->ThumbSize(), e.ThumbSize);
        EXPECT_EQ(e.Bar->ThumbStyle(), e.ThumbStyle);
        EXPECT_EQ(e.Bar->ThumbColor(), clBtnFace);
        EXPECT_EQ(e.Bar->TrackStyle(), trLowered);
        EXPECT_EQ(e.Bar->TrackColor(), clWhite);
        EXPECT_EQ(e.Bar->TrackSize(), e.TrackSize);
        EXPECT_EQ(e.Bar->TickStyle(), e.TickStyle);
        EXPECT_EQ(e.Bar->TickOrientation(), e.TickOrientation);
        EXPECT_EQ(e.Bar->TickSize(), e.TickSize);
        EXPECT_EQ(e.Bar->TickColor(), e.TickColor);
        EXPECT_EQ(e.Bar->TickInterval(), 1);
        EXPECT_TRUE(e.Bar->DitherThumb());
        EXPECT_EQ(e.Bar->Enabled(), e.Enabled);
        EXPECT_TRUE(e.Bar->TabStop());
        EXPECT_EQ(e.Bar->TabOrder(), e.TabOrder);
        EXPECT_TRUE(e.Bar->Ctl3D());
        EXPECT_EQ(e.Bar->Color(), clBtnFace) << "the trackbars take the form's colour";
        EXPECT_FALSE(e.Bar->OnChange() || e.Bar->OnPaint() || e.Bar->OnDrawTrack() ||
                     e.Bar->OnDrawThumb() || e.Bar->OnDrawTick());
    }
    EXPECT_EQ(Form1->VexoTrackBar1->Align(), alLeft);
    EXPECT_EQ(Form1->VexoTrackBar2->Align(), alLeft);

    EXPECT_EQ(Form1->Button1->BoundsRect(), (TRect{344, 154, 419, 179}));
    EXPECT_EQ(Form1->Button1->Caption(), "About");
    EXPECT_EQ(Form1->Button1->TabOrder(), 4);
    EXPECT_TRUE(Form1->Button1->OnClick());
    EXPECT_EQ(Form1->BitBtn1->BoundsRect(), (TRect{344, 186, 419, 211}));
    EXPECT_EQ(Form1->BitBtn1->Caption(), "&Close");
    EXPECT_EQ(Form1->BitBtn1->Kind(), bkClose);
    EXPECT_EQ(Form1->BitBtn1->ModalResult(), mrNone);
    EXPECT_EQ(Form1->BitBtn1->TabOrder(), 5);
    EXPECT_TRUE(Form1->Button1->TabStop() && Form1->BitBtn1->TabStop());
    EXPECT_EQ(Application->MainForm(), Form1);
}

TEST_F(DemoProgram, TheGeometryOfEachTrackBarComesOutNumberByNumber) {
    ShowMainForm();
    struct Expected {
        TVexoTrackBar* Bar;
        int ThumbSize, ThumbOffset, Travel, Margin;
        TRect Track, Thumb;
        std::vector<int> Ticks;
        int NearRow, FarRow; // starts of the top or left row and of the bottom or right row
    };
    // clang-format off
    const Expected table[] = {
        {Form1->VexoTrackBar1, 16, 8, 201, 0, {22, 8, 32, 209}, {15, 201, 39, 217},
         {209, 188, 168, 148, 128, 108, 88, 68, 48, 28, 8}, 2, 47},
        {Form1->VexoTrackBar2, 20, 5, 197, 5, {22, 10, 32, 207}, {17, 103, 37, 113},
         {207, 187, 167, 147, 128, 108, 88, 69, 49, 29, 10}, 2, 47},
        {Form1->VexoTrackBar3, 12, 6, 287, 0, {6, 20, 293, 30}, {0, 16, 12, 34},
         {6, 34, 63, 92, 120, 149, 178, 206, 235, 264, 293}, 2, 42},
        {Form1->VexoTrackBar4, 20, 5, 263, 5, {10, 30, 273, 40}, {5, 25, 15, 45},
         {10, 36, 62, 88, 115, 141, 167, 194, 220, 246, 273}, 2, 61},
        {Form1->VexoTrackBar5, 8, 4, 199, 0, {4, 23, 203, 27}, {0, 19, 8, 31},
         {4, 23, 43, 63, 83, 103, 123, 143, 163, 183, 203}, 2, 42},
    };
    // clang-format on
    for (const Expected& e : table) {
        SCOPED_TRACE(e.Bar->Name());
        EXPECT_EQ(e.Bar->ThumbSize(), e.ThumbSize);
        EXPECT_EQ(TrackBarFields::ThumbOffsetOf(*e.Bar), e.ThumbOffset);
        EXPECT_EQ(TrackBarFields::TravelOf(*e.Bar), e.Travel);
        EXPECT_EQ(TrackBarFields::MarginOf(*e.Bar), e.Margin);
        EXPECT_EQ(TrackBarFields::TrackRectOf(*e.Bar), e.Track);
        EXPECT_EQ(TrackBarFields::ThumbRectOf(*e.Bar), e.Thumb);
        std::vector<int> ticks;
        for (int v = 0; v <= 10; ++v)
            ticks.push_back(e.Bar->TickPixel(v));
        EXPECT_EQ(ticks, e.Ticks);
        EXPECT_EQ(e.Bar->TickRowStart(false), e.NearRow);
        EXPECT_EQ(e.Bar->TickRowStart(true), e.FarRow);
    }
}

// Each tick of the square styles starts at (pixel - TickSize div 2) along the axis, in its row:
// its corner pixels show the bevel, and the pixel before it the face. Line ticks are black runs.
TEST_F(DemoProgram, TheTicksStandOnTheScreenWhereTheGeometrySaysAndOnlyInTheirRows) {
    ShowMainForm();
    const Pixel face = ColorToPixel(clBtnFace), white = ColorToPixel(clWhite),
                black = ColorToPixel(clBlack);
    struct Row {
        TVexoTrackBar* Bar;
        int Across; // start of the row across the axis, in the control
        int Size;
        Pixel Outer, Far; // top-left corner, bottom-right corner of a square
        bool Line;
    };
    const Row rows[] = {
        {Form1->VexoTrackBar1, 2, 6, white, black, false},
        {Form1->VexoTrackBar2, 2, 6, black, black, true},
        {Form1->VexoTrackBar2, 47, 6, black, black, true},
        {Form1->VexoTrackBar3, 42, 6, white, black, false},
        {Form1->VexoTrackBar4, 2, 8, white, black, false},
        {Form1->VexoTrackBar4, 61, 8, white, black, false},
        {Form1->VexoTrackBar5, 2, 6, black, white, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.Bar->Name()) + " row from " + std::to_string(r.Across));
        const bool vertical = r.Bar->Orientation() == toVertical;
        // A point of the control given along and across its axis, in window coordinates.
        auto at = [&](int along, int across) {
            const TPoint p = vertical ? TPoint{across, along} : TPoint{along, across};
            return MainPixels().At(r.Bar->ClientToWindow(p).X, r.Bar->ClientToWindow(p).Y);
        };
        for (int v = 0; v <= 10; ++v) {
            SCOPED_TRACE("value " + std::to_string(v));
            const int p = r.Bar->TickPixel(v);
            if (r.Line) {
                for (int i = 0; i < r.Size; ++i)
                    EXPECT_EQ(at(p, r.Across + i), black);
                EXPECT_EQ(at(p, r.Across - 1), face);
                EXPECT_EQ(at(p, r.Across + r.Size), face);
                continue;
            }
            const int start = p - r.Size / 2;
            EXPECT_EQ(at(start, r.Across), r.Outer);
            EXPECT_EQ(at(start + r.Size - 1, r.Across + r.Size - 1), r.Far);
            EXPECT_EQ(at(start + 2, r.Across + 2), face) << "the tick's face";
            EXPECT_EQ(at(start, r.Across - 1), face);
            EXPECT_EQ(at(start + 1, r.Across + r.Size), face);
            if (v == 0) {
                EXPECT_EQ(at(start - 1, r.Across + 1), face);
            }
        }
    }
    // Only the rows named: VexoTrackBar1 and VexoTrackBar5 have none on their far side,
    // VexoTrackBar3 none on its near side.
    for (auto [bar, along, across] :
         {std::tuple{Form1->VexoTrackBar1, 128, 49}, std::tuple{Form1->VexoTrackBar3, 120, 4},
          std::tuple{Form1->VexoTrackBar5, 103, 44}}) {
        SCOPED_TRACE(bar->Name());
        const TPoint p = bar->ClientToWindow(
            bar->Orientation() == toVertical ? TPoint{across, along} : TPoint{along, across});
        EXPECT_EQ(MainPixels().At(p.X, p.Y), face);
    }
}

TEST_F(DemoProgram, VexoTrackBar4ShowsItsRaisedRectangleThumbOnItsLoweredWhiteTrack) {
    ShowMainForm();
    // The thumb at (5, 25), 10 x 20, over the left end of the track (10, 30, 273, 40).
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(MainPixels(), Form1->VexoTrackBar4->ClientToWindow({3, 24}), {
        "SSSSSSSSSSSSSSS",
        "SSWWWWWWWWWKSSS",
        "SSWSSSSSSSGKSSS",
        "SSWSSSSSSSGKSSS",
        "SSWSSSSSSSGKSSS",
        "SSWSSSSSSSGKSSS",
        "SSWSSSSSSSGKKKK",
        "SSWSSSSSSSGKGGG",
        "SSWSSSSSSSGKWWW",
        "SSWSSSSSSSGKWWW",
        "SSWSSSSSSSGKWWW",
        "SSWSSSSSSSGKWWW",
        "SSWSSSSSSSGKWWW",
        "SSWSSSSSSSGKWWW",
        "SSWSSSSSSSGKWWW",
        "SSWSSSSSSSGKSSS",
        "SSWSSSSSSSGKWWW",
        "SSWSSSSSSSGKSSS",
        "SSWSSSSSSSGKSSS",
        "SSWSGGGGGGGKSSS",
        "SSWKKKKKKKKKSSS",
        "SSSSSSSSSSSSSSS",
    }));
    // clang-format on
}

TEST_F(DemoProgram, VexoTrackBar2ShowsTheDisabledPatternOnItsTrackAndThumbFace) {
    ShowMainForm();
    TVexoTrackBar* bar = Form1->VexoTrackBar2;
    // The thumb, 20 x 10 at (17, 103): its silver face, with the silver inner ring that touches
    // it, takes the white and silver checker of the white track colour; the other rings stay.
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(MainPixels(), bar->ClientToWindow({17, 103}), {
        "WWWWWWWWWWWWWWWWWWWK",
        "WWSWSWSWSWSWSWSWSWGK",
        "WSWSWSWSWSWSWSWSWSGK",
        "WWSWSWSWSWSWSWSWSWGK",
        "WSWSWSWSWSWSWSWSWSGK",
        "WWSWSWSWSWSWSWSWSWGK",
        "WSWSWSWSWSWSWSWSWSGK",
        "WWSWSWSWSWSWSWSWSWGK",
        "WSGGGGGGGGGGGGGGGGGK",
        "WKKKKKKKKKKKKKKKKKKK",
    }));
    // clang-format on
    // The track (22, 10, 32, 207), lowered, filled with the checker aligned to the control;
    // black tick lines in both rows.
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(MainPixels(), bar->ClientToWindow({0, 48}), {
        "SSSSSSSSSSSSSSSSSSSSSSKGWSWSWSWSWSSSSSSSSSSSSSSSSSSSSSS",
        "SSKKKKKKSSSSSSSSSSSSSSKGSWSWSWSSWSSSSSSSSSSSSSSKKKKKKSS",
        "SSSSSSSSSSSSSSSSSSSSSSKGWSWSWSWSWSSSSSSSSSSSSSSSSSSSSSS",
    }));
    // clang-format on
}

// Each pointer thumb is its picture put over what lies beneath through its mask: where the mask
// is black the picture shows, elsewhere the track and face beneath. What lies beneath is read
// back once the thumb has moved away and its old place has been restored.
TEST_F(DemoProgram, ThePointerThumbsShowTheirPicturesThroughTheirMasks) {
    ShowMainForm();
    struct Case {
        TVexoTrackBar* Bar;
        const char* Picture;
        int Width, Height;
        int Elsewhere; // a position whose thumb lies clear of the start position's
    };
    const Case cases[] = {
        {Form1->VexoTrackBar1, "LGLEFTTHUMB", 24, 16, 5},
        {Form1->VexoTrackBar3, "MEDDOWNTHUMB", 12, 18, 10},
        {Form1->VexoTrackBar5, "SMUPTHUMB", 8, 12, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bar->Name());
        TBitmap picture, mask;
        picture.LoadFromResourceName(c.Picture);
        mask.LoadFromResourceName(std::string(c.Picture) + "MASK");
        ASSERT_EQ(picture.Width(), c.Width);
        ASSERT_EQ(picture.Height(), c.Height);
        const TPoint origin = c.Bar->ClientToWindow({0, 0});
        const TRect thumb = TrackBarFields::ThumbRectOf(*c.Bar).Offset(origin.X, origin.Y);
        ASSERT_EQ(thumb.Width(), c.Width);
        ASSERT_EQ(thumb.Height(), c.Height);
        // The focus outline lies on the control's edges, over the thumb where they meet.
        const int inset = c.Bar->Focused() ? 1 : 0;
        const TRect inner =
            TRect{inset, inset, c.Bar->Width() - inset, c.Bar->Height() - inset}.Offset(origin.X,
                                                                                        origin.Y);

        const Snapshot shown(MainPixels());
        c.Bar->SetPosition(c.Elsewhere);
        Settle();
        int differing = 0, pictureShows = 0, beneathShows = 0;
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x) {
                const int wx = thumb.Left + x, wy = thumb.Top + y;
                if (!inner.Contains(wx, wy)) continue;
                const Pixel m = mask.Surface().At(x, y);
                const Pixel beneath = MainPixels().At(wx, wy);
                const Pixel expected = (beneath & m) | picture.Surface().At(x, y);
                (m == 0 ? pictureShows : beneathShows)++;
                if (shown.At(wx, wy) != expected && ++differing <= 5)
                    ADD_FAILURE() << "thumb pixel (" << x << ", " << y << "): expected "
                                  << pixelart::Hex(expected) << ", shown "
                                  << pixelart::Hex(shown.At(wx, wy));
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(pictureShows, 0);
        EXPECT_GT(beneathShows, 0);
        c.Bar->SetPosition(0);
        Settle();
    }
}

// The focus outline is drawn by inverting pixels along the control's edges: when the focus moves
// on, VexoTrackBar1 loses it and VexoTrackBar3 gains it, and no other pixel changes.
TEST_F(DemoProgram, OnlyTheFocusedTrackBarShowsTheFocusOutlineAlongItsEdges) {
    ShowMainForm();
    ASSERT_EQ(FocusedControl(Form1), Form1->VexoTrackBar1);
    const Snapshot focusedOnFirst(MainPixels());
    PressTab(MainWindow());
    Settle();
    ASSERT_EQ(FocusedControl(Form1), Form1->VexoTrackBar3);

    const TRect first = Form1->VexoTrackBar1->BoundsRect(),
                third = Form1->VexoTrackBar3->BoundsRect();
    auto onEdge = [](const TRect& r, int x, int y) {
        return r.Contains(x, y) &&
               (x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1);
    };
    // Changed pixels per edge: left, top, right, bottom.
    int firstEdges[4] = {}, thirdEdges[4] = {};
    int elsewhere = 0, notInverted = 0;
    for (int y = 0; y < MainPixels().Height(); ++y)
        for (int x = 0; x < MainPixels().Width(); ++x) {
            const Pixel before = focusedOnFirst.At(x, y), now = MainPixels().At(x, y);
            if (before == now) continue;
            if ((before ^ 0xFFFFFFu) != now) ++notInverted;
            for (auto [r, edges] : {std::pair{first, firstEdges}, std::pair{third, thirdEdges}}) {
                if (!onEdge(r, x, y)) continue;
                edges[0] += x == r.Left;
                edges[1] += y == r.Top;
                edges[2] += x == r.Right - 1;
                edges[3] += y == r.Bottom - 1;
            }
            if (!onEdge(first, x, y) && !onEdge(third, x, y)) ++elsewhere;
        }
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(notInverted, 0);
    for (int edge = 0; edge < 4; ++edge) {
        EXPECT_GT(firstEdges[edge], 0) << "edge " << edge << " of VexoTrackBar1";
        EXPECT_GT(thirdEdges[edge], 0) << "edge " << edge << " of VexoTrackBar3";
    }
}
