// The circle-packing family's variants: numbered 0 to 6, the number being the
// row of the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::circle_pack {

struct CirclePackVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Flat = 1,
        Outlined = 2,
        Bubble = 3,
        LeafFocus = 4,
        Swarm = 5,
        Matrix = 6,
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

}  // namespace tarn::circle_pack
