// The ridgeline family's variants: numbered 0 to 6, the number being the row
// of the key/alias table and the renderer the family entry routes to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::ridgeline {

struct RidgelineVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Lines = 1,
        Quartiles = 2,
        Mean = 3,
        Rug = 4,
        Heatmap = 5,
        Spaced = 6,
    };
    static constexpr std::size_t COUNT = 7;

    // The seven rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::ridgeline
