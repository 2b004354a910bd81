// The session ends the program from outside: the X server goes away under it, or it is sent
// SIGINT or SIGTERM, with or without the modal About box open.
#include "e2e/TrackdemoFixture.h"

#include <csignal>
#include <sys/wait.h>

namespace e2e {
namespace {

// Opens the About box and waits until it shows.
::testing::AssertionResult OpenAbout(TrackdemoSession& session) {
    if (!session.Click(session.MainWindow(), AboutButtonX, AboutButtonY))
        return ::testing::AssertionFailure() << "cannot click About";
    if (session.FindVisibleWindow("About", 10) == 0)
        return ::testing::AssertionFailure() << "no About box appeared";
    return ::testing::AssertionSuccess();
}

TEST_F(TrackdemoTest, ALostDisplayEndsTheProgramWithOneLineAndStatusOne) {
    for (const bool aboutOpen : {false, true}) {
        SCOPED_TRACE(aboutOpen ? "About open" : "main window only");
        if (!FSession) {
            std::string why;
            FSession = TrackdemoSession::Start(why);
            ASSERT_TRUE(FSession) << why;
        }
        if (aboutOpen) {
            ASSERT_TRUE(OpenAbout(*FSession));
        }
        const std::string display = FSession->Display();
        FSession->StopServer();
        const auto status = FSession->Program().WaitForExit(10s);
        ASSERT_TRUE(status) << "trackdemo still runs without its display";
        ASSERT_TRUE(WIFEXITED(*status)) << "trackdemo ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        EXPECT_EQ(FSession->ProgramOutput(),
                  "trackdemo: the display \"" + display + "\" went away\n");
        FSession.reset();
    }
}

TEST_F(TrackdemoTest, ASignalWhileAboutIsOpenEndsTheProgramInOrderByThatSignal) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
        SCOPED_TRACE(name);
        if (!FSession) {
            std::string why;
            FSession = TrackdemoSession::Start(why);
            ASSERT_TRUE(FSession) << why;
        }
        ASSERT_TRUE(OpenAbout(*FSession));
        kill(FSession->Program().Pid(), signal);
        const auto status = FSession->Program().WaitForExit(10s);
        ASSERT_TRUE(status) << "trackdemo still runs after " << name;
        ASSERT_TRUE(WIFSIGNALED(*status)) << "trackdemo exited with " << WEXITSTATUS(*status);
        EXPECT_EQ(WTERMSIG(*status), signal);
        // The process ends by the signal only once the application has been freed.
        EXPECT_EQ(FSession->ProgramOutput(), "trackdemo: " + name + " received; ending\n");
        FSession.reset();
    }
}

} // namespace
} // namespace e2e
