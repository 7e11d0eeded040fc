// Attribute writers of the bar renderers: each appends one attribute as a
// space, the name, "=" and the value in double quotes, the value in one of the
// page's number forms (from the shared kit) or escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::bar {

// Integer form of a pixel value or count that is already 32-bit.
void attr_i(std::string& out, std::string_view name, std::int32_t v);

// Integer form of a position a renderer keeps as a real number: truncated
// toward zero, saturated at the 32-bit limits, NaN giving 0.
void attr_trunc(std::string& out, std::string_view name, double v);

// A mark's index (data-idx and the like), which is never negative.
void attr_index(std::string& out, std::string_view name, std::uint64_t v);

// Two-decimal form.
void attr_f2(std::string& out, std::string_view name, double v);

// A request text, XML-escaped.
void attr_text(std::string& out, std::string_view name, std::string_view text);

// A colour 0xRRGGBB as "#rrggbb".
void attr_color(std::string& out, std::string_view name, std::uint32_t rgb);

}  // namespace tarn::bar
