// Reading one element of the `annotations` option into an `Annotation`.

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "services/plot/chart_input/convert.h"

namespace tarn::chart_input {
namespace {

// Converts into a local first, so a failed conversion leaves `out` as it was; a null succeeds and
// clears it.
template <class T>
bool optional_field(json::Value& v, std::optional<T>& out, std::string& fault) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    T value{};
    if (!convert(v, value, fault)) return false;
    out = std::move(value);
    return true;
}

// `kind` is required: a null is a wrong kind here, not an absent value.
bool read_kind(Annotation& a, json::Value& v, std::string& f) { return convert(v, a.kind, f); }

struct AnnotationField {
    std::string_view key;
    bool (*read)(Annotation&, json::Value&, std::string&);
};

// `#name` makes the JSON key from the member's own name, so the two cannot drift apart. The lambda
// captures nothing, which lets it convert to the plain function pointer in `read`.
#define TARN_ANNOTATION_FIELD(name)                                                                          \
    AnnotationField {                                                                                        \
#name, [](Annotation & a, json::Value & v, std::string & f) { return optional_field(v, a.name, f); } \
    }

// Declared order; the array form gives the fields in this order.
const std::array<AnnotationField, 13> FIELDS = {{
    {"kind", &read_kind},
    TARN_ANNOTATION_FIELD(x),
    TARN_ANNOTATION_FIELD(y),
    TARN_ANNOTATION_FIELD(x2),
    TARN_ANNOTATION_FIELD(y2),
    TARN_ANNOTATION_FIELD(text),
    TARN_ANNOTATION_FIELD(color),
    TARN_ANNOTATION_FIELD(stroke_width),
    TARN_ANNOTATION_FIELD(dash),
    TARN_ANNOTATION_FIELD(frac),
    TARN_ANNOTATION_FIELD(font_size),
    TARN_ANNOTATION_FIELD(fill),
    TARN_ANNOTATION_FIELD(opacity),
}};

#undef TARN_ANNOTATION_FIELD

// Members are read in the order they stand, and the first fault ends the read with `out` possibly
// part filled.
bool from_object(json::Object& members, Annotation& out, std::string& fault) {
    std::bitset<FIELDS.size()> seen;
    for (auto& [key, value] : members) {
        std::size_t i = 0;
        while (i < FIELDS.size() && FIELDS[i].key != key) ++i;
        if (i == FIELDS.size()) continue;  // other keys are ignored
        // Tested before the value is read, so a repeated key is a fault even when its first value
        // was null.
        if (seen[i]) {
            fault = "duplicate field `" + key + "`";
            return false;
        }
        seen[i] = true;
        if (!FIELDS[i].read(out, value, fault)) return false;
    }
    // Slot 0 is `kind` only because it comes first in `FIELDS`; reordering the table would break
    // this test.
    if (!seen[0]) {
        fault = "missing field `kind`";
        return false;
    }
    return true;
}

// Elements are converted before the length is judged, so a bad element is reported ahead of a
// wrong count. An absent field still needs its null: an array of 5 good elements ends in "invalid
// length 5".
bool from_array(json::Array& items, Annotation& out, std::string& fault) {
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n && i < FIELDS.size(); ++i)
        if (!FIELDS[i].read(out, items[i], fault)) return false;
    if (n < FIELDS.size()) {
        // The 13 in both texts is written by hand and must follow the size of `FIELDS`.
        fault = "invalid length " + std::to_string(n) + ", expected struct Annotation with 13 elements";
        return false;
    }
    if (n > FIELDS.size()) {
        fault = "invalid length " + std::to_string(n) + ", expected 13 elements in sequence";
        return false;
    }
    return true;
}

}  // namespace

bool convert(json::Value& v, Annotation& out, std::string& fault) {
    if (v.is_object()) return from_object(v.as_object(), out, fault);
    if (v.is_array()) return from_array(v.as_array(), out, fault);
    fault = invalid_type(v, "struct Annotation");
    return false;
}

}  // namespace tarn::chart_input
