// The icon decoder: any bytes either decode to pixels with a mask of one byte a pixel, or
// raise EInvalidGraphic naming the source.
#include "platform/graphics/Icon.h"
#include "fuzz/FuzzSupport.h"
#include "platform/graphics/Exceptions.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::IconImage icon;
    try {
        icon = platform::DecodeIcon({data, size}, "FUZZ");
    } catch (const EInvalidGraphic& e) {
        fuzz::CheckErrorMessage(e, "");
        if (std::string_view(e.what()).find("FUZZ") == std::string_view::npos)
            fuzz::Fault(std::string("icon error without its source: ") + e.what());
        return 0;
    }
    const std::size_t pixels = static_cast<std::size_t>(icon.Pixels.Width()) * icon.Pixels.Height();
    if (pixels == 0 || icon.Mask.size() != pixels)
        fuzz::Fault("icon mask does not match its pixels");
    for (std::uint8_t m : icon.Mask)
        if (m > 1) fuzz::Fault("icon mask holds a value other than 0 and 1");
    return 0;
}
