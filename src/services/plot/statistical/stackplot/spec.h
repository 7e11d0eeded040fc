// The render input of every stackplot variant, filled once per request by the
// family entry and read-only for the renderers, and the stacked bands they
// draw from. The render input owns its texts and lists (moved from the parsed request).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/decimate/decimator.h"
#include "services/plot/statistical/stackplot/variant.h"

namespace tarn::stackplot {

struct StackplotSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::vector<hover::HoverSlot> hover;   // slot k belongs to the band whose data-idx is k
    std::vector<std::string> labels;       // their number is the number of points of every band
    std::vector<decimate::Series> series;  // the named series, one band each
    std::vector<std::uint32_t> palette;    // 0xRRGGBB; may be empty: the default palette is drawn
    std::int32_t width = 1100;
    std::int32_t height = 480;
    StackplotVariant::Code variant = StackplotVariant::Basic;
    bool gridlines = false;
};

// One band per series: its bottom and top edge at every point, and the value
// range of the axis.
struct Prepared {
    std::size_t n_points = 0;  // the number of labels (not the length of any series)
    std::size_t n_series = 0;
    std::vector<double> lower;  // bottom edge of band k at point j: [k * n_points + j]
    std::vector<double> upper;  // top edge, same layout
    double y_min = 0;
    double y_max = 1;  // always above y_min

    double low(std::size_t k, std::size_t j) const { return lower[k * n_points + j]; }
    double high(std::size_t k, std::size_t j) const { return upper[k * n_points + j]; }
};

}  // namespace tarn::stackplot
