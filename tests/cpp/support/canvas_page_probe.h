// Test helper for the canvas pages: script variables read back from a page,
// and packed base64 data decoded into 16-bit numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarn_test {

// The text of `var NAME=...` up to (not including) the first `end` after it;
// "<missing>" when the page has no such variable.
inline std::string script_value(std::string_view page, std::string_view name, char end = ';') {
    const std::string marker = std::string(name) + "=";
    for (std::size_t at = page.find(marker); at != std::string_view::npos; at = page.find(marker, at + 1)) {
        const char before = at == 0 ? ' ' : page[at - 1];
        if (before != ' ' && before != ',') continue;
        // Not a name of the picture kit's own sections.
        const std::size_t section = page.rfind("<script>/*tw-picture-kit:", at);
        if (section != std::string_view::npos && page.find("</script>", section) > at) continue;
        const std::size_t from = at + marker.size();
        return std::string(page.substr(from, page.find(end, from) - from));
    }
    return "<missing>";
}

// Bytes read as little-endian signed 16-bit numbers.
inline std::vector<int> i16s(std::string_view bytes) {
    std::vector<int> out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[i]);
        const auto hi = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8))));
    }
    return out;
}

// Standard base64 decoded into little-endian signed 16-bit numbers.
inline std::vector<int> decode_i16(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        return c == '+' ? 62 : 63;
    };
    std::string bytes;
    for (std::size_t i = 0; i + 3 < text.size(); i += 4) {
        const int v = (value(text[i]) << 18) | (value(text[i + 1]) << 12) |
                      (text[i + 2] == '=' ? 0 : value(text[i + 2]) << 6) |
                      (text[i + 3] == '=' ? 0 : value(text[i + 3]));
        bytes += static_cast<char>(v >> 16);
        if (text[i + 2] != '=') bytes += static_cast<char>((v >> 8) & 0xFF);
        if (text[i + 3] != '=') bytes += static_cast<char>(v & 0xFF);
    }
    return i16s(bytes);
}

// The single-quoted entries of a script array literal such as ['a','b'].
inline std::vector<std::string> quoted_items(std::string_view literal) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = literal.find('\'', at)) != std::string_view::npos) {
        std::size_t end = at + 1;
        while (end < literal.size() && literal[end] != '\'') end += literal[end] == '\\' ? 2 : 1;
        out.emplace_back(literal.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return out;
}

}  // namespace tarn_test
