/*
 * Draws nested quantile boxes for each category and returns the finished page as text. The spec is
 * first summarised into names, value groups and statistics, which fix the value axis and the equal
 * bands of the plot. Each category then sorts its finite values, reads a pair of quantiles per
 * level from them, and adds its boxes, median line, outliers and label to the page held by the
 * frame. The frame must be opened before anything is drawn, and is moved away when the page is
 * closed.
 */
#include "services/plot/statistical/boxplot/letter_value.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/boxplot/common.h"
#include "services/plot/statistical/common/category_frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::boxplot::letter_value {
namespace {

// The margins are also contained in the sums that size the plot: 82 is 62 + 20 and 192 is 62 +
// 130, where 20 and 130 are the right margins given to finish_frame. Change them together.
constexpr std::int32_t LEFT = 62;
constexpr std::int32_t TOP = 44;
constexpr std::uint64_t MIN_DEPTH = 2;
constexpr std::uint64_t MAX_DEPTH = 7;

// Quantile q of an ascending list by the interpolation of the box
// statistics; 0 for an empty list.
double letter(const std::vector<double>& s, double q) {
    // Must come first: size() - 1 would wrap round on an empty list.
    if (s.empty()) return 0.0;
    // Four values and q = 0.25 give position 0.75, three quarters of the way from s[0] to s[1];
    // five values give exactly 1, so s[1] is returned as it is.
    const double pos = q * static_cast<double>(s.size() - 1);
    const std::size_t a = static_cast<std::size_t>(std::floor(pos));
    const std::size_t b = std::min(static_cast<std::size_t>(std::ceil(pos)), s.size() - 1);
    if (a == b) return s[a];
    return s[a] + (pos - static_cast<double>(a)) * (s[b] - s[a]);
}

}  // namespace

std::string render(const BoxplotSpec& spec) {
    // Returns before open_page, so an empty chart takes no page id.
    if (std::min(spec.label_count(), spec.values.size()) == 0) return {};
    const box::SummarisedCategories cats = summarise(spec);
    // The shortest of the three lists bounds every index below.
    const std::size_t n = std::min({cats.names.size(), cats.groups.size(), cats.stats.size()});
    const ValueAxis axis = value_axis(cats.stats);

    const bool legend = n >= 2;
    // With a width of 900, three categories leave 708 for the plot and a single one, having no
    // legend, leaves 818.
    const std::int32_t plot_width = kit::sat_i32(static_cast<double>(spec.width) - (legend ? 192 : 82));
    const std::int32_t plot_height = kit::sat_i32(static_cast<double>(spec.height) - 98);
    common::Frame f = open_page(spec, n, LEFT, TOP, plot_width, plot_height);
    common::open_axes_y(f, spec.title, spec.gridlines, axis.y_min, axis.y_max);

    // 708 over three categories gives bands of 236, so the second centre is 62 + 236 + 118 = 416.
    const double band = plot_width / static_cast<double>(n);
    const std::int32_t hw0 = kit::sat_i32(0.36 * band);
    common::fit_cat_labels(f, std::span<const std::string>(cats.names).first(n), band);
    const std::uint64_t depth = std::clamp(spec.boxen_depth, MIN_DEPTH, MAX_DEPTH);
    const double levels = static_cast<double>(depth);
    auto y = [&](double v) { return row_of(f, axis.y_min, axis.span, v); };

    // Declared outside the loop so that its storage is reused from category to category.
    std::vector<double> sorted;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t colour = common::palette_color(spec.palette, i);
        const std::int32_t cx = kit::wrap_add(LEFT, kit::sat_i32(static_cast<double>(i) * band + band / 2));
        std::string& page = f.page;
        page += "<g data-series=\"";
        kit::put_uint(page, i);
        page += "\">";

        sorted.clear();
        // A NaN would break the ordering std::sort relies on, and an infinity would spoil the
        // interpolation.
        for (double v : cats.groups[i]) {
            if (std::isfinite(v)) sorted.push_back(v);
        }
        std::sort(sorted.begin(), sorted.end());
        const std::string label = kit::escape_xml(cats.names[i]);
        for (std::uint64_t k = 0; k < depth; ++k) {
            // Level 0 has p = 0.5, so both its quantiles are the median; level 1 spans 0.25 to
            // 0.75 and level 2 spans 0.125 to 0.875.
            const double p = std::ldexp(1.0, -static_cast<int>(k + 1));
            const double lower = letter(sorted, p);
            const double upper = letter(sorted, 1.0 - p);
            const std::int32_t y_upper = y(upper);
            const std::int32_t y_lower = y(lower);
            const std::int32_t height = kit::wrap_sub(std::max(y_upper, y_lower), std::min(y_upper, y_lower));
            // At depth 4 the shares are 1, 0.75, 0.5 and 0.25, giving opacities from 0.73 down to
            // 0.3175. The half width never drops below 4.
            const double share = 1.0 - static_cast<double>(k) / levels;
            const std::int32_t hk = kit::sat_i32(std::max(share * hw0, 4.0));
            page += "<rect";
            common::attr_index(page, "data-idx", i);
            common::attr_raw(page, "data-lbl", label);
            common::attr_f2(page, "data-kv-Quantile", p * 100);
            common::attr_value(page, "data-kv-LowerVal", lower);
            common::attr_value(page, "data-kv-UpperVal", upper);
            common::attr_i(page, "x", kit::wrap_sub(cx, hk));
            common::attr_i(page, "y", std::min(y_upper, y_lower));
            common::attr_i(page, "width", kit::wrap_add(hk, hk));
            // Keeps flat boxes visible, above all level 0, whose two edges coincide.
            common::attr_i(page, "height", height >= 3 ? height : 2);
            common::attr_color(page, "fill", colour);
            common::attr_f2(page, "fill-opacity", share * 0.55 + 0.18);
            page += " stroke=\"#fff\" stroke-width=\"0.6\" rx=\"2\"/>";
        }

        // Drawn after the boxes so that they do not cover it.
        const std::int32_t ym = y(cats.stats[i].median);
        page += "<line";
        common::attr_i(page, "x1", kit::wrap_sub(cx, hw0));
        common::attr_i(page, "y1", ym);
        common::attr_i(page, "x2", kit::wrap_add(cx, hw0));
        common::attr_i(page, "y2", ym);
        common::attr_color(page, "stroke", colour);
        page += " stroke-width=\"2.2\"/>";
        for (double v : cats.stats[i].outliers) {
            page += "<circle";
            common::attr_i(page, "cx", cx);
            common::attr_i(page, "cy", y(v));
            page += " r=\"2.5\" fill=\"#6b7280\" fill-opacity=\"0.7\"/>";
        }
        common::draw_cat_label(f, cx, cats.names[i]);
        page += "</g>";
    }
    common::finish_frame(f, cats.names, spec.palette, spec.x_label, spec.y_label, legend ? 130 : 20);
    return close_page(std::move(f), spec);
}

}  // namespace tarn::boxplot::letter_value
