#include "XProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

struct XProbe::Api {
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XGetImage) getImage = nullptr;
    decltype(&XTranslateCoordinates) translateCoordinates = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XSendEvent) sendEvent = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;
};

namespace {

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

template <typename F> bool Load(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

std::unique_ptr<XProbe> XProbe::Open(const std::string& display, std::string& why) {
    std::unique_ptr<XProbe> probe(new XProbe);
    probe->library_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!probe->library_) {
        why = "cannot load libX11.so.6";
        return nullptr;
    }
    probe->api_ = std::make_unique<Api>();
    Api& a = *probe->api_;
    void* lib = probe->library_;
    if (!Load(lib, "XOpenDisplay", a.openDisplay) || !Load(lib, "XCloseDisplay", a.closeDisplay) ||
        !Load(lib, "XGetImage", a.getImage) ||
        !Load(lib, "XTranslateCoordinates", a.translateCoordinates) ||
        !Load(lib, "XInternAtom", a.internAtom) || !Load(lib, "XSendEvent", a.sendEvent) ||
        !Load(lib, "XSync", a.sync) || !Load(lib, "XSetErrorHandler", a.setErrorHandler)) {
        why = "libX11.so.6 lacks a function the probe needs";
        return nullptr;
    }
    probe->display_ = a.openDisplay(display.c_str());
    if (!probe->display_) {
        why = "cannot open X display " + display;
        return nullptr;
    }
    // A window that went away makes a call fail, not the test program end.
    a.setErrorHandler(&IgnoreErrors);
    return probe;
}

XProbe::~XProbe() {
    if (display_) api_->closeDisplay(static_cast<Display*>(display_));
    if (library_) dlclose(library_);
}

std::vector<std::uint32_t> XProbe::ReadPixels(std::uint64_t window, int width, int height) {
    auto* d = static_cast<Display*>(display_);
    XImage* image =
        api_->getImage(d, static_cast<Window>(window), 0, 0, static_cast<unsigned>(width),
                       static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

bool XProbe::Position(std::uint64_t window, int& x, int& y) {
    auto* d = static_cast<Display*>(display_);
    Window child = 0;
    return api_->translateCoordinates(d, static_cast<Window>(window), DefaultRootWindow(d), 0, 0,
                                      &x, &y, &child) != 0;
}

bool XProbe::SendCloseRequest(std::uint64_t window) {
    auto* d = static_cast<Display*>(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    event.xclient.message_type = api_->internAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(api_->internAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = api_->sendEvent(d, static_cast<Window>(window), False, NoEventMask, &event);
    api_->sync(d, False);
    return sent != 0;
}
