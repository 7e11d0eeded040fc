// The web plot's variants: numbered 0 and 1, the number being the row of the
// key/alias table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::plot_web {

struct PlotWebVariant {
    enum Code : std::uint8_t {
        Scatter = 0,
        Radial = 1,
    };
    static constexpr std::size_t COUNT = 2;

    // The two rows (key and aliases), in variant-number order.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "scatter".
    static std::string_view default_key();
    // One language prefix dropped, then an exact match against keys and
    // aliases; no match gives Scatter.
    static Code from_str(std::string_view word);
};

}  // namespace tarn::plot_web
