// The ring layout of the sunburst family and the four writers its static
// variants are made of: the picture's opening, a slice's data attributes, the
// outline of a ring sector and a slice's label.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/plot/statistical/sunburst/spec.h"

namespace tarn::sunburst::common {

// The laid-out rings. Per-node lists have one entry per input row 0..n-1.
struct Prepared {
    std::vector<std::string> labels;
    std::vector<double> values;                     // aggregated: never below the children's sum
    std::vector<std::size_t> order;                 // breadth first from the roots; unreached nodes absent
    std::vector<std::uint32_t> depth;               // 0 for roots and unreached nodes
    std::vector<std::pair<double, double>> angles;  // radians; (0, 0) when unreached
    std::vector<std::uint32_t> branch;              // position of the node's root among the roots
    std::vector<std::size_t> roots;
    std::vector<std::uint32_t> palette;  // never empty
    std::size_t count = 0;
    std::uint32_t max_depth = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::int32_t r_hole = 0;
    std::int32_t r_max = 0;
    std::int32_t ring_width = 1;
    double total = 1e-12;
};

// The rings with the hole radius `ratio` of the picture size, or none when a
// list is empty or no node is a root. Iterative throughout.
std::optional<Prepared> prepare_with_hole(const SunburstSpec& spec, double ratio);

// The svg start tag (no data-tw), the background and the title.
void open_svg(std::string& svg, const SunburstSpec& spec);

// ` data-idx data-y data-kv-pct data-lbl` of node i.
void slice_data_attrs(std::string& svg, const Prepared& p, std::size_t i);

// Path data of the ring sector between the radii and angles. A slice that
// spans the whole turn is written as two half arcs on each radius, since an
// arc whose ends coincide is not drawn at all.
void arc_path(std::string& svg, std::int32_t cx, std::int32_t cy, std::int32_t r_in, std::int32_t r_out, double a0,
              double a1);

// The label of node i at its ring's middle radius, when the arc there is at
// least 24 pixels long, in white or the dark grey (`light`), inked to read on
// `fill`, what the slice shows.
void label_arc(std::string& svg, const Prepared& p, std::size_t i, bool light, std::uint32_t fill);

// The chart page around a finished ring picture (`svg`, closed), whose
// window scrolls down to a ring taller than it.
void rings_page(std::string& out, std::string_view title, std::string_view svg,
                const std::vector<hover::HoverSlot>& hover);

}  // namespace tarn::sunburst::common
