#pragma once
// TVexoTrackBar: a trackbar with classic 3-D looks. The user picks an integer Position between
// Min and Max by dragging a thumb along a track, by clicking beside the thumb to page, or with
// the arrow and page keys.
//
// How the control is put together:
// - Writers compare, store, rebuild exactly the derived data that depend on the property (the
//   thumb, tick and pattern images, the geometry) and ask for a full repaint. Only SetPosition
//   at run time redraws the thumb alone: DrawThumb puts back the background saved under its
//   old place and saves the background under the new one.
// - Painting never rebuilds anything; it only copies the prepared images and draws lines.
// - The four build steps of construction (MakeThumbBitmap, CalcTrackRect, MakeTickBitmap,
//   MakeDitherBitmap) run in AfterConstruction, which Create<T> calls once every constructor
//   has finished, so a descendant's overrides are reached while the control is being built.
//   The constructor is protected, so the control is made with Create<TVexoTrackBar>(owner)
//   (or CreateOwned) and a bare `new`, which would leave it without images, does not compile.
//
// Choices made where the rules leave room:
// - OnChange: SetPosition raises it through Change whenever the stored Position after clamping
//   differs from the value before the call, at run time and in design mode, after the thumb
//   has been redrawn (or the repaint asked for). SetMin and SetMax adjust FPosition without it.
// - Max = Min: every value maps to the start of the travel, and dragging gives Min.
// - TickInterval below 1: the tick loop cannot advance, so one tick is drawn, for Min. A tick
//   sequence that would step past the largest Integer ends there.
// - FTravel of 0 or less while dragging: the thumb has no room to move, so a drag leaves
//   Position as it is.
// - Products of ranges and sizes are formed in 64 bits (the drag mapping in 128) and results
//   are held to the Integer range, so huge ranges and sizes never overflow. Steps of the keys
//   and of paging saturate at the ends of the Integer range.
// - Ticks: only the tick pixels that can show are visited: a user-drawn tick's pixel must lie
//   inside the control and on its window, a line or square must touch such pixels. The values
//   whose ticks land on one pixel along the axis are drawn as one: once where drawing twice
//   leaves what drawing once does (the copy-like pen and copy modes), else once for an odd
//   count and twice for an even one, which leaves the picture of drawing each of them (pmNot,
//   pmXor, cmSrcInvert...). OnDrawTick is raised at most once per pixel along the axis and
//   row, for the first value that lands on it; a range with no more values than the travel
//   has pixels still gets one call per value. So a paint takes time in proportion to the
//   control's pixels on its window, whatever the range, the ThumbSize or the control's width.
// - The thumb and tick images are limited to MaxImageExtent pixels a side, so an absurd
//   ThumbSize or TickSize cannot exhaust memory; the geometry still uses the sizes as written.
//   A thumb drawing composes only the part of the thumb the canvas can show, except for a
//   patterned face (disabled, DitherThumb), whose flood fill needs the whole picture.
#include "platform/controls/Control.h"
#include "platform/controls/WheelNotches.h"
#include "platform/graphics/Bitmap.h"
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

enum TOrientation : std::uint8_t { toHorizontal = 0, toVertical = 1 };
enum TTrackStyle : std::uint8_t { trUserDrawn = 0, trFlat = 1, trRaised = 2, trLowered = 3 };
enum TThumbStyle : std::uint8_t {
    tsUserDrawn = 0,
    tsRectangle = 1,
    tsRaisedRectangle = 2,
    tsLoweredRectangle = 3,
    tsSmallPointer = 4,
    tsMediumPointer = 5,
    tsLargePointer = 6
};
enum TTickStyle : std::uint8_t {
    tiUserDrawn = 0,
    tiLine = 1,
    tiSquare = 2,
    tiRaisedSquare = 3,
    tiLoweredSquare = 4
};
enum TTickOrientation : std::uint8_t { toTopLeft = 0, toBottomRight = 1, toBoth = 2 };
// Which trackbar the mouse wheel moves: none, the focused one (so that scrolling past never
// changes it), or the one under the pointer, focused or not.
enum TWheelMode : std::uint8_t { wmNone = 0, wmFocused = 1, wmHover = 2 };
// What a left press beside the thumb does: page by LargeChange, or jump the thumb's centre to
// the pointer and drag it from there.
enum TClickMode : std::uint8_t { cmPage = 0, cmJump = 1 };

// Sender is always the trackbar and Canvas always its own canvas.
using TDrawTrackEvent = std::function<void(TObject* sender, TCanvas& canvas)>;
using TDrawThumbEvent = std::function<void(TObject* sender, TCanvas& canvas, int x, int y)>;
using TDrawTickEvent =
    std::function<void(TObject* sender, TCanvas& canvas, int x, int y, int position)>;
// The words for a value: `text` comes in as the number and may be replaced ("50 %", "-3 dB").
using TValueTextEvent = std::function<void(TObject* sender, int value, std::string& text)>;

class THintWindow;
namespace vexotrack {
class DisabledThumbFace;
class ValueHint;
} // namespace vexotrack

class TVexoTrackBar : public TCustomControl {
  public:
    // FLastThumbX and FLastThumbY hold this while no thumb has been drawn since the last paint.
    static constexpr int NoThumbDrawn = 0x7FFFFFFF;
    // The largest side of a thumb or tick image.
    static constexpr int MaxImageExtent = 2048;

    // The published defaults, written once: the fields and the constructor start from them and
    // the registry publishes them, so a form description leaves out what still has them.
    struct Defaults {
        static constexpr int Max = 10;
        static constexpr int Min = 0;
        static constexpr int Position = 0;
        static constexpr int SmallChange = 1;
        static constexpr int LargeChange = 2;
        static constexpr TOrientation Orientation = toHorizontal;
        static constexpr int TrackSize = 10;
        static constexpr TTrackStyle TrackStyle = trLowered;
        static constexpr TColor TrackColor = clWhite;
        static constexpr int ThumbSize = 20;
        static constexpr TThumbStyle ThumbStyle = tsRaisedRectangle;
        static constexpr TColor ThumbColor = clBtnFace;
        static constexpr int TickSize = 6;
        static constexpr TTickStyle TickStyle = tiRaisedSquare;
        static constexpr TColor TickColor = clBtnFace;
        static constexpr TTickOrientation TickOrientation = toBoth;
        static constexpr int TickInterval = 1;
        static constexpr bool DitherThumb = true;
        static constexpr TWheelMode WheelMode = wmFocused;
        static constexpr TClickMode ClickMode = cmPage;
        static constexpr bool ShowValueHint = false;
        static constexpr bool TabStop = true;
        static constexpr int Width = 150;
        static constexpr int Height = 50;
    };

  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TVexoTrackBar(TComponent* owner);

  public:
    ~TVexoTrackBar() override;
    void AfterConstruction() override;
    const char* ClassName() const override { return "TVexoTrackBar"; }
    // "TVexoTrackBar" with its published properties, registered on the first call.
    static const platform::ClassInfo& StaticClassInfo();

    int Max() const { return FMax; }
    void SetMax(int value);
    int Min() const { return FMin; }
    void SetMin(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int value) { FSmallChange = value; }
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int value) { FLargeChange = value; }
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation value);
    int TrackSize() const { return FTrackSize; }
    void SetTrackSize(int value);
    TTrackStyle TrackStyle() const { return FTrackStyle; }
    void SetTrackStyle(TTrackStyle value);
    TColor TrackColor() const { return FTrackColor; }
    void SetTrackColor(TColor value);
    int ThumbSize() const { return FThumbSize; }
    void SetThumbSize(int value);
    TThumbStyle ThumbStyle() const { return FThumbStyle; }
    void SetThumbStyle(TThumbStyle value);
    TColor ThumbColor() const { return FThumbColor; }
    void SetThumbColor(TColor value);
    int TickSize() const { return FTickSize; }
    void SetTickSize(int value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);
    TColor TickColor() const { return FTickColor; }
    void SetTickColor(TColor value);
    TTickOrientation TickOrientation() const { return FTickOrientation; }
    void SetTickOrientation(TTickOrientation value);
    int TickInterval() const { return FTickInterval; }
    void SetTickInterval(int value);
    bool DitherThumb() const { return FDitherThumb; }
    void SetDitherThumb(bool value);
    bool Tracking() const { return FTracking; }
    TWheelMode WheelMode() const { return FWheelMode; }
    void SetWheelMode(TWheelMode value) { FWheelMode = value; }
    TClickMode ClickMode() const { return FClickMode; }
    void SetClickMode(TClickMode value) { FClickMode = value; }
    // Whether a hint window beside the thumb shows ValueText while the thumb is dragged (until
    // the release) or stepped by keys, the wheel or a click (for 2.5 seconds), following the
    // thumb.
    bool ShowValueHint() const { return FShowValueHint; }
    void SetShowValueHint(bool value);
    // The hint window that shows the value; nullptr while none has shown.
    const THintWindow* ValueHintWindow() const;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }
    const TNotifyEvent& OnPaint() const { return FOnPaint; }
    void SetOnPaint(TNotifyEvent value) { FOnPaint = std::move(value); }
    const TDrawTrackEvent& OnDrawTrack() const { return FOnDrawTrack; }
    void SetOnDrawTrack(TDrawTrackEvent value) { FOnDrawTrack = std::move(value); }
    const TDrawThumbEvent& OnDrawThumb() const { return FOnDrawThumb; }
    void SetOnDrawThumb(TDrawThumbEvent value) { FOnDrawThumb = std::move(value); }
    const TDrawTickEvent& OnDrawTick() const { return FOnDrawTick; }
    void SetOnDrawTick(TDrawTickEvent value) { FOnDrawTick = std::move(value); }
    const TValueTextEvent& OnValueText() const { return FOnValueText; }
    void SetOnValueText(TValueTextEvent value) { FOnValueText = std::move(value); }
    // The text for `value`: the number, as OnValueText words it.
    std::string ValueText(int value) const;

    // The value-to-pixel and mouse-to-value mappings, from the cached geometry and the current
    // Min and Max. Coordinates are client pixels.
    //
    // Distance of the pointing line of `value` from the pointing line at the leading end.
    int ScaledValue(int value) const;
    // Along the axis: the x of the tick of `value` when horizontal, its y when vertical.
    int TickPixel(int value) const;
    // Top-left corner of the thumb drawn for `value`, centred across the axis.
    TPoint ThumbCorner(int value) const;
    // Start across the axis of the top or left tick row (far = false) or of the bottom or
    // right one (far = true).
    int TickRowStart(bool far) const;
    // The value for a pointer at (X, Y) while the thumb is dragged, before clamping.
    int ValueFromPointer(int x, int y) const;

    // To assistive technologies: a slider whose value is Position in Min..Max, stepped by
    // SmallChange, with its text from OnValueText when there is a handler. A value set from there
    // goes through SetPosition, rounded to the nearest Integer, and only while the trackbar is
    // enabled.
    platform::AccessibleRole GetAccessibleRole() const override {
        return platform::AccessibleRole::Slider;
    }
    platform::AccessibleStates GetAccessibleStates() const override;
    std::optional<platform::AccessibleValue> GetAccessibleValue() const override;
    bool SetAccessibleValue(double value) override;

    // Platform hooks.
    void KeyDown(std::uint16_t& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoExit() override;
    // After OnMouseWheel, as WheelMode allows: one notch steps SmallChange, with Shift
    // LargeChange; up, or right on a horizontal wheel, goes toward Max. Fractions of a notch
    // add up until they make one, and a turn the other way starts afresh.
    bool MouseWheel(bool horizontal, TShiftState shift, int wheelDelta, TPoint mousePos) override;

  protected:
    // The steps a descendant may replace, in their slot order.
    virtual void CalcTrackRect();
    virtual void MakeTickBitmap();
    virtual void MakeThumbBitmap();
    virtual void MakeDitherBitmap();
    virtual void DrawTrack();
    virtual void DrawTicks();
    virtual void DrawThumb();
    virtual void Change();
    virtual void DoDrawTrack();
    virtual void DoDrawThumb(int x, int y);
    virtual void DoDrawTick(int x, int y, int position);

    void Paint() override;
    void WMGetDlgCode(TMessage& message) override;
    void WMSize(TMessage& message) override;
    void CMCtl3DNotify(TMessage& message) override;
    void CMEnabledNotify(TMessage& message) override;
    void CMVisibleChanged(TMessage& message) override;

    // Frees the five images in their order (thumb, back, mask, tick, pattern), clearing each.
    void FreeBitmaps();
    // Records where DrawThumb drew the thumb: the corner where the saved background belongs and
    // the rectangle that mouse presses hit-test.
    void RecordThumb(TPoint corner, const TRect& thumbRect);

    // What the build and drawing steps hand on to a descendant that replaces one of them: the
    // images, made by the control and filled by the builders (null only after FreeBitmaps); the
    // geometry CalcTrackRect computes; the thumb's offset, and its size under the pointer
    // styles, as MakeThumbBitmap sets them without the writers' rebuilds; and where DrawThumb
    // drew the thumb last (see RecordThumb; NoThumbDrawn in both coordinates while none has
    // been drawn since the last paint).
    TBitmap* ThumbBitmap() const { return FThumbBitmap.get(); }
    TBitmap* BackBitmap() const { return FBackBitmap.get(); }
    TBitmap* MaskBitmap() const { return FMaskBitmap.get(); }
    TBitmap* TickBitmap() const { return FTickBitmap.get(); }
    TBitmap* DitherBitmap() const { return FDitherBitmap.get(); }
    const TRect& TrackRect() const { return FTrackRect; }
    int Travel() const { return FTravel; }
    int Margin() const { return FMargin; }
    void SetTrackGeometry(const TRect& trackRect, int travel, int margin);
    int ThumbOffset() const { return FThumbOffset; }
    void SetThumbOffset(int value) { FThumbOffset = value; }
    void StoreThumbSize(int value) { FThumbSize = value; }
    TPoint LastThumbCorner() const { return {FLastThumbX, FLastThumbY}; }
    const TRect& ThumbRect() const { return FThumbRect; }

  private:
    int FMax = Defaults::Max;
    int FMin = Defaults::Min;
    int FPosition = Defaults::Position;
    int FSmallChange = Defaults::SmallChange;
    int FLargeChange = Defaults::LargeChange;
    TOrientation FOrientation = Defaults::Orientation;
    int FTrackSize = Defaults::TrackSize;
    TTrackStyle FTrackStyle = Defaults::TrackStyle;
    TColor FTrackColor = Defaults::TrackColor;
    int FThumbSize = Defaults::ThumbSize;
    TThumbStyle FThumbStyle = Defaults::ThumbStyle;
    TColor FThumbColor = Defaults::ThumbColor;
    int FTickSize = Defaults::TickSize;
    TTickStyle FTickStyle = Defaults::TickStyle;
    TColor FTickColor = Defaults::TickColor;
    TTickOrientation FTickOrientation = Defaults::TickOrientation;
    int FTickInterval = Defaults::TickInterval;
    bool FDitherThumb = Defaults::DitherThumb;
    bool FTracking = false;
    TWheelMode FWheelMode = Defaults::WheelMode;
    TClickMode FClickMode = Defaults::ClickMode;
    bool FShowValueHint = Defaults::ShowValueHint;
    platform::WheelNotches FWheelNotches;
    // Whether the focus outline is on the screen, drawn by the last paint.
    bool FOutlineShown = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnPaint;
    TDrawTrackEvent FOnDrawTrack;
    TDrawThumbEvent FOnDrawThumb;
    TDrawTickEvent FOnDrawTick;
    TValueTextEvent FOnValueText;
    TRect FTrackRect;
    int FTravel = 0;
    int FMargin = 0;
    int FLastThumbX = 0;
    int FLastThumbY = 0;
    int FThumbOffset = 0;
    TRect FThumbRect;
    std::unique_ptr<TBitmap> FThumbBitmap;
    std::unique_ptr<TBitmap> FBackBitmap;
    std::unique_ptr<TBitmap> FMaskBitmap;
    std::unique_ptr<TBitmap> FTickBitmap;
    std::unique_ptr<TBitmap> FDitherBitmap;
    // The thumb is composed here off the screen, kept from move to move.
    TBitmap FWorkBitmap;
    std::unique_ptr<vexotrack::DisabledThumbFace> FDisabledFace;
    std::unique_ptr<vexotrack::ValueHint> FValueHint; // made at the first showing

    bool IsVertical() const { return FOrientation == toVertical; }
    static bool IsPointerThumb(TThumbStyle style) {
        return style == tsSmallPointer || style == tsMediumPointer || style == tsLargePointer;
    }
    void RebuildThumbAndGeometry();
    // An inclusive range of tick pixels along the axis; empty when First > Last.
    struct TickPixels {
        int First;
        int Last;
    };
    TickPixels TickPixelsInSight();
    TickPixels SquareSpan(int pixel) const;
    static TickPixels Uncovered(TickPixels span, TickPixels cover);
    void DrawTickRows(int pixel, int value, int times, TickPixels part);
    void DrawTick(int pixel, int rowStart, int value, TickPixels part);
    class LiftedOutline {
      public:
        LiftedOutline(TVexoTrackBar& bar, TCanvas& canvas, const TRect& from, const TRect& to);
        ~LiftedOutline();
        LiftedOutline(const LiftedOutline&) = delete;
        LiftedOutline& operator=(const LiftedOutline&) = delete;

      private:
        void Invert(TCanvas& canvas, std::size_t first = 0) const;
        TVexoTrackBar& FBar;
        TCanvas& FCanvas;
        std::array<TRect, 2> FAreas{};
        bool FShown;
    };
    static TRect PlaceOf(const TBitmap& image, TPoint corner);
    bool Patterned() const;
    const TBitmap* PictureOnCanvas(const TCanvas& canvas);
    const TBitmap* Picture(bool keep);
    static bool KeepsWork(const TRect& part);
    void DrawComposedThumb(TCanvas& canvas, TPoint corner);
    void ComposeThumb(TBitmap& work, TPoint from, const TBitmap& picture);
    void StepPosition(std::int64_t delta);
    // After a drag or a step by the user: the value hint shows the value beside the thumb,
    // when ShowValueHint asks for it.
    void ShowValueHintNow();
    void HideValueHint();
};
