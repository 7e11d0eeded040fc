// Pattern operations on text: plain replacement and tests, and the regular
// expressions (RE2: linear time on any pattern and text, leftmost-first
// matches, `^` and `$` at the ends of the whole text, `.` without the line
// feed). A pattern is compiled once per call and shared by every worker.
#include "services/data/dframe/transform/strings.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <re2/re2.h>

#include "kit/memory_guard.h"
#include "kit/numfmt.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/transform/derive.h"
#include "services/data/dframe/transform/pieces.h"
#include "services/data/dframe/transform/text_chars.h"

namespace tarn::dframe {

namespace {

constexpr std::uint64_t SIZE_CHECK_FROM = std::uint64_t{1} << 30;

// The deepest nesting of groups, read past escapes, quoted runs (\Q...\E)
// and character classes, where parentheses stand for themselves.
int nesting_depth(std::string_view p) {
    // `depth` counts the groups open at `i` and `deepest` keeps its peak: "((a)(b))" goes 1, 2, 1,
    // 2, 1, 0 and gives 2.
    int depth = 0;
    int deepest = 0;
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\\') {
            if (i + 1 < p.size() && p[i + 1] == 'Q') {
                // A quoted run without its \E reaches to the end of the pattern.
                const std::size_t end = p.find("\\E", i + 2);
                i = end == std::string_view::npos ? p.size() : end + 2;
            } else {
                // Steps over the escaped character too, so the parenthesis in `\(` is not counted.
                // A lone backslash at the end takes `i` past the size, which ends the loop.
                i += 2;
            }
            continue;
        }
        if (c == '[') {
            ++i;
            // The order matters: a first ']' may follow the '^'. In `[^](]` both are stepped over,
            // the '(' is read as a member and the next ']' closes the class, so the depth stays 0.
            if (i < p.size() && p[i] == '^') ++i;
            if (i < p.size() && p[i] == ']') ++i;  // a first ']' is a member
            while (i < p.size() && p[i] != ']') {
                if (p[i] == '\\') ++i;
                else if (p[i] == '[' && i + 1 < p.size() && p[i + 1] == ':') {
                    // A named class such as [:alpha:] has a ']' of its own that would end the
                    // outer class too early. `i` is put on that ']' and the step below passes it.
                    const std::size_t end = p.find(":]", i + 2);
                    if (end != std::string_view::npos) i = end + 1;
                }
                ++i;
            }
            ++i;
            continue;
        }
        // A ')' with no open group leaves the depth at 0; going negative would make later groups
        // look shallower than they are.
        if (c == '(') deepest = std::max(deepest, ++depth);
        else if (c == ')' && depth > 0) --depth;
        ++i;
    }
    return deepest;
}

std::unique_ptr<RE2> compile(const std::string& pattern) {
    // Checked before the engine parses the pattern; a depth of exactly 250 is still accepted.
    if (nesting_depth(pattern) > TEXT_PATTERN_MAX_NESTING) {
        throw FrameValueError{"regex nesting exceeds the limit of " + std::to_string(TEXT_PATTERN_MAX_NESTING)};
    }
    RE2::Options options;
    // The reason for a refusal travels in the exception instead of the engine's log.
    options.set_log_errors(false);
    options.set_max_mem(TEXT_PATTERN_MAX_MEM);
    auto re = std::make_unique<RE2>(pattern, options);
    // RE2 reports a bad pattern through ok(), not by throwing, so this test has to come before the
    // object is used.
    if (!re->ok()) {
        if (re->error_code() == RE2::ErrorPatternTooLarge) {
            throw FrameValueError{"Compiled regex exceeds size limit of " + std::to_string(TEXT_PATTERN_MAX_MEM) +
                                  " bytes."};
        }
        throw FrameValueError{re->error()};
    }
    return re;
}

// A pattern without any character the engine reads as an operator matches
// exactly its own bytes: it is searched as plain text.
bool plain_pattern(std::string_view p) {
    // The empty pattern is not plain, because find_text needs a non-empty needle. "a-b" is plain,
    // as '-' has a meaning only inside a class; "a.b" is not.
    return !p.empty() && p.find_first_of(".[]{}()\\*+?^$|") == std::string_view::npos;
}

// Occurrences of a non-empty `pattern`, counted as the replacement finds them.
std::uint64_t occurrences(std::string_view text, std::string_view pattern) {
    std::uint64_t n = 0;
    // The search resumes after the whole hit, so hits never overlap: "aa" is found twice in "aaaa"
    // and once in "aaa".
    for (std::size_t pos = find_text(text, pattern, 0); pos != std::string_view::npos;
         pos = find_text(text, pattern, pos + pattern.size()))
        ++n;
    return n;
}

std::uint64_t replaced_size(std::string_view text, std::string_view pattern, std::string_view replacement) {
    // An empty pattern hits before each character and once at the end. For "banana" with "an"
    // replaced by "xyz" there are 2 hits, so the size is 6 - 4 + 6 = 8, the length of "bxyzxyza".
    // This has to agree with what replace_into writes.
    const std::uint64_t hits = pattern.empty() ? char_count(text) + 1 : occurrences(text, pattern);
    return kit::sat_add_u64(text.size() - std::min<std::uint64_t>(text.size(), hits * pattern.size()),
                            kit::sat_mul_u64(hits, replacement.size()));
}

void replace_into(std::string& out, std::string_view text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) {
        // Steps by whole characters so that the replacement never lands inside one: "ab" with "-"
        // becomes "-a-b-".
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t next = next_char(text, pos);
            out.append(replacement);
            out.append(text.substr(pos, next - pos));
            pos = next;
        }
        out.append(replacement);
        return;
    }
    // `pos` is the end of the last hit. The text between hits is copied as it stands and the
    // replacement is not searched again, so a replacement containing the pattern does not loop.
    std::size_t pos = 0;
    for (std::size_t hit = find_text(text, pattern, 0); hit != std::string_view::npos;
         hit = find_text(text, pattern, pos)) {
        out.append(text.substr(pos, hit - pos));
        out.append(replacement);
        pos = hit + pattern.size();
    }
    out.append(text.substr(pos));
}

// Matches of `re` in `text` as the count rule walks them.
double count_matches(const RE2& re, std::string_view text) {
    // An empty cell may be a view with a null pointer, as split_field returns; this gives the
    // offsets below a real address to be measured from.
    if (text.data() == nullptr) text = std::string_view("", 0);
    double count = 0;
    std::size_t pos = 0;
    // npos stands for no match yet, so an empty match at offset 0 is counted.
    std::size_t last_end = std::string_view::npos;
    re2::StringPiece whole(text.data(), text.size());
    re2::StringPiece m;
    // `pos` may equal the size, where an empty match is still possible.
    while (pos <= text.size()) {
        // The whole text is passed with a start offset, not a shortened text, so `^` and `\b`
        // still see what comes before `pos`.
        if (!re.Match(whole, pos, text.size(), RE2::UNANCHORED, &m, 1)) break;
        const std::size_t start = static_cast<std::size_t>(m.data() - text.data());
        const std::size_t end = start + m.size();
        // `a*` on "baab" counts the empty match at 0, then "aa" ending at 3, skips the empty match
        // at 3 and counts the one at 4, so 3 in all. Without the step forward the same empty match
        // would be found for ever.
        if (m.empty() && end == last_end) {
            // An empty match where the last one ended: one character on.
            if (start >= text.size()) break;
            pos = next_char(text, start);
            continue;
        }
        count += 1;
        last_end = end;
        pos = end;
    }
    return count;
}

std::string_view extract_match(const RE2& re, std::string_view text) {
    if (text.data() == nullptr) return {};
    re2::StringPiece groups[2];
    // Asks for the whole match and at most one group, however many the pattern has.
    const int n = std::min(re.NumberOfCapturingGroups(), 1) + 1;
    if (!re.Match(re2::StringPiece(text.data(), text.size()), 0, text.size(), RE2::UNANCHORED, groups, n)) return {};
    // A group that took no part has a null pointer, while one that matched nothing has an address.
    // So `a|(b)` on "a" gives the whole match "a", but `x(y*)` on "x" gives the empty group.
    const re2::StringPiece& pick = (n == 2 && groups[1].data() != nullptr) ? groups[1] : groups[0];
    return std::string_view(pick.data(), pick.size());
}

}  // namespace

TarnDFrame str_replace(const TarnDFrame& f, const std::string& col, std::string_view pattern,
                       std::string_view replacement) {
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    // Only a replacement longer than the pattern can make a text grow, so otherwise no size check
    // is needed.
    if (replacement.size() > pattern.size()) {
        std::uint64_t bound = 0;
        for (std::string_view s : t) {
            // The most hits the size allows, found without searching: 6 / 2 = 3 for "an" in
            // "banana", which has 2. For an empty pattern, bytes plus one is never below
            // characters plus one.
            const std::uint64_t hits = pattern.empty() ? s.size() + 1 : s.size() / pattern.size();
            bound = kit::sat_add_u64(bound, kit::sat_add_u64(s.size(), kit::sat_mul_u64(hits, replacement.size())));
        }
        if (bound >= SIZE_CHECK_FROM) {
            std::uint64_t total = 0;
            // Now the real hits are counted, so a large column with few of them is not refused on
            // the strength of the rough bound.
            for (std::string_view s : t) total = kit::sat_add_u64(total, replaced_size(s, pattern, replacement));
            if (total > std::numeric_limits<std::size_t>::max() / 2) throw std::bad_alloc();
            kit::require_memory(static_cast<std::size_t>(total), 1);
        }
    }
    return put_column(f, col, build_texts(t.size(), [&](std::size_t i, std::string& out) {
                          replace_into(out, t[i], pattern, replacement);
                      }));
}

std::vector<std::uint8_t> str_test(const TarnDFrame& f, const std::string& col, std::string_view needle,
                                   TextTest test) {
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    // One byte per flag lets workers write neighbouring rows at the same time; the packed bits of
    // a vector<bool> would share bytes between pieces.
    std::vector<std::uint8_t> out(t.size());
    each_piece(t.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) {
            const std::string_view s = t[i];
            switch (test) {
            case TextTest::Contains:
                // An empty needle is contained in every text and must not reach find_text.
                out[i] = needle.empty() || find_text(s, needle, 0) != std::string_view::npos;
                break;
            case TextTest::StartsWith: out[i] = s.starts_with(needle); break;
            case TextTest::EndsWith: out[i] = s.ends_with(needle); break;
            }
        }
    });
    return out;
}

std::vector<std::uint8_t> str_match(const TarnDFrame& f, const std::string& col, const std::string& pattern) {
    const std::unique_ptr<RE2> re = compile(pattern);
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    std::vector<std::uint8_t> out(t.size());
    each_piece(t.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) {
            // The match may lie anywhere in the text; a pattern for the whole text needs its own
            // `^` and `$`.
            out[i] = RE2::PartialMatch(re2::StringPiece(t[i].data(), t[i].size()), *re) ? 1 : 0;
        }
    });
    return out;
}

TarnDFrame str_count(const TarnDFrame& f, const std::string& col, const std::string& pattern) {
    const std::unique_ptr<RE2> re = compile(pattern);
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    std::vector<double> out(t.size());
    // Decided once for the column. The pattern has been compiled even when it is plain, so the
    // limits in compile hold for it as well.
    const bool plain = plain_pattern(pattern);
    each_piece(t.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) {
            out[i] = plain ? static_cast<double>(occurrences(t[i], pattern)) : count_matches(*re, t[i]);
        }
    });
    return push_derived(f, col, "count", Series::f64(std::move(out)));
}

TarnDFrame str_extract(const TarnDFrame& f, const std::string& col, const std::string& pattern) {
    const std::unique_ptr<RE2> re = compile(pattern);
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    if (plain_pattern(pattern)) {
        // No group: the match is the pattern itself, as found in the text.
        return push_derived(f, col, "extract", keep_views(texts, t.size(), [&](std::size_t i) {
                                // The result is cut from the cell and not taken from `pattern`:
                                // the new column keeps the blocks of `texts` alive, but not the
                                // caller's string.
                                const std::size_t at = find_text(t[i], pattern, 0);
                                return at == std::string_view::npos ? std::string_view()
                                                                    : t[i].substr(at, pattern.size());
                            }));
    }
    // extract_match also returns views into the cell, so the source's blocks are enough to hold
    // the result.
    return push_derived(f, col, "extract",
                        keep_views(texts, t.size(), [&](std::size_t i) { return extract_match(*re, t[i]); }));
}

}  // namespace tarn::dframe
