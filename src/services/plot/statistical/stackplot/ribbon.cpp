/*
 * Draws each band as one closed path: the top edge from left to right, a straight piece down to
 * the bottom edge, then back from right to left. Both edges go through the same smoothing, which
 * is why the bottom points are stored in reverse. The gradients and shadows are defined ahead of
 * the bands, which refer to them by series number, so the ids written in the two places must
 * match.
 */
#include "services/plot/statistical/stackplot/ribbon.h"

#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/stackplot/common.h"

namespace tarn::stackplot::ribbon {
namespace {

void put_pair(std::string& out, Point p) {
    // Room for two numbers and the comma; the length comes from the end pointer, so no terminating
    // zero is needed.
    char buf[2 * kit::F2_BYTES + 1];
    char* at = kit::write_f2(buf, p.x);
    *at++ = ',';
    at = kit::write_f2(at, p.y);
    out.append(buf, static_cast<std::size_t>(at - buf));
}

void definitions(std::string& page, const StackplotSpec& spec, std::size_t count) {
    page += "<defs>";
    for (std::size_t k = 0; k < count; ++k) {
        std::string color;
        kit::put_hex_color(color, tarn::common::palette_color(spec.palette, k));
        page += "<linearGradient id=\"twRibG";
        kit::put_uint(page, k);
        page += "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0%\" stop-color=\"";
        page += color;
        page += "\" stop-opacity=\"0.95\"/><stop offset=\"100%\" stop-color=\"";
        page += color;
        page += "\" stop-opacity=\"0.55\"/></linearGradient><filter id=\"twRibShadow";
        kit::put_uint(page, k);
        // The filter region reaches 20% past the band at the top and sides but 40% below it (160 -
        // 20 - 100), where the shadow is shifted.
        page +=
            "\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"160%\"><feDropShadow dx=\"0\" dy=\"3\" "
            "stdDeviation=\"3\" flood-color=\"";
        page += color;
        page += "\" flood-opacity=\"0.35\"/></filter>";
    }
    page += "</defs>";
}

}  // namespace

void push_smooth(std::string& out, std::span<const Point> points) {
    const std::size_t n = points.size();
    // With fewer than three points there is no inner point to serve as a control point.
    if (n < 3) {
        for (std::size_t j = 1; j < n; ++j) {
            out += 'L';
            put_pair(out, points[j]);
        }
        return;
    }
    // The points (0,0), (10,20) and (20,0) give one curve with control point (10,20) ending at
    // (15,10), then a line to (20,0). The curve is pulled towards an inner point without having to
    // pass through it.
    for (std::size_t j = 1; j + 1 < n; ++j) {
        const Point mid{(points[j].x + points[j + 1].x) * 0.5, (points[j].y + points[j + 1].y) * 0.5};
        out += 'Q';
        put_pair(out, points[j]);
        out += ' ';
        put_pair(out, mid);
    }
    out += 'L';
    put_pair(out, points[n - 1]);
}

void draw(tarn::common::Frame& frame, const StackplotSpec& spec, const Prepared& prepared, double dx) {
    std::string& page = frame.page;
    definitions(page, spec, prepared.n_series);
    const std::size_t n = prepared.n_points;
    const auto point = [&](std::size_t j, double v) {
        // Pixel rows grow downwards, so the fraction is turned over: y_max lands on the plot's top
        // and y_min on its bottom.
        return Point{frame.left + static_cast<double>(j) * dx,
                     frame.top + (1 - common::fraction(prepared, v)) * frame.plot_height};
    };
    std::vector<Point> top(n);
    std::vector<Point> bottom(n);
    for (std::size_t k = 0; k < prepared.n_series; ++k) {
        for (std::size_t j = 0; j < n; ++j) {
            top[j] = point(j, prepared.high(k, j));
            bottom[n - 1 - j] = point(j, prepared.low(k, j));  // right to left
        }
        page += "<path data-idx=\"";
        kit::put_uint(page, k);
        page += "\" filter=\"url(#twRibShadow";
        kit::put_uint(page, k);
        page += ")\" d=\"M";
        // push_smooth skips its first point, so the path must already stand there.
        put_pair(page, top[0]);
        push_smooth(page, top);
        page += 'L';
        put_pair(page, bottom[0]);
        push_smooth(page, bottom);
        page += "Z\" fill=\"url(#twRibG";
        kit::put_uint(page, k);
        page += ")\" stroke=\"";
        kit::put_hex_color(page, tarn::common::palette_color(spec.palette, k));
        page += "\" stroke-width=\"1.4\" stroke-linejoin=\"round\"/>";
    }
}

}  // namespace tarn::stackplot::ribbon
