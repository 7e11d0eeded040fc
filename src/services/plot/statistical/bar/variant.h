// The bar family's variants: numbered 0 to 16, the number being the row of the
// key/alias table and the value the renderers find in `BarSpec::variant`.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::bar {

struct BarVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Horizontal = 1,
        Grouped = 2,
        Stacked = 3,
        Relative = 4,
        GroupedStacked = 5,
        Marimekko = 6,
        Pictogram = 7,
        Multicategory = 8,
        Circular = 9,
        CircularGrouped = 10,
        PopulationPyramid = 11,
        Diverging = 12,
        Distribution = 13,
        Spiral = 14,
        Hedgehog = 15,
        RadialFlow = 16,
    };
    static constexpr std::size_t COUNT = 17;

    // The 17 rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One leading "fr_", "en_", "fr-" or "en-" is dropped from a word longer than
    // two bytes; the rest is matched exactly against keys and aliases. No match
    // gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::bar
