// The render input of every heatmap variant: filled once per request by the
// family entry, read-only for the renderers. It holds views of texts and lists
// that its filler owns and keeps alive until the page is written, so the
// dispatch can hand a renderer a copy with a few switches changed at the cost
// of a few words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/heatmap/variant.h"

namespace tarn::heatmap {

struct HeatmapSpec {
    std::string_view title;
    std::span<const hover::HoverSlot> hover_json;  // slot k belongs to the mark with data-idx k
    std::span<const std::string> labels;           // row labels; their number is the row count
    std::span<const std::string> col_labels;       // empty: square matrix labelled by `labels`
    std::span<const double> values;                // the matrix, row-major
    std::span<const std::uint32_t> palette;        // may be empty
    std::span<const double> widths;                // relative column widths
    std::span<const double> ranges;                // relative row heights
    std::string_view colorscale;
    std::string_view colorbar_position = "right";
    std::size_t bins = 0;  // colour levels; 0 is continuous
    std::size_t contour_levels = 5;
    std::int32_t width = 720;
    std::int32_t height = 440;  // below 1: automatic
    std::int32_t value_min_cell = 26;
    std::int32_t label_rotation = 40;
    std::uint32_t color_low = 0x636efa;
    std::uint32_t color_mid = 0xfafbfc;
    std::uint32_t color_high = 0xf43f5e;
    std::int32_t left_extra = 0;
    std::int32_t top_extra = 0;
    HeatmapVariant::Code variant = HeatmapVariant::Basic;
    bool show_values = false;
    bool log_colors = false;
    bool diverging = false;
    bool annotate = false;
    bool categorical = false;
    bool borderless = false;
    bool viridis = false;
    bool contour = false;

    std::size_t rows() const { return labels.size(); }
    // The column count: that of `col_labels`, or the row count when there are none.
    std::size_t cols() const { return col_labels.empty() ? labels.size() : col_labels.size(); }
    // The label of column c: its column label, or the row label of the same index.
    std::string_view col_label(std::size_t c) const { return col_labels.empty() ? labels[c] : col_labels[c]; }
    // True when there is at least one row and column and the values fill them.
    bool matrix_usable() const;
};

}  // namespace tarn::heatmap
