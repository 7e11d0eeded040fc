#include "services/data/dframe/scale/bigdata.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <string_view>
#include <unordered_set>

#include "core/minmax.h"
#include "core/worker_pool.h"

namespace tarn::dframe::bigdata {

namespace pool = core::worker_pool;

namespace {

std::uint64_t clock_seed() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    if (since.count() < 0) return 0x2545F4914F6CDD1DULL;
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - secs);
    return static_cast<std::uint64_t>(secs.count()) * 1'000'000'000ULL + static_cast<std::uint64_t>(nanos.count());
}

}  // namespace

std::vector<std::uint64_t> reservoir_indices(std::uint64_t n, std::uint64_t k, std::optional<std::uint64_t> seed) {
    const std::uint64_t kk = std::min(k, n);
    std::vector<std::uint64_t> res(static_cast<std::size_t>(kk));
    for (std::size_t i = 0; i < res.size(); ++i) res[i] = i;
    std::uint64_t state = seed ? *seed : clock_seed();
    for (std::uint64_t i = kk; i < n; ++i) {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        const std::uint64_t j = z % (i + 1);
        if (j < kk) res[static_cast<std::size_t>(j)] = i;
    }
    std::sort(res.begin(), res.end());
    return res;
}

TarnDFrame sample_frac(const TarnDFrame& f, double frac, std::optional<std::uint64_t> seed) {
    const std::uint64_t n = f.n_rows();
    double t = frac;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    const double want = std::round(static_cast<double>(n) * t);  // halves away from zero
    std::uint64_t k = 0;
    if (want == want) k = want >= static_cast<double>(n) ? n : static_cast<std::uint64_t>(want);
    return f.row_take(reservoir_indices(n, k, seed));
}

std::vector<TarnDFrame> chunks(const TarnDFrame& f, std::uint64_t size) {
    const std::uint64_t s = size == 0 ? 1 : size;
    const std::uint64_t n = f.n_rows();
    std::vector<TarnDFrame> out;
    for (std::uint64_t lo = 0; lo < n;) {
        const std::uint64_t hi = n - lo > s ? lo + s : n;
        std::vector<std::uint64_t> positions(static_cast<std::size_t>(hi - lo));
        for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = lo + i;
        out.push_back(f.row_take(positions));
        lo = hi;
    }
    return out;
}

double approx_quantile(std::vector<double> values, double q, std::uint64_t max_samples,
                       std::optional<std::uint64_t> seed) {
    std::erase_if(values, [](double v) { return v != v; });
    const std::uint64_t m = values.size();
    if (m == 0 || max_samples == 0) return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> sample;
    if (m > max_samples) {
        const std::vector<std::uint64_t> at = reservoir_indices(m, max_samples, seed);
        sample.reserve(at.size());
        for (std::uint64_t p : at) sample.push_back(values[static_cast<std::size_t>(p)]);
    } else {
        sample = std::move(values);
    }
    const std::size_t s = sample.size();
    if (s == 1) return sample[0];
    double t = q;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    const double h = static_cast<double>(s - 1) * t;
    std::size_t lo = 0, hi = 0;
    if (h == h) {
        lo = static_cast<std::size_t>(std::floor(h));
        hi = static_cast<std::size_t>(std::ceil(h));
    }
    std::nth_element(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(lo), sample.end());
    const double v_lo = sample[lo];
    if (hi == lo) return v_lo;
    // Rank hi is the smallest value above rank lo's place.
    const double v_hi = *std::min_element(sample.begin() + static_cast<std::ptrdiff_t>(lo) + 1, sample.end());
    return v_lo + (v_hi - v_lo) * (h - static_cast<double>(lo));
}

TarnDFrame histogram(const std::vector<double>& all, std::uint64_t bins) {
    std::vector<double> values;
    values.reserve(all.size());
    for (double v : all) {
        if (v == v) values.push_back(v);
    }
    const std::uint64_t b = bins == 0 ? 1 : bins;
    auto frame = [](std::vector<double> low, std::vector<double> high, std::vector<double> count) {
        return TarnDFrame::from_columns({{"bin_low", Series::f64(std::move(low))},
                                         {"bin_high", Series::f64(std::move(high))},
                                         {"count", Series::f64(std::move(count))}});
    };
    if (values.empty()) return frame({}, {}, {});
    // Three result columns and the counters: refuse what cannot be held.
    if (b > std::vector<double>().max_size() / 4) throw std::bad_alloc();
    const simd_ops::MinMax mm = simd_ops::find_minmax(values);
    const double w = std::max(mm.max - mm.min, 1e-12) / static_cast<double>(b);
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(b), 0);
    for (double v : values) {
        const double idx = (v - mm.min) / w;
        std::uint64_t i = idx >= 18446744073709551616.0 ? ~std::uint64_t{0}
                          : idx > 0                     ? static_cast<std::uint64_t>(idx)
                                                        : 0;
        if (i > b - 1) i = b - 1;
        ++counts[static_cast<std::size_t>(i)];
    }
    std::vector<double> low(counts.size()), high(counts.size()), count(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        low[i] = static_cast<double>(i) * w + mm.min;
        high[i] = static_cast<double>(i + 1) * w + mm.min;
        count[i] = static_cast<double>(counts[i]);
    }
    return frame(std::move(low), std::move(high), std::move(count));
}

std::vector<std::pair<std::string, std::uint64_t>> nunique_all(const TarnDFrame& f) {
    const std::vector<std::string>& names = f.order();
    std::vector<std::uint64_t> counts(names.size());
    pool::for_each_chunk(names.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t c = lo; c < hi; ++c) {
            const Series& s = f.get(names[c]);
            switch (s.kind()) {
            case Kind::F64: {
                std::unordered_set<std::uint64_t, FxHasher> seen;
                for (double v : s.f64s()) seen.insert(std::bit_cast<std::uint64_t>(v));
                counts[c] = seen.size();
                break;
            }
            case Kind::Str: {
                std::unordered_set<std::string_view, FxHasher> seen;
                for (std::string_view t : s.strs()) seen.insert(t);
                counts[c] = seen.size();
                break;
            }
            case Kind::Bool: {
                bool any[2] = {false, false};
                for (std::uint8_t v : s.bools()) any[v ? 1 : 0] = true;
                counts[c] = static_cast<std::uint64_t>(any[0]) + static_cast<std::uint64_t>(any[1]);
                break;
            }
            }
        }
    });
    std::vector<std::pair<std::string, std::uint64_t>> out;
    for (std::size_t c = 0; c < names.size(); ++c) out.emplace_back(names[c], counts[c]);
    return out;
}

}  // namespace tarn::dframe::bigdata
