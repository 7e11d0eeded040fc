/*
 * Provides the steps that the lollipop renderers put together: sorted marks, a plot scale, SVG
 * fragments and the closing of the page. A renderer calls prepare first and stops when it gives
 * nothing, then opens a page, appends to that one growing string and passes it to finalize. Pixel
 * positions are summed in 64 bits and narrowed last, so extreme sizes are held at the 32-bit
 * limits instead of overflowing. GroupRanks keeps views into the prepared groups, so the Prepared
 * must outlive it.
 */
#include "services/plot/statistical/lollipop/common.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::lollipop::common {
namespace {

// The cut comes before the escaping, so the limit counts bytes of the label itself and an entity
// such as &amp; is never split.
void short_label(std::string& page, std::string_view label, std::size_t limit) {
    kit::escape_xml(page, kit::utf8_cut(label, limit));
}

}  // namespace

std::optional<Prepared> prepare(const LollipopSpec& spec) {
    const std::size_t count = std::min(spec.labels.size(), spec.values.size());
    if (count == 0) return std::nullopt;
    Prepared p;
    p.count = count;
    // Groups count only when there is exactly one per mark. With 5 labels, 4 values and 4 groups
    // there are 4 marks and the groups are used; with 5 groups they are dropped and colours go by
    // position instead.
    if (spec.groups.size() == count) {
        auto sorted = tarn::common::apply_sort_groups(spec.labels, spec.values, spec.groups, spec.sort_order);
        p.labels = std::move(sorted.labels);
        p.values = std::move(sorted.values);
        p.groups = std::move(sorted.groups);
    } else {
        auto sorted = tarn::common::apply_sort(spec.labels, spec.values, spec.sort_order);
        p.labels = std::move(sorted.labels);
        p.values = std::move(sorted.values);
    }
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (std::size_t i = 0; i < count; ++i) {
        const double v = p.values[i];
        // Only NaN differs from itself. If no value is left, the range stays at +inf and -inf,
        // which columns() turns into 0 and 0 by comparing both ends with 0.
        if (v != v) continue;
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    p.min = lo;
    p.max = hi;
    return p;
}

std::size_t page_room(const LollipopSpec& spec, std::size_t fixed) {
    // A mark takes its stem, its dot and a label: about 480 bytes.
    return tarn::common::page_reserve(std::min(spec.labels.size(), spec.values.size()), 480, fixed);
}

LollipopCanvas open(const LollipopSpec& spec, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom) {
    LollipopCanvas c;
    c.page.reserve(page_room(spec, 4096));
    c.left = left;
    c.top = top;
    c.plot_w = kit::clamp_i32(std::int64_t{spec.width} - left - right);
    c.plot_h = kit::clamp_i32(std::int64_t{spec.height} - top - bottom);
    tarn::common::svg_open_rescalable(c.page, spec.width, spec.height, left, top, c.plot_w, c.plot_h,
                                      kit::LAYOUT_LINES);
    tarn::common::svg_title(c.page, spec.title, spec.width / 2, 26);
    return c;
}

// Stem and dot of a mark carry the same attributes, so either one identifies it. The label is
// written whole here, although the visible text is cut.
void data_attrs(std::string& page, const Prepared& p, std::size_t i) {
    page += " data-idx=\"";
    kit::put_int(page, kit::clamp_i32(static_cast<std::int64_t>(i)));
    page += "\" data-y=\"";
    kit::put_f2(page, p.values[i]);
    page += "\" data-lbl=\"";
    kit::escape_xml(page, p.labels[i]);
    page += '"';
}

void stem(std::string& page, const Prepared& p, std::size_t i, std::int32_t x1, std::int32_t y1, std::int32_t x2,
          std::int32_t y2, std::uint32_t color, std::string_view rest) {
    page += "<line";
    data_attrs(page, p, i);
    page += " x1=\"";
    kit::put_int(page, x1);
    page += "\" y1=\"";
    kit::put_int(page, y1);
    page += "\" x2=\"";
    kit::put_int(page, x2);
    page += "\" y2=\"";
    kit::put_int(page, y2);
    page += "\" stroke=\"";
    kit::put_hex_color(page, color);
    page += '"';
    page += rest;
}

void dot(std::string& page, const Prepared& p, std::size_t i, std::int32_t cx, std::int32_t cy, int r,
         std::uint32_t color) {
    page += "<circle";
    data_attrs(page, p, i);
    page += " cx=\"";
    kit::put_int(page, cx);
    page += "\" cy=\"";
    kit::put_int(page, cy);
    page += "\" r=\"";
    kit::put_int(page, r);
    page += "\" fill=\"";
    kit::put_hex_color(page, color);
    page += "\"/>";
}

void x_tick_label(std::string& page, std::int32_t x, std::int32_t y, std::string_view label) {
    page += "<text x=\"";
    kit::put_int(page, x);
    page += "\" y=\"";
    kit::put_int(page, y);
    page += "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" "
            "fill=\"#6b7280\" class=\"tw-xt\">";
    short_label(page, label, 12);
    page += "</text>";
}

void x_tick_label_rotated(std::string& page, std::int32_t x, std::int32_t y, std::string_view label) {
    page += "<text x=\"";
    kit::put_int(page, x);
    page += "\" y=\"";
    kit::put_int(page, y);
    page += '"';
    // Together with the end anchor, the turn makes the text rise from the lower left and finish at
    // its mark.
    tarn::common::attr_rotate(page, -40, static_cast<double>(x), static_cast<double>(y), tarn::common::TURN_INT);
    page += " text-anchor=\"end\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"9\" "
            "fill=\"#6b7280\" class=\"tw-xt\">";
    short_label(page, label, 16);
    page += "</text>";
}

std::int32_t Columns::x(std::size_t i) const {
    // Half a slot is added to reach the centre: with left 56 and slots 82.4 wide, mark 0 stands at
    // 97.
    return px(left + kit::sat_i32(static_cast<double>(i) * slot + slot * 0.5));
}

// With lo 0, span 50, a plot 366 high and its bottom at 408, the value 25 lies 183 above the
// bottom, at 225.
std::int32_t Columns::y(double v) const { return px(bottom - kit::sat_i32((v - lo) / span * plot_h)); }

Columns columns(const Prepared& p, const LollipopCanvas& c) {
    Columns k;
    // Zero is always part of the scale. Values from -20 to -5 give lo -20 and a top of 0, so the
    // zero line is the plot's upper edge.
    k.lo = std::min(p.min, 0.0);
    // At least a unit tall, unless that would press every stick into the
    // baseline; NaN takes the unit.
    k.span = tarn::common::floored_top(std::max(p.max, 0.0) - k.lo, 0.0, 1.0, c.plot_h);
    // Written as a negation so that NaN is caught as well as 0; y() divides by the span.
    if (!(k.span > 0)) k.span = 1;
    // The count cannot be 0 here when p comes from prepare, which gives nothing for an empty
    // input.
    k.slot = static_cast<double>(c.plot_w) / static_cast<double>(p.count);
    k.plot_h = c.plot_h;
    k.left = c.left;
    k.bottom = std::int64_t{c.top} + c.plot_h;
    return k;
}

// 28 marks give 2, 30 give 3. The lower bound of 1 matters because callers take a remainder by
// this step.
std::size_t label_step(std::size_t count) { return std::max<std::size_t>(1, count / 14 + (count % 14 != 0)); }

ColumnPicture column_picture(const LollipopSpec& spec, const Prepared& p) {
    // The bottom margin grows from 52 to 72 at 8 marks, the same limit at which category_label
    // starts turning its labels; the two must change together.
    ColumnPicture out{open(spec, 56, 42, 20, p.count >= 8 ? 72 : 52)};
    out.columns = columns(p, out.canvas);
    out.label_y = px(out.columns.bottom + 14);
    out.label_step = label_step(p.count);
    value_axis(out.canvas.page, out.canvas, out.columns.lo, out.columns.span, spec.gridlines, spec.y_label);
    // The ranks view p.groups, so the returned picture must not be used after p is gone.
    out.ranks = rank_groups(p.groups);
    return out;
}

void category_label(std::string& page, std::size_t count, std::int32_t x, std::int32_t y, std::string_view label) {
    if (count >= 8) {
        x_tick_label_rotated(page, x, y, label);
    } else {
        x_tick_label(page, x, y, label);
    }
}

void value_axis(std::string& page, const LollipopCanvas& c, double lo, double span, bool grid_visible,
                std::string_view y_label, bool axis_lines) {
    const std::int64_t bottom = std::int64_t{c.top} + c.plot_h;
    const double plot_h = c.plot_h;
    for (int k = 0; k <= 5; ++k) {
        tarn::common::svg_hgrid_vis(page, c.left, px(std::int64_t{c.left} + c.plot_w),
                                    px(bottom - kit::sat_i32(k * plot_h / 5)), grid_visible);
    }
    tarn::common::svg_y_label(page, y_label, 12, c.top, c.plot_h);
    // One number form is chosen for the whole axis, so that the six ticks are written alike; lo 0
    // and span 50 give 0, 10, 20 up to 50.
    const kit::TickForm form = tarn::common::y_tick_form(lo, lo + span, 5);
    for (int k = 0; k <= 5; ++k) {
        const double f = k / 5.0;
        tarn::common::svg_tick_y(page, px(std::int64_t{c.left} - 4), px(bottom + 4 - kit::sat_i32(f * plot_h)),
                                 lo + span * f, form);
    }
    if (axis_lines) tarn::common::svg_axis_lines(page, c.left, c.top, c.plot_w, c.plot_h);
}

std::vector<std::string> unique_groups(std::span<const std::string> groups) {
    const GroupRanks ranks = rank_groups(groups);
    // Copies the names into strings of their own, so the result does not depend on the given list.
    return {ranks.names.begin(), ranks.names.end()};
}

GroupRanks rank_groups(std::span<const std::string> groups) {
    GroupRanks out;
    out.rank.reserve(groups.size());
    std::unordered_map<std::string_view, std::size_t> seen;
    for (const std::string& g : groups) {
        // A new group gets the current length of names, which is the index it is about to be
        // stored at; a known one keeps its first rank. The list b, a, b gives the names b, a and
        // the ranks 0, 1, 0.
        const auto [at, fresh] = seen.try_emplace(g, out.names.size());
        if (fresh) out.names.push_back(g);
        out.rank.push_back(at->second);
    }
    return out;
}

std::uint32_t color_for(const LollipopSpec& spec, const GroupRanks& ranks, std::size_t i) {
    const std::size_t n = spec.palette.size();
    // Must come before the remainders below, which would otherwise divide by 0.
    if (n == 0) return spec.color;
    if (!ranks.rank.empty() && i < ranks.rank.size()) return spec.palette[ranks.rank[i] % n];
    // Here i is the place after sorting, so without groups the colours follow the drawing order,
    // not the input order. With 3 entries, mark 4 takes entry 1.
    return spec.palette[i % n];
}

// Changes the page it is given, so it is to be called once, after the last mark. The fitting
// script goes after the closing tag and thus stands outside the picture.
std::string finalize(std::string& page, const LollipopSpec& spec, std::string_view fitted_names,
                     std::string_view clear) {
    page += "</svg>";
    if (!fitted_names.empty()) tarn::common::put_name_fit(page, fitted_names, clear);
    return hover::build_chart_html(spec.title, page, hover::slots_to_json(spec.hover));
}

}  // namespace tarn::lollipop::common
