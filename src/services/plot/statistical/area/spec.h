// The render input of the area page, filled once per request by the family
// entry and read-only for the renderer, and the five style arguments by which
// the variants differ. The render input owns its texts and lists (moved from the
// parsed request).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/decimate/decimator.h"

namespace tarn::area {

struct AreaSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";       // keyword that orders the series
    std::vector<hover::HoverSlot> hover;   // slot k belongs to the marker whose data-idx is k
    std::vector<std::string> labels;       // one category per x position
    std::vector<decimate::Series> series;  // the named series, one area each
    std::vector<std::uint32_t> palette;    // 0xRRGGBB; may be empty: the default palette is drawn
    std::int32_t width = 1100;
    std::int32_t height = 480;
    bool gridlines = false;
};

// How the areas of one variant are stacked and drawn.
struct AreaStyle {
    enum Mode : std::uint8_t {
        Overlay = 0,  // each area from its own values down to the zero line
        Stacked = 1,  // stacked, negative values counted as 0
        Percent = 2,  // stacked, each category scaled to a total of 100
        Signed = 3,   // stacked with signs kept: areas may lie below the zero line
    };
    enum Curve : std::uint8_t {
        Straight = 0,
        Steps = 1,
        Smooth = 2,
    };
    Mode mode = Overlay;
    Curve curve = Straight;
    bool gradient = false;          // each area filled with its own vertical gradient
    bool outline = false;           // dark, wider outlines
    std::optional<double> opacity;  // fill opacity; absent: 1 with a gradient, else 0.35
};

}  // namespace tarn::area
