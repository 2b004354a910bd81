// Kept apart: the system window headers define macros (None, Expose) that clash with the
// platform's names.
#include "platform/screen/detail/X11Desktop.h"

#include "platform/screen/SessionEnd.h"

namespace {
// Named before Xlib's headers make None a macro.
constexpr platform::WindowFrame Frameless = platform::WindowFrame::None;
} // namespace

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace platform::x11 {

namespace {

// The Xlib calls used here, taken from the library already in the process.
struct Xlib {
    // Inside decltype the address is not evaluated, so each field takes its signature from Xlib's
    // headers without making the linker look for the function.
    decltype(&XSetIOErrorHandler) SetIOErrorHandler = nullptr;
    decltype(&XOpenDisplay) OpenDisplay = nullptr;
    decltype(&XCloseDisplay) CloseDisplay = nullptr;
    decltype(&XResourceManagerString) ResourceManagerString = nullptr;
    decltype(&XrmInitialize) RmInitialize = nullptr;
    decltype(&XrmGetStringDatabase) RmGetStringDatabase = nullptr;
    decltype(&XrmGetResource) RmGetResource = nullptr;
    decltype(&XrmDestroyDatabase) RmDestroyDatabase = nullptr;
    decltype(&XInternAtom) InternAtom = nullptr;
    decltype(&XGetWindowProperty) GetWindowProperty = nullptr;
    decltype(&XChangeProperty) ChangeProperty = nullptr;
    decltype(&XDeleteProperty) DeleteProperty = nullptr;
    decltype(&XGetWMHints) GetWMHints = nullptr;
    decltype(&XSetWMHints) SetWMHints = nullptr;
    decltype(&XFree) Free = nullptr;

    // Null when Xlib is not loaded or lacks a call.
    static const Xlib* Loaded() {
        // The first call decides for the whole process, and a null is kept as well, so that call
        // has to come after SDL's video driver has loaded Xlib.
        static const Xlib* const loaded = []() -> const Xlib* {
            static Xlib calls;
            // RTLD_NOLOAD gives a handle only to a library already in the process. The handle is
            // not closed, which keeps the pointers taken from it valid.
            void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
            if (!library) return nullptr;
            bool complete = true;
            auto take = [&](auto& call, const char* name) {
                call =
                    reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
                // One missing name leaves this false whatever follows, so callers need to test
                // only the table, not the single pointers.
                complete = complete && call;
            };
            take(calls.SetIOErrorHandler, "XSetIOErrorHandler");
            take(calls.OpenDisplay, "XOpenDisplay");
            take(calls.CloseDisplay, "XCloseDisplay");
            take(calls.ResourceManagerString, "XResourceManagerString");
            take(calls.RmInitialize, "XrmInitialize");
            take(calls.RmGetStringDatabase, "XrmGetStringDatabase");
            take(calls.RmGetResource, "XrmGetResource");
            take(calls.RmDestroyDatabase, "XrmDestroyDatabase");
            take(calls.InternAtom, "XInternAtom");
            take(calls.GetWindowProperty, "XGetWindowProperty");
            take(calls.ChangeProperty, "XChangeProperty");
            take(calls.DeleteProperty, "XDeleteProperty");
            take(calls.GetWMHints, "XGetWMHints");
            take(calls.SetWMHints, "XSetWMHints");
            take(calls.Free, "XFree");
            return complete ? &calls : nullptr;
        }();
        return loaded;
    }
};

// Xlib would call exit once this handler returned, but EndForLostDisplay does not return.
// DisplayString is a macro that reads the local Display structure, so nothing is sent over the
// broken connection.
int OnLostConnection(Display* display) {
    EndForLostDisplay(DisplayString(display));
}

// The X connection and window of an SDL window; false when it is not an X11 window.
bool NativeWindow(SDL_Window* window, Display*& display, Window& xWindow) {
    SDL_SysWMinfo info;
    // SDL reads the version the caller was built with before it fills in the structure, so it must
    // be set before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xWindow = info.info.x11.window;
    return true;
}

// A property of 32-bit items (atoms, cardinals, windows); empty when the window has none.
std::vector<unsigned long> ReadLongs(const Xlib& xlib, Display* display, Window window,
                                     Atom property, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // The length 1024 counts 32-bit units, so a longer property is cut off there. A property of
    // another type comes back with a count of 0 and gives an empty list.
    if (xlib.GetWindowProperty(display, window, property, 0, 1024, False, type, &actualType,
                               &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands out format 32 items as C longs, 8 bytes apart on 64-bit Linux, so reading
        // them as 32-bit integers would go wrong.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    // Xlib may have allocated data even where the format was refused above, so freeing depends on
    // the pointer alone.
    if (data) xlib.Free(data);
    return items;
}

// Replaces the whole property. Format 32 makes Xlib read an array of longs, and the length passed
// is the number of items, not of bytes.
void WriteLongs(const Xlib& xlib, Display* display, Window window, Atom property, Atom type,
                const std::vector<unsigned long>& items) {
    xlib.ChangeProperty(display, window, property, type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(items.data()),
                        static_cast<int>(items.size()));
}

// The Motif window manager hints: which fields count, and the bits of two of them.
enum MotifHints : unsigned long {
    // The same number means different things by field: 2 is the decorations flag, the resize
    // function or the border, so a bit belongs only in the field its prefix names.
    mwmHintsFunctions = 1,
    mwmHintsDecorations = 2,
    mwmFuncResize = 2,
    mwmFuncMove = 4,
    mwmFuncMinimize = 8,
    mwmFuncMaximize = 16,
    mwmFuncClose = 32,
    mwmDecorBorder = 2,
    mwmDecorResizeHandle = 4,
    mwmDecorTitle = 8,
    mwmDecorMenu = 16,
    mwmDecorMinimize = 32,
    mwmDecorMaximize = 64,
};

} // namespace

void EndProcessOnLostConnection() {
    if (const Xlib* xlib = Xlib::Loaded()) xlib->SetIOErrorHandler(OnLostConnection);
}

DisplayDpi ReadDisplayDpi() {
    const Xlib* xlib = Xlib::Loaded();
    if (!xlib) return {};
    Display* display = xlib->OpenDisplay(nullptr);
    if (!display) return {};
    DisplayDpi dpi;
    // The string belongs to the connection: it must be used before CloseDisplay and not freed
    // here. It is null when the server holds no resources.
    if (const char* resources = xlib->ResourceManagerString(display)) {
        xlib->RmInitialize();
        if (XrmDatabase database = xlib->RmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            // value.addr points into the database, so the number is parsed before the database is
            // destroyed. Text that does not start with a number gives 0, the same as no setting.
            if (xlib->RmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
                dpi.Setting = std::strtod(value.addr, nullptr);
            xlib->RmDestroyDatabase(database);
        }
    }
    const int screen = DefaultScreen(display);
    // A server may report a width of 0 mm, which would divide by zero; Physical then stays 0.
    // Otherwise 1920 pixels over 508 mm give 1920 * 25.4 / 508 = 96.
    if (const int millimetres = DisplayWidthMM(display, screen); millimetres > 0)
        dpi.Physical = DisplayWidth(display, screen) * 25.4 / millimetres;
    xlib->CloseDisplay(display);
    return dpi;
}

bool ReadWorkArea(SDL_Window* window, ScreenRect& area) {
    const Xlib* xlib = Xlib::Loaded();
    Display* display = nullptr;
    Window xWindow = 0;
    if (!xlib || !NativeWindow(window, display, xWindow)) return false;
    const Window root = DefaultRootWindow(display);
    const std::vector<unsigned long> current =
        ReadLongs(*xlib, display, root, xlib->InternAtom(display, "_NET_CURRENT_DESKTOP", False),
                  XA_CARDINAL);
    const std::vector<unsigned long> areas = ReadLongs(
        *xlib, display, root, xlib->InternAtom(display, "_NET_WORKAREA", False), XA_CARDINAL);
    // Four numbers for each desktop: x, y, width, height.
    std::size_t first = current.empty() ? 0 : current[0] * 4;
    // Desktop 1 starts at item 4 and needs 8 items; if the list holds only 4, the first desktop's
    // area is used instead.
    if (first + 4 > areas.size()) first = 0;
    if (areas.size() < 4 || areas[first + 2] == 0 || areas[first + 3] == 0) return false;
    // Capping each number at 2^24 keeps the sum of two of them, at most 2^25, within an int.
    const auto at = [&](std::size_t i) { return static_cast<int>(std::min(areas[i], 1ul << 24)); };
    // Turns position and size into edges: 0, 27, 1920, 1053 becomes 0, 27, 1920, 1080.
    area = {at(first), at(first + 1), at(first) + at(first + 2), at(first + 1) + at(first + 3)};
    return true;
}

void SetRole(SDL_Window* window, WindowFrame frame, const WindowRole& role) {
    const Xlib* xlib = Xlib::Loaded();
    Display* display = nullptr;
    Window xWindow = 0;
    if (!xlib || !NativeWindow(window, display, xWindow)) return;
    auto atom = [&](const char* name) { return xlib->InternAtom(display, name, False); };

    const char* type = role.Kind == WindowKind::Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG"
                       : role.Kind == WindowKind::Tool ? "_NET_WM_WINDOW_TYPE_UTILITY"
                                                       : "_NET_WM_WINDOW_TYPE_NORMAL";
    WriteLongs(*xlib, display, xWindow, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, {atom(type)});

    // The window manager reads the state as it takes the window on; other states SDL set stay.
    const Atom stateProperty = atom("_NET_WM_STATE"), modal = atom("_NET_WM_STATE_MODAL");
    std::vector<unsigned long> states = ReadLongs(*xlib, display, xWindow, stateProperty, XA_ATOM);
    // Taking the modal state out first keeps it from being listed twice when the role is set
    // again, and clears it when the role is no longer modal.
    std::erase(states, modal);
    if (role.Modal) states.push_back(modal);
    if (states.empty())
        xlib->DeleteProperty(display, xWindow, stateProperty);
    else
        WriteLongs(*xlib, display, xWindow, stateProperty, XA_ATOM, states);

    const bool sizeable = frame == WindowFrame::Sizeable;
    unsigned long functions = mwmFuncMove;
    unsigned long decorations = mwmDecorBorder | mwmDecorTitle;
    if (role.Buttons & fbSystemMenu) {
        functions |= mwmFuncClose;
        decorations |= mwmDecorMenu;
    }
    if (sizeable) {
        functions |= mwmFuncResize;
        decorations |= mwmDecorResizeHandle;
    }
    // Without the window menu there are no buttons at all.
    const bool menu = (role.Buttons & fbSystemMenu) != 0;
    if (menu && (role.Buttons & fbMinimize)) {
        functions |= mwmFuncMinimize;
        decorations |= mwmDecorMinimize;
    }
    if (menu && (role.Buttons & fbMaximize)) {
        functions |= mwmFuncMaximize;
        decorations |= mwmDecorMaximize;
    }
    // The decorations flag is still written below, so 0 asks for no frame instead of leaving the
    // choice to the window manager. The functions stay as gathered.
    if (frame == Frameless) decorations = 0;
    const Atom motif = atom("_MOTIF_WM_HINTS");
    // The hints property uses its own atom as its type. A sizeable frame with fbSystemMenu and
    // fbMinimize gives flags 3, functions 4+32+2+8 = 46 and decorations 2+8+16+4+32 = 62; the last
    // two fields have no flag set and so do not count.
    WriteLongs(*xlib, display, xWindow, motif, motif,
               {mwmHintsFunctions | mwmHintsDecorations, functions, decorations, 0, 0});
}

void SetGroupLeader(SDL_Window* window, SDL_Window* leader) {
    const Xlib* xlib = Xlib::Loaded();
    Display* display = nullptr;
    Window xWindow = 0, xLeader = 0;
    // Both look-ups fill the same display variable, which works because SDL opens its windows on
    // one connection.
    if (!xlib || !NativeWindow(window, display, xWindow) || !NativeWindow(leader, display, xLeader))
        return;
    // SetWMHints replaces the whole property, so the present hints are read first and the fields
    // SDL set are written back with the new leader. A window without hints gives null and starts
    // from the zeroed structure.
    XWMHints* hints = xlib->GetWMHints(display, xWindow);
    XWMHints fresh{};
    XWMHints& set = hints ? *hints : fresh;
    set.flags |= WindowGroupHint;
    set.window_group = xLeader;
    xlib->SetWMHints(display, xWindow, &set);
    // Only the structure Xlib allocated is freed; the fallback lives on the stack.
    if (hints) xlib->Free(hints);
}

} // namespace platform::x11
