// The one look-up of a variant name in a variant table: the rows of a chart
// family's variants, of the chart themes, of the 3D scenes. A table is a list
// of rows (a key and its aliases); a name finds the first row whose key or one
// of whose aliases it equals, exactly and case-sensitively.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::common {

// One leading "fr_", "en_", "fr-" or "en-" dropped from a name longer than two
// bytes ("fr_" alone stays as it is); any other name unchanged.
std::string_view drop_language_prefix(std::string_view name);

// The first row whose key or alias is `name`, or nothing.
std::optional<std::size_t> find_row(std::span<const records::VariantRow> rows, std::string_view name);

// A family's (or the themes') variant table with its default row: the row
// that a name nothing matches stands for.
struct VariantTable {
    std::span<const records::VariantRow> rows;
    std::size_t default_row = 0;

    // The row of `name` after one language prefix is dropped; no match gives
    // the default row.
    std::size_t row_of(std::string_view name) const;

    std::string_view default_key() const { return rows[default_row].key; }
};

}  // namespace tarn::common
