/*
 * Resolves variant words through one constant table. A row's position is also its enum code, so
 * the rows must keep the order of Code.
 */
#include "services/plot/statistical/plot_web/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::plot_web {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 4> SCATTER{"web", "connected", "default", "flow"};
constexpr std::array<Names, 4> RADIAL{"solar", "stellar", "mandala", "spider"};

constexpr std::array<records::VariantRow, PlotWebVariant::COUNT> ROWS{{
    {"scatter", SCATTER},
    {"radial",  RADIAL},
}};
// clang-format on

constexpr tarn::common::VariantTable TABLE{ROWS, PlotWebVariant::Scatter};

}  // namespace

std::span<const records::VariantRow> PlotWebVariant::keys_and_aliases() { return ROWS; }

std::string_view PlotWebVariant::default_key() { return TABLE.default_key(); }

// The cast relies on row_of giving a row number below COUNT: "solar" is an alias in row 1 and so
// becomes Radial.
PlotWebVariant::Code PlotWebVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::plot_web
