#include "services/data/dframe/window/resample.h"

#include <atomic>
#include <cmath>
#include <optional>

#include "core/dispatch.h"
#include "kit/numfmt.h"
#include "services/data/dframe/combine/gather.h"
#include "services/data/dframe/construct/columns.h"

namespace tarn::dframe::window {

namespace {

namespace pool = core::worker_pool;

// Buckets in output order: the rows of bucket b are rows[starts[b] ..
// starts[b + 1]), ascending; `runs` when those are consecutive row numbers.
struct Buckets {
    std::vector<std::int64_t> keys;
    std::vector<std::size_t> starts;
    std::vector<std::uint64_t> rows;  // empty for runs
};

// Buckets of times whose keys never decrease: the runs of equal keys, found
// in row pieces on the pool without holding a key per row. Nothing when a
// key decreases somewhere.
std::optional<Buckets> runs(std::span<const double> t, double freq) {
    const std::size_t n = t.size();
    const auto key = [&](std::size_t i) { return kit::sat_i64(std::floor(t[i] / freq)); };
    const std::size_t len = std::max<std::size_t>(1 << 16, n / (pool::worker_count() * 4) + 1);
    const std::size_t pieces = pool::chunk_count(n, len);
    std::vector<std::size_t> counts(pieces + 1, 0);
    std::atomic<bool> ascending{true};
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::int64_t prev = lo > 0 ? key(lo - 1) : 0;
        std::size_t starts = 0;
        for (std::size_t i = lo; i < hi && ascending.load(std::memory_order_relaxed); ++i) {
            const std::int64_t k = key(i);
            if (i > 0 && k < prev) ascending.store(false, std::memory_order_relaxed);
            starts += i == 0 || k != prev;
            prev = k;
        }
        counts[c + 1] = starts;
    });
    if (!ascending.load()) return std::nullopt;
    for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
    Buckets b;
    b.keys.resize(counts.back());
    b.starts.resize(counts.back() + 1);
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::size_t at = counts[c];
        std::int64_t prev = lo > 0 ? key(lo - 1) : 0;
        for (std::size_t i = lo; i < hi; ++i) {
            const std::int64_t k = key(i);
            if (i == 0 || k != prev) {
                b.keys[at] = k;
                b.starts[at++] = i;
            }
            prev = k;
        }
    });
    b.starts.back() = n;
    return b;
}

// Buckets of times in any order: the rows sorted by (key, row), which keeps
// every bucket's rows ascending.
Buckets sorted(std::span<const double> t, double freq) {
    const std::vector<std::int64_t> key = bucket_keys(t, freq);
    const std::size_t n = key.size();
    std::vector<std::pair<std::uint64_t, std::uint64_t>> order(n);
    combine::for_ranges(n, [&](std::size_t lo, std::size_t hi) {
        // The sign bit flipped: negative keys come first.
        for (std::size_t i = lo; i < hi; ++i) order[i] = {static_cast<std::uint64_t>(key[i]) ^ (std::uint64_t{1} << 63), i};
    });
    combine::sort_pairs(order);
    Buckets b;
    b.rows.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        b.rows[i] = order[i].second;
        const std::int64_t k = key[order[i].second];
        if (b.keys.empty() || b.keys.back() != k) {
            b.keys.push_back(k);
            b.starts.push_back(i);
        }
    }
    b.starts.push_back(n);
    return b;
}

double pick(const dispatch::ParStats& s, const std::string& agg) {
    if (agg == "sum") return s.sum;
    if (agg == "min") return s.min;
    if (agg == "max") return s.max;
    if (agg == "count") return static_cast<double>(s.count);
    return s.sum / static_cast<double>(s.count);
}

}  // namespace

std::vector<std::int64_t> bucket_keys(std::span<const double> t, double freq) {
    const double f = freq <= 0.0 ? 1.0 : freq;
    std::vector<std::int64_t> key(t.size());
    combine::for_ranges(t.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) key[i] = kit::sat_i64(std::floor(t[i] / f));
    });
    return key;
}

TarnDFrame resample(const TarnDFrame& f, const std::string& time_col, double freq_seconds,
                    const std::vector<std::pair<std::string, std::string>>& spec) {
    const double freq = freq_seconds <= 0.0 ? 1.0 : freq_seconds;
    std::vector<double> scratch;
    const std::span<const double> t = f64_cells(f.get(time_col), scratch);
    std::optional<Buckets> ascending = runs(t, freq);
    const Buckets b = ascending ? std::move(*ascending) : sorted(t, freq);
    const std::size_t count = b.keys.size();
    std::vector<std::pair<std::string, Series>> cols;
    std::vector<double> starts(count);
    for (std::size_t i = 0; i < count; ++i) starts[i] = static_cast<double>(b.keys[i]) * freq;
    push_column(cols, time_col, Series::f64(std::move(starts)));
    for (const auto& [col, agg] : spec) {
        const Series& s = f.get(col);
        push_column(cols, col + "_" + agg, Series{});
        std::vector<double> values_scratch;
        const std::span<const double> v = f64_cells(s, values_scratch);
        std::vector<double> out(count);
        const std::size_t len = std::max<std::size_t>(1, count / (pool::worker_count() * 8));
        pool::for_each_chunk(count, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
            std::vector<double> gathered;
            for (std::size_t k = lo; k < hi; ++k) {
                const std::size_t from = b.starts[k], to = b.starts[k + 1];
                std::span<const double> values;
                if (b.rows.empty()) {
                    values = v.subspan(std::min(from, v.size()), std::min(to, v.size()) - std::min(from, v.size()));
                } else {
                    gathered.clear();
                    for (std::size_t i = from; i < to; ++i)
                        if (b.rows[i] < v.size()) gathered.push_back(v[b.rows[i]]);
                    values = gathered;
                }
                out[k] = pick(dispatch::stats_par(values), agg);
            }
        });
        cols.back().second = Series::f64(std::move(out));
    }
    return TarnDFrame::from_columns(std::move(cols), count);
}

}  // namespace tarn::dframe::window
