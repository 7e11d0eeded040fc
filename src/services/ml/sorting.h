// Sorting the machine-learning code shares: orders of 64-bit floats by a total
// ranking (-0.0 before 0.0, NaN after every number), so every sort has one
// answer, whatever the algorithm or the thread count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarn::ml::sorting {

// Whether a ranks before b: ascending numbers, -0.0 before 0.0, NaN last.
bool ranks_before(double a, double b);

// Sorts ascending by that ranking (NaNs last, in no particular order among
// themselves): buckets by leading key bits on the calling thread, radix
// passes on the worker pool for long lists.
void sort_ascending(std::span<double> values);

// The k-th smallest value by that ranking (k < len), the values reordered
// around it as std::nth_element leaves them.
double select(std::span<double> values, std::size_t k);

// The values of the given ranks (ascending, each below len) among `values`
// by that ranking, without reordering them: a count of the leading key bits
// on the worker pool narrows every rank to a few candidates, which are then
// selected among. The same values as a sort would place there.
std::vector<double> ranked_values(std::span<const double> values, std::span<const std::size_t> ranks);

// Keys whose ascending order is the descending order of the values, -0.0 and
// 0.0 sharing one key and every NaN taking the last; and the value of a key
// (0.0 for the shared zero, a NaN for the last key).
std::uint64_t descending_key(double v);
double descending_value(std::uint64_t key);

// Sorts `keys` ascending, stably (equal keys keep their order), moving the
// tag at each position along with its key. Long lists are sorted on the
// worker pool in fixed pieces; the result is the one stable order either way.
void sort_tagged(std::vector<std::uint64_t>& keys, std::vector<std::uint8_t>& tags);

}  // namespace tarn::ml::sorting
