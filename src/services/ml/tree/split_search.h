// The pieces both binned trees share while growing a node: drawing the
// candidate features, scanning them (one after the other, or in parallel with
// the results reduced in candidate order, so both ways choose the same split),
// and partitioning the node's rows in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"
#include "services/ml/generators.h"

namespace tarn::ml::tree::split_search {

// Candidates are scanned in parallel from this many rows and candidates.
inline constexpr std::size_t PARALLEL_ROWS = 1000;
inline constexpr std::size_t PARALLEL_CANDIDATES = 8;
// Prediction goes parallel from this many rows.
inline constexpr std::size_t PARALLEL_PREDICT = 256;

// The best bin of one feature and its gain (0 when no bin gains).
struct BinGain {
    std::size_t bin = 0;
    double gain = 0.0;
};

struct Choice {
    bool found = false;
    std::size_t feature = 0;
    std::size_t bin = 0;
    double gain = 0.0;
};

// Up to k candidate features: every feature in index order when k is at
// least the feature count; otherwise draws x, taking f = x mod the feature
// count when f is new, until k are held (in drawing order). `seen` holds one
// flag per feature, all clear on entry and on return.
inline void draw_candidates(std::size_t k, std::size_t n_features, XorShiftGenerator& gen,
                            std::vector<std::size_t>& out, std::vector<std::uint8_t>& seen) {
    out.clear();
    if (k >= n_features) {
        for (std::size_t f = 0; f < n_features; ++f) out.push_back(f);
        return;
    }
    seen.resize(n_features, 0);
    while (out.size() < k) {
        const std::size_t f = static_cast<std::size_t>(gen.next() % n_features);
        if (seen[f] == 0) {
            seen[f] = 1;
            out.push_back(f);
        }
    }
    for (std::size_t f : out) seen[f] = 0;
}

// The candidate with the strictly largest positive gain; the earlier candidate
// keeps a tie. `scan(feature)` gives a feature's best bin.
template <class Scan>
Choice best_candidate(const std::vector<std::size_t>& candidates, std::size_t n_rows, Scan&& scan) {
    Choice best;
    auto offer = [&](std::size_t feature, const BinGain& r) {
        if (r.gain > best.gain) best = {true, feature, r.bin, r.gain};
    };
    if (n_rows < PARALLEL_ROWS || candidates.size() < PARALLEL_CANDIDATES) {
        for (std::size_t f : candidates) offer(f, scan(f));
        return best;
    }
    std::vector<BinGain> results(candidates.size());
    core::worker_pool::for_each_chunk(
        candidates.size(), 1, [&](std::size_t j, std::size_t, std::size_t) { results[j] = scan(candidates[j]); });
    for (std::size_t j = 0; j < candidates.size(); ++j) offer(candidates[j], results[j]);
    return best;
}

// Rows whose code is at most `bin` first, by exchanging from the end; the
// number of those rows.
inline std::size_t partition_rows(std::uint32_t* rows, std::size_t n, const std::uint8_t* codes, std::size_t bin) {
    std::size_t i = 0;
    std::size_t end = n;
    while (i < end) {
        if (codes[rows[i]] <= bin) {
            ++i;
        } else {
            const std::uint32_t t = rows[i];
            rows[i] = rows[end - 1];
            rows[end - 1] = t;
            --end;
        }
    }
    return i;
}

// One pending node of the growth's work list: rows [begin, end) of the index
// list, its depth, and where its index goes in its parent.
struct Pending {
    std::size_t begin;
    std::size_t end;
    std::size_t depth;
    std::size_t parent;  // NO_PARENT for the subtree's root
    bool left;
};
inline constexpr std::size_t NO_PARENT = static_cast<std::size_t>(-1);

}  // namespace tarn::ml::tree::split_search
