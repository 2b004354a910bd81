// The short ways the canvas takes for common operations leave exactly the pixels of the plain
// rule: lines along an axis drawn as one span, solid and pattern fills written as copied rows,
// copies of equal size between two surfaces walked row by row, bitmaps drawn by a plain copy,
// and the focus outline drawn over one area of its ring. Each is compared, over many
// random cases with origins, clips and surface edges, with the rule worked out pixel by pixel.
#include "platform/graphics/Bitmap.h"
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Describe(const char* what, int i, int x, int y) {
    return std::string(what) + " case " + std::to_string(i) + " at (" + std::to_string(x) + ", " +
           std::to_string(y) + ")";
}

// A surface of distinct pixels, so that a pixel copied from the wrong place shows.
void Scribble(platform::Surface& s, std::mt19937& random) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            s.At(x, y) = random() & 0xFFFFFF;
}

// A canvas on `surface` with a random origin and clip, which may reach past the surface.
void AttachSomewhere(TCanvas& canvas, platform::Surface& surface, std::mt19937& random) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const TPoint origin{pick(-6, 6), pick(-6, 6)};
    const int left = pick(-8, 10), top = pick(-8, 10);
    canvas.Attach(&surface, origin, {left, top, left + pick(0, 30), top + pick(0, 30)});
}

TEST(AxisLineShortcut, PaintsWhatTheStepByStepRuleDoes) {
    std::mt19937 random(14);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 400; ++i) {
        platform::Surface surface(20, 16), expected;
        Scribble(surface, random);
        expected = surface;
        TCanvas canvas;
        AttachSomewhere(canvas, surface, random);
        const Pixel pen = random() & 0xFFFFFF;
        const bool xorMode = i % 3 == 0;
        canvas.Pen.SetColor(PixelToRGB(pen));
        canvas.Pen.SetMode(xorMode ? pmXor : pmCopy);
        const TPoint from{pick(-10, 30), pick(-10, 26)};
        const int length = pick(-25, 25);
        const TPoint to = i % 2 ? TPoint{from.X + length, from.Y} : TPoint{from.X, from.Y + length};
        // The rule: every point from the start toward the end, the end left out, inside the
        // clip and the surface.
        const TRect clip = canvas.ClipRect();
        const int steps = length < 0 ? -length : length, step = length < 0 ? -1 : 1;
        for (int k = 0; k < steps; ++k) {
            const int x = i % 2 ? from.X + k * step : from.X,
                      y = i % 2 ? from.Y : from.Y + k * step;
            if (!clip.Contains(x, y)) continue;
            Pixel& p = expected.At(x + canvas.Origin().X, y + canvas.Origin().Y);
            p = xorMode ? p ^ pen : pen;
        }
        canvas.MoveTo(from.X, from.Y);
        canvas.LineTo(to.X, to.Y);
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                ASSERT_EQ(surface.At(x, y), expected.At(x, y)) << Describe("line", i, x, y);
    }
}

TEST(FillShortcut, SolidAndPatternFillsPaintWhatThePixelRuleDoes) {
    std::mt19937 random(15);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 400; ++i) {
        platform::Surface surface(40, 24), expected;
        Scribble(surface, random);
        expected = surface;
        TCanvas canvas;
        // Without a clip a fill may span whole rows of the surface, which lie end to end.
        if (i % 5 == 0)
            canvas.Attach(&surface, {pick(-6, 6), pick(-6, 6)});
        else
            AttachSomewhere(canvas, surface, random);
        // Patterns of 8 x 8 (the usual one), of fewer pixels, or none (a solid brush).
        TBitmap pattern;
        const int kind = i % 3;
        if (kind > 0) {
            pattern.SetSize(kind == 1 ? 8 : pick(1, 7), kind == 1 ? 8 : pick(1, 7));
            Scribble(pattern.Surface(), random);
            canvas.Brush.SetBitmap(&pattern);
        } else {
            canvas.Brush.SetColor(random() & 0xFFFFFF);
        }
        const TRect r{pick(-12, 40), pick(-12, 24), pick(-12, 52), pick(-12, 36)};
        const TRect clip = canvas.ClipRect();
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                if (!clip.Contains(x, y)) continue;
                const int pw = pattern.Width(), ph = pattern.Height();
                const Pixel brush =
                    kind == 0 ? ColorToPixel(canvas.Brush.Color())
                              : pattern.Surface().At(((x % pw) + pw) % pw, ((y % ph) + ph) % ph);
                expected.At(x + canvas.Origin().X, y + canvas.Origin().Y) = brush;
            }
        canvas.FillRect(r);
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                ASSERT_EQ(surface.At(x, y), expected.At(x, y)) << Describe("fill", i, x, y);
    }
}

// The result bit for pattern bit P, source bit S and destination bit D is bit (P S D) of the
// code's truth table (bits 16 to 23).
Pixel Combine(TCopyMode mode, Pixel p, Pixel s, Pixel d) {
    Pixel r = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int index = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
        r |= ((mode >> (16 + index)) & 1) << bit;
    }
    return r;
}

// One equal-size copy of w x h pixels by `mode` onto a scribbled surface, compared with the
// rule: a pixel in the clip whose source pixel lies on the source surface is combined with it,
// every other pixel stays. `whole` keeps the copy inside both surfaces and the clip, so that
// every row is copied at its full width; otherwise the canvas has a random clip and the copy
// may reach past either surface.
void CheckCopy(std::mt19937& random, TCopyMode mode, int w, int h, bool whole,
               const std::string& what) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    constexpr Pixel brush = 0x5F9A3C;
    platform::Surface source(32, 18), dest(28, 16), expected;
    Scribble(source, random);
    Scribble(dest, random);
    expected = dest;
    TCanvas to, from;
    from.Attach(&source, {pick(-4, 4), pick(-4, 4)});
    TRect target, origin;
    if (whole) {
        to.Attach(&dest, {pick(-4, 4), pick(-4, 4)});
        auto inside = [&](const TCanvas& c, const platform::Surface& s) {
            return Bounds(pick(0, s.Width() - w) - c.Origin().X,
                          pick(0, s.Height() - h) - c.Origin().Y, w, h);
        };
        target = inside(to, dest);
        origin = inside(from, source);
    } else {
        AttachSomewhere(to, dest, random);
        target = Bounds(pick(-8, 28), pick(-8, 16), w, h);
        origin = Bounds(pick(-8, 32), pick(-8, 18), w, h);
    }
    to.SetCopyMode(mode);
    to.Brush.SetColor(PixelToRGB(brush));
    const TRect clip = to.ClipRect();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = target.Left + x, dy = target.Top + y;
            const int sx = origin.Left + x + from.Origin().X, sy = origin.Top + y + from.Origin().Y;
            if (!clip.Contains(dx, dy) || !source.Bounds().Contains(sx, sy)) continue;
            Pixel& d = expected.At(dx + to.Origin().X, dy + to.Origin().Y);
            d = Combine(mode, brush, source.At(sx, sy), d);
        }
    to.CopyRect(target, from, origin);
    for (int y = 0; y < dest.Height(); ++y)
        for (int x = 0; x < dest.Width(); ++x)
            ASSERT_EQ(dest.At(x, y), expected.At(x, y)) << what << " at (" << x << ", " << y << ")";
}

TEST(CopyShortcut, EqualSizeCopiesCombineEachPixelWithItsSourceAndLeaveTheRest) {
    constexpr TCopyMode modes[] = {cmSrcCopy,  cmSrcAnd,    cmSrcPaint, cmSrcInvert,
                                   cmSrcErase, cmMergeCopy, cmPatPaint, 0x00B8074A};
    std::mt19937 random(16);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 400; ++i) {
        CheckCopy(random, modes[i % std::size(modes)], pick(1, 24), pick(1, 12), false,
                  "copy " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
}

// Drawing a bitmap by a plain copy, as ticks and a thumb's background are drawn, copies its
// rows straight away; every other mode takes the general copy. Both leave the rule's pixels and
// report the part of the bitmap in the clip, anywhere on a canvas with an origin and a clip.
TEST(DrawShortcut, BitmapsDrawnAnywhereLeaveTheRulesPixelsAndReportThePartInSight) {
    std::mt19937 random(21);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 400; ++i) {
        const TCopyMode mode = i % 4 == 3 ? cmSrcInvert : cmSrcCopy;
        TBitmap picture;
        picture.SetSize(pick(1, 18), pick(1, 10));
        Scribble(picture.Surface(), random);
        platform::Surface surface(24, 16);
        Scribble(surface, random);
        platform::Surface expected = surface;
        TCanvas canvas;
        AttachSomewhere(canvas, surface, random);
        canvas.SetCopyMode(mode);
        const TPoint at{pick(-20, 26), pick(-12, 18)};
        const TRect clip = canvas.ClipRect();
        TRect inSight;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                if (!clip.Contains(at.X + x, at.Y + y)) continue;
                const TRect pixel =
                    Bounds(at.X + x + canvas.Origin().X, at.Y + y + canvas.Origin().Y, 1, 1);
                inSight = inSight.IsEmpty() ? pixel : inSight.Union(pixel);
                Pixel& d = expected.At(pixel.Left, pixel.Top);
                d = Combine(mode, 0, picture.Surface().At(x, y), d);
            }
        std::vector<TRect> reported;
        canvas.OnChange = [&](const TRect& changed) { reported.push_back(changed); };
        canvas.Draw(at.X, at.Y, picture);
        const std::string what = "case " + std::to_string(i);
        ASSERT_EQ(surface.Pixels(), expected.Pixels()) << what;
        ASSERT_EQ(reported, inSight.IsEmpty() ? std::vector<TRect>{} : std::vector<TRect>{inSight})
            << what;
    }
}

// Plain copies, ANDs and ORs have their own row loops, plain copies one for each band of row
// widths: every width from one pixel to past the widest band, whole and clipped.
TEST(CopyShortcut, CommonCodesCopyRowsOfEveryWidthExactly) {
    std::mt19937 random(19);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const std::pair<TCopyMode, const char*> modes[] = {
        {cmSrcCopy, "SRCCOPY"}, {cmSrcAnd, "SRCAND"}, {cmSrcPaint, "SRCPAINT"}};
    for (const auto& [mode, name] : modes)
        for (int w = 1; w <= 24; ++w)
            for (int i = 0; i < 6; ++i) {
                CheckCopy(random, mode, w, pick(1, 12), i % 2 == 0,
                          std::string(name) + " width " + std::to_string(w) + " try " +
                              std::to_string(i));
                if (HasFatalFailure()) return;
            }
}

// A masked picture composed in one pass leaves what the three copies of the rule leave: the
// background, the mask by SRCAND, the picture by SRCPAINT, over parts of odd and even widths
// taken anywhere in the pictures.
TEST(ComposeMaskedShortcut, LeavesWhatTheThreeCopiesLeave) {
    std::mt19937 random(17);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 200; ++i) {
        const int w = pick(1, 12), h = pick(1, 12);
        platform::Surface back(w, h), mask(w, h), picture(w, h);
        for (platform::Surface* s : {&back, &mask, &picture})
            Scribble(*s, random);
        const int partW = pick(1, w), partH = pick(1, h);
        const TPoint from{pick(0, w - partW), pick(0, h - partH)};
        platform::Surface composed(partW, partH), expected(partW, partH);
        Scribble(composed, random);
        platform::ComposeMasked(composed, back, mask, picture, from);

        TCanvas canvas(&expected), backCanvas(&back), maskCanvas(&mask), pictureCanvas(&picture);
        const TRect all{0, 0, partW, partH};
        const TRect source = all.Offset(from.X, from.Y);
        canvas.CopyRect(all, backCanvas, source);
        canvas.SetCopyMode(cmSrcAnd);
        canvas.CopyRect(all, maskCanvas, source);
        canvas.SetCopyMode(cmSrcPaint);
        canvas.CopyRect(all, pictureCanvas, source);
        ASSERT_EQ(composed.Pixels(), expected.Pixels())
            << "case " << i << ": " << partW << " x " << partH;
    }
}

// A masked picture drawn in place leaves what drawing the mask with SRCAND and then the picture
// with SRCPAINT leaves, whatever the canvas's own CopyMode, anywhere on a canvas with an origin
// and a clip; pictures of two sizes, or a picture on its own surface, take those two copies.
TEST(DrawMaskedShortcut, LeavesWhatTheMaskAndThePictureCopiedInTurnLeave) {
    std::mt19937 random(18);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 400; ++i) {
        TBitmap target, expected, mask, picture;
        target.SetSize(20, 16);
        Scribble(target.Surface(), random);
        expected.SetSize(20, 16);
        expected.Surface() = target.Surface();
        const int w = pick(1, 13), h = pick(1, 10);
        const bool sizesDiffer = i % 5 == 4;
        mask.SetSize(w, h);
        picture.SetSize(sizesDiffer ? w + pick(-1, 1) : w, sizesDiffer ? h + 1 : h);
        Scribble(mask.Surface(), random);
        Scribble(picture.Surface(), random);
        const bool ownSurface = i % 7 == 6;
        const TBitmap& drawn = ownSurface ? target : picture;
        TCanvas& canvas = target.Canvas();
        AttachSomewhere(canvas, target.Surface(), random);
        TCanvas& rule = expected.Canvas();
        rule.Attach(&expected.Surface(), canvas.Origin(), canvas.ClipRect());
        const TPoint at{pick(-10, 20), pick(-10, 16)};
        rule.SetCopyMode(cmSrcAnd);
        rule.Draw(at.X, at.Y, mask);
        rule.SetCopyMode(cmSrcPaint);
        rule.Draw(at.X, at.Y, ownSurface ? expected : picture);

        canvas.SetCopyMode(i % 2 ? cmSrcCopy : cmSrcInvert);
        canvas.DrawMasked(at.X, at.Y, mask, drawn);
        ASSERT_EQ(target.Surface().Pixels(), expected.Surface().Pixels())
            << "case " << i << ": " << w << " x " << h << " at (" << at.X << ", " << at.Y << ")";
    }
}

TEST(FocusOutlineWithinShortcut, LeavesWhatTheWholeOutlineThroughANarrowedClipLeaves) {
    std::mt19937 random(17);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 400; ++i) {
        platform::Surface surface(20, 16);
        Scribble(surface, random);
        const platform::Surface original = surface;
        TCanvas canvas;
        AttachSomewhere(canvas, surface, random);
        const int left = pick(-8, 22), top = pick(-8, 18);
        const TRect r{left, top, left + pick(-2, 24), top + pick(-2, 20)};
        const int withinLeft = pick(-8, 22), withinTop = pick(-8, 18);
        const TRect within{withinLeft, withinTop, withinLeft + pick(-2, 12),
                           withinTop + pick(-2, 12)};

        // The long way: the whole outline, the clip narrowed to the area.
        platform::Surface expected = original;
        TCanvas whole;
        const TRect narrowed = canvas.ClipRect().Intersect(within);
        whole.Attach(&expected, canvas.Origin(), narrowed);
        whole.DrawFocusRect(r);

        TRect reported;
        canvas.OnChange = [&](const TRect& changed) {
            reported = reported.IsEmpty() ? changed : reported.Union(changed);
        };
        canvas.DrawFocusRect(r, within);
        const TRect area = narrowed.Offset(canvas.Origin().X, canvas.Origin().Y);
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) {
                ASSERT_EQ(surface.At(x, y), expected.At(x, y)) << Describe("outline", i, x, y);
                const bool changed = surface.At(x, y) != original.At(x, y);
                ASSERT_TRUE(!changed || reported.Contains(x, y)) << Describe("report", i, x, y);
            }
        EXPECT_TRUE(reported.IsEmpty() || reported.Intersect(area) == reported) << "case " << i;
    }
}

// Saving what a picture covers and drawing it, set up once, leaves on the canvas, in the saved
// copy and in the reports what the copy into the saved bitmap and then the drawing leave: with
// a mask and without, in any copy mode, anywhere on a canvas with an origin and a clip, with
// pictures of one size or not, a picture on the canvas's own surface, and a saved bitmap whose
// canvas has an origin, a clip or a copy mode of its own.
TEST(DrawSavingUnderShortcut, LeavesWhatTheCopyAndTheDrawingLeave) {
    std::mt19937 random(20);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    using Reports = std::vector<TRect>;
    struct Side {
        TBitmap Target, Under;
        Reports Drawn, Saved;
    };
    for (int i = 0; i < 600; ++i) {
        const int w = pick(1, 18), h = pick(1, 10);
        TBitmap mask, picture;
        mask.SetSize(w, h);
        picture.SetSize(i % 9 == 8 ? w + 1 : w, h);
        Scribble(mask.Surface(), random);
        Scribble(picture.Surface(), random);
        // A picture on the canvas's own surface is of the canvas's size.
        const bool masked = i % 2 == 0, ownSurface = i % 13 == 12;
        const int targetW = ownSurface ? w : 24, targetH = ownSurface ? h : 16;
        Side fused, rule;
        fused.Target.SetSize(targetW, targetH);
        Scribble(fused.Target.Surface(), random);
        fused.Under.SetSize(w, h);
        Scribble(fused.Under.Surface(), random);
        for (Side* side : {&fused, &rule}) {
            if (side == &rule) {
                rule.Target.SetSize(targetW, targetH);
                rule.Target.Surface() = fused.Target.Surface();
                rule.Under.SetSize(w, h);
                rule.Under.Surface() = fused.Under.Surface();
            }
            side->Target.Canvas().OnChange = [side](const TRect& r) { side->Drawn.push_back(r); };
            side->Under.Canvas().OnChange = [side](const TRect& r) { side->Saved.push_back(r); };
        }
        TCanvas& canvas = fused.Target.Canvas();
        if (i % 4 == 0)
            canvas.Attach(&fused.Target.Surface(), {pick(-3, 3), pick(-3, 3)});
        else
            AttachSomewhere(canvas, fused.Target.Surface(), random);
        rule.Target.Canvas().Attach(&rule.Target.Surface(), canvas.Origin(), canvas.ClipRect());
        const TCopyMode mode = i % 5 == 3 ? cmSrcInvert : cmSrcCopy;
        const int saverKind = i % 11; // 1: an origin, 2: a clip, 3: a copy mode of its own
        for (Side* side : {&fused, &rule}) {
            side->Target.Canvas().SetCopyMode(mode);
            TCanvas& saver = side->Under.Canvas();
            if (saverKind == 1) saver.Attach(&side->Under.Surface(), {1, 0});
            if (saverKind == 2) saver.SetClipRect({0, 0, w, h - 1});
            if (saverKind == 3) saver.SetCopyMode(cmSrcPaint);
        }
        const TPoint at = ownSurface && i % 3 != 0 ? TPoint{-canvas.Origin().X, -canvas.Origin().Y}
                                                   : TPoint{pick(-6, 22), pick(-6, 14)};
        const TRect rect{at.X, at.Y, at.X + w, at.Y + h};
        rule.Under.Canvas().CopyRect({0, 0, w, h}, rule.Target.Canvas(), rect);
        const TBitmap& ruleDrawn = ownSurface ? rule.Target : picture;
        if (masked)
            rule.Target.Canvas().DrawMasked(at.X, at.Y, mask, ruleDrawn);
        else
            rule.Target.Canvas().Draw(at.X, at.Y, ruleDrawn);
        canvas.DrawSavingUnder(at.X, at.Y, ownSurface ? fused.Target : picture,
                               masked ? &mask : nullptr, fused.Under);

        const std::string what = "case " + std::to_string(i) + ": " + std::to_string(w) + " x " +
                                 std::to_string(h) + " at (" + std::to_string(at.X) + ", " +
                                 std::to_string(at.Y) + ")";
        ASSERT_EQ(fused.Target.Surface().Pixels(), rule.Target.Surface().Pixels()) << what;
        ASSERT_EQ(fused.Under.Surface().Pixels(), rule.Under.Surface().Pixels()) << what;
        ASSERT_EQ(fused.Drawn, rule.Drawn) << what;
        ASSERT_EQ(fused.Saved, rule.Saved) << what;
    }
}

} // namespace
