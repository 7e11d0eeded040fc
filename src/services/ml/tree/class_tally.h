// Running per-row sums over classes, folded learner by learner: the forests'
// votes and AdaBoost's class scores. An ensemble adds each finished batch of
// learners in learner order, so its trees never have to be kept, however many
// are asked for. Few classes are summed in one dense table; beyond 64 classes
// each row keeps only the classes it was given, in ascending class order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tarn::ml::tree {

class ClassTally {
public:
    ClassTally(std::size_t rows, std::size_t n_classes);

    // Rows are independent: different rows may be added from different threads.
    void add(std::size_t row, std::uint32_t cls, double amount);

    // Scanning from class 0 with a best of 0, a class is taken only when its
    // sum is strictly greater: the smallest class among the largest sums,
    // class 0 when nothing was added. (Forest votes.)
    std::uint32_t first_max(std::size_t row) const;
    // The largest sum, the highest class among equals, every class starting
    // at 0; the last class when nothing was added. NaN sums are never taken.
    // (AdaBoost scores.)
    std::uint32_t last_max(std::size_t row) const;

private:
    static constexpr std::size_t DENSE_UP_TO = 64;
    using Entry = std::pair<std::uint32_t, double>;

    std::size_t n_classes_;
    bool dense_;
    std::vector<double> dense_sums_;
    std::vector<std::vector<Entry>> sparse_;
};

}  // namespace tarn::ml::tree
