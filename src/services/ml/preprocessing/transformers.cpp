/*
 * Fits and applies column-wise transformers that fill gaps, cut values into bins, reshape
 * distributions or expand columns into products. A fit stores one entry per column (a statistic, a
 * list of edges or quantiles, an exponent) or, for the polynomial terms, a list of exponent rows,
 * and the matching transform only reads it. Transforms index that state by column number, so they
 * need an earlier fit with the same column count. The fits that need order statistics work on a
 * column-major copy from `columns_of` and pick ranks through the helpers at the top.
 */
#include "services/ml/preprocessing/transformers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"
#include "kit/numfmt.h"
#include "services/ml/preprocessing/scalers.h"
#include "services/ml/sorting.h"

namespace tarn::ml::preprocessing {

namespace worker_pool = core::worker_pool;

namespace {

// The finite values of column c of a column-major copy, in row order.
std::vector<double> present_values(std::span<const double> columns, std::size_t rows, std::size_t c) {
    std::vector<double> v;
    v.reserve(rows);
    for (std::size_t r = 0; r < rows; ++r)
        if (std::isfinite(columns[c * rows + r])) v.push_back(columns[c * rows + r]);
    return v;
}

// How many of the ascending, NaN-free values q[0 … n) are at or below v: a
// binary search without branches on the comparisons, which a column of random
// values would mispredict half the time.
std::size_t at_or_below(const double* q, std::size_t n, double v) {
    if (n == 0) return 0;
    const double* base = q;
    std::size_t len = n;
    // The count sought stays between base − q and base − q + len. For 1, 3, 3, 7 and v = 3 the
    // base moves to index 2, stays there for the next half, and the last test adds one, giving 3.
    while (len > 1) {
        const std::size_t half = len / 2;
        base = base[half] <= v ? base + half : base;
        // The length shrinks by the same amount whichever way the comparison went, so the number
        // of rounds depends on n alone. Dropping `half` rather than keeping it retains the extra
        // element of an odd length.
        len -= half;
    }
    return static_cast<std::size_t>(base - q) + (*base <= v ? 1 : 0);
}

// Needs at least one value, since an empty column would make m / 2 − 1 wrap. The input is left in
// its order.
double median_of(const std::vector<double>& v) {
    const std::size_t m = v.size();
    if (m % 2 == 1) {
        const std::size_t rank[] = {m / 2};
        return sorting::ranked_values(v, rank)[0];
    }
    // An even count has two middle ranks: for 1, 2, 8, 9 these are ranks 1 and 2, and the median
    // is 5.
    const std::size_t ranks[] = {m / 2 - 1, m / 2};
    const std::vector<double> middle = sorting::ranked_values(v, ranks);
    return (middle[0] + middle[1]) * 0.5;
}

// The values at round(fraction_i × (m − 1)) of the ascending column for each
// fraction (the position rounded half away from zero, a negative or NaN one
// taken as 0, one past the end as the last).
std::vector<double> at_fractions(std::vector<double>& v, const std::vector<double>& fractions) {
    // Needs at least one value. With 4 values the fraction 0.5 lands on 1.5 and rounds to rank 2,
    // so the result is always a value of the column and never an interpolated one.
    const std::size_t last = v.size() - 1;
    std::vector<std::size_t> ranks;
    ranks.reserve(fractions.size());
    for (double f : fractions)
        ranks.push_back(std::min<std::uint64_t>(kit::sat_u64(std::round(f * static_cast<double>(last))), last));
    std::vector<double> out;
    out.reserve(ranks.size());
    // Both callers pass ascending fractions and so take the selection below. Fractions in another
    // order cost a full sort, which also reorders the caller's vector.
    if (!std::is_sorted(ranks.begin(), ranks.end())) {
        sorting::sort_ascending(v);
        for (std::size_t r : ranks) out.push_back(v[r]);
        return out;
    }
    // Several fractions may round to the same rank, as when there are more of them than values.
    // Selection runs on the distinct ranks, and the loop below repeats values so that the output
    // has one entry per fraction.
    std::vector<std::size_t> distinct = ranks;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const std::vector<double> at = sorting::ranked_values(v, distinct);
    for (std::size_t r : ranks)
        out.push_back(at[std::lower_bound(distinct.begin(), distinct.end(), r) - distinct.begin()]);
    return out;
}

// The value met most often, values the same when their bits are (-0.0 and
// 0.0 differ); among equally frequent values the smallest, -0.0 before 0.0.
double most_frequent(std::vector<double>& v) {
    // Sorting brings equal values together, so counting becomes measuring runs. The caller's
    // vector is reordered, and it must not be empty.
    sorting::sort_ascending(v);
    double best = v[0];
    std::size_t best_count = 0;
    for (std::size_t i = 0; i < v.size();) {
        std::size_t j = i;
        while (j < v.size() && std::bit_cast<std::uint64_t>(v[j]) == std::bit_cast<std::uint64_t>(v[i])) ++j;
        // Only a strictly longer run wins, so the first one, which holds the smallest value,
        // survives a tie. 3, 1, 3, 1, 2 sorts to 1, 1, 2, 3, 3 and gives 1.
        if (j - i > best_count) {
            best_count = j - i;
            best = v[i];
        }
        i = j;
    }
    return best;
}

}  // namespace

void SimpleImputer::fit(const std::vector<double>& x, std::size_t rows, std::size_t cols) {
    statistics.assign(cols, 0.0);
    const bool learns = strategy == "mean" || strategy == "median" || strategy == "most_frequent";
    // Every strategy name other than these three selects the constant, and the data is then not
    // read at all.
    if (!learns) {
        statistics.assign(cols, fill_value);
        return;
    }
    const kit::UnwrittenDoubles columns = columns_of(x, rows, cols);
    for (std::size_t c = 0; c < cols; ++c) {
        std::vector<double> v = present_values(columns, rows, c);
        // A column without a finite value keeps the statistic 0.0 assigned at the start.
        if (v.empty()) continue;
        if (strategy == "mean") {
            double sum = 0.0;
            for (double value : v) sum += value;
            statistics[c] = sum / static_cast<double>(v.size());
        } else if (strategy == "median") {
            statistics[c] = median_of(v);
        } else {
            statistics[c] = most_frequent(v);
        }
    }
}

kit::UnwrittenDoubles SimpleImputer::transform(const std::vector<double>& x, std::size_t rows, std::size_t cols) const {
    kit::UnwrittenDoubles y = kit::large_unwritten(rows * cols);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c) {
            const double v = x[r * cols + c];
            // Infinities are replaced as well as NaN, matching the fit, which leaves both out of
            // the statistics.
            y[r * cols + c] = std::isfinite(v) ? v : statistics[c];
        }
    return y;
}

void KBinsDiscretizer::fit(const std::vector<double>& x, std::size_t rows, std::size_t cols) {
    bin_edges.assign(cols, {});
    const kit::UnwrittenDoubles columns = columns_of(x, rows, cols);
    for (std::size_t c = 0; c < cols; ++c) {
        std::vector<double>& edges = bin_edges[c];
        std::vector<double> v = present_values(columns, rows, c);
        if (v.empty()) {
            // Even a column with nothing to learn from gets n_bins + 1 edges, because `transform`
            // indexes the inner ones without looking at the size.
            edges.assign(n_bins + 1, 0.0);
            continue;
        }
        const double bins = static_cast<double>(n_bins);
        if (strategy == "quantile") {
            std::vector<double> fractions;
            fractions.reserve(n_bins + 1);
            // Four bins give the fractions 0, 0.25, 0.5, 0.75 and 1, so the outer edges are the
            // column's smallest and largest finite values.
            for (std::uint64_t i = 0; i <= n_bins; ++i) fractions.push_back(static_cast<double>(i) / bins);
            edges = at_fractions(v, fractions);
        } else {
            edges.reserve(n_bins + 1);
            const double lo = *std::min_element(v.begin(), v.end(), sorting::ranks_before);
            // Equal widths: from 0 to 10 in 5 bins w is 2 and the edges are 0, 2, 4, 6, 8, 10. A
            // constant column has w = 0 and all its edges coincide.
            const double w = (*std::max_element(v.begin(), v.end(), sorting::ranks_before) - lo) / bins;
            for (std::uint64_t i = 0; i < n_bins; ++i) edges.push_back(static_cast<double>(i) * w + lo);
            // This closing edge may differ from the true maximum by rounding. That does not affect
            // binning, because `transform` compares with the inner edges only.
            edges.push_back(lo + w * bins);
        }
    }
}

kit::UnwrittenDoubles KBinsDiscretizer::transform(const std::vector<double>& x, std::size_t rows,
                                                  std::size_t cols) const {
    kit::UnwrittenDoubles y = kit::large_unwritten(rows * cols);
    for (std::size_t c = 0; c < cols; ++c) {
        const std::vector<double>& e = bin_edges[c];
        // With fewer than two bins there is no inner edge to compare with, and for zero bins the
        // iterator range formed below would run backwards.
        if (n_bins < 2) {
            for (std::size_t r = 0; r < rows; ++r) y[r * cols + c] = 0.0;
            continue;
        }
        // The inner edges e[1] … e[n_bins − 1]; when they ascend without NaN a
        // binary search finds the same largest edge at or below a value as a
        // scan over all of them.
        const auto inner_begin = e.begin() + 1;
        const auto inner_end = e.begin() + static_cast<std::ptrdiff_t>(n_bins);
        bool ascending = true;
        // Equal neighbours are accepted, as repeated quantiles produce them; the bins between them
        // simply stay empty.
        for (auto it = inner_begin; it != inner_end; ++it)
            if (std::isnan(*it) || (it + 1 != inner_end && !(*it <= *(it + 1)))) ascending = false;
        for (std::size_t r = 0; r < rows; ++r) {
            const double v = x[r * cols + c];
            std::uint64_t bin = 0;
            if (ascending) {
                // A NaN must stay in bin 0, as it does in the scan below. `upper_bound` would find
                // no edge greater than it and return the last bin. With edges 0, 2, 4, 6, 8, 10
                // the value 4 gives bin 2, −1 gives 0 and 12 gives 4.
                if (!std::isnan(v))
                    bin = static_cast<std::uint64_t>(std::upper_bound(inner_begin, inner_end, v) - inner_begin);
            } else {
                // The loop does not stop at the first match, so the largest matching k is the one
                // that remains.
                for (std::uint64_t k = 1; k < n_bins; ++k)
                    if (v >= e[k]) bin = k;
            }
            y[r * cols + c] = static_cast<double>(bin);
        }
    }
    return y;
}

// Applies Box-Cox, or Yeo-Johnson for every other method name. Box-Cox takes 9 with lambda 0.5 to
// (3 − 1) / 0.5 = 4, and Yeo-Johnson takes 3 to (2 − 1) / 0.5 = 2. With lambda 1 Yeo-Johnson
// returns its input, apart from rounding.
double PowerTransformer::transform_value(double x, double lambda) const {
    if (method == "box-cox") {
        // Box-Cox is defined for positive values only, so zero and negative ones all map to 0.
        if (x <= 0.0) return 0.0;
        // At lambda 0 the power formula would be 0 / 0. The logarithm is its limit there and
        // stands in for it in a small band around zero.
        if (std::fabs(lambda) < 1e-10) return std::log(x);
        return (std::pow(x, lambda) - 1.0) / lambda;
    }
    if (x >= 0.0) {
        if (std::fabs(lambda) < 1e-10) return std::log(x + 1.0);
        return (std::pow(x + 1.0, lambda) - 1.0) / lambda;
    }
    // For negative values the exponent is 2 − lambda, so the logarithm is needed at lambda 2
    // instead. A NaN also reaches this branch, having failed x >= 0, and comes out as NaN.
    if (std::fabs(lambda - 2.0) < 1e-10) return -std::log(1.0 - x);
    return -(std::pow(1.0 - x, 2.0 - lambda) - 1.0) / (2.0 - lambda);
}

// Tries 41 lambdas per column, from −2 to 2 in steps of 0.1, and keeps the one whose transformed
// values have the smallest variance. The cost is 41 passes over the matrix, all on the calling
// thread.
void PowerTransformer::fit(const std::vector<double>& x, std::size_t rows, std::size_t cols) {
    lambdas.assign(cols, 1.0);
    if (rows == 0) return;
    const double n = static_cast<double>(rows);
    std::vector<double> t(rows);
    for (std::size_t c = 0; c < cols; ++c) {
        double best = std::numeric_limits<double>::infinity();
        for (int k = 0; k <= 40; ++k) {
            const double lambda = static_cast<double>(k - 20) * 0.1;
            double sum = 0.0;
            for (std::size_t r = 0; r < rows; ++r) {
                t[r] = transform_value(x[r * cols + c], lambda);
                sum += t[r];
            }
            const double mean = sum / n;
            double squares = 0.0;
            for (double v : t) squares += (v - mean) * (v - mean);
            const double variance = squares / n;
            // Overflowing powers or a NaN in the column make the variance non-finite, and such a
            // lambda is skipped; if all are skipped the lambda stays 1.0. Ties keep the smaller
            // lambda, so a Box-Cox column without positive values, which becomes all zeros, ends
            // at −2.
            if (std::isfinite(variance) && variance < best) {
                best = variance;
                lambdas[c] = lambda;
            }
        }
    }
}

kit::UnwrittenDoubles PowerTransformer::transform(const std::vector<double>& x, std::size_t rows,
                                                  std::size_t cols) const {
    kit::UnwrittenDoubles y = kit::large_unwritten(rows * cols);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c) y[r * cols + c] = transform_value(x[r * cols + c], lambdas[c]);
    return y;
}

void QuantileTransformer::fit(const std::vector<double>& x, std::size_t rows, std::size_t cols) {
    quantiles.assign(cols, {});
    // Every column keeps an empty list here, and `transform` then counts 0 values at or below
    // anything.
    if (rows == 0) return;
    // A single quantile would otherwise divide 0 by 0; with d = 1 its fraction is 0 and it holds
    // the column's minimum.
    const double d = n_quantiles == 1 ? 1.0 : static_cast<double>(n_quantiles - 1);
    const kit::UnwrittenDoubles columns = columns_of(x, rows, cols);
    // Each column is sorted and sampled whole by one worker.
    worker_pool::for_each_chunk(cols, 1, [&](std::size_t, std::size_t c, std::size_t) {
        // Copies the column whole, NaN and infinities included, because `at_fractions` may reorder
        // what it is given while `columns` is shared by the workers.
        std::vector<double> v(columns.begin() + static_cast<std::ptrdiff_t>(c * rows),
                              columns.begin() + static_cast<std::ptrdiff_t>((c + 1) * rows));
        std::vector<double> fractions;
        fractions.reserve(n_quantiles);
        for (std::uint64_t i = 0; i < n_quantiles; ++i) fractions.push_back(static_cast<double>(i) / d);
        // `quantiles` already has one entry per column, so each worker assigns its own entry and
        // the outer vector never moves.
        quantiles[c] = at_fractions(v, fractions);
    });
}

kit::UnwrittenDoubles QuantileTransformer::transform(const std::vector<double>& x, std::size_t rows,
                                                     std::size_t cols) const {
    kit::UnwrittenDoubles y = kit::large_unwritten(rows * cols);
    const bool normal = output_distribution == "normal";
    // The stored values up to the first NaN (NaN sorts last and no value is
    // at or above it).
    std::vector<std::size_t> usable(cols);
    for (std::size_t c = 0; c < cols; ++c) {
        const std::vector<double>& q = quantiles[c];
        usable[c] = static_cast<std::size_t>(std::find_if(q.begin(), q.end(), [](double v) { return std::isnan(v); }) -
                                             q.begin());
    }
    const double n = static_cast<double>(n_quantiles);
    auto run = [&](std::size_t begin, std::size_t end) {
        for (std::size_t r = begin; r < end; ++r)
            for (std::size_t c = 0; c < cols; ++c) {
                const double v = x[r * cols + c];
                const std::vector<double>& q = quantiles[c];
                const std::size_t count = std::isnan(v) ? 0 : at_or_below(q.data(), usable[c], v);
                // The share of stored quantiles at or below v. With 1, 2, 3, 4 stored, 3 gives
                // 0.75, a value under 1 gives 0 and anything from 4 up gives 1; a NaN counts as 0.
                double p = n_quantiles == 0 ? 0.0 : static_cast<double>(count) / n;
                // The shares 0 and 1 would lead to infinities, so they are pulled inside the open
                // interval, which limits the output to about ±5.2.
                if (normal) p = normal_quantile(std::clamp(p, 1e-7, 0.9999999));
                y[r * cols + c] = p;
            }
    };
    constexpr std::size_t ROWS_PER_PIECE = 256;
    // The threshold counts cells and not rows: 500 rows of 100 columns already go to the pool.
    // Pieces are whole rows, so workers write to separate parts of `y`.
    if (rows * cols > 49'999)
        worker_pool::for_each_chunk(rows, ROWS_PER_PIECE,
                                    [&](std::size_t, std::size_t b, std::size_t e) { run(b, e); });
    else run(0, rows);
    return y;
}

// Approximates the inverse of the standard normal distribution function by ratios of polynomials,
// one for the middle and one shared by both tails. p must lie strictly between 0 and 1, since the
// tails take the logarithm of p or of 1 − p.
double normal_quantile(double p) {
    constexpr double A[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                            1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    constexpr double B[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                            6.680131188771972e+01, -1.328068155288572e+01};
    constexpr double C[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                            -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    constexpr double D[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00, 3.754408661907416e+00};
    auto tail = [&](double q) {
        return (((((C[0] * q + C[1]) * q + C[2]) * q + C[3]) * q + C[4]) * q + C[5]) /
               ((((D[0] * q + D[1]) * q + D[2]) * q + D[3]) * q + 1.0);
    };
    if (p < 0.02425) return tail(std::sqrt(-2.0 * std::log(p)));
    if (p <= 0.97575) {
        // In the middle the result is q times a function of q², so it is symmetric about p = 0.5
        // and exactly 0 there.
        const double q = p - 0.5;
        const double r = q * q;
        return (((((A[0] * r + A[1]) * r + A[2]) * r + A[3]) * r + A[4]) * r + A[5]) * q /
               (((((B[0] * r + B[1]) * r + B[2]) * r + B[3]) * r + B[4]) * r + 1.0);
    }
    // The upper tail is the mirror image of the lower: the same formula on 1 − p, with the sign
    // reversed.
    return -tail(std::sqrt(-2.0 * std::log(1.0 - p)));
}

// Counts the terms without building them, and returns cap + 1 as soon as the count passes `cap`.
// Three columns at degree 2 with the bias give 1 + 3 + 6 = 10, or 1 + 3 + 3 = 7 with
// `interaction_only`. `cap` must be below the largest 64-bit value for cap + 1 to exist.
std::uint64_t polynomial_terms(std::uint64_t cols, std::uint64_t degree, bool interaction_only, bool include_bias,
                               std::uint64_t cap) {
    std::uint64_t total = include_bias ? 1 : 0;
    const std::uint64_t over = cap + 1;
    if (cols == 0) return total;
    // One column has exactly one term per degree, so a huge degree is answered at once instead of
    // by looping up to it.
    if (!interaction_only && cols == 1) return std::min(kit::sat_add_u64(total, degree), over);
    // The terms of total degree d: C(cols + d − 1, d) multisets, or C(cols, d)
    // sets with `interaction_only`; each count follows from the last exactly.
    unsigned __int128 count = 1;
    const std::uint64_t last = interaction_only ? std::min(degree, cols) : degree;
    for (std::uint64_t d = 1; d <= last; ++d) {
        const std::uint64_t grow = interaction_only ? cols - d + 1 : cols + d - 1;
        // Multiplying before dividing keeps the division exact. For sets from 4 columns the counts
        // run 4, 4 × 3 / 2 = 6, 6 × 2 / 3 = 4. The previous count is at most cap + 1, so the
        // product fits 128 bits.
        count = count * grow / d;
        // The wide count is compared first, because only a count known to be small may be narrowed
        // to 64 bits.
        if (count > over || total + static_cast<std::uint64_t>(count) > over) return over;
        total += static_cast<std::uint64_t>(count);
    }
    return total;
}

void PolynomialFeatures::fit(const std::vector<double>&, std::size_t, std::size_t cols) {
    n_input_features = cols;
    powers.clear();
    // The bias is a term with all exponents zero, which `transform` evaluates as an empty product,
    // 1.0.
    if (include_bias) powers.emplace_back(cols, 0);
    // Each degree's index sequences in lexicographic order, stepped without
    // recursion: non-decreasing sequences, or strictly increasing ones with
    // `interaction_only` (the others have a column twice).
    for (std::uint64_t d = 1; d <= degree && cols > 0; ++d) {
        // A set cannot have more distinct columns than there are, so every higher degree is empty
        // too.
        if (interaction_only && d > cols) break;
        // For 3 columns and degree 2 the sequences run 00, 01, 02, 11, 12, 22, or 01, 02, 12 with
        // `interaction_only`.
        std::vector<std::size_t> seq(d);
        for (std::size_t k = 0; k < d; ++k) seq[k] = interaction_only ? k : 0;
        for (;;) {
            std::vector<std::uint32_t>& term = powers.emplace_back(cols, 0);
            // A repeated index becomes an exponent: the sequence 0, 0, 2 over three columns gives
            // the exponents 2, 0, 1.
            for (std::size_t i : seq) ++term[i];
            // The rightmost position that can still grow.
            std::size_t k = d;
            while (k > 0) {
                // The highest column this position may hold. With strictly increasing sequences it
                // must leave room for those to its right: of 4 columns taken 2 at a time the first
                // stops at 2 and the second at 3.
                const std::size_t top = interaction_only ? cols - d + (k - 1) : cols - 1;
                if (seq[k - 1] < top) break;
                --k;
            }
            // Every position is at its top, so this degree is finished.
            if (k == 0) break;
            ++seq[k - 1];
            // Everything to the right restarts at its lowest allowed value, which keeps the order
            // lexicographic: 0, 2 over three columns is followed by 1, 1, and with
            // `interaction_only` 0, 3 over four columns by 1, 2.
            for (std::size_t j = k; j < d; ++j) seq[j] = interaction_only ? seq[j - 1] + 1 : seq[j - 1];
        }
    }
}

kit::UnwrittenDoubles PolynomialFeatures::transform(const std::vector<double>& x, std::size_t rows,
                                                    std::size_t cols) const {
    const std::size_t terms = powers.size();
    kit::UnwrittenDoubles y = kit::large_unwritten(rows * terms);
    if (terms == 0) return y;
    // Each term as its (column, exponent) factors in ascending column order,
    // all terms' factors in one list.
    struct Factor {
        std::uint32_t col;
        std::uint32_t exponent;
    };
    std::vector<Factor> factors;
    // The factors of term t are those from first[t] up to first[t + 1], and a bias term has an
    // empty range.
    std::vector<std::size_t> first(terms + 1, 0);
    for (std::size_t t = 0; t < terms; ++t) {
        for (std::size_t c = 0; c < std::min(cols, powers[t].size()); ++c)
            if (powers[t][c] != 0) factors.push_back({static_cast<std::uint32_t>(c), powers[t][c]});
        first[t + 1] = factors.size();
    }
    auto run = [&](std::size_t begin, std::size_t end) {
        for (std::size_t r = begin; r < end; ++r) {
            const double* row = x.data() + r * cols;
            double* out = y.data() + r * terms;
            for (std::size_t t = 0; t < terms; ++t) {
                double product = 1.0;
                for (std::size_t k = first[t]; k < first[t + 1]; ++k) {
                    const double v = row[factors[k].col];
                    double power = v;
                    // Starting from v and multiplying exponent − 1 times relies on exponents of at
                    // least 1, which holds because zero exponents were left out of `factors`.
                    for (std::uint32_t e = 1; e < factors[k].exponent; ++e) power = power * v;
                    product = product * power;
                }
                out[t] = product;
            }
        }
    };
    constexpr std::size_t ROWS_PER_PIECE = 256;
    // Each piece writes whole output rows of its own and only reads the factor lists, so the
    // pooled and the serial path give the same values.
    if (rows >= 1024)
        worker_pool::for_each_chunk(rows, ROWS_PER_PIECE,
                                    [&](std::size_t, std::size_t b, std::size_t e) { run(b, e); });
    else run(0, rows);
    return y;
}

}  // namespace tarn::ml::preprocessing
