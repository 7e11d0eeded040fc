// The gauge family's styles: numbered 0 to 8, the number being the row of the
// key/alias table and the value the entry finds in `GaugeInput::style`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::gauge {

struct GaugeVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Radial = 1,
        Arc270 = 2,
        Sleek = 3,
        Tick = 4,
        Segmented = 5,
        Glow = 6,
        Concentric = 7,
        Sparkline = 8,
    };
    static constexpr std::size_t COUNT = 9;

    // The nine rows (key and aliases), in style-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::gauge
