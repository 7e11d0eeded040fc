// Ranks, equal-width bins and min-max scaling of one column read as numbers.
#include "services/data/dframe/transform/derive.h"

#include <cmath>
#include <limits>

#include "core/dispatch.h"
#include "core/worker_pool.h"
#include "services/data/dframe/transform/pieces.h"

namespace tarn::dframe {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double MIN_WIDTH = 1e-12;

struct Range {
    double min;
    double width;
};

// The non-NaN minimum and the width max - min, held to at least 1e-12 (also
// for a constant, empty or all-NaN column).
Range value_range(std::span<const double> v) {
    const dispatch::ParStats s = dispatch::stats_par(v);
    const double width = s.max - s.min;
    return {s.min, width > MIN_WIDTH ? width : MIN_WIDTH};
}

}  // namespace

std::vector<double> rank_values(std::span<const double> v) {
    std::vector<double> out(v.size(), NaN);
    // NaN sorts after every number, so the first m positions are the numbers;
    // 0.0 and -0.0 sort side by side and form one run of equal values.
    const std::vector<std::size_t> order = core::worker_pool::sorted_order(v);
    std::size_t m = order.size();
    while (m > 0 && std::isnan(v[order[m - 1]])) --m;
    std::size_t s = 0;
    while (s < m) {
        std::size_t e = s + 1;
        while (e < m && v[order[e]] == v[order[s]]) ++e;
        const double r = (static_cast<double>(s) + static_cast<double>(e) + 1.0) / 2.0;
        for (std::size_t k = s; k < e; ++k) out[order[k]] = r;
        s = e;
    }
    return out;
}

TarnDFrame rank(const TarnDFrame& f, const std::string& col) {
    std::vector<double> scratch;
    return push_derived(f, col, "rank", Series::f64(rank_values(f64_cells(f.get(col), scratch))));
}

TarnDFrame bin(const TarnDFrame& f, const std::string& col, std::uint64_t n_bins) {
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(f.get(col), scratch);
    const double k = n_bins == 0 ? 1.0 : static_cast<double>(n_bins);
    const Range r = value_range(v);
    std::vector<double> out(v.size());
    each_piece(v.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) {
            if (std::isnan(v[i])) {
                out[i] = NaN;
                continue;
            }
            const double b = std::floor(k * ((v[i] - r.min) / r.width));
            out[i] = b < 0.0 ? 0.0 : (b > k - 1.0 ? k - 1.0 : b);
        }
    });
    return push_derived(f, col, "bin", Series::f64(std::move(out)));
}

TarnDFrame normalize(const TarnDFrame& f, const std::string& col) {
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(f.get(col), scratch);
    const Range r = value_range(v);
    std::vector<double> out(v.size());
    each_piece(v.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) out[i] = (v[i] - r.min) / r.width;
    });
    return push_derived(f, col, "norm", Series::f64(std::move(out)));
}

}  // namespace tarn::dframe
