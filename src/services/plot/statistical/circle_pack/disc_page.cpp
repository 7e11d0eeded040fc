/*
 * Writes the SVG page for a list of discs, and holds the helpers that total the values and fit a
 * layout into the picture. Before it writes any disc, disc_page settles two questions for the
 * whole page: whether the names need fitting, and whether some name's line reaches into another
 * disc. The second decides the writing order, with each name right after its own disc or all names
 * after the last disc.
 */
#include "services/plot/statistical/circle_pack/disc_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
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

namespace tarn::circle_pack {

// n must not be larger than the number of values. The result is 0 when no value counts, so a
// caller that divides by it has to handle that case.
double drawn_total(std::span<const double> values, std::size_t n) {
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isfinite(values[i]) && values[i] > 0.0) total += values[i];
    }
    return total;
}

CircleFit fit_circles(std::span<const common::Point> centres, std::span<const double> radii, double width,
                      double height) {
    // The bounds start inside out, so the first circle sets all four. In the min and max calls
    // below the running bound must stay the first argument: a comparison with a NaN is false, and
    // the first argument is then the one returned.
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = x0;
    double x1 = -x0;
    double y1 = -x0;
    for (std::size_t k = 0; k < centres.size(); ++k) {
        x0 = std::min(x0, centres[k].x - radii[k]);
        y0 = std::min(y0, centres[k].y - radii[k]);
        x1 = std::max(x1, centres[k].x + radii[k]);
        y1 = std::max(y1, centres[k].y + radii[k]);
    }
    // A span of at least 1 keeps the divisions below from dividing by zero, as for a single circle
    // of radius 0.
    const double sx = std::max(x1 - x0, 1.0);
    const double sy = std::max(y1 - y0, 1.0);
    CircleFit fit;
    // One scale for both axes keeps circles round. A picture 700 wide leaves 668: a layout 1336
    // wide is halved, while one 300 wide stays at 1 unless the height asks for less.
    fit.scale = std::min({(width - 32.0) / sx, (height - 32.0) / sy, 1.0});
    fit.mx = (x0 + x1) / 2.0;
    fit.my = (y0 + y1) / 2.0;
    fit.cx = width / 2.0;
    fit.cy = height / 2.0;
    return fit;
}

std::string disc_page(const CirclePackSpec& spec, std::span<const Disc> discs, DiscStyle style) {
    // The opacity is needed as text for the attribute and as a number for blending colours; text
    // that does not parse leaves the number at 1.
    double opacity = 1.0;
    std::from_chars(style.fill_opacity.data(), style.fill_opacity.data() + style.fill_opacity.size(), opacity);
    // Taken once, because the prefix and the suffix of the page must carry the same id.
    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    page.reserve(tarn::common::page_reserve(discs.size(), 200, 4096));
    hover::html_prefix(page, spec.title, id);
    // Scaled to the window where it is drawn narrower than its size (a
    // phone), so that nothing past its width is cut off.
    tarn::common::svg_open(page, spec.width, spec.height);
    if (style.heading && !spec.title.empty()) {
        page += "<text x=\"";
        kit::put_f2(page, spec.width / 2.0);
        page +=
            "\" y=\"18\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"14\" "
            "font-weight=\"700\" fill=\"#1a202c\" class=\"tw-ttl\">";
        kit::escape_xml(page, spec.title);
        page += "</text>";
    }
    std::vector<common::CircleName> names;
    // The baseline 4 below the centre and the room must match what put_name writes, or the
    // crowding test would judge other positions than those drawn.
    for (const Disc& d : discs)
        if (d.labelled) names.push_back({spec.labels[d.index], d.x, d.y + 4.0, d.font_size, common::name_room(d.r)});
    // One crowded name is enough for every name on the page to carry the fitting attributes.
    const bool fitted = common::circle_names_crowd(names);
    // Runs parallel to discs, entry for entry: the test for a foreign disc and the colour look-ups
    // below both rely on equal positions.
    std::vector<tarn::common::SeeThroughDisc> shown;
    shown.reserve(discs.size());
    for (const Disc& d : discs)
        shown.push_back({d.x, d.y, d.r, tarn::common::palette_color(spec.palette, d.index), opacity});
    const bool any_name = !names.empty();
    // Where a name's line reaches into another disc (large discs of a ring
    // overlap), a disc drawn after it would hide it, and it would stand on
    // the blend of two: then every name is drawn over all the discs, inked on
    // what shows at its middle, on a halo of that colour where it runs onto
    // another.
    const tarn::common::DiscGrid grid(any_name ? std::span<const tarn::common::SeeThroughDisc>(shown)
                                               : std::span<const tarn::common::SeeThroughDisc>());
    bool stacked = false;
    // Samples three points on the line through the disc's middle; for a disc at x 100 with radius
    // 50 these are 80, 100 and 120. The disc itself does not count, and the first foreign hit ends
    // the search.
    for (std::size_t k = 0; k < discs.size() && !stacked; ++k) {
        if (!discs[k].labelled) continue;
        for (const double along : {-0.4, 0.0, 0.4})
            grid.each_holding(discs[k].x + along * discs[k].r, discs[k].y,
                              [&](std::size_t j) { stacked = stacked || j != k; });
    }
    // The argument must be an element of discs itself, not a copy, because its position is worked
    // out from its address.
    const auto put_name = [&](const Disc& d) {
        page += "<text x=\"";
        kit::put_f2(page, d.x);
        page += "\" y=\"";
        kit::put_f2(page, d.y + 4.0);
        page += "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" fill=\"";
        // The disc shows its colour see-through over the white card.
        const std::uint32_t under = stacked ? grid.shown_at(0xffffff, d.x, d.y)
                                            : kit::blend_colour(shown[&d - discs.data()].colour, opacity, 0xffffff);
        tarn::common::put_fill_ink(page, under, 0xffffff, "#fff");
        page += '"';
        if (stacked) kit::put_fixed_halo(page, under);
        page += " font-size=\"";
        kit::put_f2(page, d.font_size);
        page += '"';
        if (fitted) common::put_fitted_name_attrs(page, common::name_room(d.r));
        page += '>';
        // Labels come from the request, so they are escaped before they enter the markup.
        kit::escape_xml(page, spec.labels[d.index]);
        page += "</text>";
    };
    for (const Disc& d : discs) {
        page += "<circle cx=\"";
        kit::put_f2(page, d.x);
        page += "\" cy=\"";
        kit::put_f2(page, d.y);
        page += "\" r=\"";
        kit::put_f2(page, d.r);
        page += "\" fill=\"";
        kit::put_hex_color(page, shown[&d - discs.data()].colour);
        page += "\" fill-opacity=\"";
        page += style.fill_opacity;
        // data-idx carries the element's index in the request, not its place in the drawing order,
        // which may differ.
        page += "\" stroke=\"#fff\" stroke-width=\"1.5\" data-idx=\"";
        kit::put_uint(page, d.index);
        page += "\"/>";
        if (d.labelled && !stacked) put_name(d);
    }
    if (stacked)
        for (const Disc& d : discs)
            if (d.labelled) put_name(d);
    page += "</svg>";
    // The selector has to match the class that put_fitted_name_attrs writes.
    if (fitted) tarn::common::put_name_fit(page, ".tw-nm");
    hover::html_suffix(page, id, hover::slots_to_json(spec.hover));
    return page;
}

}  // namespace tarn::circle_pack
