#pragma once
// platform::KeyObserver: sees every key press and release before the program handles it, as an
// assistive technology does that reads or intercepts the keyboard (a screen reader's key echo
// and its own commands).
#include "platform/screen/Screen.h"

namespace platform {

class KeyObserver {
  public:
    // Called for each KeyDown and KeyUp event before any control sees it. True consumes the
    // key: no control receives it, nor the characters a consumed press types.
    virtual bool KeyObserved(const Event& event) = 0;

  protected:
    ~KeyObserver() = default;
};

} // namespace platform
