/*
 * Answers from the installed demo rows by scanning them on each call, with no index or cache kept
 * here. `find` looks up one pair for both `demo` and `params_json`; `demo` hands the row to
 * `demo_snippet`, while `params_json` copies keyword texts into sorted objects and writes them as
 * JSON.
 */
#include "bindings/catalogues/demo_table.h"

#include <algorithm>

#include "bindings/catalogues/demo_snippet.h"
#include "bindings/catalogues/scenes.h"
#include "bindings/catalogues/sorted_object.h"
#include "bindings/installs.h"

namespace tarn::demos {

namespace {

// {variant: keywords} of one chart; the first row of a repeated pair wins.
catalogues::SortedObject variants_of(std::string_view chart) {
    catalogues::SortedObject out;
    for (const DemoRow& r : DEMO_TABLE())
        if (r.chart == chart) out.try_emplace(std::string(r.variant), json::Value(std::string(r.kwargs)));
    return out;
}

}  // namespace

std::span<const DemoRow> DEMO_TABLE() { return installs::installed().demos; }

std::vector<std::string_view> chart_names() {
    std::vector<std::string_view> names;
    // These are views into the rows' text, not copies, so that text must outlive the returned
    // vector.
    for (const DemoRow& r : DEMO_TABLE()) names.push_back(r.chart);
    std::sort(names.begin(), names.end());
    // `unique` drops adjacent repeats only, so the sort must come first: bar, area, bar is sorted
    // to area, bar, bar and ends as area, bar.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const DemoRow* find(std::string_view chart, std::string_view variant) {
    const auto table = DEMO_TABLE();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const DemoRow& r) { return r.chart == chart && r.variant == variant; });
    return it == table.end() ? nullptr : &*it;
}

std::optional<std::string> demo(std::string_view chart, std::optional<std::string_view> variant) {
    const std::string_view wanted = variant.value_or("basic");
    if (const DemoRow* row = find(chart, wanted)) return demo_snippet(chart, wanted, *row, "variant");
    if (scenes::is_scene_name(wanted)) {
        // Reached only when the pair has no row of its own. For instance, `tower` on a chart
        // without a `tower` row reuses the basic keywords and adds `scene="tower"`, unless they
        // already pass `scene`.
        if (const DemoRow* row = find(chart, "basic")) return demo_snippet(chart, wanted, *row, "scene");
    }
    return std::nullopt;
}

std::string params_json(std::optional<std::string_view> chart, std::optional<std::string_view> variant) {
    if (chart && variant) {
        const DemoRow* row = find(*chart, *variant);
        return catalogues::to_json(row ? json::Value(std::string(row->kwargs)) : json::Value());
    }
    if (chart) {
        catalogues::SortedObject variants = variants_of(*chart);
        // A chart without rows answers null here, not an empty object.
        if (variants.empty()) return "null";
        return catalogues::to_json(catalogues::to_value(std::move(variants)));
    }
    // A variant given without a chart also ends up here and is ignored.
    catalogues::SortedObject all;
    for (std::string_view name : chart_names()) all.emplace(std::string(name), catalogues::to_value(variants_of(name)));
    return catalogues::to_json(catalogues::to_value(std::move(all)));
}

}  // namespace tarn::demos
