#pragma once
// The pointer shapes a control can ask for: the classic cr* numbers, their names as form
// descriptions store them, and the screen's shape for each.
#include "platform/controls/Registry.h"
#include "platform/screen/Screen.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using TCursor = std::int16_t;
// crDefault: the control's own shape (an arrow; the memo's I-beam over its text).
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1; // no pointer shown
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll; // the older name of the same shape

namespace platform {

// Each named cursor with its name ("crHandPoint"), in order of value from crDefault down; the
// registry reads and writes Cursor properties through it.
const EnumNames<std::int64_t>& CursorNames();

// The shape the screen shows for a cursor other than crDefault; numbers without a shape of
// their own (an application's cursors, unknown ones) show the arrow.
CursorShape CursorShapeOf(TCursor cursor);

} // namespace platform
