// The render input of every funnel renderer, filled once per request by the
// family entry and only read afterwards. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/funnel/variant.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::funnel {

struct NamedSeries {
    std::string name;
    std::vector<double> values;
};

struct FunnelSpec {
    std::string title;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover_json;  // slot i belongs to the mark whose data-idx is i
    std::vector<std::string> labels;           // stage names of the single-series variants
    std::vector<double> values;
    std::vector<std::uint32_t> palette;  // may be empty: the default palette is drawn
    std::vector<NamedSeries> series;     // the compare and grouped funnels
    std::vector<std::vector<std::string>> category_series;  // stage names per series (compare)
    std::string text_info = "value+percent_initial";
    std::int32_t width = 800;
    std::int32_t height = 480;
    FunnelVariant::Code variant = FunnelVariant::Basic;
    bool show_text = true;

    // What the shared page frame reads.
    slope::common::FrameInput frame() const { return {title, width, height, &hover_json}; }
};

}  // namespace tarn::funnel
