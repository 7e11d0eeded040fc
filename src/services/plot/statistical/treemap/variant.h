// The treemap family's variants: numbered 0 to 8, the number being the row of
// the key/alias table and the value the renderers find in `TreemapSpec::variant`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::treemap {

struct TreemapVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Flat = 1,
        Outlined = 2,
        Gapped = 3,
        Nested = 4,
        Heat = 5,
        Mono = 6,
        Trend = 7,
        Voronoi = 8,
    };
    static constexpr std::size_t COUNT = 9;

    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::treemap
