/*
 * Draws upright bars side by side for each label, with a second row of names under runs of labels
 * that share a super category. The value range comes first, since the zero line and each bar's
 * height depend on it; then the frame is opened, and its left, top and plot size are the base of
 * the pixel positions. Axes, bars, captions and group lines are appended to the frame's page in
 * that order, later shapes painting over earlier ones. Without series, the plain values give one
 * bar per label through the same helpers.
 */
#include "services/plot/statistical/bar/multicategory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/bar/series_frame.h"
#include "services/plot/statistical/common/bar_range.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/series_axes.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::bar::multicategory {
namespace {

using series_frame::attr_px;
using series_frame::px;

constexpr std::uint64_t BYTES_PER_BAR = 200;

// The finite extremes of `values`, widened into [least, most].
void finite_extent(std::span<const double> values, double& least, double& most) {
    // Both limits are widened in place, so calls for several series add up. The caller starts them
    // at 0, which keeps zero inside the range: 3 and 7 give 0 to 7, not 3 to 7.
    for (const double v : values) {
        // One infinite value would otherwise stretch the range until no other bar had a height.
        if (!std::isfinite(v)) continue;
        most = std::fmax(most, v);
        least = std::fmin(least, v);
    }
}

// A bar from the zero line at `zero` to value v: its top y and its height,
// int(plot_height * |v| / span), standing up from the line for v >= 0 and
// hanging down from it below 0; held so that both ends stay 32-bit numbers.
struct Extent {
    std::int64_t y;
    std::int64_t h;
};
// Needs a span above 0. With a plot height of 300, a span of 100 and the zero line at 250, the
// value 40 gives h = 120 and y = 130, while -10 gives h = 30 and y = 250.
Extent bar_extent(double v, double span, std::int32_t plot_height, std::int64_t zero) {
    constexpr std::int64_t LO = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t HI = std::numeric_limits<std::int32_t>::max();
    if (v < 0) {
        const std::int64_t h = std::clamp<std::int64_t>(px(plot_height * (-v / span)), 0, HI - zero);
        return {zero, h};
    }
    // The upper limit keeps the top, zero - h, from falling below LO; the lower one keeps it from
    // passing HI. The height alone may exceed 32 bits, hence the 64-bit type.
    const std::int64_t h = std::clamp<std::int64_t>(px(plot_height * (v / span)), zero - HI, zero - LO);
    return {zero - h, h};
}

// Finishes a rect that the caller has begun: the tag and its data attributes must already be on
// the page.
void bar_tail(std::string& page, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t h,
              std::uint32_t color) {
    attr_px(page, "x", x);
    attr_px(page, "y", y);
    attr_px(page, "width", width);
    // A zero value still shows, as a strip one pixel high.
    attr_px(page, "height", std::max<std::int64_t>(h, 1));
    common::attr_color(page, "fill", color);
    page += "/>";
}

// Labels past the end of the list get an empty name, so they compare equal and form one group. The
// view points into `spec`.
std::string_view super_category(const BarSpec& spec, std::size_t i) {
    return i < spec.super_categories.size() ? std::string_view(spec.super_categories[i]) : std::string_view();
}

}  // namespace

std::string render(const BarSpec& spec) {
    const std::size_t n = spec.labels.size();
    if (n == 0) return {};
    const std::size_t count = series_that_fit(spec.series.size(), n);
    // At least 1, because the bar width below divides by it even when there are no series.
    const std::size_t per_slot = std::max<std::size_t>(count, 1);

    double least = 0.0;
    double most = 0.0;
    if (count > 0) {
        for (std::size_t s = 0; s < count; ++s) finite_extent(spec.series[s].second, least, most);
    } else {
        finite_extent(spec.values, least, most);
    }
    // The axis runs from 0, or from below it when a value is negative, by the
    // bar family's one rule; the bars stand on the zero line.
    const common::BarRange range = common::bar_range(
        least, most, common::floored_top(most, 0.0, 1.0, static_cast<double>(std::int64_t{spec.height} - 112)), 6);
    const double span = range.span();

    const std::int64_t plot_width = std::int64_t{spec.width} - (count > 0 ? 216 : 56);
    common::Frame f = series_frame::open(spec, plot_width, std::int64_t{spec.height} - 112,
                                         kit::sat_mul_u64(n, per_slot), BYTES_PER_BAR);
    const std::int32_t ph = f.plot_height;
    common::value_levels(f, 6, range.lo, span, spec.gridlines);
    common::axes_block(f, spec.x_label, spec.y_label);

    const double slot = f.plot_width / static_cast<double>(n);
    const bool fitted = series_frame::fit_captions(f, spec, slot);
    // The bars of a label share 85% of its slot. A slot of 200 with two series gives a step of 85,
    // bars 83 wide and a half group of 85: they start at cx - 85 and at cx.
    const std::int64_t step = px(0.85 * slot / static_cast<double>(per_slot));
    const std::int64_t series_width = std::max<std::int64_t>(step - 2, 1);
    const std::int64_t half_group = px((0.85 * slot) * 0.5);
    const std::int64_t single_width = px(slot / 1.6 * 0.9);
    const std::int64_t half_single = single_width / 2;
    const std::int64_t bottom = std::int64_t{f.top} + ph;
    // With hi = 75, a span of 100 and a plot height of 200, zero lies 150 below the top. Without
    // negative values it is the bottom edge itself.
    const std::int64_t zero = range.below_zero() ? std::int64_t{f.top} + px(ph * (range.hi / span)) : bottom;
    if (range.below_zero()) {
        const std::int32_t z = kit::clamp_i32(zero);
        common::svg_zero_line(f.page, f.left, z, kit::clamp_i32(std::int64_t{f.left} + f.plot_width), z);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t cx = series_frame::centre(f, slot, i);
        if (count > 0) {
            const std::int64_t gx = cx - half_group;
            for (std::size_t s = 0; s < count; ++s) {
                const double v = series_frame::value_at(spec.series[s], i);
                // The gap stays open: a bar's place and its index, i * count + s, do not depend on
                // which others were drawn.
                if (!std::isfinite(v)) continue;
                const Extent e = bar_extent(v, span, ph, zero);
                const std::string_view name = spec.series[s].first;
                f.page += "<rect";
                common::attr_index(f.page, "data-idx", kit::sat_add_u64(kit::sat_mul_u64(i, count), s));
                common::attr_f2(f.page, "data-v", v);
                common::attr_text(f.page, "data-lbl", name);
                common::attr_text(f.page, "data-group", name);
                bar_tail(f.page, gx + step * static_cast<std::int64_t>(s), e.y, series_width, e.h,
                         common::palette_color(spec.palette, s));
            }
        } else {
            // A label without a value counts as 0 and keeps its place.
            const double v = i < spec.values.size() ? spec.values[i] : 0.0;
            const Extent e = bar_extent(v, span, ph, zero);
            f.page += "<rect";
            common::attr_index(f.page, "data-idx", i);
            common::attr_f2(f.page, "data-v", v);
            common::attr_text(f.page, "data-lbl", spec.labels[i]);
            bar_tail(f.page, cx - half_single, e.y, single_width, e.h, common::palette_color(spec.palette, i));
        }
        series_frame::caption(f.page, cx, bottom + 16, spec.labels[i], fitted);
    }

    if (!spec.super_categories.empty()) {
        // Each pass takes one run [a, b) of equal neighbours; b starts at a + 1, so the loop
        // always advances. A name that returns after another one gets a line of its own.
        for (std::size_t a = 0; a < n;) {
            std::size_t b = a + 1;
            while (b < n && super_category(spec, b) == super_category(spec, a)) ++b;
            const std::int64_t xs = std::int64_t{f.left} + px(static_cast<double>(a) * slot);
            const std::int64_t xe = std::int64_t{f.left} + px(static_cast<double>(b) * slot);
            f.page += "<line";
            attr_px(f.page, "x1", xs + 4);
            attr_px(f.page, "y1", bottom + 32);
            attr_px(f.page, "x2", xe - 4);
            attr_px(f.page, "y2", bottom + 32);
            f.page += " stroke=\"#94a3b8\" stroke-width=\"1\"/><text";
            attr_px(f.page, "x", (xs + xe) / 2);
            attr_px(f.page, "y", bottom + 50);
            f.page +=
                " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"11\" font-weight=\"600\" "
                "fill=\"#334155\">";
            // A group's name is shortened to its line (bold letters take a
            // little more room), the whole name its tooltip.
            common::put_name_within(f.page, super_category(spec, a), static_cast<double>(xe - xs - 8) / 1.1, 11);
            f.page += "</text>";
            a = b;
        }
    }
    // The frame is moved from here, so everything must be on its page by now.
    return series_frame::close(std::move(f), spec, count, count > 0, "[]");
}

}  // namespace tarn::bar::multicategory
