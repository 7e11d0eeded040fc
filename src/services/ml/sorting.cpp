#include "services/ml/sorting.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>

#include "core/worker_pool.h"

namespace tarn::ml::sorting {

namespace worker_pool = core::worker_pool;

namespace {

constexpr std::uint64_t SIGN = std::uint64_t{1} << 63;
constexpr std::uint64_t LAST = std::numeric_limits<std::uint64_t>::max();

// Unsigned keys in the ascending ranking of their values: negative numbers
// flipped whole, positive ones with the sign bit set, every NaN the largest.
std::uint64_t ascending_key(double v) {
    if (std::isnan(v)) return LAST;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    return (bits & SIGN) != 0 ? ~bits : bits | SIGN;
}

double ascending_value(std::uint64_t key) {
    if (key == LAST) return std::numeric_limits<double>::quiet_NaN();
    return std::bit_cast<double>((key & SIGN) != 0 ? key & ~SIGN : ~key);
}

constexpr unsigned DIGIT_BITS = 11;
constexpr std::size_t DIGITS = (64 + DIGIT_BITS - 1) / DIGIT_BITS;
constexpr std::size_t BUCKETS = std::size_t{1} << DIGIT_BITS;
// Pieces of the pooled passes: fixed by the length alone. A list short of two
// pieces is one piece, sorted on the calling thread (its counts are the first
// count's, and a caller sorting many such lists spreads them on the pool).
constexpr std::size_t PIECE = std::size_t{1} << 16;
constexpr std::size_t POOLED_FROM = std::size_t{1} << 17;
constexpr std::size_t SHORT = 64;
// More ranks than this out of one list are read from a sorted copy.
constexpr std::size_t FEW_SELECTS = 8;
// From this length on, ranks are narrowed by a count of the keys before any
// selection; shorter lists are copied and selected in whole.
constexpr std::size_t COUNTED_FROM = std::size_t{1} << 14;

// The ranking as a comparison the standard algorithms inline.
constexpr auto RANKS_BEFORE = [](double a, double b) { return ascending_key(a) < ascending_key(b); };

using Counts = std::array<std::size_t, BUCKETS>;

std::size_t digit(std::uint64_t key, std::size_t d) { return (key >> (d * DIGIT_BITS)) & (BUCKETS - 1); }

// Least-significant digit first; every pass is stable. A digit all keys
// share needs no pass. Each pass counts the digit per piece (one piece has
// the digit's totals as its counts), turns the counts into each piece's first
// slot per bucket (buckets in order, pieces in order within a bucket) and
// moves every piece's keys to their slots.
template <class Moved>
void radix_passes(std::vector<std::uint64_t>& keys, Moved& moved) {
    const std::size_t n = keys.size();
    std::vector<Counts> totals(DIGITS);
    for (Counts& c : totals) c.fill(0);
    for (std::uint64_t k : keys)
        for (std::size_t d = 0; d < DIGITS; ++d) ++totals[d][digit(k, d)];
    const std::size_t piece = n < POOLED_FROM ? n : PIECE;
    const std::size_t pieces = worker_pool::chunk_count(n, piece);
    std::vector<Counts> slots(pieces);
    std::vector<std::uint64_t> other_keys(n);
    auto other = moved.make(n);
    for (std::size_t d = 0; d < DIGITS; ++d) {
        if (*std::max_element(totals[d].begin(), totals[d].end()) == n) continue;
        if (pieces == 1) slots[0] = totals[d];
        else
            worker_pool::for_each_chunk(n, piece, [&](std::size_t p, std::size_t b, std::size_t e) {
                slots[p].fill(0);
                for (std::size_t i = b; i < e; ++i) ++slots[p][digit(keys[i], d)];
            });
        std::size_t start = 0;
        for (std::size_t bucket = 0; bucket < BUCKETS; ++bucket)
            for (Counts& c : slots) {
                const std::size_t count = c[bucket];
                c[bucket] = start;
                start += count;
            }
        worker_pool::for_each_chunk(n, piece, [&](std::size_t p, std::size_t b, std::size_t e) {
            Counts& c = slots[p];
            for (std::size_t i = b; i < e; ++i) {
                const std::size_t to = c[digit(keys[i], d)]++;
                other_keys[to] = keys[i];
                moved.move(other, i, to);
            }
        });
        keys.swap(other_keys);
        moved.swap(other);
    }
}

// Short runs are sorted by insertion; longer ones are split into buckets by
// the leading bits in which their keys differ.
constexpr std::size_t INSERTION_UP_TO = 32;
constexpr unsigned FEWEST_BUCKET_BITS = 8;
constexpr unsigned MOST_BUCKET_BITS = 16;

void insertion_sort(std::uint64_t* keys, std::size_t n) {
    for (std::size_t i = 1; i < n; ++i) {
        const std::uint64_t k = keys[i];
        std::size_t j = i;
        for (; j > 0 && keys[j - 1] > k; --j) keys[j] = keys[j - 1];
        keys[j] = k;
    }
}

// Sorts the keys `from[0, n)` into `to[0, n)`, `from` serving as scratch
// space: one pass moves every key to the bucket of its leading varying bits
// (about one bucket per key, so buckets of values spread unevenly stay short),
// then each bucket is sorted where it lies, a short one by insertion, a long
// one the same way. Every level takes the bucket bits off the keys' spread,
// so the depth stays below eight.
void bucket_sort(std::uint64_t* from, std::uint64_t* to, std::size_t n) {
    if (n <= INSERTION_UP_TO) {
        std::copy(from, from + n, to);
        insertion_sort(to, n);
        return;
    }
    std::uint64_t lo = from[0], hi = from[0];
    for (std::size_t i = 1; i < n; ++i) {
        lo = std::min(lo, from[i]);
        hi = std::max(hi, from[i]);
    }
    if (lo == hi) {
        std::copy(from, from + n, to);
        return;
    }
    const unsigned bits =
        std::clamp(static_cast<unsigned>(std::bit_width(n)), FEWEST_BUCKET_BITS, MOST_BUCKET_BITS);
    const auto spread = static_cast<unsigned>(std::bit_width(hi - lo));
    const unsigned shift = spread > bits ? spread - bits : 0;
    const std::size_t buckets = static_cast<std::size_t>((hi - lo) >> shift) + 1;
    // first[b]: where bucket b starts; next[b]: its next free slot.
    std::vector<std::uint32_t> first(buckets + 1, 0);
    for (std::size_t i = 0; i < n; ++i) ++first[((from[i] - lo) >> shift) + 1];
    for (std::size_t b = 1; b <= buckets; ++b) first[b] += first[b - 1];
    std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < n; ++i) to[next[(from[i] - lo) >> shift]++] = from[i];
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::size_t begin = first[b], size = first[b + 1] - begin;
        if (size <= INSERTION_UP_TO) {
            insertion_sort(to + begin, size);
        } else {
            std::copy(to + begin, to + begin + size, from + begin);
            bucket_sort(from + begin, to + begin, size);
        }
    }
}

struct NothingMoved {
    int make(std::size_t) { return 0; }
    void move(int, std::size_t, std::size_t) {}
    void swap(int) {}
};

struct TagsMoved {
    std::vector<std::uint8_t>& tags;
    std::vector<std::uint8_t> make(std::size_t n) { return std::vector<std::uint8_t>(n); }
    void move(std::vector<std::uint8_t>& other, std::size_t from, std::size_t to) { other[to] = tags[from]; }
    void swap(std::vector<std::uint8_t>& other) { tags.swap(other); }
};

// The values of the given ranks among a list of middling length: one count
// of the keys over buckets spanning their own range (so that a bucket holds a
// few values however the values cluster), then the values of each bucket a
// rank falls in, sorted.
std::vector<double> ranked_in_buckets(std::span<const double> values, std::span<const std::size_t> ranks) {
    constexpr unsigned BUCKET_BITS = 16;
    std::uint64_t lo = LAST, hi = 0;
    for (const double v : values) {
        const std::uint64_t k = ascending_key(v);
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
    const auto spread = static_cast<unsigned>(std::bit_width(hi - lo));
    const unsigned shift = spread > BUCKET_BITS ? spread - BUCKET_BITS : 0;
    auto bucket = [&](double v) { return static_cast<std::size_t>((ascending_key(v) - lo) >> shift); };
    const std::size_t buckets = static_cast<std::size_t>((hi - lo) >> shift) + 1;
    // first[b]: how many values lie in the buckets before b.
    std::vector<std::size_t> first(buckets + 1, 0);
    for (const double v : values) ++first[bucket(v) + 1];
    for (std::size_t b = 1; b <= buckets; ++b) first[b] += first[b - 1];
    std::vector<std::int32_t> wanted(buckets, -1);  // a bucket's place among the wanted ones
    std::vector<std::size_t> bucket_of(ranks.size());
    std::vector<std::size_t> wanted_buckets;
    for (std::size_t r = 0; r < ranks.size(); ++r) {
        const std::size_t b =
            static_cast<std::size_t>(std::upper_bound(first.begin(), first.end(), ranks[r]) - first.begin()) - 1;
        bucket_of[r] = b;
        if (wanted[b] < 0) {
            wanted[b] = static_cast<std::int32_t>(wanted_buckets.size());
            wanted_buckets.push_back(b);
        }
    }
    std::vector<std::vector<double>> picked(wanted_buckets.size());
    for (std::size_t w = 0; w < wanted_buckets.size(); ++w)
        picked[w].reserve(first[wanted_buckets[w] + 1] - first[wanted_buckets[w]]);
    for (const double v : values)
        if (const std::int32_t w = wanted[bucket(v)]; w >= 0) picked[static_cast<std::size_t>(w)].push_back(v);
    for (std::vector<double>& one : picked) sort_ascending(one);
    std::vector<double> out;
    out.reserve(ranks.size());
    for (std::size_t r = 0; r < ranks.size(); ++r) {
        const std::size_t b = bucket_of[r];
        out.push_back(picked[static_cast<std::size_t>(wanted[b])][ranks[r] - first[b]]);
    }
    return out;
}

}  // namespace

bool ranks_before(double a, double b) { return RANKS_BEFORE(a, b); }

void sort_ascending(std::span<double> values) {
    if (values.size() < SHORT) {
        std::sort(values.begin(), values.end(), RANKS_BEFORE);
        return;
    }
    const std::size_t n = values.size();
    if (n < POOLED_FROM) {
        // Buckets beat the radix passes on the calling thread. Both lists
        // are written before they are read.
        const std::unique_ptr<std::uint64_t[]> keys(new std::uint64_t[n]), sorted(new std::uint64_t[n]);
        for (std::size_t i = 0; i < n; ++i) keys[i] = ascending_key(values[i]);
        bucket_sort(keys.get(), sorted.get(), n);
        for (std::size_t i = 0; i < n; ++i) values[i] = ascending_value(sorted[i]);
        return;
    }
    std::vector<std::uint64_t> keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = ascending_key(values[i]);
    NothingMoved none;
    radix_passes(keys, none);
    for (std::size_t i = 0; i < n; ++i) values[i] = ascending_value(keys[i]);
}

double select(std::span<double> values, std::size_t k) {
    auto at = values.begin() + static_cast<std::ptrdiff_t>(k);
    std::nth_element(values.begin(), at, values.end(), RANKS_BEFORE);
    return *at;
}

std::vector<double> ranked_values(std::span<const double> values, std::span<const std::size_t> ranks) {
    constexpr unsigned TOP_BITS = 16;
    constexpr std::size_t TOPS = std::size_t{1} << TOP_BITS;
    constexpr std::size_t COUNT_PIECE = std::size_t{1} << 18;
    const std::size_t n = values.size();
    std::vector<double> out;
    out.reserve(ranks.size());
    if (n >= COUNTED_FROM && n < COUNT_PIECE) return ranked_in_buckets(values, ranks);
    if (n < COUNT_PIECE) {
        std::vector<double> copy(values.begin(), values.end());
        if (ranks.size() > FEW_SELECTS) {
            sort_ascending(copy);
            for (std::size_t r : ranks) out.push_back(copy[r]);
        } else {
            for (std::size_t r : ranks) out.push_back(select(copy, r));
        }
        return out;
    }
    auto top = [](double v) { return static_cast<std::size_t>(ascending_key(v) >> (64 - TOP_BITS)); };
    // How many values fall under each leading key part, per piece, then in all.
    const std::size_t pieces = worker_pool::chunk_count(n, COUNT_PIECE);
    std::vector<std::vector<std::size_t>> counts(pieces);
    worker_pool::for_each_chunk(n, COUNT_PIECE, [&](std::size_t p, std::size_t b, std::size_t e) {
        counts[p].assign(TOPS, 0);
        for (std::size_t i = b; i < e; ++i) ++counts[p][top(values[i])];
    });
    std::vector<std::size_t> total(TOPS, 0);
    for (const auto& c : counts)
        for (std::size_t t = 0; t < TOPS; ++t) total[t] += c[t];
    // The part of every rank and the count of values below that part.
    std::vector<std::size_t> part_of(ranks.size()), below(ranks.size());
    std::vector<std::int32_t> wanted(TOPS, -1);  // a part's place among the wanted ones
    std::size_t part = 0, under = 0, parts = 0;
    for (std::size_t r = 0; r < ranks.size(); ++r) {
        while (under + total[part] <= ranks[r]) under += total[part++];
        part_of[r] = part;
        below[r] = under;
        if (wanted[part] < 0) wanted[part] = static_cast<std::int32_t>(parts++);
    }
    // The values of the wanted parts, piece by piece, one list per part.
    std::vector<std::vector<std::vector<double>>> picked(pieces, std::vector<std::vector<double>>(parts));
    worker_pool::for_each_chunk(n, COUNT_PIECE, [&](std::size_t p, std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i)
            if (const std::int32_t w = wanted[top(values[i])]; w >= 0)
                picked[p][static_cast<std::size_t>(w)].push_back(values[i]);
    });
    std::vector<std::vector<double>> candidates(parts);
    for (const auto& piece : picked)
        for (std::size_t w = 0; w < parts; ++w)
            candidates[w].insert(candidates[w].end(), piece[w].begin(), piece[w].end());
    // A part asked for many ranks is sorted once; otherwise each rank is selected.
    std::vector<std::size_t> asked(parts, 0);
    for (std::size_t r = 0; r < ranks.size(); ++r) ++asked[static_cast<std::size_t>(wanted[part_of[r]])];
    for (std::size_t w = 0; w < parts; ++w)
        if (asked[w] > FEW_SELECTS) sort_ascending(candidates[w]);
    for (std::size_t r = 0; r < ranks.size(); ++r) {
        const std::size_t w = static_cast<std::size_t>(wanted[part_of[r]]);
        const std::size_t at = ranks[r] - below[r];
        out.push_back(asked[w] > FEW_SELECTS ? candidates[w][at] : select(candidates[w], at));
    }
    return out;
}

std::uint64_t descending_key(double v) {
    if (std::isnan(v)) return LAST;
    return ~ascending_key(v == 0.0 ? 0.0 : v);
}

double descending_value(std::uint64_t key) { return key == LAST ? ascending_value(LAST) : ascending_value(~key); }

void sort_tagged(std::vector<std::uint64_t>& keys, std::vector<std::uint8_t>& tags) {
    if (keys.size() < SHORT) {
        // Insertion sort: stable, and quick on a few items.
        for (std::size_t i = 1; i < keys.size(); ++i)
            for (std::size_t j = i; j > 0 && keys[j] < keys[j - 1]; --j) {
                std::swap(keys[j], keys[j - 1]);
                std::swap(tags[j], tags[j - 1]);
            }
        return;
    }
    TagsMoved moved{tags};
    radix_passes(keys, moved);
}

}  // namespace tarn::ml::sorting
