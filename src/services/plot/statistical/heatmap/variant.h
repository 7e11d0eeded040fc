// The heatmap family's variants: numbered 0 to 19, the number being the row of
// the key/alias table and the value the dispatch finds in `HeatmapSpec::variant`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::heatmap {

struct HeatmapVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Annotated = 1,
        Categorical = 2,
        Unequal = 3,
        Log = 4,
        Discrete = 5,
        Correlation = 6,
        Density = 7,
        Contour = 8,
        Temporal = 9,
        Cluster = 10,
        Bubble = 11,
        Marginal = 12,
        Confusion = 13,
        Pivot = 14,
        Polar = 15,
        RadialCluster = 16,
        HexGrid = 17,
        Horizon = 18,
        Moods = 19,
    };
    static constexpr std::size_t COUNT = 20;

    // The twenty rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::heatmap
