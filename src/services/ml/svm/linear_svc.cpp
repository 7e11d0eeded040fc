/*
 * Trains linear classifiers on the squared hinge by Newton's method and predicts labels from them.
 * Fitting turns the labels into +1/−1 signs per function; each training run then repeats one
 * cycle: sum gradient and Hessian over the rows, add the regulariser, test for convergence, solve
 * for a step. Two classes need one function, whose row sums may use the pool; otherwise the pool
 * runs one function per task and the sums inside stay serial. Prediction relies on the class list,
 * functions and their class positions left by the same fit.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "services/ml/linalg/kernels.h"
#include "services/ml/linalg/pieces.h"
#include "services/ml/linalg/solvers.h"
#include "services/ml/svm/linear_svm.h"

namespace tarn::ml::svm {

namespace {

// Both the row count from which sums are split and the piece size handed to the splitter, so
// changing it can alter the last bits of a fit.
constexpr std::size_t PARALLEL_FIT_ROWS = 4096;
constexpr std::size_t MAX_PIECES = 16;
constexpr std::size_t PARALLEL_PREDICT = 512;
// Caps max_iter: the default of 1000 still gives at most 100 steps.
constexpr std::uint64_t MOST_NEWTON_STEPS = 100;

// The gradient (length d) and the upper triangle of the Hessian (d × d) of the
// squared hinge over a run of rows.
struct Sums {
    // With an intercept, d is p + 1 and slot p belongs to it, here and in the last row and column
    // of h.
    std::vector<double> g;
    std::vector<double> h;
};

// Adds to s, never clears it, and leaves the lower triangle of h untouched; v is only read.
void add_rows(Sums& s, const double* x, std::size_t p, std::size_t d, const double* y, const std::vector<double>& v,
              bool intercept, double c, std::size_t begin, std::size_t end) {
    const double two_c = c + c;
    const double minus_two_c = c * -2.0;
    for (std::size_t i = begin; i < end; ++i) {
        const double* row = x + i * p;
        double f = intercept ? v[p] : 0.0;
        for (std::size_t k = 0; k < p; ++k) f += v[k] * row[k];
        // Rows at or beyond the margin add nothing; the negated test also skips a row whose f is
        // NaN.
        if (!(y[i] * f < 1.0)) continue;
        // With c = 1, y = 1 and f = 0.25, coef is −2 · 0.75 = −1.5, so the gradient gains −1.5
        // times the row.
        const double coef = y[i] * (minus_two_c * (1.0 - f * y[i]));
        for (std::size_t k = 0; k < p; ++k) {
            s.g[k] += row[k] * coef;
            const double a = two_c * row[k];
            double* hk = s.h.data() + k * d;
            for (std::size_t l = k; l < p; ++l) hk[l] += row[l] * a;
            if (intercept) hk[p] += a;
        }
        if (intercept) {
            s.g[p] += coef;
            s.h[p * d + p] += two_c;
        }
    }
}

}  // namespace

// Starts from zero, where every finite row is inside the margin, so the first gradient covers them
// all. With max_iter 0 the zero function is returned.
LinearFunction train_linear_svm(const double* x, std::size_t n, std::size_t p, const double* signs, double c,
                                double tol, std::uint64_t max_iter, bool fit_intercept, bool allow_parallel) {
    const std::size_t d = fit_intercept ? p + 1 : p;
    std::vector<double> v(d, 0.0);
    const std::uint64_t steps = std::min(max_iter, MOST_NEWTON_STEPS);
    double g0 = 0.0;
    for (std::uint64_t it = 0; it < steps; ++it) {
        const Sums zero{std::vector<double>(d, 0.0), std::vector<double>(d * d, 0.0)};
        auto fill = [&](Sums& s, std::size_t b, std::size_t e) {
            add_rows(s, x, p, d, signs, v, fit_intercept, c, b, e);
        };
        Sums s = zero;
        if (allow_parallel && n >= PARALLEL_FIT_ROWS) {
            s = linalg::pairwise_pieces(n, PARALLEL_FIT_ROWS, MAX_PIECES, zero, fill, [](Sums& into, const Sums& from) {
                for (std::size_t i = 0; i < into.g.size(); ++i) into.g[i] += from.g[i];
                for (std::size_t i = 0; i < into.h.size(); ++i) into.h[i] += from.h[i];
            });
        } else {
            fill(s, 0, n);
        }
        // The penalty ½·|w|² is added once, after the pieces are combined; inside add_rows it
        // would count once per piece.
        for (std::size_t k = 0; k < p; ++k) {
            s.g[k] += v[k];
            s.h[k * d + k] += 1.0;
        }
        // Keeps the intercept's diagonal entry positive even when no row is inside the margin.
        if (fit_intercept) s.h[p * d + p] += 1e-8;
        for (std::size_t k = 0; k < d; ++k)
            for (std::size_t l = k + 1; l < d; ++l) s.h[l * d + k] = s.h[k * d + l];
        double squares = 0.0;
        for (double gk : s.g) squares += gk * gk;
        const double gnorm = std::sqrt(squares);
        if (it == 0) g0 = gnorm;
        // The limit is relative to the first gradient but never under tol: with tol 1e-4, a g0 of
        // 50 stops below 0.005, a g0 of 0.2 below 1e-4.
        if (gnorm < std::max(g0, 1.0) * tol) break;
        std::vector<double> minus_g(d);
        for (std::size_t k = 0; k < d; ++k) minus_g[k] = -s.g[k];
        const auto step = linalg::solve_spd(s.h, d, minus_g.data());
        // Without a solution, the weights of the previous step are kept.
        if (!step) break;
        for (std::size_t k = 0; k < d; ++k) v[k] += (*step)[k];
    }
    LinearFunction out;
    out.weights.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(p));
    out.intercept = fit_intercept ? v[p] : 0.0;
    return out;
}

double decision(const LinearFunction& f, const double* row) {
    return linalg::dot8(f.weights.data(), row, f.weights.size()) + f.intercept;
}

void LinearSVC::fit(const double* x, std::size_t n, std::size_t p, const std::vector<std::int32_t>& labels) {
    classes = linalg::discover_classes(labels);
    n_features = p;
    functions.clear();
    function_class.clear();
    const std::size_t k = classes.size();
    if (k == 2) {
        std::vector<double> signs(n);
        for (std::size_t i = 0; i < n; ++i) signs[i] = labels[i] == classes[1] ? 1.0 : -1.0;
        functions.push_back(train_linear_svm(x, n, p, signs.data(), c, tol, max_iter, fit_intercept, true));
        function_class.push_back(1);
        return;
    }
    // One against the rest, in class order; of the classes without a training
    // row only the first gets a function.
    std::vector<std::uint8_t> trained(k, 0);
    // Only the first n labels mark a class as trained, while classes come from the whole list. The
    // search needs classes ascending and holding every label.
    for (std::size_t i = 0; i < n; ++i)
        trained[std::lower_bound(classes.begin(), classes.end(), labels[i]) - classes.begin()] = 1;
    bool untrained_kept = false;
    for (std::size_t cl = 0; cl < k; ++cl) {
        if (trained[cl] == 0) {
            if (untrained_kept) continue;
            untrained_kept = true;
        }
        // For classes {3, 5, 7, 9} with no rows for 5 and 9, this gives positions {0, 1, 2}.
        function_class.push_back(cl);
    }
    // Sized before the tasks start, so each writes its own slot without a lock.
    functions.resize(function_class.size());
    core::worker_pool::for_each_chunk(function_class.size(), 1, [&](std::size_t j, std::size_t, std::size_t) {
        const std::int32_t positive = classes[function_class[j]];
        std::vector<double> signs(n);
        for (std::size_t i = 0; i < n; ++i) signs[i] = labels[i] == positive ? 1.0 : -1.0;
        functions[j] = train_linear_svm(x, n, p, signs.data(), c, tol, max_iter, fit_intercept, false);
    });
}

std::vector<std::int32_t> LinearSVC::predict(const double* x, std::size_t rows) const {
    std::vector<std::int32_t> out(rows, 0);
    if (classes.empty()) return out;
    linalg::over_rows(rows, PARALLEL_PREDICT, [&](std::size_t b, std::size_t e) {
        for (std::size_t r = b; r < e; ++r) {
            const double* row = x + r * n_features;
            if (classes.size() == 2) {
                // A score of exactly 0 goes to the larger class, a NaN to the smaller.
                out[r] = decision(functions[0], row) >= 0.0 ? classes[1] : classes[0];
                continue;
            }
            // Ties go to the earlier class; NaN never wins; the smallest class
            // when nothing beats −∞.
            std::size_t best = 0;
            double best_value = -std::numeric_limits<double>::infinity();
            for (std::size_t j = 0; j < functions.size(); ++j) {
                const double value = decision(functions[j], row);
                if (value > best_value) {
                    best_value = value;
                    // Skipped classes make j differ from the class position, hence the lookup.
                    best = function_class[j];
                }
            }
            out[r] = classes[best];
        }
    });
    return out;
}

}  // namespace tarn::ml::svm
