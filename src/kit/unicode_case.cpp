// Look-ups over the generated Unicode tables: binary searches over sorted ranges.
#include <algorithm>

#include "kit/text.h"
#include "kit/unicode_case_table.h"

namespace tarn::unicode_case {

namespace {

bool in_ranges(const CodeRange* table, std::size_t count, char32_t c) {
    const CodeRange* end = table + count;
    // First range whose last code point is >= c.
    const CodeRange* it = std::lower_bound(table, end, c, [](const CodeRange& r, char32_t v) { return r.last < v; });
    return it != end && it->first <= c;
}

}  // namespace

bool is_uppercase(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return in_ranges(UPPERCASE, UPPERCASE_COUNT, c);
}

bool is_lowercase(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z';
    return in_ranges(LOWERCASE, LOWERCASE_COUNT, c);
}

bool is_numeric(char32_t c) {
    if (c < 0x80) return c >= '0' && c <= '9';
    return in_ranges(NUMERIC, NUMERIC_COUNT, c);
}

// The mapping of `c` through one pair of run and multi-character tables.
static int map_case(char32_t c, char32_t out[3], const LowerRun* runs, std::size_t run_count, const MultiLower* multis,
                    std::size_t multi_count) {
    const LowerRun* runs_end = runs + run_count;
    const LowerRun* run = std::lower_bound(runs, runs_end, c, [](const LowerRun& r, char32_t v) { return r.last < v; });
    if (run != runs_end && run->first <= c && (c - run->first) % static_cast<char32_t>(run->stride) == 0) {
        out[0] = static_cast<char32_t>(static_cast<std::int64_t>(c) + run->delta);
        return 1;
    }
    const MultiLower* multi_end = multis + multi_count;
    const MultiLower* multi =
        std::lower_bound(multis, multi_end, c, [](const MultiLower& m, char32_t v) { return m.cp < v; });
    if (multi != multi_end && multi->cp == c) {
        for (int i = 0; i < multi->count; ++i) out[i] = multi->seq[i];
        return multi->count;
    }
    out[0] = c;
    return 1;
}

int to_lower_full(char32_t c, char32_t out[3]) {
    if (c < 0x80) {
        out[0] = (c >= 'A' && c <= 'Z') ? c + 32 : c;
        return 1;
    }
    return map_case(c, out, LOWER_RUNS, LOWER_RUNS_COUNT, MULTI_LOWER, MULTI_LOWER_COUNT);
}

int to_upper_full(char32_t c, char32_t out[3]) {
    if (c < 0x80) {
        out[0] = (c >= 'a' && c <= 'z') ? c - 32 : c;
        return 1;
    }
    return map_case(c, out, UPPER_RUNS, UPPER_RUNS_COUNT, MULTI_UPPER, MULTI_UPPER_COUNT);
}

std::string upper_first(std::string_view text) {
    std::size_t pos = 0;
    const char32_t first = kit::utf8_decode_next(text, pos);
    if (first == kit::NOT_UTF8) return std::string(text);
    char32_t mapped[3];
    const int count = to_upper_full(first, mapped);
    std::string out;
    out.reserve(text.size() + 8);
    for (int i = 0; i < count; ++i) kit::utf8_append(out, mapped[i]);
    out.append(text.substr(pos));
    return out;
}

std::string lower_full(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t at = pos;
        const char32_t cp = kit::utf8_decode_next(text, pos);
        if (cp == kit::NOT_UTF8) {
            out.push_back(text[at]);
            continue;
        }
        char32_t lower[3];
        const int count = to_lower_full(cp, lower);
        for (int k = 0; k < count; ++k) kit::utf8_append(out, lower[k]);
    }
    return out;
}

}  // namespace tarn::unicode_case
