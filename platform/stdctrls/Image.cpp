/*
 * Holds a bitmap and draws it stretched, centred or from the top-left corner. Both ways of
 * replacing the picture end in PictureChanged, which fits the control to it under AutoSize and
 * asks for a repaint. Paint reads the flags and the size afresh, so a change of Stretch or Center
 * needs no more than a repaint.
 */
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/detail/BitmapProperty.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(const TBitmap& picture) {
    FPicture.Assign(picture);
    PictureChanged();
}

void TImage::LoadPicture(std::span<const std::uint8_t> dib, const std::string& where) {
    FPicture.LoadFromDib(dib, where);
    PictureChanged();
}

void TImage::PictureChanged() {
    // An empty picture leaves the size alone, so clearing an auto-sized image does not shrink it
    // to 0 by 0.
    if (FAutoSize && !FPicture.Empty())
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    Invalidate();
}

void TImage::SetStretch(bool value) {
    if (FStretch == value) return;
    FStretch = value;
    Invalidate();
}

void TImage::SetCenter(bool value) {
    if (FCenter == value) return;
    FCenter = value;
    Invalidate();
}

void TImage::SetAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    PictureChanged();
}

void TImage::Paint() {
    if (FPicture.Empty()) return;
    TCanvas& canvas = Canvas();
    canvas.SetCopyMode(cmSrcCopy);
    const TRect source{0, 0, FPicture.Width(), FPicture.Height()};
    // Stretch wins over Center: the picture then fills the client area and nothing is left to
    // centre.
    if (FStretch) {
        canvas.CopyRect(ClientRect(), FPicture.Canvas(), source);
        return;
    }
    // A picture larger than the control gets a negative offset and loses as much on both sides:
    // width 105 and a picture of 205 give x = -50.
    const int x = FCenter ? (Width() - FPicture.Width()) / 2 : 0;
    const int y = FCenter ? (Height() - FPicture.Height()) / 2 : 0;
    canvas.Draw(x, y, FPicture);
}

const platform::ClassInfo& TImage::StaticClassInfo() {
    using namespace platform;
    static const ClassInfo& info = RegisterClass({
        .Name = "TImage",
        .Parent = &TGraphicControl::StaticClassInfo(),
        .Create = [](TComponent* owner) -> TComponent* { return Create<TImage>(owner); },
        .Properties =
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
