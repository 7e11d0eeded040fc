// The scatter family's variants: numbered 0 to 11, the number being the row of
// the key/alias table and the value the renderers find in `ScatterSpec::variant`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::scatter {

struct ScatterVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Categorical = 1,
        Symbols = 2,
        Labeled = 3,
        Regression = 4,
        Residual = 5,
        DualStyle = 6,
        ContinuousHue = 7,
        Facet = 8,
        Sized = 9,
        WideForm = 10,
        Rug = 11,
    };
    static constexpr std::size_t COUNT = 12;

    // The twelve rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::scatter
