// The DIB decoder: any bytes either decode, and then the picture survives an encoding at 32
// bits and a decoding back, or raise EInvalidGraphic naming the source.
#include "platform/graphics/Dib.h"
#include "fuzz/FuzzSupport.h"
#include "platform/graphics/Exceptions.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Surface picture;
    try {
        picture = platform::DecodeDib({data, size}, "FUZZ");
    } catch (const EInvalidGraphic& e) {
        fuzz::CheckErrorMessage(e, "FUZZ: ");
        return 0;
    }
    const std::vector<std::uint8_t> encoded = platform::EncodeDib(picture, 32, true);
    const platform::Surface again = platform::DecodeDib(encoded, "ENCODED");
    if (again.Width() != picture.Width() || again.Height() != picture.Height() ||
        again.Pixels() != picture.Pixels())
        fuzz::Fault("a decoded picture changed through an encoding at 32 bits");
    return 0;
}
