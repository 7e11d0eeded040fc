/*
 * Turns the curves into running sums and draws each sum as a closed shape whose lower edge is the
 * sum before it. The share mode decides what is summed, the top of the axis and the fallback
 * title; the drawing is the same for both. Sums are complete before the frame opens, since the
 * axis top may depend on them.
 */
#include "services/plot/statistical/kde/layers.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/common/gaussian_kernel.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/kde/frame.h"

namespace tarn::kde {
namespace {

// Layer k at grid point i: the sum of what series 0 to k add there.
std::vector<std::vector<double>> stacked_layers(const Curves& c, LayerShare share) {
    const std::size_t n = c.xs.size();
    std::vector<double> total;
    // Shares need the total over all series at each grid point before the first layer can be
    // formed, hence a separate pass.
    if (share == LayerShare::Percent) {
        total.assign(n, 0.0);
        for (const std::vector<double>& d : c.curves)
            for (std::size_t i = 0; i < n; ++i) total[i] += d[i];
        // Where every density is 0, the share becomes 0 / 1e-12 = 0 instead of not a number.
        for (double& t : total)
            t = tarn::common::density_divisor(t);
    }
    std::vector<std::vector<double>> layers;
    layers.reserve(c.curves.size());
    std::vector<double> acc(n, 0.0);
    for (const std::vector<double>& d : c.curves) {
        // Densities 0.02 and 0.06 at a point give layers 0.02 and 0.08, or in percent 25 and 100.
        for (std::size_t i = 0; i < n; ++i) acc[i] += share == LayerShare::Percent ? d[i] / total[i] * 100.0 : d[i];
        layers.push_back(acc);
    }
    return layers;
}

// The last layer is the full sum, so with densities of zero or more no other layer rises above it.
double layers_top(const std::vector<std::vector<double>>& layers, LayerShare share) {
    if (share == LayerShare::Percent) return 100.0;
    double top = 0.0;
    if (!layers.empty())
        for (double v : layers.back())
            if (v > top) top = v;
    return tarn::common::density_divisor(top);
}

void put_xy(std::string& page, double x, double y) {
    kit::put_f2(page, x);
    page += ',';
    kit::put_f2(page, y);
}

}  // namespace

std::string render_layers(const KdeSpec& spec, LayerShare share) {
    const std::optional<Curves> c = estimate(spec, 60);
    if (!c) return {};
    const std::vector<std::vector<double>> layers = stacked_layers(*c, share);
    const std::string_view fallback_title = share == LayerShare::Percent ? "Share (%)" : "Density (stacked)";
    const std::string_view y_title = spec.y_label.empty() ? fallback_title : std::string_view(spec.y_label);
    const FrameStyle style{94, LevelOrder::ScaleFirst, reserve_for(24, c->xs.size(), c->series.size(), 16048)};
    DensityFrame f = open_frame(spec, *c, layers_top(layers, share), y_title, style);
    std::string& page = f.page();

    const std::size_t n = c->xs.size();
    std::vector<double> xs(n);
    for (std::size_t i = 0; i < n; ++i) xs[i] = f.px(c->xs[i]);
    // The first layer rests on the x axis.
    std::vector<double> lower(n, f.baseline());
    std::vector<double> upper(n);
    for (std::size_t k = 0; k < layers.size(); ++k) {
        for (std::size_t i = 0; i < n; ++i) upper[i] = f.py(layers[k][i]);
        std::string colour;
        kit::put_hex_color(colour, tarn::common::palette_color(spec.palette, k));
        // One closed outline per layer: from its lower left corner along its
        // upper edge to the right and back along its lower edge.
        open_series_group(page, k);
        page += "<path d=\"M";
        put_xy(page, xs[0], lower[0]);
        for (std::size_t i = 0; i < n; ++i) {
            page += " L";
            put_xy(page, xs[i], upper[i]);
        }
        // The index is unsigned, so it is tested before it is lowered; the loop ends after point 0
        // without wrapping.
        for (std::size_t i = n; i-- > 0;) {
            page += " L";
            put_xy(page, xs[i], lower[i]);
        }
        page += " Z\" fill=\"";
        page += colour;
        page += "\" fill-opacity=\"0.82\" stroke=\"";
        page += colour;
        page += "\" stroke-width=\"1.2\"/></g>";
        // This layer's upper edge becomes the next one's lower edge, so neighbours share the same
        // pixels. The other buffer is overwritten in full on the next pass.
        lower.swap(upper);
    }
    return close_frame(std::move(f), spec, c->series);
}

}  // namespace tarn::kde
