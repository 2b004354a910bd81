// The message loops wait without a limit for what comes next, so whatever ends a wait from
// outside an event wakes the screen: a modal result set or the modal form hidden by an idle
// handler, a call posted from another thread, Terminate from anywhere. Without its wake
// each case would wait for ever; a watchdog thread ends such a wait after a long while, and
// the case fails.
#include "FormsFixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Terminates the application (which wakes its loops) once `limit` has passed without Stop,
// and notes that it had to.
class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds limit = std::chrono::seconds(30))
        : FThread([this, limit] {
              std::unique_lock lock(FMutex);
              if (!FStopped.wait_for(lock, limit, [this] { return FStop; })) {
                  FFired = true;
                  Application->Terminate();
              }
          }) {}
    ~Watchdog() { Stop(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    void Stop() {
        {
            const std::lock_guard lock(FMutex);
            FStop = true;
        }
        FStopped.notify_all();
        if (FThread.joinable()) FThread.join();
    }
    bool Fired() const { return FFired; }

  private:
    std::mutex FMutex;
    std::condition_variable FStopped;
    bool FStop = false;
    std::atomic<bool> FFired = false;
    std::thread FThread; // last: it starts once the rest is there
};

// Runs `call` on a thread of its own and waits for it.
void OnAnotherThread(const std::function<void()>& call) {
    std::thread(call).join();
}

TEST_F(FormsTest, AModalLoopWaitingForAMessageEndsAtOnceWhenItsEndComesFromOutsideAnEvent) {
    struct Case {
        const char* What;
        std::function<void(TForm* box)> End; // run by the first idle handler of the modal loop
        TModalResult Expected;
    };
    const Case cases[] = {
        {"an idle handler sets the result", [](TForm* box) { box->SetModalResult(mrOk); }, mrOk},
        {"an idle handler hides the box", [](TForm* box) { box->Hide(); }, mrCancel},
        {"an idle handler closes the box", [](TForm* box) { box->Close(); }, mrCancel},
        {"another thread posts a call that sets it",
         [](TForm* box) {
             OnAnotherThread([box] {
                 platform::Desktop::Instance().Post([box] { box->SetModalResult(mrNo); });
             });
         },
         mrNo},
        // Last: the application stays terminated.
        {"another thread terminates the application",
         [](TForm*) { OnAnotherThread([] { Application->Terminate(); }); }, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TForm* box = NewForm(200, 100);
        bool ended = false;
        Application->SetOnIdle([&](TObject*, bool&) {
            if (box->Modal() && !std::exchange(ended, true)) c.End(box);
        });
        Watchdog watchdog;
        const TModalResult result = box->ShowModal();
        watchdog.Stop();
        Application->SetOnIdle(nullptr);
        EXPECT_FALSE(watchdog.Fired()) << "the loop waited on";
        EXPECT_EQ(result, c.Expected);
        EXPECT_TRUE(ended);
    }
}

TEST_F(FormsTest, RunWaitingForAMessageEndsAtOnceWhenAnIdleHandlerOrAnotherThreadTerminates) {
    for (const bool fromAnotherThread : {false, true}) {
        SCOPED_TRACE(fromAnotherThread ? "another thread" : "an idle handler");
        ReplaceApplication();
        Application->Initialize();
        TForm* main = nullptr;
        Application->CreateForm(main);
        Application->SetOnIdle([&](TObject*, bool&) {
            if (fromAnotherThread)
                OnAnotherThread([] { Application->Terminate(); });
            else
                Application->Terminate();
        });
        Watchdog watchdog;
        Application->Run();
        watchdog.Stop();
        EXPECT_FALSE(watchdog.Fired()) << "the loop waited on";
    }
}

TEST_F(FormsTest, AnIdleHandlerRunsAgainAtOnceOnlyWhenItSaysItIsNotDone) {
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done ? "done" : "not done");
        ReplaceApplication();
        Application->Initialize();
        TForm* main = nullptr;
        Application->CreateForm(main);
        std::string order;
        std::thread poster;
        Application->SetOnIdle([&](TObject*, bool& idleDone) {
            order += 'i';
            if (order.size() > 1) {
                Application->Terminate();
                return;
            }
            idleDone = done;
            // Done: nothing but another thread's call, posted whenever it comes, ends the sleep.
            if (done)
                poster = std::thread(
                    [&order] { platform::Desktop::Instance().Post([&order] { order += 'p'; }); });
        });
        Watchdog watchdog;
        Application->Run();
        watchdog.Stop();
        if (poster.joinable()) poster.join();
        EXPECT_FALSE(watchdog.Fired()) << "the loop waited on";
        EXPECT_EQ(order, done ? "ipi" : "ii");
    }
}

} // namespace
