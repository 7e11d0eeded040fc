/*
 * Turns text into quoted JSON string literals appended to a caller's buffer. The main writer
 * alternates between a scan that skips bytes needing no attention and a step that deals with the
 * single byte the scan stopped at, so plain stretches are appended whole. The short wrappers
 * differ just in the form they pass to it. The variant that escapes U+007F to U+009F walks byte by
 * byte on its own, because the scan passes over 0x7F.
 */
#include "kit/json_string.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/text.h"

namespace tarn::kit {

namespace {

constexpr char HEX_LOWER[] = "0123456789abcdef";

// High bit of every byte of `w` equal to `c`. Only the lowest flagged byte is
// exact (borrows run upwards), which is all a scan uses.
constexpr std::uint64_t flag_equal(std::uint64_t w, unsigned char c) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    // A byte equal to `c` becomes zero here, and subtracting one from zero sets its high bit. For
    // `c` = '"' and the bytes 0x22 0x23, x holds 00 01: the first is a true match, and its borrow
    // makes the second look like one too.
    const std::uint64_t x = w ^ (ones * c);
    return (x - ones) & ~x;
}

}  // namespace

// Needs i <= n: the remaining length n - i is unsigned and would wrap to a huge count otherwise.
std::size_t scan_json_plain(const char* p, std::size_t i, std::size_t n, bool stop_at_lt) {
#if defined(__SSE2__)
    // Sixteen bytes at a time (SSE2 is part of every x86-64): a byte below
    // 0x20 or at 0x80 and above is one whose signed value is below 0x20.
    {
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i space = _mm_set1_epi8(0x20);
        // Without `stop_at_lt` this repeats the quotation mark test, which adds no new stops and
        // keeps the loop free of a branch.
        const __m128i lt = _mm_set1_epi8(stop_at_lt ? '<' : '"');
        while (n - i >= 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, quote), _mm_cmpeq_epi8(b, backslash)),
                                             _mm_or_si128(_mm_cmplt_epi8(b, space), _mm_cmpeq_epi8(b, lt)));
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
            if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
            i += 16;
        }
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        const std::uint64_t lt_mask = stop_at_lt ? ~std::uint64_t{0} : 0;
        // After the SSE2 loop fewer than 16 bytes remain, so this runs at most once there; without
        // SSE2 it carries the bulk of the scan.
        while (n - i >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            // Per byte: a quotation mark, a backslash, below 0x20 (the borrow
            // of w - 0x20 leaves the high bit set), or the high bit itself.
            std::uint64_t m = flag_equal(w, '"') | flag_equal(w, '\\') | ((w - ones * 0x20) & ~w) | w |
                              (flag_equal(w, '<') & lt_mask);
            m &= highs;
            // A flag sits at bit 8k + 7 of byte k, so bit 23 gives 23 >> 3 = 2. Counting from the
            // low end matches memory order only on little-endian machines.
            if (m != 0) return i + static_cast<std::size_t>(std::countr_zero(m) >> 3);
            i += 8;
        }
    }
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80 || (stop_at_lt && c == '<')) return i;
    }
    return n;
}

void put_json_string(std::string& out, std::string_view s, const JsonStringForm& form) {
    const char* p = s.data();
    const std::size_t n = s.size();
    // Enough for a text with no escapes; each escape makes the result longer and may grow the
    // buffer again.
    out.reserve(out.size() + n + 2);
    out += '"';
    std::size_t run = 0;  // start of the bytes not yet appended
    std::size_t i = 0;
    for (;;) {
        i = scan_json_plain(p, i, n, form.escape_lt);
        if (i >= n) break;
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80) {
            // The byte stays in the pending run and is later copied unchanged, whether or not it
            // is well-formed.
            if (!form.repair_utf8) {
                ++i;
                continue;
            }
            const std::size_t len = utf8_char_len(s, i);
            if (len != 0) {
                i += len;
                continue;
            }
            // The pending run ends before the bad byte, which is replaced alone; scanning resumes
            // at the very next byte, so two bad bytes in a row give two U+FFFD.
            out.append(p + run, i - run);
            out += "\xEF\xBF\xBD";
            run = ++i;
            continue;
        }
        out.append(p + run, i - run);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b':
        case '\f':
            if (form.short_bf) {
                out += c == '\b' ? "\\b" : "\\f";
                break;
            }
            [[fallthrough]];
        default:  // other controls and, in script texts, <
            out += "\\u00";
            out += HEX_LOWER[c >> 4];
            out += HEX_LOWER[c & 0xF];
            break;
        }
        run = ++i;
    }
    out.append(p + run, n - run);
    out += '"';
}

void put_json_str(std::string& out, std::string_view s) { put_json_string(out, s, JSON_IN_SCRIPT); }

std::string json_str(std::string_view s) {
    std::string out;
    put_json_string(out, s, JSON_IN_SCRIPT);
    return out;
}

void put_json_str_plain(std::string& out, std::string_view s) { put_json_string(out, s, JSON_IN_REQUEST); }

void put_json_str_c1(std::string& out, std::string_view s) {
    out += '"';
    auto hex = [&out](unsigned c) {
        out += "\\u00";
        out += HEX_LOWER[c >> 4];
        out += HEX_LOWER[c & 0xF];
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
        // `continue` belongs to the for loop, so an escaped byte skips the tests after the switch.
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            hex(c);
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F &&
                   static_cast<unsigned char>(s[i + 1]) >= 0x80) {
            hex(static_cast<unsigned char>(s[++i]));  // U+0080 to U+009F
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

}  // namespace tarn::kit
