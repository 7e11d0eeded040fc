/*
 * Turns a variant word into a code through one static table, whose rows pair a key with its
 * aliases. The lookup yields a row number that is cast straight to the code, so table order and
 * code values must stay in step.
 */
#include "services/plot/statistical/sankey/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::sankey {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> BASIC{"default", "classic"};
constexpr std::array<Names, 2> GAPPED{"spaced", "separated"};
constexpr std::array<Names, 2> RIBBON{"wide", "thick"};
constexpr std::array<Names, 2> MINIMAL{"thin", "outline"};
constexpr std::array<Names, 3> SORTED{"reordered", "by_flow", "ranked"};
constexpr std::array<Names, 4> HOURGLASS{"radiant_flow", "nutrient_flow", "braided", "flow_bloom"};
constexpr std::array<Names, 4> MATRIX{"mosaic", "dot_matrix", "grid_flow", "big_data"};
constexpr std::array<Names, 4> BEACON{"flight_radar", "route_wheel", "departure_board", "hub_wheel"};

// Rows stand in the order of the codes: "spaced" is an alias in the second row, so it is found as
// row 1 and becomes code 1.
constexpr std::array<records::VariantRow, SankeyVariant::COUNT> ROWS{{
    {"basic",     BASIC},
    {"gapped",    GAPPED},
    {"ribbon",    RIBBON},
    {"minimal",   MINIMAL},
    {"sorted",    SORTED},
    {"hourglass", HOURGLASS},
    {"matrix",    MATRIX},
    {"beacon",    BEACON},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, SankeyVariant::Basic};

}  // namespace

// The view refers to static storage and stays valid for the whole run.
std::span<const records::VariantRow> SankeyVariant::keys_and_aliases() { return ROWS; }

std::string_view SankeyVariant::default_key() { return TABLE.default_key(); }

SankeyVariant::Code SankeyVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::sankey
