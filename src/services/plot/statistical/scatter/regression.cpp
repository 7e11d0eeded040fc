/*
 * Draws a scatter with a dashed fitted curve for each category group. The render function splits
 * the point indices with groups_of, then for each group draws the markers while collecting their
 * coordinates, hands these to fit_group and samples the returned Curve across the plot. A single
 * group gets its equation in a box at the top left, while several groups get a list of names in
 * the right margin. A group that has no fit still shows its markers and its name.
 */
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"
#include "services/plot/statistical/scatter/fit.h"

namespace tarn::scatter::regression {
namespace {

constexpr int CURVE_STEPS = 60;  // 61 samples over the padded x range

// Chosen once per drawing, so all groups are fitted with the same model.
enum class Model { Linear, Quadratic, Logistic };

// Words are compared exactly, and an empty or unknown one means a straight line: "cubic" gives
// Linear.
Model model_of(std::string_view type) {
    if (type == "poly2" || type == "quadratic" || type == "polynomial2") return Model::Quadratic;
    if (type == "logit" || type == "logistic") return Model::Logistic;
    return Model::Linear;
}

// The name is a view of the category text in the spec, which must outlive the group. Indices are
// in ascending order and refer to the whole data.
struct Group {
    std::string_view name;
    std::vector<std::size_t> indices;
};

// Groups in order of first appearance; the map only finds a group.
std::vector<Group> groups_of(const ScatterSpec& s, std::size_t n) {
    std::vector<Group> groups;
    // With fewer categories than points the grouping is dropped and all points form one unnamed
    // group. The loop further down can therefore read a category for each index.
    if (s.categories.size() < n) {
        groups.push_back(Group{{}, {}});
        groups[0].indices.reserve(n);
        for (std::size_t i = 0; i < n; ++i) groups[0].indices.push_back(i);
        return groups;
    }
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t i = 0; i < n; ++i) {
        // The size passed here is the position a new group is about to take, so the push must
        // follow at once. For the categories B, A, B the map gets B = 0 and A = 1, the third point
        // finds 0, and the groups hold {0, 2} and {1}.
        const auto [it, added] = index.try_emplace(s.categories[i], groups.size());
        if (added) groups.push_back(Group{s.categories[i], {}});
        groups[it->second].indices.push_back(i);
    }
    return groups;
}

// A present fit as a curve function and its equation text.
struct Curve {
    Model model = Model::Linear;
    double a = 0, b = 0, c = 0;  // linear/logistic: slope, intercept; quadratic: c0, c1, c2
    std::string equation;

    // The role of a and b depends on the model. With a = 1, b = 2, c = 3 and x = 2, the quadratic
    // gives 12 + (4 + 1) = 17, while the linear one gives 1 * 2 + 2 = 4.
    double at(double x) const {
        switch (model) {
        case Model::Quadratic: return c * x * x + (b * x + a);
        case Model::Logistic: return 1 / (1 + std::exp(-(a * x + b)));
        case Model::Linear: break;
        }
        return a * x + b;
    }
};

// Runs the chosen fit and passes its absence on. The order in which coefficients are stored here
// must match Curve::at: the quadratic puts its constant term in a, the other two put their slope
// there and leave c at 0.
std::optional<Curve> fit_group(Model model, std::span<const double> x, std::span<const double> y) {
    Curve c;
    c.model = model;
    if (model == Model::Quadratic) {
        const auto f = fit_poly2(x, y);
        if (!f) return std::nullopt;
        c.a = f->c0;
        c.b = f->c1;
        c.c = f->c2;
        c.equation = "y = ";
        kit::put_fixed3(c.equation, f->c2);
        c.equation += "x\xC2\xB2 + ";
        kit::put_fixed3(c.equation, f->c1);
        c.equation += "x + ";
        kit::put_fixed3(c.equation, f->c0);
    } else if (model == Model::Logistic) {
        const auto f = fit_logistic(x, y);
        if (!f) return std::nullopt;
        c.a = f->slope;
        c.b = f->intercept;
        c.equation = "p = \xCF\x83(";
        kit::put_fixed3(c.equation, f->intercept);
        c.equation += " + ";
        kit::put_fixed3(c.equation, f->slope);
        c.equation += "x)";
    } else {
        const auto f = fit_linear(x, y);
        if (!f) return std::nullopt;
        c.a = f->slope;
        c.b = f->intercept;
        c.equation = "y = ";
        kit::put_fixed3(c.equation, f->slope);
        c.equation += "x + ";
        kit::put_fixed3(c.equation, f->intercept);
        c.equation += "   R\xC2\xB2 = ";
        kit::put_fixed3(c.equation, f->r2);
    }
    return c;
}

}  // namespace

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    if (n == 0) return {};
    Extent ex, ey;
    point_extents(s, n, ex, ey);
    const std::vector<Group> groups = groups_of(s, n);
    const bool single = groups.size() == 1;
    // Several groups give up another 100 of width for the list of names: a page 900 wide has a
    // plot of 824 for one group and 724 for more.
    const std::int32_t pw = kit::wrap_sub(s.width, single ? 76 : 176);
    Plot p = open_plot(s, pw, padded_scale(ex, ey), n * BYTES_PER_POINT + PAGE_BYTES);
    std::string& out = p.frame.page;
    const Model model = model_of(s.regression_type);
    std::vector<double> gx, gy;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // The group's position g is its palette index here and its row in the name list below,
        // which keeps the two in step.
        const auto marker_colour =
            common::hex6(single ? (s.color_hex != 0 ? s.color_hex : DEFAULT_POINT_COLOUR) : palette_colour(s, g));
        // A lone curve takes color_high to stand apart from its markers; among several groups it
        // shares the marker colour to show which group it belongs to.
        const auto curve_colour = single ? common::hex6(s.color_high) : marker_colour;
        // Without this, the points of earlier groups would enter the fit of the present one. The
        // buffers keep their memory between groups.
        gx.clear();
        gy.clear();
        for (std::size_t i : groups[g].indices) {
            open_point(out, i);
            attr_f2(out, "data-x", s.x[i]);
            attr_f2(out, "data-y", s.y[i]);
            if (i < s.labels.size()) attr_text(out, "data-lbl", s.labels[i]);
            out += '>';
            common::draw_marker(out, s.symbol, p.px_scaled(s.x[i]), p.py_scaled(s.y[i]), s.point_size, s.stroke_width,
                                0.55, common::hex6_view(marker_colour), common::hex6_view(marker_colour));
            out += "</g>";
            gx.push_back(s.x[i]);
            gy.push_back(s.y[i]);
        }
        // No curve results when the group is too small or its system is degenerate, for instance
        // one point with the linear model.
        const std::optional<Curve> curve = fit_group(model, gx, gy);
        if (curve) {
            out += "<path fill=\"none\" stroke=\"#";
            out += common::hex6_view(curve_colour);
            out += "\" stroke-width=\"2.4\" stroke-dasharray=\"6,4\" stroke-linecap=\"round\" d=\"";
            for (int k = 0; k <= CURVE_STEPS; ++k) {
                // The samples span the padded range of the whole plot, not the group's own x
                // values, so a curve may run on past its points. With x0 = 0 and xspan = 12 the
                // step is 0.2 and the last sample, k = 60, is at 12.
                const double xk = p.scale.x0 + k * (p.scale.xspan / CURVE_STEPS);
                out += k == 0 ? 'M' : 'L';
                kit::put_int(out, p.px_scaled(xk));
                out += ' ';
                kit::put_int(out, p.py_scaled(curve->at(xk)));
            }
            out += "\"/>";
            if (single) {
                // The length is in bytes, so a character of two bytes counts twice. At 7 per byte
                // plus 14 of padding, an equation of 24 bytes gets a box 182 wide.
                const std::int64_t len = static_cast<std::int64_t>(curve->equation.size());
                out += "<rect x=\"";
                kit::put_int(out, PLOT_LEFT + 6);
                out += "\" y=\"";
                kit::put_int(out, PLOT_TOP + 5);
                out += "\" rx=\"4\" width=\"";
                kit::put_int(out, kit::wrap_add(14, 7 * len));
                out += "\" height=\"20\" fill=\"#0f172a\" fill-opacity=\"0.78\" stroke=\"#";
                out += common::hex6_view(curve_colour);
                out += "\" stroke-width=\"1\"/><text x=\"";
                kit::put_int(out, PLOT_LEFT + 12);
                out += "\" y=\"";
                kit::put_int(out, PLOT_TOP + 18);
                out += "\" font-family=\"Menlo,Consolas,monospace\" font-size=\"11\" fill=\"#e0e7ff\">";
                kit::escape_xml(out, curve->equation);
                out += "</text>";
            }
        }
        // This stands outside the test for a curve, so a group without a fit is still named. The
        // row comes from g, which means that a group with an empty name leaves its row blank.
        if (!single && !groups[g].name.empty()) {
            const std::int32_t x = kit::wrap_add(kit::wrap_add(PLOT_LEFT, pw), 14);
            const std::int32_t y = kit::wrap_add(PLOT_TOP, static_cast<std::int64_t>(g) * 20);
            out += "<rect x=\"";
            kit::put_int(out, x);
            out += "\" y=\"";
            kit::put_int(out, y);
            out += "\" width=\"11\" height=\"11\" rx=\"2\" fill=\"#";
            out += common::hex6_view(marker_colour);
            out += "\"/><text x=\"";
            kit::put_int(out, kit::wrap_add(x, 16));
            out += "\" y=\"";
            kit::put_int(out, kit::wrap_add(y, 10));
            out += "\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#374151\">";
            kit::escape_xml(out, groups[g].name);
            out += "</text>";
        }
    }
    // The page is moved out with p, so this has to come after the last append through out.
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::regression
