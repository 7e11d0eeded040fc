#include "services/data/dframe/transform/derive.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "services/data/dframe/transform/pieces.h"

namespace tarn::dframe {

TarnDFrame push_derived(const TarnDFrame& source, const std::string& base, const std::string& suffix, Series series) {
    const std::uint64_t n = source.n_rows();
    if (series.size() > n) {
        std::vector<std::uint64_t> head(static_cast<std::size_t>(n));
        std::iota(head.begin(), head.end(), 0);
        series = series.take(head);
    }
    return put_column(source, base + "_" + suffix, std::move(series));
}

TarnDFrame with_columns(const TarnDFrame& source, std::vector<std::pair<std::string, Series>> columns) {
    std::vector<std::pair<std::string, Series>> cols;
    cols.reserve(source.order().size() + columns.size());
    for (const std::string& name : source.order()) cols.emplace_back(name, source.get(name));
    std::uint64_t rows = source.n_rows();
    for (auto& [name, column] : columns) {
        rows = std::max<std::uint64_t>(rows, column.size());
        bool present = false;
        for (auto& [have, kept] : cols) {
            if (have == name) {
                kept = column;
                present = true;
            }
        }
        if (!present) cols.emplace_back(std::move(name), std::move(column));
    }
    return TarnDFrame::from_columns(std::move(cols), rows);
}

}  // namespace tarn::dframe
