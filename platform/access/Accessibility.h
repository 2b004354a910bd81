#pragma once
// Starting the program's accessibility: its windows and controls shown to screen readers on
// the desktop's accessibility bus (AT-SPI), through a bridge module loaded only when a bus
// can be there.
//
// Nothing is loaded, and nothing is said, when NO_AT_BRIDGE is 1 or there is no D-Bus session
// (neither DBUS_SESSION_BUS_ADDRESS, AT_SPI_BUS_ADDRESS nor $XDG_RUNTIME_DIR/bus); nor when the
// module cannot be found or the bus cannot be reached. The module is looked for as
// VEXO_ACCESS_MODULE names it, else in ../lib/vexo beside the program's folder (the build tree
// and an installed tree alike), else in the installed library folder.
#include "platform/controls/Accessible.h"

namespace platform {

// Starts the bridge for `root`; true when it runs. A second call while it runs does nothing.
bool StartAccessibility(Accessible& root);
// Stops observing; the bus connection stays until the program ends.
void StopAccessibility();
bool AccessibilityRunning();
// Whether a bus can be there, from the environment alone.
bool AccessibilityBusExpected();

} // namespace platform
