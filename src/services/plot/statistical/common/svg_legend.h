// One legend entry for a named series. Page scripts find entries by
// data-legend, read the label from the text element, the colour from the
// swatch's fill and the series from data-series, so the bytes are fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::common {

// Swatch top-left at (x, y). The label is cut to at most `max_label_bytes`
// bytes on a character boundary (no ellipsis); an empty label writes nothing.
// Only the low 24 bits of `color` are used.
void svg_legend_item(std::string& out, std::int32_t series_index, std::string_view label, std::uint32_t color,
                     std::int32_t x, std::int32_t y, std::size_t max_label_bytes);

}  // namespace tarn::common
