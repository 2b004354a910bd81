/*
 * Finds the "&" character of a caption and compares typed characters with it. IsAccel relies on
 * CaptionMnemonic, which steps through the UTF-8 text by whole code points.
 */
#include "platform/controls/Mnemonic.h"
#include <cstddef>

namespace {

// One code point of UTF-8 at `i`, advancing `i`; malformed bytes count as themselves.
char32_t DecodeAt(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    // The lead byte tells how many bytes follow: C3 A9 has one, giving (3 << 6) | 0x29 = 0xE9.
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3   ? (b0 & 0x07)
                  : extra == 2 ? (b0 & 0x0F)
                  : extra == 1 ? (b0 & 0x1F)
                               : b0;
    for (; extra > 0 && i < s.size(); --extra) {
        const auto b = static_cast<unsigned char>(s[i]);
        // A cut-off sequence stops before this byte, so an "&" here is still seen.
        if ((b & 0xC0) != 0x80) break;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

char32_t UpperAscii(char32_t ch) {
    return ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch;
}

} // namespace

char32_t CaptionMnemonic(std::string_view caption) {
    for (std::size_t i = 0; i < caption.size();) {
        if (caption[i] != '&') {
            DecodeAt(caption, i);
            continue;
        }
        // A trailing "&" marks nothing.
        if (++i >= caption.size()) return 0;
        if (caption[i] == '&') {
            ++i;
            continue;
        }
        return UpperAscii(DecodeAt(caption, i));
    }
    return 0;
}

bool IsAccel(char32_t ch, std::string_view caption) {
    const char32_t mnemonic = CaptionMnemonic(caption);
    // Without the zero test, a `ch` of 0 would match captions that have no mnemonic.
    return mnemonic != 0 && UpperAscii(ch) == mnemonic;
}
