// Friezes (also offered as timelines and chronologies): labelled rings laid
// out in a serpentine band, left to right on the first row and back on the
// next, joined in order by glowing connectors, their sizes scaled by optional
// weights. Everything is drawn with ordinary canvas shapes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/dashboard/canvas_core.h"

namespace tarn::dashboard {

struct FriezeStyle {
    std::uint64_t cols = 8;
    double cell_w = 160.0, cell_h = 160.0;
    double x0 = 100.0, y0 = 100.0;
    std::string line_color = "#60a5fa";
    double line_width = 2.6;
    std::string ring_color = "#7dd3fc";
    double ring_width = 2.6;
    std::string label_color = "#334155";
    double label_size = 11.0;
    std::string name_prefix = "frz";
};

// Ring centre and radius of one cell.
struct FriezeCell {
    double x = 0.0, y = 0.0, r = 0.0;
};

// Appends the frieze (connectors on the back layer, then per cell its outer
// ring "{prefix}-ring-{j}", inner ring, tick and label "{prefix}-lbl-{j}" on
// the front layer); answers the cells in label order. Weights count only when
// there is one per label.
std::vector<FriezeCell> frieze(Canvas& canvas, const std::vector<std::string>& labels,
                               const std::vector<double>& weights, const FriezeStyle& style);

}  // namespace tarn::dashboard
