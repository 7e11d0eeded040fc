/*
 * Draws a single series as a staircase, with its own scales and closing but the shared axes. The
 * values give the range, the range gives one pixel point per value, and those points then place
 * the line's corners, the markers and the x tick labels. write_axes_frame has to run before the
 * marks so that the grid lies beneath them. Series in the request are not read.
 */
#include "services/plot/statistical/line/stepped.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/common/value_floor.h"
#include "services/plot/statistical/line/plot_frame.h"

namespace tarn::line::stepped {
namespace {

// LEFT and TOP have to equal the constants of the same name in plot_frame.cpp: write_axes_frame
// places the grid by those, while the points here use these. Changing one pair alone would shift
// the line against its axes.
constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 42;
constexpr std::int32_t BOTTOM_ROOM = 94;
constexpr std::size_t X_LABEL_BYTES = 10;
constexpr std::size_t MOST_X_LABELS = 12;
constexpr std::uint32_t DEFAULT_COLOUR = 0x636efa;
constexpr std::size_t PAGE_BYTES = 16048;
constexpr std::size_t POINT_BYTES = 100;
constexpr std::size_t MOST_RESERVED = std::size_t{1} << 28;

enum class Mode { Hv, Vh, Hvh, Vhv };

Mode mode_of(std::string_view shape) {
    if (shape == "vh") return Mode::Vh;
    if (shape == "hvh") return Mode::Hvh;
    if (shape == "vhv") return Mode::Vhv;
    // Any other text, "hv" included, steps horizontally first.
    return Mode::Hv;
}

struct Point {
    std::int32_t x;
    std::int32_t y;
};

// Halfway between two pixel positions, truncated toward zero; the sum is
// taken in 64 bits, so the half always fits.
std::int32_t half_way(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) / 2);
}

// The leading space separates the pair from the one before it, so the first point of the line is
// written without this helper.
void corner(std::string& page, std::int32_t x, std::int32_t y) {
    page += ' ';
    kit::put_int(page, x);
    page += ',';
    kit::put_int(page, y);
}

}  // namespace

std::string render(const LineSpec& spec) {
    // The smaller count keeps both values[i] and labels[i] in range, and the check below protects
    // the division by n - 1.
    const std::size_t n = std::min(spec.labels.size(), spec.values.size());
    if (n < 2) return {};

    // Starting at 0 keeps zero on the axis, as value_range does for the shared frame.
    double vmax = 0.0;
    double vmin = std::numeric_limits<double>::infinity();
    for (double v : spec.values) {
        if (!std::isfinite(v)) continue;
        vmax = std::max(vmax, v);
        vmin = std::min(vmin, v);
    }
    const std::int32_t width = spec.width;
    const std::int32_t height = spec.height;
    const std::int32_t pw = kit::wrap_sub(width, LEFT);
    const std::int32_t ph = kit::wrap_sub(height, BOTTOM_ROOM);
    const double ymin = std::min(vmin, 0.0);
    const double ymax = common::floored_top(vmax, ymin, 1.0, ph);
    const double range = ymax - ymin;
    // The axis ticks get the range as it is; only the division that places the points needs the
    // floor, against a range of 0.
    const double divisor = std::max(range, 1e-12);
    const double dx = static_cast<double>(pw) / static_cast<double>(n - 1);

    std::vector<Point> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = spec.values[i];
        points.push_back({kit::wrap_add(LEFT, kit::sat_i32(static_cast<double>(i) * dx)),
                          kit::wrap_add(TOP, kit::sat_i32(static_cast<double>(ph) * (1.0 - (v - ymin) / divisor)))});
    }

    // Comparing n with the quotient first means the product is formed only when it fits under the
    // cap: 1000 points reserve 116048 bytes.
    const std::size_t reserve =
        n > (MOST_RESERVED - PAGE_BYTES) / POINT_BYTES ? MOST_RESERVED : PAGE_BYTES + n * POINT_BYTES;
    common::Frame f = common::Frame::begin(spec.title, width, height, LEFT, TOP, pw, ph, reserve);
    std::string& page = f.page;
    write_axes_frame(page, spec, false, pw, ph, ymin, range);

    const std::string colour = kit::hex_color(spec.color_hex != 0 ? spec.color_hex : DEFAULT_COLOUR);
    const Mode mode = mode_of(spec.step_shape);
    page += "<polyline data-idx=\"0\"";
    // Carries the n values themselves and not the corners. The points attribute is longer: 2n - 1
    // pairs for the one-corner shapes and 3n - 2 for the others, so 9 or 13 for five values.
    put_line_values(page, spec.values, n);
    page += " fill=\"none\" stroke=\"";
    page += colour;
    page += "\" stroke-width=\"";
    kit::put_f2(page, spec.stroke_width);
    page += "\" stroke-linecap=\"round\" stroke-linejoin=\"miter\" points=\"";
    kit::put_int(page, points[0].x);
    page += ',';
    kit::put_int(page, points[0].y);
    for (std::size_t i = 1; i < n; ++i) {
        const Point p = points[i - 1];
        const Point q = points[i];
        // Adds the corners between two neighbours; q itself follows after the switch. From
        // (56,428) to (100,200), Hv turns at (100,428) and Vh at (56,200). Hvh climbs halfway
        // across, through (78,428) and (78,200), and Vhv crosses halfway up, through (56,314) and
        // (100,314).
        switch (mode) {
        case Mode::Hv: corner(page, q.x, p.y); break;
        case Mode::Vh: corner(page, p.x, q.y); break;
        case Mode::Hvh: {
            const std::int32_t mx = half_way(p.x, q.x);
            corner(page, mx, p.y);
            corner(page, mx, q.y);
            break;
        }
        case Mode::Vhv: {
            const std::int32_t my = half_way(p.y, q.y);
            corner(page, p.x, my);
            corner(page, q.x, my);
            break;
        }
        }
        corner(page, q.x, q.y);
    }
    page += "\"/>";

    // Markers stand on the values' own points, not on the corners.
    if (spec.show_points) {
        for (const Point& p : points) {
            page += "<circle cx=\"";
            kit::put_int(page, p.x);
            page += "\" cy=\"";
            kit::put_int(page, p.y);
            page += "\" r=\"";
            kit::put_int(page, spec.marker_size);
            page += "\" fill=\"";
            page += colour;
            page += "\" stroke=\"#fff\" stroke-width=\"1\"/>";
        }
    }

    // These tick labels carry no class, unlike those of the other line pages.
    const std::size_t step = std::max<std::size_t>(1, n / MOST_X_LABELS + (n % MOST_X_LABELS != 0 ? 1 : 0));
    const std::int32_t label_y = kit::wrap_add(TOP, static_cast<std::int64_t>(ph) + 14);
    // The step is n / 12 rounded up: 100 points give 9 and the 12 labels 0, 9, up to 99.
    for (std::size_t i = 0; i < n; i += step) {
        page += "<text x=\"";
        kit::put_int(page, points[i].x);
        page += "\" y=\"";
        kit::put_int(page, label_y);
        // The last point stands on the picture's right edge, since the plot is width - LEFT wide,
        // so its label has to end there instead of being centred.
        page += x_label_anchor(points[i].x, width);
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\">";
        kit::escape_xml(page, kit::utf8_cut(spec.labels[i], X_LABEL_BYTES));
        page += "</text>";
    }
    return std::move(f).html("[]");
}

}  // namespace tarn::line::stepped
