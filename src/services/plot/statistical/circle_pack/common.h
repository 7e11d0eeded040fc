// The layout of the nested variants (basic, outlined, leaf_focus): every node
// of a hierarchy a circle, the children of a node on one ring inside it, the
// top-level nodes in the middle of the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::circle_pack::common {

// One laid-out node. Nodes that no root reaches (an unknown parent, a loop of
// parents) keep `reached` false and are not part of the picture.
struct Circle {
    std::string label;
    std::vector<std::size_t> children;  // node indices, ascending
    double x = 0.0;                     // centre in page pixels
    double y = 0.0;
    double r = 0.0;                     // radius in page pixels
    std::uint64_t depth = 0;            // 0 for a root
    std::uint64_t colour_slot = 0;      // palette entry (mod the palette length)
    bool reached = false;
};

struct Point {
    double x;
    double y;
};

// One record per node, in node order; n is the shortest of the three lists.
// Values that are negative or not finite count as 0. Every walk runs on an
// explicit stack, so a chain of any depth lays out.
std::vector<Circle> build_circles(std::span<const std::string> labels, std::span<const std::string> parents,
                                  std::span<const double> values, Point centre, double radius, double padding);

// Lays out the descendants of the placed node `node` inside its circle from
// its children's aggregated `values`; changes only x, y and r below it.
void pack_node(std::vector<Circle>& circles, std::span<const double> values, std::size_t node, double padding);

// A circle's name as it is written: centred on (x, baseline y) in `font_px`
// letters, with `room` across inside its circle.
struct CircleName {
    std::string_view name;
    double x = 0, y = 0, font_px = 0, room = 0;
};

// The room a name has across a circle of radius `r`, less a margin.
inline double name_room(double r) { return 2.0 * r - 8.0; }

// Whether any name may run past its circle or into another's: then the page
// fits them once laid out (each shortened to its circle's room, the whole
// name in its tooltip; of two still over each other, the one written later,
// a smaller circle's, gives way). Names that fit leave the page as it was.
bool circle_names_crowd(std::span<const CircleName> names);

// The attributes a fitted name carries (its class and its room).
void put_fitted_name_attrs(std::string& page, double room);

}  // namespace tarn::circle_pack::common
