#pragma once
// TBitmap: an off-screen picture with its own canvas.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Surface.h"
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TBitmap {
  public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return surface_.Width(); }
    int Height() const { return surface_.Height(); }
    // Writing either resizes; the contents are discarded and the new picture is white.
    void SetWidth(int w);
    void SetHeight(int h);
    void SetSize(int w, int h);
    bool Empty() const { return surface_.Empty(); }

    TCanvas& Canvas() { return canvas_; }
    const TCanvas& Canvas() const { return canvas_; }
    platform::Surface& Surface() { return surface_; }
    const platform::Surface& Surface() const { return surface_; }

    // Takes the size and pixels of the bitmap resource `name`; raises EResNotFound
    // ("Resource NAME not found") or EInvalidGraphic and then leaves the bitmap unchanged.
    void LoadFromResourceName(const std::string& name);
    // A device-independent bitmap, with or without its 14-byte file header.
    void LoadFromDib(std::span<const std::uint8_t> data, const std::string& where = "bitmap");
    // A .bmp file (with the file header), 4 bits per pixel when every pixel is one of the 16
    // standard colours, else 24.
    std::vector<std::uint8_t> SaveToDib() const;
    void Assign(const TBitmap& other);

  private:
    void Reattach();
    platform::Surface surface_;
    TCanvas canvas_;
};
