// Look-ups over the generated Unicode tables: binary searches over sorted ranges.
#include <algorithm>
#include <vector>

#include "kit/text.h"
#include "kit/unicode_case_table.h"

namespace tarn::unicode_case {

namespace {

// Needs ranges sorted by `last` and not overlapping, because the search settles on one candidate
// and tests no other. With ranges 10-20 and 30-40, 25 lands on 30-40 and fails the `first` test,
// while 50 lands on `end`.
bool in_ranges(const CodeRange* table, std::size_t count, char32_t c) {
    const CodeRange* end = table + count;
    // First range whose last code point is >= c.
    const CodeRange* it = std::lower_bound(table, end, c, [](const CodeRange& r, char32_t v) { return r.last < v; });
    return it != end && it->first <= c;
}

}  // namespace

// ASCII is settled by comparison, so the table is searched only from 0x80 up; the other look-ups
// here split the same way.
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

namespace {

// A run covers the code points that lie a multiple of `stride` after `first`: from 0x100 with
// stride 2, 0x102 is in and 0x101 is not. A miss on the stride ends the search, so runs must not
// interleave, and a stride of 0 would divide by zero.
const CaseRun* find_run(const CaseRun* runs, std::size_t count, char32_t c) {
    const CaseRun* end = runs + count;
    const CaseRun* run = std::lower_bound(runs, end, c, [](const CaseRun& r, char32_t v) { return r.last < v; });
    if (run != end && run->first <= c && (c - run->first) % static_cast<char32_t>(run->stride) == 0) return run;
    return nullptr;
}

// Writes the mapping to `out` and returns how many places it filled. Runs are tried before the
// multi-character table, so a character in both takes its run; one in neither maps to itself. An
// entry's `count` may not exceed 3, the size of the callers' buffers.
int map_full(char32_t c, char32_t out[3], const CaseRun* runs, std::size_t run_count, const MultiCase* multis,
             std::size_t multi_count) {
    if (const CaseRun* run = find_run(runs, run_count, c)) {
        // The delta is signed: -32 takes 0xE9 to 0xC9.
        out[0] = static_cast<char32_t>(static_cast<std::int64_t>(c) + run->delta);
        return 1;
    }
    const MultiCase* multi_end = multis + multi_count;
    const MultiCase* multi =
        std::lower_bound(multis, multi_end, c, [](const MultiCase& m, char32_t v) { return m.cp < v; });
    if (multi != multi_end && multi->cp == c) {
        for (int i = 0; i < multi->count; ++i) out[i] = multi->seq[i];
        return multi->count;
    }
    out[0] = c;
    return 1;
}

// A text's characters, a byte that starts no character standing as NOT_UTF8
// beside the byte itself.
struct Decoded {
    char32_t cp;
    char byte;
};

// Gives one entry per character or stray byte, so the byte count is enough room. The loop ends
// because `utf8_decode_next` moves `pos` on by at least one while it is inside the text.
std::vector<Decoded> decode(std::string_view text) {
    std::vector<Decoded> out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The decoder moves `pos`, so the start is kept to fetch the byte.
        const std::size_t at = pos;
        out.push_back({kit::utf8_decode_next(text, pos), text[at]});
    }
    return out;
}

// Tells whether the sigma at `i` ends a word: a cased character before it and none after, looking
// past case-ignorable ones. A stray byte stops either scan as the text's edge does. In "ΑΣ." the
// dot is skipped and the sigma is final; in "ΑΣ.Α" it is not; a lone sigma is not.
bool final_sigma(const std::vector<Decoded>& chars, std::size_t i) {
    std::size_t j = i;
    while (j > 0 && chars[j - 1].cp != kit::NOT_UTF8 && is_case_ignorable(chars[j - 1].cp)) --j;
    if (j == 0 || chars[j - 1].cp == kit::NOT_UTF8 || !is_cased(chars[j - 1].cp)) return false;
    std::size_t k = i + 1;
    while (k < chars.size() && chars[k].cp != kit::NOT_UTF8 && is_case_ignorable(chars[k].cp)) ++k;
    return k == chars.size() || chars[k].cp == kit::NOT_UTF8 || !is_cased(chars[k].cp);
}

constexpr char32_t CAPITAL_SIGMA = 0x03A3;

}  // namespace

bool is_cased(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return in_ranges(CASED, CASED_COUNT, c);
}

// `final_sigma` asks this before `is_cased`, so a character in both tables is skipped.
bool is_case_ignorable(char32_t c) {
    if (c < 0x80) return c == '\'' || c == '.' || c == ':' || c == '^' || c == '`';
    return in_ranges(CASE_IGNORABLE, CASE_IGNORABLE_COUNT, c);
}

int to_lower_full(char32_t c, char32_t out[3]) {
    if (c < 0x80) {
        out[0] = (c >= 'A' && c <= 'Z') ? c + 32 : c;
        return 1;
    }
    return map_full(c, out, LOWER_RUNS, LOWER_RUNS_COUNT, MULTI_LOWER, MULTI_LOWER_COUNT);
}

int to_upper_full(char32_t c, char32_t out[3]) {
    if (c < 0x80) {
        out[0] = (c >= 'a' && c <= 'z') ? c - 32 : c;
        return 1;
    }
    return map_full(c, out, UPPER_RUNS, UPPER_RUNS_COUNT, MULTI_UPPER, MULTI_UPPER_COUNT);
}

namespace {

// Every character of `text` through `map` (its full mapping), appended to
// `out`; a byte that starts no character is kept. `sigma_rule` applies the
// final-sigma context to the capital sigma.
void map_text(std::string& out, std::string_view text, int (*map)(char32_t, char32_t*), bool sigma_rule) {
    // The whole text is decoded first because `final_sigma` looks both ways from a character.
    const std::vector<Decoded> chars = decode(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i].cp;
        // Must come before the mapping: NOT_UTF8 is no code point and `utf8_append` may not be
        // given it.
        if (cp == kit::NOT_UTF8) {
            out.push_back(chars[i].byte);
            continue;
        }
        // Handled apart from `map`, which sees one character without its neighbours.
        if (sigma_rule && cp == CAPITAL_SIGMA) {
            kit::utf8_append(out, final_sigma(chars, i) ? 0x03C2 : 0x03C3);
            continue;
        }
        char32_t mapped[3];
        const int count = map(cp, mapped);
        for (int k = 0; k < count; ++k) kit::utf8_append(out, mapped[k]);
    }
}

}  // namespace

std::string lower_full(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Without the sigma rule a capital sigma maps the same wherever it stands, unlike in
    // `lower_text`.
    map_text(out, text, &to_lower_full, false);
    return out;
}

void lower_text(std::string& out, std::string_view text) {
    if (kit::is_ascii(text)) {
        // Only the bytes from `at` on are changed, so what `out` already held keeps its case.
        // ASCII holds no sigma, so this path needs no context.
        const std::size_t at = out.size();
        out.append(text);
        for (std::size_t i = at; i < out.size(); ++i) {
            if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + 32);
        }
        return;
    }
    map_text(out, text, &to_lower_full, true);
}

std::string upper_full(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    upper_text(out, text);
    return out;
}

std::string upper_first(std::string_view text) {
    std::size_t pos = 0;
    const char32_t first = kit::utf8_decode_next(text, pos);
    // Also taken for an empty text, which comes back empty.
    if (first == kit::NOT_UTF8) return std::string(text);
    char32_t mapped[3];
    const int count = to_upper_full(first, mapped);
    std::string out;
    out.reserve(text.size() + 8);
    for (int i = 0; i < count; ++i) kit::utf8_append(out, mapped[i]);
    out.append(text.substr(pos));
    return out;
}

void upper_text(std::string& out, std::string_view text) {
    if (kit::is_ascii(text)) {
        const std::size_t at = out.size();
        out.append(text);
        for (std::size_t i = at; i < out.size(); ++i) {
            if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 32);
        }
        return;
    }
    map_text(out, text, &to_upper_full, false);
}

}  // namespace tarn::unicode_case
