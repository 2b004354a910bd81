// What a form asks of the screen for its window: what the window manager is told it is, and a
// place inside the work area.
#include "FormsFixture.h"

using platform::fbMaximize;
using platform::fbMinimize;
using platform::fbSystemMenu;
using platform::WindowKind;
using platform::WindowRole;

namespace {

using WindowPlacementTest = FormsTest;

TEST_F(WindowPlacementTest, TheBorderStyleAndModalShowingSayWhatTheWindowIs) {
    struct Case {
        TFormBorderStyle Style;
        WindowRole Shown, ShownModally;
    };
    constexpr std::uint8_t menu = fbSystemMenu;
    const Case cases[] = {
        {bsSizeable,
         {WindowKind::Normal, false, menu | fbMinimize | fbMaximize},
         {WindowKind::Dialog, true, menu | fbMaximize}},
        {bsSingle,
         {WindowKind::Normal, false, menu | fbMinimize},
         {WindowKind::Dialog, true, menu}},
        {bsDialog, {WindowKind::Normal, false, menu}, {WindowKind::Dialog, true, menu}},
        {bsNone, {WindowKind::Normal, false, menu}, {WindowKind::Dialog, true, menu}},
        {bsToolWindow, {WindowKind::Tool, false, menu}, {WindowKind::Dialog, true, menu}},
        {bsSizeToolWin, {WindowKind::Tool, false, menu}, {WindowKind::Dialog, true, menu}},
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
              (WindowRole{WindowKind::Dialog, true, fbSystemMenu}));
}

// BorderIcons take frame buttons away from what the border style gives, never add any; without
// the system menu the frame has none. A change while shown is told at once.
TEST_F(WindowPlacementTest, BorderIconsTakeFrameButtonsAway) {
    constexpr std::uint32_t sys = 1u << biSystemMenu, min = 1u << biMinimize,
                            max = 1u << biMaximize, help = 1u << biHelp;
    struct Case {
        TFormBorderStyle Style;
        std::uint32_t Icons;
        std::uint8_t Buttons;
    };
    const Case cases[] = {
        {bsSizeable, sys | min | max, fbSystemMenu | fbMinimize | fbMaximize},
        {bsSizeable, sys | max, fbSystemMenu | fbMaximize},
        {bsSizeable, sys | help, fbSystemMenu},
        {bsSizeable, min | max, 0},
        {bsSingle, sys | max, fbSystemMenu},
        {bsDialog, sys | min | max, fbSystemMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.Style) + " icons " + std::to_string(c.Icons));
        TForm* form = NewForm(200, 100);
        form->SetBorderStyle(c.Style);
        form->Show();
        form->SetBorderIcons(c.Icons);
        EXPECT_EQ(FScreen->Window(form->WindowHandle()).Role.Buttons, c.Buttons);
        Free(form);
    }
}

// Position places a form as it is shown: as designed, centred on the screen, or centred over
// the main form or the form that owns it (the main form when its owner is no form), and then
// inside the work area.
TEST_F(WindowPlacementTest, PositionCentresTheFormWhereItSays) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    main->SetBounds(100, 50, 400, 300);
    TForm* owner = NewForm(300, 200);
    owner->SetBounds(600, 500, 300, 200);
    struct Case {
        TPosition Position;
        bool OwnedByOwner; // else by the application
        int Left, Top;     // shown, for a 200 x 100 form designed at (10, 20)
    };
    const Case cases[] = {
        {poDesigned, false, 10, 20},
        {poScreenCenter, false, (1024 - 200) / 2, (768 - 100) / 2},
        {poDesktopCenter, false, (1024 - 200) / 2, (768 - 100) / 2},
        {poMainFormCenter, true, 100 + 100, 50 + 100},
        {poOwnerFormCenter, true, 600 + 50, 500 + 50},
        {poOwnerFormCenter, false, 100 + 100, 50 + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Position) + (c.OwnedByOwner ? " owned" : ""));
        TForm* form = Create<TForm>(c.OwnedByOwner ? static_cast<TComponent*>(owner) : Application);
        form->SetBounds(10, 20, 200, 100);
        form->SetPosition(c.Position);
        form->Show();
        EXPECT_EQ(form->Left(), c.Left);
        EXPECT_EQ(form->Top(), c.Top);
        Free(form);
    }

    // Centred over a form near the far corner, it is kept inside the work area.
    owner->SetBounds(900, 700, 300, 200);
    TForm* kept = Create<TForm>(owner);
    kept->SetBounds(0, 0, 200, 100);
    kept->SetPosition(poOwnerFormCenter);
    kept->Show();
    EXPECT_EQ(kept->Left(), 1024 - 200);
    EXPECT_EQ(kept->Top(), 768 - 100);
    // The main form itself has nothing to centre over but the screen.
    main->SetPosition(poMainFormCenter);
    main->Show();
    EXPECT_EQ(main->Left(), (1024 - 400) / 2);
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
