/*
 * Works out where the beacon's legend stands and writes it as SVG. legend_place() does only the
 * geometry and legend() draws at the place it is handed, so code that keeps clear of the legend
 * should use the same LegendPlace that is drawn. The bar's colours are sampled from COLOUR_SCALE,
 * and its end values are the floor and ceiling of the BeaconData.
 */
#include "services/plot/statistical/sankey/beacon_legend.h"

#include <algorithm>
#include <utility>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/sankey/beacon_scale.h"

namespace tarn::sankey::beacon {

LegendPlace legend_place(const SankeySpec& spec, double cy, double title_band) {
    constexpr double EDGE = 4;
    constexpr double LEAST_BAR = 40;
    LegendPlace at;
    at.lx = static_cast<double>(spec.width) - 96;
    at.ly = cy - 70;
    const double floor = static_cast<double>(spec.height) - EDGE;
    if (!(at.bottom() > floor)) return at;
    // Raising is tried first, shortening second. Height 300, cy 160, title band 40: the foot would
    // be at 312, past 296, so ly becomes 74 and the bar stays 140. Height 260, cy 140: ly stops at
    // 64 under the title and the bar shrinks to 256 - 82 - 64 = 110.
    at.ly = std::max(floor - at.bar - LegendPlace::BELOW, title_band + EDGE + LegendPlace::ABOVE);
    if (at.bottom() > floor) at.bar = std::max(floor - LegendPlace::BELOW - at.ly, LEAST_BAR);
    return at;
}

namespace {

// An end value of the scale in minutes: whole minutes, or the short form
// where those would run past the picture's right edge.
std::string minutes_text(double minutes, double room) {
    std::string text;
    kit::put_fixed0(text, minutes);
    text += 'm';
    // The 9 is the font size of VALUE in legend(); the two must change together.
    if (common::name_overruns(text, room, 9)) {
        text.clear();
        kit::put_compact(text, minutes);
        text += 'm';
    }
    return text;
}

}  // namespace

void legend(std::string& page, const SankeySpec& spec, const BeaconData& data, const LegendPlace& at) {
    const double lx = at.lx;
    const double ly = at.ly;
    // The gradient runs from y 1 to y 0, bottom to top, so the scale's low end is at the foot,
    // where the floor value is written.
    page += "<defs><linearGradient id=\"twbeacon\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">";
    for (int i = 0; i <= 7; ++i) {
        page += "<stop offset=\"";
        kit::put_f2(page, i / 7.0);
        page += "\" stop-color=\"";
        kit::put_hex_color(page, common::colorscale_color(COLOUR_SCALE, i / 7.0));
        page += "\"/>";
    }
    page += "</linearGradient></defs>";
    constexpr std::string_view CAPTION =
        " font-family=\"Arial,sans-serif\" font-size=\"9\" font-weight=\"700\" fill=\"#6b7280\" "
        "letter-spacing=\"0.5\">";
    constexpr std::string_view VALUE = " font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#1a202c\">";
    constexpr std::string_view FIGURE =
        " font-family=\"Arial,sans-serif\" font-size=\"13\" font-weight=\"700\" fill=\"#1a202c\">";
    put_xy(page, "<text x=\"", lx, "\" y=\"", ly - 10);
    page += CAPTION;
    page += "DURATION</text>";
    put_xy(page, "<rect x=\"", lx, "\" y=\"", ly);
    page += " width=\"12\" height=\"";
    kit::put_f2(page, at.bar);
    page += "\" fill=\"url(#twbeacon)\" stroke=\"#e2e8f0\" stroke-width=\"0.6\" rx=\"2\"/>";
    // The values start 17 right of lx, clear of the 12 wide bar, and stop 2 short of the picture's
    // edge.
    const double room = static_cast<double>(spec.width) - 2 - (lx + 17);
    for (const auto& [y, minutes] : {std::pair{ly + 8, data.ceiling}, std::pair{ly + at.bar, data.floor}}) {
        put_xy(page, "<text x=\"", lx + 17, "\" y=\"", y);
        page += VALUE;
        kit::escape_xml(page, minutes_text(minutes, room));
        page += "</text>";
    }
    // The first figure counts destination nodes, the second their distinct codes: codes A, A, B
    // give 3 and 2.
    const std::pair<std::string_view, std::size_t> figures[] = {{"FLIGHTS", data.destinations.size()},
                                                                {"DESTINATIONS", data.codes.size()}};
    // The last baseline falls at 26 + 36 + 16 = 78 below the bar, within LegendPlace::BELOW (82);
    // adjust that constant with these steps.
    double y = ly + at.bar + 26;
    for (const auto& [caption, figure] : figures) {
        put_xy(page, "<text x=\"", lx, "\" y=\"", y);
        page += CAPTION;
        page += caption;
        page += "</text>";
        put_xy(page, "<text x=\"", lx, "\" y=\"", y + 16);
        page += FIGURE;
        kit::put_uint(page, figure);
        page += "</text>";
        y += 36;
    }
}

}  // namespace tarn::sankey::beacon
