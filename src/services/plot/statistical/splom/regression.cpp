/*
 * Draws a cell's border, then its dots, then a fitted straight line; later SVG elements cover
 * earlier ones, so the line stays visible over the dots.
 */
#include "services/plot/statistical/splom/regression.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/splom/cells.h"
#include "services/plot/statistical/splom/palette_colours.h"

namespace tarn::splom::regression {

void draw(std::string& picture, const common::SplomLayout& layout, const SplomSpec& spec, std::size_t i,
          std::size_t j) {
    common::cell_border(picture, layout, i, j);
    std::string tail = "fill=\"";
    kit::put_hex_color(tail, dot_colour(spec));
    tail += "\" fill-opacity=\"0.5\"/>";
    cells::dots(picture, layout, i, j, spec.point_size, tail);
    // Column j is x and column i is y, as in `cell_point_px`, so cells (i, j) and (j, i) get
    // separate fits.
    const std::optional<cells::Line> line = cells::least_squares(layout.columns[j], layout.columns[i]);
    // Without a fit the cell keeps its border and dots.
    if (!line) return;
    // Across the whole cell at the padded bounds of the x dimension; the ends
    // are not clipped.
    const double x0 = layout.mins[j];
    const double x1 = layout.maxs[j];
    // Both ends are computed in data units first: slope 2, intercept 1 and bounds 0 to 10 give (0,
    // 1) and (10, 21).
    const auto [ax, ay] = common::cell_point_px(layout, i, j, x0, line->slope * x0 + line->intercept);
    const auto [bx, by] = common::cell_point_px(layout, i, j, x1, line->slope * x1 + line->intercept);
    picture += "<line x1=\"";
    kit::put_f2(picture, ax);
    picture += "\" y1=\"";
    kit::put_f2(picture, ay);
    picture += "\" x2=\"";
    kit::put_f2(picture, bx);
    picture += "\" y2=\"";
    kit::put_f2(picture, by);
    picture += "\" stroke=\"";
    kit::put_hex_color(picture, line_colour(spec));
    picture += "\" stroke-width=\"1.6\" stroke-opacity=\"0.85\"/>";
}

}  // namespace tarn::splom::regression
