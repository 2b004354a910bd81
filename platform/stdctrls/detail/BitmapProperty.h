#pragma once
// A published picture stored as a .bmp file (file header included), e.g. "Picture.Data".
// Empty data clears the picture; data that cannot be decoded is refused with an error naming
// the property, the fault and its byte offset.
#include "platform/controls/Registry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Exceptions.h"
#include <functional>
#include <stdexcept>
#include <string>

namespace platform {

template <class C>
PropertyInfo BitmapDataProperty(std::string name, const TBitmap& (C::*get)() const,
                                void (C::*set)(const TBitmap&),
                                std::function<bool(const C&)> stored) {
    PropertyInfo info;
    info.Name = name;
    info.Type = PropertyType::Binary;
    info.Read = [name, get](const TComponent& c) -> PropertyValue {
        const TBitmap& picture = (detail::Target<C>(c, name).*get)();
        return picture.Empty() ? std::vector<std::uint8_t>{} : picture.SaveToDib();
    };
    info.Write = [name, set](TComponent& c, const PropertyValue& value, const ReadContext&) {
        C& target = detail::Target<C>(c, name);
        const auto& bytes = detail::ValueAs<std::vector<std::uint8_t>>(value, name, "binary data");
        TBitmap picture;
        if (!bytes.empty()) {
            try {
                picture.LoadFromDib(bytes, name);
            } catch (const EInvalidGraphic& e) {
                // The reader reports what does not fit as std::invalid_argument, with the place.
                throw std::invalid_argument(e.what());
            }
        }
        (target.*set)(picture);
    };
    info.IsStored = [name, stored](const TComponent& c) {
        return stored(detail::Target<C>(c, name));
    };
    return info;
}

} // namespace platform
