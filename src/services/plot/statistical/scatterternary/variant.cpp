/*
 * Holds the words that select a ternary scatter variant and turns a requested word into its code
 * by way of the table row it is found in.
 */
#include "services/plot/statistical/scatterternary/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::scatterternary {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "dots"};
constexpr std::array<Names, 3> BUBBLE{"sized", "weighted", "proportional"};
constexpr std::array<Names, 3> LABELED{"labelled", "annotated", "named"};

// Row order must follow the Code enum, because from_str casts the row number: "weighted" stands in
// row 1 and so gives Bubble.
constexpr std::array<records::VariantRow, ScatterTernaryVariant::COUNT> ROWS{{
    {"basic", BASIC},
    {"bubble", BUBBLE},
    {"labeled", LABELED},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, ScatterTernaryVariant::Basic};

}  // namespace

std::span<const records::VariantRow> ScatterTernaryVariant::keys_and_aliases() { return ROWS; }

std::string_view ScatterTernaryVariant::default_key() { return TABLE.default_key(); }

ScatterTernaryVariant::Code ScatterTernaryVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::scatterternary
