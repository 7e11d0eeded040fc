/*
 * Trains a linear regressor with a tolerance band of epsilon by coordinate descent on the dual
 * problem, and predicts with the result. Fitting keeps two multipliers per row, one that pushes
 * its prediction up and one that pushes it down. Each change of a multiplier goes into the weights
 * and intercept at once, so the next gradient already sees it. Prediction reads the weights,
 * intercept and column count that fitting leaves behind, so fitting has to come first.
 */
#include <algorithm>
#include <cmath>

#include "services/ml/generators.h"
#include "services/ml/linalg/kernels.h"
#include "services/ml/linalg/pieces.h"
#include "services/ml/svm/linear_svm.h"

namespace tarn::ml::svm {

namespace {

constexpr std::size_t PARALLEL_PREDICT = 512;

// The gradient projected on the box [0, C] at `alpha`.
double projected(double gradient, double alpha, double c) {
    // At a bound only a gradient that leads back into the box counts. With alpha 0, a gradient of
    // 0.4 would push below 0 and gives 0, while -0.4 passes unchanged.
    if (alpha <= 0.0) return std::min(gradient, 0.0);
    if (alpha >= c) return std::max(gradient, 0.0);
    return gradient;
}

}  // namespace

void LinearSVR::fit(const double* x, std::size_t n, std::size_t p, const double* y) {
    n_features = p;
    std::vector<double>& w = function.weights;
    w.assign(p, 0.0);
    double b = 0.0;
    epochs = 0;
    std::vector<double> alpha_up(n, 0.0), alpha_down(n, 0.0), diag(n);
    std::vector<std::uint32_t> perm(n);
    for (std::size_t i = 0; i < n; ++i) {
        double squares = 0.0;
        for (std::size_t k = 0; k < p; ++k) squares += x[i * p + k] * x[i * p + k];
        // The added 1 belongs to the intercept, which is updated like the weight of a constant
        // column of ones.
        diag[i] = 1.0 + squares;
        perm[i] = static_cast<std::uint32_t>(i);
    }
    MixGenerator gen(0xCAFEBABEULL);
    // The epoch's rows, targets and diagonal in visiting order.
    std::vector<double> rows(n * p), targets(n), diags(n);
    double first_violation = 0.0;
    while (n > 0 && epochs < max_iter) {
        if (n >= 2)
            for (std::size_t i = n; i >= 2; --i) {
                const std::size_t j = static_cast<std::size_t>(gen.next() % i);
                std::swap(perm[i - 1], perm[j]);
            }
        for (std::size_t t = 0; t < n; ++t) {
            std::copy_n(x + static_cast<std::size_t>(perm[t]) * p, p,
                        rows.begin() + static_cast<std::ptrdiff_t>(t * p));
            targets[t] = y[perm[t]];
            diags[t] = diag[perm[t]];
        }
        double violation = 0.0;
        bool moved = false;
        for (std::size_t t = 0; t < n; ++t) {
            const std::uint32_t i = perm[t];
            const double* xi = rows.data() + t * p;
            // With prediction 1, target 3 and epsilon 0.1 this is -1.9; a diagonal of 2 then
            // raises alpha_up by 0.95, unless c cuts the step short.
            const double g_up = (linalg::dot8(w.data(), xi, p) + b) - targets[t] + epsilon;
            const double p_up = projected(g_up, alpha_up[i], c);
            if (std::fabs(p_up) > 1e-12) {
                const double next = std::min(c, std::max(0.0, alpha_up[i] - g_up / diags[t]));
                const double delta = next - alpha_up[i];
                alpha_up[i] = next;
                for (std::size_t k = 0; k < p; ++k) w[k] += delta * xi[k];
                b += delta;
                moved = moved || delta != 0.0;
            }
            // The prediction is computed again because the step above may have changed w and b.
            const double g_down = targets[t] - (linalg::dot8(w.data(), xi, p) + b) + epsilon;
            const double p_down = projected(g_down, alpha_down[i], c);
            if (std::fabs(p_down) > 1e-12) {
                const double next = std::min(c, std::max(0.0, alpha_down[i] - g_down / diags[t]));
                const double delta = next - alpha_down[i];
                alpha_down[i] = next;
                for (std::size_t k = 0; k < p; ++k) w[k] -= delta * xi[k];
                b -= delta;
                moved = moved || delta != 0.0;
            }
            violation = std::max({violation, std::fabs(p_up), std::fabs(p_down)});
        }
        ++epochs;
        if (epochs == 1) {
            // Steps need a projected gradient above 1e-12, so nothing has moved here and the
            // weights are still zero.
            if (violation < 1e-15) break;
            first_violation = violation;
        }
        if (violation < tol * first_violation) break;
        // An epoch that moved nothing leaves every later one the same: the
        // same gradients, whatever the order, so nothing would move again.
        if (!moved) break;
    }
    function.intercept = b;
}

std::vector<double> LinearSVR::predict(const double* x, std::size_t rows) const {
    std::vector<double> out(rows, 0.0);
    linalg::over_rows(rows, PARALLEL_PREDICT, [&](std::size_t b, std::size_t e) {
        for (std::size_t r = b; r < e; ++r) out[r] = decision(function, x + r * n_features);
    });
    return out;
}

}  // namespace tarn::ml::svm
