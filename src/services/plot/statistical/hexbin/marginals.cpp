/*
 * Counts the x and y values into equal bins over the data window and appends one SVG rectangle per
 * bin to the frame's page. The x bars grow upward from 10 px above the plot, the y bars rightward
 * from 8 px beyond its right edge. Each strip is scaled to its own fullest bin, so bar lengths
 * cannot be compared between the two.
 */
#include "services/plot/statistical/hexbin/marginals.h"

#include <algorithm>
#include <array>
#include <span>

#include "kit/numfmt.h"

namespace tarn::hexbin::marginals {
namespace {

template <std::size_t N>
std::array<std::uint64_t, N> count_bins(std::span<const double> values, double lo, double hi) {
    std::array<std::uint64_t, N> counts{};
    // The floor keeps the division finite when the window has no width.
    const double span = std::max(hi - lo, 1e-9);
    for (double v : values) {
        // Negative positions and NaN land in the first bin, large ones in the last.
        const std::uint64_t b = std::min<std::uint64_t>(kit::sat_u64((v - lo) / span * N), N - 1);
        ++counts[b];
    }
    return counts;
}

template <std::size_t N>
double highest(const std::array<std::uint64_t, N>& counts) {
    const std::uint64_t m = *std::max_element(counts.begin(), counts.end());
    // An empty list yields 1, so its bars get length 0 instead of 0 / 0.
    return m == 0 ? 1.0 : static_cast<double>(m);
}

void bar(std::string& out, double x, double y, double w, double h) {
    out += "<rect x=\"";
    kit::put_f2(out, x);
    out += "\" y=\"";
    kit::put_f2(out, y);
    out += "\" width=\"";
    kit::put_f2(out, w);
    out += "\" height=\"";
    kit::put_f2(out, h);
    out += "\" fill=\"#64748b\" fill-opacity=\"0.65\"/>";
}

}  // namespace

void draw_histograms(tarn::common::Frame& frame, const HexbinSpec& spec, const common::DataBox& box) {
    const double left = frame.left;
    const double top = frame.top;
    const double pw = frame.plot_width;
    const double ph = frame.plot_height;

    const auto xs = count_bins<40>(spec.x, box.x0, box.x1);
    const double xmax = highest(xs);
    const double bw = pw / 40;
    for (std::size_t b = 0; b < 40; ++b) {
        const double h = static_cast<double>(xs[b]) / xmax * 46;
        bar(frame.page, left + static_cast<double>(b) * bw + 0.5, top - 10 - h, std::max(bw - 1, 0.5),
            std::max(h, 0.0));
    }

    const auto ys = count_bins<30>(spec.y, box.y0, box.y1);
    const double ymax = highest(ys);
    const double bh = ph / 30;
    for (std::size_t b = 0; b < 30; ++b) {
        const double w = static_cast<double>(ys[b]) / ymax * 44;
        // Pixel y grows downward, so bin 0, the lowest values, is placed at the bottom edge.
        bar(frame.page, left + pw + 8, top + ph - static_cast<double>(b + 1) * bh + 0.5, std::max(w, 0.0),
            std::max(bh - 1, 0.5));
    }
}

}  // namespace tarn::hexbin::marginals
