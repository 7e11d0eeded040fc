/*
 * Resolves a variant word through one constant table in which a row's position doubles as the
 * variant's number, so the key list, the default key and the word lookup share the same rows.
 */
#include "services/plot/statistical/correlogram/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::correlogram {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> CIRCLE{"default", "classic"};
constexpr std::array<Names, 2> HEATMAP{"heat", "square"};
constexpr std::array<Names, 2> TEXT{"number", "value"};
constexpr std::array<Names, 1> ELLIPSE{"oval"};
constexpr std::array<Names, 2> MIXED{"combo", "both"};
constexpr std::array<Names, 2> PIE_SQUARE{"pie", "mixed_pie"};
constexpr std::array<Names, 2> CIRCLE_LEGEND{"legend", "scale"};

// Row order must match the enum values, since from_str casts the row index straight to Code:
// "oval" sits in row 3 and so gives Ellipse. Swapping two rows alone would still compile but
// select the wrong variant.
constexpr std::array<records::VariantRow, CorrelogramVariant::COUNT> ROWS{{
    {"circle",        CIRCLE},
    {"heatmap",       HEATMAP},
    {"text",          TEXT},
    {"ellipse",       ELLIPSE},
    {"mixed",         MIXED},
    {"pie_square",    PIE_SQUARE},
    {"circle_legend", CIRCLE_LEGEND},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, CorrelogramVariant::Circle};

}  // namespace

// The span views static storage, so callers may keep it.
std::span<const records::VariantRow> CorrelogramVariant::keys_and_aliases() { return ROWS; }

std::string_view CorrelogramVariant::default_key() { return TABLE.default_key(); }

CorrelogramVariant::Code CorrelogramVariant::from_str(std::string_view word) {
    return static_cast<Code>(TABLE.row_of(word));
}

}  // namespace tarn::correlogram
