/*
 * Runs trackdemo once with --screenshot for reference pictures, and as a session on a display for
 * each test. SetUp starts the session that Eventually takes shots of and TearDown drops. A failed
 * screenshot run is kept in Error and not tried again, so callers check that first.
 */
#include "e2e/TrackdemoFixture.h"

#include <iostream>
#include <sys/wait.h>

namespace e2e {

const ReferencePictures& HeadlessPictures() {
    static const ReferencePictures pictures = [] {
        ReferencePictures made;
        TemporaryDirectory folder;
        ChildProcess program({TRACKDEMO_PATH, "--screenshot", folder.Path()},
                             {"VEXO_SCREEN=headless", "VEXO_SCALE=1"}, folder.Path() + "/log");
        const auto status = program.WaitForExit(30s);
        // A timeout leaves status empty, so that is tested before it is dereferenced.
        if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
            made.Error = "trackdemo --screenshot failed: " + ReadFile(folder.Path() + "/log");
            return made;
        }
        made.Main = ReadPng(folder.Path() + "/main.png");
        made.About = ReadPng(folder.Path() + "/about.png");
        if (made.Main.Empty() || made.About.Empty())
            made.Error = "cannot read the headless pictures";
        return made;
    }();
    return pictures;
}

void TrackdemoTest::SetUp() {
    std::string why;
    FSession = TrackdemoSession::Start(why, Settings());
    if (!FSession &&
        (why.find("not installed") != std::string::npos || why.find("libX11") != std::string::npos))
        GTEST_SKIP() << why;
    ASSERT_TRUE(FSession) << why;
}

void TrackdemoTest::TearDown() {
    // GoogleTest calls TearDown even after SetUp skipped or failed, when FSession is null.
    if (FSession && HasFailure()) {
        const std::string output = FSession->ProgramOutput();
        if (!output.empty()) std::cerr << "trackdemo said:\n" << output;
    }
    FSession.reset();
}

::testing::AssertionResult TrackdemoTest::Eventually(
    XWindow window,
    const std::function<::testing::AssertionResult(const platform::Surface&)>& check,
    platform::Surface* shot) {
    const platform::Surface last =
        FSession->WaitForShot(window, [&](const platform::Surface& s) { return bool(check(s)); });
    if (shot) *shot = last;
    // The wait reduced each result to a bool; checking the last shot again recovers the message.
    return check(last);
}

} // namespace e2e
