/*
 * Turns a radar request into a finished page: the parsed records become a RadarSpec, the spec
 * becomes SVG text, and the post-pass completes it. Band and petal go to their own renderers,
 * while the polygon variants share one sequence here and differ in the routed draw function. Text
 * is appended in paint order, so what is written later lies on top.
 */
#include "services/plot/statistical/radar/build.h"

#include <array>
#include <cstdio>
#include <new>

#include "kit/numfmt.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/radar/band.h"
#include "services/plot/statistical/radar/basic.h"
#include "services/plot/statistical/radar/common.h"
#include "services/plot/statistical/radar/dashed.h"
#include "services/plot/statistical/radar/filled.h"
#include "services/plot/statistical/radar/lines.h"
#include "services/plot/statistical/radar/markers.h"
#include "services/plot/statistical/radar/petal.h"
#include "services/plot/statistical/radar/polar_bar.h"
#include "services/plot/statistical/radar/stacked.h"

namespace tarn::radar {

namespace {

using Draw = void (*)(std::string&, const RadarSpec&, const common::RadarLayout&);

// Row v draws polygon variant v: its series groups and the bytes it reserves
// per axis and series.
struct PolygonRoute {
    Draw draw;
    std::uint64_t bytes;
};

// Sized by Band, so the polygon variants must be numbered from 0 up to just below it, in this row
// order. Band itself lies past the end and has to be routed away before the lookup.
constexpr std::array<PolygonRoute, RadarVariant::Band> POLYGON_ROUTES{{
    {&basic::draw, 80},
    {&lines::draw, 60},
    {&filled::draw, 60},
    {&markers::draw, 80},
    {&dashed::draw, 70},
    {&stacked::draw, 80},
    {&polar_bar::draw, 120},
}};

}  // namespace

RadarSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    RadarSpec s;
    s.title = std::move(title);
    if (args.axes) s.axes = std::move(*args.axes);
    std::vector<std::vector<double>> values;
    if (args.series) values = std::move(*args.series);
    // Three names with five value rows give three series; without the names key all five stay. A
    // names list that is present but empty leaves no series, and so an empty page.
    const std::size_t pairs =
        opts.series_names ? std::min(opts.series_names->size(), values.size()) : values.size();
    s.series.resize(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        if (opts.series_names) s.series[i].name = (*opts.series_names)[i];
        s.series[i].values = std::move(values[i]);
    }
    s.hover = opts.hj();
    s.variant = RadarVariant::from_str(opts.variant ? std::string_view(*opts.variant) : RadarVariant::default_key());
    s.palette = opts.pal();
    s.width = opts.width.value_or(700);
    s.height = opts.height.value_or(560);
    // The narrowing keeps the low byte: 300 becomes 44.
    if (opts.fill_opacity) s.fill_opacity = static_cast<std::uint8_t>(static_cast<std::uint32_t>(*opts.fill_opacity));
    return s;
}

std::string render_radar_html(const RadarSpec& spec) {
    const std::size_t m = spec.axes.size();
    const std::size_t n = spec.series.size();
    if (m < 3 || n == 0) return {};
    // The product saturates, so huge counts can't wrap round to a small number and pass. The test
    // comes before the layout and the corner lists are allocated. Exactly 1,000,000 corners are
    // still drawn.
    if (kit::sat_mul_u64(m, n) > MAX_CORNERS) {
        std::fprintf(stderr, "tarnwick: radar of %zu axes and %zu series asks for more than %llu corners; nothing drawn\n",
                     m, n, static_cast<unsigned long long>(MAX_CORNERS));
        return {};
    }
    if (spec.variant == RadarVariant::Band) return band::render(spec);
    if (spec.variant == RadarVariant::Petal) return petal::render(spec);

    common::RadarLayout l = common::layout_of(spec);
    // Replaced before the series and the ring values are drawn, since both must read the same
    // scale.
    if (spec.variant == RadarVariant::Stacked) l.scale = stacked::scale(spec, l.radius);
    const PolygonRoute& route = POLYGON_ROUTES[spec.variant];
    std::string svg;
    svg.reserve(tarn::common::page_reserve(kit::sat_mul_u64(m, n), route.bytes, 4096));
    tarn::common::svg_open(svg, spec.width, spec.height);
    tarn::common::svg_title(svg, spec.title, static_cast<std::int32_t>(l.cx), spec.title.empty() ? 0 : 24);
    // The same test as for the legend below, so axis names keep clear of its column exactly when
    // it is drawn.
    const bool fitted = common::draw_grid(svg, spec.axes, l, n >= 2);
    route.draw(svg, spec, l);
    // Written after the series so that the fills don't cover the numbers.
    common::draw_ring_values(svg, l);
    if (n >= 2) {
        std::vector<std::string_view> names(n);
        for (std::size_t i = 0; i < n; ++i) names[i] = spec.series[i].name;
        common::legend(svg, spec, l, names);
    }
    return common::finalize(std::move(svg), spec, fitted);
}

// Consumes the request: the arguments and title are moved out, while `opts` is just read, because
// the post-pass needs it again after the rendering.
html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const RadarSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_radar_html(spec), opts);
    } catch (const std::bad_alloc&) {
        // This handler must stand before the catch-all, which would otherwise turn running out of
        // memory into an ordinary failure page.
        throw;  // a page larger than memory: the caller's MemoryError
    } catch (...) {
        return html::failed("radar chart");
    }
}

}  // namespace tarn::radar
