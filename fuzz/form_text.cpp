// The text form reader alone: any bytes either parse, and then survive a write and a read back
// unchanged, or raise one EReadError line naming the source and the line.
#include "fuzz/FuzzSupport.h"
#include "platform/forms/FormText.h"
#include "platform/graphics/Exceptions.h"
#include <cstdint>

using platform::FormObject;

namespace {

// Order counts: properties and children are paired by index, so the same entries in another order
// make the trees differ.
bool SameTree(const FormObject& a, const FormObject& b) {
    if (a.Name != b.Name || a.ClassName != b.ClassName) return false;
    // Equal counts must be settled first, because the loops below index `b` up to the sizes of
    // `a`.
    if (a.Properties.size() != b.Properties.size() || a.Children.size() != b.Children.size())
        return false;
    for (std::size_t i = 0; i < a.Properties.size(); ++i)
        if (a.Properties[i].Name != b.Properties[i].Name ||
            !(a.Properties[i].Value == b.Properties[i].Value))
            return false;
    for (std::size_t i = 0; i < a.Children.size(); ++i)
        if (!SameTree(a.Children[i], b.Children[i])) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FormObject object;
    // Only EReadError counts as a refusal; an exception of another type escapes and ends the run.
    try {
        object = platform::ParseFormText(text, "FUZZ");
    } catch (const EReadError& e) {
        fuzz::CheckErrorMessage(e, "Error reading FUZZ line ");
        return 0;
    }
    const std::string written = platform::WriteFormText(object);
    FormObject again;
    try {
        again = platform::ParseFormText(written, "WRITTEN");
    } catch (const EReadError& e) {
        // Fault does not return, so `again` holds a complete parse once this block is passed.
        fuzz::Fault(std::string("a written description does not read back: ") + e.what() + "\n" +
                    written);
    }
    // The trees are compared, not the texts, so `written` may be laid out differently from the
    // input.
    if (!SameTree(object, again))
        fuzz::Fault("a write and a read back changed the description:\n" + written);
    return 0;
}
