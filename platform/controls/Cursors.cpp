/*
 * Turns cursor numbers into names for form descriptions and into shapes for the screen. The name
 * table and the switch are separate lists with no state shared between them, so a new cursor has
 * to be entered in both. One left out of the switch shows as an arrow.
 */
#include "platform/controls/Cursors.h"

namespace platform {

// Built on the first call and shared from then on. crSize has no entry, as its value equals
// crSizeAll (-22) and a value written out needs one name.
const EnumNames<std::int64_t>& CursorNames() {
    static const EnumNames<std::int64_t> names{
        {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
        {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
        {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
        {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
        {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
        {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
        {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
        {crSizeAll, "crSizeAll"},
    };
    return names;
}

// crArrow and crDefault have no case and reach the default with the unknown numbers: -5 and 7 both
// give Arrow.
CursorShape CursorShapeOf(TCursor cursor) {
    switch (cursor) {
    case crNone:
        return CursorShape::Hidden;
    case crCross:
        return CursorShape::Cross;
    case crIBeam:
        return CursorShape::IBeam;
    case crSizeNESW:
        return CursorShape::SizeNESW;
    case crSizeNS:
        return CursorShape::SizeNS;
    case crSizeNWSE:
        return CursorShape::SizeNWSE;
    case crSizeWE:
        return CursorShape::SizeWE;
    case crUpArrow:
        return CursorShape::UpArrow;
    case crHourGlass:
        return CursorShape::HourGlass;
    case crDrag:
        return CursorShape::Drag;
    case crNoDrop:
        return CursorShape::NoDrop;
    case crHSplit:
        return CursorShape::HSplit;
    case crVSplit:
        return CursorShape::VSplit;
    case crMultiDrag:
        return CursorShape::MultiDrag;
    case crSQLWait:
        return CursorShape::SqlWait;
    case crNo:
        return CursorShape::No;
    case crAppStart:
        return CursorShape::AppStart;
    case crHelp:
        return CursorShape::Help;
    case crHandPoint:
        return CursorShape::HandPoint;
    case crSizeAll:
        return CursorShape::SizeAll;
    default:
        return CursorShape::Arrow;
    }
}

} // namespace platform
