// Forms and the application as assistive technologies see them: frames and dialogs named by
// their captions, under the application, which lists the forms being shown.
#include "FormsFixture.h"

using platform::AccessibleRole;
using platform::AccessibleState;

namespace {

class FormAccessibilityTest : public FormsTest {};

TEST_F(FormAccessibilityTest, TheApplicationListsTheShownFormsAsFramesAndDialogs) {
    Application->SetTitle("Demo");
    TForm* main = NewForm();
    main->SetCaption("Main window");
    TForm* box = NewForm(200, 100);
    box->SetBorderStyle(bsDialog);
    box->SetCaption("About");
    EXPECT_EQ(Application->GetAccessibleRole(), AccessibleRole::Application);
    EXPECT_EQ(Application->GetAccessibleName(), "Demo");
    EXPECT_EQ(Application->GetAccessibleChildCount(), 0);

    main->Show();
    box->Show();
    Run();
    ASSERT_EQ(Application->GetAccessibleChildCount(), 2);
    EXPECT_EQ(Application->GetAccessibleChild(0), main);
    EXPECT_EQ(Application->GetAccessibleChild(1), box);
    EXPECT_EQ(Application->GetAccessibleChild(2), nullptr);
    EXPECT_EQ(main->GetAccessibleRole(), AccessibleRole::Frame);
    EXPECT_EQ(box->GetAccessibleRole(), AccessibleRole::Dialog);
    EXPECT_EQ(main->GetAccessibleName(), "Main window");
    EXPECT_TRUE(main->GetAccessibleStates().Contains(AccessibleState::Resizable));
    EXPECT_FALSE(box->GetAccessibleStates().Contains(AccessibleState::Resizable));
    EXPECT_EQ(main->GetAccessibleParent(), nullptr);

    // A form's bounds are its outer ones; its controls lie inside the frame's client area.
    EXPECT_EQ(main->GetAccessibleBounds(), (platform::AccessibleBounds{100, 100, 435, 248}));
    TButton* button = Add<TButton>(main, 10, 20, 75, 25);
    const platform::FrameMetrics frame = FScreen->Frame(platform::WindowFrame::Sizeable);
    EXPECT_EQ(button->GetAccessibleBounds(),
              (platform::AccessibleBounds{100 + frame.Left + 10, 100 + frame.Top + 20, 75, 25}));

    box->Hide();
    Run();
    EXPECT_EQ(Application->GetAccessibleChildCount(), 1);
    Application->SetTitle("");
    EXPECT_EQ(Application->GetAccessibleName(), program_invocation_short_name);
}

// On a screen that shows every logical pixel as k x k device pixels, a screen reader is told
// device pixels, as it reads them off the desktop.
TEST_F(FormAccessibilityTest, BoundsAreInDevicePixelsOnAScaledScreen) {
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        auto owned = std::make_unique<platform::HeadlessScreen>(2048, 1536, k);
        FScreen = owned.get();
        platform::Desktop::Instance().SetScreen(std::move(owned));
        TForm* main = NewForm();
        TButton* button = Add<TButton>(main, 10, 20, 75, 25);
        main->Show();
        Run();
        const platform::FrameMetrics frame = FScreen->Frame(platform::WindowFrame::Sizeable);
        EXPECT_EQ(main->GetAccessibleBounds(),
                  (platform::AccessibleBounds{100 * k, 100 * k, 435 * k, 248 * k}));
        EXPECT_EQ(button->GetAccessibleBounds(),
                  (platform::AccessibleBounds{(100 + frame.Left + 10) * k,
                                              (100 + frame.Top + 20) * k, 75 * k, 25 * k}));
        Free(main);
    }
}

TEST_F(FormAccessibilityTest, AModalFormIsModalWhileItIsShown) {
    TForm* main = NewForm();
    main->Show();
    TForm* box = NewForm(200, 100);
    bool modalWhileShown = false, activeWhileShown = false;
    Application->SetOnIdle([&](TObject*, bool&) {
        modalWhileShown = box->GetAccessibleStates().Contains(AccessibleState::Modal);
        activeWhileShown = box->GetAccessibleStates().Contains(AccessibleState::Active);
        box->Close();
    });
    box->ShowModal();
    Application->SetOnIdle(nullptr);
    EXPECT_TRUE(modalWhileShown);
    EXPECT_TRUE(activeWhileShown);
    EXPECT_FALSE(box->GetAccessibleStates().Contains(AccessibleState::Modal));
}

} // namespace
