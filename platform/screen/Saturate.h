#pragma once
// Holding a wide intermediate to the Integer range. Coordinates, sizes and values are Integers
// (32 bits); sums, differences and products of them are formed in a wider type and only then
// held, so a result that lies in the range comes out exact and one beyond it stops at its end.
#include <concepts>
#include <limits>

__extension__ typedef __int128 Int128;

// `value` held to [INT_MIN, INT_MAX]; any integer type as wide as an int or wider.
template <class Wide>
requires(std::integral<Wide> ||
         std::same_as<Wide, Int128>) constexpr int SaturateToInt(Wide value) {
    constexpr Wide lowest = std::numeric_limits<int>::min();
    constexpr Wide highest = std::numeric_limits<int>::max();
    return static_cast<int>(value < lowest ? lowest : value > highest ? highest : value);
}
