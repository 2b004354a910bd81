#pragma once
// TCanvas: pen, brush and raster operations on a surface, seen through an origin and a clip.
//
// The drawing conventions: a line never paints its end point; fills leave out the right column
// and the bottom row; Rectangle outlines with the pen and fills inside with the brush; a pattern
// brush repeats its 8 x 8 bitmap from the canvas origin; copies combine source and destination
// bit by bit by CopyMode; nothing is ever drawn outside the surface or the clip.
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Surface.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TBitmap;

enum TPenStyle : std::uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame
};
enum TPenMode : std::uint8_t {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
enum TBrushStyle : std::uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
enum TFillStyle : std::uint8_t { fsSurface, fsBorder };

// Ternary raster operations; bits 16 to 23 hold the truth table over pattern, source, destination.
using TCopyMode = std::uint32_t;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

// Whether drawing the same thing twice leaves the pixels that drawing it once does, whatever
// the colours: true for the copy-like modes (pmCopy, pmMerge, cmSrcCopy, cmSrcPaint...), false
// for those that can invert a pixel (pmNot, pmXor, cmSrcInvert, cmDstInvert...).
bool PenModeIdempotent(TPenMode mode);
bool CopyModeIdempotent(TCopyMode mode);
// Whether a copy mode's result ignores the destination, so that it hides what lay beneath
// (cmSrcCopy, cmNotSrcCopy, cmPatCopy, cmBlackness...).
bool CopyModeReplaces(TCopyMode mode);

class TPen {
  public:
    friend bool operator==(const TPen&, const TPen&) = default;
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value) { FStyle = value; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode value) { FMode = value; }

  private:
    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
    TPenMode FMode = pmCopy;
};

class TBrush {
  public:
    friend bool operator==(const TBrush&, const TBrush&) = default;
    TColor Color() const { return FColor; }
    // Assigning the colour or the style drops a pattern bitmap.
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);
    // A pattern brush: the bitmap's top-left 8 x 8 pixels (or fewer), repeated from the origin.
    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* pattern) { FBitmap = pattern; }

  private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    TBitmap* FBitmap = nullptr;
};

// The drawing state a canvas keeps from one operation to the next, apart from where it draws
// (its surface and origin): what CanvasStateGuard puts back, and what a shortcut that needs a
// plain canvas compares with a fresh one. A piece of state added here is covered by both.
class CanvasState {
  public:
    TPen Pen;
    TBrush Brush;
    TFont Font;
    static TRect NoClip() { return {-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF}; }
    // Equal in every piece, the font by its description.
    bool operator==(const CanvasState& other) const;

  protected:
    TCopyMode FCopyMode = cmSrcCopy;
    TPoint FPenPos;
    TRect FClip = NoClip();
};

class TCanvas : public CanvasState {
  public:
    TCanvas() = default;
    explicit TCanvas(platform::Surface* surface) { Attach(surface); }
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Draw on `surface`, canvas (0, 0) lying on surface pixel `origin`, and nothing outside
    // `clip` (in canvas coordinates). The surface's own bounds always clip too.
    void Attach(platform::Surface* surface, TPoint origin = {}, TRect clip = NoClip());
    void Detach() { FSurface = nullptr; }
    platform::Surface* Target() const { return FSurface; }
    TPoint Origin() const { return FOrigin; }
    TRect ClipRect() const; // in canvas coordinates, already limited to the surface
    void SetClipRect(const TRect& clip) { FClip = clip; }

    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode value) { FCopyMode = value; }
    TPoint PenPos() const { return FPenPos; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void FillRect(const TRect& r);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // The whole bitmap with its top-left on (x, y), combined by CopyMode.
    void Draw(int x, int y, const TBitmap& bitmap);
    // `picture` laid over the canvas through `mask`, both with their top-left on (x, y): each
    // pixel becomes (destination AND mask) OR picture, what drawing the mask with cmSrcAnd and
    // then the picture with cmSrcPaint leaves, whatever CopyMode is. One pass when the two are
    // of one size and neither is the canvas's own surface; those two copies otherwise.
    void DrawMasked(int x, int y, const TBitmap& mask, const TBitmap& picture);
    // Equal sizes copy; unequal sizes scale by nearest pixel. Combined by CopyMode.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
    // Saves what a picture is about to cover, then draws it: what copying `under`'s size at
    // (x, y) into `under` (its canvas's CopyRect from this canvas) and then DrawMasked (given a
    // mask) or Draw leave. A sprite put back later from `under` leaves no trace. Set up once
    // for both when the pictures are of one size, a picture without a mask is copied plainly
    // and `under`'s canvas draws plainly on all of it; a masked picture wholly in the clip is
    // saved and composed in one pass.
    void DrawSavingUnder(int x, int y, const TBitmap& picture, const TBitmap* mask, TBitmap& under);
    // Moves a sprite whose covered pixels `under` holds: puts `under` back with its top-left
    // on *from (drawn by CopyMode) unless `from` is null, then saves what lies at (x, y) into
    // `under` and draws `picture` there as DrawSavingUnder does; with `picture` null it only
    // saves, for a sprite drawn otherwise. The canvas alone chooses how.
    void MoveSprite(const TPoint* from, int x, int y, const TBitmap* picture, const TBitmap* mask,
                    TBitmap& under);
    // RGB ($00BBGGRR) of one pixel; 0xFFFFFFFF outside the surface or the clip.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // fsSurface: fills the 4-connected region of exactly `color` around (x, y) with the brush.
    // fsBorder: fills the region bounded by `color`.
    void FloodFill(int x, int y, TColor color, TFillStyle style);
    // The dotted focus outline along the edges of r, by inversion: twice restores the picture.
    void DrawFocusRect(const TRect& r);
    // The part of that outline inside `within`, as drawing it whole through a clip narrowed
    // to `within` would leave: a change to a small area puts its outline pixels right for the
    // cost of that area.
    void DrawFocusRect(const TRect& r, const TRect& within);

    // Text in Font. TextOut fills the text cell with the brush unless the brush is bsClear.
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    void TextOut(int x, int y, std::string_view text);
    void TextRect(const TRect& r, int x, int y, std::string_view text);
    // A caption with "&" marking the mnemonic: the "&" is not shown and the next character is
    // underlined; "&&" shows one "&". Widths exclude the markers.
    int CaptionWidth(std::string_view caption) const;
    void CaptionOut(int x, int y, std::string_view caption);

    // Called after every drawing operation with the surface rectangle that may have changed.
    std::function<void(const TRect&)> OnChange;

  private:
    friend class CanvasPainter;
    // Copies what lies at (x, y), as large as `under`, into `under` through its canvas.
    void SaveUnder(int x, int y, TBitmap& under) const;
    platform::Surface* FSurface = nullptr;
    TPoint FOrigin;
};

// Puts a canvas's drawing state (pen, brush, font, copy mode, pen position and clip) back as it
// was when the guard was made, however the scope is left.
class CanvasStateGuard {
  public:
    explicit CanvasStateGuard(TCanvas& canvas) : FCanvas(canvas), FSaved(canvas) {}
    ~CanvasStateGuard() { static_cast<CanvasState&>(FCanvas) = FSaved; }
    CanvasStateGuard(const CanvasStateGuard&) = delete;
    CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

  private:
    TCanvas& FCanvas;
    CanvasState FSaved;
};

// A caption as it is shown: without its "&" markers, "&&" read as one "&".
std::string ShownCaption(std::string_view caption);
