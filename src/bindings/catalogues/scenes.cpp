/*
 * Exposes the scene name table of the 3D code and writes the scene catalogue from it. The name
 * rows decide which scenes appear and in what order; the records only add texts to them, so a
 * record whose name matches no row key is left out.
 */
#include "bindings/catalogues/scenes.h"

#include <array>

#include "bindings/catalogues/sorted_object.h"
#include "bindings/scene_registry.h"
#include "services/plot/scene3d/scene.h"
#include "services/plot/statistical/common/variant_table.h"

namespace tarn::scenes {

namespace {

using Names = std::string_view;

constexpr Names SINGLE_ALIASES[] = {"default", "classic", "categorical"};
constexpr std::array<records::VariantRow, 1> SINGLE{{{"default", SINGLE_ALIASES}}};

json::Array alias_array(const records::VariantRow& row) {
    json::Array out;
    out.reserve(row.aliases.size());
    for (std::string_view a : row.aliases) out.emplace_back(std::string(a));
    return out;
}

}  // namespace

std::span<const records::VariantRow> scene_names() { return scene3d::scene_rows(); }

std::span<const records::VariantRow> single_scene() { return SINGLE; }

// Uses the same rows as the catalogue, so a listed key or alias is also recognised here.
bool is_scene_name(std::string_view word) { return common::find_row(scene3d::scene_rows(), word).has_value(); }

std::string catalogue_json(records::Blocks<records::Scene3DEntry> records) {
    json::Array scenes;
    for (const records::VariantRow& row : scene3d::scene_rows()) {
        // Members come out in byte order (aliases, en, fr, key), whatever order they are assigned
        // in below.
        catalogues::SortedObject entry;
        entry["aliases"] = json::Value(alias_array(row));
        entry["key"] = json::Value(std::string(row.key));
        const records::Scene3DEntry* record = nullptr;
        // The callback cannot stop the walk, so the null test is what keeps the first matching
        // record when a name occurs twice.
        records::walk_from_head(records, [&](const records::Scene3DEntry& r) {
            if (record == nullptr && r.name == row.key) record = &r;
        });
        // Without a record the entry has no `en` or `fr` member at all, rather than null ones.
        if (record != nullptr) {
            entry["en"] = json::Value(std::string(record->en));
            entry["fr"] = json::Value(std::string(record->fr));
        }
        scenes.push_back(catalogues::to_value(std::move(entry)));
    }
    catalogues::SortedObject out;
    out["default"] = json::Value("default");
    out["scenes"] = json::Value(std::move(scenes));
    return catalogues::to_json(catalogues::to_value(std::move(out)));
}

std::string catalogue_json() { return catalogue_json(scene_registry::blocks()); }

}  // namespace tarn::scenes
