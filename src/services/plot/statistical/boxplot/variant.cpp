/*
 * Holds the key and aliases of each box-plot variant and turns a request word into a variant code.
 * The lookup table is built over the same rows that are handed to the registry, so both see one
 * set of names. A row's position is its code, which is what lets a found row be cast straight to
 * the enum.
 */
#include "services/plot/statistical/boxplot/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::boxplot {
namespace {

using Names = std::string_view;

constexpr std::array<Names, 2> BASIC{"simple", "vertical"};
constexpr std::array<Names, 3> HORIZONTAL{"hbox", "horiz", "h"};
constexpr std::array<Names, 3> NOTCHED{"notch", "ci", "confidence"};
constexpr std::array<Names, 3> GROUPED{"group", "side_by_side", "multi"};
constexpr std::array<Names, 3> POINTS{"all_points", "scatter", "raw"};
constexpr std::array<Names, 3> OUTLIERS{"outlier", "fliers", "anomalies"};
constexpr std::array<Names, 2> STRIP{"jitter", "stripplot"};
constexpr std::array<Names, 2> SWARM{"beeswarm", "swarmplot"};
constexpr std::array<Names, 2> VIOLIN{"kde_overlay", "density"};
constexpr std::array<Names, 3> LETTER_VALUE{"boxen", "lv", "tukey"};

// Keep the order of BoxplotVariant::Code: "boxen" is found in row 9 and so becomes LetterValue.
constexpr std::array<records::VariantRow, BoxplotVariant::COUNT> ROWS{{
    {"basic", BASIC},
    {"horizontal", HORIZONTAL},
    {"notched", NOTCHED},
    {"grouped", GROUPED},
    {"points", POINTS},
    {"outliers", OUTLIERS},
    {"strip", STRIP},
    {"swarm", SWARM},
    {"violin", VIOLIN},
    {"letter_value", LETTER_VALUE},
}};

constexpr common::VariantTable TABLE{ROWS, BoxplotVariant::Basic};

}  // namespace

std::span<const records::VariantRow> BoxplotVariant::keys_and_aliases() { return ROWS; }

std::string_view BoxplotVariant::default_key() { return TABLE.default_key(); }

BoxplotVariant::Code BoxplotVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::boxplot
