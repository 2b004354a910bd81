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
    // "socket" binds a Unix socket at the bus path, "file" puts an ordinary file there, and other
    // words leave the folder empty. The socket is bound but does not listen, so it can be found in
    // the file system but not connected to.
    explicit RuntimeFolder(const char* bus) {
        // mkdtemp writes the generated name over the X's, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/vexo-runtime-XXXXXX";
        FPath = mkdtemp(pattern);
        const std::string busPath = FPath + "/bus";
        if (std::string(bus) == "socket") {
            FSocket = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The copy adds no terminator; the zeroed address and the byte held back by the - 1
            // supply it.
            busPath.copy(address.sun_path, sizeof address.sun_path - 1);
            bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        } else if (std::string(bus) == "file") {
            std::ofstream(busPath) << "not a socket";
        }
    }
    ~RuntimeFolder() {
        // Closing a bound Unix socket leaves its entry in the file system, which goes with the
        // folder below. FSocket is still -1 when no socket was asked for.
        if (FSocket >= 0) close(FSocket);
        std::filesystem::remove_all(FPath);
    }
    const std::string& Path() const { return FPath; }

  private:
    std::string FPath;
    int FSocket = -1;
};

TEST(AccessibilityStartTest, ABusIsExpectedOnlyWhereTheEnvironmentPointsToOne) {
    struct Case {
        const char* SessionBus;
        const char* DirectBus;
        const char* NoBridge;
        const char* RuntimeBus; // "socket", "file" or "none"
        bool Expected;
    };
    // An empty session address counts as none, and either address alone is enough. NO_AT_BRIDGE
    // set to "1" overrules both an address and a socket, while "0" does not. With no address
    // given, the runtime folder decides, and there "bus" must be a real socket and not just a file
    // of that name.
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
                     << "session " << (c.SessionBus ? c.SessionBus : "-") << ", direct "
                     << (c.DirectBus ? c.DirectBus : "-") << ", NO_AT_BRIDGE "
                     << (c.NoBridge ? c.NoBridge : "-") << ", runtime bus " << c.RuntimeBus);
        // Declared before the variables, so it is destroyed after them: XDG_RUNTIME_DIR is
        // restored before the folder it names is removed.
        RuntimeFolder runtime(c.RuntimeBus);
        ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", c.SessionBus);
        ScopedEnv direct("AT_SPI_BUS_ADDRESS", c.DirectBus);
        ScopedEnv noBridge("NO_AT_BRIDGE", c.NoBridge);
        ScopedEnv folder("XDG_RUNTIME_DIR", runtime.Path());
        EXPECT_EQ(platform::AccessibilityBusExpected(), c.Expected);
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
    // The count of 0 goes with GetAccessibleChild, which gives null for whatever index it is
    // asked.
    int GetAccessibleChildCount() const override { return 0; }
    platform::Accessible* GetAccessibleChild(int) const override { return nullptr; }
    platform::AccessibleBounds GetAccessibleBounds() const override { return {}; }
};

TEST(AccessibilityStartTest, WithoutABusOrAModuleNothingStartsAndNothingIsSaid) {
    struct Case {
        const char* What;
        const char* SessionBus;
        const char* NoBridge;
        const char* Module;
    };
    // Each case stops the start for a different reason. The last has an address and no
    // NO_AT_BRIDGE, which the test above counts as a bus to expect, so there the missing module is
    // what must be handled quietly.
    const Case cases[] = {
        {"no bus", nullptr, nullptr, nullptr},
        {"NO_AT_BRIDGE=1", "unix:path=/nonexistent/bus", "1", nullptr},
        {"no module where it is named", "unix:path=/nonexistent/bus", nullptr,
         "/nonexistent/libvexo_access_atk.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        RuntimeFolder runtime("none");
        ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", c.SessionBus);
        ScopedEnv direct("AT_SPI_BUS_ADDRESS", nullptr);
        ScopedEnv noBridge("NO_AT_BRIDGE", c.NoBridge);
        ScopedEnv folder("XDG_RUNTIME_DIR", runtime.Path());
        ScopedEnv module("VEXO_ACCESS_MODULE", c.Module);
        EmptyRoot root;
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(platform::StartAccessibility(root));
        // Fetching the text also ends the capture. Both streams must be fetched in each round,
        // because GoogleTest allows only one capture per stream at a time.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(platform::AccessibilityRunning());
        // A start that fails must not leave an observer behind, or controls would go on reporting
        // to it.
        EXPECT_EQ(platform::GetAccessibilityObserver(), nullptr);
    }
}

} // namespace
