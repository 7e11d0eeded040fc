// The render input of every histogram renderer: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists, so
// nothing of the request has to outlive the fill.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/histogram/variant.h"
#include "services/plot/statistical/theme/chart_theme.h"

namespace tarn::histogram {

struct HistogramSpec {
    std::optional<std::string> label_a;       // name of the first series
    std::optional<std::string> label_b;       // name of the second series
    std::optional<std::vector<double>> overlay;  // the second series, never empty when present
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover;
    std::vector<double> values;
    std::vector<std::string> groups;     // one group name per value, by position
    std::vector<std::uint32_t> palette;  // may be empty: the default palette is drawn
    std::uint64_t bins = 0;              // 0 asks for the automatic count
    double stroke_width = 1.0;
    std::int32_t width = 860;
    std::int32_t height = 380;
    std::uint32_t color = 0x636efa;
    std::uint32_t overlay_color = 0xf43f5e;
    std::int32_t gap = 2;
    std::uint8_t opacity = 204;
    char orientation = 'v';  // 'h' or 'v'
    theme::ChartTheme::Code theme = theme::ChartTheme::None;
    HistogramVariant::Code variant = HistogramVariant::Basic;
    bool gridlines = false;
    bool show_counts = false;
};

}  // namespace tarn::histogram
