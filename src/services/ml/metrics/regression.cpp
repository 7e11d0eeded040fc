/*
 * Measures the error of predicted numbers against true ones, pairing them by position up to the
 * shorter list. Simple losses hand a per-pair term to `pair_mean`, and the rooted ones take the
 * square root of another metric here. The scores relative to a baseline, `r2`, explained variance
 * and the absolute-error one, return 0.0 when the truth hardly varies. `median` serves both the
 * median error and the baseline of `d2_absolute_error_score`.
 */
#include "services/ml/metrics/regression.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "services/ml/sorting.h"

namespace tarn::ml::metrics::regression {

namespace {

std::size_t paired(const MetricArgs& m) { return std::min(m.y_true.size(), m.y_pred.size()); }

// (Σ term(y_true[i], y_pred[i])) / n over the pairs; 0.0 without pairs.
template <class Term>
double pair_mean(const MetricArgs& m, Term term) {
    const std::size_t n = paired(m);
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += term(m.y_true[i], m.y_pred[i]);
    return sum / static_cast<double>(n);
}

// Needs a non-empty list, as an empty one would give 0 / 0; callers return early when there are no
// values.
double mean_of(std::span<const double> v) {
    double sum = 0.0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
}

double squared_log_error(double t, double p) {
    // Written with negations so that NaN is caught along with negative values. Such a pair adds
    // 0.0 but still counts in the divisor of `pair_mean`.
    if (!(t >= 0.0) || !(p >= 0.0)) return 0.0;
    const double d = std::log(1.0 + p) - std::log(1.0 + t);
    return d * d;
}

}  // namespace

// Takes its own copy, because the list may be reordered.
double median(std::vector<double> v) {
    const std::size_t k = v.size();
    if (k == 0) return 0.0;
    if (std::any_of(v.begin(), v.end(), [](double x) { return std::isnan(x); })) {
        // NaN compares as equal to everything: only a stable sort says where
        // the middle lands.
        std::stable_sort(v.begin(), v.end(), [](double a, double b) { return a < b; });
        return k % 2 == 1 ? v[k / 2] : (v[k / 2 - 1] + v[k / 2]) * 0.5;
    }
    // Without NaN the middle order statistics are those of any sort.
    if (k % 2 == 1) {
        const std::size_t rank[] = {k / 2};
        return sorting::ranked_values(v, rank)[0];
    }
    // An even count averages the two middle values: {4, 1, 3, 2} uses ranks 1 and 2, the values 2
    // and 3, and gives 2.5.
    const std::size_t ranks[] = {k / 2 - 1, k / 2};
    const std::vector<double> middle = sorting::ranked_values(v, ranks);
    return (middle[0] + middle[1]) * 0.5;
}

// Truth {1, 2, 3} against {1, 2, 4} has mean 2, ss_res = 1 and ss_tot = 2, so the result is 0.5.
// It turns negative when the predictions do worse than the mean.
double r2(std::span<const double> truth, std::span<const double> predicted) {
    const std::size_t n = std::min(truth.size(), predicted.size());
    if (n == 0) return 0.0;
    const double mean = mean_of(truth.first(n));
    double ss_res = 0.0, ss_tot = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = truth[i] - predicted[i];
        const double e = truth[i] - mean;
        ss_res += d * d;
        ss_tot += e * e;
    }
    // Tests the plain sum of squares, while `explained_variance_score` divides by n before its
    // test, so the two can disagree on nearly constant truth.
    if (ss_tot < TINY) return 0.0;
    return 1.0 - ss_res / ss_tot;
}

double mean_squared_error(const MetricArgs& m) {
    return pair_mean(m, [](double t, double p) { return (t - p) * (t - p); });
}

double root_mean_squared_error(const MetricArgs& m) { return std::sqrt(mean_squared_error(m)); }

double mean_absolute_error(const MetricArgs& m) {
    return pair_mean(m, [](double t, double p) { return std::fabs(t - p); });
}

double median_absolute_error(const MetricArgs& m) {
    const std::size_t n = paired(m);
    std::vector<double> errors(n);
    for (std::size_t i = 0; i < n; ++i) errors[i] = std::fabs(m.y_true[i] - m.y_pred[i]);
    return median(std::move(errors));
}

double r2_score(const MetricArgs& m) { return r2(m.y_true, m.y_pred); }

// Unlike `r2`, subtracts the mean residual first, so a constant offset in the predictions costs
// nothing. Truth {1, 2, 3} against {1, 2, 4} gives 1 − (2/9) / (2/3) = 2/3.
double explained_variance_score(const MetricArgs& m) {
    const std::size_t n = paired(m);
    if (n == 0) return 0.0;
    std::vector<double> residuals(n);
    for (std::size_t i = 0; i < n; ++i) residuals[i] = m.y_true[i] - m.y_pred[i];
    const double dn = static_cast<double>(n);
    const double r_mean = mean_of(residuals);
    const double t_mean = mean_of(std::span(m.y_true).first(n));
    double var_res = 0.0, var_true = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = residuals[i] - r_mean;
        const double t = m.y_true[i] - t_mean;
        var_res += r * r;
        var_true += t * t;
    }
    var_res /= dn;
    var_true /= dn;
    if (var_true < TINY) return 0.0;
    return 1.0 - var_res / var_true;
}

double max_error(const MetricArgs& m) {
    const std::size_t n = paired(m);
    double largest = 0.0;
    // The argument order matters: `std::max` keeps its first argument when the comparison fails,
    // so a NaN error is passed over.
    for (std::size_t i = 0; i < n; ++i) largest = std::max(largest, std::fabs(m.y_true[i] - m.y_pred[i]));
    return largest;
}

double mean_absolute_percentage_error(const MetricArgs& m) {
    static constexpr double FLOOR = 2.220446049250313e-16;
    // The result is a fraction, 0.1 for truth 100 and prediction 90. The floor keeps a true value
    // of zero from dividing by zero, though such a pair then dominates the mean.
    return pair_mean(m, [](double t, double p) { return std::fabs((t - p) / std::max(std::fabs(t), FLOOR)); });
}

double mean_squared_log_error(const MetricArgs& m) { return pair_mean(m, squared_log_error); }

double root_mean_squared_log_error(const MetricArgs& m) { return std::sqrt(mean_squared_log_error(m)); }

double mean_pinball_loss(const MetricArgs& m) {
    const double alpha = m.alpha;
    return pair_mean(m, [alpha](double t, double p) {
        const double d = t - p;
        // With alpha 0.9, predicting 2 too low costs 1.8 and 2 too high costs 0.2; both branches
        // are non-negative for alpha in [0, 1].
        return d >= 0.0 ? alpha * d : (alpha - 1.0) * d;
    });
}

// Compares the mean absolute error with that of always predicting the median. Truth {1, 2, 6}
// against {1, 2, 4} has median 2, num = 2/3 and base = 5/3, so the score is 0.6.
double d2_absolute_error_score(const MetricArgs& m) {
    const std::size_t k = m.y_true.size();
    if (k == 0) return 0.0;
    const double med = median(m.y_true);
    const double num = m.y_pred.empty() ? 0.0 : mean_absolute_error(m);
    double base = 0.0;
    for (double t : m.y_true) base += std::fabs(t - med);
    base /= static_cast<double>(k);
    if (base < TINY) return 0.0;
    return 1.0 - num / base;
}

}  // namespace tarn::ml::metrics::regression
