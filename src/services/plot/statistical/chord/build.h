// Entry of the chord family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/chord/spec.h"
#include "services/plot/statistical/chord/variant.h"

namespace tarn::chord {

// The family entry ("build_chord", family word "chord"): reads the request,
// fills `ChordSpec`, renders the variant (the ring, or the bipartite page) and
// runs the page post-pass, also on the empty text of a request with nothing
// to draw. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request for a variant: 700 by 700 unless
// given; the mono variant's palette is one colour, #6366f1, per label.
ChordSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts,
                    ChordVariant::Code variant);

// The page of a variant (the empty text when there is nothing to draw).
std::string render_chord_html(const ChordSpec& spec, ChordVariant::Code variant);

}  // namespace tarn::chord
