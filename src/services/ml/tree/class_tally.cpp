/*
 * Adds up amounts per row and class and reports the winning class of a row. The constructor fixes
 * one of two layouts for good, a full table or a sorted list per row, and every later call follows
 * that choice. Both layouts give the same answer, because a class missing from a list is treated
 * as a sum of 0.
 */
#include "services/ml/tree/class_tally.h"

#include <algorithm>
#include <limits>

namespace tarn::ml::tree {

namespace {

// The highest class without an entry in the ascending `list`, or `n` when
// every class has one.
template <class List>
std::size_t highest_absent(const List& list, std::size_t n) {
    // Walks the list and the class numbers down together, so the first mismatch is the answer:
    // entries for 0, 2 and 4 out of 5 classes give 3. This relies on the ascending order kept by
    // add.
    auto it = list.rbegin();
    for (std::size_t c = n; c-- > 0;) {
        if (it != list.rend() && it->first == c) {
            ++it;
            continue;
        }
        return c;
    }
    return n;
}

}  // namespace

ClassTally::ClassTally(std::size_t rows, std::size_t n_classes)
    : n_classes_(n_classes), dense_(n_classes <= DENSE_UP_TO) {
    if (dense_) dense_sums_.assign(rows * n_classes, 0.0);
    else sparse_.resize(rows);
}

void ClassTally::add(std::size_t row, std::uint32_t cls, double amount) {
    if (dense_) {
        dense_sums_[row * n_classes_ + cls] += amount;
        return;
    }
    std::vector<Entry>& list = sparse_[row];
    // Finds the class or the place where it belongs, so that inserting there keeps the list
    // sorted.
    auto at =
        std::lower_bound(list.begin(), list.end(), cls, [](const Entry& e, std::uint32_t c) { return e.first < c; });
    if (at != list.end() && at->first == cls) at->second += amount;
    else list.insert(at, {cls, amount});
}

std::uint32_t ClassTally::first_max(std::size_t row) const {
    std::uint32_t best = 0;
    double best_sum = 0.0;
    if (dense_) {
        const double* sums = dense_sums_.data() + row * n_classes_;
        for (std::size_t c = 0; c < n_classes_; ++c)
            if (sums[c] > best_sum) {
                best_sum = sums[c];
                best = static_cast<std::uint32_t>(c);
            }
        return best;
    }
    // A class never given a sum holds 0, which never beats the running best.
    for (const Entry& e : sparse_[row])
        if (e.second > best_sum) {
            best_sum = e.second;
            best = e.first;
        }
    return best;
}

std::uint32_t ClassTally::last_max(std::size_t row) const {
    if (n_classes_ == 0) return 0;
    std::uint32_t best = static_cast<std::uint32_t>(n_classes_ - 1);
    // Starting below every finite sum lets negative sums win too, and accepting equal sums moves
    // the choice to the higher class.
    double best_sum = -std::numeric_limits<double>::infinity();
    if (dense_) {
        const double* sums = dense_sums_.data() + row * n_classes_;
        for (std::size_t c = 0; c < n_classes_; ++c)
            if (sums[c] >= best_sum) {
                best_sum = sums[c];
                best = static_cast<std::uint32_t>(c);
            }
        return best;
    }
    const std::vector<Entry>& list = sparse_[row];
    for (const Entry& e : list)
        if (e.second >= best_sum) {
            best_sum = e.second;
            best = e.first;
        }
    // The classes absent from the list hold 0; the highest of them stands for all.
    const std::size_t absent = highest_absent(list, n_classes_);
    // With 100 classes and a single entry of -1 for class 5, class 99 wins with its implied 0. At
    // equal sums of 0 the higher class number decides, as in the dense scan.
    if (absent < n_classes_ && (0.0 > best_sum || (0.0 == best_sum && absent > best)))
        return static_cast<std::uint32_t>(absent);
    return best;
}

}  // namespace tarn::ml::tree
