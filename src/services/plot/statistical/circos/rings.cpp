/*
 * Appends the inner part of the picture to one growing string: the svg opening, the title, the
 * links, then the rings. The rings go from the composition ring outward in the order of their
 * blocks, and later marks paint over earlier ones. Radii, angles and normalised values come ready
 * from the model, while raw values, edges and colours come from the spec. The model's slot methods
 * give each mark its data-idx, so a mark and its hover record must be numbered by the same method.
 * The svg element is left open for what follows.
 */
#include "services/plot/statistical/circos/rings.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/chord/common.h"
#include "services/plot/statistical/common/palette_texts.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::circos {
namespace {

// One ring cell: `<path fill="{fill}"[ fill-opacity="0.88"] data-idx="{idx}" d="{sector}"/>`.
void cell(std::string& page, std::string_view fill, bool translucent, std::size_t idx, const CircosModel& m,
          double r_in, double r_out, double a0, double a1) {
    page += "<path fill=\"";
    page += fill;
    page += translucent ? "\" fill-opacity=\"0.88\" data-idx=\"" : "\" data-idx=\"";
    kit::put_uint(page, idx);
    page += "\" d=\"";
    chord::common::arc_path(page, m.cx, m.cy, r_in, r_out, a0, a1);
    page += "\"/>";
}

// Starting at zero means an empty list or one of only negative values gives 0, and NaN is passed
// over because it compares false. Callers raise the result to 1e-9 before dividing by it.
double largest_from_zero(const std::vector<double>& values) {
    double top = 0.0;
    for (double v : values) {
        if (v > top) top = v;
    }
    return top;
}

}  // namespace

// The model must have been made from this same spec: the edge lists are read up to m.links, and
// the per-item and per-series arrays up to m.n and m.series, without further checks.
void write_links_and_rings(std::string& page, const CircosSpec& spec, const CircosModel& m) {
    if (m.view_w > spec.w || m.view_h > spec.h) common::svg_open_scaled(page, spec.w, spec.h, m.view_w, m.view_h);
    else common::svg_open(page, spec.w, spec.h);
    if (!spec.title.empty()) {
        page +=
            "<text x=\"32\" y=\"42\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"22\" "
            "font-weight=\"800\" fill=\"#1f2530\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }

    page += "<g fill=\"none\" stroke=\"#334155\" stroke-opacity=\"0.30\" stroke-width=\"0.8\">";
    // The centre is formatted once because each link uses it as the control point of its quadratic
    // curve, which bends the link towards the middle.
    std::string centre = kit::fmt_f2(m.cx);
    centre += ',';
    kit::put_f2(centre, m.cy);
    for (std::size_t k = 0; k < m.links; ++k) {
        const std::int32_t a = spec.edges_i[k];
        const std::int32_t b = spec.edges_j[k];
        // A link with an end that is no item is skipped, but k still counts it, so the links after
        // it keep their own record indexes.
        if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= m.n || static_cast<std::size_t>(b) >= m.n) continue;
        const double angle_a = m.item_angle[static_cast<std::size_t>(a)];
        const double angle_b = m.item_angle[static_cast<std::size_t>(b)];
        page += "<path data-idx=\"";
        kit::put_uint(page, m.link_slots(k));
        page += "\" d=\"M";
        kit::put_f2(page, m.cx + m.link_radius * std::cos(angle_a));
        page += ',';
        kit::put_f2(page, m.cy + m.link_radius * std::sin(angle_a));
        page += " Q";
        page += centre;
        page += ' ';
        kit::put_f2(page, m.cx + m.link_radius * std::cos(angle_b));
        page += ',';
        kit::put_f2(page, m.cy + m.link_radius * std::sin(angle_b));
        page += "\"/>";
    }
    page += "</g>";

    // An item's angle is the middle of its sector: angle 1.0 with width 0.2 spans 0.9 to 1.1.
    auto sector = [&m](std::size_t i) {
        return std::pair{m.item_angle[i] - m.item_width[i] / 2.0, m.item_angle[i] + m.item_width[i] / 2.0};
    };
    const common::PaletteTexts colour(spec.pal);
    // The matrix may have fewer or more rows than there are items; only rows that belong to an
    // item are drawn.
    const std::size_t rows = std::min(m.n, spec.matrix.size());

    if (m.has_ages) {
        const double outer = m.composition_outer;
        const double inner = std::max(outer - 16.0, 44.0);
        for (std::size_t i = 0; i < rows; ++i) {
            const std::vector<double>& row = spec.matrix[i];
            double total = 0.0;
            for (double v : row) total += v;
            // The floor keeps a row of zeros from dividing by zero; its pieces then have no width.
            // A row of 3 and 1 in a sector 0.2 wide gives pieces of 0.15 and 0.05.
            total = std::max(total, 1e-9);
            double start = sector(i).first;
            for (std::size_t j = 0; j < row.size(); ++j) {
                const double seg = row[j] / total * m.item_width[i];
                // A position past the age groups has no record of its own:
                // its piece shows the item's profile.
                const std::size_t idx = j < m.axes ? m.age_slots(j, i) : m.profile_slots(i);
                cell(page, colour[j], false, idx, m, inner, outer, start, start + seg);
                start += seg;
            }
        }
        // One maximum serves the whole matrix, so equal colours mean equal values across items and
        // age groups alike: with a maximum of 50, a 25 is drawn at 0.5 of the ramp.
        double top = 0.0;
        for (const std::vector<double>& row : spec.matrix) top = std::max(top, largest_from_zero(row));
        top = std::max(top, 1e-9);
        for (std::size_t a = 0; a < m.axes; ++a) {
            // Group 0 is outermost and each later group lies directly inside it: from 200 with
            // width 10, group 0 fills 190 to 200 and group 1 fills 180 to 190.
            const double r_out = m.intensity_outer - static_cast<double>(a) * m.intensity_width;
            const double r_in = m.intensity_outer - static_cast<double>(a + 1) * m.intensity_width;
            for (std::size_t i = 0; i < m.n; ++i) {
                // A missing row or a short one counts as 0, so the cell is still drawn.
                const double v = i < rows && a < spec.matrix[i].size() ? spec.matrix[i][a] : 0.0;
                const auto [a0, a1] = sector(i);
                cell(page, ramp_colour(v / top, INTENSITY_RAMP), false, m.age_slots(a, i), m, r_in, r_out, a0, a1);
            }
        }
    }
    if (m.has_plays) {
        for (std::size_t i = 0; i < m.n; ++i) {
            const auto [a0, a1] = sector(i);
            cell(page, ramp_colour(m.rank_pos[i], RANK_RAMP), false, m.rank_slots(i), m, m.rank_outer - 13.0,
                 m.rank_outer, a0, a1);
        }
    }
    if (m.series >= 2) {
        for (std::size_t i = 0; i < m.n; ++i) {
            const auto [a0, a1] = sector(i);
            cell(page, ramp_colour(m.listen_ratio_norm[i], RATIO_RAMP), false, m.ratio_slots(i), m,
                 m.ratio_outer - 13.0, m.ratio_outer, a0, a1);
        }
    }
    for (std::size_t s = 0; s < m.series; ++s) {
        const std::vector<double>& values = spec.bar_series[s].second;
        // Each series is scaled to its own largest value, so bar lengths compare within a track
        // but not between tracks. In a ring from 100 to 130, a value of 20 under a maximum of 40
        // reaches 115.
        const double top = std::max(largest_from_zero(values), 1e-9);
        const auto [inner, outer] = m.track_rings[s];
        for (std::size_t i = 0; i < m.n; ++i) {
            // Negative and missing values become bars of no length, still written with their
            // record index.
            const double v = i < values.size() ? std::max(values[i], 0.0) : 0.0;
            const double length = std::min(v / top, 1.0) * (outer - inner);
            const auto [a0, a1] = sector(i);
            cell(page, colour[s], true, m.series_slots(s, i), m, inner, inner + length, a0, a1);
        }
    }
    for (std::size_t c = 0; c < m.clusters; ++c) {
        cell(page, colour[c], false, m.cluster_slots(c), m, m.radius - 49.0, m.radius - 37.0, m.cluster_arcs[c].first,
             m.cluster_arcs[c].second);
    }
}

}  // namespace tarn::circos
