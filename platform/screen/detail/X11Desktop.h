#pragma once
// What SdlScreen asks of the X server beside SDL, through the Xlib that SDL's X11 driver has
// loaded: found at run time, so that the library needs Xlib neither to build against nor to
// link. Where Xlib is not loaded (another video driver), each call does nothing.

namespace platform::x11 {

// From now on a lost connection to the X server ends the process with one line
// (EndForLostDisplay) instead of Xlib's exit, whose exit handlers would tear the windows down
// through the dead connection.
void EndProcessOnLostConnection();

} // namespace platform::x11
