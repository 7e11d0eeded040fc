// The line family's variants: numbered 0 to 9, the number being the row of the
// key/alias table and the value the dispatch finds in `LineSpec::variant`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::line {

struct LineVariant {
    enum Code : std::uint8_t {
        Basic = 0,
        Multi = 1,
        Stepped = 2,
        Spline = 3,
        Filled = 4,
        Sparkline = 5,
        Dashed = 6,
        ConnectedScatter = 7,
        Gapped = 8,
        Band = 9,
    };
    static constexpr std::size_t COUNT = 10;

    // The ten rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Basic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::line
