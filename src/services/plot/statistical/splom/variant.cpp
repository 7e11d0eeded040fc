/*
 * Holds the variant keys with their aliases and turns a request's word into a variant code through
 * one table, which also supplies the default key.
 */
#include "services/plot/statistical/splom/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::splom {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "dots"};
constexpr std::array<Names, 3> CORRELATION{"corr", "heat", "shaded"};
constexpr std::array<Names, 3> DENSITY{"alpha", "overplot", "cloud"};
constexpr std::array<Names, 3> REGRESSION{"trend", "fit", "lm"};

// Row order matters: `from_str` casts the row number to a Code, and `render_splom_html` picks the
// drawing function by that code, so a row moved here must move in both places.
constexpr std::array<records::VariantRow, SplomVariant::COUNT> ROWS{{
    {"basic",       BASIC},
    {"correlation", CORRELATION},
    {"density",     DENSITY},
    {"regression",  REGRESSION},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, SplomVariant::Basic};

}  // namespace

std::span<const records::VariantRow> SplomVariant::keys_and_aliases() { return ROWS; }

std::string_view SplomVariant::default_key() { return TABLE.default_key(); }

SplomVariant::Code SplomVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::splom
