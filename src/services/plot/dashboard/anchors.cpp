/*
 * Reads attributes, sizes and bar rectangles from page text by substring search. The page readers
 * cut out a tag, fetch attributes with attr_whole, and convert them with number or
 * unsigned_decimal, where none stands for both missing and unreadable. Returned attribute values
 * are views into the caller's text and live only as long as it does.
 */
#include "services/plot/dashboard/anchors.h"

#include <algorithm>
#include <cmath>

#include "kit/numread.h"
#include "kit/plot_box.h"
#include "kit/text.h"

namespace tarn::dashboard::anchors {

namespace {

bool is_unicode_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Length of the white-space character at `i`, or 0 when there is none.
std::size_t space_at(std::string_view s, std::size_t i) {
    // The index must be inside the text. ASCII bytes are answered without decoding, and bytes that
    // do not decode count as no white space.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return is_unicode_space(c) ? 1 : 0;
    std::size_t at = i;
    const char32_t cp = kit::utf8_decode_next(s, at);
    return cp != kit::NOT_UTF8 && is_unicode_space(cp) ? at - i : 0;
}

bool is_ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The value that starts right after "=" at `at`.
std::optional<std::string_view> value_at(std::string_view tag, std::size_t at) {
    if (at >= tag.size()) return std::nullopt;
    const char q = tag[at];
    if (q == '"' || q == '\'') {
        const std::size_t end = tag.find(q, at + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(at + 1, end - at - 1);
    }
    // An unquoted value may be empty: with ">" right after "=", the result is empty text, whereas
    // a tag that ends at "=" gives none.
    std::size_t i = at;
    while (i < tag.size() && tag[i] != '>' && space_at(tag, i) == 0) ++i;
    return tag.substr(at, i - at);
}

// With name x and the tag text rx="3" x="5", the plain form answers 3, while the whole form
// rejects the first match because r precedes it and answers 5.
std::optional<std::string_view> find_attr(std::string_view tag, std::string_view name, bool whole) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = tag.find(name, from);
        if (at == std::string_view::npos) return std::nullopt;
        const std::size_t eq = at + name.size();
        // Moved on before the checks, so that each continue below resumes one character later and
        // the loop ends.
        from = at + 1;
        if (eq >= tag.size()) return std::nullopt;
        if (tag[eq] != '=') continue;
        if (whole && at > 0 && !is_ascii_space(tag[at - 1])) continue;
        // The first accepted match settles the answer: if its quote never closes the result is
        // none, and later matches are not tried.
        return value_at(tag, eq + 1);
    }
}

std::optional<double> number(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    return kit::read_decimal(*text);
}

// Splits `text` at every character for which `cut` answers a length, and
// hands each piece (empty ones included) to `piece`.
template <class Cut, class Piece>
void split(std::string_view text, Cut&& cut, Piece&& piece) {
    // Neighbouring separators give empty pieces: "0, 5" cut at commas and spaces yields "0", ""
    // and "5". The cut length may be several bytes, as for a non-ASCII space.
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        const std::size_t len = cut(text, i);
        if (len == 0) {
            ++i;
            continue;
        }
        piece(text.substr(start, i - start));
        i += len;
        start = i;
    }
    piece(text.substr(start));
}

bool usable(double v) { return std::isfinite(v) && v > 0.0; }

// Written so that NaN fails the comparison and becomes 1, as does a fallback such as 0.5.
double at_least_one(double fallback) { return fallback >= 1.0 ? fallback : 1.0; }

// Accepts one leading plus and then digits alone, so "+7" is 7 while "+", "-1" and "7 " are none.
// A number beyond 64 bits is refused instead of wrapping.
std::optional<std::uint64_t> unsigned_decimal(std::string_view s) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        if (__builtin_mul_overflow(v, std::uint64_t{10}, &v) ||
            __builtin_add_overflow(v, static_cast<std::uint64_t>(c - '0'), &v))
            return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<std::string_view> attr(std::string_view tag, std::string_view name) {
    return find_attr(tag, name, false);
}

std::optional<std::string_view> attr_whole(std::string_view tag, std::string_view name) {
    return find_attr(tag, name, true);
}

ChartFrame chart_frame(std::string_view page, double fallback_w, double fallback_h) {
    ChartFrame out;
    double w = fallback_w, h = fallback_h;
    const std::size_t open = page.find("<svg");
    const std::size_t close = open == std::string_view::npos ? open : page.find('>', open);
    if (close != std::string_view::npos) {
        const std::string_view tag = page.substr(open, close - open + 1);
        const std::optional<double> aw = number(attr_whole(tag, "width"));
        const std::optional<double> ah = number(attr_whole(tag, "height"));
        // Both must be readable, since mixing one of them with a viewBox side would change the
        // proportions. For a viewBox of "0 0 800 600" the size becomes 800 by 600.
        if (aw && ah) {
            w = *aw;
            h = *ah;
        } else if (const auto vb = attr_whole(tag, "viewBox")) {
            std::vector<double> nums;
            split(
                *vb, [](std::string_view s, std::size_t i) { return s[i] == ',' ? std::size_t{1} : space_at(s, i); },
                [&](std::string_view piece) {
                    // Unreadable pieces are dropped here, and the count of exactly four is checked
                    // afterwards.
                    if (auto v = kit::read_decimal(piece)) nums.push_back(*v);
                });
            if (nums.size() == 4) {
                w = nums[2];
                h = nums[3];
            }
        }
        if (const auto tw = attr_whole(tag, "data-tw")) {
            if (const auto box = kit::read_plot_box(*tw))
                out.frame = std::array<double, 4>{box->left, box->top, box->width, box->height};
        }
    }
    // Each side falls back by itself: a width of -5 with fallback 640 gives 640 and leaves a good
    // height alone.
    out.width = usable(w) ? w : at_least_one(fallback_w);
    out.height = usable(h) ? h : at_least_one(fallback_h);
    return out;
}

std::vector<BarRect> bar_rects(std::string_view page) {
    constexpr std::string_view OPEN = "<rect";
    // Starts are collected first because a rectangle's piece ends where the next one begins.
    std::vector<std::size_t> starts;
    for (std::size_t at = page.find(OPEN); at != std::string_view::npos; at = page.find(OPEN, at + OPEN.size()))
        starts.push_back(at);

    std::vector<BarRect> bars;
    std::size_t resume = 0;  // where the walk of rectangle tags goes on
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t at = starts[k];
        if (at < resume) continue;  // inside the previous rectangle's tag
        const std::size_t body = at + OPEN.size();
        const std::size_t gt = page.find('>', body);
        // Without a ">" after this start there is none after later starts either, so the walk can
        // end.
        if (gt == std::string_view::npos) break;
        resume = gt + 1;
        const std::size_t piece_end = k + 1 < starts.size() ? starts[k + 1] : page.size();
        // A rectangle of one data point, by the kit's rule of what a bar is.
        const std::string_view piece = page.substr(body, piece_end - body);
        if (!kit::is_bar(kit::BarKind::Mark, "rect",
                         [piece](std::string_view name) { return attr_whole(piece, name).has_value(); }))
            continue;
        // Looked up in the whole piece, which runs past the tag's ">", so an index written on
        // markup that follows the rectangle counts too. The geometry below comes from the tag
        // alone.
        const auto idx_text = attr_whole(piece, "data-idx");
        if (!idx_text) continue;
        const std::optional<std::uint64_t> idx = unsigned_decimal(*idx_text);
        if (!idx) continue;
        const std::string_view tag = page.substr(body, gt - body);
        const auto x = number(attr_whole(tag, "x"));
        const auto y = number(attr_whole(tag, "y"));
        const auto w = number(attr_whole(tag, "width"));
        const auto h = number(attr_whole(tag, "height"));
        // The negated comparisons also reject a NaN width or height, which a test for zero or less
        // would let through.
        if (!x || !y || !w || !h || !(*w > 0.0) || !(*h > 0.0)) continue;
        bars.push_back({*idx, *x, *y, *w, *h});
    }
    // A stable sort is needed to keep bars with equal indices in page order.
    std::stable_sort(bars.begin(), bars.end(), [](const BarRect& a, const BarRect& b) { return a.idx < b.idx; });
    return bars;
}

}  // namespace tarn::dashboard::anchors
