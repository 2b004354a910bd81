// What a form asks of the screen for its window: what the window manager is told it is, and a
// place inside the work area.
#include "FormsFixture.h"

using platform::fbMaximize;
using platform::fbMinimize;
using platform::WindowKind;
using platform::WindowRole;

namespace {

using WindowPlacementTest = FormsTest;

TEST_F(WindowPlacementTest, TheBorderStyleAndModalShowingSayWhatTheWindowIs) {
    struct Case {
        TFormBorderStyle Style;
        WindowRole Shown, ShownModally;
    };
    const Case cases[] = {
        {bsSizeable,
         {WindowKind::Normal, false, fbMinimize | fbMaximize},
         {WindowKind::Dialog, true, fbMaximize}},
        {bsSingle, {WindowKind::Normal, false, fbMinimize}, {WindowKind::Dialog, true, 0}},
        {bsDialog, {WindowKind::Normal, false, 0}, {WindowKind::Dialog, true, 0}},
        {bsNone, {WindowKind::Normal, false, 0}, {WindowKind::Dialog, true, 0}},
        {bsToolWindow, {WindowKind::Tool, false, 0}, {WindowKind::Dialog, true, 0}},
        {bsSizeToolWin, {WindowKind::Tool, false, 0}, {WindowKind::Dialog, true, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("border style " + std::to_string(c.Style));
        TForm* form = NewForm(200, 100);
        form->SetBorderStyle(c.Style);
        // Shown, then modally, then shown again: each showing says it anew.
        form->Show();
        EXPECT_EQ(FScreen->Window(form->WindowHandle()).Role, c.Shown);
        form->Hide();
        WindowRole whileModal;
        Application->SetOnIdle([&](TObject*, bool&) {
            whileModal = FScreen->Window(form->WindowHandle()).Role;
            form->Close();
        });
        form->ShowModal();
        Application->SetOnIdle(nullptr);
        EXPECT_EQ(whileModal, c.ShownModally);
        form->Show();
        EXPECT_EQ(FScreen->Window(form->WindowHandle()).Role, c.Shown);
        Free(form);
    }
}

TEST_F(WindowPlacementTest, AWindowMadeForAModalShowingIsADialogFromTheStart) {
    TForm* box = NewForm(200, 100);
    box->SetBorderStyle(bsDialog);
    Application->SetOnIdle([&](TObject*, bool&) { box->Close(); });
    box->ShowModal();
    Application->SetOnIdle(nullptr);
    EXPECT_EQ(FScreen->Window(box->WindowHandle()).Options.Role,
              (WindowRole{WindowKind::Dialog, true, 0}));
}

TEST_F(WindowPlacementTest, AFormIsShownInsideTheWorkAreaWhereItFits) {
    struct Case {
        const char* Name;
        int Scale;
        platform::ScreenRect WorkArea; // device pixels
        int Left, Top, Width, Height;  // stored, logical
        int ShownLeft, ShownTop;
    };
    const Case cases[] = {
        {"inside", 1, {0, 0, 1024, 768}, 100, 100, 435, 248, 100, 100},
        {"touching the far edges", 1, {0, 0, 1024, 768}, 589, 520, 435, 248, 589, 520},
        {"off right and bottom", 1, {0, 0, 1024, 768}, 900, 700, 435, 248, 589, 520},
        {"off left and top", 1, {0, 0, 1024, 768}, -50, -1, 435, 248, 0, 0},
        {"under a panel at the top", 1, {0, 30, 1024, 768}, 10, 0, 435, 248, 10, 30},
        {"beside a dock at the left", 1, {64, 0, 1024, 768}, 10, 10, 435, 248, 64, 10},
        {"wider and higher than the work area", 1, {0, 30, 1024, 738}, 300, 300, 1100, 800, 0, 30},
        // The stored place of the demonstration's main window on a 1024 x 768 screen at factor 2.
        {"at factor 2", 2, {0, 0, 1024, 768}, 244, 190, 435, 248, 512 - 435, 384 - 248},
        // An odd device edge: logical pixel 15 begins at device 30, inside the area from 31.
        {"at factor 2 beside an odd edge", 2, {31, 0, 1024, 768}, 0, 0, 100, 100, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto owned = std::make_unique<platform::HeadlessScreen>(1024, 768, c.Scale);
        owned->SetWorkArea(c.WorkArea);
        FScreen = owned.get();
        platform::Desktop::Instance().SetScreen(std::move(owned));
        TForm* form = NewForm(c.Width, c.Height);
        form->SetBounds(c.Left, c.Top, c.Width, c.Height);
        form->Show();
        EXPECT_EQ(form->Left(), c.ShownLeft);
        EXPECT_EQ(form->Top(), c.ShownTop);
        const auto& window = FScreen->Window(form->WindowHandle());
        EXPECT_EQ(window.Left, c.ShownLeft * c.Scale);
        EXPECT_EQ(window.Top, c.ShownTop * c.Scale);
        Free(form);
    }
}

TEST_F(WindowPlacementTest, AFormAlreadyShownStaysWhereTheUserPutIt) {
    TForm* form = NewForm(435, 248);
    form->Show();
    Run();
    FScreen->UserMove(form->WindowHandle(), 900, 700);
    Run();
    form->Show();
    EXPECT_EQ(form->Left(), 900);
    EXPECT_EQ(form->Top(), 700);
}

} // namespace
