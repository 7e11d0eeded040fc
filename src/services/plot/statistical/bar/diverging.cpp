/*
 * Builds a page of horizontal bars around a zero line. rows_of picks one of two modes, single
 * sorted values or stacked series, and the later steps branch on it. scale_for then walks the rows
 * once to fix the axis, because no bar can be placed until the widest row is known; render walks
 * them again to draw. Scale::px gives offsets from the plot's left edge, to which the drawing code
 * adds LEFT. The SVG text grows in paint order: grid and zero line, rows, overlay line, legend.
 */
#include "services/plot/statistical/bar/diverging.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/padded_range.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::bar::diverging {
namespace {

constexpr std::int32_t LEFT = 168;
// Row names end here, 8 pixels left of the plot, and grow leftward.
constexpr std::int32_t LABEL_RIGHT = 160;
constexpr std::size_t LABEL_BYTES = 22;
constexpr std::size_t LEGEND_LABEL_BYTES = 16;
constexpr std::int32_t LEGEND_ROW = 22;
constexpr std::int32_t GRID_STEPS = 5;
// A bar at least this long (pixels) holds its value label inside.
constexpr double LABEL_INSIDE_FROM = 32.0;
// A value label's size (bold).
constexpr double VALUE_PX = 11;

// In series mode both vectors stay empty and n counts spec.labels, so labels must then be read
// from the spec and values from its series.
struct Rows {
    bool series_mode = false;
    std::size_t n = 0;
    std::vector<std::string> labels;  // single-series mode, after sorting
    std::vector<double> values;       // single-series mode, after sorting
};

// Series mode keeps the labels in the order given and leaves sort_order unused. Otherwise the
// pairs are sorted first, and n is the shorter of the two lists, so that a row index below n is
// valid in both.
Rows rows_of(const BarSpec& spec) {
    Rows r;
    r.series_mode = !spec.labels.empty() && !spec.series.empty();
    if (r.series_mode) {
        r.n = spec.labels.size();
        return r;
    }
    common::LabeledValues sorted = common::apply_sort(spec.labels, spec.values, spec.sort_order);
    r.labels = std::move(sorted.labels);
    r.values = std::move(sorted.values);
    r.n = std::min(r.labels.size(), r.values.size());
    return r;
}

// Series that still have a value at the current row, in series order. Rows
// are visited in order, so each row drops the series that end before it: the
// work over all rows is the number of values, not rows times series.
struct ActiveSeries {
    explicit ActiveSeries(std::span<const NamedSeries> series) : series_(series) {
        active_.reserve(series.size());
        for (std::size_t s = 0; s < series.size(); ++s) active_.push_back(s);
    }
    // Call with i never going down, since a dropped series does not come back. For series of 3, 1
    // and 2 values, row 0 gives {0, 1, 2}, row 1 gives {0, 2} and row 2 gives {0}. The result
    // refers to the member itself, so the next call may change it.
    const std::vector<std::size_t>& at_row(std::size_t i) {
        std::erase_if(active_, [&](std::size_t s) { return series_[s].second.size() <= i; });
        return active_;
    }

private:
    std::span<const NamedSeries> series_;
    std::vector<std::size_t> active_;
};

struct Scale {
    double lo = 0.0;  // lo′: left end of the axis
    double span = 1e-9;
    std::int32_t plot_width = 10;

    // Pixel offset of a value from the plot's left edge.
    std::int32_t px(double v) const { return kit::sat_i32(((v - lo) / span) * plot_width); }
};

// The range starts as 0 to 0 and only grows, so zero lies within it before padding. In series mode
// each row adds up its positive and its negative values apart, the same way series_segments stacks
// them: 5, -3 and 2 reach from -3 to 7, not to their sum of 4.
Scale scale_for(const BarSpec& spec, const Rows& rows, std::int32_t plot_width) {
    double lo = 0.0;
    double hi = 0.0;
    if (rows.series_mode) {
        ActiveSeries active(spec.series);
        for (std::size_t i = 0; i < rows.n; ++i) {
            double pos = 0.0;
            double neg = 0.0;
            for (std::size_t s : active.at_row(i)) {
                const double v = spec.series[s].second[i];
                if (!std::isfinite(v)) continue;
                if (v >= 0) {
                    pos += v;
                } else {
                    neg += v;
                }
            }
            hi = std::max(hi, pos);
            lo = std::min(lo, neg);
        }
    } else {
        for (std::size_t i = 0; i < rows.n; ++i) {
            const double v = rows.values[i];
            if (std::isnan(v)) continue;
            hi = std::max(hi, v);
            lo = std::min(lo, v);
        }
    }
    // Values all zero take the axis of equal values about 0, whose ticks
    // read apart.
    const tarn::common::PaddedRange range = tarn::common::padded_range(lo, hi, 1e-9, 0.1);
    Scale s;
    s.lo = range.lo;
    s.span = range.span;
    s.plot_width = plot_width;
    return s;
}

struct Row {
    double top;     // y_i
    double centre;  // c_i
};

void text_open(std::string& svg, std::int32_t x, double y) {
    svg += "<text";
    common::attr_i(svg, "x", x);
    common::attr_f2(svg, "y", y);
}

// pa and pb may come in either order; the smaller one gives x and their distance the width, so the
// rect never has a negative width.
void segment(std::string& svg, std::uint64_t idx, std::size_t s, double v, std::int32_t pa, std::int32_t pb,
             const Row& row, double thickness, std::uint32_t color) {
    svg += "<rect";
    common::attr_index(svg, "data-idx", idx);
    common::attr_index(svg, "data-series", s);
    common::attr_f2(svg, "data-v", v);
    common::attr_i(svg, "x", kit::sat_add(LEFT, std::min(pa, pb)));
    common::attr_f2(svg, "y", row.top);
    common::attr_f2(svg, "width", std::fabs(static_cast<double>(pb) - pa));
    common::attr_f2(svg, "height", thickness);
    common::attr_color(svg, "fill", color);
    svg += "/>";
}

// Each value starts where the last one of its sign ended: 5, -3 and 2 become 0 to 5, -3 to 0 and 5
// to 7. Neighbours share the very same edge value, so both turn it into the same pixel and no gap
// opens between them.
void series_segments(std::string& svg, const BarSpec& spec, std::size_t i, const std::vector<std::size_t>& active,
                     const Scale& sc, const Row& row, double thickness) {
    const std::uint64_t series_count = spec.series.size();
    double pos = 0.0;
    double neg = 0.0;
    for (std::size_t s : active) {
        const double v = spec.series[s].second[i];
        // A skipped value draws nothing but its index stays reserved: with 4 series, series 1 of
        // row 2 has index 2 * 4 + 1 = 9, whatever its neighbours hold.
        if (v == 0 || !std::isfinite(v)) continue;
        double a, b;
        if (v > 0) {
            a = pos;
            b = pos + v;
            pos = b;
        } else {
            b = neg;
            a = neg + v;
            neg = a;
        }
        // Mark indices are written whole: i * S + s can pass 2^31 for many rows
        // of many series, and a wrapped index would point at another mark's slot.
        segment(svg, i * series_count + s, s, v, sc.px(a), sc.px(b), row, thickness,
                common::palette_color(spec.palette, s));
    }
}

// low and high are distances from v, not positions, and their sign is ignored: v = 10 with a low
// of 2 or -2 puts the left end at 8. The end caps measure 0.35 of the bar's thickness but at least
// 3 pixels; cap is half of that.
void error_whisker(std::string& svg, double v, double low, double high, const Scale& sc, const Row& row,
                   double thickness) {
    const std::int32_t xl = sc.px(v - std::fabs(low));
    const std::int32_t xh = sc.px(std::fabs(high) + v);
    const double cap = std::max(thickness * 0.35, 3.0) * 0.5;
    for (std::int32_t xe : {xl, xh}) {
        const std::int32_t x = kit::sat_add(LEFT, xe);
        svg += "<line";
        common::attr_i(svg, "x1", x);
        common::attr_f2(svg, "y1", row.centre - cap);
        common::attr_i(svg, "x2", x);
        common::attr_f2(svg, "y2", row.centre + cap);
        svg += " stroke=\"#111827\" stroke-width=\"1.5\"/>";
    }
    svg += "<line";
    common::attr_i(svg, "x1", kit::sat_add(LEFT, xl));
    common::attr_f2(svg, "y1", row.centre);
    common::attr_i(svg, "x2", kit::sat_add(LEFT, xh));
    common::attr_f2(svg, "y2", row.centre);
    svg += " stroke=\"#111827\" stroke-width=\"1.5\"/>";
}

void value_label(std::string& svg, double v, std::int32_t xv, std::int32_t x0, const Row& row, std::uint32_t bar) {
    // Values from a million on in short ("36.50T"), and those two decimals
    // would write as "0.00" in the form of their own power of ten ("3.00e-9");
    // the label stands inside its bar only where the bar holds it whole.
    std::string text;
    if (kit::f2_reads_zero(v)) kit::put_f2_keeping_small(text, v);
    else kit::put_f2_or_compact(text, v);
    const double length = std::fabs(static_cast<double>(x0) - xv);
    // The 12 pixels allow for a margin of 6 at either end of the label.
    const bool inside = length > LABEL_INSIDE_FROM && !common::name_overruns(text, length - 12, VALUE_PX);
    const bool positive = v >= 0;  // NaN counts as negative
    // Inside the bar the label sits at its far end; otherwise just beyond it.
    const bool toward_left = inside == positive;
    // A positive bar with the label inside, or a negative one with it outside, has the text end 6
    // pixels left of the bar's end; in the other two cases the text starts 6 pixels to the right
    // of it.
    const std::int32_t x = kit::sat_add(kit::sat_add(LEFT, xv), toward_left ? -6 : 6);
    text_open(svg, x, row.centre + 4);
    svg += toward_left ? " text-anchor=\"end\"" : " text-anchor=\"start\"";
    svg += " font-family=\"-apple-system,Arial,sans-serif\" font-size=\"11\" font-weight=\"700\"";
    // On the bar, white where it reads on the bar's colour, else the one ink
    // rule's dark ink.
    if (inside) {
        svg += " fill=\"";
        kit::put_hex_color(svg, kit::ink_on_fill(bar, 0xffffff));
        svg += "\">";
    } else {
        svg += " fill=\"#111827\">";
    }
    svg += text;
    svg += "</text>";
}

struct Point {
    std::int32_t x;
    double y;
};

void overlay(std::string& svg, const std::vector<Point>& points, std::string_view label) {
    // One point makes no line, so its dot and the label are left out with it.
    if (points.size() < 2) return;
    svg += "<polyline data-overlay=\"1\" fill=\"none\" stroke=\"#111827\" stroke-width=\"2\" points=\"";
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k > 0) svg += ' ';
        kit::put_int(svg, points[k].x);
        svg += ',';
        kit::put_f2(svg, points[k].y);
    }
    svg += "\"/>";
    for (const Point& p : points) {
        svg += "<circle";
        common::attr_i(svg, "cx", p.x);
        common::attr_f2(svg, "cy", p.y);
        svg += " r=\"3\" fill=\"#111827\"/>";
    }
    if (label.empty()) return;
    text_open(svg, points.front().x, points.front().y - 8);
    svg += " font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#111827\">";
    kit::escape_xml(svg, label);
    svg += "</text>";
}

}  // namespace

std::string render(const BarSpec& spec) {
    const Rows rows = rows_of(spec);
    // Series mode has at least one label, so past this point rows.n is never zero and the slot
    // division below is defined.
    if (!rows.series_mode && rows.n == 0) return {};

    const bool titled = !spec.title.empty();
    const std::int32_t top = titled ? 42 : 12;
    // Both modes give up 168 pixels on the left; series mode also keeps 158 on the right for the
    // legend, the other mode 28. At a width of 800 the stacked plot ends at 642 and the legend
    // starts at 682.
    std::int32_t plot_width = kit::sat_add(spec.width, rows.series_mode ? -326 : -196);
    // A picture too small for its margins still gets a plot of 10 pixels, so that the plot width
    // and the slots stay positive.
    if (plot_width < 11) plot_width = 10;
    std::int32_t plot_height = kit::sat_add(spec.height, titled ? -82 : -52);
    if (plot_height < 11) plot_height = 10;
    const std::int32_t bottom = kit::sat_add(top, plot_height);

    const Scale sc = scale_for(spec, rows, plot_width);
    const std::int32_t x0 = sc.px(0.0);
    const double slot = plot_height / static_cast<double>(rows.n);
    // The gap is at least 0.1, and a bar is at least 4 pixels thick even where that is more than
    // its slot. Ten rows on 400 pixels with that gap get slots of 40 and bars of 36.
    const double thickness = std::max((1.0 - std::fmax(spec.bar_gap, 0.1)) * slot, 4.0);

    std::string svg;
    svg.reserve(rows.n * 220 + 4096);
    common::svg_open_rescalable(svg, spec.width, spec.height, LEFT, top, plot_width, plot_height,
                                kit::bars_layout(true, 1));
    svg += "<rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";
    common::svg_title(svg, spec.title, spec.width / 2, 26);

    std::int32_t grid_x[GRID_STEPS + 1];
    for (std::int32_t j = 0; j <= GRID_STEPS; ++j) {
        grid_x[j] = kit::sat_add(LEFT, kit::sat_i32((static_cast<double>(j) / GRID_STEPS) * plot_width));
        common::svg_vgrid_vis(svg, grid_x[j], top, bottom, spec.gridlines);
    }
    const kit::TickForm form = kit::tick_form(sc.lo, sc.lo + sc.span, sc.span / GRID_STEPS, kit::TickBase::TwoDecimals);
    for (std::int32_t j = 0; j <= GRID_STEPS; ++j) {
        svg += "<text";
        common::attr_i(svg, "x", grid_x[j]);
        common::attr_i(svg, "y", kit::sat_add(bottom, 16));
        svg +=
            " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
            "fill=\"#6b7280\" class=\"tw-xt\">";
        kit::put_tick(svg, (static_cast<double>(j) / GRID_STEPS) * sc.span + sc.lo, form);
        svg += "</text>";
    }

    svg += "<line";
    common::attr_i(svg, "x1", kit::sat_add(LEFT, x0));
    common::attr_i(svg, "y1", top);
    common::attr_i(svg, "x2", kit::sat_add(LEFT, x0));
    common::attr_i(svg, "y2", bottom);
    svg += " stroke=\"#94a3b8\" stroke-width=\"1\" class=\"tw-ax-y\"/>";

    const std::uint32_t positive_color = spec.color_hex != 0 ? spec.color_hex : spec.color_high;
    std::vector<Point> overlay_points;
    // Drawing needs a fresh tracker, because the one in scale_for has already dropped series on
    // its way down the rows.
    ActiveSeries active(spec.series);
    // Row names closer than a line are classed for the page to thin.
    const bool fitted = common::names_crowd_down(rows.n, slot, 11);
    for (std::size_t i = 0; i < rows.n; ++i) {
        // The bar is centred in its slot: with top 42, slot 40 and thickness 36, row 0 starts at
        // 44 and its centre is 62.
        const double y = (static_cast<double>(i) * slot + top) + (slot - thickness) * 0.5;
        const Row row{y, thickness * 0.5 + y};
        std::string_view label;
        if (rows.series_mode) {
            series_segments(svg, spec, i, active.at_row(i), sc, row, thickness);
            label = spec.labels[i];
        } else {
            const double v = rows.values[i];
            const std::int32_t xv = sc.px(v);
            label = rows.labels[i];
            svg += "<rect";
            common::attr_index(svg, "data-idx", i);
            common::attr_text(svg, "data-lbl", label);
            common::attr_f2(svg, "data-v", v);
            common::attr_i(svg, "x", kit::sat_add(LEFT, std::min(xv, x0)));
            common::attr_f2(svg, "y", row.top);
            common::attr_f2(svg, "width", std::fabs(static_cast<double>(x0) - xv));
            common::attr_f2(svg, "height", thickness);
            const std::uint32_t bar = v >= 0 ? positive_color : spec.color_low;
            common::attr_color(svg, "fill", bar);
            svg += "/>";
            // A whisker needs both lists to reach row i. They are read by drawn row, after
            // sorting, as is the overlay line.
            if (i < spec.error_low.size() && i < spec.error_high.size()) {
                error_whisker(svg, v, spec.error_low[i], spec.error_high[i], sc, row, thickness);
            }
            if (spec.show_values) value_label(svg, v, xv, x0, row, bar);
        }
        if (i < spec.overlay_line.size()) {
            overlay_points.push_back({kit::sat_add(LEFT, sc.px(spec.overlay_line[i])), row.centre});
        }
        text_open(svg, LABEL_RIGHT, row.centre + 4);
        svg +=
            " text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"11\" "
            "fill=\"#374151\"";
        svg += fitted ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(svg, kit::utf8_cut(label, LABEL_BYTES));
        svg += "</text>";
    }

    overlay(svg, overlay_points, spec.overlay_line_label);

    if (rows.series_mode) {
        const common::LegendRoom room{static_cast<double>(kit::sat_add(spec.width, -118)), static_cast<double>(top),
                                      spec.width - 4.0, spec.height - 8.0, LEGEND_ROW, LEGEND_LABEL_BYTES};
        common::svg_legend_column(
            svg, spec.series.size(), room, [&](std::size_t s) { return std::string_view(spec.series[s].first); },
            [&](std::size_t s) { return common::palette_color(spec.palette, s); });
    }

    // The value axis is horizontal here, so the y label stands beneath the plot.
    if (!spec.y_label.empty()) {
        svg += "<text";
        common::attr_i(svg, "x", kit::sat_add(LEFT, plot_width / 2));
        common::attr_i(svg, "y", kit::sat_add(spec.height, -6));
        svg +=
            " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
            "fill=\"#6b7280\">";
        kit::escape_xml(svg, spec.y_label);
        svg += "</text>";
    }
    svg += "</svg>";
    // The selector names the class given to the row names above; both depend on fitted, so they
    // have to change together.
    if (fitted) common::put_name_fit(svg, ".tw-nm");

    return hover::build_chart_html(spec.title, svg, hover::slots_to_json(spec.hover));
}

}  // namespace tarn::bar::diverging
