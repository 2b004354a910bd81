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

// The paint cycle presents the whole painted area afterwards, so the drawing done inside it
// reports no changes of its own.
void TCustomControl::PaintControl(TCanvas& canvas) {
    AttachToPaint(canvas_, canvas);
    canvas_.OnChange = nullptr;
    PaintingScope scope(painting_);
    Paint();
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TCanvas& TGraphicControl::Canvas() {
    if (!painting_) AttachToWindow(canvas_);
    return canvas_;
}

void TGraphicControl::PaintControl(TCanvas& canvas) {
    AttachToPaint(canvas_, canvas);
    canvas_.OnChange = nullptr;
    PaintingScope scope(painting_);
    Paint();
}
