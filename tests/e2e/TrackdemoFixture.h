#pragma once
// One fresh trackdemo in one fresh X server per test, and the main form's layout as the
// stored form places it.
#include "e2e/Expectations.h"
#include "e2e/TrackdemoSession.h"

#include <gtest/gtest.h>

namespace e2e {

// The five trackbars at the stored size: bounds on the form, track and thumb in the control.
inline const TrackbarLayout Bar1{"VexoTrackBar1", Bounds(0, 0, 55, 217), Rect(22, 8, 32, 209),
                                 Rect(15, 201, 39, 217)};
inline const TrackbarLayout Bar2{"VexoTrackBar2", Bounds(55, 0, 55, 217), Rect(22, 10, 32, 207),
                                 Rect(17, 103, 37, 113), false};
inline const TrackbarLayout Bar3{"VexoTrackBar3", Bounds(120, 0, 299, 50), Rect(6, 20, 293, 30),
                                 Rect(0, 16, 12, 34)};
inline const TrackbarLayout Bar4{"VexoTrackBar4", Bounds(128, 66, 283, 71), Rect(10, 30, 273, 40),
                                 Rect(5, 25, 15, 45)};
inline const TrackbarLayout Bar5{"VexoTrackBar5", Bounds(122, 155, 207, 50), Rect(4, 23, 203, 27),
                                 Rect(0, 19, 8, 31)};
inline const TrackbarLayout AllBars[] = {Bar1, Bar2, Bar3, Bar4, Bar5};

// Button centres on the main form and on the About box.
inline constexpr int AboutButtonX = 344 + 75 / 2, AboutButtonY = 154 + 25 / 2;
inline constexpr int OkButtonX = 111 + 75 / 2, OkButtonY = 212 + 25 / 2;

// The pictures `trackdemo --screenshot` draws on the headless screen, made once per run.
struct ReferencePictures {
    platform::Surface Main, About;
    std::string Error;
};
const ReferencePictures& HeadlessPictures();

class TrackdemoTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // How the session of each test starts.
    virtual SessionSettings Settings() const { return {}; }

    XWindow Main() const { return FSession->MainWindow(); }
    // Waits until `check` passes on a shot of `window` (or ten seconds pass) and returns the
    // last result, so a failure shows what was wrong with the final picture.
    ::testing::AssertionResult
    Eventually(XWindow window,
               const std::function<::testing::AssertionResult(const platform::Surface&)>& check,
               platform::Surface* shot = nullptr);

    std::unique_ptr<TrackdemoSession> FSession;
};

} // namespace e2e
