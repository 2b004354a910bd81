#pragma once
// Mnemonics: the character a caption marks with "&" ("&&" is a plain "&"), which a key
// chooses. Buttons, labels and menu items read their captions by these rules.
#include <string_view>

// The mnemonic character of a caption, upper-cased for ASCII letters; 0 when there is none.
char32_t CaptionMnemonic(std::string_view caption);
// Whether typing `ch` (either case) selects the caption's mnemonic.
bool IsAccel(char32_t ch, std::string_view caption);
