/*
 * Sorts points into hexagonal cells, averages the values in each and draws one coloured hexagon
 * per cell. render opens the axes frame, gets the ordered cells from prepare_weighted, finds the
 * lowest and highest mean, and only then can colour the cells and label the legend bar. Both
 * functions derive the lattice from the same gridsize and plot width; if these differed, the
 * hexagons would not fit their centres.
 */
#include "services/plot/statistical/hexbin/weighted.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/hexbin/axes_frame.h"
#include "services/plot/statistical/hexbin/common.h"

namespace tarn::hexbin::weighted {
namespace {

// Mixes the column, the row and the shifted flag. It may read only fields that key equality
// compares, since equal keys must hash alike.
struct KeyHash {
    std::size_t operator()(const common::CellKey& k) const {
        return std::hash<std::int64_t>()(k.col) * 31 ^ std::hash<std::int64_t>()(k.row) * 2 ^ (k.shifted ? 1 : 0);
    }
};

struct Sum {
    std::uint32_t count = 0;
    double sum = 0.0;
};

}  // namespace

std::vector<common::WBin> prepare_weighted(const HexbinSpec& spec, const tarn::common::Frame& frame,
                                           const common::DataBox& box) {
    // Surplus entries of either list are ignored: 100 points with 80 values bin the first 80.
    const std::size_t m = std::min(spec.point_count(), spec.values.size());
    const double pw = frame.plot_width;
    const double ph = frame.plot_height;
    const common::Lattice l = common::lattice(spec.gridsize, pw);
    // The floor keeps the divisions below defined when the box has no extent on an axis.
    const double xs = std::max(box.x1 - box.x0, 1e-9);
    const double ys = std::max(box.y1 - box.y0, 1e-9);
    const double bottom = static_cast<double>(frame.top) + ph;
    std::unordered_map<common::CellKey, Sum, KeyHash> cells;
    for (std::size_t j = 0; j < m; ++j) {
        const double px = frame.left + (spec.x[j] - box.x0) / xs * pw;
        // Pixel rows grow downwards, so y is measured up from the bottom edge: y0 lands on the
        // bottom and y1 on the top of the plot.
        const double py = bottom - (spec.y[j] - box.y0) / ys * ph;
        // The first point of a cell creates its zeroed Sum, so cells without points never enter
        // the map.
        Sum& s = cells[common::nearest_cell(px, py, l)];
        if (s.count < UINT32_MAX) ++s.count;
        s.sum += spec.values[j];
    }
    struct Entry {
        common::WBin bin;
        common::CellKey key;
    };
    std::vector<Entry> entries;
    entries.reserve(cells.size());
    for (const auto& [key, s] : cells) {
        const auto [cx, cy] = common::cell_centre(key, l);
        entries.push_back({{cx, cy, s.sum / std::max<std::uint32_t>(s.count, 1), s.count}, key});
    }
    // The map yields its cells in no fixed order. Sorting makes the page repeatable and settles
    // which cell gets which data-idx, and so which hover slot. The key is carried along just for
    // this comparison and dropped afterwards.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return common::drawn_before(a.bin.cy, a.bin.cx, a.key, b.bin.cy, b.bin.cx, b.key);
    });
    std::vector<common::WBin> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.bin);
    return out;
}

std::string render(const HexbinSpec& spec) {
    if (spec.point_count() == 0) return {};
    const std::int32_t left = 56;
    const std::int32_t top = 38;
    const std::int32_t plot_width = kit::wrap_sub(spec.width, 148);
    const std::int32_t plot_height = kit::wrap_sub(spec.height, 90);
    const common::DataBox box = common::padded_box(spec);
    // The page id is taken before the values are looked at.
    tarn::common::Frame f = common::open_axes_frame(spec, box, left, top, plot_width, plot_height);
    if (spec.values.empty()) return {};

    // At least one point and one value exist here, so there is at least one bin.
    const std::vector<common::WBin> bins = prepare_weighted(spec, f, box);
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (const common::WBin& b : bins) {
        if (b.mean < lo) lo = b.mean;
        if (b.mean > hi) hi = b.mean;
    }
    // The floor covers equal means, which then all get t = 0, the low end of the scale. Means of
    // 2, 5 and 8 give a span of 6 and t = 0, 0.5 and 1.
    const double vspan = std::max(hi - lo, 1e-9);
    const std::string_view scale = spec.colorscale.empty() ? std::string_view("viridis") : spec.colorscale;
    const double radius = 0.98 * common::lattice(spec.gridsize, plot_width).radius;
    common::open_plot_clip(f);
    for (std::size_t i = 0; i < bins.size(); ++i) {
        const common::WBin& b = bins[i];
        const double t = std::clamp((b.mean - lo) / vspan, 0.0, 1.0);
        f.page += "<path data-idx=\"";
        kit::put_uint(f.page, i);
        f.page += "\" data-y=\"";
        kit::put_f2(f.page, b.mean);
        f.page += "\" d=\"";
        common::hex_path(f.page, b.cx, b.cy, radius);
        f.page += "\" fill=\"";
        kit::put_hex_color(f.page, tarn::common::colorscale_color(scale, t));
        f.page += "\"/>";
    }
    common::close_plot_clip(f);
    // The bar's two ends in one tick form: means near 1e12 stay short enough
    // to stand inside the picture, and ends near 1e-9 read apart.
    const kit::TickForm form = kit::tick_form(lo, hi, hi - lo, kit::TickBase::TwoDecimals);
    std::string high_text, low_text;
    kit::put_tick(high_text, hi, form);
    kit::put_tick(low_text, lo, form);
    common::legend_bar_with(f, spec.colorscale, "twhbv", high_text, low_text);
    return common::finalize(std::move(f), spec.hover);
}

}  // namespace tarn::hexbin::weighted
