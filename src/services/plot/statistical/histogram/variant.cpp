/*
 * Holds the words by which a request can name a histogram variant and maps such a word to its
 * code. One table of rows, each a key with its aliases, serves both the listing for the registries
 * and the lookup in from_str.
 */
#include "services/plot/statistical/histogram/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::histogram {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"simple", "default", "vertical"};
constexpr std::array<Names, 3> HORIZONTAL{"h", "barh", "hbar"};
constexpr std::array<Names, 4> NORMALIZED{"probability", "density", "norm", "pdf"};
constexpr std::array<Names, 2> CUMULATIVE{"cdf", "cum"};
constexpr std::array<Names, 2> STACKED{"stack", "stack_by"};
constexpr std::array<Names, 3> OVERLAY{"overlapping", "compare", "ab"};
constexpr std::array<Names, 2> STEP{"outline", "stair"};

// The order of the rows is part of the contract: from_str casts a row number straight to Code, so
// row and enumerator must have the same number.
constexpr std::array<records::VariantRow, HistogramVariant::COUNT> ROWS{{
    {"basic",      BASIC},
    {"horizontal", HORIZONTAL},
    {"normalized", NORMALIZED},
    {"cumulative", CUMULATIVE},
    {"stacked",    STACKED},
    {"overlay",    OVERLAY},
    {"step",       STEP},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, HistogramVariant::Basic};

}  // namespace

std::span<const records::VariantRow> HistogramVariant::keys_and_aliases() { return ROWS; }

std::string_view HistogramVariant::default_key() { return TABLE.default_key(); }

// For example, cdf is an alias in the fourth row, so row 3 becomes the code with value 3.
HistogramVariant::Code HistogramVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::histogram
