#include "services/plot/statistical/kde/common.h"

#include "services/plot/statistical/common/gaussian_kernel.h"
#include "services/plot/statistical/common/sort.h"

namespace tarn::kde::common {
namespace {

// Up to 50 values every value is sampled; beyond, every (n / 50)-th, which
// keeps the sample between 50 and 99 values.
constexpr std::size_t SAMPLE_TARGET = 50;

}  // namespace

std::vector<double> build_curve(std::span<const double> values, std::span<const double> grid, double bandwidth) {
    const std::size_t n = values.size();
    // The bandwidth reads every value, before any thinning.
    const double h = bandwidth > 0.0 ? bandwidth : tarn::common::rule_of_thumb_bandwidth(values, 1);
    const std::size_t stride = n > SAMPLE_TARGET ? n / SAMPLE_TARGET : 1;
    return tarn::common::gaussian_curve(values, stride, h, grid);
}

std::vector<Series> ordered_series(const KdeSpec& spec) {
    if (tarn::common::sort_keeps_whole(spec.sort_order) || spec.series.size() < 2) return spec.series;
    std::vector<double> means;
    std::vector<std::string> names;
    means.reserve(spec.series.size());
    names.reserve(spec.series.size());
    for (const Series& s : spec.series) {
        double sum = 0.0;
        for (double v : s.values) sum += v;
        means.push_back(s.values.empty() ? 0.0 : sum / static_cast<double>(s.values.size()));
        names.push_back(s.name);
    }
    const tarn::common::Order order = tarn::common::sort_indices(means, means.size(), names, spec.sort_order);
    return tarn::common::sorted(spec.series, order);
}

}  // namespace tarn::kde::common
