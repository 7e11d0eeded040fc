/*
 * Stores the recent step and gradient-change pairs of the minimiser and turns a gradient into a
 * search direction from them. The three deques grow and shrink together, so one index names the
 * same pair in each.
 */
#include "services/ml/linear/lbfgs.h"

namespace tarn::ml::linear {

double plain_dot(const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

void LbfgsMemory::offer(std::vector<double> s_new, std::vector<double> y_new) {
    const double sy = plain_dot(s_new, y_new);
    // Written as a negation so that NaN is refused as well; accepted pairs keep the reciprocal
    // below 1e15.
    if (!(sy > 1e-15)) return;
    if (rho.size() == LBFGS_PAIRS) {
        s.pop_front();
        y.pop_front();
        rho.pop_front();
    }
    s.push_back(std::move(s_new));
    y.push_back(std::move(y_new));
    rho.push_back(1.0 / sy);
}

std::vector<double> lbfgs_direction(const std::vector<double>& g, const std::deque<std::vector<double>>& s,
                                    const std::deque<std::vector<double>>& y, const std::deque<double>& rho) {
    const std::size_t m = rho.size();
    std::vector<double> q = g;
    std::vector<double> alpha(m, 0.0);
    // Runs from newest to oldest; the second loop must go the other way and reuse the alpha saved
    // here.
    for (std::size_t i = m; i-- > 0;) {
        alpha[i] = plain_dot(s[i], q) * rho[i];
        for (std::size_t j = 0; j < q.size(); ++j) q[j] = q[j] - y[i][j] * alpha[i];
    }
    // With no pairs the result is g itself, so the first step is plain gradient descent.
    double gamma = 1.0;
    if (m >= 1) {
        const double yy = plain_dot(y[m - 1], y[m - 1]);
        if (yy > 1e-15) gamma = plain_dot(s[m - 1], y[m - 1]) / yy;
    }
    std::vector<double> r(q.size());
    for (std::size_t j = 0; j < q.size(); ++j) r[j] = gamma * q[j];
    for (std::size_t i = 0; i < m; ++i) {
        const double beta = plain_dot(y[i], r) * rho[i];
        for (std::size_t j = 0; j < r.size(); ++j) r[j] = (alpha[i] - beta) * s[i][j] + r[j];
    }
    return r;
}

}  // namespace tarn::ml::linear
