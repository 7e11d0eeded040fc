// The fast exporter of the C interface: labelled values as a complete,
// script-free page with one bar per value.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarn::fast_exporter {

struct FastHtmlExporter {
    std::string title;
    // Kept with the handle; no page depends on them.
    std::int32_t width = 0;
    std::int32_t height = 0;

    // The page for these labels and values (the same count of each); the empty
    // text for none.
    std::string build_html(std::span<const std::string> labels, std::span<const double> values) const;
};

}  // namespace tarn::fast_exporter
