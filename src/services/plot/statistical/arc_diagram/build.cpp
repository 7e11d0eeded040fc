/*
 * Takes an arc diagram request to a finished page: the variant word picks a row of drawing flags,
 * the records become a render spec, and the single renderer draws it. Whatever is thrown on the
 * way becomes the family's failure page.
 */
#include "services/plot/statistical/arc_diagram/build.h"

#include <array>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/arc_diagram/basic.h"

namespace tarn::arc_diagram {
namespace {

// Row v holds the flags of variant v.
constexpr std::array<ArcDiagramFlags, ArcDiagramVariant::COUNT> VARIANT_FLAGS{{
    {},
    {.bilateral = true},
    {.weighted = true},
    {.minimal = true},
    {.directed = true},
}};

}  // namespace

// The enum number is the row index, so the flag rows have to stay in the order of the enum.
ArcDiagramFlags flags_of(ArcDiagramVariant::Code variant) { return VARIANT_FLAGS[variant]; }

ArcDiagramSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    ArcDiagramSpec s;
    s.title = std::move(title);
    s.hj = opts.hj();
    if (args.labels) s.labels = std::move(*args.labels);
    s.edges_i = opts.edges_i.value_or(std::vector<std::int32_t>{});
    s.edges_j = opts.edges_j.value_or(std::vector<std::int32_t>{});
    // Sized by the sources alone; the renderer ignores entries beyond the shorter index list.
    s.edges_w = opts.edges_w ? *opts.edges_w : std::vector<double>(s.edges_i.size(), 1.0);
    s.pal = opts.pal();
    s.w = opts.width.value_or(900);
    s.h = opts.height.value_or(400);
    return s;
}

std::string render_arc_diagram_html(const ArcDiagramSpec& spec, ArcDiagramVariant::Code variant) {
    return basic::render_impl(spec, flags_of(variant));
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const ArcDiagramVariant::Code variant = ArcDiagramVariant::from_str(
            opts.variant ? std::string_view(*opts.variant) : ArcDiagramVariant::default_key());
        // Moves args and title out of the request, so neither may be read afterwards; opts is only
        // read here because the post-pass below still needs it.
        const ArcDiagramSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_arc_diagram_html(spec, variant), opts);
    } catch (...) {
        return html::failed("arc diagram");
    }
}

}  // namespace tarn::arc_diagram
