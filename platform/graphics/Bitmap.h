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

    int Width() const { return FSurface.Width(); }
    int Height() const { return FSurface.Height(); }
    // Writing either resizes; the contents are discarded and the new picture is white.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);
    bool Empty() const { return FSurface.Empty(); }

    TCanvas& Canvas() { return FCanvas; }
    const TCanvas& Canvas() const { return FCanvas; }
    platform::Surface& Surface() { return FSurface; }
    const platform::Surface& Surface() const { return FSurface; }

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
    platform::Surface FSurface;
    TCanvas FCanvas;
};
