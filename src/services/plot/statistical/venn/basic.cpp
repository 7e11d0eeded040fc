#include "services/plot/statistical/venn/basic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "kit/memory_guard.h"
#include "kit/numfmt.h"
#include "kit/text.h"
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
    std::string value_text;
    for (std::size_t i = 0; i < n; ++i) {
        const auto [ax, ay] = anchors[i];
        boxes.push_back(tarn::common::name_box(spec.labels[i], ax, ay + 4.0, 0, 11));
        if (i >= valued || std::isnan(spec.values[i])) continue;
        value_text.clear();
        put_value(value_text, i);
        boxes.push_back(tarn::common::name_box(value_text, ax, ay + 17.0, 0, 9));
    }
    const bool fitted = tarn::common::boxes_crowd(boxes, {2, 2, w - 2, h - 2});

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    page.reserve(tarn::common::page_reserve(n, flags.exclusive ? 300 + 64 * n : 300, 4096));
    hover::html_prefix(page, spec.title, id);
    tarn::common::svg_open_fixed(page, spec.width, spec.height);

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
