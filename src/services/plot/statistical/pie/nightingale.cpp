#include "services/plot/statistical/pie/nightingale.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/radial_labels.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/pie/common.h"

namespace tarn::pie::nightingale {
namespace {

constexpr std::size_t SECTOR_LABEL_BYTES = 10;
constexpr int RINGS = 5;
// The widest a digit of a ring's value (9 pixels of Arial) is drawn.
constexpr double RING_CHAR_WIDTH = 5.5;
// A digit of a wedge's value (9 pixels of Arial) as drawn, and the size the
// page's own rules draw the value at.
constexpr double VALUE_DIGIT_WIDTH = 5.0;
constexpr double VALUE_SIZE = 12;

// The angle of (x, y) as std::atan2(y, x) gives it, within 0.004 radians:
// enough to tell which wedge a point of a text stands in, at a fraction of
// the cost.
double rough_angle(double y, double x) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (!(ax + ay > 0.0)) return 0.0;
    const double z = std::min(ax, ay) / std::max(ax, ay);
    double a = z * (std::numbers::pi / 4.0 + 0.273 * (1.0 - z));
    if (ay > ax) a = std::numbers::pi / 2.0 - a;
    if (x < 0.0) a = std::numbers::pi - a;
    return y < 0.0 ? -a : a;
}

void put_point(std::string& out, double x, double y) {
    kit::put_f2(out, x);
    out += ',';
    kit::put_f2(out, y);
}

}  // namespace

std::string render(const PieSpec& spec) {
    const auto sorted = tarn::common::apply_sort(spec.labels, spec.values, spec.sort_order);
    const std::size_t n = std::min(sorted.labels.size(), sorted.values.size());
    if (n == 0) return {};

    double top_value = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (sorted.values[i] > top_value) top_value = sorted.values[i];  // NaN never compares greater
    }
    const double scale = std::max(top_value, 1e-9);
    const double band = spec.title.empty() ? 0.0 : 30.0;
    const double w = spec.width, h = spec.height;
    const double cx = w * 0.5;
    const double cy = (h - band) * 0.5 + band;
    const double short_side = static_cast<double>(std::min(spec.width, spec.height));
    double outer = std::max(-0.3 * band + (0.5 * short_side - 56.0), 30.0);
    const double step = 2.0 * std::numbers::pi / static_cast<double>(n);

    std::string out;
    out.reserve(n * 280 + 2048);
    tarn::common::svg_open(out, spec.width, spec.height);
    common::write_title(out, spec.width, spec.title);

    // Each wedge's value stands just past its tip and its name on the ring
    // beyond the longest wedge; where a long wedge's value would sit on its
    // name, or two short wedges' values on each other, the later text moves
    // outward along its ray: the values first (off the rings' values), then
    // the names off them. Where the names so placed would stand past the
    // picture's edges or into the title's band, the rose is drawn smaller
    // until they fit.
    std::vector<double> mids(n), tips(n);
    std::vector<tarn::common::RayLabel> value_rays(n), name_rays(n);
    std::vector<double> value_at(n), name_at(n);
    const tarn::common::LabelBox frame{0.0, band, w, h};
    bool show_values = spec.show_pct;
    bool crowded = false;  // whether two of the texts laid out last stand on each other
    auto lay_out = [&](double radius) {
        const double label_r = 16.0 + radius;
        std::vector<tarn::common::LabelBox> ring_boxes;
        if (spec.gridlines) {
            for (int k = 1; k <= RINGS; ++k) {
                const double base = cy - (radius * k) / RINGS - 2.0;
                const double run = tarn::common::text_run(kit::fmt_f2((k * scale) / RINGS), 9);
                ring_boxes.push_back({cx + 4.0, base - 7.0, cx + 4.0 + run, base + 2.0});
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double v = sorted.values[i];
            const double a0 = static_cast<double>(i) * step + (-std::numbers::pi / 2.0);
            mids[i] = (a0 + (step + a0)) * 0.5;
            // A value that is no number has no radius: everything placed by it
            // reads 0.00, as NaN does in the two-decimal form.
            tips[i] = std::isnan(v) ? v : radius * std::min(1.0, std::max(0.0, v / scale));
            std::string value;
            kit::put_f2(value, v);
            value_rays[i] = {mids[i], tips[i] + 12.0,
                             tarn::common::centred_box(tarn::common::text_run(value, VALUE_SIZE), VALUE_SIZE)};
            const std::string_view name = kit::utf8_cut(sorted.labels[i], SECTOR_LABEL_BYTES);
            name_rays[i] = {mids[i], label_r, tarn::common::centred_box(tarn::common::text_run(name, 11), 11)};
        }
        std::fill(name_at.begin(), name_at.end(), label_r);
        if (show_values) {
            value_at = tarn::common::place_along_rays(cx, cy, value_rays, ring_boxes, {.reach = radius});
            std::vector<tarn::common::LabelBox> values;
            values.reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                values.push_back(tarn::common::placed(cx, cy, value_rays[i], value_at[i]));
            name_at = tarn::common::place_along_rays(cx, cy, name_rays, values, {});
        }
        // How far the texts reach past the frame, on the side they reach furthest.
        double over = 0.0;
        auto reach = [&](const tarn::common::LabelBox& b) {
            over = std::max({over, frame.x0 - b.x0, b.x1 - frame.x1, frame.y0 - b.y0, b.y1 - frame.y1});
        };
        std::vector<tarn::common::LabelBox> boxes;
        boxes.reserve(2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            boxes.push_back(tarn::common::placed(cx, cy, name_rays[i], name_at[i]));
            if (show_values) boxes.push_back(tarn::common::placed(cx, cy, value_rays[i], value_at[i]));
        }
        for (const tarn::common::LabelBox& b : boxes) reach(b);
        // Two stand on each other: swept from the left, each box is held
        // against those that start before it ends.
        std::sort(boxes.begin(), boxes.end(),
                  [](const tarn::common::LabelBox& p, const tarn::common::LabelBox& q) { return p.x0 < q.x0; });
        crowded = false;
        for (std::size_t a = 0; a < boxes.size() && !crowded; ++a) {
            for (std::size_t b = a + 1; b < boxes.size() && boxes[b].x0 < boxes[a].x1 - 0.5 && !crowded; ++b)
                crowded = boxes[a].meets(boxes[b], -0.5);
        }
        return over;
    };
    // The rose gives up at most half its radius to its texts; a picture too
    // small for the values beside the names (they would stand past its
    // edges, or on each other) shows the names alone (each value stays in
    // its wedge's tooltip).
    const double drawn = outer;
    double past = 0.0;  // how far the texts last laid out reach past the frame
    auto shrink_to_fit = [&](double smallest) {
        outer = drawn;
        for (int tries = 0;; ++tries) {
            past = lay_out(outer);
            // Drawn smaller, texts that stand on each other only come closer.
            if (show_values && crowded) return false;
            if (!(past > 0.0)) return true;
            if (outer <= smallest || tries == 12) return false;
            outer = std::max(smallest, outer - std::ceil(past));
        }
    };
    if (!shrink_to_fit(0.5 * drawn) && show_values) {
        show_values = false;
        shrink_to_fit(4.0);
    }
    // Names that still stand on each other or past the picture (many
    // wedges round a small rose) are left to the page to fit: thinned,
    // shortened, each whole in its wedge's tooltip.
    const bool fit_names = crowded || past > 0.0;

    // The centre's texts are the same for every ring and sector.
    const std::string cx_text = kit::fmt_f2(cx);
    const std::string cy_text = kit::fmt_f2(cy);
    const std::string ring_x_text = kit::fmt_f2(cx + 4.0);
    const std::string_view hide = spec.gridlines ? "" : R"( style="display:none")";
    // A ring's value stands just right of the top of its ring, where the
    // wedges from the top onward reach over it when they are longer than the
    // ring: the values are written over the wedges, and such a one on a
    // light halo of its own, as a label on a mark.
    auto covered = [&](double rk, std::size_t chars) {
        const double from = std::atan2(4.0, rk + 11.0);
        const double to = std::atan2(4.0 + RING_CHAR_WIDTH * static_cast<double>(chars), rk + 2.0);
        for (std::size_t i = 0; i < n; ++i) {
            const double v = sorted.values[i];
            const double r = outer * std::min(1.0, std::max(0.0, v / scale));
            const double a0 = static_cast<double>(i) * step;
            if (r > rk + 2.0 && a0 < to && a0 + step > from) return true;
        }
        return false;
    };
    std::string over_wedges;
    for (int k = 1; k <= RINGS; ++k) {
        const double rk = (outer * k) / RINGS;
        const std::string value = kit::fmt_f2((k * scale) / RINGS);
        out += R"(<circle class="tw-gl" cx=")";
        out += cx_text;
        out += R"(" cy=")";
        out += cy_text;
        out += R"(" r=")";
        kit::put_f2(out, rk);
        out += R"(" fill="none" stroke="#e2e8f0" stroke-width="0.7")";
        out += hide;
        out += "/>";
        const bool under_wedge = covered(rk, value.size());
        std::string& to = over_wedges;
        to += R"(<text class="tw-gl" x=")";
        to += ring_x_text;
        to += R"(" y=")";
        kit::put_f2(to, cy - rk - 2.0);
        to += R"(" font-family="Arial,sans-serif" font-size="9" fill="#6b7280")";
        // A hidden value keeps its halo's style in its one style attribute.
        if (under_wedge) kit::put_text_halo(to, 0xffffff, spec.gridlines ? "" : "display:none");
        else to += hide;
        to += '>';
        to += value;
        to += "</text>";
    }

    // Whether a value's digits stand over a wedge, most often a longer one
    // beside its own (five points within their box read, not its corners,
    // which a wedge's tip may graze; past every tip none is): there they
    // stand on a halo of the card, as a ring's value over the wedges does.
    double longest = 0.0;
    for (const double tip : tips) longest = std::max(longest, tip);  // NaN never compares greater
    auto on_wedge = [&](const tarn::common::LabelBox& b) {
        const double w = b.x1 - b.x0, h = b.y1 - b.y0;
        const double mx = b.x0 + 0.5 * w - cx, my = b.y0 + 0.5 * h - cy, reach = longest + 0.5 * (w + h);
        if (!(mx * mx + my * my < reach * reach)) return false;
        static constexpr double AT[5][2] = {{0.15, 0.25}, {0.85, 0.25}, {0.5, 0.5}, {0.15, 0.75}, {0.85, 0.75}};
        for (const auto& at : AT) {
            const double dx = b.x0 + at[0] * w - cx, dy = b.y0 + at[1] * h - cy;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (!(r < longest)) continue;
            double turn = rough_angle(dy, dx) + std::numbers::pi / 2.0;
            if (turn < 0.0) turn += 2.0 * std::numbers::pi;
            if (tips[std::min(n - 1, static_cast<std::size_t>(turn / step))] > r) return true;
        }
        return false;
    };
    double narrowest = INFINITY;
    for (std::size_t i = 0; i < n; ++i)
        if (tips[i] > 0) narrowest = std::min(narrowest, step * tips[i]);
    std::string value;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = sorted.values[i];
        const double a0 = static_cast<double>(i) * step + (-std::numbers::pi / 2.0);
        const double a1 = step + a0;
        const double m = mids[i];
        const double r = tips[i];
        const double x0 = std::cos(a0) * r + cx, y0 = std::sin(a0) * r + cy;
        const double x1 = std::cos(a1) * r + cx, y1 = std::sin(a1) * r + cy;
        out += R"(<path data-idx=")";
        kit::put_uint(out, i);
        out += R"(" data-lbl=")";
        kit::escape_xml(out, sorted.labels[i]);
        out += R"(" data-v=")";
        kit::put_f2(out, v);
        out += R"(" d="M)";
        out += cx_text;
        out += ',';
        out += cy_text;
        out += " L";
        put_point(out, x0, y0);
        auto arc = [&](char large, double x, double y) {
            out += " A";
            kit::put_f2(out, r);
            out += ',';
            kit::put_f2(out, r);
            out += " 0 ";
            out += large;
            out += ",1 ";
            put_point(out, x, y);
        };
        if (common::whole_turn(step)) {
            // A lone sector is a whole turn: two half arcs, or nothing is drawn.
            arc('0', std::cos(m) * r + cx, std::sin(m) * r + cy);
            arc('0', x1, y1);
        } else {
            arc(step > std::numbers::pi ? '1' : '0', x1, y1);
        }
        out += R"( Z" fill=")";
        kit::put_hex_color(out, tarn::common::palette_color(spec.palette, i));
        out += R"(" fill-opacity="0.85")";
        common::put_slice_outline(out, "#1e293b", "1.2", 1.2, narrowest);
        out += R"(/><text x=")";
        kit::put_f2(out, std::cos(m) * name_at[i] + cx);
        out += R"(" y=")";
        kit::put_f2(out, std::sin(m) * name_at[i] + cy + 3.0);
        out += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="11" fill="#374151")";
        out += fit_names ? R"( class="tw-nm">)" : ">";
        kit::escape_xml(out, kit::utf8_cut(sorted.labels[i], SECTOR_LABEL_BYTES));
        out += "</text>";
        if (show_values) {
            const double rv = value_at[i];
            out += R"(<text class="tw-val" x=")";
            kit::put_f2(out, std::cos(m) * rv + cx);
            out += R"(" y=")";
            kit::put_f2(out, std::sin(m) * rv + cy + 3.0);
            out += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" fill="#475569")";
            // The digits' own box: they stand 3.5 px above and 3 px below the ray.
            const double px = std::cos(m) * rv + cx, py = std::sin(m) * rv + cy;
            value.clear();
            kit::put_f2(value, v);
            const double half = 0.5 * VALUE_DIGIT_WIDTH * static_cast<double>(value.size());
            if (on_wedge({px - half, py - 3.5, px + half, py + 3.0})) kit::put_text_halo(out, 0xffffff);
            out += '>';
            out += value;
            out += "</text>";
        }
    }
    out += over_wedges;
    out += "</svg>";
    if (fit_names) tarn::common::put_name_fit(out, ".tw-nm");
    return out;
}

}  // namespace tarn::pie::nightingale
