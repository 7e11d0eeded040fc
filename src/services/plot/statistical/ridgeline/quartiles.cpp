/*
 * Marks the spread of each group on its filled ridge. The marks callback copies and sorts the
 * finite values, asks quantile for the position of each entry in MARKS, and draws the outline
 * last, over the tops of the lines.
 */
#include "services/plot/statistical/ridgeline/quartiles.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/ridgeline/frame.h"

namespace tarn::ridgeline::quartiles {
namespace {

struct QuartileMark {
    double p;
    double width;
    bool dashed;
};

// The median is the thick solid line, which sets it apart from the two dashed quartiles.
constexpr QuartileMark MARKS[] = {{0.25, 1.2, true}, {0.5, 2.0, false}, {0.75, 1.2, true}};

// Linear interpolation between the closest ranks of the sorted values.
double quantile(const std::vector<double>& sorted, double p) {
    // Needs at least one value, because k - 1 would wrap around at zero. For 1, 2, 3, 4 and p =
    // 0.25, pos is 0.75, so the result is 0.25 * 1 + 0.75 * 2 = 1.75.
    const std::size_t k = sorted.size();
    const double pos = p * static_cast<double>(k - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(pos));
    const std::size_t hi = std::min(lo + 1, k - 1);
    const double f = pos - static_cast<double>(lo);
    return (1.0 - f) * sorted[lo] + f * sorted[hi];
}

void marks(std::string& svg, const RidgelineSpec& spec, const Prepared& p, const Ridge& ridge) {
    underlay_and_fill(svg, ridge, fill_share(spec));
    std::vector<double> sorted;
    for (double v : p.groups[ridge.index])
        if (std::isfinite(v)) sorted.push_back(v);
    // Sorting relies on the filter above: a NaN has no place in the order that the sort needs.
    std::stable_sort(sorted.begin(), sorted.end());
    if (!sorted.empty()) {
        for (const QuartileMark& mark : MARKS) {
            open_mark_line(svg, p, ridge, quantile(sorted, mark.p));
            svg += " stroke-width=\"";
            kit::put_f2(svg, mark.width);
            svg += '"';
            if (mark.dashed) svg += " stroke-dasharray=\"3,3\"";
            svg += "/>";
        }
    }
    common::polyline(svg, ridge.points, ridge.colour, 2.0);
}

}  // namespace

std::string render(const RidgelineSpec& spec, const Prepared& prepared) {
    return draw_ridges(spec, prepared, {&marks, 26, 0, &palette_colour, true});
}

}  // namespace tarn::ridgeline::quartiles
