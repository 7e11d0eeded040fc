// The framed picture of the hexbin pages drawn on axes (the nine inline
// variants and the weighted page): page head, root element, title, tick
// labels with grid lines, axis lines and axis titles.
#pragma once

#include <cstdint>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/hexbin/common.h"
#include "services/plot/statistical/hexbin/spec.h"

namespace tarn::hexbin::common {

// The points' extent widened by 5 % on each side (a zero range counts as 1e-9).
DataBox padded_box(const HexbinSpec& spec);

// Takes the page id and writes everything up to the cells for the plot
// rectangle (left, top, plot width, plot height) and the data window `box`:
// seven x ticks with six vertical grid lines, six y ticks with five
// horizontal ones, the axis lines and the two axis titles.
tarn::common::Frame open_axes_frame(const HexbinSpec& spec, const DataBox& box, std::int32_t left, std::int32_t top,
                                    std::int32_t plot_width, std::int32_t plot_height);

// Opens a group clipped to the frame's plot box, so cells at the data's edges
// end at the plot's edges instead of running over the title and the tick
// labels; `close_plot_clip` ends it.
void open_plot_clip(tarn::common::Frame& frame);
void close_plot_clip(tarn::common::Frame& frame);

}  // namespace tarn::hexbin::common
