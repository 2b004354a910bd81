// The About box over the real main window, and the ways the program ends.
#include "e2e/TrackdemoFixture.h"

#include <sys/wait.h>
#include <thread>

namespace e2e {
namespace {

bool Gone(TrackdemoSession& session, const std::string& caption) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (session.FindVisibleWindow(caption, 0) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

TEST_F(TrackdemoTest, AboutOpensACentredModalBoxThatOkCloses) {
    const platform::Surface start = FSession->Shot(Main());
    ASSERT_TRUE(FSession->Click(Main(), AboutButtonX, AboutButtonY));
    const XWindow about = FSession->FindVisibleWindow("About", 10);
    ASSERT_NE(about, 0u) << "no About box appeared";

    // Client 298 x 246 in a dialog frame of 3/22/3/3: outer 304 x 271, centred on 1024 x 768.
    WindowGeometry geometry;
    ASSERT_TRUE(FSession->Geometry(about, geometry));
    EXPECT_EQ(geometry, (WindowGeometry{(1024 - 304) / 2 + 3, (768 - 271) / 2 + 22, 298, 246}));
    const ReferencePictures& reference = HeadlessPictures();
    ASSERT_TRUE(reference.Error.empty()) << reference.Error;
    platform::Surface box;
    EXPECT_TRUE(Eventually(
        about, [&](const platform::Surface& s) { return SamePicture(reference.About, s); }, &box));

    // While the box is open the main window ignores a press beside VexoTrackBar3's thumb and a
    // key. The box's own reaction to Tab (the focus moving from the memo to OK) comes after
    // them, so once it shows, the main window has had its chance to change.
    const platform::Surface mainBefore = FSession->Shot(Main());
    ASSERT_TRUE(FSession->Click(Main(), 200, 25));
    ASSERT_TRUE(FSession->Keys(Main(), "Up"));
    ASSERT_TRUE(FSession->Keys(about, "Tab"));
    const platform::Surface tabbed = FSession->WaitForChange(about, box);
    EXPECT_FALSE(SamePixels(tabbed, box)) << "the About box did not react to Tab";
    EXPECT_TRUE(SamePicture(mainBefore, FSession->Shot(Main())));

    ASSERT_TRUE(FSession->Click(about, OkButtonX, OkButtonY));
    EXPECT_TRUE(Gone(*FSession, "About")) << "OK did not close the About box";

    // The main window takes input again: the same press pages VexoTrackBar3 to 2 (thumb X
    // 120 + 57) and focuses it.
    ASSERT_TRUE(FSession->Click(Main(), 200, 25));
    platform::Surface focused = start;
    ToggleFocusOutline(focused, Bar1.Bounds);
    ToggleFocusOutline(focused, Bar3.Bounds);
    EXPECT_TRUE(Eventually(Main(), [&](const platform::Surface& s) {
        return ThumbMoved(focused, s, Bar3.Bounds, Bar3.ThumbOnForm(), Rect(177, 16, 189, 34));
    }));
}

TEST_F(TrackdemoTest, TheCKeyClosesTheProgramWithStatusZero) {
    // "&Close" has the mnemonic C; the trackbars want arrows only, so the form offers the
    // character to its buttons, with or without Alt.
    for (const char* key : {"c", "alt+c"}) {
        SCOPED_TRACE(key);
        if (!FSession) {
            std::string why;
            FSession = TrackdemoSession::Start(why);
            ASSERT_TRUE(FSession) << why;
        }
        ASSERT_TRUE(FSession->Program().Running());
        FSession->Keys(Main(), key); // the window may vanish while xdotool still holds it
        const auto status = FSession->Program().WaitForExit(10s);
        ASSERT_TRUE(status) << "trackdemo still runs after " << key;
        EXPECT_TRUE(WIFEXITED(*status)) << "trackdemo ended by signal " << WTERMSIG(*status);
        if (WIFEXITED(*status)) {
            EXPECT_EQ(WEXITSTATUS(*status), 0);
        }
        EXPECT_TRUE(Gone(*FSession, MainCaption));
        FSession.reset();
    }
}

} // namespace
} // namespace e2e
