#include "services/plot/statistical/circos/basic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/unicode_case_table.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/chord/common.h"
#include "services/plot/statistical/circos/model.h"
#include "services/plot/statistical/circos/rings.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/radial_labels.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace tarn::circos::basic {
namespace {

constexpr std::string_view INK = "#1f2530";
// The size a key title's heavy capitals take the room of, and that of an
// item's name round the ring (semi-bold, 8.5 px).
constexpr double KEY_TITLE_RUN = 11.6;
constexpr double NAME_RUN = 9.0;
// The air the key keeps at the picture's right edge and foot, and the
// highest its top may stand (under the title), as the key's fitting keeps.
constexpr double KEY_EDGE = 16.0;
constexpr double KEY_TOP_MOST = 56.0;

// Degree bar, spread whisker and age dot of every item, then the names.
void write_tracks(std::string& page, const CircosSpec& spec, const CircosModel& m) {
    const double r = m.radius;
    const double age_r = r - 25.5;
    for (std::size_t i = 0; i < m.n; ++i) {
        const double a = m.item_angle[i];
        const double half = m.item_width[i] / 2.0;
        const double bar = static_cast<double>(m.degree[i]) / static_cast<double>(m.max_degree) * 14.0;
        const double spread = m.age_spread[i] / static_cast<double>(std::max<std::size_t>(m.axes, 1)) * 15.0;
        const std::size_t slot = m.profile_slots(i);
        const double c = std::cos(a);
        const double s = std::sin(a);
        page += "<path fill=\"#1f2530\" fill-opacity=\"0.75\" data-idx=\"";
        kit::put_uint(page, slot);
        page += "\" d=\"";
        chord::common::arc_path(page, m.cx, m.cy, r - 14.0, r - 14.0 + bar, a - half, a + half);
        page += "\"/><line x1=\"";
        kit::put_f2(page, m.cx + c * (age_r - spread));
        page += "\" y1=\"";
        kit::put_f2(page, m.cy + s * (age_r - spread));
        page += "\" x2=\"";
        kit::put_f2(page, m.cx + c * (age_r + spread));
        page += "\" y2=\"";
        kit::put_f2(page, m.cy + s * (age_r + spread));
        page += "\" stroke=\"#94a3b8\" stroke-width=\"1.2\" data-idx=\"";
        kit::put_uint(page, slot);
        page += "\"/><circle cx=\"";
        kit::put_f2(page, m.cx + c * age_r);
        page += "\" cy=\"";
        kit::put_f2(page, m.cy + s * age_r);
        page += "\" r=\"3.4\" fill=\"";
        page += ramp_colour(m.age_mean_norm[i], INTENSITY_RAMP);
        page += "\" stroke=\"#ffffff\" stroke-width=\"0.8\" data-idx=\"";
        kit::put_uint(page, slot);
        page += "\"/>";
    }
    const double name_r = r + 8.0;
    for (std::size_t i = 0; i < m.n; ++i) {
        const double a = m.item_angle[i];
        const bool left = std::cos(a) < 0.0;
        const double turn = left ? a * 180.0 / std::numbers::pi + 180.0 : a * 180.0 / std::numbers::pi;
        const double x_at = m.cx + std::cos(a) * name_r;
        const double y_at = m.cy + std::sin(a) * name_r;
        const std::string x = kit::fmt_f2(x_at);
        const std::string y = kit::fmt_f2(y_at);
        page += "<text x=\"";
        page += x;
        page += "\" y=\"";
        page += y;
        page += '"';
        tarn::common::attr_rotate(page, turn, x_at, y_at, tarn::common::TURN_F2);
        page += left ? " text-anchor=\"end\"" : " text-anchor=\"start\"";
        page +=
            " dominant-baseline=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"8.5\" "
            "font-weight=\"600\" fill=\"#1f2530\" data-idx=\"";
        kit::put_uint(page, m.sector_slots(i));
        page += "\">";
        kit::escape_xml(page, spec.labels[i]);
        page += "</text>";
    }
}

void swatch(std::string& page, double x, double y, int size, std::string_view fill, std::string_view extra = {}) {
    page += "<rect x=\"";
    kit::put_f2(page, x);
    page += "\" y=\"";
    kit::put_f2(page, y);
    page += "\" width=\"";
    kit::put_int(page, size);
    page += "\" height=\"";
    kit::put_int(page, size);
    page += "\" fill=\"";
    page += fill;
    page += '"';
    page += extra;
    page += "/>";
}

// The key panel right of the ring, naming the tracks from the outside in.
// Returns how far right its texts and swatches reach and the baseline of its
// last line.
struct KeyReach {
    double right = 0, last = 0;
};
KeyReach write_legend(std::string& page, const CircosSpec& spec, const CircosModel& m, bool measuring) {
    const double x = m.key_x;
    const double swatch_x = x - 16.0;
    KeyReach reach{x, 0.0};
    const key_label put_title{x, INK};
    auto title = [&](std::string& out, std::string_view label, double at) {
        put_title(out, label, at);
        reach.right = std::max(reach.right, x + tarn::common::text_run(label, KEY_TITLE_RUN));
    };
    double y = m.key_top;
    title(page, "ITEM NAME", y);
    y += 22.0;
    swatch(page, swatch_x, y - 9.0, 10, INK, " fill-opacity=\"0.75\"");
    title(page, "CO-OCCURRENCE DEGREE", y);
    y += 22.0;
    title(page, "AVERAGE AGE INDEX + SPREAD", y);
    y += 22.0;
    title(page, "CLUSTER BOUNDARIES", y);
    y += 22.0;
    for (std::size_t k = 0; k < m.series; ++k) {
        swatch(page, swatch_x, y - 9.0, 10, kit::hex_color(common::palette_color(spec.pal, k)));
        title(page, unicode_case::upper_full(spec.bar_series[k].first), y);
        y += 22.0;
    }
    if (m.series >= 2) {
        title(page, "PLAYS PER LISTENER", y);
        y += 22.0;
    }
    if (m.has_plays) {
        title(page, "PLAY RANK", y);
        y += 22.0;
    }
    if (m.axes > 0) {
        title(page, "AGE GROUP INTENSITY", y);
        y += 18.0;
        for (int j = 0; j < 10; ++j) {
            swatch(page, swatch_x + 12.0 * j, y - 9.0, 11, ramp_colour(j / 9.0, INTENSITY_RAMP));
        }
        reach.right = std::max(reach.right, swatch_x + 12.0 * 9 + 11.0);
        y += 22.0;
    }
    if (m.has_ages) {
        title(page, "AGE GROUP COMPOSITION", y);
        y += 18.0;
        // A list longer than the room down to the picture's foot (less the
        // line after it) stands in the shared legend grid's columns, each
        // name shortened to its column and whole in its tooltip. Measured
        // before the key is placed, the room is the one it has raised to the
        // title's foot, the highest it may stand.
        const double foot = m.view_h - KEY_EDGE - (m.links > 0 ? 22.0 : 0.0);
        const double raise = measuring ? std::max(m.key_top - KEY_TOP_MOST, 0.0) : 0.0;
        const common::LegendGrid grid =
            common::legend_grid(m.axes, y - raise, foot, swatch_x, m.view_w - KEY_EDGE, 15.0, 12.0);
        for (std::size_t j = 0; j < m.axes; ++j) {
            const double sx = grid.wrapped ? grid.x(j, swatch_x) : swatch_x;
            const double sy = grid.wrapped ? grid.y(j, y) : y + 15.0 * static_cast<double>(j);
            swatch(page, sx, sy - 9.0, 9, kit::hex_color(common::palette_color(spec.pal, j)));
            page += "<text x=\"";
            kit::put_f2(page, sx + 22.0);
            page += "\" y=\"";
            kit::put_f2(page, sy);
            page += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\">";
            if (grid.wrapped) {
                const common::FittedName shown =
                    common::fit_legend_name(spec.axes[j], spec.axes[j].size(), grid.column_width - 26.0, 9);
                common::put_shortened_name(page, shown.name, spec.axes[j]);
            } else {
                kit::escape_xml(page, spec.axes[j]);
                reach.right = std::max(reach.right, x + 6.0 + tarn::common::text_run(spec.axes[j], 9));
            }
            page += "</text>";
        }
        if (grid.wrapped) reach.right = std::max(reach.right, m.view_w - KEY_EDGE);
        y += grid.wrapped ? static_cast<double>(grid.rows) * grid.pitch : 15.0 * static_cast<double>(m.axes);
        y += 7.0;
    }
    if (m.links > 0) {
        page += "<line x1=\"";
        kit::put_f2(page, swatch_x);
        page += "\" y1=\"";
        kit::put_f2(page, y - 4.0);
        page += "\" x2=\"";
        kit::put_f2(page, x - 2.0);
        page += "\" y2=\"";
        kit::put_f2(page, y - 4.0);
        page += "\" stroke=\"#334155\" stroke-width=\"1.2\"/>";
        title(page, "CO-OCCURRENCE", y);
    }
    reach.last = y;
    return reach;
}

}  // namespace

void key_label::operator()(std::string& out, std::string_view label, double y) const {
    out += "<text x=\"";
    kit::put_f2(out, x);
    out += "\" y=\"";
    kit::put_f2(out, y);
    out += "\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10.5\" font-weight=\"800\" fill=\"";
    out += colour;
    out += "\">";
    kit::escape_xml(out, label);
    out += "</text>";
}

std::string render(const CircosSpec& spec) {
    if (spec.labels.empty()) return {};
    CircosModel m = make_model(spec);
    {
        // The key measured where it would stand, and the longest name.
        std::string scratch;
        const KeyReach key = write_legend(scratch, spec, m, true);
        double longest = 0.0;
        for (const std::string& label : spec.labels) longest = std::max(longest, tarn::common::text_run(label, NAME_RUN));
        fit_key(m, key.right - (m.key_x - 16.0), key.last - m.key_top + 11.0, 8.0 + longest);
    }
    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    const std::uint64_t mark_bytes = kit::sat_add_u64(kit::sat_mul_u64(m.n, 800), kit::sat_mul_u64(m.links, 160));
    page.reserve(common::page_reserve(mark_bytes, 1, 8192));
    // The rings and their key may stand taller than a window wider than it
    // is tall: the window scrolls down to them.
    hover::html_prefix(page, spec.title, id, hover::SCROLLS_DOWN_STYLE);
    write_links_and_rings(page, spec, m);
    write_tracks(page, spec, m);
    write_legend(page, spec, m, false);
    page += "</svg>";
    hover::html_suffix(page, id, hover::slots_to_json(m.slots));
    return page;
}

}  // namespace tarn::circos::basic
