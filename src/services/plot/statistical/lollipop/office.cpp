/*
 * Draws marks that fall into groups as lanes side by side, and marks without groups as one evenly
 * spaced row. render prepares the marks, opens the canvas and fixes one Scale from the smallest
 * and largest value; the value axis and both drawing functions share that scale. All of them
 * append to the canvas's page text, so whatever is written later is painted on top. grouped also
 * reports whether a name may overrun its lane, and finalize then receives the class selector of
 * those names.
 */
#include "services/plot/statistical/lollipop/office.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/value_floor.h"
#include "services/plot/statistical/lollipop/common.h"

namespace tarn::lollipop::office {

using kit::sat_i32;

namespace {

// Colour of each group when the palette is empty; the grouped drawing does not look at spec.color.
inline constexpr std::uint32_t DEFAULT_GROUP_COLOR = 0x636efa;

struct Scale {
    double floor = 0;
    double span = 1;
    std::int64_t bottom = 0;
    double plot_h = 0;

    std::int32_t y_of(double v) const { return common::px(bottom - sat_i32((v - floor) / span * plot_h)); }
};

void ungrouped(std::string& page, const LollipopSpec& spec, const common::Prepared& p, const common::LollipopCanvas& c,
               const Scale& s) {
    // Each mark stands in the middle of its slot: with a plot 800 wide and 4 marks, slots are 200
    // wide and the centres lie 100, 300, 500 and 700 from the left edge.
    const double slot = static_cast<double>(c.plot_w) / static_cast<double>(p.count);
    const common::GroupRanks none;
    const std::int32_t bottom = common::px(s.bottom);
    for (std::size_t i = 0; i < p.count; ++i) {
        const std::int32_t cx = common::px(c.left + sat_i32(static_cast<double>(i) * slot + slot / 2));
        const std::int32_t cy = s.y_of(p.values[i]);
        const std::uint32_t color = common::color_for(spec, none, i);
        // The stem is written before the dot so that the dot covers the stem's end.
        common::stem(page, p, i, cx, bottom, cx, cy, color, " stroke-width=\"1.6\" opacity=\"0.7\"/>");
        common::dot(page, p, i, cx, cy, 4, color);
    }
}

// Writes the groups' lanes; whether a group's name may run past its lane,
// so that the page fits the names to their lanes.
bool grouped(std::string& page, const LollipopSpec& spec, const common::Prepared& p, const common::LollipopCanvas& c,
             const Scale& s, const common::GroupRanks& ranks) {
    const std::size_t groups = ranks.names.size();
    // Mark indices by group; within a group they keep the order of the input. The divisions by n
    // below need at least one mark in each group.
    std::vector<std::vector<std::size_t>> buckets(groups);
    for (std::size_t i = 0; i < p.count; ++i) buckets[ranks.rank[i]].push_back(i);
    // Gaps stand only between lanes, so lanes and gaps together fill the plot: at width 1000 with
    // 3 groups the gap is 12 and 976 is left for lanes. The subtraction groups - 1 needs at least
    // one group, which render checks before calling.
    const double gap = 0.012 * c.plot_w;
    const double usable = c.plot_w - static_cast<double>(groups - 1) * gap;
    const std::int64_t top = c.top;
    double x = c.left;
    bool fitted = false;
    for (std::size_t g = 0; g < groups; ++g) {
        const std::vector<std::size_t>& marks = buckets[g];
        const double n = static_cast<double>(marks.size());
        // A lane is as wide as its share of the marks, which gives marks the same spacing in every
        // lane. With 976 usable and 8 marks in total, a group of 2 gets 244, or 122 per mark.
        const double w = n / static_cast<double>(p.count) * usable;
        const double xe = x + w;
        const double cx = (x + xe) * 0.5;
        double sum = 0;
        for (std::size_t i : marks) sum += p.values[i];
        // Height of the group's mean; the bar and the near end of each stem use this same y.
        const std::int32_t ym = s.y_of(sum / n);
        const std::uint32_t color =
            spec.palette.empty() ? DEFAULT_GROUP_COLOR : spec.palette[g % spec.palette.size()];
        page += "<rect x=\"";
        kit::put_f2(page, x);
        page += "\" y=\"";
        kit::put_int(page, top);
        page += "\" width=\"";
        kit::put_f2(page, w);
        page += "\" height=\"";
        kit::put_int(page, c.plot_h);
        page += "\" fill=\"";
        kit::put_hex_color(page, color);
        page += "\" opacity=\"0.04\"/><line x1=\"";
        // Round caps add half the stroke width, 2, at each end, so the inset of 4 keeps the
        // painted bar inside its lane.
        kit::put_f2(page, x + 4);
        page += "\" y1=\"";
        kit::put_int(page, ym);
        page += "\" x2=\"";
        kit::put_f2(page, xe + (-4));
        page += "\" y2=\"";
        kit::put_int(page, ym);
        page += "\" stroke=\"";
        kit::put_hex_color(page, color);
        page += "\" stroke-width=\"4\" stroke-linecap=\"round\" opacity=\"0.85\"/><rect x=\"";
        kit::put_f2(page, cx - 38);
        page += "\" y=\"";
        kit::put_int(page, top - 26);
        page += "\" width=\"76\" height=\"18\" rx=\"9\" fill=\"none\" stroke=\"";
        kit::put_hex_color(page, color);
        page += "\" stroke-width=\"1\"/><text x=\"";
        kit::put_f2(page, cx);
        page += "\" y=\"";
        kit::put_int(page, top - 13);
        page += "\" text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"11\" "
                "font-weight=\"600\" fill=\"";
        // The group's name in its pill's colour, a shade of it that reads on the card.
        kit::put_hex_color(page, kit::ink_in_hue(0xffffff, color));
        page += '"';
        // A name wider than its pill (or its lane, if narrower) is
        // shortened to it by the page.
        const double room = std::min(w - 4, 66.0);
        // The pill is 76 wide, so the limit of 66 leaves 5 free at either side of the name. A lane
        // 50 wide gives a room of 46 instead.
        if (tarn::common::name_overruns(ranks.names[g], room, 11)) {
            fitted = true;
            page += " class=\"tw-nm\" data-tw-room=\"";
            // In a lane narrower than 4 the room is negative; it is written as 0.
            kit::put_f2(page, std::max(room, 0.0));
            page += '"';
        }
        page += '>';
        kit::escape_xml(page, ranks.names[g]);
        page += "</text>";
        const double step = w / n;
        for (std::size_t k = 0; k < marks.size(); ++k) {
            const std::size_t i = marks[k];
            const double mx = (x + step / 2) + static_cast<double>(k) * step;
            const std::int32_t y = s.y_of(p.values[i]);
            page += "<line";
            // The attributes take the mark's own index i, not its place k in the lane, because
            // hover slots are matched by that index.
            common::data_attrs(page, p, i);
            page += " x1=\"";
            kit::put_f2(page, mx);
            page += "\" y1=\"";
            kit::put_int(page, ym);
            page += "\" x2=\"";
            kit::put_f2(page, mx);
            page += "\" y2=\"";
            kit::put_int(page, y);
            page += "\" stroke=\"";
            kit::put_hex_color(page, color);
            page += "\" stroke-width=\"1.2\" opacity=\"0.55\"/><circle cx=\"";
            kit::put_f2(page, mx);
            page += "\" cy=\"";
            kit::put_int(page, y);
            page += "\" r=\"3.2\" fill=\"";
            kit::put_hex_color(page, color);
            page += "\" opacity=\"0.9\"/>";
        }
        x = xe + gap;
    }
    return fitted;
}

}  // namespace

std::string render(const LollipopSpec& spec) {
    const auto prepared = common::prepare(spec);
    if (!prepared) return {};
    const common::Prepared& p = *prepared;
    common::LollipopCanvas c = common::open(spec, 64, 56, 26, 52);
    std::string& page = c.page;

    Scale s;
    // Values from -10 to 40 give a pad of 4, a floor of -14 and a reach of 58. Values from 10 to
    // 60 also give 4, but the floor stays at 0 and the reach is 64.
    const double pad = 0.08 * std::fabs(p.max - p.min);
    const double low = p.min - pad;
    s.floor = low < 0 ? low : 0;  // a NaN side takes the 0
    const double reach = p.max + pad - s.floor;
    // At least 1, unless every stick would then stand within a pixel of the
    // foot; a NaN side takes the 1.
    const double span = tarn::common::floored_top(reach, 0.0, 1.0, c.plot_h);
    // A span that is zero, negative or not a number becomes 1, since y_of divides by it.
    s.span = span > 0 ? span : 1;
    s.bottom = std::int64_t{c.top} + c.plot_h;
    s.plot_h = c.plot_h;

    common::value_axis(page, c, s.floor, s.span, spec.gridlines, spec.y_label, false);
    const common::GroupRanks ranks = common::rank_groups(p.groups);
    bool fitted = false;
    if (ranks.names.empty()) {
        ungrouped(page, spec, p, c, s);
    } else {
        fitted = grouped(page, spec, p, c, s, ranks);
    }
    // The selector must match the class that grouped puts on overlong names.
    return common::finalize(page, spec, fitted ? ".tw-nm" : "");
}

}  // namespace tarn::lollipop::office
