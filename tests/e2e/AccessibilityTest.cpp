// trackdemo as a screen reader sees it: the real program under Xvfb, in a D-Bus session of its
// own with the accessibility bus, read and operated through AT-SPI (libatspi).
#include "common/ScopedEnv.h"
#include "e2e/AtspiClient.h"
#include "e2e/BusSession.h"
#include "e2e/TrackdemoFixture.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class AccessibilityTest : public TrackdemoTest {
  protected:
    void SetUp() override {
        if (const std::string missing = MissingBusPackages(); !missing.empty())
            GTEST_SKIP() << "no accessibility bus to test with: " << missing
                         << " (scripts/setup installs it)";
        std::string why;
        FBus = BusSession::Start(why);
        ASSERT_TRUE(FBus) << why;
        FEnvironment = std::make_unique<BusEnvironment>(FBus->Address());
        TrackdemoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        FDisplay = std::make_unique<ScopedEnv>("DISPLAY", FSession->Display());
        ASSERT_TRUE(ConnectAtspi(why)) << why;
        FApp = FindApplication(ProgramName(), 15s);
        ASSERT_TRUE(FApp) << ProgramName() << " did not appear on the accessibility bus; it said: "
                          << FSession->ProgramOutput();
    }

    // The program's name on the bus.
    virtual std::string ProgramName() const { return "trackdemo"; }

    void TearDown() override {
        FApp.reset();
        TrackdemoTest::TearDown();
        FDisplay.reset();
        FEnvironment.reset();
        FBus.reset();
    }

    AtspiObject Slider(const std::string& name) {
        return DescendantNamed(FApp.get(), ATSPI_ROLE_SLIDER, name);
    }
    AtspiObject Button(const std::string& name) {
        return DescendantNamed(FApp.get(), ATSPI_ROLE_PUSH_BUTTON, name);
    }

    std::unique_ptr<BusSession> FBus;
    std::unique_ptr<BusEnvironment> FEnvironment;
    std::unique_ptr<ScopedEnv> FDisplay;
    AtspiObject FApp;
};

std::vector<std::string> Names(const std::vector<AtspiObject>& objects) {
    std::vector<std::string> names;
    for (const AtspiObject& o : objects)
        names.push_back(NameOf(o.get()));
    return names;
}

TEST_F(AccessibilityTest, AScreenReaderReadsAndOperatesTheProgram) {
    AtspiEventLog events(
        {"object:property-change:accessible-value", "object:state-changed:focused", "window:"});

    // The tree: one frame named by its caption, holding the five trackbars and two buttons in
    // the order they were made.
    const std::vector<AtspiObject> windows = ChildrenOf(FApp.get());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(RoleOf(windows[0].get()), ATSPI_ROLE_FRAME);
    EXPECT_EQ(NameOf(windows[0].get()), MainCaption);
    EXPECT_TRUE(HasState(windows[0].get(), ATSPI_STATE_ACTIVE));
    EXPECT_EQ(Names(DescendantsWithRole(FApp.get(), ATSPI_ROLE_SLIDER)),
              (std::vector<std::string>{"VexoTrackBar1", "VexoTrackBar2", "VexoTrackBar3",
                                        "VexoTrackBar4", "VexoTrackBar5"}));
    EXPECT_EQ(Names(DescendantsWithRole(FApp.get(), ATSPI_ROLE_PUSH_BUTTON)),
              (std::vector<std::string>{"About", "Close"}));

    // Each slider's value and range as stored, its orientation, and who may take input.
    struct Expected {
        const TrackbarLayout& Bar;
        double Position;
        AtspiStateType Orientation;
    };
    const Expected sliders[] = {{Bar1, 0, ATSPI_STATE_VERTICAL},
                                {Bar2, 5, ATSPI_STATE_VERTICAL},
                                {Bar3, 0, ATSPI_STATE_HORIZONTAL},
                                {Bar4, 0, ATSPI_STATE_HORIZONTAL},
                                {Bar5, 0, ATSPI_STATE_HORIZONTAL}};
    WindowGeometry client;
    ASSERT_TRUE(FSession->Geometry(Main(), client));
    for (const Expected& expected : sliders) {
        SCOPED_TRACE(expected.Bar.Name);
        const AtspiObject slider = Slider(expected.Bar.Name);
        ASSERT_TRUE(slider);
        EXPECT_EQ(ValueOf(slider.get()), (AtspiValueReading{expected.Position, 0, 10, 1}));
        EXPECT_TRUE(HasState(slider.get(), expected.Orientation));
        EXPECT_EQ(HasState(slider.get(), ATSPI_STATE_SENSITIVE), expected.Bar.Enabled);
        EXPECT_EQ(HasState(slider.get(), ATSPI_STATE_ENABLED), expected.Bar.Enabled);
        EXPECT_TRUE(HasState(slider.get(), ATSPI_STATE_FOCUSABLE));
        EXPECT_EQ(HasState(slider.get(), ATSPI_STATE_FOCUSED), &expected.Bar == &Bar1);
        const TRect& b = expected.Bar.Bounds;
        EXPECT_EQ(ScreenExtentsOf(slider.get()),
                  (AtspiExtents{client.X + b.Left, client.Y + b.Top, b.Width(), b.Height()}));
    }

    // The buttons: "click", and Close's mnemonic as its key binding.
    const AtspiObject about = Button("About"), close = Button("Close");
    ASSERT_TRUE(about && close);
    ASSERT_EQ(ActionsOf(about.get()).size(), 1u);
    EXPECT_EQ(ActionsOf(about.get())[0].Name, "click");
    EXPECT_EQ(ActionsOf(about.get())[0].KeyBinding, "");
    ASSERT_EQ(ActionsOf(close.get()).size(), 1u);
    EXPECT_EQ(ActionsOf(close.get())[0].Name, "click");
    EXPECT_EQ(ActionsOf(close.get())[0].KeyBinding, "<Alt>c");

    // A key press is heard as a value change of the focused trackbar.
    const AtspiObject bar1 = Slider("VexoTrackBar1");
    ASSERT_TRUE(FSession->Keys(Main(), "Up"));
    EXPECT_TRUE(events.WaitFor(
        [](const AtspiEventLog::Heard& e) {
            return e.Type == "object:property-change:accessible-value" &&
                   e.Source == "VexoTrackBar1";
        },
        10s))
        << events.Describe();
    EXPECT_EQ(ValueOf(bar1.get())->Current, 1);

    // Tab is heard as the focus moving to the next trackbar (VexoTrackBar2 is passed over).
    ASSERT_TRUE(FSession->Keys(Main(), "Tab"));
    EXPECT_TRUE(events.WaitFor(
        [](const AtspiEventLog::Heard& e) {
            return e.Type == "object:state-changed:focused" && e.Source == "VexoTrackBar3" &&
                   e.Detail1 == 1;
        },
        10s))
        << events.Describe();

    // A value set from the bus moves the thumb of VexoTrackBar3 to 5 (tick x 149, less the
    // offset 6), and nothing else on the window; one beyond Max is taken at Max.
    const AtspiObject bar3 = Slider("VexoTrackBar3");
    const platform::Surface before = FSession->Shot(Main());
    ASSERT_TRUE(SetValue(bar3.get(), 5));
    EXPECT_TRUE(Eventually(Main(), [&](const platform::Surface& s) {
        return ThumbMoved(before, s, Bar3.Bounds, Bar3.ThumbOnForm(),
                          Rect(120 + 143, 16, 120 + 155, 34));
    }));
    EXPECT_EQ(ValueOf(bar3.get())->Current, 5);
    EXPECT_TRUE(events.WaitFor(
        [](const AtspiEventLog::Heard& e) {
            return e.Type == "object:property-change:accessible-value" &&
                   e.Source == "VexoTrackBar3";
        },
        10s))
        << events.Describe();
    SetValue(bar3.get(), 99);
    EXPECT_EQ(ValueOf(bar3.get())->Current, 10);
    // The disabled trackbar takes no value.
    const AtspiObject bar2 = Slider("VexoTrackBar2");
    SetValue(bar2.get(), 8);
    EXPECT_EQ(ValueOf(bar2.get())->Current, 5);

    // About's action opens the About box: a modal dialog, opened and activated, whose memo
    // reads as a read-only text.
    ASSERT_TRUE(DoAction(about.get(), 0));
    EXPECT_TRUE(events.WaitFor(
        [](const AtspiEventLog::Heard& e) {
            return e.Type == "window:activate" && e.Source == "About";
        },
        10s))
        << events.Describe();
    EXPECT_TRUE(events.WaitFor(
        [](const AtspiEventLog::Heard& e) {
            return e.Type == "window:create" && e.Source == "About";
        },
        1s))
        << events.Describe();
    AtspiObject dialog;
    for (AtspiObject& window : ChildrenOf(FApp.get()))
        if (RoleOf(window.get()) == ATSPI_ROLE_DIALOG) dialog = std::move(window);
    ASSERT_TRUE(dialog) << "no dialog among the application's windows";
    EXPECT_EQ(NameOf(dialog.get()), "About");
    EXPECT_TRUE(HasState(dialog.get(), ATSPI_STATE_MODAL));
    const std::vector<AtspiObject> texts = DescendantsWithRole(dialog.get(), ATSPI_ROLE_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    const std::optional<std::string> memo = TextOf(texts[0].get());
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->rfind("TVexoTrackBar picks a whole number between Min and Max.\n", 0), 0u)
        << *memo;
    EXPECT_TRUE(HasState(texts[0].get(), ATSPI_STATE_READ_ONLY));
    EXPECT_FALSE(HasState(texts[0].get(), ATSPI_STATE_EDITABLE));
    EXPECT_TRUE(HasState(texts[0].get(), ATSPI_STATE_FOCUSED));
    EXPECT_EQ(Names(DescendantsWithRole(dialog.get(), ATSPI_ROLE_LABEL)),
              (std::vector<std::string>{"VexoTrackBar (16/32)", "Version 1.0"}));
    EXPECT_EQ(DescendantsWithRole(dialog.get(), ATSPI_ROLE_IMAGE).size(), 1u);

    // OK closes it again; the main window is active once more (heard anew: the main window
    // told its activation before, when the bus began to listen).
    const AtspiObject ok = DescendantNamed(dialog.get(), ATSPI_ROLE_PUSH_BUTTON, "OK");
    ASSERT_TRUE(ok);
    events.Forget();
    ASSERT_TRUE(DoAction(ok.get(), 0));
    EXPECT_TRUE(events.WaitFor(
        [](const AtspiEventLog::Heard& e) {
            return e.Type == "window:destroy" && e.Source == "About";
        },
        10s))
        << events.Describe();
    EXPECT_TRUE(events.WaitFor(
        [](const AtspiEventLog::Heard& e) {
            return e.Type == "window:activate" && e.Source == MainCaption;
        },
        10s))
        << events.Describe();

    // Close's action ends the program, with status 0.
    ASSERT_TRUE(DoAction(close.get(), 0));
    const auto status = FSession->Program().WaitForExit(10s);
    ASSERT_TRUE(status) << "trackdemo still runs after Close's action";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
}

// A keystroke listener on the bus, as a screen reader registers one for its own commands: it
// hears each key the program receives, before the program acts on it, and consumes the first
// press of Up.
class UpConsumingListener {
  public:
    UpConsumingListener() {
        FListener = atspi_device_listener_new(Heard, this, nullptr);
        // The answer says whether the registry could also grab the keys on its X display,
        // which it has none of here; the listener is registered all the same. Only an error
        // of the bus means it is not.
        GError* error = nullptr;
        atspi_register_keystroke_listener(
            FListener, nullptr, 0, keyEvents,
            static_cast<AtspiKeyListenerSyncType>(ATSPI_KEYLISTENER_SYNCHRONOUS |
                                                  ATSPI_KEYLISTENER_CANCONSUME),
            &error);
        if (error) FError = error->message;
        g_clear_error(&error);
    }
    ~UpConsumingListener() {
        atspi_deregister_keystroke_listener(FListener, nullptr, 0, keyEvents, nullptr);
        g_object_unref(FListener);
    }
    // Empty once registered; else the bus's error.
    const std::string& Error() const { return FError; }
    // "press Up 65362 111": the kind, the key's name, its keysym and its keycode.
    const std::vector<std::string>& Keys() const { return FKeys; }

  private:
    static gboolean Heard(AtspiDeviceEvent* stroke, void* self) {
        auto& listener = *static_cast<UpConsumingListener*>(self);
        const bool press = stroke->type == ATSPI_KEY_PRESSED_EVENT;
        listener.FKeys.push_back(std::string(press ? "press " : "release ") +
                                 (stroke->event_string ? stroke->event_string : "") + " " +
                                 std::to_string(stroke->id) + " " +
                                 std::to_string(stroke->hw_code));
        constexpr guint upKeysym = 0xff52;
        const bool consume = press && stroke->id == upKeysym && !listener.FConsumed;
        listener.FConsumed = listener.FConsumed || consume;
        g_boxed_free(ATSPI_TYPE_DEVICE_EVENT, stroke);
        return consume;
    }

    static constexpr AtspiKeyEventMask keyEvents =
        (1 << ATSPI_KEY_PRESSED_EVENT) | (1 << ATSPI_KEY_RELEASED_EVENT);
    AtspiDeviceListener* FListener = nullptr;
    bool FConsumed = false;
    std::string FError;
    std::vector<std::string> FKeys;
};

TEST_F(AccessibilityTest, AKeyListenerHearsEachKeyFirstAndAKeyItConsumesNeverArrives) {
    const UpConsumingListener listener;
    ASSERT_EQ(listener.Error(), "");
    const AtspiObject bar1 = Slider("VexoTrackBar1");
    ASSERT_TRUE(bar1);
    // Up twice: the listener consumes the first press; only the second raises the focused
    // trackbar, by one.
    ASSERT_TRUE(FSession->Keys(Main(), "Up Up"));
    const std::vector<std::string> expected{"press Up 65362 111", "release Up 65362 111",
                                            "press Up 65362 111", "release Up 65362 111"};
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (listener.Keys().size() < expected.size() && std::chrono::steady_clock::now() < deadline)
        PumpAtspi(20ms);
    EXPECT_EQ(listener.Keys(), expected);
    EXPECT_EQ(ValueOf(bar1.get())->Current, 1);
}

// A dbus-launch first on the PATH that notes each time it is run. The D-Bus library looks for
// dbus-launch in its own folder before the PATH, so the stand-in runs only where the system
// has none.
class StandInBusLauncher {
  public:
    StandInBusLauncher() : FRuns(FFolder.Path() + "/runs") {
        const std::string launcher = FFolder.Path() + "/dbus-launch";
        std::ofstream(launcher) << "#!/bin/sh\necho \"$@\" >>" << FRuns << "\nexit 1\n";
        chmod(launcher.c_str(), 0755);
    }
    static bool Shadowed() { return access("/usr/bin/dbus-launch", X_OK) == 0; }
    std::string Path() const {
        const char* path = std::getenv("PATH");
        return FFolder.Path() + ":" + (path ? path : "/usr/bin:/bin");
    }
    // The arguments of each run, one line each; empty when it never ran.
    std::string Runs() const { return ReadFile(FRuns); }

  private:
    TemporaryDirectory FFolder;
    std::string FRuns;
};

// Without a bus to talk to, the program runs as it always did: no bridge loaded, not a word,
// and no bus of its own launched on the way.
// A program of the tests' own whose trackbar (at 8, 40, 200 x 40, 0..100 at 50, focused) words
// its value ("50 %") and shows it beside the thumb.
class ValueTextTest : public AccessibilityTest {
  protected:
    SessionSettings Settings() const override {
        SessionSettings settings;
        settings.Program = VALUE_TEXT_PATH;
        settings.Caption = "Value text";
        settings.FaceX = 250;
        settings.FaceY = 10;
        return settings;
    }
    std::string ProgramName() const override { return "e2e_value_text"; }
};

TEST_F(ValueTextTest, AScreenReaderReadsTheWordsAndAKeyShowsThemBesideTheThumb) {
    AtspiEventLog events({"object:property-change:accessible-value"});
    const AtspiObject level = Slider("Level");
    ASSERT_TRUE(level);
    EXPECT_EQ(ValueOf(level.get())->Current, 50);
    EXPECT_EQ(ValueTextOf(level.get()), "50 %");

    ASSERT_TRUE(FSession->Keys(Main(), "Right"));
    EXPECT_TRUE(events.WaitFor(
        [](const AtspiEventLog::Heard& e) {
            return e.Type == "object:property-change:accessible-value" && e.Source == "Level";
        },
        10s))
        << events.Describe();
    EXPECT_EQ(ValueTextOf(level.get()), "51 %");

    // The value hint: a window named by its text, just above the thumb in the middle of the
    // track.
    const XWindow hint = FSession->FindVisibleWindow("51 %", 10);
    ASSERT_NE(hint, 0u) << "no value hint appeared";
    WindowGeometry main, geometry;
    ASSERT_TRUE(FSession->Geometry(Main(), main));
    ASSERT_TRUE(FSession->Geometry(hint, geometry));
    const int bottom = geometry.Y + geometry.Height - main.Y;
    const int centre = geometry.X + geometry.Width / 2 - main.X;
    EXPECT_GT(bottom, 40 - 5);
    EXPECT_LT(bottom, 40 + 20) << "above the thumb";
    EXPECT_GT(centre, 8 + 80);
    EXPECT_LT(centre, 8 + 120) << "over the thumb, near the middle";
}

TEST(AccessibilityWithoutBusTest, TheProgramLoadsNoBridgeAndSaysNothing) {
    struct Case {
        const char* Name;
        bool WithBus; // a bus is there, but NO_AT_BRIDGE=1
    };
    for (const Case& c : {Case{"no session bus", false}, Case{"NO_AT_BRIDGE=1", true}}) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<BusSession> bus;
        if (c.WithBus) {
            if (!MissingBusPackages().empty()) continue;
            std::string why;
            bus = BusSession::Start(why);
            ASSERT_TRUE(bus) << why;
        }
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus ? bus->Address().c_str() : nullptr);
        ScopedEnv direct("AT_SPI_BUS_ADDRESS", nullptr);
        ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
        ScopedEnv noBridge("NO_AT_BRIDGE", c.WithBus ? "1" : nullptr);
        StandInBusLauncher launcher;
        SessionSettings settings;
        settings.Environment.push_back("PATH=" + launcher.Path());
        std::string why;
        std::unique_ptr<TrackdemoSession> session = TrackdemoSession::Start(why, settings);
        if (!session && why.find("not installed") != std::string::npos) GTEST_SKIP() << why;
        ASSERT_TRUE(session) << why;
        const std::string maps =
            ReadFile("/proc/" + std::to_string(session->Program().Pid()) + "/maps");
        ASSERT_FALSE(maps.empty());
        EXPECT_EQ(maps.find("libvexo_access_atk"), std::string::npos);
        EXPECT_EQ(maps.find("libatk"), std::string::npos);
        EXPECT_EQ(maps.find("libglib"), std::string::npos);
        if (!StandInBusLauncher::Shadowed()) {
            EXPECT_EQ(launcher.Runs(), "") << "dbus-launch was run";
        }
        session->Keys(session->MainWindow(), "c");
        const auto status = session->Program().WaitForExit(10s);
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        EXPECT_EQ(session->ProgramOutput(), "");
    }
}

} // namespace
} // namespace e2e
