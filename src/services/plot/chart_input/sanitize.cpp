// Clean-up of the non-finite number tokens that callers write into requests.
// Requests are often megabytes of numbers, so the scan looks at eight bytes at
// a time and stops only at bytes that can matter: outside strings a quotation
// mark, `I` and `N` (a minus sign only matters in front of `Infinity`, so it is
// looked at from there, and negative numbers cost nothing); inside strings a
// quotation mark and a backslash.

#include "services/plot/chart_input/sanitize.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarn::chart_input {
namespace {

constexpr std::uint64_t ONES = 0x0101010101010101ULL;
constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;

// High bit set in each byte of `w` equal to `b`. Only the lowest flagged byte is
// exact (a borrow can flag a byte above it), which is all the scan uses.
constexpr std::uint64_t bytes_equal(std::uint64_t w, unsigned char b) {
    const std::uint64_t x = w ^ (ONES * b);
    return (x - ONES) & ~x & HIGHS;
}

constexpr bool is_ident_byte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_outside_stop(char c) { return c == '"' || c == 'I' || c == 'N'; }
bool is_inside_stop(char c) { return c == '"' || c == '\\'; }

// Index of the first byte at or after `i` that the scan must look at.
std::size_t next_stop(const char* p, std::size_t i, std::size_t n, bool in_string) {
    if constexpr (std::endian::native == std::endian::little) {
        while (n - i >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            const std::uint64_t m = in_string ? (bytes_equal(w, '"') | bytes_equal(w, '\\'))
                                              : (bytes_equal(w, '"') | bytes_equal(w, 'I') | bytes_equal(w, 'N'));
            if (m) return i + static_cast<std::size_t>(std::countr_zero(m) >> 3);
            i += 8;
        }
    }
    for (; i < n; ++i)
        if (in_string ? is_inside_stop(p[i]) : is_outside_stop(p[i])) return i;
    return n;
}

bool matches(std::string_view in, std::size_t at, std::string_view token) {
    return in.size() - at >= token.size() && std::memcmp(in.data() + at, token.data(), token.size()) == 0;
}

// Length of the replaceable token at `at` (outside a string), or 0.
std::size_t token_at(std::string_view in, std::size_t at) {
    std::size_t len = 0;
    switch (in[at]) {
    case '-': len = matches(in, at, "-Infinity") ? 9 : 0; break;
    case 'I': len = matches(in, at, "Infinity") ? 8 : 0; break;
    case 'N': len = matches(in, at, "NaN") ? 3 : 0; break;
    default: return 0;
    }
    if (len == 0) return 0;
    if (at > 0 && is_ident_byte(static_cast<unsigned char>(in[at - 1]))) return 0;
    if (at + len < in.size() && is_ident_byte(static_cast<unsigned char>(in[at + len]))) return 0;
    return len;
}

// Walks from `i` (with the string state `in_string`) to the next token to
// replace; returns its offset, or the text length when there is none.
std::size_t next_token(std::string_view in, std::size_t i, bool& in_string) {
    const char* p = in.data();
    const std::size_t n = in.size();
    while ((i = next_stop(p, i, n, in_string)) < n) {
        const char c = p[i];
        if (in_string) {
            if (c == '"') {
                in_string = false;
                ++i;
            } else {
                i = i + 2 < n ? i + 2 : n;  // a backslash and the byte it escapes
            }
        } else if (c == '"') {
            in_string = true;
            ++i;
        } else if (c == 'I' && i > 0 && p[i - 1] == '-' && token_at(in, i - 1)) {
            return i - 1;  // -Infinity as a whole
        } else if (token_at(in, i)) {
            return i;
        } else {
            ++i;
        }
    }
    return n;
}

// Whether the text holds an I or an N anywhere: one pass, sixteen bytes at a
// time where SSE2 is there (every x86-64).
bool has_i_or_n(std::string_view text) {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i upper_i = _mm_set1_epi8('I');
    const __m128i upper_n = _mm_set1_epi8('N');
    for (; n - i >= 64; i += 64) {
        __m128i hit = _mm_setzero_si128();
        for (std::size_t k = 0; k < 64; k += 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + k));
            hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(b, upper_i), _mm_cmpeq_epi8(b, upper_n)));
        }
        if (_mm_movemask_epi8(hit) != 0) return true;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == 'I' || p[i] == 'N') return true;
    return false;
}

}  // namespace

std::size_t first_non_finite_token(std::string_view text) {
    // Every token holds an I or an N.
    if (!has_i_or_n(text)) return std::string_view::npos;
    bool in_string = false;
    const std::size_t at = next_token(text, 0, in_string);
    return at < text.size() ? at : std::string_view::npos;
}

std::string sanitize_from(std::string_view text, std::size_t first) {
    // The output can only shrink: one allocation of the input's length.
    std::string out;
    out.reserve(text.size());
    bool in_string = false;  // a token only ever stands outside strings
    std::size_t done = 0;
    std::size_t at = first;
    while (at < text.size()) {
        out.append(text.data() + done, at - done);
        out += '0';
        done = at + token_at(text, at);
        at = next_token(text, done, in_string);
    }
    out.append(text.data() + done, text.size() - done);
    return out;
}

std::string sanitize_non_finite_json(std::string_view text) {
    const std::size_t first = first_non_finite_token(text);
    if (first == std::string_view::npos) return std::string(text);
    return sanitize_from(text, first);
}

}  // namespace tarn::chart_input
