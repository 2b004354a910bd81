// SIGINT and SIGTERM while the application runs: its loop ends, a modal form's loop with it,
// with one line on standard error; once the application has been freed the process ends by
// that signal. Each case runs in a child process, which the signal ends.
#include "FormsFixture.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

using TerminationSignalDeathTest = FormsTest;

// Runs the application; at its first idle moment it shows `box` modally, and the box's loop
// raises `signals` once. Says how the box ended, then exits as a program returning from main
// does.
[[noreturn]] void RunWithModalBoxRaising(TForm* box, std::vector<int> signals) {
    TModalResult result = mrNone;
    Application->SetOnIdle([&](TObject*, bool&) {
        if (!box->Modal() && result == mrNone) {
            result = box->ShowModal();
        } else if (box->Modal() && !signals.empty()) {
            for (const int signal : signals)
                std::raise(signal);
            signals.clear();
        }
    });
    Application->Run();
    std::fprintf(stderr, "the box ended with %d\n", static_cast<int>(result));
    std::exit(0);
}

TEST_F(TerminationSignalDeathTest, EndsTheModalAndTheMainLoopWithOneLineThenTheProcessBySignal) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
        SCOPED_TRACE(name);
        EXPECT_EXIT(RunWithModalBoxRaising(NewForm(200, 100), {signal}),
                    ::testing::KilledBySignal(signal),
                    "^forms_tests: " + name + " received; ending\nthe box ended with 2\n$");
    }
}

TEST_F(TerminationSignalDeathTest, ASecondSignalBeforeTheLoopHasEndedEndsTheProcessAtOnce) {
    EXPECT_EXIT(RunWithModalBoxRaising(NewForm(200, 100), {SIGTERM, SIGTERM}),
                ::testing::KilledBySignal(SIGTERM), "^$");
}

TEST_F(TerminationSignalDeathTest, OutsideTheLoopASignalHasItsDefaultEffect) {
    // Run has returned: nothing watches any more, and nothing is said.
    EXPECT_EXIT(
        {
            Application->Terminate();
            Application->Run();
            std::raise(SIGTERM);
            std::fputs("still running\n", stderr);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "^$");
}

} // namespace
