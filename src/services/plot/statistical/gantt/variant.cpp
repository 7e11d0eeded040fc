/*
 * Resolves a variant word to its code through one constant table of keys and aliases, which also
 * supplies the list of keys and the default one.
 */
#include "services/plot/statistical/gantt/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::gantt {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "flat"};
constexpr std::array<Names, 3> PROGRESS{"percent", "completion", "filled"};
constexpr std::array<Names, 3> MILESTONE{"diamonds", "checkpoints", "markers"};

// Rows must stand in the order of GanttVariant::Code, since from_str casts the row number to the
// code: "filled" sits in row 1, so it gives Progress.
constexpr std::array<records::VariantRow, GanttVariant::COUNT> ROWS{{
    {"basic",     BASIC},
    {"progress",  PROGRESS},
    {"milestone", MILESTONE},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, GanttVariant::Basic};

}  // namespace

std::span<const records::VariantRow> GanttVariant::keys_and_aliases() { return ROWS; }

std::string_view GanttVariant::default_key() { return TABLE.default_key(); }

GanttVariant::Code GanttVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::gantt
