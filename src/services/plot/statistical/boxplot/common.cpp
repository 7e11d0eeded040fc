/*
 * Turns labelled values into category statistics, statistics into a padded value axis, and values
 * into SVG box glyphs for the box-plot renderers. The axis has to exist before anything is drawn,
 * because its y_min and span are handed to both the box and its outlier circles and must be the
 * same pair for the two to line up. Drawing appends to the frame's page string, so whatever is
 * written later is painted on top. open_page comes before the drawing, and close_page uses up the
 * frame at the end.
 */
#include "services/plot/statistical/boxplot/common.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/padded_range.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::boxplot {
namespace {

constexpr double PAD_SHARE = 0.06;
// These two sizes only decide how much text is reserved: 3 categories ask for 18,096 + 3 * 600 =
// 19,896 bytes.
constexpr std::size_t PAGE_BYTES = 18'096;
constexpr std::size_t CATEGORY_BYTES = 600;

void point(std::string& page, std::int32_t x, std::int32_t y) {
    kit::put_int(page, x);
    page += ',';
    kit::put_int(page, y);
}

// A count written as a 32-bit integer, as every integer of the glyph is.
std::int32_t as_i32(std::uint64_t n) {
    // Capped before the cast, so a count above 2,147,483,647 shows as that maximum instead of
    // turning negative.
    return static_cast<std::int32_t>(std::min<std::uint64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void grey_line(std::string& page, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    page += "<line";
    common::attr_i(page, "x1", x1);
    common::attr_i(page, "y1", y1);
    common::attr_i(page, "x2", x2);
    common::attr_i(page, "y2", y2);
    page += " stroke=\"#6b7280\" stroke-width=\"1.4\"/>";
}

ValueAxis value_axis(std::span<const box::BoxStats> stats) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    // Both comparisons are false for NaN, which is how NaN drops out. An infinite value does get
    // through and leaves lo or hi infinite.
    auto take = [&](double v) {
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    };
    for (const box::BoxStats& s : stats) {
        take(s.whisker_lo);
        take(s.whisker_hi);
        for (double o : s.outliers) take(o);
    }
    // Reached with no statistics, with nothing but NaN, and also when a single whisker end or
    // outlier is infinite.
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0.0;
        hi = 1.0;
    }
    // Ends of 10 and 20 give a pad of 0.6 and an axis from 9.4 to 20.6. Two ends at 5 get 0.06 on
    // each side, a span of 0.12 instead of the zero that row_of would divide by.
    const double pad = common::spread_pad(lo, hi, PAD_SHARE);
    ValueAxis a;
    a.y_min = lo - pad;
    a.y_max = hi + pad;
    a.span = a.y_max - a.y_min;
    return a;
}

std::int32_t row_of(const common::Frame& f, double y_min, double span, double v) {
    // Rows count downward, so the scaled height is taken off the bottom. With top 44, plot height
    // 402, y_min 0 and span 1, the value 0.5 lands on row 446 - 201 = 245.
    const std::int32_t bottom = kit::wrap_add(f.top, f.plot_height);
    return kit::wrap_sub(bottom, kit::sat_i32(((v - y_min) / span) * f.plot_height));
}

common::Frame open_page(const BoxplotSpec& spec, std::size_t categories, std::int32_t left, std::int32_t top,
                        std::int32_t plot_width, std::int32_t plot_height) {
    return common::Frame::begin(spec.title, spec.width, spec.height, left, top, plot_width, plot_height,
                                PAGE_BYTES + CATEGORY_BYTES * categories);
}

std::string close_page(common::Frame&& f, const BoxplotSpec& spec) {
    return std::move(f).html(hover::slots_to_json(spec.hover_slots));
}

box::SummarisedCategories summarise(const BoxplotSpec& spec) {
    // Numbered labels, when there are some, take the place of the plain ones.
    box::Categories c = spec.numbered_labels.empty() ? box::group_values(spec.labels, spec.values)
                                                     : box::group_values(spec.numbered_labels, spec.values);
    const std::vector<std::span<const double>> groups(c.groups.begin(), c.groups.end());
    std::vector<box::BoxStats> stats = box::compute_boxes(groups);
    // Names, groups and statistics are handed over together so that one reordering keeps them
    // matched by index.
    return box::sorted_groups(std::move(c.names), std::move(c.groups), std::move(stats), spec.sort_order);
}

void draw_box_vertical(common::Frame& f, const BoxGlyph& g, const box::BoxStats& s, std::string_view name,
                       std::int32_t idx) {
    auto y = [&](double v) { return row_of(f, g.y_min, g.span, v); };
    const std::int32_t y1q = y(s.q1);
    const std::int32_t y3q = y(s.q3);
    // The larger quartile has the smaller row number, so the rows are sorted here before they
    // serve as the rectangle's top edge and height.
    const std::int32_t top = std::min(y1q, y3q);
    const std::int32_t bottom = std::max(y1q, y3q);
    const std::int32_t ylo = y(s.whisker_lo);
    const std::int32_t yhi = y(s.whisker_hi);
    const std::int32_t ymed = y(s.median);
    const std::int32_t cx = g.center_x;
    const std::int32_t hw = g.half_width;
    const std::int32_t cap = hw / 2;
    const std::int32_t left = kit::wrap_sub(cx, hw);
    const std::int32_t right = kit::wrap_add(cx, hw);

    std::string& page = f.page;
    grey_line(page, cx, yhi, cx, top);
    grey_line(page, cx, bottom, cx, ylo);
    grey_line(page, kit::wrap_sub(cx, cap), yhi, kit::wrap_add(cx, cap), yhi);
    grey_line(page, kit::wrap_sub(cx, cap), ylo, kit::wrap_add(cx, cap), ylo);

    // With fewer than two values the box falls back to the rectangle, which also keeps a zero
    // count out of the division by sqrt(n) below.
    const bool notched = g.notch && s.n >= 2;
    page += notched ? "<polygon" : "<rect";
    common::attr_i(page, "data-idx", idx);
    common::attr_text(page, "data-lbl", name);
    common::attr_value(page, "data-kv-Median", s.median);
    common::attr_value(page, "data-kv-Q1", s.q1);
    common::attr_value(page, "data-kv-Q3", s.q3);
    if (notched) {
        common::attr_i(page, "data-kv-N", as_i32(s.n));
        // The notch reaches 1.57 interquartile ranges over sqrt(n) either side
        // of the median; it is not held inside the box, so for small samples its
        // points lie beyond the box's edges.
        const double k = (s.q3 - s.q1) * 1.57 / std::sqrt(static_cast<double>(s.n));
        // Quartiles 10 and 20 with 25 values give k = 10 * 1.57 / 5 = 3.14. yk1 belongs to the
        // larger value and is therefore the upper notch edge.
        const std::int32_t yk1 = y(s.median + k);
        const std::int32_t yk2 = y(s.median - k);
        // The waist sits at 0.55 of the half width, truncated, but at least 2 pixels from the
        // centre: 30 gives 16, 3 gives 2.
        const std::int32_t d = kit::sat_i32(std::max(hw * 0.55, 2.0));
        const std::int32_t waist_right = kit::wrap_add(cx, d);
        const std::int32_t waist_left = kit::wrap_sub(cx, d);
        // The corners run clockwise from the top left; the outline depends on this order.
        const std::int32_t corners[10][2] = {{left, top},        {right, top},    {right, yk1},   {waist_right, ymed},
                                             {right, yk2},       {right, bottom}, {left, bottom}, {left, yk2},
                                             {waist_left, ymed}, {left, yk1}};
        common::attr_open(page, "points");
        for (std::size_t k = 0; k < 10; ++k) {
            if (k > 0) page += ' ';
            point(page, corners[k][0], corners[k][1]);
        }
        page += '"';
        common::attr_color(page, "fill", g.colour);
        common::attr_f2(page, "fill-opacity", g.fill_opacity);
    } else {
        // Min and Max carry the whisker ends; values beyond them appear only in the outlier count.
        // The notched polygon has none of these extra attributes.
        common::attr_value(page, "data-kv-Min", s.whisker_lo);
        common::attr_value(page, "data-kv-Max", s.whisker_hi);
        common::attr_value(page, "data-kv-Mean", s.mean);
        common::attr_i(page, "data-kv-N", as_i32(s.n));
        common::attr_i(page, "data-kv-Outliers", as_i32(s.outliers.size()));
        common::attr_i(page, "x", left);
        common::attr_i(page, "y", top);
        common::attr_i(page, "width", kit::wrap_add(hw, hw));
        const std::int32_t height = kit::wrap_sub(bottom, top);
        // Equal quartiles would give a height of 0, so a box is drawn at least 2 pixels high and
        // stays visible.
        common::attr_i(page, "height", height < 3 ? 2 : height);
        common::attr_color(page, "fill", g.colour);
        common::attr_f2(page, "fill-opacity", g.fill_opacity);
        page += " rx=\"3\"";
    }
    common::attr_color(page, "stroke", g.colour);
    common::attr_f2(page, "stroke-width", g.stroke_width);
    page += "/>";

    // Written after the box so that it lies on top. It spans the full box width even when the box
    // is notched, not just the waist.
    page += "<line";
    common::attr_i(page, "x1", left);
    common::attr_i(page, "y1", ymed);
    common::attr_i(page, "x2", right);
    common::attr_i(page, "y2", ymed);
    common::attr_color(page, "stroke", g.colour);
    page += " stroke-width=\"2.4\"/>";
}

void draw_outliers_vertical(common::Frame& f, std::int32_t center_x, std::span<const double> outliers,
                            std::uint32_t colour, double radius, double y_min, double span) {
    std::string& page = f.page;
    for (double v : outliers) {
        page += "<circle";
        common::attr_i(page, "cx", center_x);
        common::attr_i(page, "cy", row_of(f, y_min, span, v));
        common::attr_f2(page, "r", radius);
        common::attr_color(page, "fill", colour);
        page += " fill-opacity=\"0.75\" stroke=\"#fff\" stroke-width=\"0.8\"/>";
    }
}

}  // namespace tarn::boxplot
