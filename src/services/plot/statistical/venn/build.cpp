#include "services/plot/statistical/venn/build.h"

#include <array>
#include <string_view>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/venn/basic.h"

namespace tarn::venn {
namespace {

// Row v: the flags of variant v.
constexpr std::array<VennFlags, VennVariant::COUNT> FLAGS{{
    {},                                                 // basic
    {.euler = true},                                    // euler
    {.filled = true},                                   // filled
    {.minimal = true},                                  // minimal
    {.exclusive = true},                                // exclusive
}};

}  // namespace

VennFlags flags_of(VennVariant::Code variant) { return FLAGS[variant]; }

VennSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    VennSpec s;
    s.title = std::move(title);
    s.palette = opts.pal();
    s.hover = opts.hj();
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.values) s.values = std::move(*args.values);
    s.fill_opacity = 0.38;
    s.width = opts.width.value_or(560);
    s.height = opts.height.value_or(420);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const VennVariant::Code variant =
            VennVariant::from_str(opts.variant ? std::string_view(*opts.variant) : VennVariant::default_key());
        const VennSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(basic::render_impl(spec, flags_of(variant)), opts);
    } catch (...) {
        // Out of memory (or a page estimated beyond the machine): the page of
        // an empty request, never an exception.
        return html::failed("venn diagram");
    }
}

}  // namespace tarn::venn
