/*
 * Turns a request's variant word into a `VennVariant::Code` through one constant table, which also
 * supplies the listed keys and the default.
 */
#include "services/plot/statistical/venn/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::venn {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> BASIC{"default", "classic"};
constexpr std::array<Names, 2> EULER{"proportional", "area"};
constexpr std::array<Names, 2> FILLED{"solid", "opaque"};
constexpr std::array<Names, 2> MINIMAL{"outline", "thin"};
constexpr std::array<Names, 2> EXCLUSIVE{"unique", "distinct"};

// Row order must follow the `Code` values, because `from_str` casts the row index straight to a
// code: "unique" is found in row 4, which is Exclusive.
constexpr std::array<records::VariantRow, VennVariant::COUNT> ROWS{{
    {"basic",     BASIC},
    {"euler",     EULER},
    {"filled",    FILLED},
    {"minimal",   MINIMAL},
    {"exclusive", EXCLUSIVE},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, VennVariant::Basic};

}  // namespace

// The span views a constant with static storage, so callers may keep it.
std::span<const records::VariantRow> VennVariant::keys_and_aliases() { return ROWS; }

std::string_view VennVariant::default_key() { return TABLE.default_key(); }

VennVariant::Code VennVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::venn
