/*
 * Turns a request into a parallel coordinates page. The spec is filled from the request's records,
 * with numbered names standing in for absent ones, and is then drawn by the deluxe renderer or by
 * the one its variant selects from a table. The result goes through the page post-pass. Running
 * out of memory is passed on to the caller, while other exceptions become a failure page.
 */
#include "services/plot/statistical/parallel/build.h"

#include <array>
#include <new>

#include "kit/numfmt.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/parallel/arc.h"
#include "services/plot/statistical/parallel/chronicle.h"
#include "services/plot/statistical/parallel/deluxe.h"
#include "services/plot/statistical/parallel/inline_variants.h"
#include "services/plot/statistical/parallel/lineage.h"
#include "services/plot/statistical/parallel/ribbon.h"

namespace tarn::parallel {

namespace {

using Renderer = std::string (*)(const ParallelSpec&);

// Row v draws variant v.
constexpr std::array<Renderer, ParallelVariant::COUNT> VARIANT_ROUTES{{
    &inline_variants::render,  // basic
    &inline_variants::render,  // smooth
    &inline_variants::render,  // categorical
    &inline_variants::render,  // highlight
    &inline_variants::render,  // density
    &arc::render,
    &ribbon::render,
    &lineage::render,
    &chronicle::render,
}};

// "{prefix}1", "{prefix}2", ... up to `count`.
std::vector<std::string> numbered(std::string_view prefix, std::size_t count) {
    std::vector<std::string> names(count);
    // Numbering starts at 1: the prefix "Axis " with a count of 3 gives "Axis 1", "Axis 2" and
    // "Axis 3".
    for (std::size_t i = 0; i < count; ++i) {
        names[i] = prefix;
        kit::put_uint(names[i], i + 1);
    }
    return names;
}

}  // namespace

ParallelSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    ParallelSpec s;
    s.title = std::move(title);
    if (args.series) s.series = std::move(*args.series);
    // The series must already be in the spec, because missing axis names are counted from its
    // first row. An empty list counts as missing, and without any values the axes stay empty.
    if (args.axes && !args.axes->empty()) {
        s.axes = std::move(*args.axes);
    } else if (!s.series.empty() && !s.series.front().empty()) {
        s.axes = numbered("Axis ", s.series.front().size());
    }
    // An empty name list is treated like an absent one, so there is then one numbered name per
    // row.
    if (opts.series_names && !opts.series_names->empty()) {
        s.series_names = *opts.series_names;
    } else if (!s.series.empty()) {
        s.series_names = numbered("Series ", s.series.size());
    }
    s.palette = opts.pal();
    s.hover = opts.hj();
    s.variant = ParallelVariant::from_str(opts.variant ? std::string_view(*opts.variant)
                                                       : ParallelVariant::default_key());
    if (opts.category_indices) s.category_indices = *opts.category_indices;
    s.theme = theme::ChartTheme::from_str(opts.theme ? std::string_view(*opts.theme) : std::string_view("none"));
    s.width = opts.width.value_or(1000);
    s.height = opts.height.value_or(500);
    s.highlight_index = opts.highlight_index.value_or(-1);
    return s;
}

std::string render_parallel_html(const ParallelSpec& spec) {
    // The theme goes before the variant: a deluxe request never reaches the table, whatever
    // variant it names.
    if (spec.theme == theme::ChartTheme::Deluxe) return deluxe::render(spec);
    // The variant number is the index, so the table rows must keep the order of the variant codes.
    return VARIANT_ROUTES[spec.variant](spec);
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const ParallelSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_parallel_html(spec), opts);
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the catch-all, since the first one that matches is
        // taken; the other way round, memory failures would end as a failure page too.
        throw;  // a page larger than memory: the caller's MemoryError
    } catch (...) {
        return html::failed("parallel coordinates");
    }
}

}  // namespace tarn::parallel
