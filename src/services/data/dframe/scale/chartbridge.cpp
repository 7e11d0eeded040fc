/*
 * Hands frame columns as float spans to the bucket downsampler, one y column or several against a
 * shared x. Column look-ups come before the reduction, so an unknown name throws before any
 * bucketing starts. A span may point into a local scratch vector, which therefore has to stay
 * alive until the downsampler returns.
 */
#include "services/data/dframe/scale/chartbridge.h"

#include <algorithm>
#include <limits>
#include <span>

namespace tarn::dframe::chartbridge {

namespace {

// A budget above what size_t holds can never be reached by a column.
std::size_t budget(std::uint64_t max_points) {
    // The minimum is taken in 64 bits, before the cast. With a 32-bit size_t a bare cast would
    // turn 4294967296 into 0, which means no reduction.
    return static_cast<std::size_t>(std::min<std::uint64_t>(max_points, std::numeric_limits<std::size_t>::max()));
}

}  // namespace

data_processor::Downsampled to_chart_data(const TarnDFrame& f, const std::string& x, const std::string& y,
                                          std::uint64_t max_points, std::string_view agg) {
    std::vector<double> x_scratch, y_scratch;
    const std::span<const double> xs = f64_cells(f.get(x), x_scratch);
    const std::span<const double> ys = f64_cells(f.get(y), y_scratch);
    return data_processor::bucket_downsample(xs, ys, budget(max_points), agg);
}

ChartSeries to_chart_data_multi(const TarnDFrame& f, const std::string& x, const std::vector<std::string>& ys,
                                std::uint64_t max_points, std::string_view agg) {
    std::vector<double> x_scratch;
    const std::span<const double> xs = f64_cells(f.get(x), x_scratch);
    ChartSeries out;
    // Columns that are not floats already are converted into `scratch`.
    std::vector<std::vector<double>> scratch;
    scratch.reserve(ys.size());
    std::vector<std::span<const double>> spans;
    for (const std::string& name : ys) {
        const Series& s = f.get(name);
        // The look-up above runs for repeats too; {"a", "b", "a"} gives the names a, b.
        if (std::find(out.names.begin(), out.names.end(), name) != out.names.end()) continue;
        out.names.push_back(name);
        scratch.emplace_back();
        spans.push_back(f64_cells(s, scratch.back()));
    }
    // Names and spans grew together, so index i is the same column in both.
    data_processor::DownsampledMulti d = data_processor::bucket_downsample_multi(xs, spans, budget(max_points), agg);
    out.xs = std::move(d.xs);
    out.series = std::move(d.series);
    return out;
}

}  // namespace tarn::dframe::chartbridge
