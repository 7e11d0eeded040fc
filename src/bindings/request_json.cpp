#include "bindings/request_json.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/json.h"
#include "kit/json_string.h"
#include "kit/number_runs.h"
#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::request_json {

namespace {

// Copies `text` to `dest` when the request escaping leaves every byte of it as
// it is (no control byte, quotation mark or backslash) and answers true; else
// answers false, with `dest` partly written. Eight bytes are checked at a time,
// sixteen with SSE2; `dest` has room for the text.
[[gnu::always_inline]] inline bool copy_plain(char* dest, std::string_view text) {
    const char* p = text.data();
    const std::size_t n = text.size();
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
    // High bit of each byte that needs an escape (a control byte: below 0x20
    // and without the high bit); only the lowest one is exact, which is enough
    // to tell whether there is one.
    const auto needs_escape = [](std::uint64_t w) {
        const auto flags = [w](unsigned char c) {
            const std::uint64_t x = w ^ (ONES * c);
            return (x - ONES) & ~x;
        };
        return ((flags('"') | flags('\\') | ((w - ONES * 0x20) & ~w)) & HIGHS) != 0;
    };
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = p[i];
            if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') return false;
            dest[i] = c;
        }
        return true;
    }
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i control_max = _mm_set1_epi8(0x1F);
    for (; n - i >= 16; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i bad = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, quote), _mm_cmpeq_epi8(b, backslash)),
                                         _mm_cmpeq_epi8(_mm_min_epu8(b, control_max), b));
        if (_mm_movemask_epi8(bad) != 0) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), b);
    }
#endif
    for (; n - i >= 8; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (needs_escape(w)) return false;
        std::memcpy(dest + i, &w, 8);
    }
    if (i < n) {  // the last eight bytes, overlapping those already copied
        std::uint64_t w;
        std::memcpy(&w, p + n - 8, 8);
        if (needs_escape(w)) return false;
        std::memcpy(dest + n - 8, &w, 8);
    }
    return true;
}

}  // namespace

void put_request_text(std::string& out, std::string_view text) {
    // Most texts need no escape at all: copied while they are checked.
    const std::size_t at = out.size();
    out.resize(at + text.size() + 2);
    out[at] = '"';
    if (copy_plain(out.data() + at + 1, text)) {
        out[at + 1 + text.size()] = '"';
        return;
    }
    out.resize(at);
    kit::put_json_str_plain(out, text);
}

void begin_request(std::string& out, std::string_view title) {
    out += "{\"title\":";
    put_request_text(out, title);
}

void put_values(std::string& out, std::span<const double> values) {
    // Most numbers of a request take well under 20 bytes: one allocation.
    out.reserve(out.size() + 16 + values.size() * 20);
    out += ",\"values\":[";
    // The rare number with a long layout (from 10^15 up, or tiny) is appended.
    kit::put_number_runs(out, values, kit::SHORTEST_ROOM, kit::write_shortest, kit::put_shortest);
    out += ']';
}

void put_text_labels(std::string& out, std::span<const std::string_view> labels) {
    std::size_t size = 12;
    for (std::string_view label : labels) size += label.size() + 3;
    out.reserve(out.size() + size);
    out += ",\"labels\":[";
    // Each label is copied while it is checked; one that needs escapes is
    // written again, escaped, over what was copied. `rest` is the room the
    // labels not yet written take unescaped.
    std::size_t used = out.size();
    std::size_t rest = size;
    out.resize(used + rest);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string_view label = labels[i];
        rest -= label.size() + 3;
        char* p = out.data() + used;
        if (i > 0) *p++ = ',';
        *p++ = '"';
        if (copy_plain(p, label)) {
            p += label.size();
            *p++ = '"';
            used = static_cast<std::size_t>(p - out.data());
            continue;
        }
        out.resize(static_cast<std::size_t>(p - 1 - out.data()));
        kit::put_json_str_plain(out, label);
        used = out.size();
        out.resize(used + rest);
    }
    out.resize(used);
    out += ']';
}

void put_number_labels(std::string& out, std::span<const double> labels) {
    out += ",\"labels\":[";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        kit::put_num_label(out, labels[i]);
        out += '"';
    }
    out += ']';
}

void put_theme(std::string& out, std::string_view theme) {
    out += ",\"theme\":";
    put_request_text(out, theme);
}

void begin_keyword(std::string& out, std::string_view name) {
    out += ',';
    put_request_text(out, name);
    out += ':';
}

void end_request(std::string& out) { out += '}'; }

void put_null(std::string& out) { out += "null"; }

void put_bool(std::string& out, bool value) { out += value ? "true" : "false"; }

void put_int(std::string& out, std::int64_t value) { kit::put_int(out, value); }

void put_float(std::string& out, double value) {
    if (std::isfinite(value)) kit::put_json_float_signed_exp(out, value);
    else put_null(out);
}

void put_text(std::string& out, std::string_view text) { json::write_string(out, text); }

}  // namespace tarn::request_json
