// The real main window under Xvfb: where it opens and what it shows, keys, dragging, resizing.
#include "e2e/TrackdemoFixture.h"

namespace e2e {
namespace {

TrackbarLayout WithThumb(TrackbarLayout bar, const TRect& thumb) {
    bar.Thumb = thumb;
    return bar;
}

// A picture of the start state with the focus moved from one trackbar to another: the outline
// is drawn by inversion, so toggling it off one and on the other is exact.
platform::Surface WithFocusMoved(platform::Surface picture, const TrackbarLayout& from,
                                 const TrackbarLayout& to) {
    ToggleFocusOutline(picture, from.Bounds);
    ToggleFocusOutline(picture, to.Bounds);
    return picture;
}

TEST_F(TrackdemoTest, TheMainWindowOpensAtItsStoredPlaceWithTheFiveTrackbarsAndTheFocusOnTheFirst) {
    WindowGeometry geometry;
    ASSERT_TRUE(FSession->Geometry(Main(), geometry));
    // Stored Left/Top 244, 190 and outer size 435 x 248, less the sizeable frame 4/27/4/4.
    EXPECT_EQ(geometry, (WindowGeometry{248, 217, 427, 217}));

    platform::Surface shot;
    EXPECT_TRUE(Eventually(
        Main(), [](const platform::Surface& s) { return TrackIsDrawn(s, Bar1); }, &shot));
    for (const TrackbarLayout& bar : AllBars)
        EXPECT_TRUE(TrackIsDrawn(shot, bar));
    EXPECT_TRUE(FocusOutlineIs(shot, Bar1, true));
    for (const TrackbarLayout& bar : {Bar3, Bar4, Bar5})
        EXPECT_TRUE(FocusOutlineIs(shot, bar, false));

    // Everything else (ticks, thumbs, buttons) as the headless screen draws the same form.
    const ReferencePictures& reference = HeadlessPictures();
    ASSERT_TRUE(reference.Error.empty()) << reference.Error;
    EXPECT_TRUE(SamePicture(reference.Main, shot));
}

TEST_F(TrackdemoTest, ArrowAndPageKeysMoveTheFocusedVerticalThumbAndNothingElse) {
    // Thumb Y = (10 - Position) * 201 div 10 for the large pointer of VexoTrackBar1.
    struct Step {
        const char* Key;
        int Position;
        int ThumbY;
    };
    const Step steps[] = {{"Up", 1, 180}, {"Prior", 3, 140}, {"Down", 2, 160}, {"Next", 0, 201}};
    platform::Surface before = FSession->Shot(Main());
    TRect thumb = Bar1.Thumb;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.Key) + " to Position " + std::to_string(step.Position));
        const TRect moved = Rect(15, step.ThumbY, 39, step.ThumbY + 16);
        ASSERT_TRUE(FSession->Keys(Main(), step.Key));
        platform::Surface after;
        EXPECT_TRUE(Eventually(
            Main(),
            [&](const platform::Surface& s) {
                return ThumbMoved(before, s, Bar1.Bounds, thumb, moved);
            },
            &after));
        EXPECT_TRUE(TrackIsDrawn(after, WithThumb(Bar1, moved)));
        // The outline keeps its dots where the thumb was, on the bottom row after Up.
        EXPECT_TRUE(FocusOutlineIs(after, WithThumb(Bar1, moved), true));
        before = after;
        thumb = moved;
    }
}

// The wheel (X buttons 4 and 5) moves the focused trackbar, wherever the pointer is: up over
// it steps toward Max, down over the unfocused third trackbar steps the focused one back.
TEST_F(TrackdemoTest, TheWheelStepsTheFocusedTrackbarOnly) {
    struct Turn {
        TPoint At; // on the form
        const char* Button;
        int ThumbY; // of VexoTrackBar1's large pointer, as for the keys above
    };
    const Turn turns[] = {{{27, 100}, "4", 180}, {{200, 25}, "5", 201}};
    platform::Surface before = FSession->Shot(Main());
    TRect thumb = Bar1.Thumb;
    for (const Turn& turn : turns) {
        SCOPED_TRACE(std::string("button ") + turn.Button);
        const TRect moved = Rect(15, turn.ThumbY, 39, turn.ThumbY + 16);
        ASSERT_TRUE(FSession->MoveTo(Main(), turn.At.X, turn.At.Y));
        ASSERT_TRUE(FSession->Xdotool(std::string("click ") + turn.Button));
        platform::Surface after;
        EXPECT_TRUE(Eventually(
            Main(),
            [&](const platform::Surface& s) {
                return ThumbMoved(before, s, Bar1.Bounds, thumb, moved);
            },
            &after));
        EXPECT_TRUE(TrackIsDrawn(after, Bar3)) << "the third trackbar is scrolled past";
        before = after;
        thumb = moved;
    }
}

TEST_F(TrackdemoTest, TabPassesOverTheDisabledTrackbarAndRightMovesTheThirdThumb) {
    const platform::Surface start = FSession->Shot(Main());
    ASSERT_TRUE(FSession->Keys(Main(), "Tab"));
    const platform::Surface focused = WithFocusMoved(start, Bar1, Bar3);
    platform::Surface shot;
    EXPECT_TRUE(Eventually(
        Main(), [&](const platform::Surface& s) { return SamePicture(focused, s); }, &shot));
    EXPECT_TRUE(FocusOutlineIs(shot, Bar3, true));

    // Position 1: thumb X = 287 div 10 = 28.
    ASSERT_TRUE(FSession->Keys(Main(), "Right"));
    EXPECT_TRUE(Eventually(Main(), [&](const platform::Surface& s) {
        return ThumbMoved(shot, s, Bar3.Bounds, Bar3.ThumbOnForm(), Rect(148, 16, 160, 34));
    }));
}

TEST_F(TrackdemoTest, DraggingAThumbFollowsThePointerAndStopsAtTheEnds) {
    const platform::Surface start = FSession->Shot(Main());
    // Grabbing the thumb focuses the trackbar and moves nothing.
    ASSERT_TRUE(FSession->Press(Main(), 126, 25));
    platform::Surface before;
    EXPECT_TRUE(Eventually(
        Main(),
        [&](const platform::Surface& s) {
            return SamePicture(WithFocusMoved(start, Bar1, Bar3), s);
        },
        &before));

    // Position = (X + 6) * 10 div 287 with X in VexoTrackBar3's coordinates (form X - 120),
    // clamped to 0..10; thumb X on the form = 120 + Position * 287 div 10.
    struct Step {
        int FormX, FormY;
        int Position;
        int ThumbX;
    };
    const Step steps[] = {
        {260, 25, 5, 263},  // (140 + 6) * 10 div 287 = 5
        {700, 25, 10, 407}, // far right of the window: 58, clamped
        {-100, 25, 0, 120}, // left of the window: -7, clamped
        {260, 300, 5, 263}, // below the window: only X counts
    };
    TRect thumb = Bar3.ThumbOnForm();
    for (const Step& step : steps) {
        SCOPED_TRACE("pointer at (" + std::to_string(step.FormX) + ", " +
                     std::to_string(step.FormY) + ")");
        const TRect moved = Rect(step.ThumbX, 16, step.ThumbX + 12, 34);
        ASSERT_TRUE(FSession->MoveTo(Main(), step.FormX, step.FormY));
        platform::Surface after;
        EXPECT_TRUE(Eventually(
            Main(),
            [&](const platform::Surface& s) {
                return ThumbMoved(before, s, Bar3.Bounds, thumb, moved);
            },
            &after));
        EXPECT_TRUE(TrackIsDrawn(after, WithThumb(Bar3, moved.Offset(-120, 0))));
        before = after;
        thumb = moved;
    }

    // After the release the pointer no longer drags: moved to where it would give Position 2,
    // then Right steps from 5 to 6 (thumb X 120 + 172).
    ASSERT_TRUE(FSession->Release());
    ASSERT_TRUE(FSession->MoveTo(Main(), 180, 25));
    ASSERT_TRUE(FSession->Keys(Main(), "Right"));
    EXPECT_TRUE(Eventually(Main(), [&](const platform::Surface& s) {
        return ThumbMoved(before, s, Bar3.Bounds, thumb, Rect(292, 16, 304, 34));
    }));
}

TEST_F(TrackdemoTest, AClientAreaLowerThanWideTurnsTheLeftTrackbarsHorizontal) {
    // Tracks and thumbs of VexoTrackBar1 (large pointer, Position 0) and VexoTrackBar2 (raised
    // rectangle, Position 5) in the 55-wide controls, by the geometry formulas.
    struct Step {
        int ClientHeight;
        const char* Shape;
        TRect Track1, Thumb1, Track2, Thumb2;
    };
    const Step steps[] = {
        {55, "square from vertical: stays vertical", Rect(22, 8, 32, 47), Rect(15, 39, 39, 55),
         Rect(22, 10, 32, 45), Rect(17, 22, 37, 32)},
        {50, "lower than wide: horizontal", Rect(8, 20, 47, 30), Rect(0, 13, 16, 37),
         Rect(10, 20, 45, 30), Rect(22, 15, 32, 35)},
        {55, "square from horizontal: stays horizontal", Rect(8, 22, 47, 32), Rect(0, 15, 16, 39),
         Rect(10, 22, 45, 32), Rect(22, 17, 32, 37)},
        {217, "higher than wide: vertical again", Bar1.Track, Bar1.Thumb, Bar2.Track, Bar2.Thumb},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.ClientHeight) + " high, " + step.Shape);
        ASSERT_TRUE(FSession->Xdotool("windowsize --sync " + std::to_string(Main()) + " 427 " +
                                      std::to_string(step.ClientHeight)));
        TrackbarLayout bar1 = Bar1, bar2 = Bar2;
        bar1.Bounds.Bottom = bar2.Bounds.Bottom = step.ClientHeight;
        bar1.Track = step.Track1;
        bar1.Thumb = step.Thumb1;
        bar2.Track = step.Track2;
        bar2.Thumb = step.Thumb2;
        platform::Surface shot;
        EXPECT_TRUE(Eventually(
            Main(),
            [&](const platform::Surface& s) {
                if (s.Height() != step.ClientHeight)
                    return ::testing::AssertionFailure() << "window " << s.Height() << " high";
                if (auto first = TrackIsDrawn(s, bar1); !first) return first;
                return TrackIsDrawn(s, bar2);
            },
            &shot));
        // The other controls keep their stored places.
        EXPECT_TRUE(TrackIsDrawn(shot, Bar3));
    }
}

} // namespace
} // namespace e2e
