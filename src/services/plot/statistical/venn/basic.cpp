#include "services/plot/statistical/venn/basic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "kit/css_colour.h"
#include "kit/memory_guard.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::venn::basic {
namespace {

struct SetCircle {
    double x;
    double y;
    double r;
};

void put_circle_geometry(std::string& page, const SetCircle& c) {
    page += "<circle cx=\"";
    kit::put_f2(page, c.x);
    page += "\" cy=\"";
    kit::put_f2(page, c.y);
    page += "\" r=\"";
    kit::put_f2(page, c.r);
    page += '"';
}

// The card the sets are drawn on.
constexpr std::uint32_t CARD = 0xffffff;
constexpr std::uint32_t NAME_INK = 0x1e293b;
constexpr std::uint32_t VALUE_INK = 0x475569;

bool inside(const SetCircle& c, double x, double y) {
    const double dx = x - c.x, dy = y - c.y;
    return dx * dx + dy * dy <= c.r * c.r;
}

// Whether (x, y) lies on a circle's outline drawn `width` wide.
bool on_rim(const SetCircle& c, double x, double y, double width) {
    const double dx = x - c.x, dy = y - c.y;
    // Most points lie well inside or outside the band: the square of the
    // distance tells them, with a margin far wider than its rounding; the
    // exact distance is taken only near the band's edges.
    const double d2 = dx * dx + dy * dy;
    const double outer = c.r + 0.5 * width, inner = c.r - 0.5 * width;
    if (d2 > outer * outer * (1 + 1e-9)) return false;
    if (inner > 0 && d2 < inner * inner * (1 - 1e-9)) return false;
    return std::abs(std::hypot(dx, dy) - c.r) <= 0.5 * width;
}

// What the card shows at (x, y) under the circles, drawn as `render_impl`
// draws them: each see-through fill and outline over the card in turn.
std::uint32_t painted_at(std::span<const SetCircle> circles, const VennSpec& spec, VennFlags flags, double x,
                         double y) {
    std::uint32_t at = CARD;
    const std::size_t n = circles.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t colour = tarn::common::palette_color(spec.palette, i);
        const SetCircle& c = circles[i];
        if (flags.minimal) {
            if (on_rim(c, x, y, 2.0)) at = colour;
            continue;
        }
        if (inside(c, x, y)) {
            const double opacity = flags.exclusive ? 0.14 : flags.filled ? 0.55 : spec.fill_opacity;
            at = kit::blend_colour(colour, opacity, at);
        }
        if (!flags.exclusive && !flags.filled && on_rim(c, x, y, 1.5)) at = kit::blend_colour(colour, 0.5, at);
    }
    if (flags.exclusive) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!inside(circles[i], x, y)) continue;
            bool alone = true;
            for (std::size_t j = 0; j < n && alone; ++j) alone = j == i || !inside(circles[j], x, y);
            if (alone) at = kit::blend_colour(tarn::common::palette_color(spec.palette, i), 0.7, at);
        }
    }
    return at;
}

// Whether a text of `box` in `ink` reads on what the circles paint along its
// middle, as a reader sees most of its letters (the middle of the contrasts
// at points across it), a little past the least.
bool reads_over(std::span<const SetCircle> circles, const VennSpec& spec, VennFlags flags,
                const tarn::common::NameBox& box, std::uint32_t ink) {
    constexpr int POINTS = 9;
    std::array<double, POINTS> ratios{};
    const double y = 0.5 * (box.y0 + box.y1);
    for (int k = 0; k < POINTS; ++k) {
        const double x = box.x0 + (box.x1 - box.x0) * (k + 0.5) / POINTS;
        ratios[k] = kit::contrast_ratio(ink, painted_at(circles, spec, flags, x, y));
    }
    std::nth_element(ratios.begin(), ratios.begin() + POINTS / 2, ratios.end());
    return ratios[POINTS / 2] >= kit::LEAST_TEXT_CONTRAST + 0.1;
}

}  // namespace

std::string render_impl(const VennSpec& spec, VennFlags flags) {
    const std::size_t n = spec.labels.size();
    if (n == 0) return {};
    const std::size_t valued = std::min(n, spec.values.size());
    if (flags.exclusive) {
        // n masks of n circles each.
        kit::require_memory(static_cast<std::size_t>(kit::sat_add_u64(kit::sat_mul_u64(n, kit::sat_mul_u64(n, 64)),
                                                                      kit::sat_mul_u64(n, 600))),
                            3);
    }

    const double band = spec.title.empty() ? 0.0 : 22.0;
    const double w = spec.width;
    const double h = spec.height;
    const double base = std::max((std::min(w, h) - band) * 0.5 - 24.0, 40.0) * 0.72;

    std::vector<SetCircle> circles(n, SetCircle{0.0, 0.0, base});
    if (flags.euler && !spec.values.empty()) {
        // Values that are not finite take no part in the largest value and
        // are drawn at the smallest size.
        double largest = 1.0;
        for (std::size_t i = 0; i < valued; ++i) {
            if (std::isfinite(spec.values[i])) largest = std::max(largest, spec.values[i]);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double v = i < valued ? spec.values[i] : 1.0;
            const double q = std::isfinite(v) ? std::sqrt(v / largest) : 0.0;
            circles[i].r = (q >= 0.35 ? q : 0.35) * base;
        }
    }
    const double cx = w * 0.5;
    const double cy = (band + h) * 0.5;
    if (n == 1) {
        circles[0].x = cx;
        circles[0].y = cy;
    } else if (n == 2) {
        const double d = 0.55 * circles[0].r;
        circles[0].x = cx - d;
        circles[0].y = cy;
        circles[1].x = cx + d;
        circles[1].y = cy;
    } else if (n == 3) {
        const double a = 0.5 * base;
        circles[0].x = cx - a;
        circles[0].y = cy + 0.5 * a;
        circles[1].x = cx + a;
        circles[1].y = cy + 0.5 * a;
        circles[2].x = cx;
        circles[2].y = cy - 0.65 * a;
    } else {
        for (std::size_t k = 0; k < n; ++k) {
            const double angle =
                static_cast<double>(k) * 2.0 * std::numbers::pi / static_cast<double>(n) - std::numbers::pi / 2.0;
            circles[k].x = cx + 0.55 * base * std::cos(angle);
            circles[k].y = cy + 0.55 * base * std::sin(angle);
        }
    }

    // Where each set's name and value stand: towards its circle's rim, away
    // from the middle of the figure.
    std::vector<std::pair<double, double>> anchors(n);
    for (std::size_t i = 0; i < n; ++i) {
        const SetCircle& c = circles[i];
        const double dx = c.x - cx;
        const double dy = c.y - cy;
        const double dist = std::sqrt(dx * dx + dy * dy);
        anchors[i] = {c.x, c.y - 0.5 * c.r};
        if (!(dist < 1.0)) anchors[i] = {c.x + 0.72 * c.r * (dx / dist), c.y + 0.72 * c.r * (dy / dist)};
    }
    // Many sets, or long names, may write their names over each other or
    // past the picture: the page then fits them, values with names.
    const auto put_value = [&](std::string& out, std::size_t i) { kit::put_int(out, kit::sat_i64(spec.values[i])); };
    std::vector<tarn::common::NameBox> boxes;
    boxes.reserve(2 * n);
    std::vector<std::uint32_t> box_inks;
    box_inks.reserve(2 * n);
    std::string value_text;
    for (std::size_t i = 0; i < n; ++i) {
        const auto [ax, ay] = anchors[i];
        boxes.push_back(tarn::common::name_box(spec.labels[i], ax, ay + 4.0, 0, 11));
        box_inks.push_back(NAME_INK);
        if (i >= valued || std::isnan(spec.values[i])) continue;
        value_text.clear();
        put_value(value_text, i);
        boxes.push_back(tarn::common::name_box(value_text, ax, ay + 17.0, 0, 9));
        box_inks.push_back(VALUE_INK);
    }
    const bool fitted = tarn::common::boxes_crowd(boxes, {2, 2, w - 2, h - 2});
    // Where the blend of the circles under any text is too deep for its
    // ink, every text stands on a halo of the card (and of the ground a
    // background method paints later): one rule for all of them, since a
    // name drawn without one could stand on a blend as deep on a dark page.
    bool haloed = false;
    for (std::size_t b = 0; b < boxes.size() && !haloed; ++b)
        haloed = !reads_over(circles, spec, flags, boxes[b], box_inks[b]);

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    page.reserve(tarn::common::page_reserve(n, flags.exclusive ? 300 + 64 * n : 300, 4096));
    hover::html_prefix(page, spec.title, id);
    // Scaled to the window where it is drawn narrower than its size (a
    // phone), so that nothing past its width is cut off.
    tarn::common::svg_open(page, spec.width, spec.height);

    if (flags.exclusive) {
        page += "<defs>";
        for (std::size_t i = 0; i < n; ++i) {
            page += "<mask id=\"vex";
            kit::put_uint(page, i);
            page += "\" maskUnits=\"userSpaceOnUse\"><rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"black\"/>";
            put_circle_geometry(page, circles[i]);
            page += " fill=\"white\"/>";
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i) continue;
                put_circle_geometry(page, circles[j]);
                page += " fill=\"black\"/>";
            }
            page += "</mask>";
        }
        page += "</defs>";
    }
    if (!spec.title.empty()) {
        page += "<text x=\"";
        kit::put_f2(page, cx);
        page +=
            "\" y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"13\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t colour = tarn::common::palette_color(spec.palette, i);
        put_circle_geometry(page, circles[i]);
        page += " data-idx=\"";
        kit::put_uint(page, i);
        if (flags.exclusive || flags.filled) {
            page += "\" fill=\"";
            kit::put_hex_color(page, colour);
            page += flags.exclusive ? "\" fill-opacity=\"0.14\" stroke=\"none\"/>" : "\" fill-opacity=\"0.55\" stroke=\"none\"/>";
        } else if (flags.minimal) {
            page += "\" fill=\"none\" stroke=\"";
            kit::put_hex_color(page, colour);
            page += "\" stroke-width=\"2\"/>";
        } else {
            page += "\" fill=\"";
            kit::put_hex_color(page, colour);
            page += "\" fill-opacity=\"";
            kit::put_fixed2(page, spec.fill_opacity);
            page += "\" stroke=\"";
            kit::put_hex_color(page, colour);
            page += "\" stroke-width=\"1.5\" stroke-opacity=\"0.5\"/>";
        }
    }
    if (flags.exclusive) {
        for (std::size_t i = 0; i < n; ++i) {
            put_circle_geometry(page, circles[i]);
            page += " fill=\"";
            kit::put_hex_color(page, tarn::common::palette_color(spec.palette, i));
            page += "\" fill-opacity=\"0.7\" mask=\"url(#vex";
            kit::put_uint(page, i);
            page += ")\"/>";
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const auto [ax, ay] = anchors[i];
        page += "<text x=\"";
        kit::put_f2(page, ax);
        page += "\" y=\"";
        kit::put_f2(page, ay + 4.0);
        page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"11\" font-weight=\"600\" fill=\"#1e293b\"";
        if (haloed) kit::put_text_halo(page, CARD);
        page += fitted ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(page, spec.labels[i]);
        page += "</text>";
        // A value that is no number has no text.
        if (i >= valued || std::isnan(spec.values[i])) continue;
        page += "<text x=\"";
        kit::put_f2(page, ax);
        page += "\" y=\"";
        kit::put_f2(page, ay + 17.0);
        page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#475569\"";
        if (haloed) kit::put_text_halo(page, CARD);
        page += fitted ? " class=\"tw-val\">" : ">";
        put_value(page, i);
        page += "</text>";
    }
    page += "</svg>";
    // Names and values in one row: a value gives way to a name over it.
    if (fitted) tarn::common::put_name_fit(page, ".tw-nm,.tw-val");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hover));
    return page;
}

}  // namespace tarn::venn::basic
