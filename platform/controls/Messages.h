/*
 * Gives controls a common vocabulary for input and notifications: a message record, the numbers
 * that go into its Msg, the bits that answer WM_GETDLGCODE, and the button and shift-state types.
 * The WM_ and DLGC_ values are those of Windows, and the class library's own numbers start at
 * CM_BASE, above every WM_ number here, so one switch on Msg can handle both kinds. The key codes
 * come from Keys.h, and the using declaration makes them visible at global scope.
 */
#pragma once
// Messages, their constants and the argument types of the key and mouse hooks.
#include "platform/screen/Keys.h"
#include <cstdint>
#include <initializer_list>

// Every field starts at zero, so a Result that nobody sets reads as 0, which as an answer to
// WM_GETDLGCODE means no DLGC_ bit. LParam is signed and WParam is not: -1 survives in LParam but
// becomes the largest value in WParam.
struct TMessage {
    std::uint32_t Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

constexpr std::uint32_t WM_SIZE = 0x0005;
constexpr std::uint32_t WM_SETFOCUS = 0x0007;
constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
constexpr std::uint32_t WM_PAINT = 0x000F;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_CANCELMODE = 0x001F;
// The user asks for a control's context menu: LParam holds the pointer on the desktop
// (PackLParam, x low), or -1 in both halves when it was asked for from the keyboard.
constexpr std::uint32_t WM_CONTEXTMENU = 0x007B;
constexpr std::uint32_t WM_GETDLGCODE = 0x0087;
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_KEYUP = 0x0101;
constexpr std::uint32_t WM_CHAR = 0x0102;
// The Alt-key forms of the three messages above, each 4 higher than its plain one: WM_KEYUP 0x0101
// becomes 0x0105.
constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
constexpr std::uint32_t WM_SYSCHAR = 0x0106;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
// Each button takes three numbers in a row (down, up, double click), in the order of TMouseButton.
// The middle button's release is therefore 0x0201 + 3 * 2 + 1 = 0x0208.
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;

// The class library's own notifications.
constexpr std::uint32_t CM_BASE = 0xB000;
// Offsets are decimal on a hexadecimal base, so CM_ENTER at 26 is 0xB01A. They leave gaps; two
// names on one offset could not both be cases of the same switch.
constexpr std::uint32_t CM_ACTIVATE = CM_BASE + 0;
constexpr std::uint32_t CM_DEACTIVATE = CM_BASE + 1;
constexpr std::uint32_t CM_DIALOGKEY = CM_BASE + 5;
constexpr std::uint32_t CM_DIALOGCHAR = CM_BASE + 6;
constexpr std::uint32_t CM_FOCUSCHANGED = CM_BASE + 7;
constexpr std::uint32_t CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr std::uint32_t CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr std::uint32_t CM_VISIBLECHANGED = CM_BASE + 11;
constexpr std::uint32_t CM_ENABLEDCHANGED = CM_BASE + 12; // $B00C
constexpr std::uint32_t CM_COLORCHANGED = CM_BASE + 13;
constexpr std::uint32_t CM_FONTCHANGED = CM_BASE + 14;
constexpr std::uint32_t CM_CTL3DCHANGED = CM_BASE + 16; // $B010
constexpr std::uint32_t CM_PARENTCTL3DCHANGED = CM_BASE + 17;
constexpr std::uint32_t CM_TEXTCHANGED = CM_BASE + 18;
constexpr std::uint32_t CM_ENTER = CM_BASE + 26;
constexpr std::uint32_t CM_EXIT = CM_BASE + 27;

// Answers to WM_GETDLGCODE.
constexpr std::intptr_t DLGC_WANTARROWS = 0x0001;
constexpr std::intptr_t DLGC_WANTTAB = 0x0002;
constexpr std::intptr_t DLGC_WANTALLKEYS = 0x0004;
constexpr std::intptr_t DLGC_HASSETSEL = 0x0008;
constexpr std::intptr_t DLGC_DEFPUSHBUTTON = 0x0010;
constexpr std::intptr_t DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr std::intptr_t DLGC_WANTCHARS = 0x0080;
constexpr std::intptr_t DLGC_BUTTON = 0x2000;

using platform::VK_BACK, platform::VK_TAB, platform::VK_RETURN, platform::VK_SHIFT,
    platform::VK_CONTROL, platform::VK_MENU, platform::VK_ESCAPE, platform::VK_SPACE,
    platform::VK_PRIOR, platform::VK_NEXT, platform::VK_END, platform::VK_HOME, platform::VK_LEFT,
    platform::VK_UP, platform::VK_RIGHT, platform::VK_DOWN, platform::VK_INSERT,
    platform::VK_DELETE, platform::VK_APPS;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// Each ordinal is a bit position in TShiftState::Bits, so reordering changes stored sets. Seven
// flags fit the 8-bit field, with room for one more.
enum TShiftStateFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// A set of TShiftStateFlag members.
struct TShiftState {
    std::uint8_t Bits = 0;
    TShiftState() = default;
    // Not explicit, so a call can pass a braced list directly: {ssShift, ssCtrl} gives 1 | 4 = 5.
    // A repeated flag changes nothing.
    TShiftState(std::initializer_list<TShiftStateFlag> flags) {
        for (auto f : flags)
            Bits |= static_cast<std::uint8_t>(1u << f);
    }
    bool Contains(TShiftStateFlag f) const { return Bits & (1u << f); }
    // Compares the whole set: Ctrl alone (4) differs from Ctrl with the left button held (12). Use
    // Contains when other flags may be set.
    friend bool operator==(const TShiftState&, const TShiftState&) = default;
};
