/*
 * Turns bevel cuts and button states into colour rings for Frame3D, which shrinks the rectangle it
 * is given, so nested rings need no arithmetic here.
 */
#include "platform/stdctrls/Bevel.h"

void DrawBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width, TColor face) {
    switch (cut) {
    case bvNone:
        return;
    case bvLowered:
        Frame3D(canvas, rect, {clBtnShadow, clBtnHighlight}, width);
        return;
    case bvRaised:
        Frame3D(canvas, rect, {clBtnHighlight, clBtnShadow}, width);
        return;
    case bvSpace:
        Frame3D(canvas, rect, {face, face}, width);
        return;
    }
}

TRect DrawButtonFace(TCanvas& canvas, const TRect& rect, ButtonLook look) {
    TRect r = rect;
    // A pushed button gets the black ring even when Framed is false. Each ring shrinks r, so the
    // next one lands inside it and the fill covers what remains.
    if (look.Framed || look.Pushed) Frame3D(canvas, r, FrameRing{clWindowFrame, clWindowFrame});
    if (look.Pushed)
        Frame3D(canvas, r, FrameRing{clBtnShadow, clBtnShadow});
    else
        Frame3D(canvas, r, FrameColors{{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}});
    if (!r.IsEmpty()) {
        const CanvasStateGuard keep(canvas);
        canvas.Brush.SetStyle(bsSolid);
        canvas.Brush.SetColor(clBtnFace);
        canvas.FillRect(r);
    }
    return r;
}

int ButtonCaptionOffset(ButtonLook look) {
    return look.Pushed ? 1 : 0;
}
