// The published properties of TControl, TWinControl, TCustomControl and TGraphicControl.
#include "platform/controls/Control.h"
#include "platform/controls/Menus.h"

using namespace platform;

namespace {

// Pairs each TAlign value listed here with the text used for the Align property. A value added to
// the enum needs its own pair here before Align has a name for it.
const platform::EnumNames<TAlign> AlignNames{{alNone, "alNone"},     {alTop, "alTop"},
                                             {alBottom, "alBottom"}, {alLeft, "alLeft"},
                                             {alRight, "alRight"},   {alClient, "alClient"}};
const platform::EnumNames<TDragMode> DragModeNames{{dmManual, "dmManual"},
                                                   {dmAutomatic, "dmAutomatic"}};
// These names carry no bit values, so their order is all that ties a name to a bit in the
// Font.Style mask. Reordering or inserting in the middle would change which style a name stands
// for.
const std::vector<std::string> kFontStyleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// The font's properties are stored only while the control does not take its parent's font.
PropertyInfo FontOnly(PropertyInfo info) {
    // Replaces whatever storage test the property came with. The cast is unchecked, so wrap only
    // properties of TControl or its descendants. With ParentFont true, all four Font entries
    // report themselves as not stored; with it false, all four are stored as far as this test
    // goes, whatever their values.
    info.IsStored = [](const TComponent& c) {
        return !static_cast<const TControl&>(c).ParentFont();
    };
    return info;
}

std::vector<PropertyInfo> ControlProperties() {
    // A default-constructed font supplies the defaults for Font.Color, Font.Height and Font.Name,
    // so they follow TFont rather than being repeated here. They are read once, while the list is
    // being built.
    const TFont defaults;
    PropertyInfo color =
        ColorProperty<TControl>("Color", &TControl::Color, &TControl::SetColor, clBtnFace);
    // The test looks only at ParentColor and does not compare the value with clBtnFace. A control
    // that has ParentColor off and happens to be clBtnFace still passes it.
    color.IsStored = [](const TComponent& c) {
        return !static_cast<const TControl&>(c).ParentColor();
    };
    PropertyInfo showHint =
        BooleanProperty<TControl>("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false);
    // ShowHint follows the same pattern, with ParentShowHint as the flag that decides.
    showHint.IsStored = [](const TComponent& c) {
        return !static_cast<const TControl&>(c).ParentShowHint();
    };
    // The initializer list copies color and showHint, so their storage tests must be set before
    // this point. Most entries pass TControl's own getter and setter; the Font entries use lambdas
    // because their values live in the object returned by Font(), one level below the control.
    // Left, Top, Width and Height pass no default, unlike HelpContext, which passes 0.
    return {
        IntegerProperty<TControl>("Left", &TControl::Left, &TControl::SetLeft),
        IntegerProperty<TControl>("Top", &TControl::Top, &TControl::SetTop),
        IntegerProperty<TControl>("Width", &TControl::Width, &TControl::SetWidth),
        IntegerProperty<TControl>("Height", &TControl::Height, &TControl::SetHeight),
        BooleanProperty<TControl>("Enabled", &TControl::Enabled, &TControl::SetEnabled, true),
        BooleanProperty<TControl>("Visible", &TControl::Visible, &TControl::SetVisible, true),
        EnumProperty<TControl>("Align", AlignNames, &TControl::Align, &TControl::SetAlign, alNone),
        color,
        BooleanProperty<TControl>("ParentColor", &TControl::ParentColor, &TControl::SetParentColor,
                                  true),
        FontOnly(ColorProperty<TControl>(
            "Font.Color", [](const TControl& c) { return c.Font().Color(); },
            [](TControl& c, TColor value) { c.Font().SetColor(value); }, defaults.Color())),
        FontOnly(IntegerProperty<TControl>(
            "Font.Height", [](const TControl& c) { return c.Font().Height(); },
            [](TControl& c, int value) { c.Font().SetHeight(value); }, defaults.Height())),
        FontOnly(StringProperty<TControl>(
            "Font.Name", [](const TControl& c) { return c.Font().Name(); },
            [](TControl& c, const std::string& value) { c.Font().SetName(value); },
            defaults.Name())),
        FontOnly(SetProperty<TControl>(
            "Font.Style", kFontStyleNames,
            [](const TControl& c) { return static_cast<std::uint32_t>(c.Font().Style().Bits); },
            [](TControl& c, std::uint32_t bits) {
                // Starts from a new set instead of the font's current one, so the incoming mask
                // replaces the whole style and is not merged into it.
                TFontStyles styles;
                // The property carries a 32-bit mask but only its low eight bits survive the cast:
                // 0x105 would become 0x05.
                styles.Bits = static_cast<std::uint8_t>(bits);
                c.Font().SetStyle(styles);
            },
            0)),
        BooleanProperty<TControl>("ParentFont", &TControl::ParentFont, &TControl::SetParentFont,
                                  true),
        StringProperty<TControl>("Hint", &TControl::Hint, &TControl::SetHint, ""),
        showHint,
        BooleanProperty<TControl>("ParentShowHint", &TControl::ParentShowHint,
                                  &TControl::SetParentShowHint, true),
        ComponentProperty<TControl, TPopupMenu>("PopupMenu", &TControl::PopupMenu,
                                                &TControl::SetPopupMenu),
        NamedIntegerProperty<TControl>("Cursor", CursorNames(), &TControl::Cursor,
                                       &TControl::SetCursor, crDefault),
        NamedIntegerProperty<TControl>("DragCursor", CursorNames(), &TControl::DragCursor,
                                       &TControl::SetDragCursor, crDrag),
        EnumProperty<TControl>("DragMode", DragModeNames, &TControl::DragMode,
                               &TControl::SetDragMode, dmManual),
        IntegerProperty<TControl>("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext,
                                  0),
        EventProperty<TControl>("OnClick", &TControl::OnClick, &TControl::SetOnClick),
        EventProperty<TControl>("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick),
        EventProperty<TControl>("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown),
        EventProperty<TControl>("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove),
        EventProperty<TControl>("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp),
        EventProperty<TControl>("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop),
        EventProperty<TControl>("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver),
        EventProperty<TControl>("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag),
        EventProperty<TControl>("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag),
    };
}

// Lists only what TWinControl adds. The TControl entries are not repeated, because the class
// record links to TControl through Parent.
std::vector<PropertyInfo> WinControlProperties() {
    PropertyInfo ctl3D =
        BooleanProperty<TWinControl>("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D, false);
    // Here the cast goes to TWinControl, since ParentCtl3D is read from that class. This test
    // therefore must not be moved to a property in the TControl list, where a graphic control
    // could reach it.
    ctl3D.IsStored = [](const TComponent& c) {
        return !static_cast<const TWinControl&>(c).ParentCtl3D();
    };
    // TabOrder is given no default, while TabStop defaults to false and ParentCtl3D to true.
    return {
        IntegerProperty<TWinControl>("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
        BooleanProperty<TWinControl>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop,
                                     false),
        ctl3D,
        BooleanProperty<TWinControl>("ParentCtl3D", &TWinControl::ParentCtl3D,
                                     &TWinControl::SetParentCtl3D, true),
        EventProperty<TWinControl>("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter),
        EventProperty<TWinControl>("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit),
        EventProperty<TWinControl>("OnKeyDown", &TWinControl::OnKeyDown,
                                   &TWinControl::SetOnKeyDown),
        EventProperty<TWinControl>("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp),
        EventProperty<TWinControl>("OnKeyPress", &TWinControl::OnKeyPress,
                                   &TWinControl::SetOnKeyPress),
    };
}

} // namespace

const ClassInfo& TControl::StaticClassInfo() {
    // The function-local static registers the class on the first call only, and later calls return
    // the same record. Evaluating Parent calls the base class's function first, so the base record
    // exists before this one is registered. The designated initializers must stay in the order in
    // which ClassInfo declares its members.
    static const ClassInfo& info = RegisterClass(
        {.Name = "TControl",
         .Parent = &TComponent::StaticClassInfo(),
         .Create = [](TComponent* owner) -> TComponent* { return Create<TControl>(owner); },
         .Properties = ControlProperties()});
    return info;
}

const ClassInfo& TWinControl::StaticClassInfo() {
    // The explicit TComponent* return type gives every class's factory the same signature,
    // whatever class it creates.
    static const ClassInfo& info = RegisterClass(
        {.Name = "TWinControl",
         .Parent = &TControl::StaticClassInfo(),
         .Create = [](TComponent* owner) -> TComponent* { return Create<TWinControl>(owner); },
         .Properties = WinControlProperties()});
    return info;
}

const ClassInfo& TCustomControl::StaticClassInfo() {
    // Adds no properties of its own. A first call here runs up the chain through TWinControl and
    // TControl to TComponent, and registration then completes from the base downwards.
    static const ClassInfo& info = RegisterClass(
        {.Name = "TCustomControl",
         .Parent = &TWinControl::StaticClassInfo(),
         .Create = [](TComponent* owner) -> TComponent* { return Create<TCustomControl>(owner); },
         .Properties = {}});
    return info;
}

const ClassInfo& TGraphicControl::StaticClassInfo() {
    // The parent is TControl, not TWinControl, so the tab, Ctl3D, focus and key entries are not in
    // this class's chain.
    static const ClassInfo& info = RegisterClass(
        {.Name = "TGraphicControl",
         .Parent = &TControl::StaticClassInfo(),
         .Create = [](TComponent* owner) -> TComponent* { return Create<TGraphicControl>(owner); },
         .Properties = {}});
    return info;
}
