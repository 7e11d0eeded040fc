/*
 * Shows where observations crowd by drawing them as wide, faint dots, so that overlapping ones add
 * up to darker patches.
 */
#include "services/plot/statistical/splom/density.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/statistical/splom/cells.h"
#include "services/plot/statistical/splom/palette_colours.h"

namespace tarn::splom::density {

void draw(std::string& picture, const common::SplomLayout& layout, const SplomSpec& spec, std::size_t i,
          std::size_t j) {
    common::cell_border(picture, layout, i, j);
    std::string tail = "fill=\"";
    kit::put_hex_color(tail, dot_colour(spec));
    tail += "\" fill-opacity=\"0.14\" stroke=\"none\"/>";
    // Never below 2: point_size 3.0 gives 4.8, while 1.0 would give 1.6 and is raised.
    cells::dots(picture, layout, i, j, std::max(1.6 * spec.point_size, 2.0), tail);
}

}  // namespace tarn::splom::density
