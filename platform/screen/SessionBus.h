#pragma once
// Whether the desktop's D-Bus session bus can be found from the environment, as the system's
// D-Bus library looks for it: DBUS_SESSION_BUS_ADDRESS, else the socket $XDG_RUNTIME_DIR/bus.
// Where neither is there, that library would launch a bus of the program's own instead.

namespace platform {

bool SessionBusFindable();

} // namespace platform
