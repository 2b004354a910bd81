#include "platform/stdctrls/Bevel.h"

namespace {

void FillWith(TCanvas& canvas, const TRect& r, TColor color) {
    canvas.Brush.SetColor(color);
    canvas.FillRect(r);
}

} // namespace

void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
    const TBrushStyle oldStyle = canvas.Brush.Style();
    const TColor oldColor = canvas.Brush.Color();
    canvas.Brush.SetStyle(bsSolid);
    for (int ring = 0; ring < width && !rect.IsEmpty(); ++ring) {
        const auto [l, t, r, b] = rect;
        FillWith(canvas, {l, t, r - 1, t + 1}, topLeft);     // top, without the top-right corner
        FillWith(canvas, {l, t, l + 1, b - 1}, topLeft);     // left, without the bottom-left one
        FillWith(canvas, {r - 1, t, r, b}, bottomRight);     // right, whole
        FillWith(canvas, {l, b - 1, r, b}, bottomRight);     // bottom, whole
        rect = ShrinkRect(rect, 1, 1);
    }
    canvas.Brush.SetColor(oldColor);
    canvas.Brush.SetStyle(oldStyle);
}

void DrawBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width, TColor face) {
    switch (cut) {
    case bvNone: return;
    case bvLowered: Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, width); return;
    case bvRaised: Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, width); return;
    case bvSpace: Frame3D(canvas, rect, face, face, width); return;
    }
}

TRect DrawButtonFace(TCanvas& canvas, const TRect& rect, ButtonLook look) {
    TRect r = rect;
    if (look.framed || look.pushed) Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
    if (look.pushed) {
        Frame3D(canvas, r, clBtnShadow, clBtnShadow, 1);
    } else {
        Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
        Frame3D(canvas, r, cl3DLight, clBtnShadow, 1);
    }
    if (!r.IsEmpty()) {
        const TBrushStyle oldStyle = canvas.Brush.Style();
        const TColor oldColor = canvas.Brush.Color();
        canvas.Brush.SetStyle(bsSolid);
        canvas.Brush.SetColor(clBtnFace);
        canvas.FillRect(r);
        canvas.Brush.SetColor(oldColor);
        canvas.Brush.SetStyle(oldStyle);
    }
    return r;
}

int ButtonCaptionOffset(ButtonLook look) { return look.pushed ? 1 : 0; }

TRect ShrinkRect(const TRect& r, int dx, int dy) {
    return {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
}
