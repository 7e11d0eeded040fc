// The bubble family's variants: numbered 0 to 7, the number being the row of
// the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::bubble {

struct BubbleVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Categorical = 1,
        Labeled = 2,
        Outlined = 3,
        Negative = 4,
        Split = 5,
        Burst = 6,
        RadialRows = 7,
    };
    static constexpr std::size_t COUNT = 8;

    // The eight rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::bubble
