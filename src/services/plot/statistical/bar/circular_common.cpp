#include "services/plot/statistical/bar/circular_common.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/bar/radial_frame.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/radial_labels.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bar::circular_common {
namespace {

using std::numbers::pi;

constexpr std::size_t LABEL_BYTES = 14;
constexpr double GROUP_GAP = 0.06 * pi;

struct Group {
    std::size_t index = 0;  // position in the group list: its colour
    std::vector<std::size_t> members;
};

// One group of every bar, or the colour groups in order of first appearance.
std::vector<Group> group_bars(const BarSpec& spec, std::size_t n, bool grouping) {
    std::vector<Group> groups;
    if (!grouping) {
        groups.push_back({0, {}});
        groups[0].members.resize(n);
        for (std::size_t i = 0; i < n; ++i) groups[0].members[i] = i;
        return groups;
    }
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t i = 0; i < n; ++i) {
        const auto [at, added] = index.try_emplace(spec.color_groups[i], groups.size());
        if (added) groups.push_back({groups.size(), {}});
        groups[at->second].members.push_back(i);
    }
    return groups;
}

}  // namespace

std::string render(const BarSpec& spec, bool show_values, bool gridlines, bool grouped) {
    const std::size_t n = radial_frame::bar_count(spec);
    if (n == 0) return {};
    const bool grouping = grouped && spec.color_groups.size() == n;
    const std::vector<Group> groups = group_bars(spec, n, grouping);

    std::string svg = radial_frame::open(spec, common::page_reserve(n, 220, 4096), 26);

    const double cx = spec.width * 0.5;
    const double cy = spec.height * 0.5 + 10;
    double vmax = 0.0;
    for (std::size_t i = 0; i < n; ++i) vmax = std::fmax(vmax, spec.values[i]);  // NaN passed over
    vmax = std::max(vmax, 1e-9);
    const double gap = groups.size() >= 2 ? GROUP_GAP : 0.0;
    const double step = (2 * pi - static_cast<double>(groups.size()) * gap) / static_cast<double>(n);
    // The names read outward from the ring just past the longest bar; the
    // ring is drawn smaller where those by the top would run into the title.
    // Names that may still run into each other or out of the picture are
    // written whole, the ring drawn smaller where they would leave the
    // picture at their short cut, and the page fits them once laid out (the
    // whole name kept in the tooltip); names that fit keep their short cut.
    double r_outer = std::min(spec.width, spec.height) * 0.42;
    bool fitted = false;
    if (show_values) {
        std::vector<common::RingLabel> names;
        std::vector<common::RayName> rays;
        names.reserve(n);
        rays.reserve(n);
        double a = -pi / 2;
        for (const Group& g : groups) {
            for (std::size_t j = 0; j < g.members.size(); ++j) {
                const std::string& name = spec.labels[g.members[j]];
                const double at = a + (static_cast<double>(j) + 0.5) * step;
                names.push_back({at, common::along_ray(at, common::text_run(kit::utf8_cut(name, LABEL_BYTES), 9), 11)});
                rays.push_back({name, 0, 0, at});
                fitted = fitted || name.size() > LABEL_BYTES;
            }
            a += static_cast<double>(g.members.size()) * step + gap;
        }
        const double whole = r_outer;
        if (!spec.title.empty())
            r_outer = std::max(common::fit_ring(cx, cy, whole, 16, names, common::below(common::title_foot(26, 15))),
                               0.5 * whole);
        for (common::RayName& ray : rays) {
            ray.x = cx + (r_outer + 16) * std::cos(ray.angle);
            ray.y = cy + (r_outer + 16) * std::sin(ray.angle);
        }
        const common::NameBox picture{0, 0, static_cast<double>(spec.width), static_cast<double>(spec.height)};
        fitted = fitted || common::ray_names_crowd(rays, 9, picture);
        if (fitted) {
            const common::LabelBox frame{picture.x0, spec.title.empty() ? picture.y0 : common::title_foot(26, 15),
                                         picture.x1, picture.y1};
            r_outer = std::max(common::fit_ring(cx, cy, r_outer, 16, names, frame), 0.5 * whole);
        }
    }
    const double r0 = 0.26 * r_outer;
    const double band = r_outer - r0;
    const double r_label = r_outer + 16;
    const double stroke = std::clamp(step * 0.82 * r0, 3.0, 26.0);

    // The rings' values stand up the top, where the first bars rise: they
    // are written after the bars, over a halo of the card's white.
    std::string ring_values;
    if (gridlines) {
        for (int k = 1; k <= 4; ++k) {
            const double r = r0 + band * k * 0.25;
            svg += "<circle";
            common::attr_f2(svg, "cx", cx);
            common::attr_f2(svg, "cy", cy);
            common::attr_f2(svg, "r", r);
            svg += " fill=\"none\" stroke=\"#e5e7eb\" stroke-width=\"0.6\" stroke-dasharray=\"2,3\"/>";
            ring_values += "<text";
            common::attr_f2(ring_values, "x", cx + 4);
            common::attr_f2(ring_values, "y", cy - r - 2);
            ring_values += " font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"#64748b\"";
            kit::put_text_halo(ring_values, 0xffffff);
            ring_values += '>';
            kit::put_f2(ring_values, vmax * k * 0.25);
            ring_values += "</text>";
        }
    }

    double a0 = -pi / 2;
    for (const Group& g : groups) {
        if (g.members.empty()) continue;
        for (std::size_t j = 0; j < g.members.size(); ++j) {
            const std::size_t i = g.members[j];
            const double a = a0 + (static_cast<double>(j) + 0.5) * step;
            const double ca = std::cos(a);
            const double sa = std::sin(a);
            const double v = spec.values[i];
            // A NaN value is drawn as zero: a stroke of no length on the inner circle.
            const double t = std::fmin(std::fmax(v / vmax, 0.0), 1.0);
            const double ro = r0 + band * t;
            svg += "<line";
            common::attr_index(svg, "data-idx", i);
            common::attr_f2(svg, "data-v", v);
            common::attr_text(svg, "data-lbl", spec.labels[i]);
            common::attr_f2(svg, "x1", cx + r0 * ca);
            common::attr_f2(svg, "y1", cy + r0 * sa);
            common::attr_f2(svg, "x2", cx + ro * ca);
            common::attr_f2(svg, "y2", cy + ro * sa);
            common::attr_color(svg, "stroke", common::palette_color(spec.palette, grouping ? g.index : i));
            common::attr_f2(svg, "stroke-width", stroke);
            svg += " stroke-linecap=\"butt\" opacity=\"0.92\"/>";
            if (show_values) {
                const double lx = cx + r_label * ca;
                const double ly = cy + r_label * sa;
                const double degrees = a * 180 / pi + (ca < 0 ? 180 : 0);
                svg += "<text";
                common::attr_f2(svg, "x", lx);
                common::attr_f2(svg, "y", ly + 3);
                tarn::common::attr_rotate(svg, degrees, lx, ly, tarn::common::TURN_F2);
                svg += ca < 0 ? " text-anchor=\"end\"" : " text-anchor=\"start\"";
                svg += " font-family=\"-apple-system,Arial,sans-serif\" font-size=\"9\" fill=\"#475569\"";
                svg += fitted ? " class=\"tw-nm\">" : ">";
                kit::escape_xml(svg, fitted ? std::string_view(spec.labels[i]) : kit::utf8_cut(spec.labels[i], LABEL_BYTES));
                svg += "</text>";
            }
        }
        a0 += static_cast<double>(g.members.size()) * step + gap;
    }
    svg += ring_values;
    return radial_frame::close(spec, svg, hover::slots_to_json(spec.hover), fitted ? ".tw-nm" : "");
}

}  // namespace tarn::bar::circular_common
