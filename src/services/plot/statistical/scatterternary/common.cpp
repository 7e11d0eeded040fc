/*
 * Places compositions on the page and writes the parts of a ternary picture around the points. The
 * geometry is worked out once from the picture's size and title, and the grid, outline and corner
 * names are all derived from it, so they agree with the points. The parts are appended to one
 * string: open_svg must come first and finalize last. The flag from axis_labels has to reach
 * finalize, or the names are marked for fitting without the fitting being added.
 */
#include "services/plot/statistical/scatterternary/common.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/left_out_note.h"
#include "services/plot/statistical/common/name_fit.h"

namespace tarn::scatterternary::common {
namespace {

void point(std::string& svg, const Position& p) {
    kit::put_f2(svg, p.x);
    svg += ',';
    kit::put_f2(svg, p.y);
}

// The text is escaped but the anchor is written as it stands, so it must be a plain SVG keyword.
void corner_title(std::string& svg, double x, double y, std::string_view anchor, std::string_view text, bool fitted) {
    svg += "<text x=\"";
    kit::put_f2(svg, x);
    svg += "\" y=\"";
    kit::put_f2(svg, y);
    svg += "\" text-anchor=\"";
    svg += anchor;
    svg += "\" font-family=\"Arial,sans-serif\" font-size=\"12\" font-weight=\"600\" fill=\"#334155\"";
    svg += fitted ? " class=\"tw-nm\">" : ">";
    kit::escape_xml(svg, text);
    svg += "</text>";
}

}  // namespace

TernaryGeometry geometry_of(const TernarySpec& spec) {
    const double w = spec.width;
    const double h = spec.height;
    const double top = spec.title.empty() ? 10.0 : 40.0;
    TernaryGeometry g;
    // The tighter of two limits: the width less 112 for the sides, and the height below the title
    // less 56 for the foot. A titled picture of 700 by 640 allows 588 and about 628, so the side
    // is 588, the left corner at 56 and the base near 549.
    g.side = std::min(w - 112, (h - top - 56) / K);
    g.left = (w - g.side) / 2;
    g.base = top + K * g.side;
    return g;
}

Position place(const TernaryGeometry& g, double a, double b, double c) {
    const double sum = a + b + c;
    const double s = sum > 1e-12 ? sum : 1e-12;  // NaN fails the test too
    // The first share lifts the point towards the apex, the second moves it right, and the third
    // counts only through the sum. The row 2, 1, 1 has shares 0.5, 0.25 and 0.25 and lands at half
    // the side and half the height.
    return {g.left + g.side * (b / s + 0.5 * a / s), g.base - K * g.side * a / s};
}

// The sum is tested as well because finite shares can overflow: three of 1e308 add up to infinity.
// NaN fails the first tests.
bool composes(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && a >= 0 && b >= 0 && c >= 0 &&
           a + b + c > 0 && std::isfinite(a + b + c);
}

// At 22 below the base the note stays inside the 56 pixels that geometry_of keeps free under the
// triangle.
void left_out_note(std::string& svg, const TernaryGeometry& g, std::size_t left, std::size_t rows) {
    // Under the bottom corners' names, from the triangle's left corner.
    tarn::common::put_left_out_note(svg, std::max(g.left, 8.0), g.base + 22, left, rows, "row", "rows",
                                    "a share below 0, not a number or all 0");
}

// Leaves the svg element open, so that what is appended before finalize lands inside the picture.
void open_svg(std::string& svg, const TernarySpec& spec) {
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"";
    kit::put_int(svg, spec.width);
    svg += "\" height=\"";
    kit::put_int(svg, spec.height);
    svg += "\" viewBox=\"0 0 ";
    kit::put_int(svg, spec.width);
    svg += ' ';
    kit::put_int(svg, spec.height);
    svg += '"';
    kit::put_layout(svg, kit::LAYOUT_NONE);
    svg += "><rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";
    // The same test in geometry_of moves the triangle's top from 40 up to 10, so the two must
    // agree on when a title is drawn.
    if (spec.title.empty()) return;
    svg += "<text x=\"";
    kit::put_int(svg, spec.width / 2);
    svg +=
        "\" y=\"22\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"15\" "
        "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
    kit::escape_xml(svg, spec.title);
    svg += "</text>";
}

void gridlines(std::string& svg, const TernaryGeometry& g) {
    for (double t : {0.2, 0.4, 0.6, 0.8}) {
        // Each pair holds one share at t and lets the other two trade places from edge to edge. At
        // t = 0.2 the first line runs from (0.2, 0, 0.8) to (0.2, 0.8, 0), a level line a fifth of
        // the way up.
        const Position ends[3][2] = {
            {place(g, t, 0, 1 - t), place(g, t, 1 - t, 0)},
            {place(g, 1 - t, t, 0), place(g, 0, t, 1 - t)},
            {place(g, 1 - t, 0, t), place(g, 0, 1 - t, t)},
        };
        for (const auto& line : ends) {
            svg += "<line x1=\"";
            kit::put_f2(svg, line[0].x);
            svg += "\" y1=\"";
            kit::put_f2(svg, line[0].y);
            svg += "\" x2=\"";
            kit::put_f2(svg, line[1].x);
            svg += "\" y2=\"";
            kit::put_f2(svg, line[1].y);
            svg += "\" stroke=\"#e2e8f0\" stroke-width=\"0.6\"/>";
        }
    }
}

// The corners are those that place gives for a row with a single non-zero share. Without a fill,
// the outline does not hide what was drawn before it.
void triangle_outline(std::string& svg, const TernaryGeometry& g) {
    svg += "<polygon points=\"";
    point(svg, {g.left + g.side / 2, g.base - K * g.side});
    svg += ' ';
    point(svg, {g.left + g.side, g.base});
    svg += ' ';
    point(svg, {g.left, g.base});
    svg += "\" fill=\"none\" stroke=\"#334155\" stroke-width=\"1.4\"/>";
}

bool axis_labels(std::string& svg, const TernaryGeometry& g, const TernarySpec& spec) {
    // The apex's name stands beside the apex, level with it: above it, it
    // would meet the title (or pass the picture's top without one).
    const Position apex{g.left + g.side / 2 + 9, g.base - K * g.side + 4};
    const Position right{g.left + g.side + 8, g.base + 4};
    const Position left{g.left - 8, g.base + 4};
    // Bold names run about a tenth wider than the plain ones the bound is for.
    constexpr double NAME_PX = 12 * 1.1;
    // The direction is -1 for the left name because its text ends at its x, and must match the
    // "end" anchor it is written with below.
    const tarn::common::NameBox boxes[] = {
        tarn::common::name_box(spec.x_label, apex.x, apex.y, 1, NAME_PX),
        tarn::common::name_box(spec.y_label, right.x, right.y, 1, NAME_PX),
        tarn::common::name_box(spec.z_label, left.x, left.y, -1, NAME_PX)};
    // The picture's edges are drawn in by 2 pixels for this test. One result serves all three
    // names, so they are marked together or not at all.
    const bool fitted = tarn::common::boxes_crowd(boxes, {2, 2, static_cast<double>(spec.width) - 2,
                                                          static_cast<double>(spec.height) - 2});
    corner_title(svg, apex.x, apex.y, "start", spec.x_label, fitted);
    corner_title(svg, right.x, right.y, "start", spec.y_label, fitted);
    corner_title(svg, left.x, left.y, "end", spec.z_label, fitted);
    return fitted;
}

std::string finalize(std::string&& svg, const TernarySpec& spec, bool fitted) {
    svg += "</svg>";
    // Added after the closing tag, so it stands beside the picture and not in it.
    if (fitted) tarn::common::put_name_fit(svg, ".tw-nm");
    const std::string hover = hover::slots_to_json(spec.hover);
    std::string page = hover::build_chart_html(spec.title, svg, hover);
    // The page has been built by now, so the picture's text can be let go; this must not move
    // above the call that reads it.
    svg = std::string();
    return page;
}

}  // namespace tarn::scatterternary::common
