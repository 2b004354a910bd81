// The desktop's timers: they run once when the clock reaches their due time, in order, from the
// loop; the loop's wait for events ends at the next due time and has no limit without timers.
#include "ControlProbes.h"

using namespace probes;
using platform::ManualClock;
using platform::TimerQueue;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(TimerQueueTest, TimersRunOnceInOrderOfDueTimeWhenTheClockReachesThem) {
    TimerQueue timers;
    std::vector<std::string> ran;
    timers.Start(0, 300, [&] { ran.push_back("300"); });
    timers.Start(0, 100, [&] { ran.push_back("100"); });
    const auto stopped = timers.Start(0, 200, [&] { ran.push_back("200"); });
    timers.Start(50, -5, [&] { ran.push_back("at once"); }); // a negative delay is no delay
    EXPECT_EQ(timers.MsUntilNext(0), 50);
    timers.Stop(stopped);
    timers.Stop(stopped); // twice, and ids never given, change nothing
    timers.Stop(0);
    timers.Stop(12345);
    EXPECT_FALSE(timers.Running(stopped));
    EXPECT_FALSE(timers.RunDue(49));
    EXPECT_TRUE(timers.RunDue(299));
    EXPECT_THAT(ran, ElementsAre("at once", "100"));
    EXPECT_EQ(timers.MsUntilNext(299), 1);
    EXPECT_EQ(timers.MsUntilNext(1000), 0) << "overdue counts as due now";
    EXPECT_TRUE(timers.RunDue(1000));
    EXPECT_THAT(ran, ElementsAre("at once", "100", "300"));
    EXPECT_FALSE(timers.RunDue(5000)) << "each ran once";
    EXPECT_EQ(timers.MsUntilNext(5000), -1);
}

TEST(TimerQueueTest, ATimerStartedOrStoppedByARunningOneTakesEffectForTheNextRound) {
    TimerQueue timers;
    std::vector<std::string> ran;
    platform::TimerId second = 0;
    timers.Start(0, 10, [&] {
        ran.push_back("first");
        timers.Stop(second);
        timers.Start(10, 0, [&] { ran.push_back("started by first"); });
    });
    second = timers.Start(0, 10, [&] { ran.push_back("second"); });
    timers.RunDue(10);
    EXPECT_THAT(ran, ElementsAre("first")) << "the new timer waits, the stopped one is gone";
    timers.RunDue(10);
    EXPECT_THAT(ran, ElementsAre("first", "started by first"));
}

// A headless screen that notes how long each look for events may wait.
class WaitRecordingScreen : public platform::HeadlessScreen {
  public:
    std::vector<int> Waits;
    bool NextEvent(platform::Event& event, int timeoutMs) override {
        Waits.push_back(timeoutMs);
        return HeadlessScreen::NextEvent(event, 0);
    }
};

class DesktopTimersTest : public DesktopTest {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<WaitRecordingScreen>();
        FWaits = owned.get();
        Desktop().SetScreen(std::move(owned));
        Desktop().SetOnException([this](const std::exception& e) { FErrors.push_back(e.what()); });
        Desktop().SetClock(&FClock);
    }
    void TearDown() override {
        Desktop().SetClock(nullptr);
        DesktopTest::TearDown();
    }
    ManualClock FClock;
    WaitRecordingScreen* FWaits = nullptr;
};

TEST_F(DesktopTimersTest, TheLoopWaitsForEventsNoLongerThanTheNextTimerAndWithoutLimitWithoutOne) {
    struct Case {
        int Asked;        // the wait ProcessMessages is asked for
        int TimerDelay;   // -1: no timer
        int ExpectedWait; // what the screen is asked to wait
    };
    const Case cases[] = {
        {-1, -1, -1},                                              // nothing due: no idle wake-ups
        {-1, 500, 500},                                            // the loop wakes for the timer
        {100, 500, 100}, {800, 500, 500}, {0, 500, 0}, {-1, 0, 0}, // due at once: no wait at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("asked " + std::to_string(c.Asked) + ", timer " +
                     std::to_string(c.TimerDelay));
        const platform::TimerId id =
            c.TimerDelay >= 0 ? Desktop().StartTimer(c.TimerDelay, [] {}) : 0;
        FWaits->Waits.clear();
        Desktop().ProcessMessages(c.Asked);
        ASSERT_FALSE(FWaits->Waits.empty());
        EXPECT_EQ(FWaits->Waits.front(), c.ExpectedWait);
        Desktop().StopTimer(id);
    }
}

TEST_F(DesktopTimersTest,
       ATimerRunsFromTheLoopOnceItsTimeHasComeAndItsExceptionDoesNotStopTheLoop) {
    std::vector<std::string> ran;
    Desktop().StartTimer(500, [&] {
        ran.push_back("500");
        throw std::runtime_error("the timer failed");
    });
    Desktop().StartTimer(700, [&] { ran.push_back("700"); });
    FClock.Advance(499);
    EXPECT_FALSE(Desktop().ProcessMessages(0));
    EXPECT_THAT(ran, IsEmpty());
    FClock.Advance(1);
    EXPECT_TRUE(Desktop().ProcessMessages(0)) << "a timer that ran counts as work done";
    FClock.Advance(1000);
    Run();
    EXPECT_THAT(ran, ElementsAre("500", "700"));
    EXPECT_THAT(FErrors, ElementsAre("the timer failed"));
    FErrors.clear();
}

} // namespace
