/*
 * Describes a single full-turn pie as a piece and draws a piece as a complete SVG text. `render`
 * chains the two, and a caller may alter the piece in between.
 */
#include "services/plot/statistical/pie/basic.h"

#include <algorithm>
#include <numbers>

#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/pie/common.h"

namespace tarn::pie::basic {

PiePiece whole_piece(const PieSpec& spec) {
    // A title takes 30 off the top: a height of 440 leaves a piece 410 high starting at y 30.
    const double top = spec.title.empty() ? 0.0 : 30.0;
    PiePiece piece;
    piece.pattern = spec.pattern;
    piece.center_text = spec.center_text;
    piece.center_subtext = spec.center_subtext;
    piece.y = top;
    piece.width = spec.width;
    piece.height = spec.height - top;
    piece.inner_radius_ratio = spec.inner_radius_ratio;
    // SVG's y axis points down, so minus a quarter turn is twelve o'clock.
    piece.start_angle = -std::numbers::pi / 2.0;
    piece.span = 2.0 * std::numbers::pi;
    piece.legend = true;
    piece.labeled = spec.labeled;
    return piece;
}

std::string render_piece(const PieSpec& spec, const PiePiece& piece, const std::vector<double>& pull) {
    const auto sorted = tarn::common::apply_sort(spec.labels, spec.values, spec.sort_order);
    const std::size_t n = std::min(sorted.labels.size(), sorted.values.size());
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) total += sorted.values[i];
    // The negated test also stops a NaN total, which `total <= 0.0` would let through.
    if (n == 0 || !(total > 0.0)) return {};

    std::string out;
    out.reserve(n * 380 + 1024);
    tarn::common::svg_open(out, spec.width, spec.height);
    common::write_title(out, spec.width, spec.title);
    common::render_pie_svg(out, spec, sorted.labels, sorted.values, pull, piece);
    out += "</svg>";
    return out;
}

std::string render(const PieSpec& spec) { return render_piece(spec, whole_piece(spec), spec.pull); }

}  // namespace tarn::pie::basic
