#pragma once
// Shortcuts: a key with its modifiers in one number, as descriptions store it (the virtual key
// in the low byte, scShift, scCtrl and scAlt added), and the text a menu shows for it.
#include "platform/controls/Messages.h"
#include <cstdint>
#include <string>

using TShortCut = std::uint16_t;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// The shortcut of `key` (a virtual key, 0..255) with the modifiers of `shift`.
TShortCut ShortCut(int key, TShiftState shift);
// "Ctrl+S", "Shift+Ctrl+F10", "Alt+Del": the modifiers in that order, then the key's name; empty
// for scNone or a key without a name.
std::string ShortCutToText(TShortCut shortCut);
