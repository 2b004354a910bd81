// The program and the desktop's session bus: where none can be found, the program does not
// have the D-Bus library launch a bus of its own on the way to its first frame.
#include "common/ScopedEnv.h"
#include "e2e/TrackdemoSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

using namespace std::chrono_literals;

TEST(SessionBusTest, WithoutASessionBusTheProgramLaunchesNone) {
    // The D-Bus library looks for dbus-launch in its own folder before the PATH; a stand-in
    // first on the PATH is run only where the system has none.
    if (access("/usr/bin/dbus-launch", X_OK) == 0)
        GTEST_SKIP() << "the system's dbus-launch would run instead of the stand-in";
    TemporaryDirectory folder;
    const std::string launched = folder.Path() + "/launched";
    const std::string standIn = folder.Path() + "/dbus-launch";
    std::ofstream(standIn) << "#!/bin/sh\necho \"$@\" >" << launched << "\nexit 1\n";
    ASSERT_EQ(chmod(standIn.c_str(), 0755), 0);

    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    SessionSettings settings;
    const char* path = std::getenv("PATH");
    settings.environment.push_back("PATH=" + folder.Path() + ":" + (path ? path : "/usr/bin:/bin"));
    std::string why;
    std::unique_ptr<TrackdemoSession> session = TrackdemoSession::Start(why, settings);
    if (!session && why.find("not installed") != std::string::npos) GTEST_SKIP() << why;
    ASSERT_TRUE(session) << why;

    EXPECT_FALSE(std::ifstream(launched).good())
        << "dbus-launch was run with: " << ReadFile(launched);
    session->Keys(session->MainWindow(), "c");
    const auto status = session->Program().WaitForExit(10s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_EQ(session->ProgramOutput(), "");
}

} // namespace
} // namespace e2e
