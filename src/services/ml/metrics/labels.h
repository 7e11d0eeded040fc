// Class lists and class positions shared by the label metrics. Labels are
// arbitrary 32-bit integers, so the distinct values of a million labels may be
// a million classes: every structure here is sized by the labels, never by the
// span of their values or the square of the class count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarn::ml::metrics {

// The values of `a` followed by those of `b`, ascending, each once.
std::vector<std::int32_t> sorted_distinct(std::span<const std::int32_t> a, std::span<const std::int32_t> b = {});

// The position of a label in an ascending class list that holds it: a direct
// table when the classes lie close together, a binary search otherwise.
class LabelIndex {
public:
    explicit LabelIndex(const std::vector<std::int32_t>& classes);
    std::size_t operator()(std::int32_t label) const {
        if (!table_.empty()) return table_[static_cast<std::size_t>(static_cast<std::int64_t>(label) - low_)];
        return search(label);
    }
    // The position of every label of `labels`, each of which must be a class.
    std::vector<std::uint32_t> positions(std::span<const std::int32_t> labels) const;

private:
    std::size_t search(std::int32_t label) const;

    const std::vector<std::int32_t>& classes_;
    std::int64_t low_ = 0;
    std::vector<std::uint32_t> table_;
};

// The number of unordered pairs among v items, v (v − 1) / 2 (0 below 2).
inline std::uint64_t pairs_of(std::uint64_t v) {
    return v < 2 ? 0 : (v % 2 == 0 ? (v / 2) * (v - 1) : v * ((v - 1) / 2));
}

}  // namespace tarn::ml::metrics
