// The published properties as a stored form description reaches them: through the registry.
#include "TrackbarProbe.h"
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

using platform::FindProperty;
using platform::PropertyType;
using platform::PropertyValue;

// Every look-up below asks for the class through this function, so the registration has happened
// by then, whichever test runs first or alone.
const platform::ClassInfo& Info() {
    return TVexoTrackBar::StaticClassInfo();
}

// One expected row of the registry. The rows give integers and colours as I, enumerations as the
// member's name in an S, and booleans as bool.
struct Published {
    const char* Name;
    PropertyType Type;
    PropertyValue DefaultValue;
};

class TrackbarPublished : public ::testing::TestWithParam<Published> {};

TEST_P(TrackbarPublished, IsRegisteredWithItsTypeAndDefault) {
    const Published& p = GetParam();
    // The class is registered by its first StaticClassInfo call, so that comes before the
    // look-up by name (the two as arguments of one call could come in either order).
    const platform::ClassInfo& registered = Info();
    ASSERT_EQ(platform::FindClass("TVexoTrackBar"), &registered);
    const platform::PropertyInfo* info = FindProperty(Info(), p.Name);
    // Stops the test here when the name is unknown, because the lines below dereference info.
    ASSERT_NE(info, nullptr) << p.Name;
    EXPECT_EQ(info->Type, p.Type);
    // The default is optional, so its presence is asserted before the comparison reads through it.
    ASSERT_TRUE(info->DefaultValue.has_value());
    EXPECT_EQ(*info->DefaultValue, p.DefaultValue);

    // A new control reads back its default, so a form description leaves it out.
    TComponent* bar = Info().Create(nullptr);
    EXPECT_EQ(info->Read(*bar), p.DefaultValue);
    // The control was created with a null owner, so the test has to free it itself.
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
                      Published{"WheelMode", PropertyType::Enum, S{"wmFocused"}},
                      Published{"ClickMode", PropertyType::Enum, S{"cmPage"}},
                      Published{"ShowValueHint", PropertyType::Boolean, false},
                      Published{"OnMouseWheel", PropertyType::Event, S{}},
                      Published{"OnValueText", PropertyType::Event, S{}},
                      Published{"OnChange", PropertyType::Event, S{}},
                      Published{"OnPaint", PropertyType::Event, S{}},
                      Published{"OnDrawTrack", PropertyType::Event, S{}},
                      Published{"OnDrawThumb", PropertyType::Event, S{}},
                      Published{"OnDrawTick", PropertyType::Event, S{}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each member name, in the registry's order, written through the registry, gives the value of
// that name in the code and reads back as itself.
struct EnumCase {
    const char* Property;
    // The order matters: the names are compared as one sequence with the member list of the
    // registry.
    std::vector<std::pair<std::string, int>> Members;
    // Reads the value through the control's own typed getter. A registry that mixed up two members
    // the same way in reading and writing would still read back the right name, but not pass this
    // check.
    std::function<int(const TVexoTrackBar&)> Get;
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
        {"WheelMode",
         {{"wmNone", wmNone}, {"wmFocused", wmFocused}, {"wmHover", wmHover}},
         [](const TVexoTrackBar& b) { return int{b.WheelMode()}; }},
        {"ClickMode",
         {{"cmPage", cmPage}, {"cmJump", cmJump}},
         [](const TVexoTrackBar& b) { return int{b.ClickMode()}; }},
    };
    for (const EnumCase& c : cases) {
        const platform::PropertyInfo* info = FindProperty(Info(), c.Property);
        ASSERT_NE(info, nullptr) << c.Property;
        std::vector<std::string> names;
        for (const auto& [name, value] : c.Members)
            names.push_back(name);
        // Compares whole lists, so a missing, an additional or a reordered member fails, not just
        // a misspelt one.
        EXPECT_EQ(info->Members, names) << c.Property;
        // Each property gets a new control, so its first write starts from the defaults and not
        // from what another property's writes left. For Orientation, writing "toHorizontal"
        // therefore meets the value already held, and "toVertical" is the write that changes it.
        TVexoTrackBar* bar = Create<TVexoTrackBar>(nullptr);
        for (const auto& [name, value] : c.Members) {
            info->Write(*bar, S{name}, {});
            EXPECT_EQ(c.Get(*bar), value) << c.Property << " " << name;
            EXPECT_EQ(info->Read(*bar), PropertyValue{S{name}}) << c.Property;
        }
        Free(bar);
    }
}

// clang-format off
TEST(TrackbarRegistration, TakesOverThePlatformsPublishedProperties) {
    // Only the presence of each name is checked here, not its type or default. A nested property
    // such as Font.Height is looked up by its full dotted name.
    for (const char* name :
         {"Align", "Left", "Top", "Width", "Height", "Visible", "Enabled", "Font.Height",
          "ParentFont", "ParentColor", "ParentShowHint", "TabOrder", "ShowHint", "Hint",
          "Cursor", "Ctl3D", "DragCursor", "DragMode", "HelpContext", "OnMouseDown",
          "OnMouseMove", "OnMouseUp", "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp", "OnKeyPress",
          "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnStartDrag", "OnEndDrag", "Tag"})
        EXPECT_NE(FindProperty(Info(), name), nullptr) << name;
}
// clang-format on

// Its registry parent is its C++ base, yet it publishes only the base's properties it names, in
// its own order, as stored descriptions have them.
TEST(TrackbarRegistration, ItsParentIsItsBaseWhosePropertiesItPicks) {
    // Compares addresses: the parent must be the very entry that the base class returns, not one
    // with equal contents.
    EXPECT_EQ(Info().Parent, &TCustomControl::StaticClassInfo());
    for (const char* name : {"Color", "ParentCtl3D"}) {
        // Both halves are needed. Finding the name in the parent proves that the base does publish
        // it, so its absence below means that the trackbar leaves it out and that the look-up does
        // not fall back to the parent.
        EXPECT_NE(FindProperty(*Info().Parent, name), nullptr) << name;
        EXPECT_EQ(FindProperty(Info(), name), nullptr) << name;
    }
    std::vector<std::string> names;
    for (const platform::PropertyInfo* p : platform::AllProperties(Info()))
        names.push_back(p->Name);
    // Guards the range below, which would run past the end of a shorter list.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"Tag", "Align", "Left", "Top"}));
    // TabStop has a row among the trackbar's own properties above; if the base's were listed as
    // well, the count would be 2.
    EXPECT_EQ(std::count(names.begin(), names.end(), "TabStop"), 1);
}

// Writing through the registry must have the same side effects as calling the setters, so each
// value here is chosen to show one.
TEST(TrackbarRegistration, WritesGoThroughTheWriters) {
    TComponent* component = Info().Create(nullptr);
    // The cast to a reference throws if the registry created some other class, so the typed
    // getters below are never called on a wrong object.
    auto& bar = dynamic_cast<TVexoTrackBar&>(*component);
    const platform::ReadContext context;
    FindProperty(Info(), "ThumbStyle")->Write(bar, S{"tsLargePointer"}, context);
    // Only the style was written, yet the size went from its default of 20 to 16: the style's
    // writer sets the extent that belongs to the pointer.
    EXPECT_EQ(bar.ThumbSize(), 16);
    // Max is still 10, so the written 15 is clamped to 10. A write that went straight to the field
    // would leave 15.
    FindProperty(Info(), "Position")->Write(bar, I{15}, context);
    EXPECT_EQ(bar.Position(), 10);
    FindProperty(Info(), "TickColor")->Write(bar, I{0xFF}, context);
    EXPECT_EQ(bar.TickColor(), clRed);
    // The pointer's extent differs from the default, so it is stored.
    EXPECT_NE(FindProperty(Info(), "ThumbSize")->Read(bar), PropertyValue(I{20}));
    Free(component);
}

TEST(TrackbarRegistration, TrackingIsReadOnlyAndNeverStored) {
    TComponent* bar = Info().Create(nullptr);
    const platform::PropertyInfo* tracking = FindProperty(Info(), "Tracking");
    ASSERT_NE(tracking, nullptr);
    EXPECT_EQ(tracking->Read(*bar), PropertyValue(false));
    // The predicate itself is checked before it is called on the next line.
    ASSERT_TRUE(tracking->IsStored);
    EXPECT_FALSE(tracking->IsStored(*bar));
    // The value has the property's own type, a boolean, so the refusal comes from the property
    // being read-only and not from a mismatch of types.
    EXPECT_THROW(tracking->Write(*bar, true, {}), std::invalid_argument);
    Free(bar);
}

struct BadValue {
    const char* Property;
    PropertyValue Value;
    // A fragment that the error message must contain, not the whole message.
    const char* Reason;
};

class TrackbarBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(TrackbarBadValue, IsRejectedWithAReasonNamingTheProperty) {
    const BadValue& c = GetParam();
    TComponent* bar = Info().Create(nullptr);
    // A try block instead of EXPECT_THROW, because the text of the exception is examined too.
    try {
        FindProperty(Info(), c.Property)->Write(*bar, c.Value, {});
        // Reached only if Write returned normally. ADD_FAILURE records the failure without leaving
        // the test, so the control is still freed below.
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(c.Property), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
    }
    Free(bar);
}

// Each row is refused for a different reason. 0x80000000 is 2147483648, one more than the largest
// signed 32-bit integer; "tsHuge" is no member of the enumeration, and the message must quote it;
// the integer 1 is not taken for True; and a text is not parsed as a number. There is no naming
// function here, so the cases are numbered from 0.
INSTANTIATE_TEST_SUITE_P(Cases, TrackbarBadValue,
                         ::testing::Values(BadValue{"Max", I{0x80000000LL}, "out of range"},
                                           BadValue{"ThumbStyle", S{"tsHuge"}, "tsHuge"},
                                           BadValue{"DitherThumb", I{1}, "True or False"},
                                           BadValue{"Position", S{"five"}, "integer"}));

} // namespace
