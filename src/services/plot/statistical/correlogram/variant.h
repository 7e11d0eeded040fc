// The correlogram family's variants: numbered 0 to 6, the number being the row
// of the key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::correlogram {

struct CorrelogramVariant {
    enum Code : std::uint8_t {
        Circle = 0,
        Heatmap = 1,
        Text = 2,
        Ellipse = 3,
        Mixed = 4,
        PieSquare = 5,
        CircleLegend = 6,
    };
    static constexpr std::size_t COUNT = 7;

    // The seven rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "circle".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Circle.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::correlogram
