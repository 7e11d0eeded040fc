/*
 * Reads two loosely typed options by switching on the JSON kind, answering with a value or with
 * nothing, never with a fault. Opacity goes through bit truncation or through `from_number`,
 * depending on how the number is stored. Index texts are cut at commas and white space, and each
 * piece is read separately, so one bad piece does not spoil the rest. The white-space table serves
 * both this splitting and the trimming of text ends.
 */
#include "services/plot/chart_input/lenient.h"

#include <limits>
#include <string_view>

#include "kit/numfmt.h"

namespace tarn::chart_input {
namespace {

std::int32_t low_32_bits(std::uint64_t bits) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }

// 0.5 gives 50 and 1.0 gives 100, but 1.5 is past the fraction range and truncates to 1. A stored
// integer 1 does not come here from `read_fill_opacity` and stays 1.
std::int32_t from_number(double x) {
    if (x > 0.0 && x <= 1.0) x *= 100.0;
    return kit::sat_i32(x);
}

// Length of the Unicode white-space character (or ASCII comma) that starts at
// `i`, or 0.
std::size_t separator_at(std::string_view s, std::size_t i) {
    if (i < s.size() && s[i] == ',') return 1;
    return white_space_at(s, i);
}

// An optional plus sign, then one or more ASCII digits, at most 2^64-1.
std::optional<std::uint64_t> read_unsigned(std::string_view piece) {
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) return std::nullopt;
    std::uint64_t n = 0;
    for (char ch : piece) {
        if (ch < '0' || ch > '9') return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(ch - '0');
        // Tests before multiplying, since unsigned overflow would wrap silently. With n at
        // 1844674407370955161, a digit of 5 just reaches the maximum and passes; 6 is refused.
        if (n > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

std::vector<std::uint64_t> indices_from_text(std::string_view s) {
    std::vector<std::uint64_t> out;
    std::size_t piece_start = 0;
    std::size_t i = 0;
    while (i <= s.size()) {
        // The end of the text counts as a separator of length 1, which flushes the last piece and
        // then ends the loop. "3, x 5" gives 3 and 5: the empty piece and "x" are dropped.
        const std::size_t sep = i < s.size() ? separator_at(s, i) : 1;
        if (sep == 0) {
            ++i;
            continue;
        }
        if (auto n = read_unsigned(s.substr(piece_start, i - piece_start))) out.push_back(*n);
        i += sep;
        piece_start = i;
    }
    return out;
}

}  // namespace

// The multi-byte spaces are matched by their UTF-8 bytes.
std::size_t white_space_at(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) -> unsigned {
        // 0x100 lies outside the byte range, so a sequence cut off by the end of the text matches
        // nothing. The unsigned cast keeps bytes above 0x7F from turning negative where `char` is
        // signed.
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0x100u;
    };
    const unsigned c = b(0);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    if (c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;  // U+0085, U+00A0
    if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;    // U+1680
    if (c == 0xE2 && b(1) == 0x80) {
        const unsigned t = b(2);
        if ((t >= 0x80 && t <= 0x8A) || t == 0xA8 || t == 0xA9 || t == 0xAF)
            return 3;  // U+2000..200A, 2028, 2029, 202F
    }
    if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
    return 0;
}

std::string_view trim_trailing_white_space(std::string_view s) {
    for (;;) {
        std::size_t cut = 0;
        for (std::size_t k = 1; k <= 3 && k <= s.size() && cut == 0; ++k) {
            // The match must be exactly k bytes long to touch the end: in " a" the space is found
            // at k = 2 but has length 1, so nothing is cut.
            if (white_space_at(s, s.size() - k) == k) cut = k;
        }
        if (cut == 0) return s;
        s.remove_suffix(cut);
    }
}

std::optional<std::int32_t> read_fill_opacity(const json::Value& v) {
    switch (v.kind()) {
    case json::Kind::UInt: {
        const std::uint64_t u = std::get<std::uint64_t>(v.v);
        // Keeps the low 32 bits without clamping: 4294967301 gives 5 and 4294967295 gives -1.
        // Values above the signed 64-bit maximum take the clamping path instead.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return low_32_bits(u);
        return from_number(static_cast<double>(u));
    }
    case json::Kind::Int: return low_32_bits(static_cast<std::uint64_t>(std::get<std::int64_t>(v.v)));
    case json::Kind::Double: return from_number(std::get<double>(v.v));
    default: return std::nullopt;
    }
}

std::optional<std::vector<std::uint64_t>> deser_opt_usize_vec(const json::Value& v) {
    switch (v.kind()) {
    case json::Kind::UInt: return std::vector<std::uint64_t>{std::get<std::uint64_t>(v.v)};
    case json::Kind::Int: {
        const std::int64_t i = std::get<std::int64_t>(v.v);
        // A lone negative leaves the option absent, whereas inside an array it is skipped and the
        // list stays present.
        if (i < 0) return std::nullopt;
        return std::vector<std::uint64_t>{static_cast<std::uint64_t>(i)};
    }
    case json::Kind::String: return indices_from_text(v.as_string());
    case json::Kind::Array: {
        std::vector<std::uint64_t> out;
        // Strings inside an array are not split or read as digits: ["3", 4] gives just 4.
        for (const json::Value& item : v.as_array())
            if (item.kind() == json::Kind::UInt) out.push_back(std::get<std::uint64_t>(item.v));
            else if (item.kind() == json::Kind::Int && std::get<std::int64_t>(item.v) >= 0)
                out.push_back(static_cast<std::uint64_t>(std::get<std::int64_t>(item.v)));
        return out;
    }
    default: return std::nullopt;
    }
}

}  // namespace tarn::chart_input
