/*
 * Supplies the geometry, grid and markup helpers of the radar renderers. layout_of fixes centre,
 * radius, scale and axis directions once, and the point helpers turn values into page positions
 * through that layout. The drawing helpers append to the caller's string, so call order is paint
 * order. draw_grid reports whether the axis names crowd, and the caller must hand that answer to
 * finalize, which then names their class for fitting.
 */
#include "services/plot/statistical/radar/common.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/page_end.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::radar::common {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr double HALF_PI = 1.5707963267948966;

// Axis i's direction: from the layout's table, worked out for a layout made
// without it.
Point unit_of(const RadarLayout& l, std::size_t i) {
    if (i < l.unit.size()) return l.unit[i];
    const double a = axis_angle(i, l.axis_count);
    return {std::cos(a), std::sin(a)};
}

}  // namespace

RadarLayout layout_of(const RadarSpec& spec) {
    RadarLayout l;
    l.legend_width = spec.series.size() >= 2 ? 140 : 20;
    l.title_band = spec.title.empty() ? 0 : 34;
    l.axis_count = spec.axes.size();
    l.series_count = spec.series.size();
    // Widened to 64 bits so that extreme sizes can't overflow in the subtraction. The whole-number
    // halves put the centre on whole units.
    const std::int64_t w2 = (static_cast<std::int64_t>(spec.width) - l.legend_width) / 2;
    const std::int64_t h2 = (static_cast<std::int64_t>(spec.height) - l.title_band) / 2;
    l.cx = static_cast<double>(w2);
    l.cy = static_cast<double>(h2 + l.title_band);
    // The margins leave room for axis names. A titled 700 by 560 picture with two series has w2 =
    // 280 and h2 = 263, so the radius is min(216, 219) = 216. The floor of 20 keeps the radius
    // positive in tiny pictures.
    l.radius = static_cast<double>(std::max<std::int64_t>(20, std::min(w2 - 64, h2 - 44)));
    // Starting at 0 and comparing with > means that negative values and NaN never raise the scale.
    double scale = 0.0;
    for (const RadarSeries& s : spec.series) {
        for (const double v : s.values) {
            if (v > scale) scale = v;
        }
    }
    l.scale = tarn::common::floored_top(scale, 0.0, 1.0, l.radius);
    l.width = spec.width;
    l.height = spec.height;
    l.unit.resize(l.axis_count);
    for (std::size_t i = 0; i < l.axis_count; ++i) {
        const double a = axis_angle(i, l.axis_count);
        l.unit[i] = {std::cos(a), std::sin(a)};
    }
    return l;
}

double axis_angle(std::size_t i, std::size_t m) {
    // Axis 0 points straight up and the angle falls as i grows, so axes run clockwise: of four
    // axes, axis 1 is at angle 0, to the right. `m` must not be 0.
    return (static_cast<double>(i) * -TWO_PI) / static_cast<double>(m) + HALF_PI;
}

Point on_axis(const RadarLayout& l, std::size_t i, double r) {
    const Point u = unit_of(l, i);
    // Angles are counted with y upwards but SVG's y grows downwards, hence the subtraction.
    return {u.x * r + l.cx, l.cy - r * u.y};
}

void put_scale_value(std::string& out, double v) {
    // Whole numbers print without decimals, 20 rather than 20.00. Infinity equals its own
    // truncation, so it needs the isfinite test to stay out of this branch.
    if (std::isfinite(v) && v == std::trunc(v)) {
        kit::put_fixed(out, v, 0);
    } else {
        kit::put_f2(out, v);
    }
}

void put_ring_value(std::string& out, double v, double top, double step) {
    // Below a top of 1, two fixed decimals could make rings look alike: steps of 0.002 would read
    // 0.00, 0.00, 0.01. The tick form is therefore chosen from the step.
    if (top < 1.0) {
        kit::put_tick(out, v, kit::tick_form(0.0, top, step, kit::TickBase::TwoDecimals));
    } else {
        put_scale_value(out, v);
    }
}

void put_points(std::string& svg, std::span<const Point> points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) svg += ' ';
        kit::put_f2(svg, points[i].x);
        svg += ',';
        kit::put_f2(svg, points[i].y);
    }
}

namespace {

constexpr double AXIS_NAME_PX = 11;

// Where each axis's name stands: its anchor point and side.
struct AxisName {
    double x, y;
    int anchor;  // -1 end, 0 middle, 1 start
};
// Names stand 24 outside the outer ring. As y is the text's baseline, names at the top are lifted
// by 4 and those at the bottom lowered by 12. Nearly vertical axes centre their name; the others
// let it grow away from the chart. Axis 0, with cosine near 0 and sine 1, gets the middle anchor
// and -4.
AxisName axis_name_at(const RadarLayout& l, std::size_t i) {
    const double label_r = 24 + l.radius;
    const Point u = unit_of(l, i);
    const double c = u.x;
    const double s = u.y;
    const double dy = s > 0.3 ? -4 : (s < -0.3 ? 12 : 4);
    return {c * label_r + l.cx, (l.cy - label_r * s) + dy, std::fabs(c) < 0.12 ? 0 : (c > 0 ? 1 : -1)};
}

// `axes` must hold at least l.axis_count names, as they are indexed by axis.
bool axis_names_crowd(std::span<const std::string> axes, const RadarLayout& l, bool legend) {
    std::vector<tarn::common::NameBox> boxes;
    boxes.reserve(l.axis_count);
    for (std::size_t i = 0; i < l.axis_count; ++i) {
        const AxisName at = axis_name_at(l, i);
        boxes.push_back(tarn::common::name_box(axes[i], at.x, at.y, at.anchor, AXIS_NAME_PX));
    }
    // The legend's entries start 130 from the right edge.
    return tarn::common::boxes_crowd(boxes, {2, 2, l.width - (legend ? 134 : 2), l.height - 2});
}

}  // namespace

bool draw_grid(std::string& svg, std::span<const std::string> axes, const RadarLayout& l, bool legend) {
    const std::size_t m = l.axis_count;
    // Decided before any name is written, because one crowded pair changes the class of them all.
    const bool fitted = axis_names_crowd(axes, l, legend);
    std::vector<Point> ring(m);
    for (int k = 1; k <= 5; ++k) {
        // The divisor must be a double: k / 5 in integers would be 0 for the four inner rings.
        const double rk = l.radius * (k / 5.0);
        for (std::size_t i = 0; i < m; ++i) ring[i] = on_axis(l, i, rk);
        svg += "<polygon points=\"";
        put_points(svg, ring);
        svg += "\" fill=\"none\" stroke=\"#e2e8f0\" stroke-width=\"0.9\" class=\"tw-gl\"/>";
    }
    for (std::size_t i = 0; i < m; ++i) {
        const Point u = unit_of(l, i);
        const double c = u.x;
        const double s = u.y;
        svg += "<line x1=\"";
        kit::put_f2(svg, l.cx);
        svg += "\" y1=\"";
        kit::put_f2(svg, l.cy);
        svg += "\" x2=\"";
        kit::put_f2(svg, l.radius * c + l.cx);
        svg += "\" y2=\"";
        kit::put_f2(svg, l.cy - l.radius * s);
        svg += "\" stroke=\"#6b7280\" stroke-width=\"0.8\" class=\"tw-ax-y\"/><text x=\"";
        // The same placement the crowding test used, so the boxes it judged are those of the names
        // drawn.
        const AxisName at = axis_name_at(l, i);
        kit::put_f2(svg, at.x);
        svg += "\" y=\"";
        kit::put_f2(svg, at.y);
        svg += "\" text-anchor=\"";
        svg += at.anchor == 0 ? "middle" : (at.anchor > 0 ? "start" : "end");
        svg += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"11\" font-weight=\"600\" "
               "fill=\"#374151\"";
        if (fitted) svg += " class=\"tw-nm\"";
        svg += '>';
        kit::escape_xml(svg, axes[i]);
        svg += "</text>";
    }
    return fitted;
}

// Labels the five rings just right of the upward axis, 2 above each ring: a scale of 50 gives 10,
// 20, 30, 40 and 50. The halo keeps the digits legible over series fills.
void draw_ring_values(std::string& svg, const RadarLayout& l) {
    for (int k = 1; k <= 5; ++k) {
        svg += "<text x=\"";
        kit::put_f2(svg, l.cx + 4);
        svg += "\" y=\"";
        kit::put_f2(svg, (l.cy - l.radius * (k / 5.0)) - 2);
        svg += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\"";
        kit::put_text_halo(svg, 0xffffff);
        svg += '>';
        put_ring_value(svg, (k / 5.0) * l.scale, l.scale, l.scale / 5.0);
        svg += "</text>";
    }
}

// Gives one point per axis whatever the length of the row: missing values count as 0 and extra
// ones are ignored. A value of 30 on a scale of 40 with radius 216 lands 162 from the centre.
std::vector<Point> series_points(std::span<const RadarSeries> series, std::size_t row, const RadarLayout& l) {
    const std::vector<double>& values = series[row].values;
    std::vector<Point> points(l.axis_count);
    for (std::size_t i = 0; i < l.axis_count; ++i) {
        double v = i < values.size() ? values[i] : 0.0;
        // NaN fails the comparison too, so it lands on the centre like a negative value.
        v = v > 0 ? v : 0.0;
        double ratio = v / l.scale;
        // Infinity over an infinite scale is NaN and counts as the full radius; the minimum keeps
        // larger values on the outer ring.
        ratio = std::isnan(ratio) ? 1.0 : std::min(ratio, 1.0);
        points[i] = on_axis(l, i, ratio * l.radius);
    }
    return points;
}

// Closes the points attribute but not the element: the caller must add the styling and "/>".
void polygon_pts(std::string& svg, std::span<const Point> points) {
    svg += "<polygon points=\"";
    put_points(svg, points);
    svg += '"';
}

void dots(std::string& svg, std::span<const Point> points, std::string_view colour_hex, double radius) {
    std::string tail = "\" r=\"";
    kit::put_f2(tail, radius);
    tail += "\" fill=\"#";
    tail += colour_hex;
    tail += "\"/>";
    circles(svg, points, tail);
}

// `tail` must start with the quote that closes cy and must end the element.
void circles(std::string& svg, std::span<const Point> points, std::string_view tail) {
    for (const Point& p : points) {
        svg += "<circle cx=\"";
        kit::put_f2(svg, p.x);
        svg += "\" cy=\"";
        kit::put_f2(svg, p.y);
        svg += tail;
    }
}

std::string finalize(std::string svg, const RadarSpec& spec, bool fitted) {
    return tarn::common::end_page(std::move(svg), spec.title, spec.hover, fitted ? ".tw-nm" : "");
}

std::string colour_hex(const RadarSpec& spec, std::size_t i) {
    std::string hex;
    kit::put_hex_color(hex, tarn::common::palette_color(spec.palette, i));
    // Drops the leading '#', since the templates and tails write their own.
    return hex.substr(1);
}

// The caller must write the matching "</g>".
void open_group(std::string& svg, std::size_t i) {
    svg += "<g data-series=\"";
    kit::put_uint(svg, i);
    svg += "\" data-idx=\"";
    kit::put_uint(svg, i);
    svg += "\">";
}

void legend(std::string& svg, const RadarSpec& spec, const RadarLayout& l, std::span<const std::string_view> names) {
    const std::int64_t count = static_cast<std::int64_t>(names.size());
    // Centres the column by height but keeps it below the title: four entries in a height of 560
    // start at 280 - 44 = 236, while 30 would start at -50 and are moved to 44 under a title.
    const std::int64_t y0 = std::max<std::int64_t>(l.title_band + 10, spec.height / 2 - 11 * count);
    const tarn::common::LegendRoom room{spec.width - 130.0, static_cast<double>(y0), spec.width - 4.0,
                                        spec.height - 8.0, 24, 16};
    tarn::common::svg_legend_column(
        svg, names.size(), room, [&](std::size_t i) { return names[i]; },
        [&](std::size_t i) { return tarn::common::palette_color(spec.palette, i); });
}

// A bottom-up merge sort of indices that leaves the keys in place. The strict > takes the left run
// on a tie, so equal keys keep their input order: {3, 5, 5} gives {1, 2, 0}.
std::vector<std::size_t> descending_order(std::span<const double> keys) {
    const std::size_t n = keys.size();
    std::vector<std::size_t> order(n), merged(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            // Both ends are clamped to n, so a last run without a partner is copied over
            // unchanged.
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) merged[out++] = keys[order[b]] > keys[order[a]] ? order[b++] : order[a++];
            while (a < mid) merged[out++] = order[a++];
            while (b < hi) merged[out++] = order[b++];
        }
        // `merged` now holds the longer runs and becomes the input of the next pass.
        order.swap(merged);
    }
    return order;
}

// Replaces {c} with the colour and any other single letter in braces with the alpha.
void put_template(std::string& svg, std::string_view tmpl, std::string_view colour, std::string_view alpha) {
    std::size_t from = 0;
    while (from < tmpl.size()) {
        const std::size_t at = tmpl.find('{', from);
        // A brace that doesn't open such a three-character mark ends the search: the rest is
        // copied as it stands, later marks included.
        if (at == std::string_view::npos || at + 2 >= tmpl.size() || tmpl[at + 2] != '}') {
            svg += tmpl.substr(from);
            return;
        }
        svg += tmpl.substr(from, at - from);
        svg += tmpl[at + 1] == 'c' ? colour : alpha;
        from = at + 3;
    }
}

void outline_series(std::string& svg, const RadarSpec& spec, const RadarLayout& l, std::string_view tmpl,
                    CornerMarks marks) {
    // Maps 0 to 255 onto 0 to 1, so 50 is written as 0.20.
    const std::string alpha = kit::fmt_f2(spec.fill_opacity / 255.0);
    for (std::size_t i = 0; i < spec.series.size(); ++i) {
        const std::vector<Point> points = series_points(spec.series, i, l);
        const std::string c = colour_hex(spec, i);
        open_group(svg, i);
        polygon_pts(svg, points);
        put_template(svg, tmpl, c, alpha);
        // Runs inside the open group and after the polygon, so the marks belong to the series and
        // lie over its outline.
        marks(svg, points, c);
        svg += "</g>";
    }
}

}  // namespace tarn::radar::common
