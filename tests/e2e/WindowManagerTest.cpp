// trackdemo under a real window manager (openbox in the test's own X server): what the window
// manager is told each window is, and what it makes of it.
#include "e2e/TrackdemoFixture.h"

#include <sstream>

namespace e2e {
namespace {

class WindowManagerTest : public TrackdemoTest {
  protected:
    SessionSettings Settings() const override {
        SessionSettings settings;
        settings.WindowManager = true;
        return settings;
    }

    // What xprop says of `window`'s property `name`: the text after " = ", or the lines
    // below it; empty when the window does not have it.
    std::string Property(XWindow window, const std::string& name) {
        const std::string output =
            RunCommand(FSession->Display(), "xprop -id " + std::to_string(window) + " " + name)
                .Output;
        if (output.find("not found") != std::string::npos) return {};
        const auto equals = output.find(" = ");
        return equals != std::string::npos
                   ? output.substr(equals + 2)
                   : output.substr(std::min(output.find(':') + 1, output.size()));
    }
};

// The window id in xprop's "window id # 0x..." text, 0 when there is none.
XWindow WindowIdIn(const std::string& text, const std::string& after) {
    const auto at = text.find(after);
    if (at == std::string::npos) return 0;
    return std::strtoull(text.c_str() + at + after.size(), nullptr, 16);
}

bool Contains(const std::string& text, const std::string& word) {
    std::istringstream words(text);
    std::string each;
    while (words >> each)
        if (each == word || each == word + ",") return true;
    return false;
}

TEST_F(WindowManagerTest, TheAboutBoxIsAModalDialogOfTheMainWindowWhichIgnoresClicksMeanwhile) {
    ASSERT_TRUE(FSession->Click(Main(), AboutButtonX, AboutButtonY));
    const XWindow about = FSession->FindVisibleWindow("About", 10);
    ASSERT_NE(about, 0u) << "no About box appeared";

    // What the program says...
    EXPECT_TRUE(Contains(Property(Main(), "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_NORMAL"));
    EXPECT_TRUE(Contains(Property(about, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_TRUE(Contains(Property(about, "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
    EXPECT_FALSE(Contains(Property(Main(), "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
    EXPECT_EQ(WindowIdIn(Property(about, "WM_TRANSIENT_FOR"), "# "), Main());
    // ...the group leader of both is the main window, which exists...
    for (const XWindow window : {Main(), about})
        EXPECT_EQ(WindowIdIn(Property(window, "WM_HINTS"), "group leader: "), Main());
    // ...the frame's buttons: functions and decorations (3); move, close, resize, minimise,
    // maximise (0x3e) and border, title, menu, resize handles, minimise and maximise buttons
    // (0x7e) for the sizeable main window; only move and close, border, title and menu for the
    // dialog...
    EXPECT_EQ(Property(Main(), "_MOTIF_WM_HINTS"), " 0x3, 0x3e, 0x7e, 0x0, 0x0\n");
    EXPECT_EQ(Property(about, "_MOTIF_WM_HINTS"), " 0x3, 0x24, 0x1a, 0x0, 0x0\n");
    // ...and what the window manager allows: the main window both minimising and maximising,
    // the dialog no maximising. (Openbox keeps minimising for every window, with or without the
    // button.)
    const std::string mainActions = Property(Main(), "_NET_WM_ALLOWED_ACTIONS");
    const std::string aboutActions = Property(about, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(Contains(mainActions, "_NET_WM_ACTION_MINIMIZE")) << mainActions;
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
        EXPECT_TRUE(Contains(mainActions, action)) << action << " in " << mainActions;
        EXPECT_FALSE(Contains(aboutActions, action)) << action << " in " << aboutActions;
    }

    // A press beside VexoTrackBar3's thumb and a key on the main window change none of its
    // pixels. The box's own reaction to Tab comes after them, so once it shows, the main
    // window has had its chance to change.
    const platform::Surface box = FSession->Shot(about);
    const platform::Surface mainBefore = FSession->Shot(Main());
    ASSERT_TRUE(FSession->Click(Main(), 200, 25));
    ASSERT_TRUE(FSession->Keys(Main(), "Up"));
    ASSERT_TRUE(FSession->Keys(about, "Tab"));
    EXPECT_FALSE(SamePixels(FSession->WaitForChange(about, box), box))
        << "the About box did not react to Tab";
    EXPECT_TRUE(SamePicture(mainBefore, FSession->Shot(Main())));
}

} // namespace
} // namespace e2e
