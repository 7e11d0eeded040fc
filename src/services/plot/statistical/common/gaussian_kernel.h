// The one-dimensional Gaussian kernel estimate the density and ridgeline
// families draw their curves from. Both thin long series to a bounded sample
// (every stride-th value, starting with the first) so that a curve costs a
// bounded number of kernel terms; they differ in the stride and in where the
// bandwidth comes from, which stay with each family.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tarn::common {

// 1 / sqrt(2 pi).
inline constexpr double INV_SQRT_2PI = 0.3989422804014327;

// Number of values at positions 0, stride, 2 stride, ... below values.size().
std::size_t sample_count(std::size_t n, std::size_t stride);

// The normal-reference bandwidth of the sampled values: 1.06 * sd * p^(-0.2),
// sd their sample standard deviation (mean and squared deviations summed in
// order, divisor p - 1), held at 1e-12 or more (a result that is not a number
// gives 1e-12); 1 for fewer than two sampled values.
double rule_of_thumb_bandwidth(std::span<const double> values, std::size_t stride);

// A largest density, total or area taken as the divisor of a scale: itself
// when above 0, else (no density at all, or NaN) 1e-12. No floor above
// zero: samples spread over 1e12 have densities near 1e-13, and a floor
// above those would draw their curves flat on the baseline.
inline double density_divisor(double top) { return top > 0 ? top : 1e-12; }

// The estimate of the sampled values at each grid position, in grid order:
// with c = (1 / (p * h)) * 1/sqrt(2 pi), p the sample size, the sum over the
// sampled values v in order of exp(-0.5 * u * u) * c, u = (x - v) / h,
// leaving out every term with u * u >= 16 (four bandwidths or more away) and
// every term that is not a number. Zeros when there is no sampled value.
std::vector<double> gaussian_curve(std::span<const double> values, std::size_t stride, double h,
                                   std::span<const double> grid);

}  // namespace tarn::common
