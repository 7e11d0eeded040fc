/*
 * Turns a parsed chart request into the finished circle-packing page. build takes the request's
 * records, fill_spec moves the lists into the render input and puts defaults where an option is
 * absent, and the renderer's text then passes through html::finished.
 */
#include "services/plot/statistical/circle_pack/build.h"

#include <string_view>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/circle_pack/render_circle_pack_html.h"

namespace tarn::circle_pack {

CirclePackSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    CirclePackSpec s;
    s.title = std::move(title);
    // A list is moved over only when the request has it; otherwise the member keeps the value
    // CirclePackSpec starts with.
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.parents) s.parents = std::move(*args.parents);
    if (args.values) s.values = std::move(*args.values);
    if (args.categories) s.categories = std::move(*args.categories);
    if (args.categories2) s.categories2 = std::move(*args.categories2);
    if (opts.symbols) s.symbols = *opts.symbols;
    if (opts.color_values) s.color_values = *opts.color_values;
    s.hover = opts.hj();
    s.variant = CirclePackVariant::from_str(opts.variant ? std::string_view(*opts.variant)
                                                         : CirclePackVariant::default_key());
    s.palette = opts.pal();
    s.show_text = opts.show_text.value_or(true);
    s.width = opts.width.value_or(700);
    s.height = opts.height.value_or(700);
    s.padding = 2.0;
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // The lists and the title are moved out, so they can not be read from the request
        // afterwards; opts goes in by const reference because html::finished still needs it.
        const CirclePackSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_circle_pack_html(spec), opts);
    } catch (...) {
        // Out of memory (or a page estimated beyond the machine) while
        // drawing: the page of an empty request, never an exception.
        return html::failed("circle packing");
    }
}

}  // namespace tarn::circle_pack
