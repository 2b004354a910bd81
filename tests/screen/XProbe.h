#pragma once
// A look at an X server from outside the screen under test: reads a window's pixels, asks
// where its client area lies, and sends the window manager's close request. Xlib is loaded at
// run time, so the tests need no link-time dependency on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class XProbe {
  public:
    // Null when Xlib cannot be loaded or the display cannot be opened; `why` says which.
    static std::unique_ptr<XProbe> Open(const std::string& display, std::string& why);
    ~XProbe();

    // The window's pixels as $00RRGGBB, row by row; empty when they cannot be read.
    std::vector<std::uint32_t> ReadPixels(std::uint64_t window, int width, int height);
    // The window's top-left on the screen; false when the window is unknown.
    bool Position(std::uint64_t window, int& x, int& y);
    // What a window manager sends when the user clicks the close box (WM_DELETE_WINDOW).
    bool SendCloseRequest(std::uint64_t window);

  private:
    struct Api;
    XProbe() = default;
    void* FLibrary = nullptr;
    void* FDisplay = nullptr;
    std::unique_ptr<Api> FApi;
};
