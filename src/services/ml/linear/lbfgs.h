// The limited-memory quasi-Newton loop the logistic models are fitted with:
// a two-loop-recursion direction from at most ten correction pairs, a
// backtracking Armijo search from the unit step, and stops on a small
// gradient, a small relative change of the objective or the pass cap.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace tarn::ml::linear {

inline constexpr std::size_t LBFGS_PAIRS = 10;

struct LbfgsMemory {
    std::deque<std::vector<double>> s, y;  // oldest first
    std::deque<double> rho;
    // Keeps the pair when its curvature s·y is above 1e-15, dropping the
    // oldest when ten are stored.
    void offer(std::vector<double> s_new, std::vector<double> y_new);
};

double plain_dot(const std::vector<double>& a, const std::vector<double>& b);

// The limited-memory inverse Hessian times g.
std::vector<double> lbfgs_direction(const std::vector<double>& g, const std::deque<std::vector<double>>& s,
                                    const std::deque<std::vector<double>>& y, const std::deque<double>& rho);

struct LbfgsResult {
    std::vector<double> w;
    std::uint64_t count = 0;
};

// `Objective` offers:
//   double full(const std::vector<double>& v, std::vector<double>& grad);
//   double trial(const std::vector<double>& v);            // leaves its intermediates
//   void trial_gradient(const std::vector<double>& v, std::vector<double>& grad);
template <class Objective>
LbfgsResult lbfgs_minimise(Objective& objective, std::size_t params, std::uint64_t max_iter, double tol) {
    LbfgsResult out;
    std::vector<double>& w = out.w;
    w.assign(params, 0.0);
    std::vector<double> g(params, 0.0);
    double f = objective.full(w, g);
    LbfgsMemory memory;
    if (max_iter == 0) return out;
    std::vector<double> w_t(params), g_t(params);
    for (;;) {
        double gnorm = 0.0;
        for (double v : g)
            if (std::fabs(v) > gnorm) gnorm = std::fabs(v);  // NaN is passed over
        ++out.count;
        if (gnorm < tol) break;
        const std::vector<double> r = lbfgs_direction(g, memory.s, memory.y, memory.rho);
        const double gd = plain_dot(g, r);
        double t = 1.0;
        double f_t = 0.0;
        bool accepted = false;
        for (int trial = 0; trial < 20; ++trial) {
            for (std::size_t j = 0; j < params; ++j) w_t[j] = w[j] - t * r[j];
            f_t = objective.trial(w_t);
            if (f_t <= f + (t * -0.0001) * gd) {
                objective.trial_gradient(w_t, g_t);
                accepted = true;
                break;
            }
            t *= 0.5;
        }
        if (!accepted) {
            for (std::size_t j = 0; j < params; ++j) w_t[j] = w[j] - t * r[j];
            f_t = objective.full(w_t, g_t);
        }
        std::vector<double> s(params), y(params);
        for (std::size_t j = 0; j < params; ++j) {
            s[j] = w_t[j] - w[j];
            y[j] = g_t[j] - g[j];
        }
        memory.offer(std::move(s), std::move(y));
        double denom;
        if (std::isnan(f)) denom = std::fabs(f_t);
        else if (std::isnan(f_t)) denom = std::fabs(f);
        else denom = std::fmax(std::fabs(f), std::fabs(f_t));
        if (!(denom >= 1.0)) denom = std::isnan(denom) ? denom : 1.0;
        w = w_t;
        g = g_t;
        if (std::fabs(f - f_t) / denom < 2.22e-9) break;
        f = f_t;
        if (out.count == max_iter) break;
    }
    return out;
}

}  // namespace tarn::ml::linear
