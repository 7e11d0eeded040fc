// The nearest-point search of the canvas pages: a uniform bucket grid over the
// plot box, built lazily on the first query and again after the points moved,
// searched ring by ring from the pointer's cell. A mouse move then tests a
// handful of points even for millions.
#pragma once

#include <string>
#include <string_view>

namespace tarn::canvas_points {

// Appends the grid's page script: the variables GC, GcW, GcH, GH, GS, GDIRTY
// and the functions buildGrid, cellOf and nearest(qx,qy), declared in the
// embedding script's own scope. The script must define N, pW and pH first.
// `x` and `y` are expressions of point i's position (loop variable i),
// `x_off` and `y_off` of the grid's origin in the same frame; `skip` is a
// condition on i that hides a point (empty: none); `prelude` runs first in
// every build (empty: nothing). Code that moves points sets GDIRTY=1.
void nearest_grid_js(std::string& page, std::string_view x, std::string_view y, std::string_view x_off,
                     std::string_view y_off, std::string_view skip, std::string_view prelude);

}  // namespace tarn::canvas_points
