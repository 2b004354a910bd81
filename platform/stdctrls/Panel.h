#pragma once
// TPanel: a container with an outer and an inner bevel and an optional centred caption. It
// holds child controls, placed relative to its top-left corner, and is no tab stop.
#include "platform/controls/Control.h"
#include "platform/stdctrls/Alignment.h"
#include "platform/stdctrls/Bevel.h"

class TPanel : public TCustomControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TPanel(TComponent* owner);

  public:
    const char* ClassName() const override { return "TPanel"; }
    static const platform::ClassInfo& StaticClassInfo();

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut v);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut v);
    // Width of each bevel, and of the flat ring between them.
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int v);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v);

  protected:
    void Paint() override;

  private:
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};
