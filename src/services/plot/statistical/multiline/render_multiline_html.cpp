/*
 * Writes a page with one line per series over a shared row of labels, plus optional markers and a
 * legend. The value range is taken over all series first, and one Scale then places labels, lines
 * and markers. drawing_order fixes the sequence of the series; colour, data-series and legend
 * entry all follow the place in that sequence, not the index in the spec. The Frame owns the page
 * text and is consumed at the end to produce the result.
 */
#include "services/plot/statistical/multiline/render_multiline_html.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::multiline {
namespace {

constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 42;
// Subtracting this from the width puts the right edge of the plot at width - 160.
constexpr std::int32_t LEGEND_ROOM = 216;  // left margin and the legend column
constexpr std::int32_t BOTTOM_ROOM = 94;
constexpr std::size_t X_LABEL_BYTES = 12;
constexpr std::size_t LEGEND_LABEL_BYTES = 18;
constexpr std::size_t MOST_X_LABELS = 12;
constexpr std::size_t MOST_MARKERS = 20;
constexpr std::size_t PAGE_BYTES = 16048;
constexpr std::size_t POINT_BYTES = 80;
// Beyond this the estimate is not reserved up front; the page grows as written.
constexpr std::size_t MOST_RESERVED = std::size_t{1} << 28;

// Rounds up without forming a + b - 1, which could overflow; b must not be 0.
std::size_t ceil_div(std::size_t a, std::size_t b) { return a / b + (a % b != 0 ? 1 : 0); }

// Places label j and value v in the picture. lo lies on the plot's foot and hi on its top: with lo
// 0, hi 10 and a height of 386, the value 5 lies at 42 + 193 = 235.
struct Scale {
    double lo = 0.0;
    double hi = 1.0;
    double dx = 0.0;
    std::int32_t plot_height = 0;

    std::int32_t x(std::size_t j) const { return kit::wrap_add(LEFT, kit::sat_i32(static_cast<double>(j) * dx)); }
    std::int32_t y(double v) const {
        // A value that is not finite is drawn at the foot, so the polyline never receives an
        // unusable coordinate.
        const double t = std::isfinite(v) ? 1.0 - (v - lo) / (hi - lo) : 1.0;
        return kit::wrap_add(TOP, kit::sat_i32(static_cast<double>(plot_height) * t));
    }
};

// A series shorter than the labels counts as 0 past its end, which gives every line exactly one
// point per label.
double value_at(const decimate::Series& s, std::size_t j) { return j < s.values.size() ? s.values[j] : 0.0; }

// Returns indices into spec.series and leaves the spec untouched. Without a sort order, or with
// fewer than two series, the input order stands; otherwise the series are sorted with their sums
// as values and their names as labels.
common::Order drawing_order(const MultilineSpec& spec) {
    const std::size_t count = spec.series.size();
    if (spec.sort_order == "none" || spec.sort_order.empty() || count < 2) {
        common::Order order(count);
        std::iota(order.begin(), order.end(), std::size_t{0});
        return order;
    }
    std::vector<double> sums;
    std::vector<std::string> names;
    sums.reserve(count);
    names.reserve(count);
    for (const decimate::Series& s : spec.series) {
        sums.push_back(std::accumulate(s.values.begin(), s.values.end(), 0.0));
        names.push_back(s.name);
    }
    return common::sort_indices(sums, count, names, spec.sort_order);
}

}  // namespace

std::string render_multiline_html(const MultilineSpec& spec) {
    const std::size_t n = spec.labels.size();
    // Two labels are the least that give a distance between points; with one, the division by n -
    // 1 below would be by 0.
    if (n < 2 || spec.series.empty()) return {};

    const common::Order order = drawing_order(spec);

    // Both ends start at 0, so the axis holds 0 whatever the data: values from 3 to 9 give a range
    // from 0 to 9.
    double lo = 0.0;
    double hi = 0.0;
    for (const decimate::Series& s : spec.series) {
        for (double v : s.values) {
            if (!std::isfinite(v)) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }

    const std::int32_t width = spec.width;
    const std::int32_t height = spec.height;
    const std::int32_t pw = kit::wrap_sub(width, LEGEND_ROOM);
    const std::int32_t ph = kit::wrap_sub(height, BOTTOM_ROOM);
    // The axis reaches 1 at least, unless every line would then run within a
    // pixel of its foot.
    hi = common::floored_top(hi, lo, 1.0, ph);
    // Dividing by n - 1 puts the first point on the left edge and the last on the right. At width
    // 1100 the plot is 884 wide, so 5 labels stand 221 apart, at 56, 277, 498, 719 and 940.
    const Scale scale{lo, hi, static_cast<double>(pw) / static_cast<double>(n - 1), ph};
    // The title and the x label are centred on the plot, not on the picture, which also holds the
    // legend.
    const std::int32_t mid_x = kit::wrap_add(LEFT, pw / 2);

    // Dividing first avoids an overflow in series times labels; the cap takes over when the
    // product would exceed it.
    const std::size_t points = spec.series.size() > MOST_RESERVED / n ? MOST_RESERVED : spec.series.size() * n;
    // 3 series over 50 labels ask for 16048 + 150 * 80 = 28048 bytes.
    const std::size_t reserve = std::min(MOST_RESERVED, PAGE_BYTES + points * POINT_BYTES);
    common::Frame f = common::Frame::begin(spec.title, width, height, LEFT, TOP, pw, ph, reserve);
    std::string& page = f.page;
    common::svg_open_rescalable(page, width, height, LEFT, TOP, pw, ph, kit::LAYOUT_LINES);
    common::svg_title(page, spec.title, mid_x, 26);
    f.y_grid_rc(spec.gridlines, lo, hi);
    common::svg_axis_lines(page, LEFT, TOP, pw, ph);
    common::svg_x_label(page, spec.x_label, mid_x, kit::wrap_sub(height, 4));
    common::svg_y_label(page, spec.y_label, 14, TOP, ph);

    const std::int32_t label_y = kit::wrap_add(TOP, static_cast<std::int64_t>(ph) + 14);
    // 30 labels give a step of 3, so 10 of them are written; up to 12 labels are all written.
    const std::size_t label_step = std::max<std::size_t>(1, ceil_div(n, MOST_X_LABELS));
    for (std::size_t i = 0; i < n; i += label_step) {
        page += "<text x=\"";
        kit::put_int(page, scale.x(i));
        page += "\" y=\"";
        kit::put_int(page, label_y);
        page +=
            "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"#6b7280\" class=\"tw-xt\">";
        kit::escape_xml(page, kit::utf8_cut(spec.labels[i], X_LABEL_BYTES));
        page += "</text>";
    }

    // Thins out the markers only: 50 labels give a step of 3 and 17 markers, while the line still
    // passes through all 50 points.
    const std::size_t marker_step = std::max<std::size_t>(1, ceil_div(n, MOST_MARKERS));
    std::string name;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const decimate::Series& s = spec.series[order[k]];
        const std::string colour = kit::hex_color(common::palette_color(spec.palette, k));
        page += "<polyline data-series=\"";
        kit::put_uint(page, k);
        page += "\" data-idx=\"";
        kit::put_uint(page, k);
        // The drawn values, from which the page script lays the line out
        // again when a legend entry hides another series.
        page += "\" data-pts=\"";
        // These values come through value_at like the points below, so both lists have n entries
        // in the same order.
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) page += ',';
            kit::put_f2(page, value_at(s, j));
        }
        page += "\" fill=\"none\" stroke=\"";
        page += colour;
        page += "\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) page += ' ';
            kit::put_int(page, scale.x(j));
            page += ',';
            kit::put_int(page, scale.y(value_at(s, j)));
        }
        page += "\"/>";
        if (!spec.show_points) continue;
        // Escaped once per series, as each of its markers repeats the name; the buffer is reused
        // between series.
        name.clear();
        kit::escape_xml(name, s.name);
        for (std::size_t j = 0; j < n; j += marker_step) {
            const double v = value_at(s, j);
            page += "<circle data-series=\"";
            kit::put_uint(page, k);
            // Marker numbers run on across the series: place 2 with 50 labels and j = 3 gives 103.
            // Thinned-out points keep their numbers, so the numbering has holes.
            page += "\" data-idx=\"";
            // Wraps like every index of a page; only absurd inputs get there.
            kit::put_uint(page, static_cast<std::uint64_t>(k) * n + j);
            page += "\" data-y=\"";
            kit::put_f2(page, v);
            page += "\" data-lbl=\"";
            page += name;
            page += "\" cx=\"";
            kit::put_int(page, scale.x(j));
            page += "\" cy=\"";
            kit::put_int(page, scale.y(v));
            page += "\" r=\"3\" fill=\"";
            page += colour;
            page += "\" stroke=\"#fff\" stroke-width=\"1\"/>";
        }
    }

    // The column begins 14 to the right of the plot's edge. The decimal operands make the sums
    // floating-point, so extreme sizes cannot overflow an integer.
    const common::LegendRoom room{width - 146.0, 48, width - 4.0, height - 8.0, 18, LEGEND_LABEL_BYTES};
    // Both callbacks receive the place k in the drawing order, which keeps names and colours in
    // step with the lines.
    common::svg_legend_column(
        page, order.size(), room, [&](std::size_t k) { return std::string_view(spec.series[order[k]].name); },
        [&](std::size_t k) { return common::palette_color(spec.palette, k); });

    const bool slots = spec.hover_slots != nullptr && !spec.hover_slots->empty();
    // The frame is given up here, so neither f nor page may be used afterwards. Without hover
    // slots the page gets an empty JSON list.
    return std::move(f).html(slots ? hover::slots_to_json(*spec.hover_slots) : std::string("[]"));
}

}  // namespace tarn::multiline
