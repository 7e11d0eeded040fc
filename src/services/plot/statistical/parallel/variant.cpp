/*
 * Holds the key and alias table of the parallel variants and answers lookups from it. `TABLE`
 * wraps the rows together with the fallback variant, and a row's position in the table doubles as
 * its enum value.
 */
#include "services/plot/statistical/parallel/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::parallel {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "lines"};
constexpr std::array<Names, 3> SMOOTH{"curved", "bezier", "spline"};
constexpr std::array<Names, 3> CATEGORICAL{"category", "groups", "colored"};
constexpr std::array<Names, 3> HIGHLIGHT{"spotlight", "focus", "dim"};
constexpr std::array<Names, 3> DENSITY{"fade", "translucent", "alpha"};
constexpr std::array<Names, 3> ARC{"bezier_color", "smooth_color", "colored_bezier"};
constexpr std::array<Names, 3> RIBBON{"flow", "band", "filled_bezier"};
constexpr std::array<Names, 4> LINEAGE{"movements", "timeline_flow", "influence", "genealogy"};
constexpr std::array<Names, 4> CHRONICLE{"category_flow", "year_bundle", "annual_flow", "decade_in_review"};

// The order must follow `Code`, because `from_str` casts the row index straight to it. A row too
// many does not compile, while a missing one would leave an empty row at the end.
constexpr std::array<records::VariantRow, ParallelVariant::COUNT> ROWS{{
    {"basic",       BASIC},
    {"smooth",      SMOOTH},
    {"categorical", CATEGORICAL},
    {"highlight",   HIGHLIGHT},
    {"density",     DENSITY},
    {"arc",         ARC},
    {"ribbon",      RIBBON},
    {"lineage",     LINEAGE},
    {"chronicle",   CHRONICLE},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, ParallelVariant::Basic};

}  // namespace

std::span<const records::VariantRow> ParallelVariant::keys_and_aliases() { return ROWS; }

std::string_view ParallelVariant::default_key() { return TABLE.default_key(); }

ParallelVariant::Code ParallelVariant::from_str(std::string_view word) {
    // For example, "timeline_flow" stands in the row at index 7, which becomes `Lineage`.
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::parallel
