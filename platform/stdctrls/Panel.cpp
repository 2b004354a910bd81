/*
 * Keeps a panel's frame settings and draws it from them. The frame is three nested rings: the
 * outer bevel, a flat border and the inner bevel. AlignRect adds up their widths to place
 * children, while Paint draws the same rings in the same order, so a change to one must be made in
 * the other. Setters that can alter the rings ask for a repaint and then realign the children; the
 * registry entry at the end reaches these same setters by property name.
 */
#include "platform/stdctrls/Panel.h"
#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Widths beyond this would only draw rings outside any sensible panel; they are refused so a
// typo in a description cannot turn into a loop over millions of rings.
constexpr int MaxFrameWidth = 1000;

// Both limits are allowed: 0 and 1000 pass, -1 and 1001 throw. The setters call this before they
// store anything, so a refused value leaves the panel as it was.
void CheckWidth(const char* property, int value) {
    if (value < 0 || value > MaxFrameWidth)
        throw std::invalid_argument(std::string(property) + " must lie in 0.." +
                                    std::to_string(MaxFrameWidth) + ", not " +
                                    std::to_string(value));
}

} // namespace

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
    SetStyle(csAcceptsControls, true);
    SetBounds(0, 0, Defaults::Width, Defaults::Height);
    SetColor(Defaults::Color); // its own colour unless ParentColor is asked for
}

void TPanel::SetBevelOuter(TBevelCut value) {
    if (FBevelOuter == value) return;
    FBevelOuter = value;
    Invalidate();
    // Going to or from bvNone changes the inset by FBevelWidth, so aligned children have to move.
    AlignControls();
}

void TPanel::SetBevelInner(TBevelCut value) {
    if (FBevelInner == value) return;
    FBevelInner = value;
    Invalidate();
    AlignControls();
}

void TPanel::SetBevelWidth(int value) {
    CheckWidth("BevelWidth", value);
    if (FBevelWidth == value) return;
    FBevelWidth = value;
    Invalidate();
    AlignControls();
}

void TPanel::SetBorderWidth(int value) {
    CheckWidth("BorderWidth", value);
    if (FBorderWidth == value) return;
    FBorderWidth = value;
    Invalidate();
    AlignControls();
}

void TPanel::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    // The alignment moves only the caption, so the children need no realigning.
    Invalidate();
}

TRect TPanel::AlignRect() const {
    // A bevel set to bvNone takes no room, whatever FBevelWidth says. With both bevels on,
    // BevelWidth 2 and BorderWidth 3, the inset is 2 + 3 + 2 = 7.
    const auto bevel = [this](TBevelCut cut) { return cut == bvNone ? 0 : FBevelWidth; };
    const int inset = bevel(FBevelOuter) + FBorderWidth + bevel(FBevelInner);
    const TRect r = ClientRect();
    // On a panel smaller than its frame the rectangle becomes empty rather than inverted: with a
    // client area 10 wide from 0 and an inset of 7, Right is max(3, 7) = 7, equal to Left.
    return {r.Left + inset, r.Top + inset, std::max(r.Right - inset, r.Left + inset),
            std::max(r.Bottom - inset, r.Top + inset)};
}

void TPanel::Paint() {
    TCanvas& canvas = Canvas();
    const CanvasStateGuard keep(canvas);
    TRect r = ClientRect();
    // The same r goes through all three rings and then to the fill, so they must be drawn from the
    // outside in.
    DrawBevel(canvas, r, FBevelOuter, FBevelWidth, Color());
    Frame3D(canvas, r, {Color(), Color()}, FBorderWidth);
    DrawBevel(canvas, r, FBevelInner, FBevelWidth, Color());
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(Color());
    canvas.FillRect(r);
    if (Caption().empty()) return;
    canvas.Font.Assign(Font());
    // The fill needed a solid brush; a clear one keeps the caption's background from painting over
    // it.
    canvas.Brush.SetStyle(bsClear);
    const int x = AlignedLeft(FAlignment, r.Left, r.Right, canvas.CaptionWidth(Caption()));
    const int y = (Height() - canvas.TextHeight(Caption())) / 2;
    canvas.CaptionOut(x, y, Caption());
}

namespace {

const platform::EnumNames<TBevelCut> BevelCutNames{
    {bvNone, "bvNone"}, {bvLowered, "bvLowered"}, {bvRaised, "bvRaised"}, {bvSpace, "bvSpace"}};

} // namespace

const platform::ClassInfo& TPanel::StaticClassInfo() {
    using namespace platform;
    // The static reference makes registration happen once, on the first call. Parent is evaluated
    // as part of that, so TCustomControl's class information is obtained before TPanel is
    // registered.
    static const ClassInfo& info = RegisterClass({
        .Name = "TPanel",
        .Parent = &TCustomControl::StaticClassInfo(),
        .Create = [](TComponent* owner) -> TComponent* { return Create<TPanel>(owner); },
        .Properties =
            {
                EnumProperty<TPanel>("Alignment", AlignmentNames, &TPanel::Alignment,
                                     &TPanel::SetAlignment, Defaults::Alignment),
                EnumProperty<TPanel>("BevelInner", BevelCutNames, &TPanel::BevelInner,
                                     &TPanel::SetBevelInner, Defaults::BevelInner),
                EnumProperty<TPanel>("BevelOuter", BevelCutNames, &TPanel::BevelOuter,
                                     &TPanel::SetBevelOuter, Defaults::BevelOuter),
                IntegerProperty<TPanel>("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth,
                                        Defaults::BevelWidth),
                IntegerProperty<TPanel>("BorderWidth", &TPanel::BorderWidth,
                                        &TPanel::SetBorderWidth, Defaults::BorderWidth),
                StringProperty<TPanel>("Caption", &TControl::Caption, &TControl::SetCaption, ""),
                ColorProperty<TPanel>("Color", &TControl::Color, &TControl::SetColor,
                                      Defaults::Color),
                BooleanProperty<TPanel>("ParentColor", &TControl::ParentColor,
                                        &TControl::SetParentColor, false),
            },
    });
    return info;
}
