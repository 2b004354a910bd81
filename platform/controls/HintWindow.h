#pragma once
// THintWindow: the small window that shows a control's hint, a popup of the screen that never
// takes activation or the focus.
#include "platform/controls/Control.h"
#include <string>

class THintWindow : public TCustomControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit THintWindow(TComponent* owner);

  public:
    const char* ClassName() const override { return "THintWindow"; }

    // The window's size for `text`, at (0, 0): the text with two pixels of margin and a frame
    // of one all round.
    TRect CalcHintRect(const std::string& text) const;
    // Shows `text` in `bounds` (on the desktop), above the window `owner`.
    void ActivateHint(const TRect& bounds, const std::string& text, platform::WindowId owner);

  protected:
    // The frame in clWindowFrame, the face in Color, the text in the font's colour.
    void Paint() override;
};
