/*
 * Holds the words that select a bubble variant in one compile-time table. The row number doubles
 * as the enum value, so the listing, the default key and the lookup of a requested word all read
 * the same rows and cannot drift apart.
 */
#include "services/plot/statistical/bubble/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::bubble {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 1> BASIC{"simple"};
constexpr std::array<Names, 3> CATEGORICAL{"grouped", "groups", "category"};
constexpr std::array<Names, 3> LABELED{"labels", "text", "annotated"};
constexpr std::array<Names, 3> OUTLINED{"hollow", "ring", "open"};
constexpr std::array<Names, 2> NEGATIVE{"signed", "diverging"};
constexpr std::array<Names, 3> SPLIT{"half", "binary", "categorical_split"};
constexpr std::array<Names, 4> BURST{"radial_burst", "spiral", "transition", "topic_burst"};
constexpr std::array<Names, 4> RADIAL_ROWS{"polar_rows", "circular_timeline", "record_wheel", "fastest"};

// Rows must stand in the order of BubbleVariant::Code, because from_str casts the row number
// straight to the enum: "half" is found in row 5 and so becomes Split. Swapping two rows would
// silently draw the wrong chart.
constexpr std::array<records::VariantRow, BubbleVariant::COUNT> ROWS{{
    {"basic",       BASIC},
    {"categorical", CATEGORICAL},
    {"labeled",     LABELED},
    {"outlined",    OUTLINED},
    {"negative",    NEGATIVE},
    {"split",       SPLIT},
    {"burst",       BURST},
    {"radial_rows", RADIAL_ROWS},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, BubbleVariant::Basic};

}  // namespace

std::span<const records::VariantRow> BubbleVariant::keys_and_aliases() { return ROWS; }

std::string_view BubbleVariant::default_key() { return TABLE.default_key(); }

BubbleVariant::Code BubbleVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::bubble
