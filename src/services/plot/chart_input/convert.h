// Conversion of one generic JSON value into a field of a request record, with
// the fault texts a request reports ("invalid type: integer `5`, expected a
// sequence"). Each `convert` returns false and leaves the fault text in `fault`
// when the value does not fit; `fault` is untouched on success.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/json.h"
#include "services/plot/chart_input/types.h"

namespace tarn::chart_input {

// "invalid type: {found}, expected {wanted}"
std::string invalid_type(const json::Value& found, std::string_view wanted);
// "invalid value: {found}, expected {wanted}" (an integer outside its field's range)
std::string invalid_value(const json::Value& found, std::string_view wanted);

// Numbers take any JSON number; integers only integers written without fraction
// or exponent that fit the type; flags only true/false; texts only strings (the
// string is moved out of `v`).
bool convert(json::Value& v, double& out, std::string& fault);
bool convert(json::Value& v, bool& out, std::string& fault);
bool convert(json::Value& v, std::uint8_t& out, std::string& fault);
bool convert(json::Value& v, std::int32_t& out, std::string& fault);
bool convert(json::Value& v, std::uint32_t& out, std::string& fault);
bool convert(json::Value& v, std::int64_t& out, std::string& fault);
bool convert(json::Value& v, std::uint64_t& out, std::string& fault);
bool convert(json::Value& v, std::string& out, std::string& fault);

// A size in whole pixels (`width`, `height`): any JSON number, a fraction
// rounded to the nearest pixel (halves away from zero), so that 800.0 reads
// as 800 and 800.5 as 801. The rounded value must fit 32 bits.
bool convert_pixels(const json::Value& v, std::int32_t& out, std::string& fault);

// One element of `annotations`: an object with the 13 keys (`kind` required) or
// an array of exactly 13 values in declared order.
bool convert(json::Value& v, Annotation& out, std::string& fault);

}  // namespace tarn::chart_input
