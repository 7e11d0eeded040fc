/*
 * Draws, for each label, one stacked bar per offset group, side by side. render first gathers the
 * series into groups, then finds the tallest stack to set the axis, and last draws the segments.
 * The measuring and the drawing pass read values through the same value_at and stacks calls, so
 * what is drawn matches the axis that was measured.
 */
#include "services/plot/statistical/bar/grouped_stacked.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/bar/series_frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/series_axes.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::bar::grouped_stacked {
namespace {

using series_frame::attr_px;
using series_frame::px;

constexpr std::uint64_t BYTES_PER_SEGMENT = 220;

}  // namespace

// The map takes a name to its place in groups, which keeps the order of first appearance. Names
// {a, b, a} with four series give a: {0, 2}, b: {1} and 3: {3}.
std::vector<OffsetGroup> offset_groups(const std::vector<std::string>& names, std::size_t series_count) {
    std::vector<OffsetGroup> groups;
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t s = 0; s < series_count; ++s) {
        std::string name = s < names.size() ? names[s] : std::to_string(s);
        const auto [at, added] = index.try_emplace(name, groups.size());
        if (added) groups.push_back({std::move(name), {}});
        groups[at->second].members.push_back(s);
    }
    return groups;
}

std::string render(const BarSpec& spec) {
    const std::size_t n = spec.labels.size();
    if (n == 0 || spec.series.empty()) return {};
    // Only the first count series are drawn, and count is also the stride of the mark indices, so
    // grouping, drawing and closing must all use it.
    const std::size_t count = series_that_fit(spec.series.size(), n);
    const std::vector<OffsetGroup> groups = offset_groups(spec.offset_groups, count);

    double ymax = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        for (const OffsetGroup& g : groups) {
            double total = 0.0;
            for (const std::size_t s : g.members) {
                const double v = series_frame::value_at(spec.series[s], i);
                if (series_frame::stacks(v)) total += v;
            }
            ymax = std::fmax(ymax, total);
        }
    }
    ymax = common::floored_top(ymax, 0.0, 1.0, static_cast<double>(std::int64_t{spec.height} - 94));

    common::Frame f = series_frame::open(spec, std::int64_t{spec.width} - 216, std::int64_t{spec.height} - 94,
                                         kit::sat_mul_u64(n, count), BYTES_PER_SEGMENT, count);
    const std::int32_t ph = f.plot_height;
    common::value_levels(f, 6, 0.0, ymax, spec.gridlines);
    common::axes_block(f, spec.x_label, spec.y_label);

    const double slot = f.plot_width / static_cast<double>(n);
    // With slots of 200, a bar_gap of 0.2 and two groups, inner is 80; a bargroup_gap of 0.1 then
    // leaves bars of 72. The first starts 24 pixels into the slot, the second 104.
    const double inner = (1.0 - spec.bar_gap) * slot / static_cast<double>(groups.size());
    const std::int64_t bw = px((1.0 - spec.bargroup_gap) * inner);
    const std::int64_t hw = bw / 2;
    const std::int64_t caption_y = std::int64_t{f.top} + ph + 16;
    const bool fitted = series_frame::fit_captions(f, spec, slot);
    for (std::size_t i = 0; i < n; ++i) {
        const double start = (f.left + static_cast<double>(i) * slot) + spec.bar_gap * slot * 0.5;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const std::int64_t x = px((static_cast<double>(g) * inner + start) + inner * 0.5) - hw;
            double cum = 0.0;
            for (const std::size_t s : groups[g].members) {
                const double v = series_frame::value_at(spec.series[s], i);
                if (!series_frame::stacks(v)) continue;
                // cum is the part of the stack already drawn. With ymax 10, a plot height of 300,
                // cum 4 and v 3, the segment begins 90 pixels below the top and is 90 high, ending
                // where the one beneath it begins.
                const std::int64_t y = std::int64_t{f.top} + px(((ymax - cum) - v) / ymax * ph);
                const std::int64_t h = px(v / ymax * ph);
                f.page += "<rect";
                // Skipped values leave their number unused rather than shift the rest: series 1 of
                // row 2, with three series, is 7.
                common::attr_index(f.page, "data-idx", kit::sat_add_u64(kit::sat_mul_u64(i, count), s));
                common::attr_index(f.page, "data-series", s);
                f.page += " data-v=\"";
                kit::put_f2(f.page, v);  // never negative here
                f.page += '"';
                series_frame::attr_series_label(f.page, spec.series[s].first, spec.labels[i]);
                attr_px(f.page, "x", x);
                attr_px(f.page, "y", y);
                attr_px(f.page, "width", bw);
                // A tiny value still shows as one pixel.
                attr_px(f.page, "height", std::max<std::int64_t>(h, 1));
                if (spec.corner_radius > 0) common::attr_i(f.page, "rx", spec.corner_radius);
                common::attr_color(f.page, "fill", common::palette_color(spec.palette, s));
                f.page += " stroke=\"#fff\" stroke-width=\"0.5\"/>";
                cum += v;
            }
        }
        series_frame::caption(f.page, series_frame::centre(f, slot, i), caption_y, spec.labels[i], fitted);
    }
    return series_frame::close(std::move(f), spec, count, true, hover::slots_to_json(spec.hover));
}

}  // namespace tarn::bar::grouped_stacked
