// trackdemo as a blind user hears it: Orca, always on, started before the program, on the
// test's own D-Bus session and accessibility bus, and what it said read back from its log.
#include "e2e/ScreenReader.h"
#include "e2e/AtspiClient.h"
#include "e2e/BusSession.h"
#include "e2e/TrackdemoSession.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// Generous: Orca is a Python program and the machine may be busy; a missing utterance still
// fails within a minute.
constexpr auto hearingTime = 20s;

class ScreenReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string missing = MissingBusPackages();
        if (missing.empty()) missing = MissingScreenReaderPackages();
        if (!missing.empty())
            GTEST_SKIP() << "no screen reader to test with: " << missing
                         << " (scripts/setup installs it)";
        std::string why;
        FBus = BusSession::Start(why);
        ASSERT_TRUE(FBus) << why;
        FEnvironment = std::make_unique<BusEnvironment>(FBus->Address());
        // The accessibility bus and its registry are up before Orca asks them anything.
        ASSERT_TRUE(ConnectAtspi(why)) << why;
        ASSERT_TRUE(RegistryAnswers(30s)) << "the accessibility registry did not answer in 30 s";
        SessionSettings settings;
        settings.BeforeProgram = [this](const std::string& display, std::string& error) {
            FReader = ScreenReader::Start(display, error);
            return FReader != nullptr;
        };
        FSession = TrackdemoSession::Start(why, settings);
        if (!FSession && why.find("not installed") != std::string::npos) GTEST_SKIP() << why;
        ASSERT_TRUE(FSession) << why;
    }

    void TearDown() override {
        if (FSession && HasFailure())
            ADD_FAILURE() << "trackdemo said: " << FSession->ProgramOutput();
        FSession.reset();
        FReader.reset();
        FEnvironment.reset();
        FBus.reset();
    }

    // Waits to hear one of `utterances` after the last one heard, and moves on past it; so the
    // checks also hear the order.
    ::testing::AssertionResult Hears(const std::vector<std::string>& utterances) {
        const std::optional<std::size_t> heard =
            FReader->WaitToHear(utterances, FNext, hearingTime);
        if (!heard) {
            std::string wanted;
            for (const std::string& u : utterances)
                wanted += (wanted.empty() ? "\"" : " or \"") + u + "\"";
            return ::testing::AssertionFailure()
                   << wanted << " was not heard; " << FReader->Describe(FNext);
        }
        FNext = *heard + 1;
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Hears(const std::string& utterance) {
        return Hears(std::vector<std::string>{utterance});
    }
    // The main window by its title and role; after another window of the same title Orca at
    // times says the title alone.
    ::testing::AssertionResult HearsMainWindow() {
        return Hears({std::string(MainCaption) + " frame.", MainCaption});
    }

    std::unique_ptr<BusSession> FBus;
    std::unique_ptr<BusEnvironment> FEnvironment;
    std::unique_ptr<ScreenReader> FReader;
    std::unique_ptr<TrackdemoSession> FSession;
    std::size_t FNext = 0; // the first utterance not heard yet
};

TEST_F(ScreenReaderTest, TheProgramIsHeardFromItsFirstFrame) {
    // At start: the window by its title, then the focused trackbar with its role and value.
    ASSERT_TRUE(Hears(std::string(MainCaption) + " frame."));
    ASSERT_TRUE(Hears("VexoTrackBar1 vertical slider 0."));
    // Up raises its value; the new value is spoken.
    ASSERT_TRUE(FSession->Keys(FSession->MainWindow(), "Up"));
    EXPECT_TRUE(Hears("1"));
    // Tab: Orca echoes the key, then speaks the trackbar that took the focus (the disabled
    // second one is passed over).
    ASSERT_TRUE(FSession->Keys(FSession->MainWindow(), "Tab"));
    EXPECT_TRUE(Hears("tab"));
    EXPECT_TRUE(Hears("VexoTrackBar3 horizontal slider 0."));
    // Two more reach the About button, a push button.
    ASSERT_TRUE(FSession->Keys(FSession->MainWindow(), "Tab"));
    EXPECT_TRUE(Hears("VexoTrackBar4 horizontal slider 0."));
    ASSERT_TRUE(FSession->Keys(FSession->MainWindow(), "Tab"));
    EXPECT_TRUE(Hears("About push button."));
    // Return opens the About box, a dialog, with the focus in its memo; Tab moves on to OK.
    ASSERT_TRUE(FSession->Keys(FSession->MainWindow(), "Return"));
    EXPECT_TRUE(Hears("About dialog."));
    EXPECT_TRUE(Hears("Memo1 read only text."));
    const XWindow about = FSession->FindVisibleWindow("About", 10);
    ASSERT_TRUE(about);
    ASSERT_TRUE(FSession->Keys(about, "Tab"));
    EXPECT_TRUE(Hears("OK push button."));
    // Closing it makes the main window active again: its title, then the focused button.
    ASSERT_TRUE(FSession->Keys(about, "Return"));
    EXPECT_TRUE(HearsMainWindow());
    EXPECT_TRUE(Hears("About push button."));
    // Another program's window takes the activation, and is heard; back in this one, the
    // window and the button that kept the focus are heard again.
    TemporaryDirectory folder;
    const ChildProcess other({TRACKDEMO_PATH},
                             {"DISPLAY=" + FSession->Display(), "VEXO_SCREEN=sdl",
                              "SDL_VIDEODRIVER=x11", "VEXO_SCALE=1"},
                             folder.Path() + "/other.log");
    EXPECT_TRUE(HearsMainWindow());
    EXPECT_TRUE(Hears("VexoTrackBar1 vertical slider 0."));
    ASSERT_TRUE(FSession->Xdotool("windowfocus --sync " + std::to_string(FSession->MainWindow())));
    EXPECT_TRUE(HearsMainWindow());
    EXPECT_TRUE(Hears("About push button."));
}

} // namespace
} // namespace e2e
