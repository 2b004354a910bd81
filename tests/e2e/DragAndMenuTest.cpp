// Drag and drop and a popup menu in the real window, on a form of the tests' own
// (programs/drag_and_menu.cpp), driven by xdotool: the events a handler sees, in the order it
// sees them, read from the program's output, and the menu's window as the X server shows it.
#include "e2e/TrackdemoFixture.h"

#include <chrono>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The two panels of the form: Source at (8, 8), Target at (180, 8), each 100 x 60.
constexpr int SourceX = 50, SourceY = 30;
constexpr int TargetX = 230, TargetY = 40;
constexpr int FaceX = 150, FaceY = 100; // the form's face, on neither

// Waits until the program has written `lines` (each ends with a newline) or ten seconds pass,
// and returns what it wrote.
std::string OutputOnceItHas(const TrackdemoSession& session, const std::string& lines) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::string output = session.ProgramOutput();
    while (output.find(lines) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        output = session.ProgramOutput();
    }
    return output;
}

class DragAndMenuTest : public TrackdemoTest {
  protected:
    SessionSettings Settings() const override {
        SessionSettings settings;
        settings.Program = DRAG_AND_MENU_PATH;
        settings.Caption = "Drag and menu";
        settings.FaceX = FaceX;
        settings.FaceY = FaceY;
        return settings;
    }
};

TEST_F(DragAndMenuTest, ADragFromOnePanelOntoTheOtherRaisesTheFourEventsInOrder) {
    ASSERT_TRUE(FSession->Press(Main(), SourceX, SourceY));
    // Past the threshold within the source first, then over the form's face, then the target.
    ASSERT_TRUE(FSession->MoveTo(Main(), SourceX + 10, SourceY));
    ASSERT_TRUE(FSession->MoveTo(Main(), FaceX, FaceY));
    ASSERT_TRUE(FSession->MoveTo(Main(), TargetX - 10, TargetY));
    ASSERT_TRUE(FSession->MoveTo(Main(), TargetX, TargetY));
    ASSERT_TRUE(FSession->Release());

    const std::string expected = "StartDrag Source\n"
                                 "DragOver Target enter from Source\n"
                                 "DragOver Target move from Source\n"
                                 "DragDrop Target from Source at 50,32\n"
                                 "EndDrag Source on Target at 50,32\n";
    EXPECT_EQ(OutputOnceItHas(*FSession, expected), expected);
}

TEST_F(DragAndMenuTest, ADragReleasedOverTheFormsFaceEndsWithNoTarget) {
    ASSERT_TRUE(FSession->Press(Main(), SourceX, SourceY));
    ASSERT_TRUE(FSession->MoveTo(Main(), SourceX + 10, SourceY));
    ASSERT_TRUE(FSession->MoveTo(Main(), TargetX, TargetY)); // one move in, one out
    ASSERT_TRUE(FSession->MoveTo(Main(), FaceX, FaceY));
    ASSERT_TRUE(FSession->Release());

    const std::string expected = "StartDrag Source\n"
                                 "DragOver Target enter from Source\n"
                                 "DragOver Target leave from Source\n"
                                 "EndDrag Source on nil at 0,0\n";
    EXPECT_EQ(OutputOnceItHas(*FSession, expected), expected);
}

// The menu's measures: a frame of 3, items 17 high, so the first item's middle is 11 down.
constexpr int FirstItemY = 3 + 17 / 2;

// A right click opens the menu at the pointer without taking the keyboard focus; the keys
// choose an item.
void RightClickOpensTheMenuAndTheKeysChooseAnItem(TrackdemoSession& session, XWindow form) {
    const std::string focusBefore = RunCommand(session.Display(), "xdotool getwindowfocus").Output;
    ASSERT_TRUE(session.MoveTo(form, TargetX, TargetY));
    ASSERT_TRUE(session.Xdotool("click 3"));
    const XWindow menu = session.FindVisibleWindow("Menu", 10);
    ASSERT_NE(menu, 0u) << "no menu appeared";

    // Where the X server has them (xdotool's geometry counts a window manager's frame twice).
    int formX = 0, formY = 0, menuX = 0, menuY = 0;
    ASSERT_TRUE(session.Probe().Position(form, formX, formY));
    ASSERT_TRUE(session.Probe().Position(menu, menuX, menuY));
    EXPECT_EQ(menuX, formX + TargetX) << "the menu's left edge is at the pointer";
    EXPECT_EQ(menuY, formY + TargetY);
    // The dark outer ring at the bottom right, the light inner one, the face in clMenu.
    const auto framed = [](const platform::Surface& s) {
        return s.Width() >= 20 && s.Height() >= 20 &&
               s.At(s.Width() - 1, s.Height() - 1) == 0x000000 && s.At(1, 1) == 0xFFFFFF &&
               s.At(s.Width() / 2, 2) == 0xC0C0C0;
    };
    EXPECT_TRUE(framed(session.WaitForShot(menu, framed)))
        << "the menu never showed its frame and face";
    EXPECT_EQ(RunCommand(session.Display(), "xdotool getwindowfocus").Output, focusBefore)
        << "the menu took the keyboard focus";

    // The keys reach the menu through the form, which keeps the focus.
    ASSERT_TRUE(session.Keys(form, "Down Down Return"));
    EXPECT_EQ(OutputOnceItHas(session, "Click Second\n"), "Click Second\n");
    EXPECT_EQ(session.FindVisibleWindow("Menu", 0), 0u) << "the menu stayed open";
}

TEST_F(DragAndMenuTest, ARightClickOpensTheMenuAtThePointerAndTheKeysChooseAnItem) {
    RightClickOpensTheMenuAndTheKeysChooseAnItem(*FSession, Main());
}

// The same under a real window manager, which manages the form but not the menu's popup.
class DragAndMenuUnderAWindowManagerTest : public DragAndMenuTest {
  protected:
    SessionSettings Settings() const override {
        SessionSettings settings = DragAndMenuTest::Settings();
        settings.WindowManager = true;
        return settings;
    }
};

TEST_F(DragAndMenuUnderAWindowManagerTest, ARightClickOpensTheMenuAndTheKeysChooseAnItem) {
    RightClickOpensTheMenuAndTheKeysChooseAnItem(*FSession, Main());
}

TEST_F(DragAndMenuTest, AClickOnAnItemChoosesItAndAPressOutsideClosesTheMenuUnpassed) {
    ASSERT_TRUE(FSession->MoveTo(Main(), TargetX, TargetY));
    ASSERT_TRUE(FSession->Xdotool("click 3"));
    XWindow menu = FSession->FindVisibleWindow("Menu", 10);
    ASSERT_NE(menu, 0u) << "no menu appeared";
    ASSERT_TRUE(FSession->Click(menu, 20, FirstItemY));
    EXPECT_EQ(OutputOnceItHas(*FSession, "Click First\n"), "Click First\n");

    // Opened again, a press on the source panel closes it and starts no drag there.
    ASSERT_TRUE(FSession->MoveTo(Main(), TargetX, TargetY));
    ASSERT_TRUE(FSession->Xdotool("click 3"));
    menu = FSession->FindVisibleWindow("Menu", 10);
    ASSERT_NE(menu, 0u) << "no menu appeared the second time";
    ASSERT_TRUE(FSession->Press(Main(), SourceX, SourceY));
    ASSERT_TRUE(FSession->MoveTo(Main(), SourceX + 20, SourceY));
    ASSERT_TRUE(FSession->Release());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (FSession->FindVisibleWindow("Menu", 0) != 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(FSession->FindVisibleWindow("Menu", 0), 0u) << "the press outside left it open";
    // Once a menu opened after it shows, the program has handled the press and the moves.
    ASSERT_TRUE(FSession->MoveTo(Main(), TargetX, TargetY));
    ASSERT_TRUE(FSession->Xdotool("click 3"));
    ASSERT_NE(FSession->FindVisibleWindow("Menu", 10), 0u) << "no menu appeared the third time";
    EXPECT_EQ(FSession->ProgramOutput(), "Click First\n") << "the press outside was passed on";
}

} // namespace
} // namespace e2e
