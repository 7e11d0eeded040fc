/*
 * Writes the theme parser's table as JSON, using the entry shape of the variant catalogue.
 */
#include "bindings/catalogues/chart_themes.h"

#include <utility>

#include "bindings/catalogues/chart_variants.h"
#include "bindings/catalogues/sorted_object.h"
#include "services/plot/statistical/theme/chart_theme.h"

namespace tarn::chart_themes {

// The catalogue lists the theme parser's own rows, so the two cannot drift apart.
std::span<const records::VariantRow> theme_names() { return theme::ChartTheme::keys_and_aliases(); }

std::string catalogue_json() {
    const std::span<const records::VariantRow> rows = theme_names();
    json::Array themes;
    themes.reserve(rows.size());
    for (const records::VariantRow& row : rows) themes.push_back(chart_variants::variant_entry(row));
    catalogues::SortedObject out;
    // This word is written here, not read from the table, so renaming that theme's key in the
    // parser needs the same change here. `build` is not used because the list is named "themes",
    // not "variants".
    out["default"] = json::Value("none");
    out["themes"] = json::Value(std::move(themes));
    return catalogues::to_json(catalogues::to_value(std::move(out)));
}

}  // namespace tarn::chart_themes
