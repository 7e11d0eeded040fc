/*
 * Holds the words that name each pulse variant and turns a request's word into a variant number.
 * The lookup returns a row index that is cast straight to the enum, so the table's order carries
 * the meaning.
 */
#include "services/plot/statistical/pulse/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::pulse {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 2> RADIAL{"default", "classic"};
constexpr std::array<Names, 2> WAVE{"sine", "smooth"};
constexpr std::array<Names, 2> DOT{"scatter", "bubble"};
constexpr std::array<Names, 2> FILLED{"area", "solid"};
constexpr std::array<Names, 3> OUTLINED{"outline", "stroke", "clean"};

// A row's position is its variant number: "sine" sits in row 1 and so selects Wave. Reorder these
// together with the enum.
constexpr std::array<records::VariantRow, PulseVariant::COUNT> ROWS{{
    {"radial",   RADIAL},
    {"wave",     WAVE},
    {"dot",      DOT},
    {"filled",   FILLED},
    {"outlined", OUTLINED},
}};
// clang-format on

constexpr tarn::common::VariantTable TABLE{ROWS, PulseVariant::Radial};

}  // namespace

std::span<const records::VariantRow> PulseVariant::keys_and_aliases() { return ROWS; }

std::string_view PulseVariant::default_key() { return TABLE.default_key(); }

PulseVariant::Code PulseVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::pulse
