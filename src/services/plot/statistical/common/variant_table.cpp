/*
 * Scans variant rows in order for a name, with a default row for misses.
 */
#include "services/plot/statistical/common/variant_table.h"

namespace tarn::common {

std::string_view drop_language_prefix(std::string_view name) {
    if (name.size() > 2) {
        const std::string_view head = name.substr(0, 3);
        if (head == "fr_" || head == "en_" || head == "fr-" || head == "en-") name.remove_prefix(3);
    }
    return name;
}

std::optional<std::size_t> find_row(std::span<const records::VariantRow> rows, std::string_view name) {
    // An earlier row's alias wins over a later row's equal key.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].key == name) return row;
        for (std::string_view alias : rows[row].aliases) {
            if (alias == name) return row;
        }
    }
    return std::nullopt;
}

std::size_t VariantTable::row_of(std::string_view name) const {
    // find_row itself strips nothing, so "en_bar" has to become "bar" before the scan.
    return find_row(rows, drop_language_prefix(name)).value_or(default_row);
}

}  // namespace tarn::common
