// The beacon's legend in the right-hand column the dial leaves free: where it
// stands, and its duration bar with the scale's end values, the flights and
// destinations figures. The beacon's renderer places it before it lays out
// its names (which keep clear of it) and writes it last.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/statistical/sankey/beacon_data.h"
#include "services/plot/statistical/sankey/spec.h"

namespace tarn::sankey::beacon {

// The colour scale of the durations, on the flows, the bars and the legend.
inline constexpr std::string_view COLOUR_SCALE = "turbo";

// Where the legend stands in the right-hand column: its top `ly` (under its
// caption), its colour bar `bar` tall. It stands as it always has where it
// fits the picture; a picture too low for it raises it (not into the title)
// and then shortens its bar.
struct LegendPlace {
    double lx = 0;
    double ly = 0;
    double bar = 140;
    // From its caption's top to its last figure's foot, about the bar's top.
    static constexpr double ABOVE = 20;
    static constexpr double BELOW = 82;
    double top() const { return ly - ABOVE; }
    double bottom() const { return ly + bar + BELOW; }
};

// Where the legend of a dial centred at `cy` stands, under a title band
// `title_band` tall.
LegendPlace legend_place(const SankeySpec& spec, double cy, double title_band);

// The legend at `at`: its gradient's definition, caption, bar, end values and
// figures.
void legend(std::string& page, const SankeySpec& spec, const BeaconData& data, const LegendPlace& at);

}  // namespace tarn::sankey::beacon
