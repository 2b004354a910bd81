// A drag that ends otherwise than by the left button's release: every way of losing the mouse
// capture cancels it, so the dragging control gets its left release at (-1, -1) and stops
// tracking; once it can take input again, the mouse no longer drags and a press pages.
#include "FormsFixture.h"
#include "trackbar/VexoTrack.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::MouseButtonId;

class CaptureEnd : public FormsTest {
  public:
    // The main form, a second form with a panel holding a 150 x 50 trackbar, shown, and a
    // third form to be shown modally.
    void SetUp() override {
        FormsTest::SetUp();
        Releases.clear();
        Application->CreateForm(Main);
        Main->Show();
        Form = NewForm();
        Panel = Add<TPanel>(Form, 10, 10, 200, 80);
        Bar = Create<TVexoTrackBar>(Form);
        Bar->SetParent(Panel);
        Bar->SetBounds(10, 10, 150, 50);
        Bar->SetOnMouseUp([this](TObject*, TMouseButton button, TShiftState, int x, int y) {
            if (button == mbLeft) Releases.push_back(std::to_string(x) + "," + std::to_string(y));
        });
        Box = NewForm(200, 150);
        Box->SetOnShow([this](TObject*) { Box->SetModalResult(mrOk); });
        Form->Show();
        Run();
    }

    // Presses on the thumb (5, 15, 15, 35) and drags it to Position 5 (pointer x 70).
    void StartDrag() {
        const TPoint grab = Bar->ClientToWindow({10, 25});
        const TPoint to = Bar->ClientToWindow({70, 25});
        FScreen->MouseDown(Form->WindowHandle(), MouseButtonId::Left, grab.X, grab.Y);
        FScreen->MouseMove(Form->WindowHandle(), to.X, to.Y);
        Run();
    }
    void MoveTo(int x, int y) {
        const TPoint p = Bar->ClientToWindow({x, y});
        FScreen->MouseMove(Form->WindowHandle(), p.X, p.Y);
        Run();
    }

    TForm* Main = nullptr;
    TForm* Form = nullptr;
    TPanel* Panel = nullptr;
    TVexoTrackBar* Bar = nullptr;
    TForm* Box = nullptr;
    std::vector<std::string> Releases;
};

TEST_F(CaptureEnd, EveryWayOfLosingTheCaptureDeliversTheReleaseAndEndsTracking) {
    struct Case {
        const char* Reason;
        std::function<void(CaptureEnd&)> Lose;
        std::function<void(CaptureEnd&)> Restore; // empty: the trackbar is gone
    };
    // clang-format off
    const Case cases[] = {
        {"trackbar disabled", [](CaptureEnd& t) { t.Bar->SetEnabled(false); },
         [](CaptureEnd& t) { t.Bar->SetEnabled(true); }},
        {"panel disabled", [](CaptureEnd& t) { t.Panel->SetEnabled(false); },
         [](CaptureEnd& t) { t.Panel->SetEnabled(true); }},
        {"form disabled", [](CaptureEnd& t) { t.Form->SetEnabled(false); },
         [](CaptureEnd& t) { t.Form->SetEnabled(true); }},
        {"trackbar hidden", [](CaptureEnd& t) { t.Bar->Hide(); }, [](CaptureEnd& t) { t.Bar->Show(); }},
        {"panel hidden", [](CaptureEnd& t) { t.Panel->Hide(); }, [](CaptureEnd& t) { t.Panel->Show(); }},
        {"form hidden", [](CaptureEnd& t) { t.Form->Hide(); }, [](CaptureEnd& t) { t.Form->Show(); }},
        {"form closed", [](CaptureEnd& t) { t.Form->Close(); }, [](CaptureEnd& t) { t.Form->Show(); }},
        {"another form shown modally", [](CaptureEnd& t) { EXPECT_EQ(t.Box->ShowModal(), mrOk); },
         [](CaptureEnd&) {}},
        {"form's window destroyed", [](CaptureEnd& t) { t.Form->DestroyWindowHandle(); },
         [](CaptureEnd& t) { t.Form->Show(); }},
        {"trackbar taken off the panel", [](CaptureEnd& t) { t.Bar->SetParent(nullptr); },
         [](CaptureEnd& t) { t.Bar->SetParent(t.Panel); }},
        {"trackbar destroyed", [](CaptureEnd& t) { Free(t.Bar); }, nullptr},
        {"panel destroyed", [](CaptureEnd& t) { Free(t.Panel); }, nullptr},
        {"form destroyed", [](CaptureEnd& t) { Free(t.Form); }, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reason);
        TearDown();
        SetUp();
        StartDrag();
        ASSERT_TRUE(Bar->Tracking());
        ASSERT_EQ(Bar->Position(), 5);
        c.Lose(*this);
        EXPECT_EQ(Releases, std::vector<std::string>{"-1,-1"});
        EXPECT_EQ(platform::Desktop::Instance().CaptureControl(), nullptr);
        if (!c.Restore) continue;
        EXPECT_FALSE(Bar->Tracking());
        EXPECT_EQ(Bar->Position(), 5) << "the cancelled drag leaves the thumb where it was";

        c.Restore(*this);
        Run();
        MoveTo(120, 25); // the button is up: the thumb stays
        EXPECT_EQ(Bar->Position(), 5);
        const TPoint beside = Bar->ClientToWindow({120, 25});
        FScreen->Click(Form->WindowHandle(), MouseButtonId::Left, beside.X, beside.Y);
        Run();
        EXPECT_EQ(Bar->Position(), 7) << "a press beside the thumb pages";
        EXPECT_FALSE(Bar->Tracking());
    }
}

// The case that shows it in a program: OnChange disables the trackbar at a limit while the
// thumb is dragged there; the user lets go over the disabled control later.
TEST_F(CaptureEnd, AnOnChangeHandlerThatDisablesTheTrackbarAtALimitEndsTheDrag) {
    Bar->SetOnChange([this](TObject*) {
        if (Bar->Position() == Bar->Max()) Bar->SetEnabled(false);
    });
    StartDrag();
    MoveTo(400, 25);
    EXPECT_EQ(Bar->Position(), 10);
    EXPECT_FALSE(Bar->Enabled());
    EXPECT_FALSE(Bar->Tracking());
    EXPECT_EQ(Releases, std::vector<std::string>{"-1,-1"});
    const TPoint over = Bar->ClientToWindow({140, 25});
    FScreen->MouseUp(Form->WindowHandle(), MouseButtonId::Left, over.X, over.Y);
    Run();
    EXPECT_EQ(Releases.size(), 1u) << "the disabled control gets no second release";

    Bar->SetOnChange(nullptr);
    Bar->SetEnabled(true);
    MoveTo(20, 25);
    EXPECT_EQ(Bar->Position(), 10) << "the thumb does not follow a mouse whose button is up";
    const TPoint beside = Bar->ClientToWindow({20, 25});
    FScreen->Click(Form->WindowHandle(), MouseButtonId::Left, beside.X, beside.Y);
    Run();
    EXPECT_EQ(Bar->Position(), 8);
}

} // namespace
