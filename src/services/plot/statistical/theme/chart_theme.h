// Chart themes: the per-chart restyling a request names in its `theme` option
// (deluxe, prism, neon, ...). Families with renderers of their own for some
// themes (bar, histogram, bubble, parallel coordinates) ask `from_str` too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::theme {

struct ChartTheme {
    enum Code : std::uint8_t {
        None = 0,
        Deluxe = 1,
        Prism = 2,
        Aurora = 3,
        Inferno = 4,
        Frost = 5,
        Glow = 6,
        Glass = 7,
        Neon = 8,
        Cosmic = 9,
    };
    static constexpr std::size_t COUNT = 10;

    // The ten rows (key and aliases) in code order; the theme catalogue lists
    // exactly these.
    static std::span<const records::VariantRow> keys_and_aliases();

    // The theme's key ("none", "deluxe", ...).
    static std::string_view key(Code code);

    // One leading "fr_", "en_", "fr-" or "en-" is dropped from a name longer
    // than two bytes; the rest is matched exactly and case-sensitively against
    // keys and aliases. Anything else is None.
    static Code from_str(std::string_view name);
};

}  // namespace tarn::theme
