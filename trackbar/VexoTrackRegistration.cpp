// TVexoTrackBar: the published properties, registered once with their defaults. The form
// reader assigns stored values through these writers; the form writer stores what differs.
#include "trackbar/VexoTrack.h"
#include <optional>
#include <stdexcept>

namespace {

using namespace platform;
using T = TVexoTrackBar;

// Taken over from the platform as the platform publishes them; TabStop is published again
// below with the default that the constructor sets.
constexpr const char* InheritedProperties[] = {
    "Align",     "Left",        "Top",         "Width",          "Height",      "Visible",
    "Enabled",   "Font.Color",  "Font.Height", "Font.Name",      "Font.Style",  "ParentFont",
    "ParentColor", "ParentShowHint", "PopupMenu", "TabOrder",    "ShowHint",    "Hint",
    "Cursor",    "Ctl3D",       "DragCursor",  "DragMode",       "HelpContext", "OnMouseDown",
    "OnMouseMove", "OnMouseUp", "OnEnter",     "OnExit",         "OnKeyDown",   "OnKeyUp",
    "OnKeyPress", "OnClick",    "OnDblClick",  "OnDragDrop",     "OnDragOver",  "OnStartDrag",
    "OnEndDrag",
};

PropertyInfo TrackingProperty() {
    PropertyInfo info;
    info.name = "Tracking";
    info.type = PropertyType::Boolean;
    info.read = [](const TComponent& c) -> PropertyValue {
        return dynamic_cast<const T&>(c).Tracking();
    };
    info.write = [](TComponent&, const PropertyValue&, const ReadContext&) {
        throw std::invalid_argument("Tracking is read-only");
    };
    info.isStored = [](const TComponent&) { return false; };
    return info;
}

ClassInfo MakeClassInfo() {
    ClassInfo info;
    info.name = "TVexoTrackBar";
    info.parent = &TComponent::StaticClassInfo();
    info.create = [](TComponent* owner) -> TComponent* { return Create<T>(owner); };

    const ClassInfo& base = TCustomControl::StaticClassInfo();
    for (const char* name : InheritedProperties)
        if (const PropertyInfo* inherited = FindProperty(base, name))
            info.properties.push_back(*inherited);
    info.properties.push_back(
        BooleanProperty<T>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true));

    info.properties.push_back(IntegerProperty<T>("Max", &T::Max, &T::SetMax, 10));
    info.properties.push_back(IntegerProperty<T>("Min", &T::Min, &T::SetMin, 0));
    info.properties.push_back(IntegerProperty<T>("Position", &T::Position, &T::SetPosition, 0));
    info.properties.push_back(
        IntegerProperty<T>("SmallChange", &T::SmallChange, &T::SetSmallChange, 1));
    info.properties.push_back(
        IntegerProperty<T>("LargeChange", &T::LargeChange, &T::SetLargeChange, 2));
    info.properties.push_back(EnumProperty<T>("Orientation", {"toHorizontal", "toVertical"},
                                              &T::Orientation, &T::SetOrientation,
                                              std::optional{toHorizontal}));
    info.properties.push_back(
        IntegerProperty<T>("TrackSize", &T::TrackSize, &T::SetTrackSize, 10));
    info.properties.push_back(
        EnumProperty<T>("TrackStyle", {"trUserDrawn", "trFlat", "trRaised", "trLowered"},
                        &T::TrackStyle, &T::SetTrackStyle, std::optional{trLowered}));
    info.properties.push_back(
        ColorProperty<T>("TrackColor", &T::TrackColor, &T::SetTrackColor, clWhite));
    info.properties.push_back(
        IntegerProperty<T>("ThumbSize", &T::ThumbSize, &T::SetThumbSize, 20));
    info.properties.push_back(EnumProperty<T>(
        "ThumbStyle",
        {"tsUserDrawn", "tsRectangle", "tsRaisedRectangle", "tsLoweredRectangle",
         "tsSmallPointer", "tsMediumPointer", "tsLargePointer"},
        &T::ThumbStyle, &T::SetThumbStyle, std::optional{tsRaisedRectangle}));
    info.properties.push_back(
        ColorProperty<T>("ThumbColor", &T::ThumbColor, &T::SetThumbColor, clBtnFace));
    info.properties.push_back(IntegerProperty<T>("TickSize", &T::TickSize, &T::SetTickSize, 6));
    info.properties.push_back(EnumProperty<T>(
        "TickStyle", {"tiUserDrawn", "tiLine", "tiSquare", "tiRaisedSquare", "tiLoweredSquare"},
        &T::TickStyle, &T::SetTickStyle, std::optional{tiRaisedSquare}));
    info.properties.push_back(
        ColorProperty<T>("TickColor", &T::TickColor, &T::SetTickColor, clBtnFace));
    info.properties.push_back(
        EnumProperty<T>("TickOrientation", {"toTopLeft", "toBottomRight", "toBoth"},
                        &T::TickOrientation, &T::SetTickOrientation, std::optional{toBoth}));
    info.properties.push_back(
        IntegerProperty<T>("TickInterval", &T::TickInterval, &T::SetTickInterval, 1));
    info.properties.push_back(
        BooleanProperty<T>("DitherThumb", &T::DitherThumb, &T::SetDitherThumb, true));
    info.properties.push_back(TrackingProperty());
    return info;
}

} // namespace

// The events bind to the protected fields, so they are added here, inside the class.
const ClassInfo& TVexoTrackBar::StaticClassInfo() {
    static const ClassInfo& info = RegisterClass([] {
        ClassInfo withEvents = MakeClassInfo();
        withEvents.properties.push_back(EventProperty<T>("OnChange", &T::FOnChange));
        withEvents.properties.push_back(EventProperty<T>("OnPaint", &T::FOnPaint));
        withEvents.properties.push_back(EventProperty<T>("OnDrawTrack", &T::FOnDrawTrack));
        withEvents.properties.push_back(EventProperty<T>("OnDrawThumb", &T::FOnDrawThumb));
        withEvents.properties.push_back(EventProperty<T>("OnDrawTick", &T::FOnDrawTick));
        return withEvents;
    }());
    return info;
}
