#pragma once
// How trackdemo meets the machine it runs on: which screen it uses, what it says about fonts,
// and the pictures it writes on the headless screen.
#include <string>

// Whether a display can be asked for: VEXO_SCREEN=sdl or =headless decide; otherwise DISPLAY
// or WAYLAND_DISPLAY being set. Raises std::runtime_error for any other VEXO_SCREEN.
bool DisplayAvailable();
// `scale` is the factor k, 1 to 4; 0 takes VEXO_SCALE when set, else 1 (headless) or the
// display's own. Both raise std::runtime_error with one line for a bad VEXO_SCALE, and the
// display screen when the display cannot be opened.
void UseHeadlessScreen(int scale);
void UseDisplayScreen(int scale);
// Why the program runs headless when DisplayAvailable() is false, for its one line.
std::string WhyHeadless();
// One line on standard error when the classic face is missing and a fallback is drawn instead;
// raises when no face can be used at all.
void ReportFontFallback();
// Shows the main form, writes its client area as the headless screen shows it to DIR/main.png
// (enlarged k times on a scaled screen), opens the About box through its button, writes the
// box's client area to DIR/about.png and closes it. Reports failures on standard error.
bool WriteScreenshots(const std::string& dir);
