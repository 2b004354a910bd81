#include "platform/controls/Control.h"

namespace {

// Attaches a control's own canvas to the area the paint cycle prepared, for one Paint.
void AttachToPaint(TCanvas& own, const TCanvas& paint) {
    own.Attach(paint.Target(), paint.Origin(), paint.ClipRect());
}

// Keeps a flag set while Paint runs, also when it throws.
class PaintingScope {
public:
    explicit PaintingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~PaintingScope() { flag_ = false; }
    PaintingScope(const PaintingScope&) = delete;
    PaintingScope& operator=(const PaintingScope&) = delete;

private:
    bool& flag_;
};

} // namespace

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

TCustomControl::~TCustomControl() { canvas_.OnChange = nullptr; }

TCanvas& TCustomControl::Canvas() {
    if (!painting_) AttachToWindow(canvas_);
    return canvas_;
}

void TCustomControl::PaintControl(TCanvas& canvas) {
    AttachToWindow(canvas_); // for the change reports
    AttachToPaint(canvas_, canvas);
    PaintingScope scope(painting_);
    Paint();
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TCanvas& TGraphicControl::Canvas() {
    if (!painting_) AttachToWindow(canvas_);
    return canvas_;
}

void TGraphicControl::PaintControl(TCanvas& canvas) {
    AttachToWindow(canvas_);
    AttachToPaint(canvas_, canvas);
    PaintingScope scope(painting_);
    Paint();
}
