// What the dashboard reads straight out of a chart page's text, without
// parsing it as a tree: one attribute of a tag, the page's natural size and
// plot rectangle from its first `<svg` tag, and the bars of a bar chart with
// their indices and rectangles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarn::dashboard::anchors {

// The natural size of a chart page and its plot rectangle (left, top,
// width, height) in the page's own units, when the page declares one.
struct ChartFrame {
    std::optional<std::array<double, 4>> frame;
    double width = 0.0;
    double height = 0.0;
};

// One bar of a chart page: its `data-idx` and its rectangle as written.
struct BarRect {
    std::uint64_t idx = 0;
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
};

// The value of attribute `name` in `tag`: at the first occurrence of
// "{name}=" anywhere in `tag` (a plain substring match, so `x` finds the
// `x=` inside `rx=`); a quoted value up to its closing quote (absent when it
// never closes), an unquoted one up to white space or ">". Absent when the
// text is missing or nothing follows the "=".
std::optional<std::string_view> attr(std::string_view tag, std::string_view name);

// The same, reading whole attribute names only: the name must stand at the
// start of `tag` or right after white space, so `x` skips `rx=` and
// `data-idx=`. The page readers below use this form.
std::optional<std::string_view> attr_whole(std::string_view tag, std::string_view name);

// The natural size of `page` from its first `<svg` tag (`width` and `height`
// when both are numbers, else the last two of a four-number `viewBox`, else
// the fallbacks; a size that is not a finite positive number becomes its
// fallback, at least 1) and its plot rectangle from `data-tw` (the first four
// numbers, when the third and fourth are positive).
ChartFrame chart_frame(std::string_view page, double fallback_w, double fallback_h);

// Every `<rect` of `page` whose own piece of the page (up to the next
// `<rect`) carries an unsigned decimal `data-idx`, and whose `x`, `y`,
// `width` and `height` are numbers with a positive width and height; sorted
// by index, equal indices in page order.
std::vector<BarRect> bar_rects(std::string_view page);

}  // namespace tarn::dashboard::anchors
