// The column layout of a flow diagram and the outline of one flow ribbon.
// The basic Sankey renderer uses both; the parallel-categories chart calls
// them directly with its own margins, so their arguments stay plain numbers
// and lists (no Sankey render input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "services/plot/statistical/common/markup_writer.h"

namespace tarn::sankey::layout {

// Per node (indexed by node number) its column, the left edge and top of its
// bar and the bar's height (never below 4).
struct SankeyLayout {
    std::vector<std::size_t> column;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> height;
    std::size_t node_count = 0;
    std::size_t column_count = 1;  // the largest column plus 1; 1 without nodes
};

// Places n nodes joined by the first m edges (m the shortest of the three
// lists). An edge counts when both ends lie in 0..n-1. A node's column is the
// length of the longest chain of counted edges leading into it; edges whose
// two ends lie on one cycle (self-loops included) take no part in the
// columns, though they count for node values like every other counted edge.
// Columns are spread over `inner_width` from `left` in whole-pixel steps,
// nodes stacked in each column over `inner_height` from `top` by their value
// (the sum of their edges' weights, in and out, 1 when zero), at least `gap`
// apart. With `sorted`, each column holds its largest value first.
SankeyLayout compute_layout_impl(std::size_t n, std::span<const std::int32_t> sources,
                                 std::span<const std::int32_t> targets, std::span<const double> weights,
                                 std::int32_t left, std::int32_t top, std::int32_t inner_width,
                                 std::int32_t inner_height, std::int32_t node_width, std::int32_t gap, bool sorted);

// The same with the columns in node order, and sorted by value.
SankeyLayout compute_layout(std::size_t n, std::span<const std::int32_t> sources, std::span<const std::int32_t> targets,
                            std::span<const double> weights, std::int32_t left, std::int32_t top,
                            std::int32_t inner_width, std::int32_t inner_height, std::int32_t node_width,
                            std::int32_t gap);
SankeyLayout compute_layout_sorted(std::size_t n, std::span<const std::int32_t> sources,
                                   std::span<const std::int32_t> targets, std::span<const double> weights,
                                   std::int32_t left, std::int32_t top, std::int32_t inner_width,
                                   std::int32_t inner_height, std::int32_t node_width, std::int32_t gap);

// Appends the path data of one ribbon from the right edge of the source bar
// (left edge `source_x`, `node_width` wide) to the left edge of the target bar
// at `target_x`: top edge from `source_top` to `target_top`, thickness
// `source_thickness` at the start and `target_thickness` at the end, both
// edges cubic curves with horizontal tangents. Sixteen numbers in the
// two-decimal form: "M x,y C x,y x,y x,y L x,y C x,y x,y x,y Z" without spaces
// around the commands.
void sankey_link_path(std::string& path, std::int32_t node_width, double source_x, double source_top, double target_x,
                      double target_top, double source_thickness, double target_thickness);

// The same written at `at`, which has room for LINK_PATH_BYTES; the position
// after it (for writers that gather many marks before one append).
inline constexpr std::size_t LINK_PATH_BYTES = 16 * 25 + 8;
char* write_link_path(char* at, std::int32_t node_width, double source_x, double source_top, double target_x,
                      double target_top, double source_thickness, double target_thickness);

// A bar's edges where ribbons meet it, with their texts: ribbons leave a bar
// at its right edge (`node_width` right of its left edge `x`) and enter at its
// left edge. A diagram of many ribbons makes these once per node.
struct BarEdges {
    BarEdges(std::int32_t node_width, double x)
        : left(x), right(static_cast<double>(node_width) + x), left_text(left), right_text(right) {}

    double left;
    double right;
    common::F2Text left_text;
    common::F2Text right_text;
};

// `write_link_path` from the source bar's right edge to the target bar's left
// edge, the same text.
char* write_link_path(char* at, const BarEdges& source, const BarEdges& target, double source_top,
                      double target_top, double source_thickness, double target_thickness);

}  // namespace tarn::sankey::layout
