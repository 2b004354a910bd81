// What a standard control's Paint sets on its canvas (font, brush for the face and the text)
// is put back afterwards: the canvas keeps what its user gave it from one use to the next.
#include "StdFixture.h"

using namespace stdtest;

namespace {

class PaintStateTest : public StdControlsTest {
  protected:
    template <class T> std::pair<TControl*, TCanvas*> Captioned(int top) {
        T* c = Add<T>(4, top, 60, 20);
        c->SetCaption("&Caption");
        return {c, &c->Canvas()};
    }
};

TEST_F(PaintStateTest, PaintingLeavesTheCanvasAsItFoundIt) {
    TMemo* memo = Add<TMemo>(70, 4, 60, 40);
    memo->SetText("two\nlines");
    const struct {
        const char* Name;
        std::pair<TControl*, TCanvas*> Painted;
    } controls[] = {
        {"TLabel", Captioned<TLabel>(4)},    {"TButton", Captioned<TButton>(24)},
        {"TBitBtn", Captioned<TBitBtn>(44)}, {"TPanel", Captioned<TPanel>(64)},
        {"TMemo", {memo, &memo->Canvas()}},
    };
    Show();
    for (const auto& [name, painted] : controls)
        for (const bool enabled : {true, false}) {
            SCOPED_TRACE(std::string(name) + (enabled ? " enabled" : " disabled"));
            auto [control, canvas] = painted;
            control->SetEnabled(enabled);
            canvas->Brush.SetStyle(bsDiagCross);
            canvas->Brush.SetColor(clRed);
            canvas->Pen.SetColor(clLime);
            canvas->Font.SetColor(clFuchsia);
            canvas->Font.SetHeight(-20);
            canvas->SetCopyMode(cmSrcInvert);
            const CanvasState before = *canvas;
            control->Invalidate();
            Run();
            // The clip is the paint cycle's to set; everything else is the user's.
            EXPECT_EQ(canvas->Pen, before.Pen);
            EXPECT_EQ(canvas->Brush, before.Brush);
            EXPECT_TRUE(canvas->Font.SameAs(before.Font));
            EXPECT_EQ(canvas->CopyMode(), cmSrcInvert);
        }
}

} // namespace
