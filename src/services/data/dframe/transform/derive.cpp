#include "services/data/dframe/transform/derive.h"

#include <numeric>
#include <vector>

namespace tarn::dframe {

TarnDFrame push_derived(const TarnDFrame& source, const std::string& base, const std::string& suffix, Series series) {
    const std::string name = base + "_" + suffix;
    const std::uint64_t n = source.n_rows();
    if (series.size() > n) {
        std::vector<std::uint64_t> head(static_cast<std::size_t>(n));
        std::iota(head.begin(), head.end(), 0);
        series = series.take(head);
    }
    std::vector<std::pair<std::string, Series>> cols;
    cols.reserve(source.order().size() + 1);
    bool present = false;
    for (const std::string& have : source.order()) {
        if (have == name) {
            present = true;
            cols.emplace_back(have, series);
        } else {
            cols.emplace_back(have, source.get(have));
        }
    }
    if (!present) cols.emplace_back(name, std::move(series));
    return TarnDFrame::from_columns(std::move(cols), n);
}

}  // namespace tarn::dframe
