// The page of the unnested variants (flat and bubble): one circle per element
// in a drawing order, with its label when it is big enough, in the page shell
// with the request's hover slots.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "services/plot/statistical/circle_pack/common.h"
#include "services/plot/statistical/circle_pack/spec.h"

namespace tarn::circle_pack {

// One element as it is drawn.
struct Disc {
    std::size_t index;  // element index: data-idx, colour and label
    double x;
    double y;
    double r;  // drawn radius (already raised to the variant's minimum)
    bool labelled;
    double font_size;
};

struct DiscStyle {
    bool heading;                  // the title as the picture's heading (bubble)
    std::string_view fill_opacity;
};

// The whole page: shell, root without viewBox, optional heading, the discs in
// the given order, hover data.
std::string disc_page(const CirclePackSpec& spec, std::span<const Disc> discs, DiscStyle style);

// The sum of the first n values that take a radius (finite and above zero),
// added in index order: a value below zero takes no share of the total, so
// one that outweighs the others can not shrink the total below the largest
// value and grow its disc past the picture (a disc millions of pixels wide).
double drawn_total(std::span<const double> values, std::size_t n);

// A layout of circles (`centres` with `radii`, in layout units) brought into
// a `width` x `height` picture: shrunk about the middle of its bounds into
// the picture less a 16-pixel margin, never enlarged, and centred on the
// picture. A bound that is not a number does not move the bounds.
struct CircleFit {
    double scale = 1.0;
    double mx = 0.0, my = 0.0;  // the layout's middle
    double cx = 0.0, cy = 0.0;  // the picture's
    double x(double layout_x) const { return (layout_x - mx) * scale + cx; }
    double y(double layout_y) const { return (layout_y - my) * scale + cy; }
};
CircleFit fit_circles(std::span<const common::Point> centres, std::span<const double> radii, double width,
                      double height);

}  // namespace tarn::circle_pack
