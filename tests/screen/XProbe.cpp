/*
 * Drives an X server through function pointers looked up at run time. Open fills the table and
 * connects, and a probe it returns always has both, so the other methods use them without
 * checking. FontCursor gets its picture through Cursor, which loads a second library on first use.
 * Requests are buffered by Xlib, so methods that change something or need current state call Sync
 * to have the server process them.
 */
#include "XProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <dlfcn.h>

// decltype takes each signature from the X headers without referring to the function itself, so
// the linker needs no Xlib. A function called by name instead of through this table would bring
// that need back.
struct XProbe::Api {
    decltype(&XOpenDisplay) OpenDisplay = nullptr;
    decltype(&XCloseDisplay) CloseDisplay = nullptr;
    decltype(&XGetImage) GetImage = nullptr;
    decltype(&XTranslateCoordinates) TranslateCoordinates = nullptr;
    decltype(&XInternAtom) InternAtom = nullptr;
    decltype(&XSendEvent) SendEvent = nullptr;
    decltype(&XSync) Sync = nullptr;
    decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
    decltype(&XCreateFontCursor) CreateFontCursor = nullptr;
    decltype(&XDefineCursor) DefineCursor = nullptr;
    decltype(&XUndefineCursor) UndefineCursor = nullptr;
    decltype(&XFreeCursor) FreeCursor = nullptr;
    decltype(&XFree) Free = nullptr;
    // Stays null after Open; Cursor fills it from libXfixes.
    decltype(&XFixesGetCursorImage) GetCursorImage = nullptr;
};

namespace {

// Xlib's default handler for protocol errors ends the process. With this one the failing call
// returns its null or zero result instead.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// F is deduced from the table field, so the cast follows the field's type. A missing symbol leaves
// the field null.
template <typename F> bool Load(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

std::unique_ptr<XProbe> XProbe::Open(const std::string& display, std::string& why) {
    // Held by the unique_ptr from the start, so each early return runs the destructor on whatever
    // was opened so far.
    std::unique_ptr<XProbe> probe(new XProbe);
    probe->FLibrary = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!probe->FLibrary) {
        why = "cannot load libX11.so.6";
        return nullptr;
    }
    probe->FApi = std::make_unique<Api>();
    Api& a = *probe->FApi;
    void* lib = probe->FLibrary;
    if (!Load(lib, "XOpenDisplay", a.OpenDisplay) || !Load(lib, "XCloseDisplay", a.CloseDisplay) ||
        !Load(lib, "XGetImage", a.GetImage) ||
        !Load(lib, "XTranslateCoordinates", a.TranslateCoordinates) ||
        !Load(lib, "XInternAtom", a.InternAtom) || !Load(lib, "XSendEvent", a.SendEvent) ||
        !Load(lib, "XSync", a.Sync) || !Load(lib, "XSetErrorHandler", a.SetErrorHandler) ||
        !Load(lib, "XCreateFontCursor", a.CreateFontCursor) ||
        !Load(lib, "XDefineCursor", a.DefineCursor) ||
        !Load(lib, "XUndefineCursor", a.UndefineCursor) ||
        !Load(lib, "XFreeCursor", a.FreeCursor) || !Load(lib, "XFree", a.Free)) {
        why = "libX11.so.6 lacks a function the probe needs";
        return nullptr;
    }
    probe->FDisplay = a.OpenDisplay(display.c_str());
    if (!probe->FDisplay) {
        why = "cannot open X display " + display;
        return nullptr;
    }
    // A window that went away makes a call fail, not the test program end.
    a.SetErrorHandler(&IgnoreErrors);
    return probe;
}

XProbe::~XProbe() {
    // The display is closed while both libraries are still loaded, since closing runs code inside
    // them. FDisplay is set only after the table is filled, so FApi is valid here.
    if (FDisplay) FApi->CloseDisplay(static_cast<Display*>(FDisplay));
    if (FFixes) dlclose(FFixes);
    if (FLibrary) dlclose(FLibrary);
}

std::vector<std::uint32_t> XProbe::ReadPixels(std::uint64_t window, int width, int height) {
    auto* d = static_cast<Display*>(FDisplay);
    XImage* image =
        FApi->GetImage(d, static_cast<Window>(window), 0, 0, static_cast<unsigned>(width),
                       static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    // XGetPixel and XDestroyImage are macros that call through pointers inside the image, so they
    // have no table entry. The mask drops the bits above the colour: 0xFF123456 becomes 0x123456.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

bool XProbe::Position(std::uint64_t window, int& x, int& y) {
    auto* d = static_cast<Display*>(FDisplay);
    Window child = 0;
    // Translates the window's own (0, 0) into root window coordinates. Xlib requires the child
    // argument, but its value is not used.
    return FApi->TranslateCoordinates(d, static_cast<Window>(window), DefaultRootWindow(d), 0, 0,
                                      &x, &y, &child) != 0;
}

bool XProbe::SendCloseRequest(std::uint64_t window) {
    auto* d = static_cast<Display*>(FDisplay);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    event.xclient.message_type = FApi->InternAtom(d, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs, hence data.l: the protocol atom first, then the
    // timestamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(FApi->InternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    const Status sent = FApi->SendEvent(d, static_cast<Window>(window), False, NoEventMask, &event);
    FApi->Sync(d, False);
    return sent != 0;
}

CursorPicture XProbe::Cursor() {
    if (!FFixes) {
        FFixes = dlopen("libXfixes.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!FFixes || !Load(FFixes, "XFixesGetCursorImage", FApi->GetCursorImage)) return {};
    }
    // After a failed symbol lookup FFixes stays set, so later calls skip the loading block and end
    // here with an empty picture.
    if (!FApi->GetCursorImage) return {};
    auto* d = static_cast<Display*>(FDisplay);
    FApi->Sync(d, False);
    XFixesCursorImage* image = FApi->GetCursorImage(d);
    if (!image) return {};
    CursorPicture picture{image->width, image->height, image->xhot, image->yhot, {}};
    const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
    for (std::size_t i = 0; i < count; ++i) // 32-bit ARGB, each in an unsigned long
        picture.Pixels.push_back(static_cast<std::uint32_t>(image->pixels[i]));
    FApi->Free(image);
    return picture;
}

CursorPicture XProbe::FontCursor(unsigned shape) {
    auto* d = static_cast<Display*>(FDisplay);
    const Window root = DefaultRootWindow(d);
    const ::Cursor cursor = FApi->CreateFontCursor(d, shape);
    // Cursor syncs before it reads, so this definition has reached the server by then. Undefining
    // comes before freeing, and the last Sync ensures the root window has dropped the shape before
    // the method returns.
    FApi->DefineCursor(d, root, cursor);
    CursorPicture picture = Cursor();
    FApi->UndefineCursor(d, root);
    FApi->FreeCursor(d, cursor);
    FApi->Sync(d, False);
    return picture;
}
