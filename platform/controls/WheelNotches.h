#pragma once
// Whole notches out of a wheel's turns. Touchpads and high-resolution wheels send fractions of
// a notch, which add up until they make one; a turn the other way starts afresh.
#include "platform/screen/Screen.h"
#include <cstdint>

namespace platform {

class WheelNotches {
  public:
    // The whole notches that a turn of `wheelDelta` (WheelDeltaPerNotch units, positive up or
    // to the right) completes, with what is left kept for the next turn.
    std::int64_t Take(int wheelDelta) {
        if ((FRest < 0 && wheelDelta > 0) || (FRest > 0 && wheelDelta < 0)) FRest = 0;
        const std::int64_t turned = std::int64_t{FRest} + wheelDelta;
        FRest = static_cast<int>(turned % WheelDeltaPerNotch);
        return turned / WheelDeltaPerNotch;
    }

  private:
    int FRest = 0; // the part of a notch turned but not yet taken
};

} // namespace platform
