#pragma once
// A look at an X server from outside the screen under test: reads a window's pixels, asks
// where its client area lies, and sends the window manager's close request. Xlib is loaded at
// run time, so the tests need no link-time dependency on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A picture of the pointer: ARGB pixels row by row, and the hot spot.
struct CursorPicture {
    int Width = 0, Height = 0, HotX = 0, HotY = 0;
    std::vector<std::uint32_t> Pixels;
    friend bool operator==(const CursorPicture&, const CursorPicture&) = default;
};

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
    // The pointer's picture now, as the XFixes extension reports it (libXfixes is loaded at
    // run time too); empty when it cannot be read.
    CursorPicture Cursor();
    // The picture of the X font cursor `shape` (XC_hand2, ...): shown on the root window for a
    // moment, so the pointer must lie over the root window, over no other window.
    CursorPicture FontCursor(unsigned shape);

  private:
    struct Api;
    XProbe() = default;
    void* FLibrary = nullptr;
    void* FFixes = nullptr; // libXfixes, once loaded
    void* FDisplay = nullptr;
    std::unique_ptr<Api> FApi;
};
