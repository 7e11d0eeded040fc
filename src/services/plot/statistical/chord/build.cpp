/*
 * Turns a chart request into a chord page. The entry resolves the variant word to a code, moves
 * the request's records into one spec and calls the renderer standing at that code in a table.
 * Basic and Mono share a renderer and differ only in the palette filled in beforehand, so filling
 * and rendering must be given the same code.
 */
#include "services/plot/statistical/chord/build.h"

#include <array>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/chord/basic.h"
#include "services/plot/statistical/chord/bipartite.h"

namespace tarn::chord {
namespace {

constexpr std::uint32_t MONO_COLOUR = 0x6366f1;

using Renderer = std::string (*)(const ChordSpec&);

// The flags are a template argument so that each combination becomes a plain function that fits
// the table's pointer type.
template <ChordFlags Flags>
std::string render_ring(const ChordSpec& spec) {
    std::string page;
    basic::render_impl(page, spec, Flags);
    return page;
}

// Row v draws variant v.
constexpr std::array<Renderer, ChordVariant::COUNT> VARIANT_ROUTES{{
    &render_ring<ChordFlags{}>,
    &render_ring<ChordFlags{.ribbon = true}>,
    &render_ring<ChordFlags{.arc = true}>,
    &render_ring<ChordFlags{}>,
    &render_ring<ChordFlags{.directed = true}>,
    &bipartite::render,
}};

}  // namespace

ChordSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts,
                    ChordVariant::Code variant) {
    ChordSpec s;
    s.title = std::move(title);
    s.hj = opts.hj();
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.matrix) s.matrix = std::move(*args.matrix);
    if (args.categories) s.categories = std::move(*args.categories);
    if (args.axes) s.axes = std::move(*args.axes);
    s.edges_i = opts.edges_i.value_or(std::vector<std::int32_t>{});
    s.edges_j = opts.edges_j.value_or(std::vector<std::int32_t>{});
    // Has to follow the move of the labels, whose count it reads: four labels give mono four equal
    // entries, and the request's own palette is not used.
    s.pal = variant == ChordVariant::Mono ? std::vector<std::uint32_t>(s.labels.size(), MONO_COLOUR) : opts.pal();
    s.w = opts.width.value_or(700);
    s.h = opts.height.value_or(700);
    return s;
}

std::string render_chord_html(const ChordSpec& spec, ChordVariant::Code variant) {
    // The index is not checked, so the code must be one of the enumerators, 0 to 5.
    return VARIANT_ROUTES[variant](spec);
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const ChordVariant::Code variant =
            ChordVariant::from_str(opts.variant ? std::string_view(*opts.variant) : std::string_view("basic"));
        // Only args and title are moved out of the request; opts stays whole because the page pass
        // below still reads it.
        const ChordSpec spec = fill_spec(std::move(args), std::move(title), opts, variant);
        return html::finished(render_chord_html(spec, variant), opts);
    } catch (...) {
        return html::failed("chord diagram");
    }
}

}  // namespace tarn::chord
