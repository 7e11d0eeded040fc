// The area family's variants: numbered 0 to 7, the number being the row of
// the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::area {

struct AreaVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Stacked = 1,
        Percent = 2,
        Spline = 3,
        Step = 4,
        Gradient = 5,
        Ribbon = 6,
        Wave = 7,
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

}  // namespace tarn::area
