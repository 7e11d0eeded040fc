#include "services/data/dframe/scale/bigdata.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <span>
#include <string_view>

#include "kit/memory_guard.h"
#include "kit/splitmix.h"
#include "core/minmax.h"
#include "core/worker_pool.h"
#include "services/data/generic/hash_parts.h"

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

constexpr std::uint64_t GOLDEN = 0x9E3779B97F4A7C15ULL;

// Piece length of a parallel pass over n elements: about four pieces a worker.
std::size_t piece_len(std::size_t n) {
    const std::size_t workers = pool::worker_count();
    return std::max<std::size_t>(PARALLEL_FROM / 4, (n + workers * 4 - 1) / (workers * 4));
}

// z % d exactly. From 2^13 up to 2^53 the quotient is estimated by a float
// division and the remainder corrected once: z halved (to convert as a signed
// number, without a branch) and doubled is within 1 of z, so the estimate is
// off by at most half a unit plus 2^-13 for a quotient below 2^51. The same
// value at a fraction of an integer division's cost.
std::uint64_t remainder(std::uint64_t z, std::uint64_t d) {
    if (d < (std::uint64_t{1} << 13) || d >= (std::uint64_t{1} << 53)) return z % d;
    const auto sd = static_cast<std::int64_t>(d);
    const double x = static_cast<double>(static_cast<std::int64_t>(z >> 1)) * 2.0;
    const auto q = static_cast<std::uint64_t>(static_cast<std::int64_t>(x / static_cast<double>(sd)));
    auto r = static_cast<std::int64_t>(z - q * d);
    r += r < 0 ? sd : 0;
    r -= r >= sd ? sd : 0;
    return static_cast<std::uint64_t>(r);
}

std::uint64_t mix64(std::uint64_t z) { return kit::splitmix64_mix(z); }

// Distinct 64-bit keys in one open-addressed table (0 marks a free slot and is
// counted apart).
std::uint64_t distinct_keys(std::span<const std::uint64_t> keys) {
    if (keys.empty()) return 0;
    const std::size_t cap = std::bit_ceil(keys.size() * 2);
    const std::size_t mask = cap - 1;
    std::vector<std::uint64_t> table(cap, 0);
    bool zero = false;
    std::uint64_t count = 0;
    for (std::uint64_t k : keys) {
        if (k == 0) {
            zero = true;
            continue;
        }
        for (std::size_t at = static_cast<std::size_t>(mix64(k)) & mask;; at = (at + 1) & mask) {
            if (table[at] == k) break;
            if (table[at] == 0) {
                table[at] = k;
                ++count;
                break;
            }
        }
    }
    return count + (zero ? 1 : 0);
}

struct HashedText {
    std::uint64_t hash;
    std::string_view text;
};

// Distinct texts among `items` in one open-addressed table of positions.
std::uint64_t distinct_texts(std::span<const HashedText> items) {
    if (items.empty()) return 0;
    const std::size_t cap = std::bit_ceil(items.size() * 2);
    const std::size_t mask = cap - 1;
    std::vector<std::size_t> table(cap, 0);  // position + 1, 0 free
    std::uint64_t count = 0;
    for (std::size_t p = 0; p < items.size(); ++p) {
        const HashedText& item = items[p];
        for (std::size_t at = static_cast<std::size_t>(item.hash) & mask;; at = (at + 1) & mask) {
            const std::size_t held = table[at];
            if (held == 0) {
                table[at] = p + 1;
                ++count;
                break;
            }
            const HashedText& other = items[held - 1];
            if (other.hash == item.hash && other.text == item.text) break;
        }
    }
    return count;
}

// Distinct values of cells 0..n-1 given as items by `item_at`, the item's hash
// by `hash_of`. Long columns are cut into parts by the top bits of the hash
// (equal values share a part) and each part counted on its own, in parallel.
template <class Item, class ItemAt, class HashOf, class Count>
std::uint64_t distinct(std::size_t n, ItemAt item_at, HashOf hash_of, Count count) {
    if (n < PARALLEL_FROM) {
        std::vector<Item> items(n);
        for (std::size_t i = 0; i < n; ++i) items[i] = item_at(i);
        return count(std::span<const Item>(items));
    }
    constexpr std::size_t PART_BITS = 8;
    constexpr std::size_t PARTS = std::size_t{1} << PART_BITS;
    auto part_of = [&](const Item& item) { return static_cast<std::size_t>(hash_of(item) >> (64 - PART_BITS)); };
    std::vector<Item> items(n);
    const std::vector<std::uint64_t> bounds = generic::cut_into_parts(
        n, piece_len(n), PARTS, item_at, part_of,
        [&](const Item& item, std::size_t, std::uint64_t at) { items[at] = item; });
    std::vector<std::uint64_t> counts(PARTS, 0);
    pool::for_each_chunk(PARTS, 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t p = lo; p < hi; ++p)
            counts[p] = count(std::span<const Item>(items).subspan(bounds[p], bounds[p + 1] - bounds[p]));
    });
    std::uint64_t sum = 0;
    for (std::uint64_t c : counts) sum += c;
    return sum;
}

}  // namespace

std::vector<std::uint64_t> reservoir_indices(std::uint64_t n, std::uint64_t k, std::optional<std::uint64_t> seed) {
    const std::uint64_t kk = std::min(k, n);
    std::vector<std::uint64_t> res(static_cast<std::size_t>(kk));
    for (std::size_t i = 0; i < res.size(); ++i) res[i] = i;
    const std::uint64_t start = seed ? *seed : clock_seed();
    if (kk == 0 || kk == n) return res;
    // Draw i replaces slot j = z_i % (i + 1) when j < kk, and z_i depends on i
    // alone (the stream's state after i - kk + 1 steps), so pieces of the draws
    // run apart; their replacements are then applied in draw order, the last
    // one to a slot winning as it would in one pass.
    const std::uint64_t draws = n - kk;
    auto draw = [&](std::uint64_t i) {
        return remainder(kit::splitmix64_mix(start + (i - kk + 1) * GOLDEN), i + 1);
    };
    if (draws < PARALLEL_FROM) {
        for (std::uint64_t i = kk; i < n; ++i) {
            const std::uint64_t j = draw(i);
            if (j < kk) res[static_cast<std::size_t>(j)] = i;
        }
    } else {
        const std::size_t len = piece_len(static_cast<std::size_t>(draws));
        std::vector<std::vector<std::pair<std::uint64_t, std::uint64_t>>> hits(
            pool::chunk_count(static_cast<std::size_t>(draws), len));
        pool::for_each_chunk(static_cast<std::size_t>(draws), len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
            for (std::uint64_t i = kk + lo; i < kk + hi; ++i) {
                const std::uint64_t j = draw(i);
                if (j < kk) hits[c].emplace_back(j, i);
            }
        });
        for (const auto& piece : hits) {
            for (const auto& [j, i] : piece) res[static_cast<std::size_t>(j)] = i;
        }
    }
    // The positions are distinct: a large sample is put in order by marking
    // its positions in a bit set of all n and reading them back.
    if (res.size() < PARALLEL_FROM || n / 64 > res.size() * 4) {
        std::sort(res.begin(), res.end());
        return res;
    }
    std::vector<std::uint64_t> marks(static_cast<std::size_t>(n / 64 + 1), 0);
    for (std::uint64_t p : res) marks[static_cast<std::size_t>(p / 64)] |= std::uint64_t{1} << (p % 64);
    std::size_t out = 0;
    for (std::size_t w = 0; w < marks.size(); ++w) {
        for (std::uint64_t bits = marks[w]; bits != 0; bits &= bits - 1)
            res[out++] = w * 64 + static_cast<std::uint64_t>(std::countr_zero(bits));
    }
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

double approx_quantile(std::span<const double> all, double q, std::uint64_t max_samples,
                       std::optional<std::uint64_t> seed) {
    // NaN values are dropped: a copy only when there is one.
    std::vector<double> kept;
    std::span<const double> values = all;
    if (std::any_of(all.begin(), all.end(), [](double v) { return v != v; })) {
        kept.reserve(all.size());
        for (double v : all) {
            if (v == v) kept.push_back(v);
        }
        values = kept;
    }
    const std::uint64_t m = values.size();
    if (m == 0 || max_samples == 0) return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> sample;
    if (m > max_samples) {
        const std::vector<std::uint64_t> at = reservoir_indices(m, max_samples, seed);
        sample.reserve(at.size());
        for (std::uint64_t p : at) sample.push_back(values[static_cast<std::size_t>(p)]);
    } else if (!kept.empty()) {
        sample = std::move(kept);
    } else {
        sample.assign(values.begin(), values.end());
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

TarnDFrame histogram(std::span<const double> values, std::uint64_t bins) {
    const std::uint64_t b = bins == 0 ? 1 : bins;
    auto frame = [](std::vector<double> low, std::vector<double> high, std::vector<double> count) {
        return TarnDFrame::from_columns({{"bin_low", Series::f64(std::move(low))},
                                         {"bin_high", Series::f64(std::move(high))},
                                         {"count", Series::f64(std::move(count))}});
    };
    // NaN is skipped: a column without a number gives an empty histogram.
    const simd_ops::MinMax mm = simd_ops::find_minmax(values);
    if (!(mm.min <= mm.max)) return frame({}, {}, {});
    // Three result columns and the counters: refuse what the machine cannot hold.
    kit::require_memory(static_cast<std::size_t>(std::min<std::uint64_t>(b, SIZE_MAX)), 4 * sizeof(double));
    const double w = std::max(mm.max - mm.min, 1e-12) / static_cast<double>(b);
    auto add = [&](std::span<const double> piece, std::uint64_t* counts) {
        for (double v : piece) {
            if (v != v) continue;
            const double idx = (v - mm.min) / w;
            std::uint64_t i = idx >= 18446744073709551616.0 ? ~std::uint64_t{0}
                              : idx > 0                     ? static_cast<std::uint64_t>(idx)
                                                            : 0;
            if (i > b - 1) i = b - 1;
            ++counts[static_cast<std::size_t>(i)];
        }
    };
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(b), 0);
    const std::size_t len = piece_len(values.size());
    const std::size_t pieces = pool::chunk_count(values.size(), len);
    // Pieces count into counters of their own, added after: worth it while
    // the counters are small beside the column.
    if (values.size() >= PARALLEL_FROM && b <= values.size() / (pieces * 4)) {
        std::vector<std::uint64_t> partial(pieces * counts.size(), 0);
        pool::for_each_chunk(values.size(), len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
            add(values.subspan(lo, hi - lo), partial.data() + c * counts.size());
        });
        for (std::size_t c = 0; c < pieces; ++c) {
            for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += partial[c * counts.size() + i];
        }
    } else {
        add(values, counts.data());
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
                const std::span<const double> v = s.f64s();
                counts[c] = distinct<std::uint64_t>(
                    v.size(), [&](std::size_t i) { return std::bit_cast<std::uint64_t>(v[i]); }, mix64, distinct_keys);
                break;
            }
            case Kind::Str: {
                const std::span<const std::string_view> v = s.strs();
                const FxHasher hasher;
                counts[c] = distinct<HashedText>(
                    v.size(),
                    [&](std::size_t i) {
                        return HashedText{mix64(hasher(v[i])), v[i]};
                    },
                    [](const HashedText& t) { return t.hash; }, distinct_texts);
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
