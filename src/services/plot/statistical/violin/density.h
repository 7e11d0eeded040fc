// The kernel density of one violin group: a Gaussian bandwidth from the
// group's spread, and the kernel sums on a regular grid of the value axis.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarn::violin {

// A Silverman-type bandwidth of an ascending list: n^-0.2 * 0.9 * the smaller
// of the standard deviation and the interquartile range over 1.34, times
// `adjust` (at least 0.05; NaN counts as 0.05), at least 1e-6; 1.0 for fewer
// than two values. The floors (1e-9 of spread, 1e-6 of bandwidth) are taken
// in `unit`, the axis's (groups.h): values near 1e-9 spread over a
// bandwidth of their own scale, not one a thousand times their range that
// drew each violin as a bar across the axis.
double estimate_bw(std::span<const double> sorted, double adjust, double unit = 1.0);

// steps + 1 kernel sums at lo + span * i / steps (i = 0 ... steps), each the
// sum over the values of the standard normal density of (y - x) / bw over bw;
// values 4 bandwidths or farther add nothing. All 0 without values or with a
// bandwidth of 0 or less. Sums, not densities: they grow with the group.
std::vector<double> kde_curve(std::span<const double> sorted, std::uint64_t steps, double lo, double span, double bw);

}  // namespace tarn::violin
