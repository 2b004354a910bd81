#pragma once
// How trackdemo meets the machine it runs on: which screen it uses, what it says about fonts,
// and the pictures it writes on the headless screen.
#include <string>

// Whether a display can be asked for: VEXO_SCREEN=sdl or =headless decide; otherwise DISPLAY
// or WAYLAND_DISPLAY being set.
bool DisplayAvailable();
void UseHeadlessScreen();
// Raises std::runtime_error with one line when the display cannot be opened.
void UseDisplayScreen();
// One line on standard error when the classic face is missing and a fallback is drawn instead;
// raises when no face can be used at all.
void ReportFontFallback();
// Shows the main form, writes its client area to DIR/main.png, opens the About box through its
// button, writes the box's client area to DIR/about.png and closes it. Reports failures on
// standard error.
bool WriteScreenshots(const std::string& dir);
