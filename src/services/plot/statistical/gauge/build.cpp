/*
 * Turns a chart request into a finished gauge page. The request's optional fields become a
 * complete GaugeInput, the style's route supplies the dial's proportions and its draw function,
 * and the resulting page goes through html::finished. Errors along the way become a failure page,
 * except running out of memory.
 */
#include "services/plot/statistical/gauge/build.h"

#include <new>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/gauge/common.h"
#include "services/plot/statistical/gauge/sparkline.h"
#include "services/plot/statistical/gauge/styles.h"

namespace tarn::gauge {

GaugeInput fill_input(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    GaugeInput in;
    in.title = std::move(title);
    in.hover = opts.hj();
    in.value = args.value.value_or(0.0);
    in.style = GaugeVariant::from_str(opts.variant ? std::string_view(*opts.variant) : GaugeVariant::default_key());
    in.comparison = opts.comparison.value_or(0.0);
    in.label = opts.label.value_or("");
    if (opts.history) in.history = *opts.history;
    in.base_style = opts.base_style.value_or("basic");
    in.min_val = opts.min_val.value_or(0.0);
    in.max_val = opts.max_val.value_or(100.0);
    in.width = opts.width.value_or(400);
    in.height = opts.height.value_or(300);
    return in;
}

std::string render_gauge_html(const GaugeInput& input) {
    // Sparkline renders its whole page itself, so it leaves before the dial geometry and the
    // shared opening and closing.
    if (input.style == GaugeVariant::Sparkline) return sparkline::render(input);
    const StyleRoute& route = style_route(input.style);
    const common::GaugeGeometry g = common::prepare_with(input, route.centre_height, route.radius);
    std::string svg;
    svg.reserve(4096);
    common::open_svg(svg, input);
    // The style's marks must fall between open_svg, which lays the background, and finalize, which
    // closes the root element.
    route.draw(svg, input, g);
    return common::finalize(std::move(svg), input);
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // The arguments and title are moved out of the request, so it can't be built a second
        // time; opts stays in place because html::finished still reads it.
        const GaugeInput input = fill_input(std::move(args), std::move(title), opts);
        // This handler must precede the catch-all, which would otherwise turn a lack of memory
        // into a failure page.
        return html::finished(render_gauge_html(input), opts);
    } catch (const std::bad_alloc&) {
        throw;  // a page larger than memory: the caller's MemoryError
    } catch (...) {
        return html::failed("gauge chart");
    }
}

}  // namespace tarn::gauge
