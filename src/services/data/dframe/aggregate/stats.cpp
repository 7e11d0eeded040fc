/*
 * Computes column statistics, from moments and correlations to value counts and indicator columns,
 * and returns numbers, text lists or new frames. Moment-based results drop NaN first, whereas
 * covariance and correlation pair cells by row and keep NaN, which then carries into the result.
 * Counting functions number the distinct texts of a column through keys::by_text and work on group
 * numbers, going back to a group's first row for its text. Parallel loops write to slots fixed by
 * piece, column or pair index, so results keep a set order without locks.
 */
#include "services/data/dframe/aggregate/stats.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <numeric>
#include <optional>
#include <unistd.h>
#include <unordered_map>

#include "core/dispatch.h"
#include "core/worker_pool.h"
#include "services/data/dframe/aggregate/reduce.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/select/keys.h"

namespace tarn::dframe {

namespace {

namespace pool = core::worker_pool;

// Returns a vector of its own, so erasing NaN leaves the column untouched.
std::vector<double> clean_numbers(const TarnDFrame& f, const std::string& col) {
    std::vector<double> values = f.get(col).to_f64_vec();
    std::erase_if(values, [](double v) { return std::isnan(v); });
    return values;
}

// Sums of d^2 and d^p (p = 3 or 4) around m, a pair per piece added in
// piece order.
std::pair<double, double> moment_sums(std::span<const double> values, double m, int power) {
    const std::size_t n = values.size();
    // Rounds up so that there are no more pieces than workers: 10 values on 4 workers give length
    // 3 and pieces of 3, 3, 3 and 1. The lower bound of 1 keeps the length above zero for an empty
    // input.
    const std::size_t len = std::max<std::size_t>(1, (n + pool::worker_count() - 1) / pool::worker_count());
    std::vector<std::pair<double, double>> partial(pool::chunk_count(n, len));
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        double s2 = 0.0;
        double sp = 0.0;
        for (std::size_t i = lo; i < hi; ++i) {
            const double d = values[i] - m;
            const double d2 = d * d;
            s2 += d2;
            // Any power other than 3 is taken as 4.
            sp += power == 3 ? d2 * d : d2 * d2;
        }
        partial[c] = {s2, sp};
    });
    std::pair<double, double> total{0.0, 0.0};
    for (const auto& [a, b] : partial) {
        total.first += a;
        total.second += b;
    }
    return total;
}

// The cells of `col` as they are when F64, else converted into `scratch`.
std::span<const double> numbers_of(const Series& s, std::vector<double>& scratch) { return f64_cells(s, scratch); }

// Tells whether `deciding` holds for some index below n, false when n is 0. Pieces stop early once
// one has found a hit, so `deciding` may run for only some indexes, in no fixed order and on
// several threads at once; it must not change shared state.
template <class Truthy>
bool search(std::size_t n, Truthy&& deciding) {
    std::atomic<bool> found{false};
    pool::for_each_chunk(n, keys::piece_length(n), [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi && !found.load(std::memory_order_relaxed); ++i) {
            if (deciding(i)) found.store(true, std::memory_order_relaxed);
        }
    });
    return found.load();
}

// NaN counts as true, since it compares unequal to 0.0. A text is false only when empty, so "0"
// and "false" are true.
bool truthy(const Series& s, std::size_t i) {
    switch (s.kind()) {
    case Kind::F64: return s.f64s()[i] != 0.0;
    case Kind::Bool: return s.bools()[i] != 0;
    case Kind::Str: return !s.strs()[i].empty();
    }
    return false;
}

// Tallies rows per group number; each entry of row_groups must be below g.count(), as it indexes
// the tally directly.
std::vector<std::uint64_t> group_counts(const keys::Numbering& g) {
    std::vector<std::uint64_t> counts(g.count(), 0);
    for (std::uint64_t k : g.row_groups) ++counts[k];
    return counts;
}

}  // namespace

TarnDFrame describe(const TarnDFrame& f) {
    const std::vector<std::string> names = f.numeric_columns();
    struct Row {
        // Stays false for a column without a single number, which is then left out of the result.
        bool present = false;
        double count, mean, min, max, std;
    };
    std::vector<Row> rows(names.size());
    // One column per piece. drop_nan starts pool work of its own inside a piece, so this depends
    // on the pool accepting nested calls.
    pool::for_each_chunk(names.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t c = lo; c < hi; ++c) {
            const std::vector<double> values = reduce::drop_nan(f.get(names[c]).f64s());
            if (values.empty()) continue;
            const dispatch::ParStats st = dispatch::stats_par(values);
            const double n = static_cast<double>(values.size());
            const double mean = st.sum / n;
            rows[c] = Row{true, n, mean, st.min, st.max, dispatch::std_dev_par(values, mean)};
        }
    });
    std::vector<std::string> kept;
    std::vector<double> count, mean, min, max, sd;
    // Collected in column order after the parallel part, so the output rows follow
    // numeric_columns() however the pieces finished.
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (!rows[c].present) continue;
        kept.push_back(names[c]);
        count.push_back(rows[c].count);
        mean.push_back(rows[c].mean);
        min.push_back(rows[c].min);
        max.push_back(rows[c].max);
        sd.push_back(rows[c].std);
    }
    // Taken before `kept` is moved from; reading its size among the arguments below could give 0.
    const std::uint64_t n = kept.size();
    return TarnDFrame::from_columns({{"column", str_series(std::move(kept))},
                                     {"count", Series::f64(std::move(count))},
                                     {"mean", Series::f64(std::move(mean))},
                                     {"min", Series::f64(std::move(min))},
                                     {"max", Series::f64(std::move(max))},
                                     {"std", Series::f64(std::move(sd))}},
                                    n);
}

// Standard deviation over the square root of the count: a deviation of 2 over 4 values gives 1.
// Fewer than two values give 0.0, not NaN.
double sem(const TarnDFrame& f, const std::string& col) {
    const std::vector<double> values = clean_numbers(f, col);
    const std::size_t n = values.size();
    if (n < 2) return 0.0;
    const double mean = dispatch::stats_par(values).sum / static_cast<double>(n);
    return dispatch::std_dev_par(values, mean) / std::sqrt(static_cast<double>(n));
}

namespace {

// The central moments m2 and m3 (or m4) of the column's numbers, with their
// count; nothing below `least` values or when m2 <= 0 (a NaN m2, from an
// infinite value, goes on to give NaN).
struct Moments {
    double n = 0, m2 = 0, mp = 0;
};

std::optional<Moments> moments(const TarnDFrame& f, const std::string& col, std::size_t least, int power) {
    const std::vector<double> values = clean_numbers(f, col);
    if (values.size() < least) return std::nullopt;
    const double nf = static_cast<double>(values.size());
    const double m = dispatch::stats_par(values).sum / nf;
    const auto [s2, sp] = moment_sums(values, m, power);
    // A constant column ends here, as its squared deviations add up to 0 and the callers would
    // divide by that.
    if (s2 / nf <= 0.0) return std::nullopt;
    return Moments{nf, s2 / nf, sp / nf};
}

}  // namespace

// For 1, 2, 6 the mean is 3, m2 is 14/3 and m3 is 6; m3 / m2^1.5 is about 0.595, and the sample
// factor sqrt(6) / 1 brings it to about 1.458. At least 3 values are required because n - 2 is a
// divisor. Too few values or no spread give 0.0.
double skew(const TarnDFrame& f, const std::string& col) {
    const std::optional<Moments> mo = moments(f, col, 3, 3);
    if (!mo) return 0.0;
    const double n = mo->n;
    return (mo->mp / std::pow(mo->m2, 1.5)) * (std::sqrt((n - 1.0) * n) / (n - 2.0));
}

// For 1, 2, 3, 4 m2 is 1.25 and m4 is 2.5625, a ratio of 1.64. Then 5 * (1.64 - 3) + 6 is -0.8,
// and the factor 3 / (1 * 2) gives -1.2. At least 4 values are required because n - 3 is a
// divisor.
double kurt(const TarnDFrame& f, const std::string& col) {
    const std::optional<Moments> mo = moments(f, col, 4, 4);
    if (!mo) return 0.0;
    const double n = mo->n;
    return ((n + 1.0) * (mo->mp / (mo->m2 * mo->m2) - 3.0) + 6.0) * ((n - 1.0) / ((n - 3.0) * (n - 2.0)));
}

// Stops at a truthy cell; a column without rows gives false.
bool any_cell(const TarnDFrame& f, const std::string& col) {
    const Series& s = f.get(col);
    return search(s.size(), [&](std::size_t i) { return truthy(s, i); });
}

// Looks for a falsy cell and negates the answer, which allows the same early stop. A column
// without rows therefore gives true.
bool all_cells(const TarnDFrame& f, const std::string& col) {
    const Series& s = f.get(col);
    return !search(s.size(), [&](std::size_t i) { return !truthy(s, i); });
}

std::vector<std::string> unique(const TarnDFrame& f, const std::string& col) {
    const Series& s = f.get(col);
    return keys::group_texts(s, keys::by_text(s, false));
}

TarnDFrame value_counts(const TarnDFrame& f, const std::string& col) {
    const Series& s = f.get(col);
    const keys::Numbering g = keys::by_text(s);
    const std::vector<std::uint64_t> counts = group_counts(g);
    std::vector<std::uint64_t> order(g.count());
    std::iota(order.begin(), order.end(), 0);
    // Sorts group numbers by falling count, and stability keeps equal counts in group order:
    // counts 1, 3, 3 give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint64_t a, std::uint64_t b) { return counts[a] > counts[b]; });
    std::vector<std::uint64_t> firsts(order.size());
    std::vector<double> freq(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The first row of a group stands for it, so taking these rows yields one text per group
        // in the sorted order.
        firsts[i] = g.first_rows[order[i]];
        freq[i] = static_cast<double>(counts[order[i]]);
    }
    // A Str column's texts are shared, not copied.
    Series texts = s.kind() == Kind::Str ? s.take(firsts) : str_series(s.take(firsts).to_str_vec());
    std::vector<std::pair<std::string, Series>> cols;
    push_column(cols, col, std::move(texts));
    push_column(cols, "count", Series::f64(std::move(freq)));
    return TarnDFrame::from_columns(std::move(cols), order.size());
}

std::vector<std::string> mode(const TarnDFrame& f, const std::string& col) {
    const Series& s = f.get(col);
    const keys::Numbering g = keys::by_text(s);
    const std::vector<std::uint64_t> counts = group_counts(g);
    // max_element has nothing to point at in an empty column, hence the guard; the loop below then
    // adds nothing and the result is empty.
    const std::uint64_t top = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    std::vector<std::string> out;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] == top) out.push_back(s.value_str(static_cast<std::size_t>(g.first_rows[k])));
    }
    return out;
}

namespace stats {

namespace {

// Sums over i < n of fx(i) for each of the terms, in pieces added in order.
template <std::size_t K, class Terms>
std::array<double, K> pair_sums(std::size_t n, Terms terms) {
    // The added 1 keeps the pieces within the number of workers: 100003 values on 8 workers give
    // length 12501 and 8 pieces, where 12500 would leave a ninth of 3 values.
    const std::size_t len = std::max<std::size_t>(4096, n / pool::worker_count() + 1);
    std::vector<std::array<double, K>> partial(pool::chunk_count(n, len));
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::array<double, K> s{};
        for (std::size_t i = lo; i < hi; ++i) terms(i, s);
        partial[c] = s;
    });
    std::array<double, K> total{};
    for (const auto& p : partial) {
        for (std::size_t k = 0; k < K; ++k) total[k] += p[k];
    }
    return total;
}

}  // namespace

// Uses the first n cells of both spans, n being the shorter length, and divides by n - 1. For 1,
// 2, 3 against 2, 4, 6 the means are 2 and 4, the products add up to 4 and the covariance is 2. A
// NaN among those cells makes the result NaN.
double cov_pair(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2) return 0.0;
    const double nf = static_cast<double>(n);
    const double mx = dispatch::stats_par(x.first(n)).sum / nf;
    const double my = dispatch::stats_par(y.first(n)).sum / nf;
    const auto s = pair_sums<1>(n, [&](std::size_t i, std::array<double, 1>& a) { a[0] += (x[i] - mx) * (y[i] - my); });
    return s[0] / (nf - 1.0);
}

double corr_pair(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n <= 1) return 0.0;
    const double nf = static_cast<double>(n);
    const double mx = dispatch::stats_par(x.first(n)).sum / nf;
    const double my = dispatch::stats_par(y.first(n)).sum / nf;
    // One pass gathers the cross products and both sums of squares. The n - 1 divisors would
    // cancel in the quotient, so they are left out.
    const auto s = pair_sums<3>(n, [&](std::size_t i, std::array<double, 3>& a) {
        const double dx = x[i] - mx;
        const double dy = y[i] - my;
        a[0] += dx * dy;
        a[1] += dx * dx;
        a[2] += dy * dy;
    });
    const double d = std::sqrt(s[1] * s[2]);
    // A constant column has no deviations and would lead to 0 / 0; it is reported as 0.0. A NaN d
    // fails this test, so NaN cells still give NaN.
    if (std::fabs(d) < 1e-12) return 0.0;
    return s[0] / d;
}

}  // namespace stats

double cov(const TarnDFrame& f, const std::string& a, const std::string& b) {
    const Series& x = f.get(a);
    const Series& y = f.get(b);
    // Two scratch vectors, because both spans are in use at once and a shared one would be
    // overwritten by the second conversion.
    std::vector<double> sx, sy;
    return stats::cov_pair(numbers_of(x, sx), numbers_of(y, sy));
}

double corr(const TarnDFrame& f, const std::string& a, const std::string& b) {
    const Series& x = f.get(a);
    const Series& y = f.get(b);
    std::vector<double> sx, sy;
    return stats::corr_pair(numbers_of(x, sx), numbers_of(y, sy));
}

TarnDFrame corr_matrix(const TarnDFrame& f) {
    const std::vector<std::string> names = f.numeric_columns();
    const std::size_t k = names.size();
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < k; ++i) {
        // Only pairs above the diagonal are computed, as correlation is symmetric: 4 columns give
        // 6 pairs, run in place below, and 5 columns give 10, which go to the pool.
        for (std::size_t j = i + 1; j < k; ++j) pairs.emplace_back(i, j);
    }
    std::vector<double> r(pairs.size());
    auto one = [&](std::size_t p) {
        r[p] = stats::corr_pair(f.get(names[pairs[p].first]).f64s(), f.get(names[pairs[p].second]).f64s());
    };
    if (pairs.size() < 8) {
        for (std::size_t p = 0; p < pairs.size(); ++p) one(p);
    } else {
        pool::for_each_chunk(pairs.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
            for (std::size_t p = lo; p < hi; ++p) one(p);
        });
    }
    std::vector<std::vector<double>> m(k, std::vector<double>(k, 0.0));
    // The diagonal is set, not computed, so a constant column also shows 1.0 against itself while
    // showing 0.0 against the others.
    for (std::size_t i = 0; i < k; ++i) m[i][i] = 1.0;
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        m[pairs[p].first][pairs[p].second] = r[p];
        m[pairs[p].second][pairs[p].first] = r[p];
    }
    std::vector<std::pair<std::string, Series>> cols;
    push_column(cols, "column", str_series(names));
    // m[j] is filled as a row but stored as a column, which is the same thing in a symmetric
    // matrix. It is moved out, so m must not be read afterwards.
    for (std::size_t j = 0; j < k; ++j) push_column(cols, names[j], Series::f64(std::move(m[j])));
    return TarnDFrame::from_columns(std::move(cols), k);
}

// Compares columns that are numeric in both frames, in this frame's column order. Rows are matched
// by position, and surplus rows of the longer frame are ignored.
TarnDFrame corrwith(const TarnDFrame& f, const TarnDFrame& other) {
    std::vector<std::string> kept;
    for (const std::string& name : f.numeric_columns()) {
        const Series* o = other.find(name);
        if (o != nullptr && o->kind() == Kind::F64) kept.push_back(name);
    }
    std::vector<double> r(kept.size());
    pool::for_each_chunk(kept.size(), 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) r[i] = stats::corr_pair(f.get(kept[i]).f64s(), other.get(kept[i]).f64s());
    });
    const std::uint64_t n = kept.size();
    return TarnDFrame::from_columns({{"column", str_series(std::move(kept))}, {"corr", Series::f64(std::move(r))}}, n);
}

// Keeps the frame's columns and adds one 0/1 column per distinct text of `col`, in group order.
TarnDFrame get_dummies(const TarnDFrame& f, const std::string& col) {
    const Series& s = f.get(col);
    const keys::Numbering g = keys::by_text(s);
    const std::size_t n = s.size();
    // Refuse before building what could never be held.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page = sysconf(_SC_PAGESIZE);
    // When the system does not report its memory, the limit becomes so large that the test hardly
    // ever refuses.
    const double room = pages > 0 && page > 0 ? static_cast<double>(pages) * static_cast<double>(page) : 1e18;
    // Each flag is a double of 8 bytes, so 1000 categories over 10 million rows need 80 GB.
    // Multiplying as doubles keeps the product from wrapping around as an integer would.
    if (static_cast<double>(g.count()) * static_cast<double>(n) * 8.0 > room) throw std::bad_alloc();
    const std::vector<std::string> texts = keys::group_texts(s, g);
    std::vector<std::string> order = f.order();
    std::vector<std::pair<std::string, Series>> cols;
    for (const std::string& name : order) cols.emplace_back(name, f.get(name));
    std::unordered_map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < order.size(); ++i) at.emplace(order[i], i);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        std::vector<double> flags(n);
        pool::for_each_chunk(n, keys::piece_length(n), [&](std::size_t, std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) flags[i] = g.row_groups[i] == k ? 1.0 : 0.0;
        });
        std::string name = col + "_" + texts[k];
        const auto it = at.find(name);
        // An indicator can carry the name of a column already there: column "a" with text "b"
        // replaces an existing "a_b" in its place instead of adding a second one. The flags are
        // copied here because more than one position may need them.
        if (it != at.end()) {
            // Every position showing that name shows the indicator.
            for (auto& [have, series] : cols) {
                if (have == name) series = Series::f64(flags);
            }
        } else {
            // Registered before the next line moves `name` away and while cols.size() is still the
            // index the new column will get.
            at.emplace(name, cols.size());
            cols.emplace_back(std::move(name), Series::f64(std::move(flags)));
        }
    }
    return TarnDFrame::from_columns(std::move(cols), f.n_rows());
}

}  // namespace tarn::dframe
