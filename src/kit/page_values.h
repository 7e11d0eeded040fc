// The forms in which caller values are written into a page: numbers, texts
// inside page scripts and texts inside style blocks.
#pragma once

#include <string>
#include <string_view>

namespace tarn::kit {

// Numbers written into pages: the shortest plain decimal that reads back as
// the same value (no exponent, 2.0 as 2); NaN, infinity and minus infinity
// as "NaN", "inf" and "-inf".
void put_num(std::string& out, double v);
std::string num(double v);

// A caller text as a JSON string literal inside a page script (`<` written
// \u003c so the text cannot end the script element).
void put_script_str(std::string& out, std::string_view s);
std::string script_str(std::string_view s);

// A colour or font name inside a style block: `<` written "&lt;".
std::string style_text(std::string_view s);

}  // namespace tarn::kit
