// Kept apart: the system window headers define macros (None, Expose) that clash with the
// platform's names.
#include "platform/screen/detail/X11Desktop.h"

#include "platform/screen/SessionEnd.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <type_traits>

namespace platform::x11 {

namespace {

// The Xlib calls used here, taken from the library already in the process.
struct Xlib {
    decltype(&XSetIOErrorHandler) SetIOErrorHandler = nullptr;

    // Null when Xlib is not loaded or lacks a call.
    static const Xlib* Loaded() {
        static const Xlib* const loaded = []() -> const Xlib* {
            static Xlib calls;
            void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
            if (!library) return nullptr;
            bool complete = true;
            auto take = [&](auto& call, const char* name) {
                call =
                    reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
                complete = complete && call;
            };
            take(calls.SetIOErrorHandler, "XSetIOErrorHandler");
            return complete ? &calls : nullptr;
        }();
        return loaded;
    }
};

int OnLostConnection(Display* display) {
    EndForLostDisplay(DisplayString(display));
}

} // namespace

void EndProcessOnLostConnection() {
    if (const Xlib* xlib = Xlib::Loaded()) xlib->SetIOErrorHandler(OnLostConnection);
}

} // namespace platform::x11
