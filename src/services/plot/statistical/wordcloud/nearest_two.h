// The two nearest other points of every point: the synapses of the neuron
// cloud and the neighbour links of the cosmos cloud. Both pictures join each
// node to the nodes that come first when its candidates are ordered by squared
// distance (x_q - x_p)^2 + (y_q - y_p)^2, computed exactly so in doubles, equal
// distances keeping the lower point number first and distances that are not a
// number coming after every other.
//
// `nearest_two` answers through a uniform grid over the distinct points, so a
// page of 50,000 nodes costs about as much as its node count, also when every
// node stands on one point; `nearest_two_plain` measures every pair and is kept
// as the reference the grid is checked against.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarn::wordcloud::nearest {

// The nearest other point, then the second nearest; `count` of them are set
// (0 with one point, 1 with two, else 2).
struct NearestTwo {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint8_t count = 0;
};

// Squared distance of the pictures, in their order of terms.
inline double squared_distance(double xp, double yp, double xq, double yq) {
    const double dx = xq - xp;
    const double dy = yq - yp;
    return dx * dx + dy * dy;
}

// True when candidate (d2a, a) comes before (d2b, b): smaller distance first,
// then the lower number; a distance that is not a number last.
inline bool comes_first(double d2a, std::uint32_t a, double d2b, std::uint32_t b) {
    const bool nan_a = d2a != d2a;
    const bool nan_b = d2b != d2b;
    if (nan_a != nan_b) return nan_b;
    if (!nan_a && d2a != d2b) return d2a < d2b;
    return a < b;
}

// Entry p holds the two nearest other points of point p. `x` and `y` have the
// same length (the shorter one counts) of at most 2^32 - 1 points.
std::vector<NearestTwo> nearest_two(std::span<const double> x, std::span<const double> y);

// The same by measuring every pair: time grows with the square of the count.
std::vector<NearestTwo> nearest_two_plain(std::span<const double> x, std::span<const double> y);

}  // namespace tarn::wordcloud::nearest
