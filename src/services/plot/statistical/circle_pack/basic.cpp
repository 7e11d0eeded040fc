#include "services/plot/statistical/circle_pack/basic.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/circle_pack/common.h"
#include "services/plot/statistical/common/card_ink.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::circle_pack::basic {
namespace {

// A radius that is no number sorts last.
double sort_key(double r) { return r == r ? r : -1.0; }

// The fill opacity of a filled circle at `depth` (the leaf-focused form's leaves: 0.85).
double fill_opacity(std::uint64_t depth, bool leaf_focus) {
    if (leaf_focus) return 0.85;
    return depth == 0 ? 0.25 : depth == 1 ? 0.55 : 0.80;
}

// What the middle of each filled circle shows: its colour see-through over
// what its parent shows there, a root's over the white card (the
// leaf-focused form draws no fill but its leaves').
std::vector<std::uint32_t> shown_fills(const std::vector<common::Circle>& circles, std::size_t n,
                                       const CirclePackSpec& spec, bool leaf_focus) {
    constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::vector<std::size_t> parent(n, NONE);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t ch : circles[i].children)
            if (ch < n && ch != i) parent[ch] = i;
    std::vector<std::uint32_t> shown(n, 0);
    std::vector<char> done(n, 0);
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i < n; ++i) {
        // Up to the first circle known (or a root), then down again; a
        // parent loop is cut where it comes round.
        chain.clear();
        for (std::size_t at = i; at != NONE && !done[at] && chain.size() <= n; at = parent[at]) {
            done[at] = 2;
            chain.push_back(at);
        }
        for (std::size_t k = chain.size(); k-- > 0;) {
            const std::size_t at = chain[k];
            const std::size_t up = parent[at];
            const std::uint32_t under = up != NONE && done[up] == 1 ? shown[up] : 0xffffff;
            const common::Circle& c = circles[at];
            const bool filled = !leaf_focus || c.children.empty();
            shown[at] = filled ? kit::blend_colour(tarn::common::palette_color(spec.palette, c.colour_slot),
                                                   fill_opacity(c.depth, leaf_focus), under)
                               : under;
            done[at] = 1;
        }
    }
    return shown;
}

void paint(std::string& page, const common::Circle& c, std::uint32_t colour, bool outlined, bool leaf_focus) {
    if (outlined) {
        page += " fill=\"none\" stroke=\"";
        kit::put_hex_color(page, colour);
        page += "\" stroke-width=\"2\"";
    } else if (leaf_focus && !c.children.empty()) {
        page += " fill=\"none\" stroke=\"";
        kit::put_hex_color(page, colour);
        page += "\" stroke-width=\"1\" stroke-opacity=\"0.35\" stroke-dasharray=\"3,3\"";
    } else if (leaf_focus) {
        page += " fill=\"";
        kit::put_hex_color(page, colour);
        page += "\" fill-opacity=\"0.85\" stroke=\"#fff\" stroke-width=\"0.75\"";
    } else {
        page += " fill=\"";
        kit::put_hex_color(page, colour);
        page += c.depth == 0 ? "\" fill-opacity=\"0.25\"" : c.depth == 1 ? "\" fill-opacity=\"0.55\""
                                                                          : "\" fill-opacity=\"0.80\"";
    }
}

// Whether a circle writes its name, and the name's font size.
bool names_circle(const common::Circle& c, bool show_text, bool leaf_focus) {
    return show_text && c.r > 12.0 && !(leaf_focus && !c.children.empty());
}
double name_px(const common::Circle& c) { return std::max(std::min(c.r * 0.28, 13.0), 8.0); }

}  // namespace

std::string render_impl(const CirclePackSpec& spec, bool outlined, bool leaf_focus) {
    const std::size_t n = std::min({spec.labels.size(), spec.parents.size(), spec.values.size()});
    if (n == 0) return {};
    const common::Point centre{spec.width * 0.5, spec.height * 0.5};
    const double radius = std::max(static_cast<double>(std::min(spec.width, spec.height)) * 0.5 - 20.0, 30.0);
    const std::vector<common::Circle> circles =
        common::build_circles(spec.labels, spec.parents, spec.values, centre, radius, spec.padding);

    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    page.reserve(tarn::common::page_reserve(n, 200, 4096));
    hover::html_prefix(page, spec.title, id);
    tarn::common::svg_open(page, spec.width, spec.height);
    if (!spec.title.empty()) {
        page += "<text x=\"";
        kit::put_f2(page, centre.x);
        page +=
            "\" y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"14\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }

    // Big circles first, smaller ones over them; nodes no root reaches are
    // left out.
    std::vector<std::size_t> order;
    order.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (circles[i].reached) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sort_key(circles[a].r) > sort_key(circles[b].r);
    });
    const std::vector<std::uint32_t> shown =
        outlined || !spec.show_text ? std::vector<std::uint32_t>(circles.size(), 0xffffff)
                                     : shown_fills(circles, circles.size(), spec, leaf_focus);
    std::vector<common::CircleName> names;
    for (std::size_t i : order) {
        const common::Circle& c = circles[i];
        if (names_circle(c, spec.show_text, leaf_focus))
            names.push_back({c.label, c.x, c.y + 4.0, name_px(c), common::name_room(c.r)});
    }
    const bool fitted = common::circle_names_crowd(names);

    // A name is written after its circle, and the circles drawn after it
    // (its children, packed about its middle) may cover its ends: such a name
    // is written after every circle, on a halo of its own circle's colour,
    // so that it reads whole where they meet it. Pages whose names stand
    // clear keep their order.
    std::vector<char> covered(n, 0);
    bool any_covered = false;
    for (std::size_t i : order) {
        const common::Circle& c = circles[i];
        if (!names_circle(c, spec.show_text, leaf_focus) || c.children.empty()) continue;
        double half = tarn::common::name_width_bound(c.label, name_px(c)) / 2;
        if (fitted) half = std::min(half, common::name_room(c.r) / 2);
        // The circles drawn over a name are its circle's children (those
        // packed inside them lie inside them). A name whose middle a child
        // covers lies under that child (a single child's), whose own name
        // stands there: it stays under it.
        const auto under_child = [&](double x) {
            for (std::size_t ch : c.children) {
                if (ch >= n || ch == i || !circles[ch].reached) continue;
                const double dx = x - circles[ch].x, dy = c.y - circles[ch].y, r = std::max(circles[ch].r, 2.0);
                if (dx * dx + dy * dy <= r * r) return true;
            }
            return false;
        };
        if (under_child(c.x)) continue;
        for (const double along : {-1.0, -0.5, 0.5, 1.0}) covered[i] = covered[i] || under_child(c.x + along * half);
        any_covered = any_covered || covered[i];
    }
    const auto put_name = [&](std::size_t i) {
        const common::Circle& c = circles[i];
        page += "<text x=\"";
        kit::put_f2(page, c.x);
        page += "\" y=\"";
        kit::put_f2(page, c.y + 4.0);
        page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" fill=\"";
        if (leaf_focus) tarn::common::put_fill_ink(page, shown[i], 0xffffff, "rgba(255,255,255,0.92)", 0.92);
        else tarn::common::put_fill_ink(page, shown[i], 0x1e293b, "#1e293b");
        page += '"';
        if (covered[i]) kit::put_fixed_halo(page, shown[i]);
        page += c.depth <= 1 ? " font-weight=\"700\" font-size=\"" : " font-weight=\"400\" font-size=\"";
        kit::put_f2(page, name_px(c));
        page += '"';
        if (fitted) common::put_fitted_name_attrs(page, common::name_room(c.r));
        page += '>';
        kit::escape_xml(page, c.label);
        page += "</text>";
    };
    for (std::size_t i : order) {
        const common::Circle& c = circles[i];
        const std::uint32_t colour = tarn::common::palette_color(spec.palette, c.colour_slot);
        page += "<circle cx=\"";
        kit::put_f2(page, c.x);
        page += "\" cy=\"";
        kit::put_f2(page, c.y);
        page += "\" r=\"";
        kit::put_f2(page, c.r >= 2.0 ? c.r : 2.0);
        page += "\" data-idx=\"";
        kit::put_uint(page, i);
        page += '"';
        paint(page, c, colour, outlined, leaf_focus);
        page += "/>";
        if (names_circle(c, spec.show_text, leaf_focus) && !covered[i]) put_name(i);
    }
    if (any_covered)
        for (std::size_t i : order)
            if (covered[i]) put_name(i);
    page += "</svg>";
    if (fitted) tarn::common::put_name_fit(page, ".tw-nm");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hover));
    return page;
}

}  // namespace tarn::circle_pack::basic
