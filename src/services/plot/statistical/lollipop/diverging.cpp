/*
 * Plots each value as its distance from the mean of all values. The mean and the largest distance
 * are worked out first, because both the pixel scale and the value texts depend on them. The texts
 * are then formatted and tested for room, and their places decide whether the mean's label goes
 * above or below its line. Only after that is anything drawn: axes, mean line and label, then the
 * stems, dots and names over them.
 */
#include "services/plot/statistical/lollipop/diverging.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/lollipop/common.h"

namespace tarn::lollipop::diverging {

using kit::sat_i32;

inline constexpr std::uint32_t ABOVE = 0x10b981;
inline constexpr std::uint32_t BELOW = 0xef4444;

std::string render(const LollipopSpec& spec) {
    const auto prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    const std::size_t count = p.count;
    // Eight or more items get a bottom margin of 72 instead of 52.
    common::LollipopCanvas c = common::open(spec, 64, 42, 20, count >= 8 ? 72 : 52);
    std::string& page = c.page;

    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += p.values[i];
    const double mean = sum / static_cast<double>(count);
    double dev = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double d = std::fabs(p.values[i] - mean);
        // d == d is false only for NaN, so a NaN distance leaves dev as it is.
        if (d == d) dev = std::max(dev, d);
    }
    // When all values are equal dev would be zero or mere rounding; dividing by 1 instead keeps
    // the marks on the mean line.
    if (dev < 1e-9) dev = 1;

    const std::int64_t left = c.left;
    const std::int32_t right = common::px(left + c.plot_w);
    const std::int32_t cy = common::px(std::int64_t{c.top} + c.plot_h / 2);
    // Half the plot height less 8. For a plot 300 high this is 142, the length of the longest
    // stem.
    const double amp = c.plot_h * 0.5 - 8;
    const double band = static_cast<double>(c.plot_w) / static_cast<double>(count);
    const std::size_t step = common::label_step(count);
    const std::int32_t label_y = common::px(std::int64_t{c.top} + c.plot_h + 14);

    // The marks' values, written only where each has the room of its slot:
    // narrower slots leave them to the marks' tooltips.
    std::vector<std::string> values;
    if (spec.show_values) {
        values.reserve(count);
        // A value at the mean differs from it by the sum's rounding alone,
        // a billionth of the values' reach or less: it reads as no difference,
        // where the small values' form would write the rounding ("-2.78e-17").
        double reach = 0;
        for (std::size_t i = 0; i < count; ++i) reach = std::max(reach, std::fabs(p.values[i]));
        for (std::size_t i = 0; i < count; ++i) {
            const double raw = p.values[i] - mean;
            // With a reach of 44 the limit is 4.4e-8, so a difference of 7e-15 is written as zero.
            const double d = std::fabs(raw) <= reach * 1e-9 ? 0.0 : raw;
            // Negative numbers bring their own sign; the others, zero included, get a plus.
            values.push_back(d >= 0 ? "+" + kit::fmt_f2_keeping_small(d) : kit::fmt_f2_keeping_small(d));
        }
        // A single item has no neighbour to crowd, so its text is measured against the plot's
        // width instead.
        if (tarn::common::names_crowd_across(values, band, 10) ||
            (count == 1 && tarn::common::name_crowds_at(values[0], c.plot_w, 10)))
            values.clear();
    }
    // The mean's label stands over the line at its right end, or under it
    // where a value stands there.
    bool mean_below = false;
    {
        const std::string said = "mean " + kit::fmt_f2_keeping_small(mean);
        // The position, end anchoring and font size repeat those of the label drawn below, at 4
        // from the right end and 6 above the line; change both together.
        const tarn::common::NameBox over =
            tarn::common::name_box(said, static_cast<double>(right) - 4, static_cast<double>(cy) - 6, -1, 10);
        // Stops at the first value text that touches the label. With no texts the loop does not
        // run and the label stays above.
        for (std::size_t i = 0; i < values.size() && !mean_below; ++i) {
            const double d = p.values[i] - mean;
            const double x = static_cast<double>(left) + static_cast<double>(i) * band + band / 2;
            // The offsets -9 and 14 are the ones the value texts are drawn with, so this test
            // holds only while the two places agree.
            const double y = static_cast<double>(cy) - d / dev * amp + (d >= 0 ? -9 : 14);
            mean_below = tarn::common::name_box(values[i], x, y, 0, 10).meets(over);
        }
    }

    tarn::common::svg_y_label(page, spec.y_label, 12, c.top, c.plot_h);
    tarn::common::svg_axis_lines(page, c.left, c.top, c.plot_w, c.plot_h);
    page += "<line x1=\"";
    kit::put_int(page, left);
    page += "\" y1=\"";
    kit::put_int(page, cy);
    page += "\" x2=\"";
    kit::put_int(page, right);
    page += "\" y2=\"";
    kit::put_int(page, cy);
    page += "\" stroke=\"#94a3b8\" stroke-width=\"1\" stroke-dasharray=\"4,3\"/><text x=\"";
    kit::put_int(page, std::int64_t{right} - 4);
    page += "\" y=\"";
    kit::put_int(page, std::int64_t{cy} + (mean_below ? 14 : -6));
    page += "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#64748b\">mean ";
    kit::put_f2_keeping_small(page, mean);
    page += "</text>";

    for (std::size_t i = 0; i < count; ++i) {
        const double d = p.values[i] - mean;
        const bool up = d >= 0;
        const std::uint32_t color = up ? ABOVE : BELOW;
        // The centre of the item's slot: with left 64 and a band of 100, item 2 stands at 64 + 200
        // + 50 = 314.
        const std::int32_t x = common::px(left + sat_i32(static_cast<double>(i) * band + band / 2));
        // Subtracted because SVG's y grows downward. For a mean of 32, dev 12 and amp 142, a value
        // of 44 ends 142 above the line and 26 ends 71 below it.
        const std::int32_t y2 = common::px(std::int64_t{cy} - sat_i32(d / dev * amp));
        common::stem(page, p, i, x, cy, x, y2, color, " stroke-width=\"2\" opacity=\"0.85\"/>");
        common::dot(page, p, i, x, y2, 5, color);
        if (!values.empty()) {
            page += "<text x=\"";
            kit::put_int(page, x);
            page += "\" y=\"";
            // The text goes on the far side of the dot from the mean line, so the stem does not
            // run through it.
            kit::put_int(page, common::px(std::int64_t{y2} + (up ? -9 : 14)));
            page += "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" "
                    "fill=\"#374151\">";
            page += values[i];
            page += "</text>";
        }
        if (i % step == 0) common::category_label(page, count, x, label_y, p.labels[i]);
    }
    return common::finalize(page, spec);
}

}  // namespace tarn::lollipop::diverging
