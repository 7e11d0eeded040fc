// The rows of the largest or smallest values, and one-row aggregates of the
// whole frame.
#include "services/data/dframe/transform/derive.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/dispatch.h"
#include "core/worker_pool.h"
#include "services/data/dframe/aggregate/agg_names.h"
#include "services/data/dframe/transform/pieces.h"

namespace tarn::dframe {

namespace {

// Rows in their order of choice: numbers best first, then NaN; equal values
// by row. A strict total order, so any selection and sort agree on it.
struct Before {
    std::span<const double> v;
    bool largest;
    bool operator()(std::uint64_t a, std::uint64_t b) const {
        const double x = v[a];
        const double y = v[b];
        const bool xn = std::isnan(x);
        const bool yn = std::isnan(y);
        if (xn != yn) return yn;
        if (!xn && x != y) return largest ? x > y : x < y;
        return a < b;
    }
};

// The k best of the rows [lo, hi), in no particular order.
std::vector<std::uint64_t> best_of(std::size_t lo, std::size_t hi, std::size_t k, const Before& before) {
    std::vector<std::uint64_t> rows(hi - lo);
    for (std::size_t i = lo; i < hi; ++i) rows[i - lo] = i;
    if (k < rows.size()) {
        std::nth_element(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(k), rows.end(), before);
        rows.resize(k);
    }
    return rows;
}

}  // namespace

std::vector<std::uint64_t> extreme_rows(std::span<const double> values, std::uint64_t n, bool largest) {
    const std::size_t count = values.size();
    const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, count));
    const Before before{values, largest};
    std::vector<std::uint64_t> rows;
    if (k == 0) return rows;
    if (k == 1 && count > 1) {
        std::uint64_t best = 0;
        for (std::uint64_t i = 1; i < count; ++i) {
            if (before(i, best)) best = i;
        }
        return {best};
    }
    // Each piece keeps its own k best; the best k of the whole are among
    // them. The order being total, the choice does not depend on the pieces.
    const std::size_t len = piece_length(count);
    const std::size_t pieces = core::worker_pool::chunk_count(count, len);
    if (pieces > 1 && k * pieces < count / 2) {
        std::vector<std::vector<std::uint64_t>> kept(pieces);
        core::worker_pool::for_each_chunk(
            count, len, [&](std::size_t c, std::size_t lo, std::size_t hi) { kept[c] = best_of(lo, hi, k, before); });
        for (const auto& part : kept) rows.insert(rows.end(), part.begin(), part.end());
        if (k < rows.size()) {
            std::nth_element(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(k), rows.end(), before);
            rows.resize(k);
        }
    } else {
        rows = best_of(0, count, k, before);
    }
    std::sort(rows.begin(), rows.end(), before);
    return rows;
}

TarnDFrame select_extreme(const TarnDFrame& f, const std::string& col, std::uint64_t n, bool largest) {
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(f.get(col), scratch);
    return f.row_take(extreme_rows(v, n, largest));
}

TarnDFrame agg(const TarnDFrame& f, const std::vector<std::pair<std::string, std::string>>& spec) {
    std::vector<Agg> aggs;
    aggs.reserve(spec.size());
    for (const auto& entry : spec) aggs.push_back(agg_named(COLUMN_AGGS, entry.second, "TarnDFrame.agg"));
    std::vector<std::pair<std::string, Series>> cols;
    cols.reserve(spec.size());
    for (std::size_t e = 0; e < spec.size(); ++e) {
        std::vector<double> scratch;
        const dispatch::ParStats s = dispatch::stats_par(f64_cells(f.get(spec[e].first), scratch));
        const double count = static_cast<double>(s.count);
        // The least value stays above the greatest only when no cell held a
        // number (an empty column answers zeros for both).
        const bool no_number = s.count == 0 || s.min > s.max;
        double value = std::numeric_limits<double>::quiet_NaN();
        switch (aggs[e]) {
        case Agg::Count: value = count; break;
        case Agg::Sum: value = s.sum; break;
        case Agg::Min: value = no_number ? value : s.min; break;
        case Agg::Max: value = no_number ? value : s.max; break;
        default: value = s.count > 0 ? s.sum / count : value; break;
        }
        cols.emplace_back(spec[e].first, Series::f64({value}));
    }
    return TarnDFrame::from_columns(std::move(cols), 1);
}

}  // namespace tarn::dframe
