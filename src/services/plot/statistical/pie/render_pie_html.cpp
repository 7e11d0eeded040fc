/*
 * Turns a chart request into a finished page. render_pie_html has picture choose a renderer by
 * variant, then hands the SVG and the hover slots, turned to JSON, to the page shell. Variants
 * that are a single pie with other settings go through single_pie, which adjusts a PiePiece and
 * lets the basic renderer draw it, while nested places two pies in one box itself. The request is
 * never changed: adjustments go into a piece, a local pull list or a copy of the spec.
 */
#include "services/plot/statistical/pie/render_pie_html.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/pie/basic.h"
#include "services/plot/statistical/pie/common.h"
#include "services/plot/statistical/pie/nightingale.h"
#include "services/plot/statistical/pie/subplots.h"
#include "services/plot/statistical/pie/waffle.h"

namespace tarn::pie {
namespace {

constexpr double UP = -std::numbers::pi / 2.0;
constexpr double TURN = 2.0 * std::numbers::pi;
constexpr double AUTO_PULL = 0.18;

// Zero, a negative number and NaN all fail the comparison and so count as no hole given, which
// leaves the variant's own default.
double hole_or(double hole, double fallback) { return hole > 0.0 ? hole : fallback; }

// Exploded without a pull list: the slice of the request's largest value
// (the first of equal largest) is pulled, wherever the sort puts it.
std::vector<double> automatic_pull(const PieSpec& spec) {
    // Slices need both a label and a value, so n is the shorter length, yet the search below
    // covers all values. If the largest has no label, its index matches no drawn slice and nothing
    // is pulled.
    const std::size_t n = std::min(spec.labels.size(), spec.values.size());
    const std::size_t count = spec.values.size();
    std::size_t best = count;
    for (std::size_t i = 0; i < count; ++i) {
        // While best equals count nothing has been found, and the first value that is not NaN is
        // taken. After that only a strictly larger value replaces it: 3, 7, 7 gives index 1. A
        // later NaN compares false and is passed over.
        if (best == count ? !std::isnan(spec.values[i]) : spec.values[i] > spec.values[best]) best = i;
    }
    std::vector<double> pull(n, 0.0);
    const auto order = tarn::common::sort_indices(spec.values, n, spec.labels, spec.sort_order);
    // The pull list goes by drawn position, the search by request index, and order translates
    // between them. With values 10, 30, 20 drawn in the order 1, 2, 0, the largest is index 1, so
    // pull[0] is set.
    for (std::size_t k = 0; k < order.size() && k < n; ++k) {
        if (order[k] == best) pull[k] = AUTO_PULL;
    }
    return pull;
}

// Negative, NaN and infinite values are left out, so one bad entry cannot spoil the sum: 5, -2,
// NaN and 7 give 12. Values without a label still count.
double kpi_total(const PieSpec& spec) {
    double total = 0.0;
    for (double v : spec.values) {
        if (std::isfinite(v) && v >= 0.0) total += v;
    }
    return total;
}

// Donut, exploded, semi, kpi and pattern: one pie with its legend filling the picture.
std::string single_pie(const PieSpec& spec) {
    // The piece starts with the basic pie's layout, and each case overrides only what its variant
    // needs.
    PiePiece piece = basic::whole_piece(spec);
    std::vector<double> pull = spec.pull;
    switch (spec.variant) {
        case PieVariant::Donut: piece.inner_radius_ratio = hole_or(spec.inner_radius_ratio, 0.55); break;
        case PieVariant::Exploded:
            // A pull list in the request wins over the automatic one.
            if (pull.empty()) pull = automatic_pull(spec);
            break;
        case PieVariant::Semi:
            piece.inner_radius_ratio = hole_or(spec.inner_radius_ratio, 0.45);
            // Angles grow clockwise on screen, so half a turn from pi runs from the left over the
            // top to the right.
            piece.start_angle = std::numbers::pi;
            piece.span = std::numbers::pi;
            break;
        case PieVariant::Kpi:
            piece.inner_radius_ratio = hole_or(spec.inner_radius_ratio, 0.62);
            if (piece.center_text.empty()) piece.center_text = kpi_text(kpi_total(spec));
            if (piece.center_subtext.empty()) piece.center_subtext = "TOTAL";
            break;
        case PieVariant::Pattern:
            if (piece.pattern.empty()) piece.pattern = "stripes";
            break;
        default: break;
    }
    return basic::render_piece(spec, piece, pull);
}

// Two rings: the request's values outside, the secondary values inside its hole.
std::string nested(const PieSpec& spec) {
    // Only when both lists are empty does the basic pie stand in; with one of them filled, that
    // ring is drawn alone.
    if (spec.values.empty() && spec.secondary_values.empty()) return basic::render(spec);
    const std::int32_t width = std::max<std::int32_t>(spec.width, 420);
    const std::int32_t height = std::max<std::int32_t>(spec.height, 320);
    std::string out;
    out.reserve(2048);
    tarn::common::svg_open(out, width, height);
    common::write_title(out, width, spec.title);
    const double top = spec.title.empty() ? 0.0 : 30.0;
    // One number serves both rings: the outer ring's hole and the inner pie's radius scale. That
    // makes the inner rim meet the hole's edge, so the two must stay equal.
    const double hole = hole_or(spec.inner_radius_ratio, 0.55);
    if (!spec.values.empty()) {
        PiePiece outer;
        outer.y = top;
        outer.width = width;
        outer.height = height - top;
        outer.inner_radius_ratio = hole;
        outer.start_angle = UP;
        outer.span = TURN;
        outer.legend = true;
        common::render_pie_svg(out, spec, spec.labels, spec.values, {}, outer);
    }
    if (!spec.secondary_values.empty()) {
        PiePiece inner;
        inner.center_text = spec.center_text;
        inner.center_subtext = spec.center_subtext;
        inner.y = top;
        // The outer pie has a legend and so takes the left 0.62 of its box. The inner one has
        // none, and its box is cut to that same share to keep both centres together: 446.4 px at a
        // width of 720.
        inner.width = 0.62 * width;
        inner.height = height - top;
        inner.inner_radius_ratio = 0.4;
        inner.radius_scale = hole;
        // Colours and hatches carry on after the outer ring's: with three outer values the inner
        // ring starts at number 3.
        inner.color_offset = spec.values.size();
        inner.index_offset = spec.values.size();
        inner.start_angle = UP;
        inner.span = TURN;
        const auto& labels = spec.secondary_labels.empty() ? spec.labels : spec.secondary_labels;
        common::render_pie_svg(out, spec, labels, spec.secondary_values, {}, inner);
    } else if (!spec.center_text.empty()) {
        // The centre text normally travels with the inner piece. Without an inner ring it is
        // written here, at 0.31 of the width, the middle of the pie's 0.62 share.
        out += R"(<text class="tw-val" x=")";
        kit::put_int(out, kit::sat_i32(0.31 * width));
        out += R"(" y=")";
        kit::put_int(out, kit::sat_i32(top + 0.52 * (height - top)));
        out += R"(" text-anchor="middle" dominant-baseline="central" font-family="-apple-system,Arial,sans-serif" )"
               R"(font-weight="800" font-size="22" fill="#1a202c">)";
        kit::escape_xml(out, spec.center_text);
        out += "</text>";
    }
    out += "</svg>";
    return out;
}

std::string picture(const PieSpec& spec) {
    switch (spec.variant) {
        case PieVariant::Basic: return basic::render(spec);
        case PieVariant::Subplots: return subplots::render(spec);
        case PieVariant::Proportional: {
            // The spec is read-only here, so the flag that makes the subplots scale their radii is
            // set on a copy.
            PieSpec scaled = spec;
            scaled.proportional = true;
            return subplots::render(scaled);
        }
        case PieVariant::Nested: return nested(spec);
        case PieVariant::Nightingale: return nightingale::render(spec);
        case PieVariant::Waffle: return waffle::render(spec);
        default: return single_pie(spec);
    }
}

}  // namespace

// The unit is chosen by the absolute value while the signed total is printed, so negative totals
// shorten the same way: -2500 gives -2.5K, 1234567 gives 1.2M and 250 stays 250.
std::string kpi_text(double total) {
    const double a = std::fabs(total);
    std::string text;
    if (a >= 1e9) {
        kit::put_fixed(text, total / 1e9, 1);
        text += 'B';
    } else if (a >= 1e6) {
        kit::put_fixed(text, total / 1e6, 1);
        text += 'M';
    } else if (a >= 1000.0) {
        kit::put_fixed(text, total / 1000.0, 1);
        text += 'K';
    } else if (a >= 100.0) {
        kit::put_fixed(text, total, 0);
    } else {
        kit::put_fixed(text, total, 1);
    }
    return text;
}

std::string render_pie_html(const PieSpec& spec) {
    const std::string svg = picture(spec);
    return hover::build_chart_html(spec.title, svg, hover::slots_to_json(spec.hover_json));
}

}  // namespace tarn::pie
