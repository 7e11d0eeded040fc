// The SVG attribute writer of the drawing kit: each call appends one attribute
// as a space, the name, "=" and the value in double quotes, the value in one of
// the page's number forms (from the shared kit) or escaped. Marks written in
// bulk use the markup writer (markup_writer.h) instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::common {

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

// Shortest round-trip form (kit::put_shortest).
void attr_shortest(std::string& out, std::string_view name, double v);

// A text that is already safe inside an attribute (escaped by the caller, or
// one of the page's own words), copied as it is.
void attr_raw(std::string& out, std::string_view name, std::string_view text);

// The opening of an attribute (a space, the name, `="`), for a value written
// in a form of its own; the caller closes it with '"'.
void attr_open(std::string& out, std::string_view name);

}  // namespace tarn::common
