#include "platform/access/atk/AtkKeys.h"

#include "platform/screen/Keys.h"

namespace platform::atk {
namespace {

struct NamedKey {
    int VirtualKey;
    guint Keysym;
    const char* Name;
    guint16 Keycode;
    bool TypesControlChar;
};

// Keys that type no visible character, with their X keysym and name and their keycode on the
// X server's evdev keyboard.
constexpr NamedKey namedKeys[] = {
    {VK_BACK, 0xff08, "BackSpace", 22, true},   {VK_TAB, 0xff09, "Tab", 23, true},
    {VK_RETURN, 0xff0d, "Return", 36, true},    {VK_ESCAPE, 0xff1b, "Escape", 9, true},
    {VK_SPACE, 0x0020, "space", 65, true},      {VK_DELETE, 0xffff, "Delete", 119, true},
    {VK_SHIFT, 0xffe1, "Shift_L", 50, false},   {VK_CONTROL, 0xffe3, "Control_L", 37, false},
    {VK_MENU, 0xffe9, "Alt_L", 64, false},      {VK_PRIOR, 0xff55, "Page_Up", 112, false},
    {VK_NEXT, 0xff56, "Page_Down", 117, false}, {VK_END, 0xff57, "End", 115, false},
    {VK_HOME, 0xff50, "Home", 110, false},      {VK_LEFT, 0xff51, "Left", 113, false},
    {VK_UP, 0xff52, "Up", 111, false},          {VK_RIGHT, 0xff53, "Right", 114, false},
    {VK_DOWN, 0xff54, "Down", 116, false},      {VK_INSERT, 0xff63, "Insert", 118, false},
};

// F1 to F10 lie side by side on the keyboard; F11 and F12 come after the keypad's keys.
guint16 FunctionKeycode(int index) {
    return static_cast<guint16>(index < 10 ? 67 + index : 95 + (index - 10));
}

} // namespace

AtkKey AtkKeyOf(const Event& event) {
    const int vk = event.Key;
    const bool shift = (event.Shift & sbShiftKey) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        const char letter = static_cast<char>(shift ? vk : vk - 'A' + 'a');
        return {static_cast<guint>(letter), std::string(1, letter), 1, 0};
    }
    if (vk >= '0' && vk <= '9') return {static_cast<guint>(vk), std::string(1, char(vk)), 1, 0};
    if (vk >= VK_F1 && vk <= VK_F12) {
        const int index = vk - VK_F1;
        return {static_cast<guint>(0xffbe + index), "F" + std::to_string(index + 1), 0,
                FunctionKeycode(index)};
    }
    // Shift with Tab is the left tab of X keyboards.
    if (vk == VK_TAB && shift) return {0xfe20, "ISO_Left_Tab", 1, 23};
    for (const NamedKey& key : namedKeys)
        if (key.VirtualKey == vk)
            return {key.Keysym, key.Name, key.TypesControlChar ? 1 : 0, key.Keycode};
    return {};
}

guint AtkModifiersOf(std::uint32_t shift) {
    guint mask = 0;
    if (shift & sbShiftKey) mask |= 1;
    if (shift & sbCtrlKey) mask |= 4;
    if (shift & sbAltKey) mask |= 8;
    return mask;
}

} // namespace platform::atk
