#include "services/plot/apply/overlay_downsample.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "kit/numfmt.h"
#include "kit/numread.h"
#include "services/plot/apply/overlay_script.h"
#include "services/plot/decimate/lttb.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/downsample_js.inc"

// The value of the first `name="..."` in a tag (the search also matches the
// end of a longer attribute name); absent without it or its closing quote.
std::optional<std::string_view> tag_attr(std::string_view tag, std::string_view key) {
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t from = at + key.size();
    const std::size_t end = tag.find('"', from);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(from, end - from);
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

}  // namespace

std::vector<PointMark> collect_point_marks(std::string_view page) {
    std::vector<PointMark> marks;
    const char* const base = page.data();
    const std::size_t n = page.size();
    std::size_t i = 0;
    while (i < n) {
        const void* lt = std::memchr(base + i, '<', n - i);
        if (lt == nullptr) break;
        const std::size_t open = static_cast<const char*>(lt) - base;
        const void* gt = std::memchr(base + open, '>', n - open);
        if (gt == nullptr) break;
        const std::size_t close = static_cast<const char*>(gt) - base;
        const std::string_view tag = page.substr(open, close - open + 1);
        i = close + 1;
        // Most tags carry no data attributes at all: one cheap test first.
        if (tag.find("data-") == std::string_view::npos) continue;
        const std::optional<std::string_view> idx = tag_attr(tag, "data-idx=\"");
        if (!idx) continue;
        if (!tag_attr(tag, "data-x=\"")) continue;
        const std::optional<std::string_view> y = tag_attr(tag, "data-y=\"");
        if (!y) continue;
        const std::optional<std::int64_t> k = read_index(*idx);
        if (!k) continue;
        const std::optional<double> v = kit::read_decimal(*y);
        if (!v) continue;
        marks.push_back(PointMark{*k, *v});
    }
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
    return overlay_script::insert(std::move(page), head, DOWNSAMPLE_JS, "})();");
}

}  // namespace tarn::apply
