/*
 * Draws one group per label: a translucent bar from zero to the mean, with a whisker line, a
 * quartile box and a median line on top, all placed by one shared value scale. render computes the
 * box statistics first, since scale_for needs them together before a mark can have a position. It
 * then writes the frame, grid and axes, and after them the groups, so that later marks paint over
 * earlier ones. Group i keeps the same index in the labels, series, statistics and data-idx.
 */
#include "services/plot/statistical/bar/distribution.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/box/box_stats.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::bar::distribution {
namespace {

constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 42;
constexpr int GRID_LEVELS = 6;  // grid lines at the sixths of the axis

// The value axis: always includes zero, so the mean bars have a base line.
struct Scale {
    double top = 1.0;     // T
    double bottom = 0.0;  // B
    double span = 1.0;    // T - B
    double plot_height = 0.0;

    // Larger values lie higher, so top maps to TOP and bottom to TOP + plot_height. With top 10,
    // bottom 0 and a height of 300, the value 10 gives 42, 5 gives 192 and 0 gives 342. The floor
    // on span keeps the division away from zero.
    double y(double v) const { return TOP + plot_height * (top - v) / std::max(span, 1e-9); }
};

Scale scale_for(const std::vector<box::BoxStats>& stats, std::int32_t plot_height) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (const box::BoxStats& b : stats) {
        // std::fmin/fmax pass over NaN (an overflowed quartile).
        lo = std::fmin(lo, b.whisker_lo);
        hi = std::fmax(hi, b.whisker_hi);
        for (double o : b.outliers) {
            lo = std::fmin(lo, o);
            hi = std::fmax(hi, o);
        }
    }
    // Both ends stay infinite when no group offers a number, and an infinite whisker or outlier
    // leads here too; the limits 0 and 1 then stand in.
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0.0;
        hi = 1.0;
    }
    // A pad of at least 0.06, unless the boxes span so little that they
    // would be drawn within a pixel of each other.
    const double pad = 0.06 * common::floored_top(std::fabs(hi - lo), 0.0, 1.0, plot_height);
    Scale s;
    // Zero is pulled into the range after padding: groups that lie between -8 and -5 get a top of
    // 0 when the pad is under 5, and their bars hang from the upper edge of the plot.
    s.top = std::max(hi + pad, 0.0);
    s.bottom = std::min(lo - pad, 0.0);
    s.span = s.top - s.bottom;
    s.plot_height = plot_height;
    return s;
}

// Level k stands k sixths up from the bottom: with a plot height of 300, k = 3 gives y = 42 + 150
// = 192 and the value halfway up the axis. Level 0 gets a tick label but no grid line, since it
// falls on the plot's lower edge.
void value_grid(common::Frame& f, const Scale& s, bool gridlines) {
    const kit::TickForm form = common::y_tick_form(s.bottom, s.bottom + s.span, GRID_LEVELS);
    for (int k = 0; k <= GRID_LEVELS; ++k) {
        const double fraction = static_cast<double>(k) / GRID_LEVELS;
        const std::int32_t y = kit::sat_i32(static_cast<double>(TOP) + kit::sat_i32(f.plot_height * (1.0 - fraction)));
        if (k >= 1) {
            common::svg_hgrid_vis(f.page, LEFT, kit::sat_i32(double{LEFT} + f.plot_width), y, gridlines);
        }
        common::svg_tick_y(f.page, LEFT - 4, kit::sat_i32(y + 4.0), s.bottom + s.span * fraction, form);
    }
}

struct GroupGeometry {
    double centre;
    double bar_width;
    double box_width;
};

void mean_bar(std::string& page, std::size_t i, std::string_view label, const box::BoxStats& b, const Scale& s,
              const GroupGeometry& g, std::uint32_t color) {
    const double zero = s.y(0.0);
    const double at_mean = s.y(b.mean);
    // SVG draws no rect with a negative height, so the upper edge and the height are chosen by the
    // sign of the mean: above zero the bar starts at the mean, below zero at the base line.
    const double top = b.mean >= 0 ? at_mean : zero;
    const double height = b.mean >= 0 ? zero - at_mean : at_mean - zero;
    page += "<rect";
    common::attr_index(page, "data-idx", i);
    common::attr_text(page, "data-lbl", label);
    common::attr_f2(page, "data-v", b.mean);
    common::attr_f2(page, "data-kv-Mean", b.mean);
    common::attr_f2(page, "data-kv-Median", b.median);
    common::attr_f2(page, "data-kv-Q1", b.q1);
    common::attr_f2(page, "data-kv-Q3", b.q3);
    common::attr_index(page, "data-kv-N", b.n);
    common::attr_f2(page, "x", g.centre - g.bar_width / 2);
    common::attr_f2(page, "y", top);
    common::attr_f2(page, "width", g.bar_width);
    common::attr_f2(page, "height", std::max(height, 1.0));
    common::attr_color(page, "fill", color);
    page += " fill-opacity=\"0.32\" rx=\"3\"/>";
}

// The order matters: the box covers the middle of the whisker line, and the median line lies on
// the box. y grows downward, so the box starts at q3 and its height is y(q1) - y(q3), at least one
// pixel when the quartiles meet.
void box_glyph(std::string& page, const box::BoxStats& b, const Scale& s, const GroupGeometry& g, std::uint32_t color) {
    page += "<line";
    common::attr_f2(page, "x1", g.centre);
    common::attr_f2(page, "y1", s.y(b.whisker_hi));
    common::attr_f2(page, "x2", g.centre);
    common::attr_f2(page, "y2", s.y(b.whisker_lo));
    common::attr_color(page, "stroke", color);
    page += " stroke-width=\"1.4\"/>";

    const double q3_y = s.y(b.q3);
    page += "<rect";
    common::attr_f2(page, "x", g.centre - g.box_width / 2);
    common::attr_f2(page, "y", q3_y);
    common::attr_f2(page, "width", g.box_width);
    common::attr_f2(page, "height", std::max(s.y(b.q1) - q3_y, 1.0));
    common::attr_color(page, "fill", color);
    page += " stroke=\"#1f2937\" stroke-width=\"1\"/>";

    const double median_y = s.y(b.median);
    page += "<line";
    common::attr_f2(page, "x1", g.centre - g.box_width / 2);
    common::attr_f2(page, "y1", median_y);
    common::attr_f2(page, "x2", g.centre + g.box_width / 2);
    common::attr_f2(page, "y2", median_y);
    page += " stroke=\"#1f2937\" stroke-width=\"1.6\"/>";
}

}  // namespace

std::string render(const BarSpec& spec) {
    const std::size_t n = std::min(spec.labels.size(), spec.series.size());
    if (n == 0) return {};

    std::vector<std::span<const double>> groups;
    groups.reserve(n);
    for (std::size_t i = 0; i < n; ++i) groups.emplace_back(spec.series[i].second);
    const std::vector<box::BoxStats> stats = box::compute_boxes(groups);

    const std::int32_t plot_width = kit::sat_i32(static_cast<double>(spec.width) - LEFT);
    // The 94 pixels are 42 above the plot and 52 below it. At a height of 400 the plot ends at
    // 348, the names stand at 364 and the x label at 396.
    const std::int32_t plot_height = kit::sat_i32(static_cast<double>(spec.height) - 94);
    const Scale s = scale_for(stats, plot_height);

    common::Frame f = common::Frame::open(spec.title, spec.width, spec.height, LEFT, TOP, plot_width, plot_height,
                                                 kit::bars_layout(false, 1));
    f.page.reserve(18'096 + 400 * n);
    common::svg_title(f.page, spec.title, kit::sat_i32(double{LEFT} + plot_width / 2), 26);
    value_grid(f, s, spec.gridlines);
    common::svg_axis_lines(f.page, LEFT, TOP, plot_width, plot_height);
    common::svg_x_label(f.page, spec.x_label, kit::sat_i32(double{LEFT} + plot_width / 2),
                        kit::sat_i32(spec.height - 4.0));
    common::svg_y_label(f.page, spec.y_label, 14, TOP, plot_height);

    const double slot = plot_width / static_cast<double>(n);
    // A gap below 0.1, or NaN, counts as 0.1: slots of 100 pixels then give bars 90 wide and boxes
    // 0.42 of that, 37.8.
    const double bar_width = (1.0 - std::fmax(spec.bar_gap, 0.1)) * slot;
    const std::int32_t label_y = kit::sat_i32(double{TOP} + plot_height + 16);
    // Names that would run into each other or past the picture are fitted by
    // the page once laid out (thinned, turned or shortened, each whole in its
    // tooltip); those the page will not keep are left out of the layout.
    const std::span<const std::string> names(spec.labels.data(), n);
    std::vector<double> centres(n);
    for (std::size_t i = 0; i < n; ++i) centres[i] = LEFT + slot * (static_cast<double>(i) + 0.5);
    const bool crowded = common::centred_names_crowd(names, centres, 10, 0, spec.width);
    std::size_t keep_every = 1;
    if (crowded) {
        double need = 0;
        for (const std::string& name : names) need = common::names_least_room(need, name, 10);
        keep_every = common::names_kept_every(need, slot);
        // This selector has to match the class written on the names below, or the page would not
        // find them to fit.
        f.fitted_names = ".tw-xt";
    }
    for (std::size_t i = 0; i < n; ++i) {
        const GroupGeometry g{LEFT + slot * (static_cast<double>(i) + 0.5), bar_width, 0.42 * bar_width};
        const std::uint32_t color = common::palette_color(spec.palette, i);
        const std::string& label = spec.labels[i];
        mean_bar(f.page, i, label, stats[i], s, g, color);
        box_glyph(f.page, stats[i], s, g, color);
        f.page += "<text";
        common::attr_f2(f.page, "x", g.centre);
        common::attr_i(f.page, "y", label_y);
        f.page +=
            " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
            "fill=\"#475569\"";
        // With keep_every at 3, names 0, 3 and 6 show from the start; the others are written too,
        // but hidden with display none.
        if (crowded) f.page += keep_every > 1 && i % keep_every != 0 ? " class=\"tw-xt\" display=\"none\"" : " class=\"tw-xt\"";
        f.page += '>';
        kit::escape_xml(f.page, label);
        f.page += "</text>";
    }
    return std::move(f).html(hover::slots_to_json(spec.hover));
}

}  // namespace tarn::bar::distribution
