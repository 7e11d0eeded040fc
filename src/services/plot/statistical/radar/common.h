// The shared ground of the polygon radar pictures: the layout of one picture,
// the axis angles, the grid of five polygon rings with spokes and axis names,
// the corner points of a series, the point writers and the page end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/radar/spec.h"

namespace tarn::radar::common {

struct Point {
    double x;
    double y;
};

struct RadarLayout {
    double cx = 0;
    double cy = 0;
    double radius = 0;
    std::int32_t legend_width = 20;  // 140 with two or more series
    std::int32_t title_band = 0;     // 34 with a title
    std::size_t axis_count = 0;
    std::size_t series_count = 0;
    double scale = 1;  // the value the outer ring stands for
    double width = 0;  // the picture's
    double height = 0;
    // Axis i's direction (cos, sin of its angle), worked out once: rings,
    // spokes, names and every series' corners stand on the same axes.
    std::vector<Point> unit;
};

// The layout of the record (sizes taken in 64 bits); `scale` is the largest
// value of every series (NaN skipped), at least 1.
RadarLayout layout_of(const RadarSpec& spec);

// Axis i of m points at (i * -2pi) / m + pi/2: axis 0 straight up, the others
// clockwise.
double axis_angle(std::size_t i, std::size_t m);
// The point at distance r on axis i.
Point on_axis(const RadarLayout& l, std::size_t i, double r);

// Five rings, then each axis' spoke and name. True where the names may run
// into each other, the legend right of the plot (`legend`) or past the
// picture: they are then classed `tw-nm` for the page to fit (`finalize`).
bool draw_grid(std::string& svg, std::span<const std::string> axes, const RadarLayout& l, bool legend);

// The rings' values up the first spoke, drawn over the series with a halo of
// the card's white: a series' outline crossing a value passes under it.
void draw_ring_values(std::string& svg, const RadarLayout& l);

// The axis_count corners of series `row`: each value clamped to [0, scale]
// (missing values and NaN at the centre).
std::vector<Point> series_points(std::span<const RadarSeries> series, std::size_t row, const RadarLayout& l);

// "x,y x,y ..." in the two-decimal form.
void put_points(std::string& svg, std::span<const Point> points);
// `<polygon points="..."`, left open for the caller's attributes.
void polygon_pts(std::string& svg, std::span<const Point> points);
// One circle per point: `<circle cx="x" cy="y"` and then `tail` (the other
// attributes and the element's end).
void circles(std::string& svg, std::span<const Point> points, std::string_view tail);
// One filled circle per point; `colour_hex` holds six hexadecimal digits.
void dots(std::string& svg, std::span<const Point> points, std::string_view colour_hex, double radius);

// "</svg>" and the page around it with the record's title and hover slots.
// With `fitted`, the axis names are fitted once the page is laid out.
std::string finalize(std::string svg, const RadarSpec& spec, bool fitted = false);

// Colour i of the record's palette as six hexadecimal digits.
std::string colour_hex(const RadarSpec& spec, std::size_t i);
// `<g data-series="i" data-idx="i">`.
void open_group(std::string& svg, std::size_t i);

// Legend entries (label cut to 16 bytes) at x = width - 130 from
// y0 = max(title_band + 10, height / 2 - 11 * count), 24 apart; entry i
// for names[i] in colour i.
void legend(std::string& svg, const RadarSpec& spec, const RadarLayout& l, std::span<const std::string_view> names);

// `tmpl` with every "{c}" replaced by `colour` and every "{a}" by `alpha`.
void put_template(std::string& svg, std::string_view tmpl, std::string_view colour, std::string_view alpha);

// The marks a polygon variant writes after a series' polygon.
using CornerMarks = void (*)(std::string& svg, std::span<const Point> points, std::string_view colour_hex);

// Every series in index order as its group: the polygon through its corners
// with `tmpl` after the points ("{c}" the colour, "{a}" the fill opacity
// fill_opacity / 255), then `marks`.
void outline_series(std::string& svg, const RadarSpec& spec, const RadarLayout& l, std::string_view tmpl,
                    CornerMarks marks);

// Positions 0..n-1 by descending key, a stable merge sort in which a NaN key
// compares equal to every other (so it never moves past a neighbour by its
// own value; the order stays well defined for any keys).
std::vector<std::size_t> descending_order(std::span<const double> keys);

// A ring or petal scale value: a whole number with all its digits, any other
// value in the two-decimal form.
void put_scale_value(std::string& out, double v);
// The value `v` of a ring of a scale reaching `top`, rings `step` apart:
// `put_scale_value`, but a scale under the unit (values far below it, whose
// rings that form would all write "0.00") in the tick form of its rings
// ("5.00e-9").
void put_ring_value(std::string& out, double v, double top, double step);

}  // namespace tarn::radar::common
