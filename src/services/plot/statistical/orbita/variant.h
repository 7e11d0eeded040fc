// The orbit chart's variants: numbered 0 to 5, the number being the row of the
// key/alias table. Each but classic switches on one flag of the renderer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::orbita {

struct OrbitaVariant {
    enum Code : std::uint8_t {
        Classic = 0,
        Bubble = 1,
        Trail = 2,
        Glow = 3,
        Minimal = 4,
        Delta = 5,
    };
    static constexpr std::size_t COUNT = 6;

    // The six rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "classic".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Classic.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::orbita
