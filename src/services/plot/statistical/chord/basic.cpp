#include "services/plot/statistical/chord/basic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/chord/common.h"
#include "services/plot/statistical/common/curves.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette_texts.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::chord::basic {
namespace {

// The sub-arcs of every group. Row i keeps the boundaries of the cells it
// holds (columns below both its length and n): held(i) + 1 angles, cell j
// spanning bounds[j] to bounds[j + 1]. A column the row does not hold has
// value 0, so its sub-arc is the zero-width arc at the row's last bound.
struct SubArcs {
    std::vector<std::size_t> first;  // row i's bounds start at first[i]
    std::vector<double> bounds;

    std::size_t held(std::size_t i) const { return first[i + 1] - first[i] - 1; }
    double start(std::size_t i, std::size_t j) const { return bounds[first[i] + std::min(j, held(i))]; }
    double end(std::size_t i, std::size_t j) const { return bounds[first[i] + std::min(j + 1, held(i))]; }
};

}  // namespace

void render_impl(std::string& page, const ChordSpec& spec, ChordFlags flags) {
    const std::size_t n = std::min(spec.labels.size(), spec.matrix.size());
    if (n == 0) return;
    auto held = [&](std::size_t i) { return std::min(spec.matrix[i].size(), n); };
    auto value = [&](std::size_t i, std::size_t j) { return j < held(i) ? spec.matrix[i][j] : 0.0; };

    std::vector<double> row_sum(n, 0.0);
    double total = 0.0;
    std::size_t cells = 0;
    std::size_t ribbon_cells = 0;  // held cells on or above the diagonal: the ribbons at most
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < held(i); ++j) row_sum[i] += spec.matrix[i][j];
        total += row_sum[i];
        cells += held(i);
        if (held(i) > i) ribbon_cells += held(i) - i;
    }
    // A matrix of no positive total has no flow to share the ring by: its
    // groups take equal parts of the ring, joined by no ribbon, so that the
    // page still names them (their tooltips say what they hold).
    const bool flows = total > 0.0;

    const double outer = std::max(static_cast<double>(std::min(spec.w, spec.h)) * 0.5 - 40.0, 50.0);
    const double inner = outer - spec.arc_width;
    const double cx = static_cast<double>(spec.w) * 0.5;
    const double cy = static_cast<double>(spec.h) * 0.5;
    const double gap = spec.gap_deg * std::numbers::pi / 180.0;
    const double free = 2.0 * std::numbers::pi - static_cast<double>(n) * gap;

    std::vector<double> arc_start(n), arc_end(n);
    SubArcs sub;
    sub.first.reserve(n + 1);
    sub.bounds.reserve(cells + n);
    double p = -std::numbers::pi / 2.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double span = flows ? row_sum[i] * free / total : free / static_cast<double>(n);
        arc_start[i] = p;
        arc_end[i] = p + span;
        sub.first.push_back(sub.bounds.size());
        double q = p;
        sub.bounds.push_back(q);
        const double divisor = std::max(row_sum[i], 1e-12);
        for (std::size_t j = 0; j < held(i); ++j) {
            q = q + spec.matrix[i][j] * span / divisor;
            sub.bounds.push_back(q);
        }
        p = arc_end[i] + gap;
    }
    sub.first.push_back(sub.bounds.size());

    const tarn::common::PaletteTexts colour(spec.pal);

    page.reserve(tarn::common::page_reserve(kit::sat_add_u64(flags.arc ? 0 : ribbon_cells, n), 200, 4096));
    const std::uint64_t id = hover::next_chart_id();
    // A ring is as tall as it is wide: in a window wider than it is tall it
    // may reach past the window's foot, and the window scrolls down to it.
    hover::html_prefix(page, spec.title, id, hover::SCROLLS_DOWN_STYLE);
    tarn::common::svg_open(page, spec.w, spec.h);
    if (!spec.title.empty()) {
        page += "<text x=\"";
        kit::put_f2(page, cx);
        page +=
            "\" y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"14\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }

    if (!flags.arc && flows) {
        const char* opacity = flags.ribbon ? "0.6" : "0.4";
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i; j < held(i); ++j) {
                const double v = spec.matrix[i][j];
                if (!(v > 0.0)) continue;
                page += "<path fill=\"";
                page += colour[i];
                page += "\" fill-opacity=\"";
                page += opacity;
                page += "\" d=\"";
                common::ribbon_path(page, cx, cy, inner, sub.start(i, j), sub.end(i, j), sub.start(j, i), sub.end(j, i));
                page += "\"/>";
                const double u = value(j, i);
                if (!flags.directed || i == j || !(std::fabs(v - u) > 1e-9)) continue;
                const double mid_a = (sub.start(i, j) + sub.end(i, j)) / 2.0;
                const double mid_b = (sub.start(j, i) + sub.end(j, i)) / 2.0;
                const double ax = cx + inner * std::cos(mid_a);
                const double ay = cy + inner * std::sin(mid_a);
                const double bx = cx + inner * std::cos(mid_b);
                const double by = cy + inner * std::sin(mid_b);
                const bool forward = v > u;
                const double angle = forward ? std::atan2(by - ay, bx - ax) : std::atan2(ay - by, ax - bx);
                tarn::common::push_arrowhead(page, colour[forward ? i : j], (ax + bx) / 2.0, (ay + by) / 2.0, angle,
                                             10.0);
            }
        }
    }

    // Names round the ring may run into each other (many or long) or past
    // the picture: the page then fits them.
    const auto name_at = [&](std::size_t i) {
        const double mid = (arc_start[i] + arc_end[i]) / 2.0;
        return tarn::common::name_box(spec.labels[i], cx + (outer + 14.0) * std::cos(mid),
                                      cy + (outer + 14.0) * std::sin(mid) + 4.0, std::cos(mid) >= 0.0 ? 1 : -1, 11);
    };
    bool fitted = false;
    if (spec.show_labels) {
        std::vector<tarn::common::NameBox> boxes;
        boxes.reserve(n);
        for (std::size_t i = 0; i < n; ++i) boxes.push_back(name_at(i));
        fitted = tarn::common::boxes_crowd(
            boxes, {2, 2, static_cast<double>(spec.w) - 2, static_cast<double>(spec.h) - 2});
    }
    for (std::size_t i = 0; i < n; ++i) {
        page += "<path fill=\"";
        page += colour[i];
        page += "\" data-idx=\"";
        kit::put_uint(page, i);
        page += "\" d=\"";
        common::arc_path(page, cx, cy, inner, outer, arc_start[i], arc_end[i]);
        page += "\"/>";
        if (!spec.show_labels) continue;
        const double mid = (arc_start[i] + arc_end[i]) / 2.0;
        page += "<text x=\"";
        kit::put_f2(page, cx + (outer + 14.0) * std::cos(mid));
        page += "\" y=\"";
        kit::put_f2(page, cy + (outer + 14.0) * std::sin(mid) + 4.0);
        page += std::cos(mid) >= 0.0 ? "\" text-anchor=\"start\"" : "\" text-anchor=\"end\"";
        page += " font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#374151\"";
        page += fitted ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(page, spec.labels[i]);
        page += "</text>";
    }
    page += "</svg>";
    if (fitted) tarn::common::put_name_fit(page, ".tw-nm");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hj));
}

}  // namespace tarn::chord::basic
