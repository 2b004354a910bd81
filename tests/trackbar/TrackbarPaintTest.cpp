// Painting: the whole control, the thumb moved alone, the styles, the events and the focus.
#include "TrackbarProbe.h"
#include <climits>
#include <functional>

namespace {

using pixelart::Picture;

// In a TColor red is the low byte, so this is red 0xEC, green 0xE9, blue 0xD8; RGBToPixel has to
// convert it before it is compared with or drawn on a surface.
constexpr TColor DistinctFace = 0x00D8E9EC;

// The colour is set after the base SetUp and before a test calls Show, so the control already
// takes its face from it at its first paint. The expected pictures rely on this: with a silver
// face the letters 'F' and 'S' would mean the same pixel.
class TrackbarPaint : public TrackbarWindowTest {
  protected:
    void SetUp() override {
        TrackbarWindowTest::SetUp();
        SetSysColor(15, DistinctFace); // background and faces 'F', not silver
    }
};

// A row of letters from runs: Row({{'K', 1}, {'W', 3}}) is "KWWW".
std::string Row(std::initializer_list<std::pair<char, int>> runs) {
    std::string row;
    // The count comes first in this overload of append, then the letter. A count of 0 adds
    // nothing; a negative one would turn into a huge size and throw.
    for (auto [letter, count] : runs)
        row.append(count, letter);
    return row;
}

// The default control as it must look: the button face, the lowered white track with its
// bevel one column and row beyond the fill, eleven raised 6 x 6 ticks on each side centred on
// the tick pixels, and the raised thumb at (5, 15).
platform::Surface DefaultControlAt(int thumbX) {
    // Built in the order track, ticks, thumb, because the thumb covers part of the track's rows.
    // Only the thumb depends on thumbX; Position p of the default 0 to 10 range puts it at 5 + 13
    // * p, as the 130 pixels between the first and the last tick are split into ten steps.
    platform::Surface s(150, 50, RGBToPixel(DistinctFace));
    pixelart::Paint(s, {10, 20},
                    {
                        Row({{'K', 130}, {'W', 1}}),
                        Row({{'K', 1}, {'G', 128}, {'S', 1}, {'W', 1}}),
                        Row({{'K', 1}, {'G', 1}, {'W', 127}, {'S', 1}, {'W', 1}}),
                        Row({{'K', 1}, {'G', 1}, {'W', 127}, {'S', 1}, {'W', 1}}),
                        Row({{'K', 1}, {'G', 1}, {'W', 127}, {'S', 1}, {'W', 1}}),
                        Row({{'K', 1}, {'G', 1}, {'W', 127}, {'S', 1}, {'W', 1}}),
                        Row({{'K', 1}, {'G', 1}, {'W', 127}, {'S', 1}, {'W', 1}}),
                        Row({{'K', 1}, {'G', 1}, {'W', 127}, {'S', 1}, {'W', 1}}),
                        Row({{'K', 1}, {'G', 1}, {'W', 127}, {'S', 1}, {'W', 1}}),
                        Row({{'K', 1}, {'G', 1}, {'S', 128}, {'W', 1}}),
                        Row({{'K', 1}, {'W', 130}}),
                    });
    const Picture tick{"WWWWWK", "WFFFFK", "WFFFFK", "WFFFFK", "WFFFFK", "WKKKKK"};
    // Each tick starts 3 pixels left of its tick pixel, so the one for 10 covers columns 7 to 12.
    // The rows are 2 to 7 above the track and 42 to 47 below it.
    for (int x : {10, 23, 36, 49, 62, 75, 88, 101, 114, 127, 140}) {
        pixelart::Paint(s, {x - 3, 2}, tick);
        pixelart::Paint(s, {x - 3, 42}, tick);
    }
    Picture thumb{"WWWWWWWWWK", "WSSSSSSSGK"};
    // Sixteen face rows between two bevel rows above and two below give the thumb's height of 20.
    for (int i = 0; i < 16; ++i)
        thumb.push_back("WSFFFFFFGK");
    thumb.push_back("WSGGGGGGGK");
    thumb.push_back("WKKKKKKKKK");
    pixelart::Paint(s, {thumbX, 15}, thumb);
    return s;
}

TEST_F(TrackbarPaint, DefaultControlPaintedOncePixelForPixel) {
    Show();
    EXPECT_TRUE(pixelart::Matches(Pixels(), {0, 0}, pixelart::Render(DefaultControlAt(5))));
    // Right and bottom are exclusive: the thumb is 10 x 20 and covers columns 5 to 14 and rows 15
    // to 34.
    EXPECT_EQ(FBar->ThumbRect(), Rect(5, 15, 15, 35));
    EXPECT_EQ(FBar->LastThumbCorner().X, 5);
    EXPECT_EQ(FBar->LastThumbCorner().Y, 15);
}

TEST_F(TrackbarPaint, PaintDrawsTrackTicksThumbInThatOrder) {
    Show();
    RepaintAll();
    // The whole list is compared, not single counts, so a missing, extra or repeated call fails as
    // well as a wrong order.
    EXPECT_EQ(FBar->Calls,
              (std::vector<std::string>{"Invalidate", "DrawTrack", "DrawTicks", "DrawThumb"}));
}

// One step is 13 pixels, from X 5 to X 18. The old and new rectangles do not overlap, so the test
// sees both the background put back at the old place and the thumb drawn at the new one.
TEST_F(TrackbarPaint, PositionAtRunTimeMovesOnlyTheThumb) {
    Show();
    const platform::Surface before = Snapshot();
    FBar->SetPosition(1);
    Idle();
    EXPECT_EQ(FBar->ThumbRect(), Rect(18, 15, 28, 35));
    EXPECT_EQ(FBar->CountOf("Invalidate"), 0);
    EXPECT_EQ(FBar->CountOf("DrawTrack"), 0);
    const auto outside =
        ChangedOutside(before, Pixels(), {Rect(5, 15, 15, 35), Rect(18, 15, 28, 35)});
    EXPECT_TRUE(outside.empty()) << outside.size() << " pixels changed outside the thumbs";
    EXPECT_TRUE(pixelart::Matches(Pixels(), {0, 0}, pixelart::Render(DefaultControlAt(18))));

    const platform::Surface moved = Snapshot();
    // A full paint over the moved state must change no pixel. This catches a wrongly restored
    // background even where the picture built above would have the same mistake.
    RepaintAll();
    EXPECT_EQ(DifferingPixels(moved, Pixels()), 0);
}

TEST_F(TrackbarPaint, SuccessiveMovesLeaveNoTrace) {
    Show();
    // The moves go both ways, touch both ends of the range and have no Idle between them, so a
    // background saved at one place and restored at another would leave marks. The last one, 5,
    // gives X 5 + 5 * 13 = 70.
    for (int p : {3, 10, 4, 0, 9, 1, 5})
        FBar->SetPosition(p);
    Idle();
    const platform::Surface moved = Snapshot();
    RepaintAll();
    EXPECT_EQ(DifferingPixels(moved, Pixels()), 0);
    EXPECT_EQ(FBar->ThumbCorner(5).X, 70);
    EXPECT_EQ(FBar->ThumbRect(), Rect(70, 15, 80, 35));
}

TEST_F(TrackbarPaint, PositionInDesignModeRepaintsTheWholeControl) {
    Show();
    FBar->SetDesigning(true);
    FBar->SetPosition(1);
    // Checked before Idle on purpose: the list holds no Draw call yet, so at this point the
    // repaint has only been asked for. Idle then carries it out, with one DrawTrack.
    EXPECT_EQ(FBar->Calls, (std::vector<std::string>{"Invalidate", "Change"}));
    Idle();
    EXPECT_EQ(FBar->CountOf("DrawTrack"), 1);
    EXPECT_TRUE(pixelart::Matches(Pixels(), {0, 0}, pixelart::Render(DefaultControlAt(18))));
}

// The right end of the track, columns 136 to 142 and rows 19 to 31, by style. 'd' marks the
// disabled pattern: white where x + y is even in control coordinates, silver where it is odd.
struct TrackCase {
    // Becomes the suffix of the generated test's name, so it must be unique within the suite and
    // made of letters, digits or underscores.
    const char* Name;
    TTrackStyle Style;
    Picture Enabled;
    Picture Disabled;
};

// Turns each 'd' into the letter the pattern has at that place; other letters pass through. The
// parameter at is the position of the picture's top left letter in the coordinates the pattern
// follows. With at = (136, 19), column 0 of row 3 gives 136 + 19 + 3 = 158, which is even, so 'W',
// and the letter to its right becomes 'S'.
Picture Resolve(const Picture& picture, TPoint at) {
    Picture resolved = picture;
    for (int y = 0; y < static_cast<int>(picture.size()); ++y)
        for (int x = 0; x < static_cast<int>(picture[y].size()); ++x)
            if (picture[y][x] == 'd') resolved[y][x] = (at.X + x + at.Y + y) % 2 ? 'S' : 'W';
    return resolved;
}

// The parameter comes in through WithParamInterface and not TestWithParam, because TrackbarPaint
// already brings the gtest base class and a second copy of it would be ambiguous.
class TrackbarTrackStyle : public TrackbarPaint, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackbarTrackStyle, DrawsFillAndBevelEnabledAndDisabled) {
    const TrackCase& c = GetParam();
    // An odd place in the window: the pattern must still follow the control's own origin.
    Show(150, 50, clBtnFace, [&](ProbeTrackBar& b) { b.SetTrackStyle(c.Style); }, {3, 2});
    // The same point goes to ShowsAt and to Resolve. If they differed by an odd amount, every
    // patterned pixel would be expected in the opposite colour.
    const TPoint at{136, 19};
    EXPECT_TRUE(ShowsAt(at, c.Enabled));
    FBar->SetEnabled(false);
    Idle();
    EXPECT_TRUE(ShowsAt(at, Resolve(c.Disabled, at)));
}

// Thirteen rows of seven, the size of the other cases' pictures. With no handler set, a user-drawn
// track leaves the plain face, and disabling the control must not bring the pattern in.
const Picture Blank(13, "FFFFFFF");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EveryStyle, TrackbarTrackStyle,
    ::testing::Values(
        TrackCase{"Lowered", trLowered,
                  {"FFFFFFF", "KKKKWFF", "GGGSWFF", "WWWSWFF", "WWWSWFF", "WWWSWFF", "WWWSWFF",
                   "WWWSWFF", "WWWSWFF", "WWWSWFF", "SSSSWFF", "WWWWWFF", "FFFFFFF"},
                  {"FFFFFFF", "KKKKWFF", "GGGSWFF", "dddSWFF", "dddSWFF", "dddSWFF", "dddSWFF",
                   "dddSWFF", "dddSWFF", "dddSWFF", "SSSSWFF", "WWWWWFF", "FFFFFFF"}},
        TrackCase{"Raised", trRaised,
                  {"FFFFFFF", "WWWWKFF", "SSSGKFF", "WWWGKFF", "WWWGKFF", "WWWGKFF", "WWWGKFF",
                   "WWWGKFF", "WWWGKFF", "WWWGKFF", "GGGGKFF", "KKKKKFF", "FFFFFFF"},
                  {"FFFFFFF", "WWWWKFF", "SSSGKFF", "dddGKFF", "dddGKFF", "dddGKFF", "dddGKFF",
                   "dddGKFF", "dddGKFF", "dddGKFF", "GGGGKFF", "KKKKKFF", "FFFFFFF"}},
        TrackCase{"Flat", trFlat,
                  {"FFFFFFF", "WWWWFFF", "WWWWFFF", "WWWWFFF", "WWWWFFF", "WWWWFFF", "WWWWFFF",
                   "WWWWFFF", "WWWWFFF", "WWWWFFF", "WWWWFFF", "FFFFFFF", "FFFFFFF"},
                  {"FFFFFFF", "ddddFFF", "ddddFFF", "ddddFFF", "ddddFFF", "ddddFFF", "ddddFFF",
                   "ddddFFF", "ddddFFF", "ddddFFF", "ddddFFF", "FFFFFFF", "FFFFFFF"}},
        TrackCase{"UserDrawnWithoutHandler", trUserDrawn, Blank, Blank}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// The thumb at (5, 15) of a disabled control: its face takes the pattern (in the thumb's own
// coordinates) only with DitherThumb; bevels keep their colours.
TEST_F(TrackbarPaint, DisabledThumbFaceIsPatternedOnlyWithDitherThumb) {
    Show();
    FBar->SetEnabled(false);
    Idle();
    Picture patterned{"WWWWWWWWWK", "WSSSSSSSGK"};
    // The six face letters start at column 2 of the thumb, hence {2, y}. In row 2 the sum is 4, so
    // the row starts white; in row 3 it is 5 and starts silver. The [0] takes the one row of the
    // resolved picture.
    for (int y = 2; y < 18; ++y)
        patterned.push_back("WS" + Resolve({"dddddd"}, {2, y})[0] + "GK");
    patterned.push_back("WSGGGGGGGK");
    patterned.push_back("WKKKKKKKKK");
    EXPECT_TRUE(ShowsAt({5, 15}, patterned));

    FBar->SetDitherThumb(false);
    Idle();
    Picture plain{"WWWWWWWWWK", "WSSSSSSSGK"};
    for (int y = 2; y < 18; ++y)
        plain.push_back("WSFFFFFFGK");
    plain.push_back("WSGGGGGGGK");
    plain.push_back("WKKKKKKKKK");
    EXPECT_TRUE(ShowsAt({5, 15}, plain));
}

// What a disabled thumb must show, by rule: composed from the saved background (pointers) or
// opaque, then flood-filled with the pattern from its centre through the centre's colour.
platform::Surface RuledDisabledThumb(ProbeTrackBar& bar) {
    // Call this after Idle, once the thumb has been painted at its present place: BackBitmap must
    // hold the background under the thumb as it is shown now. The control's pictures are only
    // read; all drawing goes to a bitmap of its own.
    const TBitmap& thumb = *bar.ThumbBitmap();
    const TRect all{0, 0, thumb.Width(), thumb.Height()};
    TBitmap work;
    work.SetSize(thumb.Width(), thumb.Height());
    TCanvas& canvas = work.Canvas();
    const bool pointer = bar.ThumbStyle() == tsSmallPointer ||
                         bar.ThumbStyle() == tsMediumPointer || bar.ThumbStyle() == tsLargePointer;
    canvas.CopyRect(all, pointer ? bar.BackBitmap()->Canvas() : thumb.Canvas(), all);
    if (pointer) {
        // The AND keeps the background where the mask is white and blackens it where the mask is
        // black; the OR then lays the thumb into the blackened part. This needs thumb pixels that
        // are black wherever the mask is white, as otherwise their colour would mix with the
        // background.
        canvas.SetCopyMode(cmSrcAnd);
        canvas.CopyRect(all, bar.MaskBitmap()->Canvas(), all);
        canvas.SetCopyMode(cmSrcPaint);
        canvas.CopyRect(all, thumb.Canvas(), all);
    }
    canvas.Brush.SetBitmap(bar.DitherBitmap());
    const int cx = work.Width() / 2, cy = work.Height() / 2;
    // With fsSurface the fill covers the connected area that has the given colour, so it stops at
    // the bevel. Where background of the same colour touches the face, it runs on into the
    // background. For a 10 x 20 thumb it starts at (5, 10).
    canvas.FloodFill(cx, cy, canvas.Pixel(cx, cy), fsSurface);
    return work.Surface();
}

// The control's pixels under its thumb.
platform::Surface ShownThumb(const platform::Surface& window, const TRect& thumb) {
    // Copied so that the thumb's corner becomes (0, 0), which lets the pixels be compared directly
    // with those of RuledDisabledThumb. Nothing is clipped: the rectangle must lie wholly within
    // the window.
    platform::Surface shown(thumb.Width(), thumb.Height());
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            shown.At(x, y) = window.At(thumb.Left + x, thumb.Top + y);
    return shown;
}

// The face found once and copied must be what the fill gives, on every background, after a
// paint and after moves: every thumb style in both orientations, thumb and control colours
// equal to the face, the track or neither, and a pointer whose outline lets the background
// touch its face, where only the fill itself can know the region.
TEST_F(TrackbarPaint, DisabledThumbsShowTheFloodFilledFaceOnEveryBackground) {
    struct Case {
        TThumbStyle Style;
        TOrientation Orientation;
        TColor ThumbColor, ControlColor;
        bool OpenOutline;
    };
    std::vector<Case> cases;
    // Six styles, two orientations and three colour pairs make 36 cases; the two with an open
    // outline bring them to 38, each looked at in four positions.
    for (TThumbStyle style : {tsRectangle, tsRaisedRectangle, tsLoweredRectangle, tsSmallPointer,
                              tsMediumPointer, tsLargePointer})
        for (TOrientation orientation : {toHorizontal, toVertical})
            for (auto [thumbColor, controlColor] : {std::pair<TColor, TColor>{clBtnFace, clBtnFace},
                                                    {clSilver, clSilver},
                                                    {clRed, clWhite}})
                cases.push_back({style, orientation, thumbColor, controlColor, false});
    for (TThumbStyle style : {tsSmallPointer, tsLargePointer})
        cases.push_back({style, toHorizontal, clBtnFace, clBtnFace, true});

    for (const Case& c : cases) {
        // All cases run within one test, so a failure would not tell which one it belongs to
        // without this trace.
        SCOPED_TRACE("style " + std::to_string(c.Style) +
                     (c.Orientation == toVertical ? " vertical" : " horizontal") + " thumb " +
                     std::to_string(c.ThumbColor) + " control " + std::to_string(c.ControlColor) +
                     (c.OpenOutline ? " open outline" : ""));
        const bool vertical = c.Orientation == toVertical;
        Show(vertical ? 50 : 150, vertical ? 150 : 50, clBtnFace, [&](ProbeTrackBar& b) {
            b.SetOrientation(c.Orientation);
            b.SetThumbStyle(c.Style);
            b.SetThumbColor(c.ThumbColor);
            b.SetColor(c.ControlColor);
            b.SetEnabled(false);
        });
        if (c.OpenOutline) {
            // The first pixel left of the centre that is not of the centre's colour shows the
            // background from now on, and the background takes the face's colour.
            platform::Surface& thumb = FBar->ThumbBitmap()->Surface();
            // Walks left from the centre along the middle row while the colour stays that of the
            // face, and so ends on the outline. If the whole half row had that colour it would
            // stop at column 0.
            const int cy = thumb.Height() / 2;
            int x = thumb.Width() / 2;
            while (x > 0 && thumb.At(x, cy) == thumb.At(thumb.Width() / 2, cy))
                --x;
            // Black in the thumb and white in the mask together let the background through: the
            // AND keeps it and the OR adds nothing. With the control's colour set to the face's,
            // the fill can then leak out through this one pixel.
            thumb.At(x, cy) = 0x000000;
            FBar->MaskBitmap()->Surface().At(x, cy) = 0xFFFFFF;
            FBar->SetColor(PixelToRGB(thumb.At(thumb.Width() / 2, cy)));
            // The background saved under the thumb still has the former colour; the full repaint
            // takes it anew before the positions are compared.
            RepaintAll();
        }
        // Position is still 0 after Show, so the first round looks at the thumb as painted and the
        // later ones at the thumb as moved.
        for (int position : {0, 3, 7, 10}) {
            FBar->SetPosition(position);
            Idle();
            const platform::Surface expected = RuledDisabledThumb(*FBar);
            const platform::Surface shown = ShownThumb(Pixels(), FBar->ThumbRect());
            EXPECT_EQ(shown.Pixels(), expected.Pixels()) << "at Position " << position;
        }
        // Each case builds its own form through Show. FForm is cleared at once so that the fixture
        // is not left holding a freed pointer.
        Free(FForm);
        FForm = nullptr;
    }
}

// A descendant may redraw the thumb, its mask or the pattern at any time, without a rebuild:
// the next move must show the face the rule gives for the pictures as they are then, not the
// face found for them before.
TEST_F(TrackbarPaint, DisabledThumbFaceFollowsPicturesRedrawnBetweenMoves) {
    struct Case {
        const char* Name;
        TThumbStyle Style;
        std::function<void(ProbeTrackBar&)> Redraw;
    };
    // The redraws touch different inputs of the disabled face: the fill's region, the thumb
    // outside that region, the mask and the pattern. A face kept from the earlier move would be
    // out of date in a different way for each.
    const Case cases[] = {
        {"thumb split left of its centre", tsRectangle,
         [](ProbeTrackBar& b) {
             TCanvas& c = b.ThumbBitmap()->Canvas();
             // Two columns left of the fill's starting column. At a width of 10 that is column 3:
             // the fill starts at column 5 and cannot cross the black line, so face pixels to the
             // left of it must stay without pattern.
             const int x = b.ThumbBitmap()->Width() / 2 - 2;
             c.Pen.SetColor(clBlack);
             c.MoveTo(x, 0);
             // LineTo leaves out its end point, so ending at Height draws down to the last row,
             // Height - 1, and leaves no gap for the fill.
             c.LineTo(x, b.ThumbBitmap()->Height());
         }},
        {"bevel recoloured", tsRaisedRectangle,
         [](ProbeTrackBar& b) {
             TCanvas& c = b.ThumbBitmap()->Canvas();
             c.Pen.SetColor(clRed);
             c.MoveTo(0, 0);
             c.LineTo(b.ThumbBitmap()->Width(), 0);
         }},
        {"pointer face pixel blackened", tsLargePointer,
         [](ProbeTrackBar& b) {
             // Written straight into the surface and not drawn through the canvas, so the change
             // cannot be noticed by watching canvas calls.
             platform::Surface& thumb = b.ThumbBitmap()->Surface();
             thumb.At(thumb.Width() / 2 - 1, thumb.Height() / 2) = 0x000000;
         }},
        {"mask opened wholly", tsSmallPointer,
         [](ProbeTrackBar& b) {
             // An all-white mask keeps the whole background, so the OR mixes it with the thumb's
             // colours, and the area of the centre's colour may be a different one from before.
             TCanvas& c = b.MaskBitmap()->Canvas();
             c.Brush.SetColor(clWhite);
             c.FillRect({0, 0, b.MaskBitmap()->Width(), b.MaskBitmap()->Height()});
         }},
        {"pattern redrawn", tsMediumPointer,
         [](ProbeTrackBar& b) {
             TCanvas& c = b.DitherBitmap()->Canvas();
             c.Brush.SetColor(clRed);
             c.FillRect({0, 0, 8, 4});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Show(150, 50, clBtnFace, [&](ProbeTrackBar& b) {
            b.SetThumbStyle(c.Style);
            b.SetEnabled(false);
        });
        // This first move makes the control show a patterned face for the untouched pictures. The
        // assertion ends the test if that is already wrong, since the comparison after the redraw
        // would then prove nothing.
        FBar->SetPosition(3);
        Idle();
        ASSERT_EQ(ShownThumb(Pixels(), FBar->ThumbRect()).Pixels(),
                  RuledDisabledThumb(*FBar).Pixels());
        // No Invalidate follows the redraw. The move to 7 alone has to bring the changed pictures
        // to the screen.
        c.Redraw(*FBar);
        FBar->SetPosition(7);
        Idle();
        const platform::Surface expected = RuledDisabledThumb(*FBar);
        EXPECT_EQ(ShownThumb(Pixels(), FBar->ThumbRect()).Pixels(), expected.Pixels());
        Free(FForm);
        FForm = nullptr;
    }
}

TEST_F(TrackbarPaint, UserDrawnThumbIsNeverPatterned) {
    Show(150, 50, clBtnFace, [](ProbeTrackBar& b) {
        b.SetThumbStyle(tsUserDrawn);
        // Without this the track would show in the right half of the 20 x 20 square, and the area
        // could not be compared with plain face.
        b.SetTrackStyle(trUserDrawn);
    });
    FBar->SetEnabled(false);
    Idle();
    EXPECT_TRUE(ShowsAt({0, 15}, Picture(20, std::string(20, 'F'))));
    EXPECT_EQ(FBar->ThumbRect(), Rect(0, 15, 20, 35));
}

// Each handler adds a question mark to its entry if the sender or the canvas is not the control's
// own. A wrong argument thus fails the same comparison that checks the order, the coordinates and
// the number of calls.
TEST_F(TrackbarPaint, DrawingEventsComeInOrderWithTheirArguments) {
    std::vector<std::string> events;
    Show(150, 50, clBtnFace, [&](ProbeTrackBar& b) {
        b.SetTrackStyle(trUserDrawn);
        b.SetThumbStyle(tsUserDrawn);
        b.SetTickStyle(tiUserDrawn);
        b.SetMax(2);
        b.SetOnPaint([&](TObject* s) { events.push_back(s == &b ? "Paint" : "Paint?"); });
        b.SetOnDrawTrack([&](TObject* s, TCanvas& c) {
            events.push_back(s == &b && &c == &b.Canvas() ? "Track" : "Track?");
        });
        b.SetOnDrawTick([&](TObject* s, TCanvas& c, int x, int y, int value) {
            events.push_back((s == &b && &c == &b.Canvas() ? "Tick " : "Tick? ") +
                             std::to_string(x) + "," + std::to_string(y) + "," +
                             std::to_string(value));
        });
        b.SetOnDrawThumb([&](TObject* s, TCanvas& c, int x, int y) {
            events.push_back((s == &b && &c == &b.Canvas() ? "Thumb " : "Thumb? ") +
                             std::to_string(x) + "," + std::to_string(y));
        });
    });
    // Ticks at 10, 75 and 140; the 20 x 20 thumb square at X 0.
    EXPECT_EQ(events, (std::vector<std::string>{"Paint", "Track", "Tick 10,2,0", "Tick 10,42,0",
                                                "Tick 75,2,1", "Tick 75,42,1", "Tick 140,2,2",
                                                "Tick 140,42,2", "Thumb 0,15"}));
}

TEST_F(TrackbarPaint, VerticalUserDrawnTicksStartAtTheLeftAndRightRows) {
    std::vector<std::string> ticks;
    Show(55, 217, clBtnFace, [&](ProbeTrackBar& b) {
        b.SetOrientation(toVertical);
        b.SetTickStyle(tiUserDrawn);
        b.SetMax(1);
        b.SetOnDrawTick([&](TObject*, TCanvas&, int x, int y, int value) {
            ticks.push_back(std::to_string(x) + "," + std::to_string(y) + "," +
                            std::to_string(value));
        });
    });
    // The vertical scale runs upwards: value 0 is at Y 207, ten pixels above the bottom, and the
    // maximum at Y 10. The right row starts at 55 - 8 = 47, just as the lower row of a control 50
    // high starts at 42.
    EXPECT_EQ(ticks, (std::vector<std::string>{"2,207,0", "47,207,0", "2,10,1", "47,10,1"}));
}

// The values that get a tick, collected from user-drawn ticks on one side.
struct IntervalCase {
    const char* Name;
    int Min, Max, Interval;
    std::vector<int> Values;
};

class TrackbarTickValues : public TrackbarPaint,
                           public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(TrackbarTickValues, RunFromMinByTheIntervalWhileNotPastMax) {
    const IntervalCase& c = GetParam();
    std::vector<int> values;
    Show(150, 50, clBtnFace, [&](ProbeTrackBar& b) {
        b.SetTickStyle(tiUserDrawn);
        // Ticks on one side only, so that each value is reported once and not twice.
        b.SetTickOrientation(toTopLeft);
        b.SetMax(c.Max);
        b.SetMin(c.Min);
        b.SetTickInterval(c.Interval);
        b.SetOnDrawTick([&](TObject*, TCanvas&, int, int, int value) { values.push_back(value); });
    });
    EXPECT_EQ(values, c.Values);
}

// With 0, 10 and 3 the next value after 9 would be 12, past Max. A step of 0 or -2 would never get
// past Max, so drawing stops after the first tick. In the last case INT_MAX - 1 + 3 does not fit
// in an int: the end must be recognised without such an addition wrapping round to negative
// values.
INSTANTIATE_TEST_SUITE_P(Cases, TrackbarTickValues,
                         ::testing::Values(IntervalCase{"Three", 0, 10, 3, {0, 3, 6, 9}},
                                           IntervalCase{"LargerThanTheRange", 0, 10, 11, {0}},
                                           IntervalCase{"MaxBelowMin", 5, 4, 1, {}},
                                           IntervalCase{"EqualEnds", 4, 4, 1, {4}},
                                           IntervalCase{"ZeroIntervalDrawsOne", 0, 10, 0, {0}},
                                           IntervalCase{"NegativeIntervalDrawsOne", 0, 10, -2, {0}},
                                           IntervalCase{"StopsAtTheLargestInteger",
                                                        INT_MAX - 4,
                                                        INT_MAX,
                                                        3,
                                                        {INT_MAX - 4, INT_MAX - 1}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The change asks for another paint, which steps by 4 from the start.
TEST_F(TrackbarPaint, TickHandlerMayChangeTheIntervalWhileTicksAreDrawn) {
    std::vector<int> values;
    Show(150, 50, clBtnFace, [&](ProbeTrackBar& b) {
        b.SetTickStyle(tiUserDrawn);
        b.SetTickOrientation(toTopLeft);
        b.SetOnDrawTick([&](TObject*, TCanvas&, int, int, int value) {
            values.push_back(value);
            if (value == 2) b.SetTickInterval(4);
        });
    });
    // The new interval counts from the tick being drawn: after 2 come 6 and 10, and 14 is past
    // Max. The second paint gives 0, 4 and 8. It does not visit 2, so the handler changes nothing
    // more and no third paint is asked for.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 6, 10, 0, 4, 8}));
}

// Four billion line ticks over 131 pixels: every column of the track's span gets its tick, and
// the paint ends promptly.
TEST_F(TrackbarPaint, TheWidestRangeDrawsATickOnEveryPixel) {
    Show(150, 50, clBtnFace, [](ProbeTrackBar& b) {
        b.SetTickStyle(tiLine);
        b.SetTickColor(clRed);
        b.SetTickOrientation(toTopLeft);
        // Max - Min is 4294967295 here, which an int cannot hold, so positions and steps need
        // wider arithmetic.
        b.SetMax(INT_MAX);
        b.SetMin(INT_MIN);
        b.SetThumbStyle(tsUserDrawn);
    });
    // The track's span is columns 10 to 140. The picture starts one column and one row before the
    // ticks, so the frame of 'F' also shows that nothing is drawn beyond them.
    const std::string band = Row({{'F', 1}, {'R', 131}, {'F', 1}});
    EXPECT_TRUE(ShowsAt({9, 1}, {std::string(133, 'F'), band, band, band, band, band, band,
                                 std::string(133, 'F')}));
}

TEST_F(TrackbarPaint, LineTicksAreTickSizeLongInTheTickColour) {
    Show(150, 50, clBtnFace, [](ProbeTrackBar& b) {
        b.SetTickStyle(tiLine);
        b.SetTickColor(clRed);
        // With a Max of 1 there are just two values, at columns 10 and 140. The two pictures show
        // the first tick of the upper row and the last of the lower row, each with a margin of one
        // pixel.
        b.SetMax(1);
    });
    EXPECT_TRUE(ShowsAt({9, 1}, {"FFF", "FRF", "FRF", "FRF", "FRF", "FRF", "FRF", "FFF"}));
    EXPECT_TRUE(ShowsAt({139, 41}, {"FFF", "FRF", "FRF", "FRF", "FRF", "FRF", "FRF", "FFF"}));
}

TEST_F(TrackbarPaint, OnPaintFillsUnderEverythingAndIntoTheSavedBackground) {
    Show(150, 50, clBtnFace, [](ProbeTrackBar& b) {
        b.SetOnPaint([&b](TObject*) {
            b.Canvas().Brush.SetColor(clRed);
            b.Canvas().FillRect({0, 0, 150, 50});
        });
    });
    EXPECT_TRUE(ShowsAt({0, 0}, {"RRRRRRR", "RRRRRRR", "RRRRRRR"}));
    EXPECT_TRUE(ShowsAt({138, 19}, {"RRRR", "KKWR", "GSWR"})); // the track drawn over it
    // Moving the thumb away puts back the background saved under it. The rows checked lie left of
    // the track, so they must be red; a background saved before OnPaint had run would bring the
    // button face back.
    FBar->SetPosition(10);
    Idle();
    EXPECT_TRUE(ShowsAt({5, 15}, {"RRRRR", "RRRRR"})); // where the thumb was
    EXPECT_TRUE(ShowsAt({5, 34}, {"RRRRR"}));
}

// The outline by inversion along the edges, drawn last (over a thumb that reaches the edge)
// and never saved with the thumb's background.
TEST_F(TrackbarPaint, FocusOutlineOnlyWhileFocusedAndLast) {
    // A control only 20 high makes the thumb reach the outline, and with no track drawn the other
    // edge pixels are plain background.
    Show(150, 20, clBtnFace, [](ProbeTrackBar& b) { b.SetTrackStyle(trUserDrawn); });
    const platform::Surface unfocused = Snapshot();
    const Picture unfocusedBack = pixelart::Render(*FBar->BackBitmap());
    FBar->SetFocus();
    Idle();
    ASSERT_TRUE(FBar->Focused());
    const platform::Surface focused = Snapshot();
    int onEdges = 0, onThumbEdge = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 150; ++x) {
            if (unfocused.At(x, y) == focused.At(x, y)) continue;
            const bool edge = x == 0 || y == 0 || x == 149 || y == 19;
            EXPECT_TRUE(edge) << "(" << x << ", " << y << ") changed inside the outline";
            onEdges += edge;
            onThumbEdge += edge && x >= 5 && x < 15;
        }
    // The edge has 2 * 150 + 2 * 18 = 336 pixels. The bound is well below half of that, so a
    // dotted outline, which inverts about every other pixel, passes while a missing side or two
    // does not go unnoticed for long.
    EXPECT_GT(onEdges, 100);
    EXPECT_GT(onThumbEdge, 0);
    // If the outline were saved with the background, the next move of the thumb would stamp pieces
    // of it back onto the control after the focus had gone.
    EXPECT_TRUE(pixelart::Matches(*FBar->BackBitmap(), unfocusedBack));

    FForm->SetActiveControl(nullptr);
    Idle();
    EXPECT_FALSE(FBar->Focused());
    EXPECT_EQ(DifferingPixels(unfocused, Pixels()), 0);
}

// --- Pointer thumbs over plain backgrounds (no track under them) ---

struct PointerOverCase {
    const char* Name;
    TColor Background;
    Picture BottomRows; // the last five rows of the 12 x 18 "MEDDOWNTHUMB" thumb
};

class TrackbarPointerOver : public TrackbarPaint,
                            public ::testing::WithParamInterface<PointerOverCase> {};

TEST_P(TrackbarPointerOver, ShowsTheBackgroundAroundTheShape) {
    const PointerOverCase& c = GetParam();
    Show(150, 50, c.Background, [](ProbeTrackBar& b) {
        b.SetTrackStyle(trUserDrawn);
        b.SetTickOrientation(toBottomRight);
        b.SetThumbStyle(tsMediumPointer);
    });
    EXPECT_EQ(FBar->ThumbRect(), Rect(0, 16, 12, 34));
    // The thumb covers rows 16 to 33, so its last five rows start at 29.
    EXPECT_TRUE(ShowsAt({0, 29}, c.BottomRows));
}

// The two backgrounds complement each other. A black fringe left around the shape would go unseen
// on black but shows on white, and a white one the other way round.
INSTANTIATE_TEST_SUITE_P(
    Backgrounds, TrackbarPointerOver,
    ::testing::Values(PointerOverCase{"White",
                                      clWhite,
                                      {"WGSSSSSSSGKW", "WWGSSSSSGKWW", "WWWGSSSGKWWW",
                                       "WWWWGSGKWWWW", "WWWWWGKWWWWW"}},
                      PointerOverCase{"Black",
                                      clBlack,
                                      {"WGSSSSSSSGKK", "KWGSSSSSGKKK", "KKWGSSSGKKKK",
                                       "KKKWGSGKKKKK", "KKKKWGKKKKKK"}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
