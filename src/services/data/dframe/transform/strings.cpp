// Text column operations: case, trimming, slices, filling, lengths, fields
// and row-wise joins. Results that are pieces of the source texts are views
// into the source's blocks; new texts go to blocks of their own.
#include "services/data/dframe/transform/strings.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "kit/memory_guard.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/unicode_case_table.h"
#include "services/data/dframe/transform/derive.h"
#include "services/data/dframe/transform/pieces.h"
#include "services/data/dframe/transform/text_chars.h"

namespace tarn::dframe {

namespace {

// Below this many bytes a result is built without adding up its size first.
constexpr std::uint64_t SIZE_CHECK_FROM = std::uint64_t{1} << 30;

// Unicode White_Space.
bool is_white_space(char32_t c) {
    // The values are code points, not bytes: 0x85 and 0xA0 also occur as continuation bytes inside
    // other characters, so the caller has to decode before asking.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The byte offset of character `k` of the text (its size when k is past the
// last character).
std::size_t char_offset(std::string_view text, std::uint64_t k) {
    std::size_t pos = 0;
    // The test of `pos` against the size comes before the step because next_char reads the byte at
    // `pos`. For a `k` past the end the loop stops at the size.
    for (std::uint64_t c = 0; c < k && pos < text.size(); ++c) pos = next_char(text, pos);
    return pos;
}

// A bound from the end: n + b for a negative b, held at 0; b itself otherwise.
std::uint64_t from_end(std::int64_t b, std::uint64_t n) {
    if (b >= 0) return static_cast<std::uint64_t>(b);
    // Adding 1 before the negation keeps the smallest int64 from overflowing. For b = -3 this is
    // -(-2) + 1 = 3, so n = 5 gives 2, while n = 2 gives 0.
    const std::uint64_t back = static_cast<std::uint64_t>(-(b + 1)) + 1;
    return back >= n ? 0 : n - back;
}

TarnDFrame rewrite(const TarnDFrame& f, const std::string& col, Series column) {
    return put_column(f, col, std::move(column));
}

}  // namespace

std::uint64_t char_count(std::string_view text) {
    // In ASCII text a byte is a character, so the size is the answer without a walk.
    if (kit::is_ascii(text)) return text.size();
    std::uint64_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = next_char(text, pos)) ++n;
    return n;
}

std::string_view strip_text(std::string_view text) {
    // Most texts start and end with an ASCII character other than a space.
    if (!text.empty()) {
        // Bytes from 0x80 up are not plain, since they may belong to a wider space such as U+00A0.
        // A last byte below 0x80 is a whole character in UTF-8, so looking at it needs no decoding
        // from the front.
        const auto plain = [](unsigned char c) { return c < 0x80 && c != ' ' && !(c >= 0x09 && c <= 0x0D); };
        if (plain(static_cast<unsigned char>(text.front())) && plain(static_cast<unsigned char>(text.back())))
            return text;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t c = kit::utf8_decode_next(text, next);
        if (!is_white_space(c)) break;
        pos = next;
    }
    const std::size_t start = pos;
    // The walk goes forward to the end and `end` moves only past characters that are not spaces,
    // so inner spaces stay and the trailing run drops off. For " a b " start is 1 and `end` goes
    // to 2, then 4, giving "a b". A text of spaces alone leaves `end` at `start`, an empty view.
    std::size_t end = start;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t c = kit::utf8_decode_next(text, next);
        if (!is_white_space(c)) end = next;
        pos = next;
    }
    return text.substr(start, end - start);
}

std::string_view slice_text(std::string_view text, std::int64_t start, std::optional<std::int64_t> end) {
    const std::uint64_t n = char_count(text);
    // Both bounds become positions in 0..n. With n = 5, start -3 and end -1 give s = 2 and e = 4,
    // two characters; a missing end means n.
    const std::uint64_t s = std::min(from_end(start, n), n);
    std::uint64_t e = end ? std::min(from_end(*end, n), n) : n;
    // A bound that ends before it starts gives an empty slice; without this `e - s` would wrap
    // round to a huge length.
    e = std::max(e, s);
    // As many characters as bytes means each is one byte wide, so character positions are byte
    // offsets already.
    if (n == text.size()) return text.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s));
    const std::size_t from = char_offset(text, s);
    // Counted on from `from`, so the characters before the slice are not walked a second time.
    const std::size_t to = from + char_offset(text.substr(from), e - s);
    return text.substr(from, to - from);
}

std::string_view split_field(std::string_view text, std::string_view sep, std::uint64_t index) {
    // Handled apart because find_text needs a non-empty needle. For "ab" the indexes 0, 1, 2 and 3
    // give "", "a", "b" and "". Index 0 returns first, as `index - 1` would wrap below it.
    if (sep.empty()) {
        // "", each character, "".
        if (index == 0) return {};
        const std::size_t from = char_offset(text, index - 1);
        if (from >= text.size()) return {};
        return text.substr(from, next_char(text, from) - from);
    }
    std::size_t pos = 0;
    for (std::uint64_t field = 0;; ++field) {
        const std::size_t hit = find_text(text, sep, pos);
        // The index is tested before the missing hit, so the last field runs to the end of the
        // text. With "a,b," and ",", index 2 is the empty field after the last comma, where `pos`
        // equals the size; index 3 goes past the last field.
        if (field == index) return text.substr(pos, (hit == std::string_view::npos ? text.size() : hit) - pos);
        if (hit == std::string_view::npos) return {};
        pos = hit + sep.size();
    }
}

TarnDFrame str_case(const TarnDFrame& f, const std::string& col, CaseRule rule) {
    // `texts` has to stay in scope while `t` is used: for a number or flag column it holds the
    // texts just written, and the views in `t` point into them.
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    if (rule == CaseRule::Upper) {
        return rewrite(f, col, build_texts(t.size(), [&](std::size_t i, std::string& out) {
                           unicode_case::upper_text(out, t[i]);
                       }));
    }
    return rewrite(
        f, col, build_texts(t.size(), [&](std::size_t i, std::string& out) { unicode_case::lower_text(out, t[i]); }));
}

TarnDFrame str_strip(const TarnDFrame& f, const std::string& col) {
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    // The stripped views point into the blocks of `texts`, which keep_views hands to the new
    // column, so they outlive this call.
    return rewrite(f, col, keep_views(texts, t.size(), [&](std::size_t i) { return strip_text(t[i]); }));
}

TarnDFrame str_slice(const TarnDFrame& f, const std::string& col, std::int64_t start, std::optional<std::int64_t> end) {
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    return rewrite(f, col, keep_views(texts, t.size(), [&](std::size_t i) { return slice_text(t[i], start, end); }));
}

TarnDFrame str_pad(const TarnDFrame& f, const std::string& col, std::uint64_t width, std::string_view side,
                   std::string_view fillchar) {
    // Cut at a character boundary, so a fill character of several bytes is repeated whole. The
    // width counts characters, whereas the size sums below count the bytes of `fill`.
    const std::string_view fill = fillchar.empty() ? std::string_view(" ") : fillchar.substr(0, next_char(fillchar, 0));
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    // A bound of the result's bytes first: a width no memory can hold fails
    // here, before anything is written.
    std::uint64_t bound = 0;
    for (std::string_view s : t) bound = kit::sat_add_u64(bound, s.size());
    // The bound charges each row a full `width` of fill on top of its own text, so it can only be
    // too high. The sums saturate, so a huge width cannot wrap round to a small bound.
    bound = kit::sat_add_u64(bound, kit::sat_mul_u64(kit::sat_mul_u64(width, fill.size()), t.size()));
    // The exact sum walks the characters of each text, so it is made only for a large bound. Three
    // million ASCII texts of 390 characters padded to 400 with a space have a bound of 2.37
    // billion bytes but need 1.2 billion.
    if (bound >= SIZE_CHECK_FROM) {
        std::uint64_t total = 0;
        for (std::string_view s : t) {
            const std::uint64_t n = char_count(s);
            total = kit::sat_add_u64(total, s.size());
            if (n < width) total = kit::sat_add_u64(total, kit::sat_mul_u64(width - n, fill.size()));
        }
        // Stops a saturated total before the cast to size_t below.
        if (total > std::numeric_limits<std::size_t>::max() / 2) throw std::bad_alloc();
        kit::require_memory(static_cast<std::size_t>(total), 1);
    }
    const bool right = side == "right";
    const bool both = side == "both";
    auto put_fill = [&](std::string& out, std::uint64_t k) {
        for (std::uint64_t j = 0; j < k; ++j) out.append(fill);
    };
    return rewrite(f, col, build_texts(t.size(), [&](std::size_t i, std::string& out) {
                       const std::uint64_t n = char_count(t[i]);
                       // A text already wide enough is kept whole, never cut, and the subtraction
                       // below cannot wrap.
                       if (n >= width) {
                           out.append(t[i]);
                           return;
                       }
                       const std::uint64_t k = width - n;
                       // For "both" the division rounds down on the left: 3 characters padded to 8
                       // have k = 5, so 2 go left and 3 right.
                       const std::uint64_t left = right ? 0 : (both ? k / 2 : k);
                       put_fill(out, left);
                       out.append(t[i]);
                       put_fill(out, k - left);
                   }));
}

TarnDFrame str_len(const TarnDFrame& f, const std::string& col) {
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    std::vector<double> out(t.size());
    each_piece(t.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) out[i] = static_cast<double>(char_count(t[i]));
    });
    return push_derived(f, col, "len", Series::f64(std::move(out)));
}

TarnDFrame str_split_get(const TarnDFrame& f, const std::string& col, std::string_view sep, std::uint64_t index) {
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    Series fields = keep_views(texts, t.size(), [&](std::size_t i) { return split_field(t[i], sep, index); });
    return push_derived(f, col, "split" + std::to_string(index), std::move(fields));
}

TarnDFrame str_cat(const TarnDFrame& f, const std::vector<std::string>& cols, std::string_view sep,
                   const std::string& out) {
    std::vector<Series> texts;
    texts.reserve(cols.size());
    for (const std::string& name : cols) texts.push_back(text_view(f.get(name)));
    // Taken from the frame and not from the columns, so an empty `cols` still gives one empty text
    // per row.
    const std::size_t rows = static_cast<std::size_t>(f.n_rows());
    // Counts one separator per column, one more per row than is written. That is close enough to
    // be checked directly, with no exact second pass as in str_pad.
    std::uint64_t bound = kit::sat_mul_u64(kit::sat_mul_u64(rows, cols.size()), sep.size());
    for (const Series& s : texts) {
        for (std::string_view t : s.strs()) bound = kit::sat_add_u64(bound, t.size());
    }
    if (bound >= SIZE_CHECK_FROM) {
        if (bound > std::numeric_limits<std::size_t>::max() / 2) throw std::bad_alloc();
        kit::require_memory(static_cast<std::size_t>(bound), 1);
    }
    std::vector<std::span<const std::string_view>> cells;
    for (const Series& s : texts) cells.push_back(s.strs());
    // The joined texts are finished before put_column runs, so `out` may name one of the joined
    // columns: its old texts are read first.
    return put_column(f, out, build_texts(rows, [&](std::size_t r, std::string& text) {
                          for (std::size_t c = 0; c < cells.size(); ++c) {
                              if (c > 0) text.append(sep);
                              // A column with fewer cells than the frame has rows adds nothing
                              // here, though its separator is still written.
                              if (r < cells[c].size()) text.append(cells[c][r]);
                          }
                      }));
}

}  // namespace tarn::dframe
