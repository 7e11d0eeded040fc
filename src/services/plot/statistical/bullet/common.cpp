/*
 * Lays out the bullet rows and writes the SVG pieces shared by the variants. prepare comes first:
 * it sorts the lists into one row order, pads the optional ones and fixes the picture's measures.
 * A renderer then asks Prepared for row positions and pixel widths and passes them to the drawing
 * helpers, which append to the same growing text.
 */
#include "services/plot/statistical/bullet/common.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::bullet::common {
namespace {

// Counted in bytes, so a label outside ASCII is cut after fewer characters.
constexpr std::size_t LABEL_BYTES = 16;

// Entry k of the list at the row's source index, 0 where the list ends.
std::vector<double> per_row(const std::vector<double>& list, const tarn::common::Order& order) {
    std::vector<double> out;
    out.reserve(order.size());
    // The padding gives each list one entry per row, which lets renderers index by row without a
    // bounds check: list {5} with order {2, 0} becomes {0, 5}.
    for (const std::size_t k : order) out.push_back(k < list.size() ? list[k] : 0.0);
    return out;
}

}  // namespace

// Widened before multiplying, so a large row number cannot overflow 32 bits.
std::int64_t Prepared::row_y(std::size_t i) const { return std::int64_t{top} + static_cast<std::int64_t>(i) * row_h; }

// The value at the track's right end, always above zero so that track can divide by it. A positive
// given maximum wins; otherwise value 50, target 80 and comparison 0 give 1.2 * 80 = 96.
double Prepared::scale_max(std::size_t i) const {
    if (max_vals[i] > 0) return max_vals[i];
    double largest = std::nan("");
    for (const double v : {values[i], targets[i], comparisons[i]}) {
        // The negated comparison also holds while largest is still NaN, which lets the first real
        // number in.
        if (!std::isnan(v) && !(v <= largest)) largest = v;
    }
    const double m = 1.2 * largest;
    if (std::isnan(m)) return 1.0;
    return std::max(1.0, m);
}

// Pixels from the track's left edge, capped at its right edge but not at zero: on a 640 wide track
// with scale 96, 48 gives 320 and -24 gives -160. A NaN ratio fills the track.
std::int32_t Prepared::track(double x, double m) const {
    double ratio = x / m;
    if (std::isnan(ratio)) ratio = 1.0;
    return kit::sat_i32(static_cast<double>(plot_w) * std::min(ratio, 1.0));
}

std::int32_t Prepared::drawn(double x, double m) const { return std::max(track(x, m), 0); }

std::optional<Prepared> prepare(const BulletSpec& spec) {
    const std::size_t n = std::min(spec.labels.size(), spec.values.size());
    if (n == 0) return std::nullopt;
    // One order is applied to every list, so a row's label, value, target and range stay together.
    const tarn::common::Order order = tarn::common::sort_indices(spec.values, n, spec.labels, spec.sort_order);
    Prepared p;
    p.n = n;
    p.labels = tarn::common::sorted(spec.labels, order);
    p.values = tarn::common::sorted(spec.values, order);
    p.targets = per_row(spec.targets, order);
    p.max_vals = per_row(spec.max_vals, order);
    p.ranges = per_row(spec.ranges, order);
    p.comparisons = per_row(spec.comparisons, order);
    // Fifty pixels a row plus 60: ten rows want 560, which overrides a requested height of 300.
    // The sums saturate, so a huge count ends at the 32-bit limit instead of wrapping to a small
    // height.
    const std::uint64_t rows_h = kit::sat_add_u64(kit::sat_mul_u64(n, 50), 60);
    const std::int64_t wanted = rows_h > 2147483647u ? 2147483647 : static_cast<std::int64_t>(rows_h);
    p.svg_h = kit::clamp_i32(std::max<std::int64_t>(wanted, spec.height));
    p.top = spec.title.empty() ? 20 : 46;
    // Rows share what is left under the title and above a 20 pixel foot: (560 - 46 - 20) / 10
    // gives 49.
    p.row_h = kit::clamp_i32((std::int64_t{p.svg_h} - p.top - 20) / static_cast<std::int64_t>(n));
    p.plot_w = kit::clamp_i32(std::int64_t{spec.width} - 160);
    return p;
}

void open_svg(std::string& svg, const BulletSpec& spec, std::int32_t h) {
    slope::common::open_svg(svg, {spec.title, spec.width, h, nullptr});
}

void label_left(std::string& svg, const Prepared& p, std::size_t i, std::int64_t y, std::int64_t h) {
    svg += "<text x=\"";
    kit::put_int(svg, std::int64_t{p.left} - 6);
    svg += "\" y=\"";
    kit::put_int(svg, y + h / 2 + 4);
    svg += "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#374151\">";
    // Cut before escaping; the other way round could split an entity such as &amp;.
    kit::escape_xml(svg, kit::utf8_cut(p.labels[i], LABEL_BYTES));
    svg += "</text>";
}

void value_text(std::string& svg, std::int64_t x, std::int64_t y, double v) {
    svg += "<text class=\"tw-val\" x=\"";
    kit::put_int(svg, x);
    svg += "\" y=\"";
    kit::put_int(svg, y);
    svg += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#374151\">";
    kit::put_compact(svg, v);
    svg += "</text>";
}

// The index is the row's place after sorting, not its place in the request. The label goes in
// whole here, although label_left shortens it.
void value_attrs(std::string& svg, const Prepared& p, std::size_t i) {
    svg += " data-idx=\"";
    kit::put_uint(svg, i);
    svg += "\" data-y=\"";
    kit::put_f2(svg, p.values[i]);
    svg += "\" data-lbl=\"";
    kit::escape_xml(svg, p.labels[i]);
    svg += '"';
}

// Each zone's end is a fraction of the whole track, not a width of its own, so ends must ascend.
// On a 640 wide track with inset 1, ends 0.5 and 1.0 give two boxes 318 wide, starting 1 and 321
// pixels from the left.
void zones(std::string& svg, const Prepared& p, std::span<const Zone> zones, std::int64_t y, std::int64_t h,
           std::int64_t inset, std::string_view rx) {
    std::int64_t from = 0;
    for (const Zone& zone : zones) {
        const std::int64_t edge = kit::sat_i32(zone.end * p.plot_w);
        const std::int64_t width = edge - from - 2 * inset;
        svg += "<rect";
        put_box(svg, std::int64_t{p.left} + from + inset, y, inset > 0 ? std::max<std::int64_t>(width, 1) : width, h);
        svg += " fill=\"";
        kit::put_hex_color(svg, zone.fill);
        svg += '"';
        if (!rx.empty()) {
            svg += " rx=\"";
            svg += rx;
            svg += '"';
        }
        svg += "/>";
        // Continues from the zone's edge, not from the inset box, so insets do not add up along
        // the row.
        from = edge;
    }
}

void data_value_rect(std::string& svg, const Prepared& p, std::size_t i, std::int64_t x, std::int64_t y,
                     std::int64_t width, float opacity, std::int64_t height, std::uint32_t colour, std::int64_t rx) {
    svg += "<rect";
    value_attrs(svg, p, i);
    // At least 2 pixels wide, so a zero or negative value still leaves a mark carrying the row's
    // data.
    put_box(svg, x, y, std::max<std::int64_t>(width, 2), height);
    svg += " fill=\"";
    kit::put_hex_color(svg, colour);
    svg += "\" rx=\"";
    kit::put_int(svg, rx);
    svg += "\" opacity=\"";
    kit::put_f2(svg, static_cast<double>(opacity));
    svg += "\"/>";
}

void put_box(std::string& svg, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    svg += " x=\"";
    kit::put_int(svg, x);
    svg += "\" y=\"";
    kit::put_int(svg, y);
    svg += "\" width=\"";
    kit::put_int(svg, w);
    svg += "\" height=\"";
    kit::put_int(svg, h);
    svg += '"';
}

// Stroke and width go in unescaped, so they must already be valid attribute text.
void vertical_line(std::string& svg, std::int64_t x, std::int64_t y1, std::int64_t y2, std::string_view stroke,
                   std::string_view width) {
    svg += "<line x1=\"";
    kit::put_int(svg, x);
    svg += "\" y1=\"";
    kit::put_int(svg, y1);
    svg += "\" x2=\"";
    kit::put_int(svg, x);
    svg += "\" y2=\"";
    kit::put_int(svg, y2);
    svg += "\" stroke=\"";
    svg += stroke;
    svg += "\" stroke-width=\"";
    svg += width;
    svg += "\"/>";
}

}  // namespace tarn::bullet::common
