// The pulse family's variants: numbered 0 to 4, the number being the row of
// the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::pulse {

struct PulseVariant {
    enum Code : std::uint8_t {
        Radial = 0,
        Wave = 1,
        Dot = 2,
        Filled = 3,
        Outlined = 4,
    };
    static constexpr std::size_t COUNT = 5;

    // The five rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "radial".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Radial.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::pulse
