// The quantised training matrix every tree learns on: each feature cut into at
// most 256 ordered bins, every value replaced by its one-byte bin code. Trees
// look for splits only at bin edges and keep the chosen edge as their
// threshold, so prediction compares raw test values with edges and never bins
// the test rows.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn::ml::tree {

inline constexpr std::size_t MAX_BINS = 256;

struct BinInfo {
    // Per feature, the upper edge of each bin, ascending; the last edge of
    // every feature is the largest finite double.
    std::vector<std::vector<double>> edges;
    std::vector<std::size_t> n_bins;  // per feature, 1 to 256
    // Feature-major: the code of row r, feature f is codes[f·n_rows + r].
    std::vector<std::uint8_t> codes;
    std::size_t n_features = 0;
    std::size_t n_rows = 0;

    const std::uint8_t* feature_codes(std::size_t f) const { return codes.data() + f * n_rows; }
};

// Bins an n_rows × n_features row-major matrix (at least that many values).
// Values are finite by the call contract; should a NaN come, it joins the last
// bin (a NaN goes right at every split), and no value ever gets a code past
// its feature's bins.
BinInfo compute_bins(const double* x, std::size_t n_rows, std::size_t n_features);

// (a + b)·0.5, the edge between two neighbouring values; halved before adding
// when the sum overflows (between 1e308 and 1.7e308), so an edge never leaves
// the range of the values it separates.
inline double midpoint(double a, double b) {
    const double m = (a + b) * 0.5;
    return std::isinf(m) && std::isfinite(a) && std::isfinite(b) ? a * 0.5 + b * 0.5 : m;
}

}  // namespace tarn::ml::tree
