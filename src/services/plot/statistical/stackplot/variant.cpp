/*
 * Keeps the variant table and resolves words against it. A row's number is cast straight to the
 * variant code, so the rows must stay in the order of the enum.
 */
#include "services/plot/statistical/stackplot/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::stackplot {
namespace {

using Names = std::string_view;

// "stacked" and "glow" name other variants in the area family.
// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "stacked"};
constexpr std::array<Names, 3> STREAMGRAPH{"stream", "silhouette", "themeriver"};
constexpr std::array<Names, 3> NORMALIZED{"percent", "hundred_percent", "share"};
constexpr std::array<Names, 3> RADIAL{"polar", "radar_stack", "circular"};
constexpr std::array<Names, 3> RIBBON{"glow", "smooth", "flow"};

constexpr std::array<records::VariantRow, StackplotVariant::COUNT> ROWS{{
    {"basic",       BASIC},
    {"streamgraph", STREAMGRAPH},
    {"normalized",  NORMALIZED},
    {"radial",      RADIAL},
    {"ribbon",      RIBBON},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, StackplotVariant::Basic};

}  // namespace

// The span views a constant of static lifetime, so it stays valid for the whole run.
std::span<const records::VariantRow> StackplotVariant::keys_and_aliases() { return ROWS; }

std::string_view StackplotVariant::default_key() { return TABLE.default_key(); }

StackplotVariant::Code StackplotVariant::from_str(std::string_view word) {
    // "polar" is found in row 3 and so gives Radial; an unknown word gives row 0, Basic, the
    // fallback handed to TABLE.
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::stackplot
