// Stepping through UTF-8 texts by characters, and plain-text search.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "kit/text.h"

namespace tarn::dframe {

// The offset after the character at `pos`: a byte that starts no
// well-formed character counts as one character of one byte.
inline std::size_t next_char(std::string_view text, std::size_t pos) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) return pos + 1;
    const std::size_t len = kit::utf8_char_len(text, pos);
    return pos + (len == 0 ? 1 : len);
}

// The first occurrence of a non-empty `needle` at or after `from`, or npos.
inline std::size_t find_text(std::string_view text, std::string_view needle, std::size_t from) {
    if (from > text.size() || needle.size() > text.size() - from) return std::string_view::npos;
    const void* hit = ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    return hit == nullptr ? std::string_view::npos : static_cast<const char*>(hit) - text.data();
}

}  // namespace tarn::dframe
