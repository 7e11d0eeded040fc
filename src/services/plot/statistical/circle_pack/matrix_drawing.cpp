/*
 * Turns the matrix page's lists of texts and counts into orders, lengths and SVG fragments. The
 * two calculating routines return fresh results, while the drawing routines append markup to the
 * caller's string and keep no state between calls. Coordinates go through the same two-decimal
 * writer, so the caller decides the drawing order simply by the order of its calls.
 */
#include "services/plot/statistical/circle_pack/matrix_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"

namespace tarn::circle_pack::matrix {
namespace {

struct Vertex {
    double x;
    double y;
};

void put_point(std::string& out, double x, double y) {
    kit::put_f2(out, x);
    out += ' ';
    kit::put_f2(out, y);
}

}  // namespace

// Counts in order of first appearance, then sorts indices rather than the texts so that counts
// stay aligned. For b, a, a the first pass gives b=1, a=2; the result is a at position 0 and b at
// 1. The returned views and map keys need the caller's texts to stay alive.
OrderedTexts ordered_by_count(std::span<const std::string_view> texts) {
    OrderedTexts result;
    std::vector<std::size_t> counts;
    for (std::string_view t : texts) {
        auto [it, added] = result.positions.try_emplace(t, result.ordered.size());
        if (added) {
            result.ordered.push_back(t);
            counts.push_back(1);
        } else {
            ++counts[it->second];
        }
    }
    std::vector<std::size_t> order(result.ordered.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stability is what keeps equally frequent texts in order of first appearance.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    std::vector<std::string_view> sorted(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        sorted[k] = result.ordered[order[k]];
        // The map still holds first-appearance positions here, so each one is overwritten with its
        // sorted rank.
        result.positions[sorted[k]] = k;
    }
    result.ordered = std::move(sorted);
    return result;
}

// Counts 8, 1, 1 with total 100 and gap 5 give shares 0.8, 0.107, 0.107 after the floor; divided
// by their sum 1.013 and spread over 90, they become about 71.1, 9.5 and 9.5.
std::vector<double> proportional_extents(std::span<const std::uint64_t> counts, double total, double gap) {
    const std::size_t n = counts.size();
    if (n == 0) return {};
    double sum = 0.0;
    for (std::uint64_t c : counts) sum += static_cast<double>(c);
    // When all counts are zero this avoids dividing by zero; every share is then the floor and the
    // lengths come out equal.
    const double divisor = std::max(sum, 1.0);
    const double floor_share = (1.0 / static_cast<double>(n)) * 0.32;
    std::vector<double> shares(n);
    double share_sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        shares[i] = std::max(static_cast<double>(counts[i]) / divisor, floor_share);
        share_sum += shares[i];
    }
    const double length = std::max(total - gap * static_cast<double>(n - 1), 6.0 * static_cast<double>(n));
    // The floor can push the shares above 1 in sum, so they are normalised again to fill the
    // length exactly.
    for (double& s : shares) s = s / share_sum * length;
    return shares;
}

void draw_glyph(std::string& out, std::string_view symbol, double cx, double cy, double size) {
    Vertex v[8];
    int count = 0;
    if (symbol == "star") {
        for (int k = 0; k < 8; ++k) {
            const double angle = k * std::numbers::pi / 4.0 - std::numbers::pi / 2.0;
            // Even corners lie at the full radius and odd ones at 0.42 of it, which makes a star
            // of four points, the first straight up.
            const double r = k % 2 == 0 ? size : 0.42 * size;
            v[count++] = Vertex{cx + r * std::cos(angle), cy + r * std::sin(angle)};
        }
    } else if (symbol == "diamond") {
        const double d = 0.92 * size;
        v[count++] = Vertex{cx, cy - d};
        v[count++] = Vertex{cx + d, cy};
        v[count++] = Vertex{cx, cy + d};
        v[count++] = Vertex{cx - d, cy};
    } else if (symbol == "triangle") {
        const double d = 0.98 * size;
        v[count++] = Vertex{cx, cy - d};
        v[count++] = Vertex{cx + 0.87 * d, cy + 0.5 * d};
        v[count++] = Vertex{cx - 0.87 * d, cy + 0.5 * d};
    } else {
        return;
    }
    out += "<polygon points=\"";
    for (int k = 0; k < count; ++k) {
        if (k > 0) out += ' ';
        kit::put_f2(out, v[k].x);
        out += ',';
        kit::put_f2(out, v[k].y);
    }
    out += "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"";
    // The stroke follows the size within limits: size 10 gives 1.1, size 20 is held at 1.4.
    kit::put_f2(out, std::min(std::max(0.11 * size, 0.55), 1.4));
    out += "\" stroke-linejoin=\"round\"/>";
}

void legend_dot(std::string& out, std::string_view colour, double cx, double cy, double r, double opacity) {
    out += "<circle cx=\"";
    kit::put_f2(out, cx);
    out += "\" cy=\"";
    kit::put_f2(out, cy);
    out += "\" r=\"";
    // Written as this comparison, a NaN radius also becomes 1.
    kit::put_f2(out, r >= 1.0 ? r : 1.0);
    out += "\" fill=\"#";
    out += colour;
    out += "\" fill-opacity=\"";
    kit::put_f2(out, opacity);
    out += "\"/>";
}

void legend_title(std::string& out, std::string_view heading, double x, double y) {
    out += "<text x=\"";
    kit::put_f2(out, x);
    out += "\" y=\"";
    kit::put_f2(out, y);
    out += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" letter-spacing=\"1\" fill=\"#64748b\">";
    out += heading;
    out += "</text>";
}

void staircase_path(std::string& out, std::span<const double> xs, std::span<const double> widths,
                    std::span<const double> ys) {
    const std::size_t n = std::min({xs.size(), widths.size(), ys.size()});
    if (n == 0) return;
    out += "<path d=\"M";
    put_point(out, xs[0], ys[0]);
    for (std::size_t i = 0; i < n; ++i) {
        const double xe = xs[i] + widths[i];
        const double y = ys[i];
        // Steps under 0.6 get no corner: the next line simply runs on to the following column's
        // height.
        if (i + 1 == n || std::fabs(ys[i + 1] - y) < 0.6) {
            out += " L";
            put_point(out, xe, y);
            continue;
        }
        const double y2 = ys[i + 1];
        const double dy = y2 - y;
        const double s = dy > 0.0 ? 1.0 : -1.0;
        // A step of 10 gives a radius of 4.5, leaving 1 of straight line between the two curves;
        // from 20 upwards the radius stays 9.
        const double r = std::max(std::min(0.45 * std::fabs(dy), 9.0), 1.5);
        out += " L";
        put_point(out, xe - r, y);
        out += " Q";
        put_point(out, xe, y);
        out += ' ';
        put_point(out, xe, y + s * r);
        out += " L";
        put_point(out, xe, y2 - s * r);
        out += " Q";
        put_point(out, xe, y2);
        out += ' ';
        put_point(out, xe + r, y2);
    }
    out += "\" fill=\"none\" stroke=\"#94a3b8\" stroke-width=\"1.6\" stroke-linecap=\"round\"/>";
}

}  // namespace tarn::circle_pack::matrix
