/*
 * Checks the kind of a parsed JSON value first and, for integers and pixel sizes, its range
 * second. A wrong kind ends in `invalid_type`, a number that does not fit in `invalid_value`, and
 * both describe the value found. The output is assigned after the checks pass, so a refused value
 * leaves the field as it was.
 */
#include "services/plot/chart_input/convert.h"

#include <cmath>
#include <limits>
#include <utility>

namespace tarn::chart_input {
namespace {

// The range comes from `Int`; `wanted` is just the name shown in the fault. A stored double takes
// the default branch whatever its value, so 5.0 for an integer field is a wrong type, not a wrong
// value.
template <class Int>
bool to_integer(const json::Value& v, Int& out, std::string_view wanted, std::string& fault) {
    switch (v.kind()) {
    case json::Kind::UInt: {
        const std::uint64_t u = std::get<std::uint64_t>(v.v);
        // Compares by mathematical value, free of signed/unsigned conversion, which makes the cast
        // lossless: for `std::uint8_t`, 255 passes and 256 is refused.
        if (std::in_range<Int>(u)) {
            out = static_cast<Int>(u);
            return true;
        }
        fault = invalid_value(v, wanted);
        return false;
    }
    case json::Kind::Int: {
        const std::int64_t i = std::get<std::int64_t>(v.v);
        if (std::in_range<Int>(i)) {
            out = static_cast<Int>(i);
            return true;
        }
        fault = invalid_value(v, wanted);
        return false;
    }
    default: fault = invalid_type(v, wanted); return false;
    }
}

}  // namespace

std::string invalid_type(const json::Value& found, std::string_view wanted) {
    std::string s = "invalid type: ";
    s += json::describe(found);
    s += ", expected ";
    s += wanted;
    return s;
}

std::string invalid_value(const json::Value& found, std::string_view wanted) {
    std::string s = "invalid value: ";
    s += json::describe(found);
    s += ", expected ";
    s += wanted;
    return s;
}

bool convert(json::Value& v, double& out, std::string& fault) {
    switch (v.kind()) {
    case json::Kind::Double: out = std::get<double>(v.v); return true;
    case json::Kind::UInt: out = static_cast<double>(std::get<std::uint64_t>(v.v)); return true;
    case json::Kind::Int: out = static_cast<double>(std::get<std::int64_t>(v.v)); return true;
    default: fault = invalid_type(v, "f64"); return false;
    }
}

bool convert(json::Value& v, bool& out, std::string& fault) {
    if (v.is_bool()) {
        out = v.as_bool();
        return true;
    }
    fault = invalid_type(v, "a boolean");
    return false;
}

bool convert_pixels(const json::Value& v, std::int32_t& out, std::string& fault) {
    if (v.kind() != json::Kind::Double) return to_integer(v, out, "i32", fault);
    // Rounding precedes the range check, so 2147483647.4 is accepted as 2147483647 while
    // 2147483647.5 rounds to 2147483648 and is refused. The check must precede the cast, since
    // converting an out-of-range double to an integer is undefined.
    const double rounded = std::round(std::get<double>(v.v));
    // Compared as doubles: both bounds of the 32-bit range are exact there,
    // and neither comparison holds for NaN.
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        out = static_cast<std::int32_t>(rounded);
        return true;
    }
    fault = invalid_value(v, "i32");
    return false;
}

bool convert(json::Value& v, std::uint8_t& out, std::string& fault) { return to_integer(v, out, "u8", fault); }
bool convert(json::Value& v, std::int32_t& out, std::string& fault) { return to_integer(v, out, "i32", fault); }
bool convert(json::Value& v, std::uint32_t& out, std::string& fault) { return to_integer(v, out, "u32", fault); }
bool convert(json::Value& v, std::int64_t& out, std::string& fault) { return to_integer(v, out, "i64", fault); }
bool convert(json::Value& v, std::uint64_t& out, std::string& fault) { return to_integer(v, out, "usize", fault); }

bool convert(json::Value& v, std::string& out, std::string& fault) {
    if (v.is_string()) {
        // Leaves `v` a string of unspecified content, so a caller must not read its text
        // afterwards.
        out = std::move(std::get<std::string>(v.v));
        return true;
    }
    fault = invalid_type(v, "a string");
    return false;
}

}  // namespace tarn::chart_input
