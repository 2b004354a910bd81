// The desktop keeps the window it found last for the next look-up. Windows destroyed and made
// and screens swapped while it keeps one: every look-up finds the live window. A new screen
// counts its ids anew, so a window kept from the old screen would answer for the new one.
#include "ControlProbes.h"

using namespace probes;

namespace {

class DesktopWindowsTest : public DesktopTest {
  protected:
    Owned<TWinControl> OpenForm(int width, int height) {
        auto form = CreateOwned<TWinControl>(nullptr);
        form->SetBounds(0, 0, width, height);
        form->CreateWindowHandle({.Caption = "Test"});
        Run();
        return form;
    }
};

TEST_F(DesktopWindowsTest, LookUpsFindTheLiveWindowAfterWindowsAndScreensChange) {
    const auto first = OpenForm(20, 10);
    const platform::WindowId firstId = first->WindowHandle();
    ASSERT_EQ(first->WindowSurface()->Width(), 20); // the window found last now

    Desktop().SetScreen(std::make_unique<platform::HeadlessScreen>());
    EXPECT_EQ(first->WindowHandle(), 0u);
    EXPECT_EQ(first->WindowSurface(), nullptr);
    const auto second = OpenForm(30, 15);
    ASSERT_EQ(second->WindowHandle(), firstId); // the new screen hands the id out again
    EXPECT_EQ(second->WindowSurface()->Width(), 30);

    const auto third = OpenForm(40, 5);
    EXPECT_EQ(third->WindowSurface()->Width(), 40);
    third->DestroyWindowHandle();
    EXPECT_EQ(third->WindowSurface(), nullptr);
    EXPECT_EQ(second->WindowSurface()->Width(), 30);
    third->CreateWindowHandle({.Caption = "Again"});
    Run();
    EXPECT_EQ(third->WindowSurface()->Width(), 40);
    EXPECT_NE(third->WindowHandle(), second->WindowHandle());
}

} // namespace
