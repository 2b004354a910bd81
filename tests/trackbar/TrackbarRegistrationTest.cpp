// The published properties as a stored form description reaches them: through the registry.
#include "TrackbarProbe.h"
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

using platform::FindProperty;
using platform::PropertyType;
using platform::PropertyValue;

const platform::ClassInfo& Info() {
    return TVexoTrackBar::StaticClassInfo();
}

struct Published {
    const char* name;
    PropertyType type;
    PropertyValue defaultValue;
};

class TrackbarPublished : public ::testing::TestWithParam<Published> {};

TEST_P(TrackbarPublished, IsRegisteredWithItsTypeAndDefault) {
    const Published& p = GetParam();
    // The class is registered by its first StaticClassInfo call, so that comes before the
    // look-up by name (the two as arguments of one call could come in either order).
    const platform::ClassInfo& registered = Info();
    ASSERT_EQ(platform::FindClass("TVexoTrackBar"), &registered);
    const platform::PropertyInfo* info = FindProperty(Info(), p.name);
    ASSERT_NE(info, nullptr) << p.name;
    EXPECT_EQ(info->type, p.type);
    ASSERT_TRUE(info->defaultValue.has_value());
    EXPECT_EQ(*info->defaultValue, p.defaultValue);

    // A new control reads back its default, so a form description leaves it out.
    TComponent* bar = Info().create(nullptr);
    EXPECT_EQ(info->read(*bar), p.defaultValue);
    Free(bar);
}

using I = std::int64_t;
using S = std::string;

INSTANTIATE_TEST_SUITE_P(
    OwnProperties, TrackbarPublished,
    ::testing::Values(Published{"Max", PropertyType::Integer, I{10}},
                      Published{"Min", PropertyType::Integer, I{0}},
                      Published{"Position", PropertyType::Integer, I{0}},
                      Published{"SmallChange", PropertyType::Integer, I{1}},
                      Published{"LargeChange", PropertyType::Integer, I{2}},
                      Published{"Orientation", PropertyType::Enum, S{"toHorizontal"}},
                      Published{"TrackSize", PropertyType::Integer, I{10}},
                      Published{"TrackStyle", PropertyType::Enum, S{"trLowered"}},
                      Published{"TrackColor", PropertyType::Color, I{0xFFFFFF}},
                      Published{"ThumbSize", PropertyType::Integer, I{20}},
                      Published{"ThumbStyle", PropertyType::Enum, S{"tsRaisedRectangle"}},
                      Published{"ThumbColor", PropertyType::Color, I{0x8000000F}},
                      Published{"TickSize", PropertyType::Integer, I{6}},
                      Published{"TickStyle", PropertyType::Enum, S{"tiRaisedSquare"}},
                      Published{"TickColor", PropertyType::Color, I{0x8000000F}},
                      Published{"TickOrientation", PropertyType::Enum, S{"toBoth"}},
                      Published{"TickInterval", PropertyType::Integer, I{1}},
                      Published{"DitherThumb", PropertyType::Boolean, true},
                      Published{"TabStop", PropertyType::Boolean, true},
                      Published{"OnChange", PropertyType::Event, S{}},
                      Published{"OnPaint", PropertyType::Event, S{}},
                      Published{"OnDrawTrack", PropertyType::Event, S{}},
                      Published{"OnDrawThumb", PropertyType::Event, S{}},
                      Published{"OnDrawTick", PropertyType::Event, S{}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each member name, in the registry's order, written through the registry, gives the value of
// that name in the code and reads back as itself.
struct EnumCase {
    const char* property;
    std::vector<std::pair<std::string, int>> members;
    std::function<int(const TVexoTrackBar&)> get;
};

TEST(TrackbarRegistration, EnumerationMembersNameTheirValues) {
    const EnumCase cases[] = {
        {"ThumbStyle",
         {{"tsUserDrawn", tsUserDrawn},
          {"tsRectangle", tsRectangle},
          {"tsRaisedRectangle", tsRaisedRectangle},
          {"tsLoweredRectangle", tsLoweredRectangle},
          {"tsSmallPointer", tsSmallPointer},
          {"tsMediumPointer", tsMediumPointer},
          {"tsLargePointer", tsLargePointer}},
         [](const TVexoTrackBar& b) { return int{b.ThumbStyle()}; }},
        {"TickStyle",
         {{"tiUserDrawn", tiUserDrawn},
          {"tiLine", tiLine},
          {"tiSquare", tiSquare},
          {"tiRaisedSquare", tiRaisedSquare},
          {"tiLoweredSquare", tiLoweredSquare}},
         [](const TVexoTrackBar& b) { return int{b.TickStyle()}; }},
        {"TrackStyle",
         {{"trUserDrawn", trUserDrawn},
          {"trFlat", trFlat},
          {"trRaised", trRaised},
          {"trLowered", trLowered}},
         [](const TVexoTrackBar& b) { return int{b.TrackStyle()}; }},
        {"Orientation",
         {{"toHorizontal", toHorizontal}, {"toVertical", toVertical}},
         [](const TVexoTrackBar& b) { return int{b.Orientation()}; }},
        {"TickOrientation",
         {{"toTopLeft", toTopLeft}, {"toBottomRight", toBottomRight}, {"toBoth", toBoth}},
         [](const TVexoTrackBar& b) { return int{b.TickOrientation()}; }},
    };
    for (const EnumCase& c : cases) {
        const platform::PropertyInfo* info = FindProperty(Info(), c.property);
        ASSERT_NE(info, nullptr) << c.property;
        std::vector<std::string> names;
        for (const auto& [name, value] : c.members)
            names.push_back(name);
        EXPECT_EQ(info->members, names) << c.property;
        TVexoTrackBar* bar = Create<TVexoTrackBar>(nullptr);
        for (const auto& [name, value] : c.members) {
            info->write(*bar, S{name}, {});
            EXPECT_EQ(c.get(*bar), value) << c.property << " " << name;
            EXPECT_EQ(info->read(*bar), PropertyValue{S{name}}) << c.property;
        }
        Free(bar);
    }
}

// clang-format off
TEST(TrackbarRegistration, TakesOverThePlatformsPublishedProperties) {
    for (const char* name :
         {"Align", "Left", "Top", "Width", "Height", "Visible", "Enabled", "Font.Height",
          "ParentFont", "ParentColor", "ParentShowHint", "TabOrder", "ShowHint", "Hint",
          "Cursor", "Ctl3D", "DragCursor", "DragMode", "HelpContext", "OnMouseDown",
          "OnMouseMove", "OnMouseUp", "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp", "OnKeyPress",
          "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnStartDrag", "OnEndDrag", "Tag"})
        EXPECT_NE(FindProperty(Info(), name), nullptr) << name;
}
// clang-format on

TEST(TrackbarRegistration, WritesGoThroughTheWriters) {
    TComponent* component = Info().create(nullptr);
    auto& bar = dynamic_cast<TVexoTrackBar&>(*component);
    const platform::ReadContext context;
    FindProperty(Info(), "ThumbStyle")->write(bar, S{"tsLargePointer"}, context);
    EXPECT_EQ(bar.ThumbSize(), 16);
    FindProperty(Info(), "Position")->write(bar, I{15}, context);
    EXPECT_EQ(bar.Position(), 10);
    FindProperty(Info(), "TickColor")->write(bar, I{0xFF}, context);
    EXPECT_EQ(bar.TickColor(), clRed);
    // The pointer's extent differs from the default, so it is stored.
    EXPECT_NE(FindProperty(Info(), "ThumbSize")->read(bar), PropertyValue(I{20}));
    Free(component);
}

TEST(TrackbarRegistration, TrackingIsReadOnlyAndNeverStored) {
    TComponent* bar = Info().create(nullptr);
    const platform::PropertyInfo* tracking = FindProperty(Info(), "Tracking");
    ASSERT_NE(tracking, nullptr);
    EXPECT_EQ(tracking->read(*bar), PropertyValue(false));
    ASSERT_TRUE(tracking->isStored);
    EXPECT_FALSE(tracking->isStored(*bar));
    EXPECT_THROW(tracking->write(*bar, true, {}), std::invalid_argument);
    Free(bar);
}

struct BadValue {
    const char* property;
    PropertyValue value;
    const char* reason;
};

class TrackbarBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(TrackbarBadValue, IsRejectedWithAReasonNamingTheProperty) {
    const BadValue& c = GetParam();
    TComponent* bar = Info().create(nullptr);
    try {
        FindProperty(Info(), c.property)->write(*bar, c.value, {});
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(c.property), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    Free(bar);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackbarBadValue,
                         ::testing::Values(BadValue{"Max", I{0x80000000LL}, "out of range"},
                                           BadValue{"ThumbStyle", S{"tsHuge"}, "tsHuge"},
                                           BadValue{"DitherThumb", I{1}, "True or False"},
                                           BadValue{"Position", S{"five"}, "integer"}));

} // namespace
