/*
 * Packs a virtual key and its modifiers into one number, and turns such a number into menu text.
 * Both directions rely on the same split: the key in the low byte, the modifier bits above it.
 */
#include "platform/controls/ShortCut.h"
#include <utility>

namespace {

std::string KeyName(int key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    // The function keys are numbered in a row: VK_F1 + 9 gives 9 + 1, so "F10".
    if (key >= platform::VK_F1 && key <= platform::VK_F12)
        return "F" + std::to_string(key - platform::VK_F1 + 1);
    static const std::pair<int, const char*> names[] = {
        {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},    {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
        {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},    {VK_END, "End"},
        {VK_HOME, "Home"},   {VK_LEFT, "Left"},  {VK_UP, "Up"},        {VK_RIGHT, "Right"},
        {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"}};
    for (const auto& [code, name] : names)
        if (code == key) return name;
    return {};
}

} // namespace

TShortCut ShortCut(int key, TShiftState shift) {
    auto result = static_cast<TShortCut>(key & 0xFF);
    if (shift.Contains(ssShift)) result |= scShift;
    if (shift.Contains(ssCtrl)) result |= scCtrl;
    if (shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

std::string ShortCutToText(TShortCut shortCut) {
    const std::string key = KeyName(shortCut & 0xFF);
    // Without a key name there is no text at all, so scCtrl alone gives an empty string and not
    // "Ctrl+".
    if (key.empty()) return {};
    std::string text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + key;
}
