/*
 * Draws a row-by-row winding band of rings in three passes over the labels. The first fixes the
 * centre and radius of every cell, the second joins neighbours on the back layer, and the third
 * adds rings, ticks and labels in front. The later passes read only the stored cells, so the
 * positions returned are the ones drawn.
 */
#include "services/plot/dashboard/canvas_frieze.h"

#include <cmath>

#include "kit/numfmt.h"

namespace tarn::dashboard {

namespace {

std::string cell_name(const std::string& prefix, const char* part, std::size_t j) {
    std::string name = prefix;
    name += part;
    kit::put_uint(name, j);
    return name;
}

El::Line straight(double x1, double y1, double x2, double y2, const std::string& color, double width, double opacity,
                  Layer layer) {
    El::Line l;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.color = color;
    l.width = width;
    l.opacity = opacity;
    l.cap = "round";
    l.layer = layer;
    return l;
}

El::Curve turn(const Points& pts, const std::string& color, double width, double opacity) {
    El::Curve c;
    c.pts = pts;
    c.color = color;
    c.width = width;
    c.opacity = opacity;
    c.tension = 0.75;
    c.fill = "none";
    c.layer = Layer::Bg;
    return c;
}

El::Circle ring(const FriezeCell& cell, double r, const FriezeStyle& s, double opacity, std::string name) {
    El::Circle c;
    c.cx = cell.x, c.cy = cell.y, c.r = r;
    c.fill = "none";
    c.stroke = s.ring_color;
    c.sw = 0.55 * s.ring_width;
    c.opacity = opacity;
    c.layer = Layer::Fg;
    c.tip_idx = -1;
    c.name = std::move(name);
    return c;
}

}  // namespace

std::vector<FriezeCell> frieze(Canvas& canvas, const std::vector<std::string>& labels,
                               const std::vector<double>& weights, const FriezeStyle& s) {
    std::vector<FriezeCell> cells;
    const std::size_t n = labels.size();
    if (n == 0) return cells;
    // Zero columns would divide by zero below.
    const std::uint64_t cols = s.cols == 0 ? 1 : s.cols;
    const double base = 0.44 * std::fmin(s.cell_w, s.cell_h);
    const bool weighted = weights.size() == n;
    double wmax = 0.0;
    if (weighted) {
        for (double w : weights)
            if (w > wmax) wmax = w;
        // Weights that are all zero, negative or NaN leave `wmax` at 0; the floor keeps the
        // division below defined.
        if (!(wmax >= 1e-9)) wmax = 1e-9;
    }
    cells.reserve(n);
    for (std::size_t j = 0; j < n; ++j) {
        const std::uint64_t row = j / cols, k = j % cols;
        // Odd rows run backwards: with 8 columns, label 8 gets column 7, right below label 7.
        const std::uint64_t column = row % 2 == 0 ? k : cols - 1 - k;
        double r = base;
        if (weighted) {
            double t = weights[j] / wmax;
            // Negative and NaN ratios both fail `t > 0.0` and become 0.
            t = t > 1.0 ? 1.0 : (t > 0.0 ? t : 0.0);
            // The radius runs from 0.3 to 1.0 of `base`, so the smallest weight still shows. In
            // default cells `base` is 70.4, and half the top weight gives about 51.5.
            r = (std::pow(t, 0.7) * 0.7 + 0.3) * base;
        }
        cells.push_back({s.x0 + static_cast<double>(column) * s.cell_w, s.y0 + static_cast<double>(row) * s.cell_h, r});
    }

    const double glow = 3.2 * s.line_width;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        const FriezeCell& a = cells[j];
        const FriezeCell& b = cells[j + 1];
        if (j / cols == (j + 1) / cols) {
            // The wide faint stroke goes in first, so the thin line is drawn over it.
            canvas.append(straight(a.x, a.y, b.x, b.y, s.line_color, glow, 0.238, Layer::Bg));
            canvas.append(straight(a.x, a.y, b.x, b.y, s.line_color, s.line_width, 0.85, Layer::Bg));
            continue;
        }
        const std::uint64_t row = j / cols, k = j % cols;
        const std::uint64_t column = row % 2 == 0 ? k : cols - 1 - k;
        // Both cells of a row change share a column, so the curve swings outwards: left at column
        // 0, else right. By default, labels 7 and 8 stand at x 1220 and the curve's middle point
        // at 1319.2.
        const double w = (column == 0 ? -0.62 : 0.62) * s.cell_w;
        const Points pts{{a.x, a.y},
                         {a.x + 0.55 * w, a.y},
                         {(a.x + b.x) / 2.0 + w, (a.y + b.y) / 2.0},
                         {b.x + 0.55 * w, b.y},
                         {b.x, b.y}};
        canvas.append(turn(pts, s.line_color, glow, 0.204));
        canvas.append(turn(pts, s.line_color, s.line_width, 0.85));
    }

    for (std::size_t j = 0; j < n; ++j) {
        const FriezeCell& c = cells[j];
        canvas.append(ring(c, c.r, s, 0.9, cell_name(s.name_prefix, "-ring-", j)));
        // The inner ring has no name, so `append` records none; its radius stays at least 1.
        canvas.append(ring(c, std::fmax(c.r - 2.2 * s.ring_width, 1.0), s, 0.55, ""));
        canvas.append(straight(c.x, c.y + c.r, c.x, c.y + c.r + 12.0, s.ring_color, 1.4, 0.7, Layer::Fg));
        // An empty label still gets its rings and tick, and later labels keep their numbers.
        if (labels[j].empty()) continue;
        El::Text t;
        t.content = labels[j];
        t.x = c.x;
        t.y = c.y + c.r + 12.0 + s.label_size + 4.0;
        t.size = s.label_size;
        t.color = s.label_color;
        t.opacity = 1.0;
        t.rotation = 0.0;
        t.anchor = "middle";
        t.weight = "600";
        t.ls = 0.0;
        t.font = "sans-serif";
        t.layer = Layer::Fg;
        t.name = cell_name(s.name_prefix, "-lbl-", j);
        canvas.append(std::move(t));
    }
    return cells;
}

}  // namespace tarn::dashboard
