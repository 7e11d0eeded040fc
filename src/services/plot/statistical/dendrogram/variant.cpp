/*
 * Holds the words by which a request may name a dendrogram form and turns such a word into the
 * enum code. One constant table serves the list of keys and aliases, the default key and the
 * lookup, so the three cannot drift apart. Vertical is the table's default.
 */
#include "services/plot/statistical/dendrogram/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::dendrogram {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> VERTICAL{"top", "default", "classic"};
constexpr std::array<Names, 2> HORIZONTAL{"left", "h"};
constexpr std::array<Names, 2> RADIAL{"circular", "polar"};
constexpr std::array<Names, 2> COMPACT{"dense", "tight"};
constexpr std::array<Names, 2> ELEGANT{"smooth", "rounded"};
constexpr std::array<Names, 3> TRIANGULAR{"diagonal", "straight", "angular"};
constexpr std::array<Names, 4> GENEALOGY{"evolution", "generative", "spiral_tree", "design_space"};
constexpr std::array<Names, 4> BLOOM{"cluster_bloom", "petal", "emotion_map", "constellation"};

// The row number is cast straight to a Code, so rows must follow the enum's order: "polar" belongs
// to row 2, which has to be Radial's value.
constexpr std::array<records::VariantRow, DendrogramVariant::COUNT> ROWS{{
    {"vertical",   VERTICAL},
    {"horizontal", HORIZONTAL},
    {"radial",     RADIAL},
    {"compact",    COMPACT},
    {"elegant",    ELEGANT},
    {"triangular", TRIANGULAR},
    {"genealogy",  GENEALOGY},
    {"bloom",      BLOOM},
}};
// clang-format on

constexpr tarn::common::VariantTable TABLE{ROWS, DendrogramVariant::Vertical};

}  // namespace

std::span<const records::VariantRow> DendrogramVariant::keys_and_aliases() { return ROWS; }

std::string_view DendrogramVariant::default_key() { return TABLE.default_key(); }

DendrogramVariant::Code DendrogramVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::dendrogram
