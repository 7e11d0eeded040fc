/*
 * Draws uncertainty bands on the shared radar grid, taking the series two at a time as lower and
 * upper bound. Layout, title and grid come first, then one group per band, then the ring values
 * and, from two bands on, the legend. Corners of both bounds come from the same layout, so their
 * midpoints can be averaged on the page.
 */
#include "services/plot/statistical/radar/band.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/chart_input/lenient.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/radar/common.h"

namespace tarn::radar::band {

namespace {

// Needs a non-empty suffix: any text ends with the empty one, so the loop would not finish. The
// result is a view into `s`.
std::string_view strip_repeated(std::string_view s, std::string_view suffix) {
    while (s.ends_with(suffix)) s.remove_suffix(suffix.size());
    return s;
}

void put_point(std::string& svg, const common::Point& p) {
    kit::put_f2(svg, p.x);
    svg += ',';
    kit::put_f2(svg, p.y);
}

}  // namespace

// Each suffix gets one pass, in this order: "A low_low" loses "_low", then " low", and gives "A",
// while "A_low low" stops at "A_low". The result points into the argument's text, which must
// outlive it.
std::string_view band_name(std::string_view lower_name) {
    std::string_view name = chart_input::trim_trailing_white_space(lower_name);
    name = strip_repeated(name, "_low");
    name = strip_repeated(name, " low");
    return strip_repeated(name, "Low");
}

std::string render(const RadarSpec& spec) {
    const std::size_t m = spec.axes.size();
    if (m < 3 || spec.series.empty()) return {};
    const common::RadarLayout l = common::layout_of(spec);
    // An odd last series has no partner and is not drawn: five series make two bands. layout_of
    // still counts its values in the scale.
    const std::size_t bands = spec.series.size() / 2;
    if (bands == 0) return {};
    std::string svg;
    svg.reserve(tarn::common::page_reserve(kit::sat_mul_u64(m, bands), 100, 4096));
    tarn::common::svg_open(svg, spec.width, spec.height);
    tarn::common::svg_title(svg, spec.title, static_cast<std::int32_t>(l.cx), spec.title.empty() ? 0 : 24);
    // The legend's column is kept free of axis names even for a single band, which draws no
    // legend.
    const bool fitted = common::draw_grid(svg, spec.axes, l, true);

    std::vector<std::string_view> names(bands);
    for (std::size_t j = 0; j < bands; ++j) {
        names[j] = band_name(spec.series[2 * j].name);
        const std::vector<common::Point> lower = common::series_points(spec.series, 2 * j, l);
        const std::vector<common::Point> upper = common::series_points(spec.series, 2 * j + 1, l);
        std::vector<common::Point> mid(m);
        for (std::size_t i = 0; i < m; ++i) {
            mid[i] = {(lower[i].x + upper[i].x) * 0.5, (lower[i].y + upper[i].y) * 0.5};
        }
        // Colours go by band number, not series number, which matches the legend's colouring of
        // entry j.
        const std::string c = common::colour_hex(spec, j);
        svg += "<g data-series=\"";
        kit::put_uint(svg, j);
        svg += "\" data-idx=\"";
        kit::put_uint(svg, j);
        svg += "\" data-lbl=\"";
        kit::escape_xml(svg, names[j]);
        svg += "\"><path d=\"M ";
        put_point(svg, upper[0]);
        for (std::size_t i = 1; i < m; ++i) {
            svg += " L ";
            put_point(svg, upper[i]);
        }
        for (std::size_t i = m; i-- > 0;) {
            svg += " L ";
            put_point(svg, lower[i]);
        }
        svg += " L ";
        put_point(svg, upper[0]);
        svg += " Z\"";
        // The templates here carry fixed opacities and no alpha placeholder, so the empty last
        // argument is never written and the spec's fill opacity has no effect on bands.
        common::put_template(svg,
                             R"( fill="#{c}" fill-opacity="0.22" stroke="#{c}" stroke-width="1" stroke-opacity="0.5"/>)",
                             c, "");
        common::polygon_pts(svg, mid);
        common::put_template(svg, R"( fill="none" stroke="#{c}" stroke-width="2" stroke-dasharray="5,3"/>)", c, "");
        // The tail begins with a quote because circles stops right after the cy number, inside the
        // attribute.
        common::circles(svg, mid, "\" r=\"3\" fill=\"#" + c + "\" stroke=\"#fff\" stroke-width=\"1.2\"/>");
        svg += "</g>";
    }
    common::draw_ring_values(svg, l);
    if (bands >= 2) {
        const std::size_t n = names.size();
        // The legend rows are placed by the band count.
        common::legend(svg, spec, l, std::span<const std::string_view>(names.data(), n));
    }
    return common::finalize(std::move(svg), spec, fitted);
}

}  // namespace tarn::radar::band
