#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/detail/BitmapProperty.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(const TBitmap& picture) {
    picture_.Assign(picture);
    PictureChanged();
}

void TImage::LoadPicture(std::span<const std::uint8_t> dib, const std::string& where) {
    picture_.LoadFromDib(dib, where);
    PictureChanged();
}

void TImage::PictureChanged() {
    if (autoSize_ && !picture_.Empty())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Invalidate();
}

void TImage::SetStretch(bool v) {
    if (stretch_ == v) return;
    stretch_ = v;
    Invalidate();
}

void TImage::SetCenter(bool v) {
    if (center_ == v) return;
    center_ = v;
    Invalidate();
}

void TImage::SetAutoSize(bool v) {
    if (autoSize_ == v) return;
    autoSize_ = v;
    PictureChanged();
}

void TImage::Paint() {
    if (picture_.Empty()) return;
    TCanvas& canvas = Canvas();
    canvas.SetCopyMode(cmSrcCopy);
    const TRect source{0, 0, picture_.Width(), picture_.Height()};
    if (stretch_) {
        canvas.CopyRect(ClientRect(), picture_.Canvas(), source);
        return;
    }
    const int x = center_ ? (Width() - picture_.Width()) / 2 : 0;
    const int y = center_ ? (Height() - picture_.Height()) / 2 : 0;
    canvas.Draw(x, y, picture_);
}

const platform::ClassInfo& TImage::StaticClassInfo() {
    using namespace platform;
    static const ClassInfo& info = RegisterClass({
        .name = "TImage",
        .parent = &TControl::StaticClassInfo(),
        .create = [](TComponent* owner) -> TComponent* { return Create<TImage>(owner); },
        .properties =
            {
                BooleanProperty<TImage>("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false),
                BooleanProperty<TImage>("Center", &TImage::Center, &TImage::SetCenter, false),
                BitmapDataProperty<TImage>("Picture.Data", &TImage::Picture, &TImage::SetPicture,
                                           [](const TImage& i) { return !i.Picture().Empty(); }),
                BooleanProperty<TImage>("Stretch", &TImage::Stretch, &TImage::SetStretch, false),
                BooleanProperty<TImage>("IsControl", &TImage::IsControl, &TImage::SetIsControl,
                                        false),
            },
    });
    return info;
}
