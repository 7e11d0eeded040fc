// Standard base64 (the A-Z a-z 0-9 + / alphabet, "=" padding, no line breaks)
// for bytes embedded in pages as data URIs.
#pragma once

#include <string>
#include <string_view>

namespace tarn::kit {

// Appends the base64 form of `bytes` to `out`.
void base64_encode(std::string& out, std::string_view bytes);
std::string base64_encode(std::string_view bytes);

}  // namespace tarn::kit
