// The program's keys as ATK's key event listeners receive them: what a screen reader echoes
// and matches its commands against.
#include "platform/access/atk/AtkKeys.h"
#include "platform/screen/Keys.h"

#include <gtest/gtest.h>

namespace {

using platform::Event;
using platform::EventType;
using platform::sbAltKey;
using platform::sbCtrlKey;
using platform::sbShiftKey;
using platform::atk::AtkKey;
using platform::atk::AtkKeyOf;

TEST(AtkKeysTest, EachKeyHasTheKeysymNameAndKeycodeOfAnXKeyboard) {
    struct Case {
        int Key;
        std::uint32_t Shift;
        guint Keysym;
        const char* Text;
        gint Length;
        guint16 Keycode;
    };
    // Length is 1 for keys that stand for a character, Tab, Escape and Delete included, and 0 for
    // cursor, modifier and function keys. Shift turns Tab into a keysym of its own, 0xfe20, while
    // Ctrl leaves it at 0xff09. Function keysyms run on without a gap, 0xffbe + 11 = 0xffc9 for
    // F12, but keycodes do not: F1 to F10 are 67 to 76, then F11 jumps to 95. Letters and digits
    // are expected with keycode 0, and a code without a name gives zeros and an empty text. VK_F12
    // + 1 checks the upper end of the function key range.
    const Case cases[] = {
        {platform::VK_TAB, 0, 0xff09, "Tab", 1, 23},
        {platform::VK_TAB, sbShiftKey, 0xfe20, "ISO_Left_Tab", 1, 23},
        {platform::VK_TAB, sbCtrlKey, 0xff09, "Tab", 1, 23},
        {platform::VK_RETURN, 0, 0xff0d, "Return", 1, 36},
        {platform::VK_ESCAPE, 0, 0xff1b, "Escape", 1, 9},
        {platform::VK_BACK, 0, 0xff08, "BackSpace", 1, 22},
        {platform::VK_DELETE, 0, 0xffff, "Delete", 1, 119},
        {platform::VK_SPACE, 0, 0x20, "space", 1, 65},
        {platform::VK_UP, 0, 0xff52, "Up", 0, 111},
        {platform::VK_DOWN, sbShiftKey, 0xff54, "Down", 0, 116},
        {platform::VK_LEFT, 0, 0xff51, "Left", 0, 113},
        {platform::VK_RIGHT, 0, 0xff53, "Right", 0, 114},
        {platform::VK_PRIOR, 0, 0xff55, "Page_Up", 0, 112},
        {platform::VK_NEXT, 0, 0xff56, "Page_Down", 0, 117},
        {platform::VK_HOME, 0, 0xff50, "Home", 0, 110},
        {platform::VK_END, 0, 0xff57, "End", 0, 115},
        {platform::VK_INSERT, 0, 0xff63, "Insert", 0, 118},
        {platform::VK_SHIFT, sbShiftKey, 0xffe1, "Shift_L", 0, 50},
        {platform::VK_CONTROL, sbCtrlKey, 0xffe3, "Control_L", 0, 37},
        {platform::VK_MENU, sbAltKey, 0xffe9, "Alt_L", 0, 64},
        {platform::VK_F1, 0, 0xffbe, "F1", 0, 67},
        {platform::VK_F10, 0, 0xffc7, "F10", 0, 76},
        {platform::VK_F11, 0, 0xffc8, "F11", 0, 95},
        {platform::VK_F12, 0, 0xffc9, "F12", 0, 96},
        // Letters type themselves, in the case Shift gives; digits likewise.
        {'A', 0, 'a', "a", 1, 0},
        {'Z', 0, 'z', "z", 1, 0},
        {'C', sbShiftKey, 'C', "C", 1, 0},
        {'C', sbAltKey, 'c', "c", 1, 0},
        {'0', 0, '0', "0", 1, 0},
        {'9', 0, '9', "9", 1, 0},
        // Codes the platform's keyboard does not name.
        {0, 0, 0, "", 0, 0},
        {0x5B, 0, 0, "", 0, 0},
        {platform::VK_F12 + 1, 0, 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        // Press and release must describe the key alike, so each row is checked for both.
        for (const EventType type : {EventType::KeyDown, EventType::KeyUp}) {
            const AtkKey key = AtkKeyOf({.Type = type, .Key = c.Key, .Shift = c.Shift});
            // The key appears as a decimal code, so a failure for 'A' reads "key 65".
            SCOPED_TRACE("key " + std::to_string(c.Key) + " shift " + std::to_string(c.Shift));
            EXPECT_EQ(key.Keysym, c.Keysym);
            EXPECT_EQ(key.Text, c.Text);
            EXPECT_EQ(key.Length, c.Length);
            EXPECT_EQ(key.Keycode, c.Keycode);
        }
    }
}

// The expected numbers are GDK's masks: Shift is bit 0, Control bit 2 and Alt bit 3. Bit 1 belongs
// to Caps Lock, which is why Ctrl gives 4 and not 2. All three together make 1 + 4 + 8 = 13.
TEST(AtkKeysTest, ModifiersAreGdksBitsAndNothingElse) {
    using platform::atk::AtkModifiersOf;
    EXPECT_EQ(AtkModifiersOf(0), 0u);
    EXPECT_EQ(AtkModifiersOf(sbShiftKey), 1u);
    EXPECT_EQ(AtkModifiersOf(sbCtrlKey), 4u);
    EXPECT_EQ(AtkModifiersOf(sbAltKey), 8u);
    EXPECT_EQ(AtkModifiersOf(sbShiftKey | sbCtrlKey | sbAltKey), 13u);
    // Mouse buttons and the double-click flag are no modifiers of a key.
    EXPECT_EQ(AtkModifiersOf(platform::sbLeftButton | platform::sbDoubleClick | sbAltKey), 8u);
}

} // namespace
