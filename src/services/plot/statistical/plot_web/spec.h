// The render input of the web plot: filled once per request by the family
// entry, read-only for the renderers. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/plot_web/variant.h"

namespace tarn::plot_web {

struct PlotWebSpec {
    std::string title;
    std::string x_label;  // name of the x quantity ("X" when empty)
    std::string y_label;  // name of the y quantity ("Y" when empty)
    std::string z_label;  // name of the size quantity ("Taille" when empty)
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> sizes;  // may be shorter than the points, or empty
    std::vector<std::string> labels;
    std::vector<std::string> groups;     // group name of each point; "" is a group too
    std::vector<std::uint32_t> palette;  // may be empty: the default palette is drawn
    double min_size = 6;
    double max_size = 38;
    // Signed like every request size: a negative size is written with its
    // sign and gives the smallest picture geometry.
    std::int32_t width = 1440;
    std::int32_t height = 580;
    PlotWebVariant::Code variant = PlotWebVariant::Scatter;
    bool log_scale = false;  // x on a decimal logarithmic scale
};

}  // namespace tarn::plot_web
