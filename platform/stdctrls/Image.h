#pragma once
// TImage: shows a picture, as it is from the top-left corner, centred, or stretched to fill the
// control. Where the picture does not reach, the parent shows through.
#include "platform/controls/Control.h"
#include "platform/graphics/Bitmap.h"
#include <cstdint>
#include <span>

class TImage : public TGraphicControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TImage(TComponent* owner);

  public:
    const char* ClassName() const override { return "TImage"; }
    static const platform::ClassInfo& StaticClassInfo();

    const TBitmap& Picture() const { return FPicture; }
    void SetPicture(const TBitmap& picture);
    // Decodes a device-independent bitmap (with or without its file header); `where` names
    // the data in errors (EInvalidGraphic), and the picture stays as it was then.
    void LoadPicture(std::span<const std::uint8_t> dib, const std::string& where = "Picture.Data");

    // Scale the picture to the whole control (nearest pixel).
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    // Without Stretch: place the picture in the middle instead of the top-left corner.
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    // Take the picture's size whenever the picture changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Kept for the form descriptions that store it; it changes nothing at run time.
    bool IsControl() const { return FIsControl; }
    void SetIsControl(bool value) { FIsControl = value; }

    bool Transparent() const override { return true; }
    platform::AccessibleRole GetAccessibleRole() const override {
        return platform::AccessibleRole::Image;
    }

  protected:
    void Paint() override;

  private:
    void PictureChanged();
    TBitmap FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FAutoSize = false;
    bool FIsControl = false;
};
