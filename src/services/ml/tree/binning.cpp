/*
 * Turns a matrix of doubles into one-byte bin codes, column by column. The cut points of every
 * feature come first, taken from its sorted distinct values; the codes follow from a search over
 * those finished edges. Tasks share the output object, but each writes only the edges or the
 * stretch of codes of its own feature.
 */
#include "services/ml/tree/binning.h"

#include <algorithm>
#include <limits>

#include "core/worker_pool.h"

namespace tarn::ml::tree {

namespace worker_pool = core::worker_pool;

namespace {

constexpr double LAST_EDGE = std::numeric_limits<double>::max();
// From this many features each feature's codes are written by a task of its own.
constexpr std::size_t PARALLEL_CODES_FROM = 4;

std::vector<double> feature_edges(const double* x, std::size_t n_rows, std::size_t n_features, std::size_t f) {
    std::vector<double> values;
    values.reserve(n_rows);
    for (std::size_t r = 0; r < n_rows; ++r) {
        const double v = x[r * n_features + f];
        if (v == v) values.push_back(v);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    const std::size_t nd = values.size();
    // A column with fewer than two distinct numbers cannot be split, so it gets a single bin.
    if (nd < 2) return {LAST_EDGE};
    const std::size_t nb = std::min(nd, MAX_BINS);
    const double ratio = static_cast<double>(nd) / static_cast<double>(nb);
    std::vector<double> edges;
    edges.reserve(nb);
    for (std::size_t k = 1; k < nb; ++k) {
        // Spreads the cuts evenly over the distinct values, not over the rows. With 512 distinct
        // values and 256 bins the ratio is 2, and the first edge lies between values[1] and
        // values[2]. The ratio is at least 1, so idx - 1 never drops below 0.
        const std::size_t idx = std::min(static_cast<std::size_t>(static_cast<double>(k) * ratio), nd - 1);
        edges.push_back(midpoint(values[idx - 1], values[idx]));
    }
    edges.push_back(LAST_EDGE);
    return edges;
}

// The number of edges strictly below v, by the halving search over the edges.
std::uint8_t code_of(const std::vector<double>& edges, double v) {
    const std::size_t last = edges.size() - 1;
    if (v != v) return static_cast<std::uint8_t>(last);
    std::size_t base = 0;
    std::size_t size = edges.size();
    while (size > 1) {
        const std::size_t half = size / 2;
        // A value equal to an edge stays in the lower bin, in line with splits that send values up
        // to the threshold left. For edges 1.5, 2.5 and LAST_EDGE, 2.0 gets code 1 and 1.5 gets
        // code 0.
        if (v > edges[base + half]) base += half;
        size -= half;
    }
    if (v > edges[base]) ++base;
    return static_cast<std::uint8_t>(std::min(base, last));  // +inf stays in the last bin
}

void fill_codes(const double* x, std::size_t n_rows, std::size_t n_features, std::size_t f, BinInfo& out) {
    const std::vector<double>& edges = out.edges[f];
    std::uint8_t* codes = out.codes.data() + f * n_rows;
    for (std::size_t r = 0; r < n_rows; ++r) codes[r] = code_of(edges, x[r * n_features + f]);
}

}  // namespace

BinInfo compute_bins(const double* x, std::size_t n_rows, std::size_t n_features) {
    BinInfo out;
    out.n_rows = n_rows;
    out.n_features = n_features;
    out.edges.resize(n_features);
    worker_pool::for_each_chunk(n_features, 1, [&](std::size_t f, std::size_t, std::size_t) {
        out.edges[f] = feature_edges(x, n_rows, n_features, f);
    });
    out.n_bins.resize(n_features);
    for (std::size_t f = 0; f < n_features; ++f) out.n_bins[f] = out.edges[f].size();
    // The codes must have their full size before the tasks start, since they write through raw
    // pointers into it.
    out.codes.assign(n_rows * n_features, 0);
    if (n_features < PARALLEL_CODES_FROM) {
        for (std::size_t f = 0; f < n_features; ++f) fill_codes(x, n_rows, n_features, f, out);
    } else {
        worker_pool::for_each_chunk(
            n_features, 1, [&](std::size_t f, std::size_t, std::size_t) { fill_codes(x, n_rows, n_features, f, out); });
    }
    return out;
}

}  // namespace tarn::ml::tree
