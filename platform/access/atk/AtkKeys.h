#pragma once
// The program's key events in the terms ATK's key event listeners receive them: X keysyms,
// GDK modifier bits, and the key's name where it types no visible character, as a toolkit built
// on X reports them to the accessibility bus.
#include "platform/screen/Screen.h"

#include <atk/atk.h>
#include <string>

namespace platform::atk {

struct AtkKey {
    guint Keysym = 0;
    // The visible character the key types ("a", "A", "7"), else the keysym's name ("Tab",
    // "Page_Up", "space").
    std::string Text;
    // How many bytes of text the key types (1 for a character or a control character such as
    // Tab or Return, 0 for a key that types nothing).
    gint Length = 0;
    // The evdev-based X keycode of a key whose place on a PC keyboard is fixed; 0 for letters and
    // digits, whose place depends on the layout and which the platform's events do not carry.
    guint16 Keycode = 0;
};

// The description of a KeyDown or KeyUp event's key; a Keysym of 0 for a key it does not know.
AtkKey AtkKeyOf(const Event& event);

// The GDK modifier mask (Shift 1, Control 4, Mod1 8) of an event's modifier bits.
guint AtkModifiersOf(std::uint32_t shift);

} // namespace platform::atk
