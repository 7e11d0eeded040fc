/*
 * Moves a parsed request into a PulseSpec, renders it and passes the text to the page post-pass,
 * turning any exception into the failure page.
 */
#include "services/plot/statistical/pulse/build.h"

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/pulse/render_pulse_html.h"

namespace tarn::pulse {

// Absent labels or values leave their lists empty. Spec fields not assigned here keep the defaults
// of PulseSpec.
PulseSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    PulseSpec s;
    s.title = std::move(title);
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.values) s.values = std::move(*args.values);
    s.palette = opts.pal();
    s.variant = PulseVariant::from_str(opts.variant ? std::string_view(*opts.variant) : PulseVariant::default_key());
    s.hover = opts.hj();
    s.width = opts.width.value_or(560);
    s.height = opts.height.value_or(560);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // Moves the texts and lists out of the request, so its args and title must not be read
        // afterwards; opts stays intact for the post-pass.
        const PulseSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_pulse_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty request.
        return html::failed("pulse chart");
    }
}

}  // namespace tarn::pulse
