#pragma once
// TPanel: a container with an outer and an inner bevel and an optional centred caption. It
// holds child controls, placed relative to its top-left corner, and is no tab stop.
#include "platform/controls/Control.h"
#include "platform/stdctrls/Alignment.h"
#include "platform/stdctrls/Bevel.h"

class TPanel : public TCustomControl {
  public:
    // The published defaults, written once: the fields and the constructor start from them and
    // the registry publishes them, so a form description leaves out what still has them.
    struct Defaults {
        static constexpr TBevelCut BevelOuter = bvRaised;
        static constexpr TBevelCut BevelInner = bvNone;
        static constexpr int BevelWidth = 1;
        static constexpr int BorderWidth = 0;
        static constexpr TAlignment Alignment = taCenter;
        static constexpr TColor Color = clBtnFace;
        static constexpr int Width = 185;
        static constexpr int Height = 41;
    };

  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TPanel(TComponent* owner);

  public:
    const char* ClassName() const override { return "TPanel"; }
    static const platform::ClassInfo& StaticClassInfo();

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    // Width of each bevel, and of the flat ring between them.
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // Inside the bevels and the border between them.
    TRect AlignRect() const override;

  protected:
    void Paint() override;

  private:
    TBevelCut FBevelOuter = Defaults::BevelOuter;
    TBevelCut FBevelInner = Defaults::BevelInner;
    int FBevelWidth = Defaults::BevelWidth;
    int FBorderWidth = Defaults::BorderWidth;
    TAlignment FAlignment = Defaults::Alignment;
};
