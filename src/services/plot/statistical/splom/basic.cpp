/*
 * Draws one cell as its border followed by its dots, so the dots lie over the border. The
 * attributes shared by the dots are put together once and handed to cells::dots.
 */
#include "services/plot/statistical/splom/basic.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/splom/cells.h"
#include "services/plot/statistical/splom/palette_colours.h"

namespace tarn::splom::basic {

void draw(std::string& picture, const common::SplomLayout& layout, const SplomSpec& spec, std::size_t i,
          std::size_t j) {
    common::cell_border(picture, layout, i, j);
    std::string tail = "fill=\"";
    kit::put_hex_color(tail, dot_colour(spec));
    // The tail has to close the element itself, as cells::dots writes nothing after it.
    tail += "\" fill-opacity=\"0.55\"/>";
    cells::dots(picture, layout, i, j, spec.point_size, tail);
}

}  // namespace tarn::splom::basic
