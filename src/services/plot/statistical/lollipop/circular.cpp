/*
 * Lays the marks out as spokes round a centre, starting at the top and going clockwise. The ring
 * radius is settled first, because the scale, the value rings, the sticks and the names are all
 * measured from it. Two checks then decide how text is written: whether a ring's value would touch
 * the next stick, and whether the names crowd each other or leave the picture. SVG paints in
 * document order, so ring values that meet the sticks are held back and appended after the marks.
 */
#include "services/plot/statistical/lollipop/circular.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/radial_labels.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/value_floor.h"
#include "services/plot/statistical/lollipop/common.h"

namespace tarn::lollipop::circular {

namespace {

// Writes two attributes with two decimals. The second name must begin with the quote that closes
// the first value; the last quote is added here.
void put_point(std::string& page, const char* x_name, double x, const char* y_name, double y) {
    page += x_name;
    kit::put_f2(page, x);
    page += y_name;
    kit::put_f2(page, y);
    page += '"';
}

}  // namespace

std::string render(const LollipopSpec& spec) {
    const auto prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    std::string page;
    page.reserve(common::page_room(spec, 4096));
    tarn::common::svg_open_rescalable(page, spec.width, spec.height, 0, 0, spec.width, spec.height, kit::LAYOUT_LINES);
    tarn::common::svg_title(page, spec.title, spec.width / 2, 26);

    const double width = spec.width, height = spec.height;
    const double cx = width * 0.5;
    const double cy = height * 0.5 + 10;
    const double count = static_cast<double>(p.count);
    // Subtracting a quarter turn puts mark 0 at the top, and since SVG's y grows downwards the
    // angles run clockwise: four marks stand at top, right, bottom and left.
    const auto angle_of = [&](std::size_t i) {
        return (static_cast<double>(i) * 2 * std::numbers::pi) / count - std::numbers::pi / 2;
    };
    // The names stand level on a ring past the longest stick; the ring is
    // drawn smaller where those by the top would run into the title.
    double r_out = 0.42 * std::min(width, height);
    if (!spec.title.empty()) {
        std::vector<tarn::common::RingLabel> names(p.count);
        for (std::size_t i = 0; i < p.count; ++i) {
            const double run = tarn::common::text_run(kit::utf8_cut(p.labels[i], 12), 10);
            names[i] = {angle_of(i), tarn::common::centred_box(run, 11)};
        }
        const tarn::common::LabelBox frame = tarn::common::below(tarn::common::title_foot(26, 15));
        // The title may shrink the ring to half its first radius at most, so that a plot is left
        // to read.
        r_out = std::max(tarn::common::fit_ring(cx, cy, r_out, 16, names, frame), 0.5 * r_out);
    }
    // For a 900 by 480 picture with an unshrunk ring, r_out is 201.6, the inner circle 64.5 and
    // the band between them 137.1.
    const double r0 = 0.32 * r_out;
    const double band = r_out - r0;
    const double r_label = r_out + 16;
    // The inner circle stands for lo, not for 0, when there are negative values: on a scale from
    // -10 to 30, zero falls on the first dashed ring.
    const double lo = std::min(p.min, 0.0);
    const double hi = tarn::common::floored_top(p.max, lo, 1.0, band);
    const double span = hi - lo;
    const kit::TickForm ring_form = kit::tick_form(lo, hi, span * 0.25, kit::TickBase::TwoDecimals);

    // The rings' values stand right of the first stick, by the top: where
    // the next sticks pass within their width they are written after the
    // marks, on a halo of the card, so that they read over the sticks.
    std::string ring_values;
    // Times a ring's radius, this is the distance from the ring's top to the next stick. Twelve
    // marks are 30 degrees apart, giving 0.5. The angle is capped at 90 degrees because the sine
    // falls again beyond it, and two marks would otherwise get 0; a lone mark has no neighbour and
    // takes 1.
    const double turn = count > 1 ? std::sin(std::min(2 * std::numbers::pi / count, std::numbers::pi / 2)) : 1;
    for (int k = 1; k <= 4; ++k) {
        const double rk = band * k * 0.25 + r0;
        page += "<circle";
        put_point(page, " cx=\"", cx, "\" cy=\"", cy);
        page += " r=\"";
        kit::put_f2(page, rk);
        page += "\" fill=\"none\" stroke=\"#e5e7eb\" stroke-width=\"0.6\" stroke-dasharray=\"2,3\"/>";
        std::string value;
        kit::put_tick(value, lo + span * k * 0.25, ring_form);
        const bool on_sticks = rk * turn < tarn::common::name_width_bound(value, 8) + 10;
        std::string& to = on_sticks ? ring_values : page;
        to += "<text";
        put_point(to, " x=\"", cx + 4, "\" y=\"", cy - rk - 2);
        to += " font-family=\"Arial,sans-serif\" font-size=\"8\" fill=\"#64748b\"";
        if (on_sticks) kit::put_text_halo(to, 0xffffff);
        to += '>';
        to += value;
        to += "</text>";
    }

    // Names side by side round the ring that would run into their
    // neighbours or past the picture are fitted by the page (every k-th
    // kept, the rest named by their marks' tooltips).
    bool names_crowd = false;
    {
        const tarn::common::NameBox room{0, 0, width, height};
        tarn::common::NameBox first{}, last{};
        for (std::size_t i = 0; i < p.count && !names_crowd; ++i) {
            const double angle = angle_of(i);
            // The box must use the same cut, radius, 3 pixel drop and font size as the name
            // written in the mark loop, or the check would judge a different text.
            const tarn::common::NameBox box = tarn::common::name_box(
                kit::utf8_cut(p.labels[i], 12), r_label * std::cos(angle) + cx, r_label * std::sin(angle) + cy + 3, 0, 10);
            // Neighbours are compared in drawing order, and the last name also with the first, as
            // the ring closes there. With two marks the first is already the previous one, hence i
            // > 1.
            names_crowd = box.x0 < room.x0 || box.x1 > room.x1 || box.y0 < room.y0 || box.y1 > room.y1 ||
                          (i > 0 && box.meets(last)) || (i > 1 && i + 1 == p.count && box.meets(first));
            if (i == 0) first = box;
            last = box;
        }
    }

    const common::GroupRanks ranks = common::rank_groups(p.groups);
    for (std::size_t i = 0; i < p.count; ++i) {
        const double angle = angle_of(i);
        const double cos_a = std::cos(angle), sin_a = std::sin(angle);
        // On a scale from 0 to 40 a value of 30 gives 0.75 and ends three quarters of the way
        // across the band; the clamp keeps sticks between the inner and outer circles.
        const double t = std::clamp((p.values[i] - lo) / span, 0.0, 1.0);
        const double r = t * band + r0;
        const double x2 = r * cos_a + cx, y2 = r * sin_a + cy;
        const std::uint32_t color = common::color_for(spec, ranks, i);
        page += "<line";
        common::data_attrs(page, p, i);
        put_point(page, " x1=\"", r0 * cos_a + cx, "\" y1=\"", r0 * sin_a + cy);
        put_point(page, " x2=\"", x2, "\" y2=\"", y2);
        page += " stroke=\"";
        kit::put_hex_color(page, color);
        page += "\" stroke-width=\"2.4\" stroke-linecap=\"round\"/><circle";
        put_point(page, " cx=\"", x2, "\" cy=\"", y2);
        page += " r=\"5\" fill=\"";
        kit::put_hex_color(page, color);
        page += "\"/><text";
        put_point(page, " x=\"", r_label * cos_a + cx, "\" y=\"", r_label * sin_a + cy + 3);
        page += " text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10\" "
                "fill=\"#475569\"";
        page += names_crowd ? " class=\"tw-nm\">" : ">";
        kit::escape_xml(page, kit::utf8_cut(p.labels[i], 12));
        page += "</text>";
    }
    page += ring_values;
    // The class written on the names and this selector must match; an empty selector leaves the
    // fitting script out.
    return common::finalize(page, spec, names_crowd ? ".tw-nm" : "");
}

}  // namespace tarn::lollipop::circular
