/*
 * Places and writes the parts that horizontal lollipops have in common. row_scale derives one
 * RowScale from the prepared values and the canvas, and its methods turn values into x and row
 * numbers into y. The writing functions append SVG text to the caller's page; grid and value_ticks
 * both divide the plot width into fifths, so the lines belong to the ticks below them.
 */
#include "services/plot/statistical/lollipop/rows.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/bar_end_label.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::lollipop::rows {

using kit::sat_i32;

// With left 140, plot_w 700, lo -2 and span 10, the value 3 lies 350 into the plot, at x 490.
std::int32_t RowScale::x_of(double v) const { return common::px(left + sat_i32((v - lo) / span * plot_w)); }

// The formula of x_of for the value 0: the left edge when lo is 0, and x 280 in the example above.
std::int32_t RowScale::zero_x() const { return common::px(left + sat_i32(-lo / span * plot_w)); }

// Half a band is added to reach the row's middle: with top 42 and a band of 40, rows 0 and 1 are
// centred at 62 and 102.
std::int32_t RowScale::row_y(std::size_t i) const {
    return common::px(top + sat_i32(static_cast<double>(i) * band + band / 2));
}

RowScale row_scale(const common::Prepared& p, const common::LollipopCanvas& c) {
    RowScale s;
    // Both ends are pulled to 0 if needed: values from 5 to 20 give lo 0 and span 20, values from
    // -8 to -3 give lo -8 and span 8.
    s.lo = std::min(p.min, 0.0);
    // At least a unit wide, unless every stick would then end within a
    // pixel of the axis; NaN takes the unit.
    s.span = tarn::common::floored_top(std::max(p.max, 0.0) - s.lo, 0.0, 1.0, c.plot_w);
    if (!(s.span > 0)) s.span = 1;
    s.band = static_cast<double>(c.plot_h) / static_cast<double>(p.count);
    s.left = c.left;
    s.top = c.top;
    s.plot_w = c.plot_w;
    return s;
}

void grid(std::string& page, const common::LollipopCanvas& c, bool visible) {
    const std::int32_t bottom = common::px(std::int64_t{c.top} + c.plot_h);
    for (int k = 0; k <= 5; ++k) {
        const std::int32_t x = common::px(c.left + sat_i32(k * static_cast<double>(c.plot_w) / 5));
        tarn::common::svg_vgrid_vis(page, x, c.top, bottom, visible);
    }
}

void row_label(std::string& page, std::int32_t left, std::int32_t y, std::string_view label) {
    page += "<text x=\"";
    kit::put_int(page, std::int64_t{left} - 8);
    page += "\" y=\"";
    kit::put_int(page, std::int64_t{y} + 4);
    page += "\" text-anchor=\"end\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"11\" fill=\"#374151\" "
            "class=\"tw-yt\">";
    // The cut comes before the escaping, so it cannot split an XML entity.
    kit::escape_xml(page, kit::utf8_cut(label, 18));
    page += "</text>";
}

void value_text(std::string& page, std::int32_t x, std::int32_t y, double v, std::int32_t width,
                std::int32_t left) {
    const std::string value = kit::fmt_f2_keeping_small(v);
    // Left of the plot stand the row names: a negative value with no room
    // before them stands to the right of its dot, just above its stem.
    const bool before_names = v < 0 && tarn::common::runs_past(left, value.size(), x - 9.0);
    // A value that is not a number fails both comparisons and is written at the left, at normal
    // height.
    const bool right = (v >= 0 && !tarn::common::runs_past(x + 9.0, value.size(), width)) || before_names;
    // Turned back from the right edge, the value would lie across its own
    // stem: it stands just above the stem instead.
    const bool over_stem = (v >= 0 && !right) || before_names;
    page += "<text x=\"";
    kit::put_int(page, common::px(std::int64_t{x} + (right ? 9 : -9)));
    page += "\" y=\"";
    kit::put_int(page, common::px(std::int64_t{y} + (over_stem ? -4 : 4)));
    page += right ? "\" text-anchor=\"start\"" : "\" text-anchor=\"end\"";
    page += " font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" fill=\"#374151\">";
    page += value;
    page += "</text>";
}

std::string_view fitted_rows(const RowScale& s, std::size_t count) {
    // Must equal the font size that row_label writes, as the crowding test compares it with the
    // row height.
    constexpr double NAME_PX = 11;
    return tarn::common::names_crowd_down(count, s.band, NAME_PX) ? ".tw-yt" : "";
}

void value_ticks(std::string& page, const RowScale& s, const common::LollipopCanvas& c) {
    const std::int32_t y = common::px(std::int64_t{c.top} + c.plot_h + 14);
    // One form is chosen from the whole range and the tick distance, so the six numbers are
    // written alike.
    const kit::TickForm form = kit::tick_form(s.lo, s.lo + s.span, s.span / 5.0, kit::TickBase::TwoDecimals);
    for (int k = 0; k <= 5; ++k) {
        const double f = k / 5.0;
        page += "<text x=\"";
        kit::put_int(page, common::px(c.left + sat_i32(f * c.plot_w)));
        page += "\" y=\"";
        kit::put_int(page, y);
        page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\" "
                "class=\"tw-xt\">";
        kit::put_tick(page, s.lo + f * s.span, form);
        page += "</text>";
    }
}

}  // namespace tarn::lollipop::rows
