/*
 * Turns a word into a variant number by finding its row in a constant table of keys and aliases.
 * from_str relies on the row number and the Code being the same number, and keys_and_aliases hands
 * out the same rows for listing.
 */
#include "services/plot/statistical/lollipop/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::lollipop {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "vertical"};
constexpr std::array<Names, 3> CLEVELAND{"horizontal", "h", "row"};
constexpr std::array<Names, 3> DIVERGING{"div", "signed", "delta"};
// The match is exact, so "radial" lands here while "radial_diverging" belongs to the duel.
constexpr std::array<Names, 3> CIRCULAR{"polar", "radial", "round"};
constexpr std::array<Names, 3> OFFICE{"grouped", "season", "panel"};
constexpr std::array<Names, 2> CONDITIONAL{"conditional", "threshold_color"};
constexpr std::array<Names, 3> TREND{"colormap", "arrow", "annotated"};
constexpr std::array<Names, 2> CUSTOM{"diamond", "styled"};
constexpr std::array<Names, 4> DUEL{"head_to_head", "versus", "rivalry", "radial_diverging"};

// The rows must stay in the order of Code: "polar" is found in row 3, which is Circular. Swapping
// two rows would still compile but give their words the wrong variant.
constexpr std::array<records::VariantRow, LollipopVariant::COUNT> ROWS{{
    {"basic",             BASIC},
    {"cleveland",         CLEVELAND},
    {"diverging",         DIVERGING},
    {"circular",          CIRCULAR},
    {"office",            OFFICE},
    {"conditional_color", CONDITIONAL},
    {"trend",             TREND},
    {"custom",            CUSTOM},
    {"duel",              DUEL},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, LollipopVariant::Basic};

}  // namespace

std::span<const records::VariantRow> LollipopVariant::keys_and_aliases() { return ROWS; }

std::string_view LollipopVariant::default_key() { return TABLE.default_key(); }

LollipopVariant::Code LollipopVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::lollipop
