/*
 * Turns arbitrary 32-bit labels into dense positions: `sorted_distinct` builds the ascending class
 * list, and a `LabelIndex` made from that list maps labels to their places in it. Both use a
 * direct table when the values lie close together and fall back to sorting or binary search
 * otherwise, with the same result. The list must outlive the index, which only refers to it.
 */
#include "services/ml/metrics/labels.h"

#include <algorithm>
#include <limits>

namespace tarn::ml::metrics {

namespace {

// A presence table costs one bit per value of the span; it is used while that
// stays within a few bits per label.
constexpr std::uint64_t SMALL_SPAN = 1u << 16;

}  // namespace

std::vector<std::int32_t> sorted_distinct(std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
    std::vector<std::int32_t> out;
    if (a.empty() && b.empty()) return out;
    std::int32_t lo = std::numeric_limits<std::int32_t>::max();
    std::int32_t hi = std::numeric_limits<std::int32_t>::min();
    for (std::int32_t v : a) lo = std::min(lo, v), hi = std::max(hi, v);
    for (std::int32_t v : b) lo = std::min(lo, v), hi = std::max(hi, v);
    // Widened first, since the difference of two 32-bit labels can overflow; the full range gives
    // 2^32. For {5, -2, 5} the span is 8, bits 7 and 0 are set, and the scan returns {-2, 5}.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    if (span <= std::max<std::uint64_t>(SMALL_SPAN, 8 * (a.size() + b.size()))) {
        std::vector<bool> seen(span, false);
        for (std::int32_t v : a) seen[static_cast<std::size_t>(static_cast<std::int64_t>(v) - lo)] = true;
        for (std::int32_t v : b) seen[static_cast<std::size_t>(static_cast<std::int64_t>(v) - lo)] = true;
        for (std::uint64_t k = 0; k < span; ++k)
            if (seen[k]) out.push_back(static_cast<std::int32_t>(lo + static_cast<std::int64_t>(k)));
        return out;
    }
    out.reserve(a.size() + b.size());
    out.insert(out.end(), a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

LabelIndex::LabelIndex(const std::vector<std::int32_t>& classes) : classes_(classes) {
    if (classes.empty()) return;
    low_ = classes.front();
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(classes.back()) - low_) + 1;
    // Leaving `table_` empty is the signal that sends lookups to `search`.
    if (span > std::max<std::uint64_t>(SMALL_SPAN / 16, 4 * classes.size())) return;
    // Values between classes keep 0, the position of the first class, so a label outside the list
    // is not detected.
    table_.assign(span, 0);
    for (std::size_t k = 0; k < classes.size(); ++k)
        table_[static_cast<std::size_t>(static_cast<std::int64_t>(classes[k]) - low_)] = static_cast<std::uint32_t>(k);
}

std::size_t LabelIndex::search(std::int32_t label) const {
    return static_cast<std::size_t>(std::lower_bound(classes_.begin(), classes_.end(), label) - classes_.begin());
}

std::vector<std::uint32_t> LabelIndex::positions(std::span<const std::int32_t> labels) const {
    std::vector<std::uint32_t> out(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) out[i] = static_cast<std::uint32_t>((*this)(labels[i]));
    return out;
}

}  // namespace tarn::ml::metrics
