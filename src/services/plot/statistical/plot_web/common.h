// What both web plot pictures share: the value form of their texts and cards,
// the points' groups, and the pieces of the tooltip cards with their style.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/plot_web/spec.h"

namespace tarn::plot_web::common {

// The value form, chosen by the magnitude a = |v| before rounding: a >= 1000
// (and the infinities) with no decimals, 10 <= a < 1000 with one, 1 <= a < 10
// with two, 0.001 <= a < 1 with four (each correctly rounded, exact halves to
// even), anything smaller, zero and NaN in the exponent form with two
// decimals: 999.96 gives "1000.0", 0.000123 "1.23e-4", 0 "0.00e0", NaN "NaN".
std::string fmt_val(double v);
void put_val(std::string& out, double v);

// The points drawn: the smallest of the lengths of x, y, labels and groups.
std::size_t point_count(const PlotWebSpec& spec);

// The groups of points 0..n-1: the distinct group texts in order of first
// appearance (compared byte for byte, found through a hash index), each
// point's group number, and per group its points in ascending order of the
// raw x (stable: equal x keep their index order; NaN last).
struct Groups {
    std::vector<std::string_view> names;
    std::vector<std::size_t> of_point;
    std::vector<std::vector<std::size_t>> members;
    // Each name with "_" written as a space and escaped for markup: the legend,
    // label and card-chip text.
    std::vector<std::string> shown;
};
Groups group_points(const PlotWebSpec& spec, std::size_t n);

// Smallest and largest of the values, NaN skipped (+inf and -inf when none).
struct Range {
    double lo;
    double hi;
};
Range range_of(const double* values, std::size_t n);

// Bar width of a meter row: (v - lo) / (hi - lo) x 100 when lo < hi, else 50,
// held to 0..100 and cut toward zero; NaN gives 0.
int meter_percent(double v, double lo, double hi);

// The group chip opening a card: its text in the group's colour on a tint of it.
void put_group_chip(std::string& card, std::uint32_t rgb, std::string_view shown_group);

// One meter row: the name (escaped here), the value in the value form, and a
// bar `percent` wide in `bar` (a "#rrggbb" text).
void put_meter_row(std::string& card, std::string_view name, double value, int percent, std::string_view bar);

// "#rrggbb" followed by a two-digit opacity ("22", "cc", ...).
void put_colour_alpha(std::string& out, std::uint32_t rgb, std::string_view alpha);

// The picture's root, `id="pw"`, `w` by `h` with a viewBox of its own size
// (a window narrower than the picture scales it down, rather than cutting its
// right side off), and its background.
void put_root(std::string& svg, std::int64_t w, std::int64_t h);

// A tick's value in the value form, or in short from a million in magnitude
// (`kit::put_compact`: "41.50T"), so that a tick of 1e12 keeps to its slot.
void put_tick_val(std::string& out, double v);

// The style rules of the cards, written after the picture's end tag.
extern const std::string_view CARD_STYLE;

}  // namespace tarn::plot_web::common
