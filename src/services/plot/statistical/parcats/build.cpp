/*
 * Turns a parsed request into a `ParcatsSpec` and has the drawing code render it in one of two
 * looks. The request's texts and lists are moved into the spec, while the options stay intact for
 * the post-pass that follows the drawing.
 */
#include "services/plot/statistical/parcats/build.h"

#include <new>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/parcats/basic.h"
#include "services/plot/statistical/parcats/variant.h"

namespace tarn::parcats {

ParcatsSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    ParcatsSpec s;
    s.title = std::move(title);
    if (args.axes) s.axes = std::move(*args.axes);
    if (args.category_series) s.records = std::move(*args.category_series);
    s.palette = opts.pal();
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(520);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const bool highlight = ParcatsVariant::from_str(opts.variant ? std::string_view(*opts.variant)
                                                                     : ParcatsVariant::default_key()) ==
                               ParcatsVariant::Highlight;
        // `args` and `title` are spent after this call; only `opts` may still be read.
        const ParcatsSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(basic::render_impl(spec, highlight), opts);
    } catch (const std::bad_alloc&) {
        // This handler must stand before the catch-all, which would otherwise turn running out of
        // memory into a failure page.
        throw;  // a page larger than memory: the caller's MemoryError
    } catch (...) {
        return html::failed("parallel categories");
    }
}

}  // namespace tarn::parcats
