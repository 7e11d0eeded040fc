/*
 * Turns points given in a chart page's own pixels into canvas points and stores them in
 * `canvas.pins` under a key made of chart reference and name. The attach functions first settle
 * the page's natural size and plot rectangle in the placement record, then register their pins,
 * because the mapping uses whatever that record holds at that moment. `connect` and `annotate_at`
 * read stored pins back and append ordinary elements, so the pins must exist before they are
 * called. A stored pin is a finished canvas point and does not follow later changes to the record.
 */
#include "services/plot/dashboard/canvas_pins.h"

#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "services/plot/dashboard/geometry.h"

namespace tarn::dashboard {

namespace {

// Rejects NaN, infinities, zero and negatives, so a value that passes can serve as a divisor.
bool usable(double v) { return std::isfinite(v) && v > 0.0; }

// The larger of v and `floor`, `floor` for NaN.
double at_least(double v, double floor) { return v > floor ? v : floor; }

// The chart element of a placement record, when the record's index is valid
// and designates one.
El::Chart* chart_of(Canvas& canvas, const PlacedInfo& p) {
    return p.element < canvas.elements.size() ? canvas.elements[p.element].as<El::Chart>() : nullptr;
}

// Records the natural size the caller states and, when the page declares no
// plot rectangle, the default one; the chart element keeps the size too.
void adopt_layout(Canvas& canvas, std::uint64_t ref, double chart_w, double chart_h, const Box& plot) {
    // Indexes without a check: both attach functions test `ref` before they call this.
    PlacedInfo& p = canvas.placed[ref];
    if (usable(chart_w)) p.frame.width = chart_w;
    if (usable(chart_h)) p.frame.height = chart_h;
    // A rectangle already in the record wins over the default. Either way one is present
    // afterwards, which the callers rely on when they dereference it.
    if (!p.frame.frame) p.frame.frame = plot;
    // Placement records are rebuilt from the chart elements on loading, so the element needs the
    // same size as the record.
    if (El::Chart* chart = chart_of(canvas, p)) {
        chart->native_w = p.frame.width;
        chart->native_h = p.frame.height;
    }
}

std::string bar_pin(std::uint64_t idx, const char* part) {
    std::string name = "bar:";
    kit::put_uint(name, idx);
    name += ':';
    name += part;
    return name;
}

}  // namespace

// A 400 x 300 page in an 800 x 300 box at (0, 0) gets scale min(2, 1) = 1 and a left margin of
// (800 - 400) / 2 = 200, so page point (100, 50) lands on (300, 50).
Pt map_to_canvas(const PlacedInfo& p, double lx, double ly) {
    // Without a usable natural size the box stands in for the page, and the floor of 1 keeps the
    // divisions below off zero.
    const double nw = usable(p.frame.width) ? p.frame.width : at_least(p.w, 1.0);
    const double nh = usable(p.frame.height) ? p.frame.height : at_least(p.h, 1.0);
    double s = std::fmin(p.w / nw, p.h / nh);
    if (!usable(s)) s = 1.0;
    double px = p.x + (p.w - s * nw) / 2.0 + s * lx;
    double py = p.y + (p.h - s * nh) / 2.0 + s * ly;
    // The turn comes after scaling and centring, about the box's centre. With y growing downwards
    // a positive angle is clockwise: at 90 degrees about (100, 100), point (150, 100) moves to
    // (100, 150).
    if (std::fabs(p.rotation) > 0.001) {
        const double t = p.rotation * std::numbers::pi / 180.0;
        const double cx = p.x + p.w / 2.0, cy = p.y + p.h / 2.0;
        const double dx = px - cx, dy = py - cy;
        px = cx + dx * std::cos(t) - dy * std::sin(t);
        py = cy + dx * std::sin(t) + dy * std::cos(t);
    }
    return {px, py};
}

void register_native_pin(Canvas& canvas, std::uint64_t ref, std::string_view name, double lx, double ly) {
    if (ref >= canvas.placed.size()) return;
    // Registering the same name again for a chart replaces its earlier point.
    canvas.pins[pin_key(ref, name)] = map_to_canvas(canvas.placed[ref], lx, ly);
}

void pin_frac(Canvas& canvas, std::uint64_t ref, std::string_view name, double fx, double fy) {
    if (ref >= canvas.placed.size()) return;
    const PlacedInfo& p = canvas.placed[ref];
    register_native_pin(canvas, ref, name, fx * p.frame.width, fy * p.frame.height);
}

std::optional<Pt> pin_xy(const Canvas& canvas, std::uint64_t ref, std::string_view name) {
    auto it = canvas.pins.find(pin_key(ref, name));
    if (it == canvas.pins.end()) return std::nullopt;
    return it->second;
}

void attach_bar(Canvas& canvas, std::uint64_t ref, const std::vector<double>& values, double chart_w, double chart_h,
                const BarLayout& layout) {
    // This check has to come first, since the code below indexes `placed` with `ref` directly.
    if (values.empty() || ref >= canvas.placed.size()) return;
    // The margins depend on which labels and legend the page shows. A 600 x 400 chart with no
    // flags set gets the plot rectangle (52, 36, 528, 316).
    const double left = layout.has_ylabel ? 68.0 : 52.0;
    const double right = layout.has_groups ? 148.0 : 20.0;
    const double bottom = layout.has_xlabel ? 58.0 : 48.0;
    const Box plot{left, 36.0, at_least(chart_w - left - right, 1.0), at_least(chart_h - 36.0 - bottom, 1.0)};

    std::vector<anchors::BarRect> bars;
    if (const El::Chart* chart = chart_of(canvas, canvas.placed[ref])) bars = anchors::bar_rects(chart->html);
    // Must run before the first pin is registered, because the mapping scales by the natural size
    // recorded here.
    adopt_layout(canvas, ref, chart_w, chart_h, plot);

    // Bars found in the page decide the pins, numbered by their own `idx`; `values` then matters
    // only for not being empty.
    if (!bars.empty()) {
        for (const anchors::BarRect& b : bars) {
            const double c = b.x + b.w / 2.0, m = b.y + b.h / 2.0;
            register_native_pin(canvas, ref, bar_pin(b.idx, "top"), c, b.y);
            register_native_pin(canvas, ref, bar_pin(b.idx, "center"), c, m);
            register_native_pin(canvas, ref, bar_pin(b.idx, "bottom"), c, b.y + b.h);
            register_native_pin(canvas, ref, bar_pin(b.idx, "left"), b.x, m);
            register_native_pin(canvas, ref, bar_pin(b.idx, "right"), b.x + b.w, m);
        }
        return;
    }
    // Starting at 1 keeps the division below off zero, and means that values which are all below 1
    // are measured against 1 and not against their largest.
    double vmax = 1.0;
    for (double v : values)
        if (v > vmax) vmax = v;
    const Box& r = *canvas.placed[ref].frame.frame;
    const double n = static_cast<double>(values.size());
    const double band = r[2] / n;
    const double base = r[1] + r[3];
    // Values {2, 4} in the plot (52, 36, 528, 316) give bands of 264, centres at 184 and 448 and a
    // base line at 352. The first bar is 158 high, so its top pin is at y = 194.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double cx = r[0] + (static_cast<double>(i) + 0.5) * band;
        const double q = values[i] / vmax;
        // A negative or NaN value gives height 0, which puts all three pins of that bar on the
        // base line.
        const double bh = r[3] * (q > 0.0 ? q : 0.0);
        register_native_pin(canvas, ref, bar_pin(i, "top"), cx, base - bh);
        register_native_pin(canvas, ref, bar_pin(i, "center"), cx, base - bh / 2.0);
        register_native_pin(canvas, ref, bar_pin(i, "bottom"), cx, base);
    }
}

void attach_scatter(Canvas& canvas, std::uint64_t ref, const std::vector<double>& xs, const std::vector<double>& ys,
                    const std::vector<std::string>& labels, double chart_w, double chart_h, bool has_groups) {
    // Surplus entries in the longer list are ignored.
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0 || ref >= canvas.placed.size()) return;
    const double right = has_groups ? 140.0 : 20.0;
    const Box plot{56.0, 38.0, at_least(chart_w - 56.0 - right, 1.0), at_least(chart_h - 38.0 - 52.0, 1.0)};
    adopt_layout(canvas, ref, chart_w, chart_h, plot);
    const Box r = *canvas.placed[ref].frame.frame;

    // `fmin` and `fmax` skip a NaN operand, so a NaN coordinate does not spoil the range for the
    // other points.
    double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
    for (std::size_t i = 0; i < n; ++i) {
        xmin = std::fmin(xmin, xs[i]);
        xmax = std::fmax(xmax, xs[i]);
        ymin = std::fmin(ymin, ys[i]);
        ymax = std::fmax(ymax, ys[i]);
    }
    // A range narrower than 1 counts as 1, so equal xs all land on the left edge. Near 1e17 adding
    // 1 is lost to rounding and the difference becomes 0; the 1e-12 floor then keeps the divisor
    // positive.
    const double span_x = at_least((xmin + at_least(xmax - xmin, 1.0)) - xmin, 1e-12);
    const double span_y = at_least((ymin + at_least(ymax - ymin, 1.0)) - ymin, 1e-12);
    for (std::size_t i = 0; i < n; ++i) {
        const double px = r[0] + (xs[i] - xmin) / span_x * r[2];
        // Page y grows downwards, so the smallest value sits on the bottom edge of the plot and
        // the largest near the top.
        const double py = r[1] + r[3] - (ys[i] - ymin) / span_y * r[3];
        // Points with equal labels share one key and the last of them keeps it; the numbered name
        // below still tells them apart.
        if (i < labels.size() && !labels[i].empty()) register_native_pin(canvas, ref, labels[i], px, py);
        std::string point = "point:";
        kit::put_uint(point, i);
        register_native_pin(canvas, ref, point, px, py);
    }
}

void connect(Canvas& canvas, std::uint64_t from_ref, std::string_view from_name, std::uint64_t to_ref,
             std::string_view to_name, const LinkStyle& style) {
    const std::optional<Pt> a = pin_xy(canvas, from_ref, from_name);
    const std::optional<Pt> b = pin_xy(canvas, to_ref, to_name);
    if (!a || !b) return;
    const double dx = b->x - a->x, dy = b->y - a->y;
    // (-dy, dx) is the link's direction turned by a quarter. From (0, 0) to (100, 0) with bend 0.2
    // the middle point is (50, 20); a negative bend curves to the other side.
    const Pt c{(a->x + b->x) / 2.0 + style.bend * -dy, (a->y + b->y) / 2.0 + style.bend * dx};
    El::RawPath path;
    path.d = geometry::catmull_rom({*a, c, *b}, 1.0);
    path.fill = "none";
    path.stroke = style.color;
    path.sw = style.width;
    path.opacity = style.opacity;
    path.layer = style.layer;
    path.name = style.name;
    canvas.append(std::move(path));
}

void annotate_at(Canvas& canvas, std::uint64_t ref, std::string_view pin_name, double offset_x, double offset_y,
                 El::Annotate note) {
    const std::optional<Pt> p = pin_xy(canvas, ref, pin_name);
    if (!p) return;
    // These four assignments replace any points the caller had set in `note`.
    note.ax = p->x;
    note.ay = p->y;
    note.tx = p->x + offset_x;
    note.ty = p->y + offset_y;
    canvas.append(std::move(note));
}

}  // namespace tarn::dashboard
