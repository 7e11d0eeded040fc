// Seeded k-fold splitting of sample indices, shared by the split entry,
// cross-validation, grid search and (its generator) permutation importance.
// The same arguments always give the same folds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "services/ml/generators.h"

namespace tarn::ml::model_selection::split {

inline constexpr std::uint64_t DEFAULT_SEED = 42;

struct Fold {
    std::vector<std::uint64_t> train;
    std::vector<std::uint64_t> test;
};

// Fisher–Yates from the end: for e = m, m − 1, …, 2, one draw r of `g`, then
// the items at e − 1 and r mod e swap places. Lists of 0 or 1 items take no draw.
template <class T>
void shuffle(std::span<T> items, MixGenerator& g) {
    for (std::size_t e = items.size(); e >= 2; --e) std::swap(items[e - 1], items[g.next() % e]);
}

// [0, n) shuffled once with a generator started at `seed`.
std::vector<std::uint64_t> shuffled_order(std::uint64_t n, std::uint64_t seed);

// The [begin, end) range of fold i's test run within the shuffled order:
// consecutive runs of n div k, the last fold taking the remainder.
struct Run {
    std::uint64_t begin;
    std::uint64_t end;
};
Run test_run(std::uint64_t n, std::uint64_t k, std::uint64_t i);

// The k folds of the plain split (none for k = 0): test = the fold's run of
// the shuffled order, train = the order before it followed by the order after.
std::vector<Fold> kfold_indices(std::uint64_t n, std::uint64_t k, std::uint64_t seed);

// Fold i of `order` (the shuffled order of `kfold_indices`), built on its own.
Fold fold_of(std::span<const std::uint64_t> order, std::uint64_t k, std::uint64_t i);

// The stratified split of labelled samples: each class's members, shuffled in
// class order by one generator, dealt to the folds in turn (member p to fold
// p mod k). Only the first min(k, largest class) folds receive any: their test
// lists are the answer, the later folds' are empty.
std::vector<std::vector<std::uint64_t>> stratified_tests(std::span<const std::int32_t> labels, std::uint64_t k,
                                                         std::uint64_t seed);
// Fold i of k from those test lists: its test list, and as train the test
// lists of every other fold in fold order.
Fold stratified_fold(const std::vector<std::vector<std::uint64_t>>& tests, std::uint64_t i);

}  // namespace tarn::ml::model_selection::split
