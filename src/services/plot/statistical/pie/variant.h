// The pie family's variants: numbered 0 to 10, the number being the row of the
// key/alias table and the value the renderers find in `PieSpec::variant`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::pie {

struct PieVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Donut = 1,
        Exploded = 2,
        Subplots = 3,
        Proportional = 4,
        Semi = 5,
        Kpi = 6,
        Nested = 7,
        Pattern = 8,
        Nightingale = 9,
        Waffle = 10,
    };
    static constexpr std::size_t COUNT = 11;

    // The eleven rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::pie
