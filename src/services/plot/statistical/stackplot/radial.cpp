#include "services/plot/statistical/stackplot/radial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/finalize.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/stackplot/common.h"

namespace tarn::stackplot::radial {
namespace {

constexpr std::int32_t LEFT = 20;
constexpr std::int32_t TOP = 42;
constexpr double TWO_PI = 6.283185307179586;
constexpr double QUARTER_TURN = 1.5707963267948966;
// Cosine and sine of a quarter turn back plus 0.34: a ring's value label sits
// a little clockwise of the ring's top.
constexpr double RING_LABEL_COS = 0.3334870921408145;
constexpr double RING_LABEL_SIN = -0.9427546655283462;
constexpr std::size_t LABEL_BYTES = 10;

// The geometry of one page, fixed once.
struct Wheel {
    std::int32_t cx;
    std::int32_t cy;
    double outer;  // R
    double hole;   // h
    double depth;  // b, from the hole to the outer edge

    double radius(const Prepared& p, double v) const { return common::fraction(p, v) * depth + hole; }
};

// Cosine and sine of each spoke's angle, the first straight up.
struct Spokes {
    std::vector<double> cos;
    std::vector<double> sin;

    explicit Spokes(std::size_t n) : cos(n), sin(n) {
        for (std::size_t j = 0; j < n; ++j) {
            const double angle = (static_cast<double>(j) * TWO_PI) / static_cast<double>(n) - QUARTER_TURN;
            cos[j] = std::cos(angle);
            sin[j] = std::sin(angle);
        }
    }
};

void put_num(std::string& page, const char* before, double v) {
    page += before;
    kit::put_f2(page, v);
}

void put_whole(std::string& page, const char* before, std::int32_t v) {
    page += before;
    kit::put_int(page, v);
}

void gradients(std::string& page, const StackplotSpec& spec, std::size_t count) {
    page += "<defs>";
    for (std::size_t k = 0; k < count; ++k) {
        std::string color;
        kit::put_hex_color(color, tarn::common::palette_color(spec.palette, k));
        page += "<radialGradient id=\"twRadG";
        kit::put_uint(page, k);
        page += "\" cx=\"50%\" cy=\"50%\" r=\"65%\"><stop offset=\"0%\" stop-color=\"";
        page += color;
        page += "\" stop-opacity=\"0.45\"/><stop offset=\"100%\" stop-color=\"";
        page += color;
        page += "\" stop-opacity=\"0.92\"/></radialGradient>";
    }
    page += "</defs>";
}

// Five value rings from the hole's edge to the outer edge, all but the first
// labelled with their value. The bands are drawn over the rings, so their
// values are written after the bands (`ring_values`), over a halo of the
// card's white.
void rings(std::string& page, std::string& ring_values, const Wheel& w, const Prepared& p) {
    const double span = p.y_max - p.y_min;
    const kit::TickForm form = kit::tick_form(p.y_min, p.y_max, span * 0.25, kit::TickBase::TwoDecimals);
    for (int k = 0; k <= 4; ++k) {
        const double t = k * 0.25;
        const double r = w.depth * t + w.hole;
        put_whole(page, "<circle cx=\"", w.cx);
        put_whole(page, "\" cy=\"", w.cy);
        put_num(page, "\" r=\"", r);
        page += "\" fill=\"none\" stroke=\"#e2e8f0\" stroke-width=\"0.6\" class=\"tw-gl\"/>";
        if (k == 0) continue;
        put_num(ring_values, "<text x=\"", r * RING_LABEL_COS + w.cx + 3);
        put_num(ring_values, "\" y=\"", r * RING_LABEL_SIN + w.cy - 2);
        ring_values += "\" font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"#6b7280\" class=\"tw-yt\"";
        kit::put_text_halo(ring_values, 0xffffff);
        ring_values += '>';
        kit::put_tick(ring_values, t * span + p.y_min, form);
        ring_values += "</text>";
    }
}

// Every spoke and every label, however many. Whether the labels may run
// into each other or out of the picture `room`: the page then fits them
// (every k-th kept round the wheel, the rest in their spokes' tooltips).
bool spokes(std::string& page, const Wheel& w, const Spokes& s, const std::vector<std::string>& labels,
            const tarn::common::NameBox& room) {
    const double label_radius = w.outer + 12;
    std::vector<tarn::common::NameBox> boxes;
    boxes.reserve(s.cos.size());
    for (std::size_t j = 0; j < s.cos.size(); ++j) {
        const double c = s.cos[j];
        const double sn = s.sin[j];
        put_num(page, "<line x1=\"", w.hole * c + w.cx);
        put_num(page, "\" y1=\"", w.hole * sn + w.cy);
        put_num(page, "\" x2=\"", w.outer * c + w.cx);
        put_num(page, "\" y2=\"", w.outer * sn + w.cy);
        page += "\" stroke=\"#e2e8f0\" stroke-width=\"0.6\" class=\"tw-gl\"/>";
        const double x = c * label_radius + w.cx;
        const double y = sn * label_radius + w.cy + 3;
        const int anchor = c > 0.3 ? 1 : c < -0.3 ? -1 : 0;
        const std::string_view shown = kit::utf8_cut(labels[j], LABEL_BYTES);
        boxes.push_back(tarn::common::name_box(shown, x, y, anchor, 9));
        put_num(page, "<text x=\"", x);
        put_num(page, "\" y=\"", y);
        page += "\" text-anchor=\"";
        page += anchor > 0 ? "start" : anchor < 0 ? "end" : "middle";
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\" class=\"tw-xt\">";
        kit::escape_xml(page, shown);
        page += "</text>";
    }
    return tarn::common::boxes_crowd(boxes, room);
}

// One closed loop through the band edge at radius r(v) of every spoke.
template <class ValueAt>
void loop(std::string& page, const Wheel& w, const Spokes& s, const Prepared& p, ValueAt value_at) {
    for (std::size_t j = 0; j < s.cos.size(); ++j) {
        if (j > 0) page += 'L';
        const double r = w.radius(p, value_at(j));
        char buf[2 * kit::F2_BYTES + 1];
        char* at = kit::write_f2(buf, w.cx + r * s.cos[j]);
        *at++ = ',';
        at = kit::write_f2(at, w.cy + r * s.sin[j]);
        page.append(buf, static_cast<std::size_t>(at - buf));
    }
    page += 'Z';
}

// Each band is the ring between its outer and inner loop (even-odd fill);
// later bands are painted over earlier ones where their edges meet.
void bands(std::string& page, const StackplotSpec& spec, const Wheel& w, const Spokes& s, const Prepared& p) {
    for (std::size_t k = 0; k < p.n_series; ++k) {
        page += "<path data-idx=\"";
        kit::put_uint(page, k);
        page += "\" d=\"M";
        loop(page, w, s, p, [&](std::size_t j) { return p.high(k, j); });
        page += " M";
        loop(page, w, s, p, [&](std::size_t j) { return p.low(k, j); });
        page += "\" fill=\"url(#twRadG";
        kit::put_uint(page, k);
        page += ")\" fill-rule=\"evenodd\" stroke=\"";
        kit::put_hex_color(page, tarn::common::palette_color(spec.palette, k));
        page += "\" stroke-width=\"1\" stroke-linejoin=\"round\"/>";
    }
}

}  // namespace

std::string render(const StackplotSpec& spec) {
    const std::optional<Prepared> prepared = common::prepare(spec, false);
    if (!prepared) return {};
    const Prepared& p = *prepared;

    const std::int32_t width = spec.width;
    const std::int32_t height = spec.height;
    const std::int32_t plot_width = kit::clamp_i32(static_cast<std::int64_t>(width) - 180);
    const std::int32_t plot_height = kit::clamp_i32(static_cast<std::int64_t>(height) - 62);
    tarn::common::Frame frame =
        tarn::common::Frame::begin(spec.title, width, height, LEFT, TOP, plot_width, plot_height,
                                   tarn::common::page_reserve(kit::sat_mul_u64(p.n_points, p.n_series), common::PAGE_BYTES_PER_POINT, common::PAGE_FIXED_BYTES));
    std::string& page = frame.page;
    tarn::common::svg_open(page, width, height);

    Wheel w{};
    w.cx = kit::clamp_i32(LEFT + static_cast<std::int64_t>(plot_width) / 2);
    w.cy = kit::clamp_i32(TOP + static_cast<std::int64_t>(plot_height) / 2);
    const std::int32_t smaller = std::min(plot_width, plot_height);
    w.outer = std::max(smaller * 0.5 - 14, 10.0);
    w.hole = 0.2 * w.outer;
    w.depth = w.outer - w.hole;
    tarn::common::svg_title(page, spec.title, w.cx, 26);

    const Spokes s(p.n_points);
    gradients(page, spec, p.n_series);
    std::string ring_values;
    rings(page, ring_values, w, p);
    const tarn::common::NameBox picture{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (spokes(page, w, s, spec.labels, picture)) frame.fitted_names = ".tw-xt";
    bands(page, spec, w, s, p);
    page += ring_values;
    put_whole(page, "<circle cx=\"", w.cx);
    put_whole(page, "\" cy=\"", w.cy);
    put_num(page, "\" r=\"", w.hole - 2);
    page += "\" fill=\"#ffffff\" stroke=\"#e2e8f0\" stroke-width=\"1\"/>";
    common::legend(page, spec, TOP);
    return tarn::common::finalize(std::move(frame), spec.hover);
}

}  // namespace tarn::stackplot::radial
