/*
 * Turns a seed into reproducible test and training row indices. Plain k-fold shuffles all indices
 * once and cuts the order into k contiguous runs, each the test set of one fold. The stratified
 * path groups the rows by class, shuffles each class and deals its members in turn over the test
 * sets, which stratified_fold then joins into training rows.
 */
#include "services/ml/model_selection/split.h"

#include <algorithm>
#include <numeric>

#include "services/ml/metrics/labels.h"

namespace tarn::ml::model_selection::split {

std::vector<std::uint64_t> shuffled_order(std::uint64_t n, std::uint64_t seed) {
    std::vector<std::uint64_t> order(n);
    std::iota(order.begin(), order.end(), std::uint64_t{0});
    MixGenerator g(seed);
    shuffle(std::span(order), g);
    return order;
}

Run test_run(std::uint64_t n, std::uint64_t k, std::uint64_t i) {
    // k must not be 0. The last run takes the remainder: n = 10, k = 3 gives [0, 3), [3, 6) and
    // [6, 10). With n < k every run but the last is empty.
    const std::uint64_t size = n / k;
    return {size * i, i + 1 == k ? n : size * (i + 1)};
}

Fold fold_of(std::span<const std::uint64_t> order, std::uint64_t k, std::uint64_t i) {
    const Run run = test_run(order.size(), k, i);
    Fold f;
    f.test.assign(order.begin() + static_cast<std::ptrdiff_t>(run.begin),
                  order.begin() + static_cast<std::ptrdiff_t>(run.end));
    f.train.reserve(order.size() - f.test.size());
    f.train.insert(f.train.end(), order.begin(), order.begin() + static_cast<std::ptrdiff_t>(run.begin));
    f.train.insert(f.train.end(), order.begin() + static_cast<std::ptrdiff_t>(run.end), order.end());
    return f;
}

std::vector<Fold> kfold_indices(std::uint64_t n, std::uint64_t k, std::uint64_t seed) {
    std::vector<Fold> folds;
    const std::vector<std::uint64_t> order = shuffled_order(n, seed);
    // Must come before fold_of, which divides by k.
    if (k == 0) return folds;
    folds.reserve(k);
    for (std::uint64_t i = 0; i < k; ++i) folds.push_back(fold_of(order, k, i));
    return folds;
}

std::vector<std::vector<std::uint64_t>> stratified_tests(std::span<const std::int32_t> labels, std::uint64_t k,
                                                         std::uint64_t seed) {
    std::vector<std::vector<std::uint64_t>> tests;
    if (k == 0) return tests;
    const std::vector<std::int32_t> classes = metrics::sorted_distinct(labels);
    const std::vector<std::uint32_t> of = metrics::LabelIndex(classes).positions(labels);
    // The members of every class, ascending, one run per class.
    std::vector<std::uint64_t> start(classes.size() + 1, 0);
    // Counts go one slot up, so the running sum below leaves start[c] at class c's first member:
    // sizes 2 and 3 give 0, 2, 3, then 0, 2, 5.
    for (std::uint32_t c : of) ++start[c + 1];
    std::uint64_t largest = 0;
    for (std::size_t c = 0; c < classes.size(); ++c) {
        // Read before the sum is added, while the slot still holds the plain count.
        largest = std::max(largest, start[c + 1]);
        start[c + 1] += start[c];
    }
    std::vector<std::uint64_t> members(labels.size());
    // Separate write cursors, as start is still needed for the run bounds.
    std::vector<std::uint64_t> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < labels.size(); ++i) members[fill[of[i]]++] = i;
    tests.resize(std::min(k, largest));
    MixGenerator g(seed);
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const std::span<std::uint64_t> run(members.data() + start[c], start[c + 1] - start[c]);
        shuffle(run, g);
        // Each class starts again at set 0: 5 members with k = 3 add 2, 2 and 1. As p is below
        // largest, p % k stays within tests.
        for (std::size_t p = 0; p < run.size(); ++p) tests[p % k].push_back(run[p]);
    }
    return tests;
}

Fold stratified_fold(const std::vector<std::vector<std::uint64_t>>& tests, std::uint64_t i) {
    Fold f;
    // Sets past the largest class are not stored; such a fold has no test rows and trains on all
    // of them.
    if (i < tests.size()) f.test = tests[i];
    for (std::uint64_t o = 0; o < tests.size(); ++o)
        if (o != i) f.train.insert(f.train.end(), tests[o].begin(), tests[o].end());
    return f;
}

}  // namespace tarn::ml::model_selection::split
