// The sunburst family's variants: numbered 0 to 6, the number being the row of
// the key/alias table and the value the renderers find in `SunburstSpec::variant`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::sunburst {

struct SunburstVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Donut = 1,
        Outlined = 2,
        Gapped = 3,
        DepthFade = 4,
        Mono = 5,
        Zoomable = 6,
    };
    static constexpr std::size_t COUNT = 7;

    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::sunburst
