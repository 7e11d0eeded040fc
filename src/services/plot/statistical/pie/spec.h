// The render input of every pie renderer (`PieSpec`), filled once per request
// by the family entry and only read afterwards, and the layout record of one
// pie inside a picture (`PiePiece`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/pie/variant.h"

namespace tarn::pie {

struct PieSpec {
    std::string title;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover_json;  // slot i belongs to the mark whose data-idx is i
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::uint32_t> palette;  // may be empty: the default palette is drawn
    std::vector<double> pull;            // pull of the i-th drawn slice, a fraction of the radius
    std::vector<std::vector<double>> series;
    std::vector<std::string> subplot_titles;
    std::string center_text;
    std::string center_subtext;
    std::vector<double> secondary_values;
    std::vector<std::string> secondary_labels;
    std::string pattern;
    double inner_radius_ratio = 0.0;  // within [0, 0.9]
    double min_label_frac = 0.04;
    std::uint64_t subplot_cols = 0;
    std::int32_t width = 720;
    std::int32_t height = 440;
    PieVariant::Code variant = PieVariant::Basic;
    bool gridlines = false;
    bool show_pct = true;
    bool proportional = false;
    bool labeled = false;
};

struct PiePiece {
    std::string caption;  // written above the pie when show_caption is on
    std::string pattern;  // hatch name; empty: plain fills
    std::string center_text;
    std::string center_subtext;
    double x = 0.0;  // the box in which the pie and its legend are laid out
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double inner_radius_ratio = 0.0;  // 0 or below: no hole; above 0.9 counts as 0.9
    double radius_scale = 1.0;        // kept within [0.05, 1]
    std::size_t color_offset = 0;     // slice i takes colour i + color_offset
    double start_angle = 0.0;         // radians; -pi/2 is straight up, clockwise on screen
    double span = 0.0;                // radians shared out; 0 or below: a whole turn
    std::size_t index_offset = 0;     // first hatch pattern number
    bool legend = false;              // the pie takes the left 0.62 of the box, a legend the rest
    bool show_caption = false;
    bool labeled = false;  // outside labels with leader lines
};

}  // namespace tarn::pie
