/*
 * Maps the words a request may use for an icicle variant to its code, through one constant table
 * that also supplies the registry's keys, aliases and default.
 */
#include "services/plot/statistical/icicle/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::icicle {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "layers"};
constexpr std::array<Names, 3> GAPPED{"spaced", "isolated", "padded"};
constexpr std::array<Names, 3> HORIZONTAL{"h", "sideways", "left_to_right"};
constexpr std::array<Names, 3> RADIAL{"sunburst", "polar", "mandala"};
constexpr std::array<Names, 3> RANK{"percentile", "peer_rank", "standing"};

// A row's position is its code, so the rows must stay in the order of IcicleVariant::Code. A row
// too many does not compile, while one too few leaves an empty row at the end.
constexpr std::array<records::VariantRow, IcicleVariant::COUNT> ROWS{{
    {"basic",      BASIC},
    {"gapped",     GAPPED},
    {"horizontal", HORIZONTAL},
    {"radial",     RADIAL},
    {"rank",       RANK},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, IcicleVariant::Basic};

}  // namespace

std::span<const records::VariantRow> IcicleVariant::keys_and_aliases() { return ROWS; }

std::string_view IcicleVariant::default_key() { return TABLE.default_key(); }

IcicleVariant::Code IcicleVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::icicle
