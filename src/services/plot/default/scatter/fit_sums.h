// What a straight-line fit and the correlation of a scatter's points need,
// gathered once by the canvas scatter's builder, so that its page carries a
// few numbers instead of every point's exact value: the overlays that fit a
// line or read the correlation (overlay_kit.js: fitSums) take them from it.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace tarn::scatter {

// Over the first min(len x, len y) points whose x and y are both finite (a
// point that is not a number on either axis takes no part, as it has no
// place): their count, their means, the sums of squared and multiplied
// deviations from the means, and their least and largest x. With no such
// point every number is 0.
struct FitSums {
    std::size_t count = 0;
    double mean_x = 0.0;
    double mean_y = 0.0;
    double sxx = 0.0;  // sum of (x - mean x)^2
    double sxy = 0.0;  // sum of (x - mean x)(y - mean y)
    double syy = 0.0;  // sum of (y - mean y)^2
    double least_x = 0.0;
    double largest_x = 0.0;
};

FitSums fit_sums(std::span<const double> x, std::span<const double> y);

// ` data-fit="count,mean x,mean y,sxx,sxy,syy,least x,largest x"`, every
// number in its exact form.
void put_fit_attr(std::string& page, const FitSums& s);

}  // namespace tarn::scatter
