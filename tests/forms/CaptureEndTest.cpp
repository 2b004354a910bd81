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
        releases.clear();
        Application->CreateForm(main);
        main->Show();
        form = NewForm();
        panel = Add<TPanel>(form, 10, 10, 200, 80);
        bar = Create<TVexoTrackBar>(form);
        bar->SetParent(panel);
        bar->SetBounds(10, 10, 150, 50);
        bar->SetOnMouseUp([this](TObject*, TMouseButton button, TShiftState, int x, int y) {
            if (button == mbLeft) releases.push_back(std::to_string(x) + "," + std::to_string(y));
        });
        box = NewForm(200, 150);
        box->SetOnShow([this](TObject*) { box->SetModalResult(mrOk); });
        form->Show();
        Run();
    }

    // Presses on the thumb (5, 15, 15, 35) and drags it to Position 5 (pointer x 70).
    void StartDrag() {
        const TPoint grab = bar->ClientToWindow({10, 25});
        const TPoint to = bar->ClientToWindow({70, 25});
        screen->MouseDown(form->WindowHandle(), MouseButtonId::Left, grab.X, grab.Y);
        screen->MouseMove(form->WindowHandle(), to.X, to.Y);
        Run();
    }
    void MoveTo(int x, int y) {
        const TPoint p = bar->ClientToWindow({x, y});
        screen->MouseMove(form->WindowHandle(), p.X, p.Y);
        Run();
    }

    TForm* main = nullptr;
    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TVexoTrackBar* bar = nullptr;
    TForm* box = nullptr;
    std::vector<std::string> releases;
};

TEST_F(CaptureEnd, EveryWayOfLosingTheCaptureDeliversTheReleaseAndEndsTracking) {
    struct Case {
        const char* reason;
        std::function<void(CaptureEnd&)> lose;
        std::function<void(CaptureEnd&)> restore; // empty: the trackbar is gone
    };
    // clang-format off
    const Case cases[] = {
        {"trackbar disabled", [](CaptureEnd& t) { t.bar->SetEnabled(false); },
         [](CaptureEnd& t) { t.bar->SetEnabled(true); }},
        {"panel disabled", [](CaptureEnd& t) { t.panel->SetEnabled(false); },
         [](CaptureEnd& t) { t.panel->SetEnabled(true); }},
        {"form disabled", [](CaptureEnd& t) { t.form->SetEnabled(false); },
         [](CaptureEnd& t) { t.form->SetEnabled(true); }},
        {"trackbar hidden", [](CaptureEnd& t) { t.bar->Hide(); }, [](CaptureEnd& t) { t.bar->Show(); }},
        {"panel hidden", [](CaptureEnd& t) { t.panel->Hide(); }, [](CaptureEnd& t) { t.panel->Show(); }},
        {"form hidden", [](CaptureEnd& t) { t.form->Hide(); }, [](CaptureEnd& t) { t.form->Show(); }},
        {"form closed", [](CaptureEnd& t) { t.form->Close(); }, [](CaptureEnd& t) { t.form->Show(); }},
        {"another form shown modally", [](CaptureEnd& t) { EXPECT_EQ(t.box->ShowModal(), mrOk); },
         [](CaptureEnd&) {}},
        {"form's window destroyed", [](CaptureEnd& t) { t.form->DestroyWindowHandle(); },
         [](CaptureEnd& t) { t.form->Show(); }},
        {"trackbar taken off the panel", [](CaptureEnd& t) { t.bar->SetParent(nullptr); },
         [](CaptureEnd& t) { t.bar->SetParent(t.panel); }},
        {"trackbar destroyed", [](CaptureEnd& t) { Free(t.bar); }, nullptr},
        {"panel destroyed", [](CaptureEnd& t) { Free(t.panel); }, nullptr},
        {"form destroyed", [](CaptureEnd& t) { Free(t.form); }, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TearDown();
        SetUp();
        StartDrag();
        ASSERT_TRUE(bar->Tracking());
        ASSERT_EQ(bar->Position(), 5);
        c.lose(*this);
        EXPECT_EQ(releases, std::vector<std::string>{"-1,-1"});
        EXPECT_EQ(platform::Desktop::Instance().CaptureControl(), nullptr);
        if (!c.restore) continue;
        EXPECT_FALSE(bar->Tracking());
        EXPECT_EQ(bar->Position(), 5) << "the cancelled drag leaves the thumb where it was";

        c.restore(*this);
        Run();
        MoveTo(120, 25); // the button is up: the thumb stays
        EXPECT_EQ(bar->Position(), 5);
        const TPoint beside = bar->ClientToWindow({120, 25});
        screen->Click(form->WindowHandle(), MouseButtonId::Left, beside.X, beside.Y);
        Run();
        EXPECT_EQ(bar->Position(), 7) << "a press beside the thumb pages";
        EXPECT_FALSE(bar->Tracking());
    }
}

// The case that shows it in a program: OnChange disables the trackbar at a limit while the
// thumb is dragged there; the user lets go over the disabled control later.
TEST_F(CaptureEnd, AnOnChangeHandlerThatDisablesTheTrackbarAtALimitEndsTheDrag) {
    bar->SetOnChange([this](TObject*) {
        if (bar->Position() == bar->Max()) bar->SetEnabled(false);
    });
    StartDrag();
    MoveTo(400, 25);
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_FALSE(bar->Enabled());
    EXPECT_FALSE(bar->Tracking());
    EXPECT_EQ(releases, std::vector<std::string>{"-1,-1"});
    const TPoint over = bar->ClientToWindow({140, 25});
    screen->MouseUp(form->WindowHandle(), MouseButtonId::Left, over.X, over.Y);
    Run();
    EXPECT_EQ(releases.size(), 1u) << "the disabled control gets no second release";

    bar->SetOnChange(nullptr);
    bar->SetEnabled(true);
    MoveTo(20, 25);
    EXPECT_EQ(bar->Position(), 10) << "the thumb does not follow a mouse whose button is up";
    const TPoint beside = bar->ClientToWindow({20, 25});
    screen->Click(form->WindowHandle(), MouseButtonId::Left, beside.X, beside.Y);
    Run();
    EXPECT_EQ(bar->Position(), 8);
}

} // namespace
