/*
 * Builds a labelled dataset, summarises it and cuts it into runs. Each function stands alone and
 * returns new values, so the dataset passed in stays as it was.
 */
#include "services/data/py_dataset/dataset.h"

#include <algorithm>
#include <limits>

#include "core/dispatch.h"

namespace tarn::py_dataset {

Dataset from_list(const std::vector<double>& values, const std::vector<std::string>& labels) {
    Dataset d{"dataset", {}};
    d.points.reserve(values.size());
    for (std::size_t j = 0; j < values.size(); ++j)
        d.points.push_back({j < labels.size() ? labels[j] : std::string(), values[j]});
    return d;
}

Stats par_stats(const Dataset& d) {
    std::vector<double> values;
    values.reserve(d.points.size());
    for (const DataPoint& p : d.points) values.push_back(p.value);
    const dispatch::ParStats s = dispatch::stats_par(values);
    Stats out;
    // Set ahead of the early return, so a list of NaN only still reports its count and sum.
    out.sum = s.sum;
    out.count = s.count;
    // The least value stays above the greatest only when no value was a
    // number: such a list has no least, greatest, mean or spread.
    if (s.count == 0 || s.min > s.max) {
        constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
        out.min = out.max = out.mean = out.std_dev = NaN;
        return out;
    }
    out.min = s.min;
    out.max = s.max;
    out.mean = s.sum / static_cast<double>(s.count);
    // The deviation is taken around the mean just computed, so the mean has to be set first.
    out.std_dev = dispatch::std_dev_par(values, out.mean);
    return out;
}

std::vector<Dataset> into_chunks(const Dataset& d, std::uint64_t n) {
    std::vector<Dataset> out;
    const std::size_t count = d.points.size();
    if (count == 0 || n == 0) return out;
    // Rounding up can give fewer than n chunks: 10 points with n = 6 make size 15 / 6 = 2, so five
    // chunks. Taking n >= count apart also keeps count + n - 1 from overflowing for a huge n.
    const std::size_t size = n >= count ? 1 : static_cast<std::size_t>((count + n - 1) / n);
    for (std::size_t start = 0, i = 0; start < count; start += size, ++i) {
        // The last run may be short: 10 points at size 3 end with one point.
        const std::size_t end = std::min(count, start + size);
        out.push_back({"chunk_" + std::to_string(i),
                       {d.points.begin() + static_cast<std::ptrdiff_t>(start),
                        d.points.begin() + static_cast<std::ptrdiff_t>(end)}});
    }
    return out;
}

}  // namespace tarn::py_dataset
