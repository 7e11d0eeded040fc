// The funnel family's variants: numbered 0 to 8, the number being the row of
// the key/alias table and the value the renderers find in `FunnelSpec::variant`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::funnel {

struct FunnelVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Stepped = 1,
        Rounded = 2,
        Chevron = 3,
        Pyramid = 4,
        Inverted = 5,
        Conversion = 6,
        Compare = 7,
        Grouped = 8,
    };
    static constexpr std::size_t COUNT = 9;

    // The nine rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::funnel
