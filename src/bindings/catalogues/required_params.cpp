/*
 * Looks up parameter names by chart and variant and writes them as JSON. `params_json` works on
 * whichever table the caller passes, so the same lookup and fallback rules serve both tables; only
 * `REQUIRED_PARAMS` reads the installed rows.
 */
#include "bindings/catalogues/required_params.h"

#include <algorithm>

#include "bindings/catalogues/sorted_object.h"
#include "bindings/installs.h"

namespace tarn::required_params {

namespace {

// Names keep the order of the row; they are not sorted, unlike the chart and variant members
// around them.
json::Value names_array(const ParamRow& row) {
    json::Array out;
    out.reserve(row.params.size());
    for (std::string_view p : row.params) out.emplace_back(std::string(p));
    return json::Value(std::move(out));
}

const ParamRow* find(std::span<const ParamRow> table, std::string_view chart, std::string_view variant) {
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const ParamRow& r) { return r.chart == chart && r.variant == variant; });
    return it == table.end() ? nullptr : &*it;
}

// {variant: [names]} of one chart's rows; the first row of a repeated pair wins.
catalogues::SortedObject variants_of(std::span<const ParamRow> table, std::string_view chart) {
    catalogues::SortedObject out;
    for (const ParamRow& r : table)
        if (r.chart == chart) out.try_emplace(std::string(r.variant), names_array(r));
    return out;
}

}  // namespace

std::span<const ParamRow> REQUIRED_PARAMS() { return installs::installed().params; }

std::string params_json(std::span<const ParamRow> table, std::optional<std::string_view> chart,
                        std::optional<std::string_view> variant) {
    if (chart && variant) {
        const ParamRow* row = find(table, *chart, *variant);
        // An unknown variant borrows the chart's basic row. A chart with no basic row, or an
        // unknown chart, leaves `row` null and gives `[]`.
        if (row == nullptr) row = find(table, *chart, "basic");
        return catalogues::to_json(row ? names_array(*row) : json::Value(json::Array{}));
    }
    if (chart) return catalogues::to_json(catalogues::to_value(variants_of(table, *chart)));
    catalogues::SortedObject all;
    for (const ParamRow& r : table) {
        // The chart's object is built only when its name is first inserted. Later rows of that
        // chart find the entry present and skip the scan.
        auto [it, fresh] = all.try_emplace(std::string(r.chart));
        if (fresh) it->second = catalogues::to_value(variants_of(table, r.chart));
    }
    return catalogues::to_json(catalogues::to_value(std::move(all)));
}

}  // namespace tarn::required_params
