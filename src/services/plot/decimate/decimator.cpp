#include "services/plot/decimate/decimator.h"

#include <algorithm>
#include <cmath>

#include "services/plot/decimate/lttb.h"

namespace tarn::decimate {
namespace {

template <typename T>
std::vector<T> pick(std::vector<T> items, const std::vector<std::size_t>& kept) {
    std::vector<T> out;
    out.reserve(kept.size());
    for (std::size_t k : kept) out.push_back(std::move(items[k]));
    return out;
}

}  // namespace

Decimator Decimator::for_series(std::optional<std::uint64_t> max_points, const std::vector<Series>& series) {
    Decimator plan;
    for (const Series& s : series) plan.n = std::max(plan.n, s.values.size());

    // Envelope: the magnitudes of all series added up, so a peak in any series
    // shapes the common choice of positions.
    std::vector<double> envelope(plan.n, 0.0);
    for (const Series& s : series) {
        for (std::size_t i = 0; i < s.values.size(); ++i) envelope[i] += std::fabs(s.values[i]);
    }
    if (max_points && *max_points != 0 && *max_points < plan.n) {
        plan.kept = lttb_indices(envelope, static_cast<std::size_t>(*max_points));
    }
    return plan;
}

Decimator Decimator::from_kept(std::vector<std::size_t> kept, std::size_t n) {
    Decimator plan;
    // Positions past the full length could not be picked from any list.
    kept.erase(std::remove_if(kept.begin(), kept.end(), [n](std::size_t k) { return k >= n; }), kept.end());
    plan.kept = std::move(kept);
    plan.n = n;
    return plan;
}

std::vector<std::string> Decimator::apply(std::vector<std::string> list) const {
    if (!kept || list.size() < n) return list;
    return pick(std::move(list), *kept);
}

std::vector<Series> Decimator::apply_each(std::vector<Series> series) const {
    if (!kept) return series;
    for (Series& s : series) {
        if (s.values.size() >= n) s.values = pick(std::move(s.values), *kept);
    }
    return series;
}

}  // namespace tarn::decimate
