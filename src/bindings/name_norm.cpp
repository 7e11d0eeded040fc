#include "bindings/name_norm.h"

#include <cstdint>

#include "bindings/unicode_case_table.h"

namespace tarn::name_norm {

namespace {

// One step of a strict UTF-8 decoder: the code point at `i` and its length,
// or length 0 when the bytes there do not form a well-formed character.
struct Decoded {
    char32_t cp;
    std::size_t len;
};

Decoded decode_at(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) return {b0, 1};
    std::size_t len;
    char32_t cp;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else return {0, 0};
    if (i + len > s.size()) return {0, 0};
    for (std::size_t k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return {0, 0};
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, len};
}

void put_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::string to_snake_case(std::string_view text) {
    namespace uc = tarn::unicode_case;
    std::string out;
    out.reserve(text.size() + 4);
    bool after_lower_or_digit = false;
    std::size_t i = 0;
    while (i < text.size()) {
        Decoded d = decode_at(text, i);
        if (d.len == 0) {  // not UTF-8: keep the byte, it is no letter
            out.push_back(text[i]);
            after_lower_or_digit = false;
            ++i;
            continue;
        }
        if (uc::is_uppercase(d.cp)) {
            if (after_lower_or_digit) out.push_back('_');
            char32_t lower[3];
            int n = uc::to_lower_full(d.cp, lower);
            for (int k = 0; k < n; ++k) put_utf8(out, lower[k]);
            after_lower_or_digit = false;
        } else {
            out.append(text.substr(i, d.len));
            after_lower_or_digit = uc::is_lowercase(d.cp) || uc::is_numeric(d.cp);
        }
        i += d.len;
    }
    return out;
}

}  // namespace tarn::name_norm
