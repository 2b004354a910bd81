// Drag and drop in the real window, on a form of the tests' own (programs/drag_and_menu.cpp),
// driven by xdotool: the events a handler sees, in the order it sees them, read from the
// program's output.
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
    // Waits until the program has written `lines` (each ends with a newline) or ten seconds
    // pass, and returns what it wrote.
    std::string OutputOnceItHas(const std::string& lines) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        std::string output = FSession->ProgramOutput();
        while (output.find(lines) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            output = FSession->ProgramOutput();
        }
        return output;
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
    EXPECT_EQ(OutputOnceItHas(expected), expected);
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
    EXPECT_EQ(OutputOnceItHas(expected), expected);
}

} // namespace
} // namespace e2e
