// The violin family's variants: numbered 0 to 8, the number being the row of
// the key/alias table and the value the renderers find in `ViolinSpec::variant`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::violin {

struct ViolinVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Box = 1,
        Quartile = 2,
        Mean = 3,
        Points = 4,
        Strip = 5,
        Horizontal = 6,
        Split = 7,
        Half = 8,
    };
    static constexpr std::size_t COUNT = 9;

    // The nine rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "box", not the first row.
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Box.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::violin
