/*
 * Builds one JSON object from two sources: the registered chart families, each with its own table
 * and default, and two fixed lists of 3D names that share scene tables. Each chart goes through
 * `build`, which turns every table row into an entry with `variant_entry`, so all members have the
 * same shape.
 */
#include "bindings/catalogues/chart_variants.h"

#include <string>

#include "bindings/catalogues/scenes.h"
#include "bindings/catalogues/sorted_object.h"
#include "bindings/family_registry.h"

namespace tarn::chart_variants {

namespace {

constexpr std::string_view SCENE_CHARTS[] = {
    "bar_3d", "line_3d",    "scatter_3d",  "candlestick3d", "dumbbell3d", "heatmap3d",
    "kde3d",  "lollipop3d", "ridgeline3d", "stacked_bar3d", "violin3d",   "plot_3d_types",
};

constexpr std::string_view SINGLE_SCENE_CHARTS[] = {"radar3d", "funnel3d", "pie3d", "sunburst3d", "globe"};

}  // namespace

json::Value variant_entry(const records::VariantRow& row) {
    json::Array aliases;
    aliases.reserve(row.aliases.size());
    for (std::string_view a : row.aliases) aliases.emplace_back(std::string(a));
    catalogues::SortedObject entry;
    entry["aliases"] = json::Value(std::move(aliases));
    entry["key"] = json::Value(std::string(row.key));
    return catalogues::to_value(std::move(entry));
}

// `default_key` is copied as given and not looked up in `table`, so the caller must pass a key
// that the table holds. An empty table gives an empty "variants" array.
json::Value build(std::span<const records::VariantRow> table, std::string_view default_key) {
    json::Array variants;
    variants.reserve(table.size());
    for (const records::VariantRow& row : table) variants.push_back(variant_entry(row));
    catalogues::SortedObject out;
    out["default"] = json::Value(std::string(default_key));
    out["variants"] = json::Value(std::move(variants));
    return catalogues::to_value(std::move(out));
}

// The span refers to a constant array that lasts for the whole program, so callers may keep it.
std::span<const std::string_view> scene_charts() { return SCENE_CHARTS; }

std::span<const std::string_view> single_scene_charts() { return SINGLE_SCENE_CHARTS; }

std::string catalogue_json(records::Blocks<records::ChartFamilyEntry> families) {
    catalogues::SortedObject out;
    records::walk_from_head(families, [&](const records::ChartFamilyEntry& f) {
        out.insert_or_assign(std::string(f.family), build(f.keys_and_aliases(), f.default_key()));
    });
    // The fixed names are added after the families, so a family with the same name as one of them
    // would be replaced by the scene entry.
    for (std::string_view name : SCENE_CHARTS)
        out.insert_or_assign(std::string(name), build(scenes::scene_names(), "default"));
    for (std::string_view name : SINGLE_SCENE_CHARTS)
        out.insert_or_assign(std::string(name), build(scenes::single_scene(), "default"));
    return catalogues::to_json(catalogues::to_value(std::move(out)));
}

std::string catalogue_json() { return catalogue_json(family_registry::blocks()); }

}  // namespace tarn::chart_variants
