// What the heatmap renderers share: the cell colour of a position on the
// colour scale, the pixel boundaries of unequal columns and rows, and the
// small steps every grid page takes (value range, label cut, ink on a cell).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap {

// The family's default categorical colours, used where `palette` is empty.
std::span<const std::uint32_t> default_palette();

// The colour 0xRRGGBB at position t (callers pass 0..1) under the colour
// settings of the render input, tested in this order: levels (`bins`, with `palette`
// when it has colours), a named colour scale, viridis, the reversed red-blue
// scale of diverging data, the three-colour ramp.
std::uint32_t cell_color(const HeatmapSpec& spec, double t);

// n + 1 pixel boundaries spreading `span` over the first n weights; weights
// that are not finite and positive count as 0.
std::vector<std::int32_t> cumulative(std::span<const double> weights, std::size_t n, std::int32_t span);

// Smallest and largest finite value of the first `count` values; 0 and 1 when
// none is finite.
struct ValueRange {
    double min;
    double max;
};
ValueRange finite_range(std::span<const double> values, std::size_t count);

// Smallest and largest of the values (at least one) as std::min and std::max
// find them from the first: a NaN first value stays, later NaNs are passed over.
ValueRange plain_range(std::span<const double> values);

// A label cut to at most `max_bytes` bytes at a UTF-8 character boundary, then
// escaped; appended to `out`.
void put_cut_label(std::string& out, std::string_view label, std::size_t max_bytes);

// The names a cell's hover card shows, ` data-r="<row>" data-c="<column>"`:
// whole and escaped, however the axes shorten them, so two cells of long
// names never read alike.
void put_cell_names(std::string& out, std::string_view row, std::string_view column);

// The width a column name is estimated to take: 5.3 px for each of its
// first 14 code points (no more are drawn) at the names' 9 px.
double name_width(std::string_view label);

// The ink of a value label on a cell of colour `rgb` (`#rrggbb`): the fill
// rule's, near-white on dark cells, dark on light ones.
std::string ink_on(std::uint32_t rgb);

// The page's hover data: the slots, or "[]" when there are none.
std::string hover_data(std::span<const hover::HoverSlot> slots);

// The opening tag of a heatmap picture (no data-tw; its layout word says it
// drew cells) and its background.
void open_picture(std::string& svg, std::int32_t width, std::int32_t height);

}  // namespace tarn::heatmap
