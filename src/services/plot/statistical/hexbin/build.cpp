#include "services/plot/statistical/hexbin/build.h"

#include <algorithm>
#include <new>

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/hexbin/render_hexbin_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::hexbin {

HexbinSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    HexbinSpec s;
    s.title = std::move(title);
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.hover = opts.hj();
    if (args.x) s.x = std::move(*args.x);
    if (args.y) s.y = std::move(*args.y);
    if (args.values) s.values = std::move(*args.values);
    s.colorscale = opts.colorscale.value_or("");
    // There is no grid-size key: the number of hexagon steps comes from `bins`.
    s.gridsize = opts.bins ? static_cast<std::size_t>(std::max(*opts.bins, 2)) : 20;
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(520);
    s.min_count = opts.min_count && *opts.min_count > 0 ? static_cast<std::uint32_t>(*opts.min_count) : 0;
    s.variant = HexbinVariant::from_str(opts.variant ? std::string_view(*opts.variant) : HexbinVariant::default_key());
    // A request's false leaves a thread default that is on in force.
    s.gridlines = opts.gridlines.value_or(false) || utils::GLOBAL_GRID;
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const HexbinSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_hexbin_html(spec), opts);
    } catch (const std::bad_alloc&) {
        throw;  // a page larger than memory: the caller's MemoryError
    } catch (...) {
        return html::failed("hexbin chart");
    }
}

}  // namespace tarn::hexbin
