// The canvas-state guard: whatever a scope changes of pen, brush, font, copy mode, pen position
// and clip is put back when it is left, normally or by an exception.
#include "platform/graphics/Bitmap.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Every piece of state changed from a fresh canvas's, the brush holding a pattern.
void ChangeEverything(TCanvas& canvas, TBitmap& pattern) {
    canvas.Pen.SetColor(clRed);
    canvas.Pen.SetStyle(psDot);
    canvas.Pen.SetWidth(3);
    canvas.Pen.SetMode(pmXor);
    canvas.Brush.SetColor(clLime);
    canvas.Brush.SetBitmap(&pattern);
    canvas.Font.SetName("DejaVu Sans");
    canvas.Font.SetHeight(-20);
    canvas.Font.SetColor(clBlue);
    canvas.Font.SetStyle(TFontStyles{}.Include(fsBold));
    canvas.SetCopyMode(cmSrcInvert);
    canvas.MoveTo(5, 6);
    canvas.SetClipRect({1, 2, 3, 4});
}

TEST(CanvasStateTest, TheGuardPutsEveryPieceBackHoweverTheScopeIsLeft) {
    TBitmap image, pattern;
    image.SetSize(8, 8);
    pattern.SetSize(8, 8);
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "left by an exception" : "left normally");
        TCanvas& canvas = image.Canvas();
        const CanvasState fresh;
        ASSERT_TRUE(canvas == fresh);
        try {
            const CanvasStateGuard keep(canvas);
            ChangeEverything(canvas, pattern);
            EXPECT_FALSE(canvas == fresh);
            if (throws) throw std::runtime_error("drawing failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(canvas == fresh);
        EXPECT_EQ(canvas.Brush.Bitmap(), nullptr);
        EXPECT_EQ(canvas.Font.Name(), fresh.Font.Name());
        EXPECT_EQ(canvas.CopyMode(), cmSrcCopy);
        EXPECT_EQ(canvas.PenPos(), (TPoint{0, 0}));
        EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 8, 8}));
    }
}

// Each piece on its own makes two states differ, so a guard or a shortcut that compares states
// misses none of them.
TEST(CanvasStateTest, EachPieceOfStateCounts) {
    TBitmap pattern;
    pattern.SetSize(8, 8);
    const struct {
        const char* Name;
        void (*Change)(TCanvas&, TBitmap&);
    } pieces[] = {
        {"pen colour", [](TCanvas& c, TBitmap&) { c.Pen.SetColor(clRed); }},
        {"pen style", [](TCanvas& c, TBitmap&) { c.Pen.SetStyle(psDot); }},
        {"pen width", [](TCanvas& c, TBitmap&) { c.Pen.SetWidth(2); }},
        {"pen mode", [](TCanvas& c, TBitmap&) { c.Pen.SetMode(pmXor); }},
        {"brush colour", [](TCanvas& c, TBitmap&) { c.Brush.SetColor(clRed); }},
        {"brush style", [](TCanvas& c, TBitmap&) { c.Brush.SetStyle(bsClear); }},
        {"brush pattern", [](TCanvas& c, TBitmap& p) { c.Brush.SetBitmap(&p); }},
        {"font", [](TCanvas& c, TBitmap&) { c.Font.SetColor(clRed); }},
        {"copy mode", [](TCanvas& c, TBitmap&) { c.SetCopyMode(cmSrcAnd); }},
        {"pen position", [](TCanvas& c, TBitmap&) { c.MoveTo(1, 0); }},
        {"clip",
         [](TCanvas& c, TBitmap&) {
             c.SetClipRect({0, 0, 4, 4});
         }},
    };
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.Name);
        TCanvas canvas;
        piece.Change(canvas, pattern);
        EXPECT_FALSE(canvas == CanvasState{});
    }
}

} // namespace
