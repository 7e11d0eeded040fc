// Standard base64 (the A-Z a-z 0-9 + / alphabet, "=" padding, no line breaks)
// for bytes embedded in pages as data URIs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn::kit {

// Length of the base64 text of `bytes` input bytes: 4 * ceil(bytes / 3).
constexpr std::size_t base64_len(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

// Writes the base64 text of `size` bytes at `src` to `dst`, which has room for
// base64_len(size) characters; answers the position after the text. The bulk
// path of the canvas pages, whose packed points run to megabytes.
char* base64_encode_to(char* dst, const unsigned char* src, std::size_t size);

// Appends the base64 form of `bytes` to `out`.
void base64_encode(std::string& out, std::string_view bytes);
std::string base64_encode(std::string_view bytes);

}  // namespace tarn::kit
