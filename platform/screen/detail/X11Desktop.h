#pragma once
// What SdlScreen asks of the X server beside SDL, through the Xlib that SDL's X11 driver has
// loaded: found at run time, so that the library needs Xlib neither to build against nor to
// link. Where Xlib is not loaded (another video driver), each call does nothing.
#include "platform/screen/Screen.h"

struct SDL_Window;

namespace platform::x11 {

// From now on a lost connection to the X server ends the process with one line
// (EndForLostDisplay) instead of Xlib's exit, whose exit handlers would tear the windows down
// through the dead connection.
void EndProcessOnLostConnection();

// The dots per inch X11 programs are given, 0 for what is not said: the desktop's own setting
// (Xft.dpi in the resource database, as GNOME, KDE and Xfce keep it) and the screen's physical
// size in the core protocol. Reads them through a short connection of its own to DISPLAY.
struct DisplayDpi {
    double Setting = 0;
    double Physical = 0;
};
DisplayDpi ReadDisplayDpi();

// The current desktop's work area (_NET_WORKAREA on the root window) in device pixels, read
// through `window`'s connection; false where the window manager sets none.
bool ReadWorkArea(SDL_Window* window, ScreenRect& area);

// Tells the window manager what `window` (hidden) is: its type, whether it is modal, and the
// functions and decorations of its frame (`frame`) as window managers read them from the Motif
// hints: moving and closing always, resizing a sizeable frame, minimising and maximising as
// the role's buttons say.
void SetRole(SDL_Window* window, WindowFrame frame, const WindowRole& role);

// Names `leader` as the leader of `window`'s group in WM_HINTS, instead of whatever SDL named.
void SetGroupLeader(SDL_Window* window, SDL_Window* leader);

} // namespace platform::x11
