/*
 * Draws one vertical box per category into an SVG page, with optional notches, jittered points and
 * numbered outliers. The request is first summarised into parallel names, values and statistics,
 * from which one value axis is derived. Box, outliers and points all take their rows from that
 * axis, which keeps them aligned. The frame is opened before the loop, filled group by group, then
 * finished and moved into the closing call.
 */
#include "services/plot/statistical/boxplot/basic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/boxplot/common.h"
#include "services/plot/statistical/common/category_frame.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/xorshift.h"

namespace tarn::boxplot::basic {
namespace {

constexpr std::int32_t LEFT = 62;
constexpr std::int32_t TOP = 44;
constexpr std::uint64_t POINT_SEED = 0x9e3779b97f4a7c15;
// An outlier's number: its size, how far right of the box's middle it
// starts, and the room it keeps before the next box's outliers (their
// radius and a gap).
constexpr double OUTLIER_NUMBER_PX = 9;
constexpr double OUTLIER_NUMBER_FROM = 8;
constexpr double OUTLIER_CLEAR = 4.5 + 2;

void open_group(std::string& page, std::size_t i) {
    page += "<g data-series=\"";
    kit::put_uint(page, i);
    page += "\">";
}

}  // namespace

// The three flags are independent of each other: `points` adds every finite value as a dot, while
// `outlier_mode` enlarges the outlier dots and permits their numbers.
std::string render_with(const BoxplotSpec& spec, bool notch, bool points, bool outlier_mode) {
    if (spec.label_count() == 0 || spec.values.empty()) return {};
    const box::SummarisedCategories cats = summarise(spec);
    const std::size_t n = cats.names.size();
    const ValueAxis axis = value_axis(cats.stats);

    const bool legend = n >= 2;
    // The amounts taken off are the left margin plus the right one: 62 + 130 = 192 with a legend,
    // 62 + 20 = 82 without. Change them together with `LEFT` and `right_margin`.
    const std::int32_t plot_width = kit::sat_i32(static_cast<double>(spec.width) - (legend ? 192 : 82));
    // Of the 98 pixels, 44 are `TOP` and the other 54 stay free below the plot.
    const std::int32_t plot_height = kit::sat_i32(static_cast<double>(spec.height) - 98);
    const std::int32_t right_margin = legend ? 130 : 20;
    common::Frame f = open_page(spec, n, LEFT, TOP, plot_width, plot_height);

    const double slot = plot_width / static_cast<double>(n);
    const std::int32_t hw = kit::sat_i32(0.28 * slot);
    common::fit_cat_labels(f, cats.names, slot);
    common::open_axes_y(f, spec.title, spec.gridlines, axis.y_min, axis.y_max);

    // The constant seed makes equal requests give equal pages. One generator runs on through all
    // the boxes, so an extra finite value in one category also shifts the points of the categories
    // after it.
    common::Xorshift64 jitter{POINT_SEED};
    const double spread = 1.1 * hw;
    for (std::size_t i = 0; i < n; ++i) {
        const box::BoxStats& s = cats.stats[i];
        const std::uint32_t colour = common::palette_color(spec.palette, i);
        // Box centres sit in the middle of their slots: with slots 100 wide, the first is at 62 +
        // 50 = 112 and the second at 212.
        const std::int32_t cx = kit::wrap_add(LEFT, kit::sat_i32(static_cast<double>(i) * slot + 0.5 * slot));
        open_group(f.page, i);
        const BoxGlyph glyph{cx,         hw,       colour, notch, spec.fill_opacity_real, spec.box_stroke_width,
                             axis.y_min, axis.span};
        draw_box_vertical(f, glyph, s, cats.names[i], static_cast<std::int32_t>(i));
        draw_outliers_vertical(f, cx, s.outliers, colour, outlier_mode ? 4.5 : 3.0, axis.y_min, axis.span);
        if (points) {
            for (double v : cats.groups[i]) {
                // Skipped before the generator is advanced, so non-finite values leave the other
                // points where they are.
                if (!std::isfinite(v)) continue;
                const double u = jitter.next();
                // With `spread` at 30.8 and a jitter of 0.5, the shift stays within about 15
                // pixels either side of the centre.
                const std::int32_t dx = kit::sat_i32(((u - 0.5) * spread) * spec.jitter * 2);
                f.page += "<circle";
                common::attr_i(f.page, "cx", kit::wrap_add(cx, dx));
                common::attr_i(f.page, "cy", row_of(f, axis.y_min, axis.span, v));
                f.page += " r=\"2\"";
                common::attr_color(f.page, "fill", colour);
                f.page += " fill-opacity=\"0.55\"/>";
            }
        }
        // The outliers' numbers stand right of them; a slot too narrow for
        // its largest number before the next box's outliers leaves them out
        // rather than writing them over those.
        std::string largest;
        // Numbers run from 1 to the outlier count, so the count itself is the widest text to fit.
        // A slot of 100 leaves it 100 - 8 - 6.5 = 85.5 pixels.
        kit::put_uint(largest, s.outliers.size());
        if (outlier_mode && spec.show_text &&
            !common::name_overruns(largest, slot - OUTLIER_NUMBER_FROM - OUTLIER_CLEAR, OUTLIER_NUMBER_PX)) {
            // Of outliers closer than a number's height, from the top down,
            // only the first keeps its number (the others keep their dots
            // and tooltips): numbers a pixel apart would be written over
            // each other.
            const std::size_t m = s.outliers.size();
            std::vector<std::int32_t> rows(m);
            for (std::size_t k = 0; k < m; ++k) rows[k] = row_of(f, axis.y_min, axis.span, s.outliers[k]);
            std::vector<std::size_t> by_row(m);
            std::iota(by_row.begin(), by_row.end(), std::size_t{0});
            std::stable_sort(by_row.begin(), by_row.end(), [&](std::size_t a, std::size_t b) { return rows[a] < rows[b]; });
            std::vector<bool> numbered(m, false);
            // The 64-bit type keeps the difference of two 32-bit rows from overflowing. The
            // minimum marks that nothing is numbered yet and is tested first, since subtracting it
            // could overflow.
            std::int64_t last = std::numeric_limits<std::int64_t>::min();
            for (const std::size_t k : by_row) {
                // With rows 100, 105 and 109, the second is dropped (5 < 9) and the third kept,
                // because distance is measured from the last numbered row, not from the dropped
                // one.
                if (last != std::numeric_limits<std::int64_t>::min() && rows[k] - last < OUTLIER_NUMBER_PX) continue;
                numbered[k] = true;
                last = rows[k];
            }
            for (std::size_t k = 0; k < m; ++k) {
                if (!numbered[k]) continue;
                f.page += "<text";
                // This offset has to equal `OUTLIER_NUMBER_FROM`, which the width test above
                // relies on.
                common::attr_i(f.page, "x", kit::wrap_add(cx, 8));
                common::attr_i(f.page, "y", kit::wrap_add(rows[k], 3));
                f.page += " font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\">";
                // The number is the outlier's place in ascending value order, so 1 is the lowest,
                // and dropped neighbours leave gaps instead of renumbering the rest.
                kit::put_uint(f.page, k + 1);
                f.page += "</text>";
            }
        }
        common::draw_cat_label(f, cx, cats.names[i]);
        f.page += "</g>";
    }
    common::finish_frame(f, cats.names, spec.palette, spec.x_label, spec.y_label, right_margin);
    return close_page(std::move(f), spec);
}

}  // namespace tarn::boxplot::basic
