// The one-dimensional density frame: what every variant but the two
// two-dimensional ones shares. The series in drawing order, their padded value
// range, the evaluation grid and one curve per series; then the page: shell
// head, root svg (no plot rectangle in data-tw), title, six y levels, axis
// lines and titles, then the variant's marks, then seven x levels (their grid
// lines always hidden), the legend for two or more series and the page tail.
//
// Two sets of variants compute the level values in different orders (a value
// can differ in its last bit, and so in a written digit): the outline,
// histogram, cumulative, stack and fill variants scale first (ymax * k / 5,
// lo + span * k / 6), the basic, stepped, normalized and rug variants take the
// fraction first ((k / 5) * ymax, lo + (k / 6) * span).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde {

// The data every one-dimensional variant draws from.
struct Curves {
    std::vector<Series> series;  // drawing order
    double lo = 0.0;             // the padded range [lo, lo + span]
    double span = 0.0;
    std::vector<double> xs;                   // the grid, lo to lo + span
    std::vector<std::vector<double>> curves;  // one per series, at xs
};

// The ordered series, their padded range (12 % of the data range on each
// side), a grid of max(grid_points, floor) positions and one curve per series.
// Nothing when there is no series or no finite value: the page is then empty
// and takes no page id.
std::optional<Curves> estimate(const KdeSpec& spec, std::size_t grid_floor);

enum class LevelOrder : std::uint8_t {
    ScaleFirst,     // ymax * k / 5 and lo + span * k / 6
    FractionFirst,  // (k / 5) * ymax and lo + (k / 6) * span
};

struct FrameStyle {
    std::int32_t bottom_margin = 94;  // 112 leaves room for a rug under the plot
    LevelOrder order = LevelOrder::FractionFirst;
    std::size_t reserve = 0;  // bytes reserved for the page up front
};

// A density page under construction, its plot rectangle and its scales.
struct DensityFrame {
    tarn::common::Frame frame;  // page, id, picture size, plot rectangle
    double lo = 0.0;
    double span = 0.0;
    double ymax = 1e-12;  // the top of the y axis
    LevelOrder order = LevelOrder::FractionFirst;

    std::string& page() { return frame.page; }
    // Pixel column of a value and pixel row of a density.
    double px(double x) const;
    double py(double y) const;
    // The x axis, top + plot height.
    double baseline() const;
};

// Takes the page id and draws everything before the marks. The plot rectangle:
// left 56, top 42, width W - 76 for one series and W - 196 for more (room for
// the legend), height H less the bottom margin.
DensityFrame open_frame(const KdeSpec& spec, const Curves& curves, double ymax, std::string_view y_title,
                        const FrameStyle& style);

// Everything after the marks; the finished page.
std::string close_frame(DensityFrame&& f, const KdeSpec& spec, std::span<const Series> series);

// The largest value of the curves (NaN skipped, from 0), raised to 1e-12.
double curves_top(std::span<const std::vector<double>> curves);

// The trapezoid area of a curve over the grid, held at 1e-12 or more (a
// result that is not a number gives 1e-12).
double curve_area(std::span<const double> curve, std::span<const double> xs);

// Points "X,Y X,Y ..." of a curve in the frame's mapping.
void put_points(std::string& page, const DensityFrame& f, std::span<const double> xs, std::span<const double> curve);

// `<g data-series="{i}" data-idx="{i}">`.
void open_series_group(std::string& page, std::size_t i);

// Page bytes to reserve: fixed + per_point * points * series, saturated and
// held to a size a page of that many marks can use.
std::size_t reserve_for(std::size_t per_point, std::size_t points, std::size_t series, std::size_t fixed);

}  // namespace tarn::kde
