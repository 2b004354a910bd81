#pragma once
// Horizontal placement of a caption within its control.
#include "platform/controls/Registry.h"
#include <cstdint>

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

inline const platform::EnumNames<TAlignment> AlignmentNames{
    {taLeftJustify, "taLeftJustify"}, {taRightJustify, "taRightJustify"}, {taCenter, "taCenter"}};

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
