// When the program starts its accessibility bridge: only where a bus can be, and silently not
// at all otherwise.
#include "common/ScopedEnv.h"
#include "platform/access/Accessibility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A folder standing for XDG_RUNTIME_DIR, with or without a socket named "bus".
class RuntimeFolder {
  public:
    explicit RuntimeFolder(const char* bus) {
        char pattern[] = "/tmp/vexo-runtime-XXXXXX";
        path_ = mkdtemp(pattern);
        const std::string busPath = path_ + "/bus";
        if (std::string(bus) == "socket") {
            socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            busPath.copy(address.sun_path, sizeof address.sun_path - 1);
            bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        } else if (std::string(bus) == "file") {
            std::ofstream(busPath) << "not a socket";
        }
    }
    ~RuntimeFolder() {
        if (socket_ >= 0) close(socket_);
        std::filesystem::remove_all(path_);
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    int socket_ = -1;
};

TEST(AccessibilityStartTest, ABusIsExpectedOnlyWhereTheEnvironmentPointsToOne) {
    struct Case {
        const char* sessionBus;
        const char* directBus;
        const char* noBridge;
        const char* runtimeBus; // "socket", "file" or "none"
        bool expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "none", false},
        {"unix:path=/run/user/0/bus", nullptr, nullptr, "none", true},
        {"", nullptr, nullptr, "none", false},
        {"unix:path=/run/user/0/bus", nullptr, "1", "none", false},
        {"unix:path=/run/user/0/bus", nullptr, "0", "none", true},
        {nullptr, "unix:path=/tmp/a11y", nullptr, "none", true},
        {nullptr, nullptr, nullptr, "socket", true},
        {nullptr, nullptr, "1", "socket", false},
        {nullptr, nullptr, nullptr, "file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "session " << (c.sessionBus ? c.sessionBus : "-") << ", direct "
                     << (c.directBus ? c.directBus : "-") << ", NO_AT_BRIDGE "
                     << (c.noBridge ? c.noBridge : "-") << ", runtime bus " << c.runtimeBus);
        RuntimeFolder runtime(c.runtimeBus);
        ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", c.sessionBus);
        ScopedEnv direct("AT_SPI_BUS_ADDRESS", c.directBus);
        ScopedEnv noBridge("NO_AT_BRIDGE", c.noBridge);
        ScopedEnv folder("XDG_RUNTIME_DIR", runtime.Path());
        EXPECT_EQ(platform::AccessibilityBusExpected(), c.expected);
    }
}

// An application root with nothing under it.
class EmptyRoot : public platform::Accessible {
  public:
    platform::AccessibleRole GetAccessibleRole() const override {
        return platform::AccessibleRole::Application;
    }
    std::string GetAccessibleName() const override { return "test"; }
    platform::AccessibleStates GetAccessibleStates() const override { return {}; }
    platform::Accessible* GetAccessibleParent() const override { return nullptr; }
    int GetAccessibleChildCount() const override { return 0; }
    platform::Accessible* GetAccessibleChild(int) const override { return nullptr; }
    platform::AccessibleBounds GetAccessibleBounds() const override { return {}; }
};

TEST(AccessibilityStartTest, WithoutABusOrAModuleNothingStartsAndNothingIsSaid) {
    struct Case {
        const char* what;
        const char* sessionBus;
        const char* noBridge;
        const char* module;
    };
    const Case cases[] = {
        {"no bus", nullptr, nullptr, nullptr},
        {"NO_AT_BRIDGE=1", "unix:path=/nonexistent/bus", "1", nullptr},
        {"no module where it is named", "unix:path=/nonexistent/bus", nullptr,
         "/nonexistent/libvexo_access_atk.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeFolder runtime("none");
        ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", c.sessionBus);
        ScopedEnv direct("AT_SPI_BUS_ADDRESS", nullptr);
        ScopedEnv noBridge("NO_AT_BRIDGE", c.noBridge);
        ScopedEnv folder("XDG_RUNTIME_DIR", runtime.Path());
        ScopedEnv module("VEXO_ACCESS_MODULE", c.module);
        EmptyRoot root;
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(platform::StartAccessibility(root));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(platform::AccessibilityRunning());
        EXPECT_EQ(platform::GetAccessibilityObserver(), nullptr);
    }
}

} // namespace
