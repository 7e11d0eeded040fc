// Sorting the machine-learning code shares: orders of 64-bit floats by a total
// ranking (-0.0 before 0.0, NaN after every number), so every sort has one
// answer, whatever the algorithm or the thread count.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tarn::ml::sorting {

// Whether a ranks before b: ascending numbers, -0.0 before 0.0, NaN last.
bool ranks_before(double a, double b);

// Sorts ascending by that ranking (NaNs last, in no particular order among
// themselves); a radix sort, linear in the length.
void sort_ascending(std::span<double> values);

// Positions 0 … n − 1 by descending value, equal values (-0.0 equal to 0.0)
// by ascending position, NaN last.
std::vector<std::size_t> descending_order(std::span<const double> values);

// The k-th smallest value by that ranking (k < len), the values reordered
// around it as std::nth_element leaves them.
double select(std::span<double> values, std::size_t k);

}  // namespace tarn::ml::sorting
