#pragma once
// Horizontal placement of a caption within its control.
#include <cstdint>
#include <string>
#include <vector>

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

inline const std::vector<std::string>& AlignmentNames() {
    static const std::vector<std::string> names{"taLeftJustify", "taRightJustify", "taCenter"};
    return names;
}

// The left edge of text `textWidth` wide placed in [left, right).
inline int AlignedLeft(TAlignment alignment, int left, int right, int textWidth) {
    switch (alignment) {
    case taLeftJustify:
        break;
    case taRightJustify:
        return right - textWidth;
    case taCenter:
        return left + (right - left - textWidth) / 2;
    }
    return left;
}
