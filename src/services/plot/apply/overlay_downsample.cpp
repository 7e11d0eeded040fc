#include "services/plot/apply/overlay_downsample.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "kit/numread.h"
#include "services/plot/apply/overlay_kit.h"
#include "services/plot/decimate/lttb.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/downsample_js.inc"

// Searches within one tag, a hundred bytes or so: plain loops, which beat a
// library call per search at that length (a page holds a tag per mark).
std::size_t find_byte(std::string_view s, char c, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] == c) return i;
    return std::string_view::npos;
}

template <std::size_t N>
std::size_t find_short(std::string_view s, const char (&key)[N]) {
    constexpr std::size_t LEN = N - 1;
    for (std::size_t i = 0; i + LEN <= s.size(); ++i)
        if (s[i] == key[0] && std::memcmp(s.data() + i + 1, key + 1, LEN - 1) == 0) return i;
    return std::string_view::npos;
}

// The value of the first `name="..."` in a tag (the search also matches the
// end of a longer attribute name); absent without it or its closing quote.
template <std::size_t N>
std::optional<std::string_view> tag_attr(std::string_view tag, const char (&key)[N]) {
    const std::size_t at = find_short(tag, key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t from = at + N - 1;
    const std::size_t end = find_byte(tag, '"', from);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(from, end - from);
}

// Plain decimals such as "-12.375" with at most 15 digits: the digits as an
// integer and a power of ten up to 10^22 are both exact doubles, so their
// quotient is the correctly rounded value. Anything else is left to the
// general reading (absent here).
std::optional<double> read_plain_decimal(std::string_view s) {
    static constexpr double POW10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const bool negative = !s.empty() && (s[0] == '-' || s[0] == '+') && s[i++] == '-';
    std::uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++count > 15) return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (decimals >= 0) ++decimals;
    }
    if (count == 0) return std::nullopt;
    const double v = static_cast<double>(digits) / POW10[decimals < 0 ? 0 : decimals];
    return negative ? -v : v;
}

// A signed 64-bit decimal integer, the whole text: optional sign, digits.
std::optional<std::int64_t> read_index(std::string_view s) {
    const bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    if (s.empty() || !((!plus && s.front() == '-') || (s.front() >= '0' && s.front() <= '9'))) return std::nullopt;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The value of an attribute written `key` + value + `"` at `at`, when the
// value holds no `=` and no `>` (so no later search text can end inside it
// and it cannot hold the tag's end); absent otherwise.
template <std::size_t N>
std::optional<std::string_view> plain_value_at(std::string_view page, std::size_t at, const char (&key)[N]) {
    if (page.size() - at < N - 1 || std::memcmp(page.data() + at, key, N - 1) != 0) return std::nullopt;
    for (std::size_t i = at + N - 1; i < page.size(); ++i) {
        const char c = page[i];
        if (c == '"') return page.substr(at + N - 1, i - (at + N - 1));
        if (c == '=' || c == '>') return std::nullopt;
    }
    return std::nullopt;
}

// The common mark, written `data-idx="i" data-x="x" data-y="y"` with no
// other `data-` before it in its tag (which starts at `open`): the three
// values straight away, and the position just after the closing quote of y;
// absent for any other layout, which the general reading then handles.
struct Triple {
    std::string_view idx, y;
    std::size_t end;
};
std::optional<Triple> common_layout(std::string_view page, std::size_t open, std::size_t at) {
    if (find_short(page.substr(open, at - open), "data-") != std::string_view::npos) return std::nullopt;
    const std::optional<std::string_view> idx = plain_value_at(page, at, "data-idx=\"");
    if (!idx) return std::nullopt;
    const std::size_t x_at = at + 10 + idx->size() + 2;
    if (x_at > page.size() || page[x_at - 1] != ' ') return std::nullopt;
    const std::optional<std::string_view> x = plain_value_at(page, x_at, "data-x=\"");
    if (!x) return std::nullopt;
    const std::size_t y_at = x_at + 8 + x->size() + 2;
    if (y_at > page.size() || page[y_at - 1] != ' ') return std::nullopt;
    const std::optional<std::string_view> y = plain_value_at(page, y_at, "data-y=\"");
    if (!y) return std::nullopt;
    return Triple{*idx, *y, y_at + 8 + y->size() + 1};
}

}  // namespace

namespace {

// The marks whose `data-idx="` starts in [from, to), where `from` is the start
// of the page or just after a ">", and `to` the end of the page or just after
// a ">" (so no tag and no searched text straddles either end).
void scan_marks(std::string_view page, std::size_t from, std::size_t to, std::vector<PointMark>& marks) {
    // Tags run from a "<" to the next ">", the scan resuming after that ">".
    // Rather than visit every tag, the scan jumps from one `data-idx="` to the
    // next and recovers the tag around it: no ">" stands inside a tag, and no
    // "<" between a tag's ">" and the next tag, so the tag holding a position
    // starts at the first "<" after the last ">" before it (or after the
    // start of the page). A position with no "<" between that ">" and itself
    // lies outside every tag.
    constexpr std::string_view IDX = "data-idx=\"";
    const char* const base = page.data();
    const std::size_t n = page.size();
    while (from < to) {
        const std::size_t at = page.find(IDX, from);
        if (at == std::string_view::npos || at >= to) break;
        std::size_t after = at;  // just after the last ">" before `at`, or `from`
        while (after > from && base[after - 1] != '>') --after;
        const std::size_t open = find_byte(page.substr(0, at), '<', after);
        if (open == std::string_view::npos) {  // between tags
            from = at + 1;
            continue;
        }
        const std::optional<Triple> common = common_layout(page, open, at);
        const void* gt = std::memchr(base + (common ? common->end : at), '>', n - (common ? common->end : at));
        if (gt == nullptr) break;  // the scan ends at a "<" without a ">" after it
        const std::size_t close = static_cast<const char*>(gt) - base;
        from = close + 1;
        std::optional<std::string_view> idx, y;
        if (common) {
            idx = common->idx;
            y = common->y;
        } else {
            const std::string_view tag = page.substr(open, close - open + 1);
            idx = tag_attr(tag, "data-idx=\"");
            if (!idx || !tag_attr(tag, "data-x=\"")) continue;
            y = tag_attr(tag, "data-y=\"");
            if (!y) continue;
        }
        const std::optional<std::int64_t> k = read_index(*idx);
        if (!k) continue;
        std::optional<double> v = read_plain_decimal(*y);
        if (!v) v = kit::read_decimal(*y);
        if (!v) continue;
        marks.push_back(PointMark{*k, *v});
    }
}

}  // namespace

std::vector<PointMark> collect_point_marks(std::string_view page) {
    // Large pages are cut just after a ">" into pieces scanned at once: a
    // serial scan reaches each such place with nothing of a tag pending (a tag
    // ends at its first ">"), so every piece finds exactly the marks the
    // serial scan finds there, and the pieces are joined in page order. A
    // scan ends for good at a "<" with no ">" after it, which only the last
    // piece can hold.
    constexpr std::size_t PIECE = 1 << 18;
    std::vector<std::size_t> cuts{0};
    for (std::size_t at = PIECE; at < page.size(); at += PIECE) {
        const std::size_t gt = page.find('>', std::max(at, cuts.back()));
        if (gt == std::string_view::npos) break;
        if (gt + 1 < page.size()) cuts.push_back(gt + 1);
        at = std::max(at, gt);
    }
    cuts.push_back(page.size());
    const std::size_t pieces = cuts.size() - 1;
    std::vector<std::vector<PointMark>> found(pieces);
    core::worker_pool::for_each_chunk(pieces, 1, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k) scan_marks(page, cuts[k], cuts[k + 1], found[k]);
    });
    if (pieces == 1) return std::move(found[0]);
    std::size_t total = 0;
    for (const std::vector<PointMark>& f : found) total += f.size();
    std::vector<PointMark> marks;
    marks.reserve(total);
    for (const std::vector<PointMark>& f : found) marks.insert(marks.end(), f.begin(), f.end());
    return marks;
}

std::string apply_downsample(std::string page, std::uint64_t target) {
    const std::vector<PointMark> marks = collect_point_marks(page);
    if (marks.empty()) return page;
    // A value that is not finite counts as 0, so the choice never depends on
    // how NaN or infinity compare.
    std::vector<double> ys;
    ys.reserve(marks.size());
    for (const PointMark& m : marks) ys.push_back(std::isfinite(m.y) ? m.y : 0.0);
    const std::size_t t = target > ys.size() ? ys.size() : static_cast<std::size_t>(target);
    const std::vector<std::size_t> kept = decimate::lttb_indices(ys, t);
    std::string head = "(function(){var keep=new Set([";
    head.reserve(head.size() + kept.size() * 8 + 32);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (k > 0) head += ',';
        kit::put_int(head, marks[kept[k]].idx);
    }
    head += "]);";
    return overlay::insert(std::move(page), head, DOWNSAMPLE_JS, "})();");
}

}  // namespace tarn::apply
