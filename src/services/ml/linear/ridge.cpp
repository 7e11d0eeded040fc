/*
 * Fits linear models through the normal equations: XᵀX and Xᵀy are summed, centred by subtracting
 * the share of the means, and solved by Cholesky. Where the regressors' solve fails, QR on the
 * data takes over. Sums fill only the upper triangle while the factorisation reads the lower one,
 * so symmetrise has to run between the two. Ridge and the intercept case of LinearRegression share
 * this path, and a prepared system can be solved again for another alpha. RidgeClassifier
 * regresses on targets of ±1 and picks the label by sign or by the largest score.
 */
#include "services/ml/linear/ridge.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/worker_pool.h"
#include "services/ml/bindings/helpers.h"
#include "services/ml/linalg/kernels.h"
#include "services/ml/linalg/solvers.h"

namespace tarn::ml::linear {

namespace worker_pool = core::worker_pool;

namespace {

// One row's terms added into the upper triangle of g and into b.
void add_row(const double* row, std::size_t p, double y, double* g, double* b) {
    for (std::size_t i = 0; i < p; ++i) {
        const double a = row[i];
        double* gi = g + i * p;
        // Starting at i leaves the lower triangle unwritten, which halves the work but makes g
        // unusable for a solver until it is mirrored.
        for (std::size_t j = i; j < p; ++j) gi[j] += row[j] * a;
        b[i] += a * y;
    }
}

// Rows [begin, end) four at a time: the four products of an entry summed, then
// added to it; the last one to three rows one at a time.
void add_rows_by_four(const double* __restrict x, std::size_t p, const double* __restrict y, std::size_t begin,
                      std::size_t end, double* __restrict g, double* __restrict b) {
    // Rows 0 to 9 are taken as 0–3 and 4–7, then 8 and 9 singly. The outputs must not overlap x or
    // y, as __restrict promises the compiler.
    std::size_t k = begin;
    for (; k + 4 <= end; k += 4) {
        const double* r0 = x + k * p;
        const double* r1 = r0 + p;
        const double* r2 = r1 + p;
        const double* r3 = r2 + p;
        for (std::size_t i = 0; i < p; ++i) {
            const double a0 = r0[i], a1 = r1[i], a2 = r2[i], a3 = r3[i];
            double* gi = g + i * p;
            // The brackets fix the order of the additions; regrouping them would change the last
            // bits of the fit.
            for (std::size_t j = i; j < p; ++j) gi[j] += ((r0[j] * a0 + r1[j] * a1) + r2[j] * a2) + r3[j] * a3;
            b[i] += ((a0 * y[k] + a1 * y[k + 1]) + a2 * y[k + 2]) + a3 * y[k + 3];
        }
    }
    for (; k < end; ++k) add_row(x + k * p, p, y[k], g, b);
}

// Column means and target mean. Both keep their empty or zero defaults when no intercept is
// fitted, and are then not read.
struct Centre {
    std::vector<double> x_mean;
    double y_mean = 0.0;
};

Centre means(const double* x, std::size_t n, std::size_t p, const double* y) {
    Centre c;
    c.x_mean.assign(p, 0.0);
    double y_sum = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t j = 0; j < p; ++j) c.x_mean[j] += x[k * p + j];
        y_sum += y[k];
    }
    // Requires at least one row.
    const double r = 1.0 / static_cast<double>(n);
    for (double& m : c.x_mean) m *= r;
    c.y_mean = r * y_sum;
    return c;
}

// Copies the upper triangle over the lower one, so anything that changes the upper half must come
// before it.
void symmetrise(std::vector<double>& g, std::size_t p) {
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t j = i + 1; j < p; ++j) g[j * p + i] = g[i * p + j];
}

// The normal-equation fit shared by least squares and ridge: `alpha` on the
// diagonal (nothing without one), and on failure the unpenalised QR solve of
// x and y, announced when `notice` is set.
void solve_normal(const NormalEquations& e, const std::vector<double>& x, const std::vector<double>& y,
                  std::optional<double> alpha, bool notice, std::vector<double>& coef, double& intercept) {
    const std::size_t n = e.n, p = e.p;
    std::optional<std::vector<double>> w;
    if (alpha) {
        // The penalty goes onto a copy, so the prepared system stays unpenalised and can serve the
        // next alpha.
        std::vector<double> g = e.g;
        for (std::size_t i = 0; i < p; ++i) g[i * p + i] += *alpha;
        w = linalg::solve_spd(g, p, e.b.data());
    } else {
        w = linalg::solve_spd(e.g, p, e.b.data());
    }
    // The solve yields nothing when a pivot is not positive, as can happen with linearly dependent
    // columns and no penalty.
    if (!w) {
        if (notice)
            helpers::print_line(
                "Ridge: normal-equation solve failed (ill-conditioned design matrix), falling back to QR least-squares");
        if (e.fit_intercept) {
            // The normal equations were centred as a matrix, but QR works on the rows themselves,
            // so these must be centred here to solve the same intercept model.
            std::vector<double> xc(n * p), yc(n);
            for (std::size_t k = 0; k < n; ++k) {
                for (std::size_t j = 0; j < p; ++j) xc[k * p + j] = x[k * p + j] - e.x_mean[j];
                yc[k] = y[k] - e.y_mean;
            }
            w = linalg::qr_solve(xc, n, p, yc.data());
        } else {
            w = linalg::qr_solve(x, n, p, y.data());
        }
    }
    coef = std::move(*w);
    // The weights belong to centred data; this shift makes the model pass through the point of
    // means.
    intercept = e.fit_intercept ? e.y_mean - linalg::dot8(coef.data(), e.x_mean.data(), std::min(p, coef.size())) : 0.0;
}

void normal_fit(const std::vector<double>& x, std::size_t n, std::size_t p, const std::vector<double>& y,
                bool fit_intercept, std::optional<double> alpha, bool notice, std::vector<double>& coef,
                double& intercept) {
    solve_normal(normal_equations(x, n, p, y, fit_intercept), x, y, alpha, notice, coef, intercept);
}

std::vector<double> predict_linear(const std::vector<double>& coef, double intercept, const std::vector<double>& x,
                                   std::size_t n, std::size_t p) {
    std::vector<double> out(n, 0.0);
    linalg::mat_vec(x, n, p, coef, out);
    // A zero intercept would change nothing, so the second pass over the output is skipped.
    if (intercept != 0.0)
        for (double& v : out) v += intercept;
    return out;
}

}  // namespace

// Overwrites g and b with XᵀX, upper triangle only, and Xᵀy. Short inputs are added row by row;
// longer ones go through per-chunk sums, which round differently, so the row threshold affects the
// exact bits.
void gram_and_rhs(const double* x, std::size_t n, std::size_t p, const double* y, std::vector<double>& g,
                  std::vector<double>& b) {
    g.assign(p * p, 0.0);
    b.assign(p, 0.0);
    if (n < CHUNKED_FROM_ROWS) {
        for (std::size_t k = 0; k < n; ++k) add_row(x + k * p, p, y[k], g.data(), b.data());
        return;
    }
    const std::size_t chunk = std::min(n, GRAM_CHUNK_ROWS);
    const std::size_t chunks = worker_pool::chunk_count(n, chunk);
    // Each chunk owns a full p×p matrix, so memory grows with the number of chunks times p².
    std::vector<std::vector<double>> pg(chunks), pb(chunks);
    worker_pool::for_each_chunk(n, chunk, [&](std::size_t c, std::size_t begin, std::size_t end) {
        pg[c].assign(p * p, 0.0);
        pb[c].assign(p, 0.0);
        add_rows_by_four(x, p, y, begin, end, pg[c].data(), pb[c].data());
    });
    // Joined in chunk order on the calling thread, because floating-point sums depend on their
    // order.
    for (std::size_t c = 0; c < chunks; ++c) {
        for (std::size_t i = 0; i < p; ++i) {
            for (std::size_t j = i; j < p; ++j) g[i * p + j] += pg[c][i * p + j];
            b[i] += pb[c][i];
        }
    }
}

NormalEquations normal_equations(const std::vector<double>& x, std::size_t n, std::size_t p,
                                 const std::vector<double>& y, bool fit_intercept) {
    NormalEquations e;
    e.n = n;
    e.p = p;
    e.fit_intercept = fit_intercept;
    Centre c;
    if (fit_intercept) c = means(x.data(), n, p, y.data());
    gram_and_rhs(x.data(), n, p, y.data(), e.g, e.b);
    const double dn = static_cast<double>(n);
    if (fit_intercept && p > 0) {
        for (std::size_t i = 0; i < p; ++i) {
            // Uses Σ(a − mean a)(b − mean b) = Σab − n · mean a · mean b, which avoids a centred
            // copy of x. For a column 1, 2, 3 the sum of squares 14 less 3·2·2 leaves 2.
            for (std::size_t j = i; j < p; ++j) e.g[i * p + j] -= (c.x_mean[i] * dn) * c.x_mean[j];
            e.b[i] -= c.x_mean[i] * (c.y_mean * dn);
        }
    }
    symmetrise(e.g, p);
    // The means move out only now, after the centring loop has read them for the last time.
    e.x_mean = std::move(c.x_mean);
    e.y_mean = c.y_mean;
    return e;
}

void Ridge::fit(const std::vector<double>& x, std::size_t n, std::size_t p, const std::vector<double>& y) {
    normal_fit(x, n, p, y, fit_intercept, alpha, true, coef, intercept);
}

// x and y must be the data e was built from: they are read only if the Cholesky solve fails, so a
// mismatch would go unnoticed until then.
void Ridge::fit_prepared(const NormalEquations& e, const std::vector<double>& x, const std::vector<double>& y) {
    solve_normal(e, x, y, alpha, true, coef, intercept);
}

std::vector<double> Ridge::predict(const std::vector<double>& x, std::size_t n, std::size_t p) const {
    return predict_linear(coef, intercept, x, n, p);
}

// With an intercept this is the shared path without a penalty or a notice. Without one, the shape
// of x chooses between QR and the normal equations.
void LinearRegression::fit(const std::vector<double>& x, std::size_t n, std::size_t p, const std::vector<double>& y) {
    if (fit_intercept) {
        normal_fit(x, n, p, y, true, std::nullopt, false, coef, intercept);
        return;
    }
    intercept = 0.0;
    // Forming XᵀX squares the condition number, so inputs with fewer than four rows per column go
    // straight to QR: with p = 10, 39 rows use QR and 40 use the normal equations.
    if (n < 4 * p) {
        coef = linalg::qr_solve(x, n, p, y.data());
        return;
    }
    std::vector<double> g(p * p), b(p, 0.0);
    linalg::mat_t_mat(x.data(), n, p, g.data());
    // Both branches produce Xᵀ·y; the first passes x with strides 1 and p, so that it is read as
    // its own transpose.
    if (n * p >= 4096) {
        linalg::dense_mul(p, n, 1, x.data(), 1, p, y.data(), 1, 1, b.data());
    } else {
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t j = 0; j < p; ++j) b[j] += y[k] * x[k * p + j];
    }
    auto w = linalg::solve_spd(g, p, b.data());
    coef = w ? std::move(*w) : linalg::qr_solve(x, n, p, y.data());
}

std::vector<double> LinearRegression::predict(const std::vector<double>& x, std::size_t n, std::size_t p) const {
    return predict_linear(coef, intercept, x, n, p);
}

// Drops the previous model first, so a fit without labels leaves no classes and no weights. Up to
// two classes need one regression; more get one weight vector each, in the order of classes.
void RidgeClassifier::fit(const std::vector<double>& x, std::size_t n, std::size_t p,
                          const std::vector<std::int32_t>& y) {
    classes = linalg::discover_classes(y);
    coefs.clear();
    intercepts.clear();
    const std::size_t k = classes.size();
    if (k <= 2) {
        if (k == 0) return;
        // With a single class the last is also the first, so every target is 1 and predict can
        // only return that label.
        const std::int32_t positive = classes.back();
        std::vector<double> t(y.size());
        for (std::size_t i = 0; i < y.size(); ++i) t[i] = y[i] == positive ? 1.0 : -1.0;
        ridge.fit(x, n, p, t);
        coefs.push_back(ridge.coef);
        intercepts.push_back(ridge.intercept);
        return;
    }
    // Three or more classes: one factorisation serves every class.
    const bool centre = ridge.fit_intercept;
    const double dn = static_cast<double>(n);
    const double r = 1.0 / dn;
    // Stays all zero when no intercept is fitted.
    std::vector<double> mean(p, 0.0);
    if (centre) {
        for (std::size_t row = 0; row < n; ++row)
            for (std::size_t j = 0; j < p; ++j) mean[j] += x[row * p + j];
        for (double& m : mean) m *= r;
    }
    std::vector<double> g(p * p, 0.0);
    for (std::size_t row = 0; row < n; ++row) {
        const double* xr = x.data() + row * p;
        for (std::size_t i = 0; i < p; ++i) {
            const double a = xr[i];
            for (std::size_t j = i; j < p; ++j) g[i * p + j] += xr[j] * a;
        }
    }
    if (centre && p > 0)
        for (std::size_t i = 0; i < p; ++i)
            for (std::size_t j = i; j < p; ++j) g[i * p + j] -= (mean[i] * dn) * mean[j];
    symmetrise(g, p);
    // Has to precede the factorisation. The matrix does not depend on the class, so only the
    // right-hand side is rebuilt in the loop below.
    for (std::size_t i = 0; i < p; ++i) g[i * p + i] += ridge.alpha;
    const auto l = linalg::cholesky(g, p);
    // With zero weights every decision is 0, so predict returns the first class for each row.
    if (!l) {
        coefs.assign(k, std::vector<double>(p, 0.0));
        intercepts.assign(k, 0.0);
        return;
    }
    for (const std::int32_t c : classes) {
        std::vector<double> b(p, 0.0);
        double s = 0.0;
        for (std::size_t row = 0; row < n; ++row) {
            const double t = y[row] == c ? 1.0 : -1.0;
            for (std::size_t i = 0; i < p; ++i) b[i] += t * x[row * p + i];
            s += t;
        }
        // With 30 of 100 rows in the class, s is 30 − 70 = −40 and the target mean is −0.4.
        const double y_mean = s * r;
        if (centre && p > 0)
            for (std::size_t i = 0; i < p; ++i) b[i] -= mean[i] * (y_mean * dn);
        std::vector<double> w(p, 0.0);
        linalg::cholesky_solve(*l, p, b.data(), w.data());
        // Needs w, so it must run before w is moved into coefs.
        intercepts.push_back(centre ? y_mean - linalg::dot8(w.data(), mean.data(), p) : 0.0);
        coefs.push_back(std::move(w));
    }
}

std::vector<std::int32_t> RidgeClassifier::predict(const std::vector<double>& x, std::size_t n, std::size_t p) const {
    std::vector<std::int32_t> out;
    if (classes.empty()) return out;
    // Only whole rows present in x are scored, so the result can be shorter than n; the test on p
    // avoids a division by zero.
    const std::size_t rows = p == 0 ? n : std::min(n, x.size() / p);
    out.reserve(n);
    auto decision = [&](std::size_t list, std::size_t row) {
        double d = intercepts[list];
        const std::vector<double>& w = coefs[list];
        const std::size_t terms = std::min(p, w.size());
        for (std::size_t j = 0; j < terms; ++j) d += x[row * p + j] * w[j];
        return d;
    };
    for (std::size_t row = 0; row < rows; ++row) {
        if (classes.size() <= 2) {
            const double d = decision(0, row);
            // A decision of exactly 0 goes to the last class, the one trained towards +1.
            out.push_back(d >= 0.0 ? classes.back() : classes.front());
            continue;
        }
        double best = -std::numeric_limits<double>::infinity();
        std::int32_t label = classes.front();
        for (std::size_t c = 0; c < classes.size(); ++c) {
            const double d = decision(c, row);
            // Ties stay with the earlier class, and a NaN decision can never win.
            if (d > best) {
                best = d;
                label = classes[c];
            }
        }
        out.push_back(label);
    }
    return out;
}

}  // namespace tarn::ml::linear
