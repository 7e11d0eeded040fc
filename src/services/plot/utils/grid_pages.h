// Function-table builders that show several finished chart pages together:
// side by side in a grid, or one at a time as a slideshow. The pages travel in
// the request's `charts` list. Neither builder runs the page post-pass.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::utils {

// `charts`, `cols` (absent 2, 0 gives 1), `gap` (absent 16, below 1 gives 0),
// `background` (else the thread's default background, else "transparent")
// and the title: the grid page.
html::Page build_grid(chart_input::Request& request);

// `charts` (none: the empty text), `title` or else `label` as the heading,
// `width` (900), `height` (520), `interval_ms` (2500): the slideshow page.
html::Page build_slideshow(chart_input::Request& request);

}  // namespace tarn::utils
