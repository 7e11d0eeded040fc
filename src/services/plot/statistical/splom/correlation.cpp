/*
 * Appends one off-diagonal cell: a filled rectangle whose colour and hover value come from a
 * single coefficient, then the observations as dots, written last so that they lie on top of the
 * fill.
 */
#include "services/plot/statistical/splom/correlation.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/splom/cells.h"

namespace tarn::splom::correlation {

void draw(std::string& picture, const common::SplomLayout& layout, const SplomSpec& spec, std::size_t i,
          std::size_t j) {
    // One r for cells (i, j) and (j, i): always the lower index's column first.
    const std::size_t a = std::min(i, j);
    const std::size_t b = std::max(i, j);
    const double r = cells::pearson(layout.columns[b], layout.columns[a]);
    const std::string_view scale = spec.colorscale.empty() ? std::string_view("rdbu") : spec.colorscale;
    picture += "<rect data-idx=\"";
    // Row-major cell number, which ties the cell to its hover slot: with 4 dimensions cell (1, 2)
    // is 1 * 4 + 2 = 6.
    kit::put_uint(picture, kit::sat_add_u64(kit::sat_mul_u64(i, layout.n_dims), j));
    picture += "\" data-y=\"";
    kit::put_f2(picture, r);
    picture += '"';
    common::put_cell_box(picture, layout, i, j);
    picture += " fill=\"";
    // Moves r from -1..1 onto the scale's 0..1: r = 0 gives 0.5, r = -0.5 gives 0.25.
    kit::put_hex_color(picture, tarn::common::colorscale_color(scale, (r + 1) * 0.5));
    picture += "\" fill-opacity=\"0.85\" stroke=\"#e2e8f0\" stroke-width=\"0.6\"/>";
    cells::dots(picture, layout, i, j, 0.85 * spec.point_size, "fill=\"#1f2937\" fill-opacity=\"0.55\"/>");
}

}  // namespace tarn::splom::correlation
