// What the stackplot renderers share: the stacking of the series into bands,
// the opening of the framed page (shell head, root, title, value grid, axes and
// axis titles), the row of category labels and the outline of one band.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/stackplot/spec.h"

namespace tarn::stackplot::common {

// The plot box of a framed page: 56 px left, 42 px above, 160 px right for the
// legend and 52 px below.
inline constexpr std::int32_t LEFT = 56;
inline constexpr std::int32_t TOP = 42;

// Page bytes reserved per band point, beside PAGE_FIXED_BYTES for the shell
// and frame.
inline constexpr std::uint64_t PAGE_BYTES_PER_POINT = 40;
inline constexpr std::uint64_t PAGE_FIXED_BYTES = 18096;

// One band per series, stacked from zero or, centred, from minus half of each
// column's total. A value a series lacks, a negative value and NaN count 0;
// values past the last label are ignored. The range runs from the lower of 0
// and the lowest edge to the highest edge (one above the bottom when every
// column is 0). None for fewer than two labels or no series. Throws
// std::bad_alloc, before anything is built, when the bands and the page drawn
// from them could not be held.
std::optional<Prepared> prepare(const StackplotSpec& spec, bool centered);

// Zeroed bands of one point per label for every series, to be stacked by the
// caller; none for fewer than two labels or no series. Throws std::bad_alloc,
// before anything is built, when the bands and the page drawn from them could
// not be held.
std::optional<Prepared> empty_bands(const StackplotSpec& spec);

// Series k's value at point j as the stacks count it: 0 when missing, negative
// or NaN.
double stack_value(const decimate::Series& series, std::size_t j);

// Where v lies in the range: 0 at y_min, 1 at y_max. A place that is not a
// number (stacks overflowing to infinity) counts as the bottom, 0.
double fraction(const Prepared& prepared, double v);

// Takes a page id and writes the shell head, the root with the plot box, the
// title, the value grid over the range, the axis lines and the axis titles.
// Nothing is clamped: a width below 216 gives a negative plot width, drawn as
// computed (positions are worked out in 64 bits and held to the 32-bit range).
tarn::common::Frame open_frame(const StackplotSpec& spec, const Prepared& prepared);

// The horizontal distance between neighbouring points of a framed page.
double point_step(const tarn::common::Frame& frame, const Prepared& prepared);

// The category labels under the plot, at most twelve (every ceil(n / 12)-th),
// each cut to 12 bytes on a character boundary.
void x_labels_row(tarn::common::Frame& frame, const std::vector<std::string>& labels, double dx);

// The outline of band k as the value of a `d` attribute: along its top edge
// left to right, back along its bottom edge, closed; no blanks.
void area_path(std::string& out, const Prepared& prepared, std::size_t k, std::int32_t left, std::int32_t top,
               std::int32_t plot_height, double dx);

// The legend column right of the plot, one entry per series 18 px apart.
void legend(std::string& page, const StackplotSpec& spec, std::int32_t top);

}  // namespace tarn::stackplot::common
