/*
 * Keeps the names of the two parallel-categories looks and resolves a requested word to one of
 * them, with the basic look as the fallback.
 */
#include "services/plot/statistical/parcats/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::parcats {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "flat"};
constexpr std::array<Names, 3> HIGHLIGHT{"dominant", "spotlight", "focus_flow"};

// Row order must match `Code`, since the lookup result is cast without translation: "dominant" is
// found in row 1 and becomes `Highlight`.
constexpr std::array<records::VariantRow, ParcatsVariant::COUNT> ROWS{{
    {"basic",     BASIC},
    {"highlight", HIGHLIGHT},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, ParcatsVariant::Basic};

}  // namespace

std::span<const records::VariantRow> ParcatsVariant::keys_and_aliases() { return ROWS; }

std::string_view ParcatsVariant::default_key() { return TABLE.default_key(); }

ParcatsVariant::Code ParcatsVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::parcats
