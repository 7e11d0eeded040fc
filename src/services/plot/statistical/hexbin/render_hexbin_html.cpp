/*
 * Turns a hexbin request into its page text. Four variants go to renderers of their own; the
 * others share one path that opens the axes, bins the points, draws the cells inside a clip and
 * then adds a key, histograms or a colour bar outside it. The frame's page string is the shared
 * state: each step appends to it, so call order is both nesting and painting order. The cell
 * painters differ in size, colour rule and selection, but identify a cell by its index in the bin
 * list.
 */
#include "services/plot/statistical/hexbin/render_hexbin_html.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/hexbin/axes_frame.h"
#include "services/plot/statistical/hexbin/bloom.h"
#include "services/plot/statistical/hexbin/common.h"
#include "services/plot/statistical/hexbin/marginals.h"
#include "services/plot/statistical/hexbin/neural.h"
#include "services/plot/statistical/hexbin/voronoi.h"
#include "services/plot/statistical/hexbin/weighted.h"

namespace tarn::hexbin {
namespace {

using common::Bin;
using common::HexBins;
using Frame = tarn::common::Frame;

std::string_view scale_of(const HexbinSpec& spec) {
    return spec.colorscale.empty() ? std::string_view("viridis") : std::string_view(spec.colorscale);
}

// The linear count-to-colour position over the counts of every cell.
double count_position(const HexBins& hb, std::uint32_t count) {
    // Counts from 1 to 9 put a 5 at 0.5. When every cell has the same count the divisor becomes 1
    // and the position 0, the low end of the scale.
    const double d = hb.max == hb.min ? 1.0 : static_cast<double>(hb.max - hb.min);
    return (static_cast<double>(count) - hb.min) / d;
}

// Whether a cell's count stands whole inside the plot, which cuts what
// lies past its edges: a cell at an edge is drawn in part, its count
// (9 px digits about 5.4 px wide, on its centre) would be cut in two.
bool count_inside(const Frame& f, const Bin& b) {
    int digits = 1;
    for (std::uint32_t c = b.count; c >= 10; c /= 10) ++digits;
    // A count of 12 has two digits, so it needs 2.7 * 2 + 1 = 6.4 px free on each side of the
    // centre.
    const double half = 2.7 * digits + 1;
    return b.cx - half >= f.left && b.cx + half <= f.left + f.plot_width && b.cy - 4 >= f.top &&
           b.cy + 5 <= f.top + f.plot_height;
}

// Cells of the variants that differ only in how one cell is drawn.
void draw_plain(Frame& f, const HexbinSpec& spec, const HexBins& hb, double radius_factor, bool stroke, bool label) {
    const std::string_view scale = scale_of(spec);
    for (std::size_t i = 0; i < hb.bins.size(); ++i) {
        const std::uint32_t colour = tarn::common::colorscale_color(scale, count_position(hb, hb.bins[i].count));
        // The factor sets the gap between neighbours: callers pass 0.98 for nearly touching cells,
        // 0.94 for outlined and 0.72 for clearly separated ones. A label needs both the caller's
        // consent and room inside the plot.
        common::draw_hex_cell(f.page, kit::clamp_i32(static_cast<std::int64_t>(i)), hb.bins[i], colour, std::nullopt,
                              stroke, radius_factor * hb.radius, label && count_inside(f, hb.bins[i]));
    }
}

// Writes the path element itself to give it a dashed outline, and so has to add the data-idx and
// data-y attributes on its own.
void draw_dotted(Frame& f, const HexbinSpec& spec, const HexBins& hb) {
    const std::string_view scale = scale_of(spec);
    for (std::size_t i = 0; i < hb.bins.size(); ++i) {
        const Bin& b = hb.bins[i];
        f.page += "<path data-idx=\"";
        kit::put_uint(f.page, i);
        f.page += "\" data-y=\"";
        kit::put_uint(f.page, b.count);
        f.page += "\" d=\"";
        common::hex_path(f.page, b.cx, b.cy, 0.98 * hb.radius);
        f.page += "\" fill=\"";
        kit::put_hex_color(f.page, tarn::common::colorscale_color(scale, count_position(hb, b.count)));
        f.page += "\" fill-opacity=\"0.85\" stroke=\"#fff\" stroke-width=\"1.5\" stroke-dasharray=\"2,2\"/>";
    }
}

// The most populated cells at full strength with an outline; the rest faded.
void draw_highlight(Frame& f, const HexbinSpec& spec, const HexBins& hb) {
    const std::size_t n = hb.bins.size();
    std::uint32_t threshold = 1;
    {
        std::vector<std::uint32_t> counts(n);
        for (std::size_t i = 0; i < n; ++i) counts[i] = hb.bins[i].count;
        std::sort(counts.begin(), counts.end());
        // With 20 cells k is 17, the 18th smallest count, so three cells reach the threshold, plus
        // any that tie with it. The index is capped at n - 1, which is unsigned, so there must be
        // at least one cell.
        const std::size_t k = static_cast<std::size_t>(kit::sat_u64(0.85 * static_cast<double>(n)));
        threshold = std::max<std::uint32_t>(counts[std::min(k, n - 1)], 1);
    }
    // The same radius limit as the outlined variant: in smaller cells the digits would not fit.
    // Faded cells get no label at all.
    const bool label = hb.radius > 13;
    const std::string_view scale = scale_of(spec);
    for (std::size_t i = 0; i < n; ++i) {
        const Bin& b = hb.bins[i];
        const std::uint32_t colour = tarn::common::colorscale_color(scale, count_position(hb, b.count));
        const std::int32_t idx = kit::clamp_i32(static_cast<std::int64_t>(i));
        if (b.count >= threshold) {
            common::draw_hex_cell(f.page, idx, b, colour, 1.0, true, 0.98 * hb.radius, label && count_inside(f, b));
        } else {
            common::draw_hex_cell(f.page, idx, b, colour, 0.16, false, 0.98 * hb.radius, false);
        }
    }
}

// Cells below the minimum count are left out; the others keep their index.
void draw_mincnt(Frame& f, const HexbinSpec& spec, const HexBins& hb) {
    // A minimum of 0 acts as 1. Colours still use the range over all cells, including those left
    // out, so they stay in step with the legend, which is given the same minimum and maximum.
    const std::uint32_t threshold = std::max<std::uint32_t>(spec.min_count, 1);
    const std::string_view scale = scale_of(spec);
    for (std::size_t i = 0; i < hb.bins.size(); ++i) {
        const Bin& b = hb.bins[i];
        if (b.count < threshold) continue;
        common::draw_hex_cell(f.page, kit::clamp_i32(static_cast<std::int64_t>(i)), b,
                              tarn::common::colorscale_color(scale, count_position(hb, b.count)), std::nullopt, false,
                              0.98 * hb.radius, false);
    }
}

void draw_log_counts(Frame& f, const HexbinSpec& spec, const HexBins& hb) {
    // Adding 1 before the logarithm keeps a count of 0 finite. With counts from 1 to 99, a 9 lands
    // at ln 5 / ln 50, about 0.41, where the linear scale would give 0.08. If all counts are equal
    // the floored span leaves t at 0.
    const double lmin = std::log(static_cast<double>(hb.min) + 1);
    const double span = std::max(std::log(static_cast<double>(hb.max) + 1) - lmin, 1e-9);
    const std::string_view scale = scale_of(spec);
    for (std::size_t i = 0; i < hb.bins.size(); ++i) {
        const Bin& b = hb.bins[i];
        const double t = std::clamp((std::log(static_cast<double>(b.count) + 1) - lmin) / span, 0.0, 1.0);
        common::draw_hex_cell(f.page, kit::clamp_i32(static_cast<std::int64_t>(i)), b,
                              tarn::common::colorscale_color(scale, t), std::nullopt, false, 0.98 * hb.radius, false);
    }
}

void log_scale_note(Frame& f) {
    f.page += "<text x=\"";
    kit::put_int(f.page, kit::wrap_add(kit::wrap_add(f.left, f.plot_width), 18));
    f.page += "\" y=\"";
    kit::put_int(f.page, kit::wrap_sub(f.top, 6));
    f.page +=
        "\" font-family=\"Arial,sans-serif\" font-size=\"9\" font-style=\"italic\" fill=\"#64748b\">log "
        "scale</text>";
}

// Orders of magnitude of a count: 0 for ones (and 0) up to 4 for ten thousands and more.
int magnitude(std::uint32_t c) {
    if (c >= 10000) return 4;
    if (c >= 1000) return 3;
    if (c >= 100) return 2;
    if (c >= 10) return 1;
    return 0;
}

struct MagnitudeRow {
    std::uint32_t colour;
    std::string_view label;
};
// Row m describes magnitude m. The ascending order matters: draw_nested takes the row before a
// cell's own for the inner hexagon, and nested_key walks the rows downward.
constexpr std::array<MagnitudeRow, 5> MAGNITUDES{{
    {0x3b82f6, "Ones"},
    {0x22c55e, "Tens"},
    {0xf59e0b, "Hundreds"},
    {0xd946ef, "Thousands"},
    {0x111827, "10 Thousands"},
}};

void draw_nested(Frame& f, const HexBins& hb) {
    for (std::size_t i = 0; i < hb.bins.size(); ++i) {
        const Bin& b = hb.bins[i];
        const int m = magnitude(b.count);
        // The size grows with the magnitude, from 0.5 of the radius for ones to 1.02 for the
        // largest. A count of 250 has magnitude 2 and is drawn at 0.76 of the radius, with an
        // inner hexagon at 0.55 of that in the colour of the tens.
        const double s = (m * 0.13 + 0.5) * hb.radius;
        f.page += "<path data-idx=\"";
        kit::put_uint(f.page, i);
        f.page += "\" data-y=\"";
        kit::put_uint(f.page, b.count);
        f.page += "\" d=\"";
        common::hex_path(f.page, b.cx, b.cy, s);
        f.page += "\" fill=\"";
        kit::put_hex_color(f.page, MAGNITUDES[m].colour);
        f.page += "\" fill-opacity=\"0.88\" stroke=\"#fff\" stroke-width=\"0.8\"/>";
        // Ones have no lower magnitude, and m - 1 would fall outside the table. The inner shape
        // ignores the pointer so that events reach the outer path, which carries the data
        // attributes.
        if (m >= 1) {
            f.page += "<path d=\"";
            common::hex_path(f.page, b.cx, b.cy, 0.55 * s);
            f.page += "\" fill=\"";
            kit::put_hex_color(f.page, MAGNITUDES[m - 1].colour);
            f.page += "\" fill-opacity=\"0.9\" pointer-events=\"none\"/>";
        }
    }
}

// The magnitudes from the largest present down to the ones, right of the plot.
void nested_key(Frame& f, const HexBins& hb) {
    const std::int32_t right = kit::wrap_add(f.left, f.plot_width);
    const int top_magnitude = magnitude(hb.max);
    for (int s = top_magnitude; s >= 0; --s) {
        // For a largest count of 250 the rows are Hundreds, Tens and Ones, at 8, 42 and 76 px
        // below the plot's top. The four circles in each row only grow in radius, from 3 to 7.8
        // px, and do not stand for particular counts.
        const std::int32_t y = kit::wrap_add(f.top, 8 + 34 * (top_magnitude - s));
        f.page += "<text x=\"";
        kit::put_int(f.page, kit::wrap_add(right, 14));
        f.page += "\" y=\"";
        kit::put_int(f.page, y);
        f.page += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" fill=\"#374151\">";
        f.page += MAGNITUDES[s].label;
        f.page += "</text>";
        for (int j = 0; j < 4; ++j) {
            f.page += "<circle cx=\"";
            kit::put_int(f.page, kit::wrap_add(right, 24 + 16 * j));
            f.page += "\" cy=\"";
            kit::put_int(f.page, kit::wrap_add(y, 16));
            f.page += "\" r=\"";
            kit::put_f2(f.page, 3 + 1.6 * j);
            f.page += "\" fill=\"";
            kit::put_hex_color(f.page, MAGNITUDES[s].colour);
            f.page += "\" fill-opacity=\"0.85\"/>";
        }
    }
}

std::string render_inline(const HexbinSpec& spec) {
    if (spec.point_count() == 0) return {};
    const bool marginals = spec.variant == HexbinVariant::Marginals;
    const std::int32_t left = 56;
    // The marginals layout leaves 100 px above the plot for x bars up to 46 px high, and 60 px at
    // the right for y bars up to 44 px long. The other variants keep 92 px at the right for a
    // legend or key. Both layouts leave 52 px below.
    const std::int32_t top = marginals ? 100 : 38;
    const std::int32_t plot_width = kit::wrap_sub(spec.width, marginals ? 116 : 148);
    const std::int32_t plot_height = kit::wrap_sub(spec.height, marginals ? 152 : 90);
    // One data window serves the axes, the binning and the marginal histograms, which keeps bars,
    // cells and ticks aligned.
    const common::DataBox box = common::padded_box(spec);
    Frame f = common::open_axes_frame(spec, box, left, top, plot_width, plot_height);
    const std::optional<HexBins> hb = common::prepare(spec, f, box);
    if (!hb) return {};

    bool colour_legend = true;
    // Only the cells belong inside the clip. Keys, histograms and the colour bar lie beyond the
    // plot's edges and would be cut away if written before it is closed.
    common::open_plot_clip(f);
    switch (spec.variant) {
    case HexbinVariant::Outlined: draw_plain(f, spec, *hb, 0.94, true, hb->radius > 13); break;
    case HexbinVariant::Spaced: draw_plain(f, spec, *hb, 0.72, false, false); break;
    case HexbinVariant::Highlight: draw_highlight(f, spec, *hb); break;
    case HexbinVariant::Mincnt: draw_mincnt(f, spec, *hb); break;
    case HexbinVariant::Nested:
        draw_nested(f, *hb);
        // Nested cells are explained by their own key instead of a continuous scale.
        colour_legend = false;
        break;
    case HexbinVariant::LogCounts: draw_log_counts(f, spec, *hb); break;
    case HexbinVariant::Dotted: draw_dotted(f, spec, *hb); break;
    case HexbinVariant::Marginals:
        draw_plain(f, spec, *hb, 0.98, false, false);
        // Without the colour bar, the space at the right is free for the y histogram.
        colour_legend = false;
        break;
    // Draws the basic variant. The four variants with their own renderers do not arrive here,
    // because render_hexbin_html branches off first.
    default: draw_plain(f, spec, *hb, 0.98, false, false); break;
    }
    common::close_plot_clip(f);
    if (spec.variant == HexbinVariant::Nested) nested_key(f, *hb);
    if (spec.variant == HexbinVariant::Marginals) marginals::draw_histograms(f, spec, box);
    if (colour_legend) {
        common::legend_bar(f, spec.colorscale, hb->min, hb->max);
        // The note goes with the colour bar because the cells of this variant were coloured by
        // logarithm.
        if (spec.variant == HexbinVariant::LogCounts) log_scale_note(f);
    }
    return common::finalize(std::move(f), spec.hover);
}

}  // namespace

// An empty result means there was nothing to draw: the shared path returns it when there are no
// points or the binning yields none, and the neural page when there are no points.
std::string render_hexbin_html(const HexbinSpec& spec) {
    switch (spec.variant) {
    case HexbinVariant::Weighted: return weighted::render(spec);
    case HexbinVariant::Voronoi: return voronoi::render(spec);
    case HexbinVariant::Neural: return neural::render(spec);
    case HexbinVariant::Bloom: return bloom::render(spec);
    default: return render_inline(spec);
    }
}

}  // namespace tarn::hexbin
