// Standard base64 (the A-Z a-z 0-9 + / alphabet, "=" padding, no line breaks)
// for bytes embedded in pages as data URIs.
#pragma once

#include <cstddef>
#include <optional>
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

// The bytes of a canonical base64 text: a multiple of four characters of the
// standard alphabet, "=" only as the last one or two, and the bits that
// padding leaves over all zero (so every byte string has exactly one text).
// Anything else, line breaks and missing padding included, gives nothing.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace tarn::kit
