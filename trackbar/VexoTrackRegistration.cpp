// TVexoTrackBar: the published properties, registered once with their defaults. The form
// reader assigns stored values through these writers; the form writer stores what differs.
#include "trackbar/VexoTrack.h"
#include <optional>
#include <stdexcept>

namespace {

// Builds the description through which TVexoTrackBar's properties are read, written and stored by
// name. The tables here pair enumerators with their text and go to EnumProperty in MakeClassInfo,
// which lists the properties taken from the parent first and the trackbar's own after them.
// StaticClassInfo hands that list to RegisterClass on its first call and returns the registered
// description from then on. The defaults come from TVexoTrackBar::Defaults, so a changed default
// is picked up here without an edit.
const platform::EnumNames<TOrientation> OrientationNames{{toHorizontal, "toHorizontal"},
                                                         {toVertical, "toVertical"}};
// The text must stay as it is once forms hold it, since a stored style is matched by name. An
// enumerator added to TTrackStyle needs a pair here as well, or this table has no name for it.
const platform::EnumNames<TTrackStyle> TrackStyleNames{{trUserDrawn, "trUserDrawn"},
                                                       {trFlat, "trFlat"},
                                                       {trRaised, "trRaised"},
                                                       {trLowered, "trLowered"}};
const platform::EnumNames<TThumbStyle> ThumbStyleNames{{tsUserDrawn, "tsUserDrawn"},
                                                       {tsRectangle, "tsRectangle"},
                                                       {tsRaisedRectangle, "tsRaisedRectangle"},
                                                       {tsLoweredRectangle, "tsLoweredRectangle"},
                                                       {tsSmallPointer, "tsSmallPointer"},
                                                       {tsMediumPointer, "tsMediumPointer"},
                                                       {tsLargePointer, "tsLargePointer"}};
const platform::EnumNames<TTickStyle> TickStyleNames{{tiUserDrawn, "tiUserDrawn"},
                                                     {tiLine, "tiLine"},
                                                     {tiSquare, "tiSquare"},
                                                     {tiRaisedSquare, "tiRaisedSquare"},
                                                     {tiLoweredSquare, "tiLoweredSquare"}};
const platform::EnumNames<TTickOrientation> TickOrientationNames{
    {toTopLeft, "toTopLeft"}, {toBottomRight, "toBottomRight"}, {toBoth, "toBoth"}};
const platform::EnumNames<TWheelMode> WheelModeNames{
    {wmNone, "wmNone"}, {wmFocused, "wmFocused"}, {wmHover, "wmHover"}};
const platform::EnumNames<TClickMode> ClickModeNames{{cmPage, "cmPage"}, {cmJump, "cmJump"}};

using namespace platform;
using T = TVexoTrackBar;
using D = TVexoTrackBar::Defaults;

// Taken over from the platform as the platform publishes them, and not the rest of them (no
// Color, no ParentCtl3D); TabStop is published again below with the default that the
// constructor sets. Each must be published by the platform: the lookup fails loudly otherwise.
// clang-format off
constexpr const char* InheritedProperties[] = {
    "Tag",
    "Align",     "Left",        "Top",         "Width",          "Height",      "Visible",
    "Enabled",   "Font.Color",  "Font.Height", "Font.Name",      "Font.Style",  "ParentFont",
    "ParentColor", "ParentShowHint", "PopupMenu", "TabOrder", "ShowHint",   "Hint",
    "Cursor",    "Ctl3D",       "DragCursor",  "DragMode",       "HelpContext", "OnMouseDown",
    "OnMouseMove", "OnMouseUp", "OnEnter",     "OnExit",         "OnKeyDown",   "OnKeyUp",
    "OnKeyPress", "OnClick",    "OnDblClick",  "OnDragDrop",     "OnDragOver",  "OnStartDrag",
    "OnEndDrag",
};
// clang-format on

PropertyInfo TrackingProperty() {
    // Filled in by hand because the writer has to refuse and the answer on storing is fixed,
    // whatever the value; the entries made by the helpers below take a getter, a setter and,
    // events apart, a default.
    PropertyInfo info;
    info.Name = "Tracking";
    info.Type = PropertyType::Boolean;
    // The cast is to a reference, so a component that is not a TVexoTrackBar raises std::bad_cast
    // instead of being read as one.
    info.Read = [](const TComponent& c) -> PropertyValue {
        return dynamic_cast<const T&>(c).Tracking();
    };
    // Throws for any value, even one equal to the current state, and leaves the component
    // untouched. Neither the component nor the value is looked at, hence the unnamed parameters.
    info.Write = [](TComponent&, const PropertyValue&, const ReadContext&) {
        throw std::invalid_argument("Tracking is read-only");
    };
    // False even while Tracking is true. This goes together with the writer above: a stored value
    // would make it throw when the form is read back.
    info.IsStored = [](const TComponent&) { return false; };
    return info;
}

// The entries stand in Properties in the order of the push_back calls, so moving a call moves the
// property in the published list.
ClassInfo MakeClassInfo() {
    ClassInfo info;
    info.Name = "TVexoTrackBar";
    // Must be set before the loop below, which dereferences Parent to look up the inherited
    // entries. Asking for the parent's description here also means that it exists before this
    // class is registered.
    info.Parent = &TCustomControl::StaticClassInfo();
    info.Create = [](TComponent* owner) -> TComponent* { return Create<T>(owner); };
    info.InheritsProperties = false; // publishes only some of the base's, in an order of its own

    // A name missing from the parent stops the build of the whole description, so nothing reaches
    // RegisterClass half filled.
    for (const char* name : InheritedProperties)
        info.Properties.push_back(RequireProperty(*info.Parent, name));
    // The accessors are TWinControl's own; only the default differs from the inherited entry.
    // Adding TabStop to InheritedProperties as well would list it twice.
    info.Properties.push_back(
        BooleanProperty<T>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, D::TabStop));

    // Max and Min stand ahead of Position, so code that walks the list in order meets the range
    // before the value that lies in it. Keep that order when adding entries.
    info.Properties.push_back(IntegerProperty<T>("Max", &T::Max, &T::SetMax, D::Max));
    info.Properties.push_back(IntegerProperty<T>("Min", &T::Min, &T::SetMin, D::Min));
    info.Properties.push_back(
        IntegerProperty<T>("Position", &T::Position, &T::SetPosition, D::Position));
    info.Properties.push_back(
        IntegerProperty<T>("SmallChange", &T::SmallChange, &T::SetSmallChange, D::SmallChange));
    info.Properties.push_back(
        IntegerProperty<T>("LargeChange", &T::LargeChange, &T::SetLargeChange, D::LargeChange));
    // Enum entries take their default wrapped in std::optional, whose type is deduced from the
    // constant; the integer, boolean and color helpers take the bare value.
    info.Properties.push_back(EnumProperty<T>("Orientation", OrientationNames, &T::Orientation,
                                              &T::SetOrientation, std::optional{D::Orientation}));
    info.Properties.push_back(
        IntegerProperty<T>("TrackSize", &T::TrackSize, &T::SetTrackSize, D::TrackSize));
    info.Properties.push_back(EnumProperty<T>("TrackStyle", TrackStyleNames, &T::TrackStyle,
                                              &T::SetTrackStyle, std::optional{D::TrackStyle}));
    info.Properties.push_back(
        ColorProperty<T>("TrackColor", &T::TrackColor, &T::SetTrackColor, D::TrackColor));
    info.Properties.push_back(
        IntegerProperty<T>("ThumbSize", &T::ThumbSize, &T::SetThumbSize, D::ThumbSize));
    info.Properties.push_back(EnumProperty<T>("ThumbStyle", ThumbStyleNames, &T::ThumbStyle,
                                              &T::SetThumbStyle, std::optional{D::ThumbStyle}));
    info.Properties.push_back(
        ColorProperty<T>("ThumbColor", &T::ThumbColor, &T::SetThumbColor, D::ThumbColor));
    info.Properties.push_back(
        IntegerProperty<T>("TickSize", &T::TickSize, &T::SetTickSize, D::TickSize));
    info.Properties.push_back(EnumProperty<T>("TickStyle", TickStyleNames, &T::TickStyle,
                                              &T::SetTickStyle, std::optional{D::TickStyle}));
    info.Properties.push_back(
        ColorProperty<T>("TickColor", &T::TickColor, &T::SetTickColor, D::TickColor));
    info.Properties.push_back(EnumProperty<T>("TickOrientation", TickOrientationNames,
                                              &T::TickOrientation, &T::SetTickOrientation,
                                              std::optional{D::TickOrientation}));
    info.Properties.push_back(
        IntegerProperty<T>("TickInterval", &T::TickInterval, &T::SetTickInterval, D::TickInterval));
    info.Properties.push_back(
        BooleanProperty<T>("DitherThumb", &T::DitherThumb, &T::SetDitherThumb, D::DitherThumb));
    // Takes its place between DitherThumb and WheelMode like any other entry, though it can't be
    // assigned.
    info.Properties.push_back(TrackingProperty());
    info.Properties.push_back(EnumProperty<T>("WheelMode", WheelModeNames, &T::WheelMode,
                                              &T::SetWheelMode, std::optional{D::WheelMode}));
    info.Properties.push_back(EnumProperty<T>("ClickMode", ClickModeNames, &T::ClickMode,
                                              &T::SetClickMode, std::optional{D::ClickMode}));
    // While this is off, ShowValueHintNow returns before it creates the hint object, so a trackbar
    // that never shows a value doesn't allocate one.
    info.Properties.push_back(BooleanProperty<T>("ShowValueHint", &T::ShowValueHint,
                                                 &T::SetShowValueHint, D::ShowValueHint));
    // Events have no default to compare with, so from here on the helpers get just the name and
    // the two accessors.
    info.Properties.push_back(EventProperty<T>("OnChange", &T::OnChange, &T::SetOnChange));
    info.Properties.push_back(EventProperty<T>("OnPaint", &T::OnPaint, &T::SetOnPaint));
    info.Properties.push_back(EventProperty<T>("OnDrawTrack", &T::OnDrawTrack, &T::SetOnDrawTrack));
    info.Properties.push_back(EventProperty<T>("OnDrawThumb", &T::OnDrawThumb, &T::SetOnDrawThumb));
    info.Properties.push_back(EventProperty<T>("OnDrawTick", &T::OnDrawTick, &T::SetOnDrawTick));
    info.Properties.push_back(
        EventProperty<T>("OnMouseWheel", &T::OnMouseWheel, &T::SetOnMouseWheel));
    info.Properties.push_back(EventProperty<T>("OnValueText", &T::OnValueText, &T::SetOnValueText));
    return info;
}

} // namespace

const ClassInfo& TVexoTrackBar::StaticClassInfo() {
    // The initializer of a local static runs once, on the first call, and callers on other threads
    // wait for it, so the class isn't registered twice. If MakeClassInfo throws, for example on a
    // missing inherited property, the static stays uninitialized and the next call tries again.
    static const ClassInfo& info = RegisterClass(MakeClassInfo());
    return info;
}
