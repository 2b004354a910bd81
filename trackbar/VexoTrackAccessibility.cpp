// How the trackbar shows itself to assistive technologies.
#include "trackbar/VexoTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

platform::AccessibleStates TVexoTrackBar::GetAccessibleStates() const {
    platform::AccessibleStates states = TCustomControl::GetAccessibleStates();
    states.Set(IsVertical() ? platform::AccessibleState::Vertical
                            : platform::AccessibleState::Horizontal);
    return states;
}

std::optional<platform::AccessibleValue> TVexoTrackBar::GetAccessibleValue() const {
    platform::AccessibleValue value{static_cast<double>(FPosition),
                                    static_cast<double>(FMin),
                                    static_cast<double>(FMax),
                                    static_cast<double>(FSmallChange),
                                    {}};
    if (FOnValueText) value.Text = ValueText(FPosition);
    return value;
}

std::string TVexoTrackBar::ValueText(int value) const {
    std::string text = std::to_string(value);
    // The sender of an event is the control itself, which a reading does not change.
    if (FOnValueText) FOnValueText(const_cast<TVexoTrackBar*>(this), value, text);
    return text;
}

bool TVexoTrackBar::SetAccessibleValue(double value) {
    if (std::isnan(value) || !EnabledWithParents()) return false;
    // Held to the Integer range before the conversion; SetPosition then clamps to Min..Max.
    const double rounded =
        std::round(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                              static_cast<double>(std::numeric_limits<int>::max())));
    SetPosition(static_cast<int>(rounded));
    return true;
}
