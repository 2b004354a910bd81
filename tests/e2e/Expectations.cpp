/*
 * Compares window shots with what a trackbar should look like, pixel by pixel, and returns results
 * for googletest assertions. TrackPicture paints the expected track in the control's own
 * coordinates, while the shots use the form's, so TrackIsDrawn shifts by the control's bounds. The
 * other checks work from the focus outline's dot pattern or compare two surfaces directly. Each
 * check gathers its mismatches in a Differences, whose Result succeeds only when nothing was
 * counted.
 */
#include "e2e/Expectations.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace e2e {

namespace {

constexpr Pixel Black = 0x000000, White = 0xFFFFFF, Gray = 0x808080, Silver = 0xC0C0C0;
// The top byte lies outside the 24 colour bits, so this value cannot equal any of the colours
// above.
constexpr Pixel Unknown = 0xFF000000; // no expectation for this pixel

std::string Hex(Pixel p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%06X", static_cast<unsigned>(p & 0xFFFFFF));
    return buf;
}

// True on the one-pixel border inside r. Right and Bottom are exclusive: for a rectangle from (0,
// 0) to (4, 3) the border is columns 0 and 3 and rows 0 and 2.
bool OnEdge(const TRect& r, int x, int y) {
    return r.Contains(x, y) && (x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1);
}

// Collects differing pixels and reports the first few.
class Differences {
  public:
    void Check(int x, int y, Pixel expected, Pixel actual, const char* what = "") {
        if (expected == actual) return;
        // All mismatches are counted but only written out up to a count of 8, which keeps a wholly
        // wrong picture readable. Lines from Note raise the same count.
        if (++FCount <= 8)
            FText << "  (" << x << ", " << y << ")" << what << ": expected " << Hex(expected)
                  << ", got " << Hex(actual) << "\n";
    }
    void Note(const std::string& line) {
        ++FCount;
        FText << "  " << line << "\n";
    }
    ::testing::AssertionResult Result(const std::string& subject) const {
        if (FCount == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << subject << ": " << FCount << " pixel(s) wrong\n"
                                             << FText.str();
    }

  private:
    int FCount = 0;
    std::ostringstream FText;
};

// The lowered track as the painting draws it, in the control's coordinates: the fill over
// [L, R) x [T, B), then four lines of the pen whose end points are not drawn.
class TrackPicture {
  public:
    TrackPicture(const TrackbarLayout& bar)
        : FSurface(bar.Bounds.Width(), bar.Bounds.Height(), Unknown) {
        const auto [L, T, R, B] = bar.Track;
        // The face reaches one pixel beyond the lines at L, T, R and B, so a line drawn too far
        // out is caught as well.
        for (int y = T - 1; y <= B + 1; ++y)
            for (int x = L - 1; x <= R + 1; ++x)
                Set(x, y, Face);
        // An enabled track is plain white; a disabled one is a checkerboard, white where x + y is
        // even and silver where it is odd.
        for (int y = T; y < B; ++y)
            for (int x = L; x < R; ++x)
                Set(x, y, bar.Enabled || (x + y) % 2 == 0 ? White : Silver);
        // Both ends are included here, and a later line overwrites an earlier one. For a track
        // from (10, 10) to (30, 14), black covers column 10 and row 10 up to x = 29, and white
        // covers column 30 and row 14 from x = 11. The gray and silver lines form the same kind of
        // ring one pixel further in.
        Column(L, T + 1, B, Black);
        Row(T, L, R - 1, Black);
        Column(R, T, B - 1, White);
        Row(B, L + 1, R, White);
        Column(L + 1, T + 2, B - 1, Gray);
        Row(T + 1, L + 1, R - 2, Gray);
        Column(R - 1, T + 1, B - 2, Silver);
        Row(B - 1, L + 2, R - 1, Silver);
    }
    Pixel At(int x, int y) const {
        return FSurface.Bounds().Contains(x, y) ? FSurface.At(x, y) : Unknown;
    }

  private:
    void Set(int x, int y, Pixel p) {
        if (FSurface.Bounds().Contains(x, y)) FSurface.At(x, y) = p;
    }
    void Column(int x, int y0, int y1, Pixel p) {
        for (int y = y0; y <= y1; ++y)
            Set(x, y, p);
    }
    void Row(int y, int x0, int x1, Pixel p) {
        for (int x = x0; x <= x1; ++x)
            Set(x, y, p);
    }
    platform::Surface FSurface;
};

} // namespace

::testing::AssertionResult TrackIsDrawn(const platform::Surface& shot, const TrackbarLayout& bar) {
    const TrackPicture expected(bar);
    Differences differences;
    for (int y = 0; y < bar.Bounds.Height(); ++y)
        for (int x = 0; x < bar.Bounds.Width(); ++x) {
            const Pixel want = expected.At(x, y);
            if (want == Unknown || bar.Thumb.Contains(x, y)) continue;
            const int fx = bar.Bounds.Left + x, fy = bar.Bounds.Top + y;
            // A track pixel beyond the shot counts as a mismatch, so a window that is too small
            // cannot pass.
            if (!shot.Bounds().Contains(fx, fy)) {
                differences.Note("(" + std::to_string(fx) + ", " + std::to_string(fy) +
                                 ") lies outside the window");
                continue;
            }
            differences.Check(fx, fy, want, shot.At(fx, fy));
        }
    return differences.Result(std::string(bar.Name) + "'s track");
}

::testing::AssertionResult FocusOutlineIs(const platform::Surface& shot, const TrackbarLayout& bar,
                                          bool shown) {
    Differences differences;
    const TRect& b = bar.Bounds;
    const TRect thumb = bar.ThumbOnForm();
    for (int y = b.Top; y < b.Bottom; ++y)
        for (int x = b.Left; x < b.Right; ++x) {
            if (!OnEdge(b, x, y) || thumb.Contains(x, y) || !shot.Bounds().Contains(x, y)) continue;
            // Dots sit at even distances from the control's top left corner, the corner included,
            // and invert the face. The pixels between them, and the whole border when the outline
            // is absent, must be plain face.
            const bool dot = shown && (x - b.Left + y - b.Top) % 2 == 0;
            differences.Check(x, y, dot ? Face ^ 0xFFFFFF : Face, shot.At(x, y));
        }
    return differences.Result(std::string(bar.Name) + "'s focus outline " +
                              (shown ? "(shown)" : "(absent)"));
}

// Inverts the same dots that FocusOutlineIs expects, but also those under the thumb. As it is an
// XOR, a second call restores the surface.
void ToggleFocusOutline(platform::Surface& surface, const TRect& bounds) {
    for (int y = bounds.Top; y < bounds.Bottom; ++y)
        for (int x = bounds.Left; x < bounds.Right; ++x)
            if (OnEdge(bounds, x, y) && surface.Bounds().Contains(x, y) &&
                (x - bounds.Left + y - bounds.Top) % 2 == 0)
                surface.At(x, y) ^= 0xFFFFFF;
}

::testing::AssertionResult ThumbMoved(const platform::Surface& before,
                                      const platform::Surface& after, const TRect& controlBounds,
                                      const TRect& from, const TRect& to) {
    if (before.Width() != after.Width() || before.Height() != after.Height())
        return ::testing::AssertionFailure() << "the window changed size";
    if (!from.Intersect(to).IsEmpty() || from.Width() != to.Width() || from.Height() != to.Height())
        return ::testing::AssertionFailure()
               << "the check needs two separate rectangles of one size";
    Differences differences;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (!from.Contains(x, y) && !to.Contains(x, y))
                differences.Check(x, y, before.At(x, y), after.At(x, y), " outside the thumb");

    int opaque = 0;
    for (int dy = 0; dy < from.Height(); ++dy)
        for (int dx = 0; dx < from.Width(); ++dx) {
            const int fx = from.Left + dx, fy = from.Top + dy, tx = to.Left + dx, ty = to.Top + dy;
            // The control's border carries the focus outline's dots, which do not travel with the
            // thumb.
            if (OnEdge(controlBounds, fx, fy) || OnEdge(controlBounds, tx, ty)) continue;
            const Pixel thumb = before.At(fx, fy);
            const Pixel uncovered = after.At(fx, fy);
            const Pixel now = after.At(tx, ty);
            // A pixel that changed when the thumb left must have belonged to the thumb, so its
            // colour has to turn up at the same offset in the new place. If it did not change, it
            // was transparent or matched the background, and the new place may show either that
            // colour or what it showed before.
            if (thumb != uncovered) {
                ++opaque;
                differences.Check(tx, ty, thumb, now, " in the moved thumb");
            } else if (now != thumb && now != before.At(tx, ty)) {
                differences.Check(tx, ty, thumb, now,
                                  " in the moved thumb (transparent or like the background)");
            }
        }
    // Requires a quarter of the thumb's area to be opaque: for 10 x 20 pixels, 49 fails (196 <
    // 200) and 50 passes. Without this, two identical shots would pass as a move.
    if (opaque * 4 < from.Width() * from.Height())
        differences.Note("hardly anything changed where the thumb was: " + std::to_string(opaque) +
                         " pixel(s)");
    return differences.Result("thumb move");
}

::testing::AssertionResult SamePicture(const platform::Surface& expected,
                                       const platform::Surface& actual) {
    // The sizes must agree first, since the loops read both surfaces at the same coordinates.
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
        return ::testing::AssertionFailure()
               << "expected a " << expected.Width() << " x " << expected.Height()
               << " picture, got " << actual.Width() << " x " << actual.Height();
    Differences differences;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            differences.Check(x, y, expected.At(x, y), actual.At(x, y));
    return differences.Result("picture");
}

} // namespace e2e
