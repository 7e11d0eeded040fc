/*
 * Trains linear models by gradient descent and predicts with them. The classifier turns labels
 * into +1/−1 targets and hands each two-class problem to one routine that updates after every row;
 * with more than two classes it trains one such model per class in the worker pool. The regressor
 * also updates per row on smaller sets, but takes one pooled full-batch step per epoch on large
 * ones. Training loops end through a shared stop rule or the epoch limit.
 */
#include "services/ml/linear/sgd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/worker_pool.h"
#include "services/ml/linalg/kernels.h"

namespace tarn::ml::linear {

namespace worker_pool = core::worker_pool;

namespace {

constexpr std::size_t BLOCK_ROWS = 1024;
constexpr std::size_t FULL_BATCH_ROWS = 100000;
constexpr std::size_t POOLED_PREDICT = 256;
constexpr std::size_t DENSE_PREDICT_CELLS = 8192;

// The early stop shared by every training loop: stop when the mean loss is
// below tol, or after the fifth epoch in a row without an improvement of tol.
struct StopRule {
    double best = std::numeric_limits<double>::max();
    int stalled = 0;
    bool stop(double mean, double tol) {
        if (tol > mean) return true;
        // The gain must exceed tol. With tol 0.001 and best 0.5, a mean of 0.4995 counts as
        // stalled and leaves best at 0.5, so slow progress can still add up. A NaN mean stalls
        // too.
        if (mean < best - tol) {
            best = mean;
            stalled = 0;
            return false;
        }
        if (stalled > 3) return true;
        ++stalled;
        return false;
    }
};

// g is the derivative by the raw score, not by the margin, so the caller multiplies it by the
// features alone.
struct LossStep {
    double loss, g;
};

LossStep margin_loss(SGDLoss loss, double y, double z) {
    switch (loss) {
    case SGDLoss::LogLoss: {
        // Both forms equal the logistic function of z; the sign picks the one whose exponent is
        // not positive, so exp cannot overflow.
        const double p = z >= 0.0 ? 1.0 / (1.0 + std::exp(-z)) : std::exp(z) / (1.0 + std::exp(z));
        // The floor bounds the loss at about 34.5, also for NaN. The gradient uses the unfloored
        // p, so a NaN still reaches the weights.
        const double pc = std::isnan(p) ? 1e-15 : std::max(p, 1e-15);
        return {-std::log(pc), -y * (1.0 - p)};
    }
    case SGDLoss::ModifiedHuber:
        if (z < -1.0) return {(1.0 - z) * (1.0 - z), -4.0 * y};
        if (z < 1.0) return {(1.0 - z) * (1.0 - z), -2.0 * y * (1.0 - z)};
        return {0.0, 0.0};
    case SGDLoss::SquaredHinge:
        if (z < 1.0) return {(1.0 - z) * (1.0 - z), -2.0 * y * (1.0 - z)};
        return {0.0, 0.0};
    case SGDLoss::Hinge:
    default:
        if (z < 1.0) return {1.0 - z, -y};
        return {0.0, 0.0};
    }
}

double row_dot(const double* w, const double* x, std::size_t d) {
    double s = 0.0;
    for (std::size_t k = 0; k < d; ++k) s += w[k] * x[k];
    return s;
}

double quarter_root(double t) { return std::sqrt(std::sqrt(t)); }

}  // namespace

BinaryResult train_one_binary(const std::vector<double>& x, std::size_t n, std::size_t d,
                              const std::vector<double>& targets, double alpha, double tol, double eta0, SGDLoss loss,
                              std::uint64_t max_iter, bool fit_intercept, std::uint64_t seed) {
    BinaryResult out;
    out.w.assign(d, 0.0);
    // Returning here leaves zero weights and 0 epochs, and keeps block from being a zero divisor.
    if (max_iter == 0 || n == 0) return out;
    const std::size_t block = std::min(n, BLOCK_ROWS);
    // Rounds up: 2500 rows give 3 blocks of 1024, 1024 and 452 rows.
    const std::size_t blocks = (n + block - 1) / block;
    std::vector<std::size_t> order(blocks);
    for (std::size_t i = 0; i < blocks; ++i) order[i] = i;
    std::uint64_t state = seed;
    StopRule rule;
    std::vector<double>& w = out.w;
    double& b = out.b;
    for (std::uint64_t epoch = 0;; ++epoch) {
        // Fisher–Yates shuffle of the blocks, driven by a xorshift generator and so repeatable for
        // a given seed. The order carries over between epochs, and rows within a block keep their
        // sequence; up to 1024 rows form one unshuffled block.
        for (std::size_t i = blocks; i >= 2; --i) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            std::swap(order[i - 1], order[state % i]);
        }
        // t counts the rows of finished epochs, so the step is constant within an epoch. With
        // alpha 1e-4, eta0 1 and 10000 rows it is 1 in the first epoch and 0.5 in the second.
        const double t = static_cast<double>(epoch) * static_cast<double>(n);
        const double eta = eta0 / (alpha * eta0 * t + 1.0);
        double sum = 0.0;
        for (const std::size_t blk : order) {
            const std::size_t end = std::min(n, (blk + 1) * block);
            for (std::size_t i = blk * block; i < end; ++i) {
                const double* xi = x.data() + i * d;
                const double y = targets[i];
                // The score uses the weights before this row's update, so the mean loss is a
                // running figure over changing weights and needs no second pass.
                const double f = row_dot(w.data(), xi, d) + b;
                const LossStep step = margin_loss(loss, y, y * f);
                for (std::size_t k = 0; k < d; ++k) w[k] = w[k] - (alpha * w[k] + step.g * xi[k]) * eta;
                if (fit_intercept) b = b - step.g * eta;
                sum += step.loss;
            }
        }
        out.epochs = epoch + 1;
        if (rule.stop(sum / static_cast<double>(n), tol) || out.epochs >= max_iter) break;
    }
    return out;
}

void SGDClassifier::fit_resumable(const std::vector<double>& x, std::size_t n, std::size_t d,
                                  const std::vector<std::int32_t>& labels) {
    classes = linalg::discover_classes(labels);
    const std::size_t k = classes.size();
    auto targets_for = [&](std::int32_t positive) {
        std::vector<double> t(labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) t[i] = labels[i] == positive ? 1.0 : -1.0;
        return t;
    };
    // The single model has classes.back() as its positive side, which predict relies on. With one
    // class every target is +1 and both sides of predict give that label; without labels the
    // weights stay zero.
    if (k <= 2) {
        BinaryResult r;
        r.w.assign(d, 0.0);
        if (k > 0)
            r = train_one_binary(x, n, d, targets_for(classes.back()), alpha, tol, learning_rate, loss, max_iter,
                                 fit_intercept, SGD_SEED);
        coef = std::move(r.w);
        intercept = r.b;
        n_iter = r.epochs;
        // predict takes an empty multi_coef as the sign of a two-class model, so leftovers of an
        // earlier fit must go.
        multi_coef.clear();
        multi_intercept.clear();
        return;
    }
    std::vector<BinaryResult> results(k);
    // Each class has its own result slot and a seed derived from its index, so the order in which
    // tasks run does not matter.
    worker_pool::for_each_chunk(k, 1, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t c = begin; c < end; ++c)
            results[c] = train_one_binary(x, n, d, targets_for(classes[c]), alpha, tol, learning_rate, loss, max_iter,
                                          fit_intercept, SGD_SEED + c * SGD_SEED_STEP);
    });
    multi_coef.clear();
    multi_intercept.clear();
    n_iter = 0;
    for (BinaryResult& r : results) {
        multi_coef.push_back(std::move(r.w));
        multi_intercept.push_back(r.b);
        n_iter = std::max(n_iter, r.epochs);
    }
    coef.clear();
    intercept = 0.0;
}

std::vector<std::int32_t> SGDClassifier::predict(const std::vector<double>& x, std::size_t m, std::size_t d) const {
    std::vector<std::int32_t> out;
    if (classes.empty()) return out;
    // Rows that x does not fully hold are dropped, so the result can be shorter than m.
    const std::size_t rows = d == 0 ? m : std::min(m, x.size() / d);
    out.assign(rows, classes.front());
    auto label = [&](std::size_t i) {
        const double* xi = x.data() + i * d;
        if (multi_coef.empty()) {
            const double s = row_dot(coef.data(), xi, std::min(d, coef.size())) + intercept;
            // A score of exactly 0 goes to the positive class, NaN to classes.front().
            return s >= 0.0 ? classes.back() : classes.front();
        }
        std::int32_t pick = classes.front();
        double best = -std::numeric_limits<double>::infinity();
        for (std::size_t c = 0; c < multi_coef.size() && c < classes.size(); ++c) {
            const double s = row_dot(multi_coef[c].data(), xi, std::min(d, multi_coef[c].size())) + multi_intercept[c];
            // On a tie the earlier class wins, and a NaN score is never picked.
            if (s > best) {
                best = s;
                pick = classes[c];
            }
        }
        return pick;
    };
    // One chunk (few rows) runs on the calling thread without the pool.
    worker_pool::for_each_chunk(rows, POOLED_PREDICT, [&](std::size_t, std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i) out[i] = label(i);
    });
    return out;
}

void SGDRegressor::fit_resumable(const std::vector<double>& x, std::size_t n, std::size_t d,
                                 const std::vector<double>& targets) {
    std::vector<double> w(d, 0.0);
    double b = 0.0;
    n_iter = 0;
    StopRule rule;
    const double dn = static_cast<double>(n);
    const double eta0 = learning_rate;
    if (max_iter > 0 && n > 0 && n < FULL_BATCH_ROWS) {
        // t counts row updates across epochs, and the step is eta0 over its fourth root: the full
        // eta0 at update 1, half of it at update 16.
        double t = 1.0;
        for (;;) {
            double sum = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                const double* xi = x.data() + i * d;
                double f = b;
                for (std::size_t j = 0; j < d; ++j) f += w[j] * xi[j];
                const double r = f - targets[i];
                const double eta = eta0 / quarter_root(t);
                for (std::size_t j = 0; j < d; ++j) w[j] = w[j] * (1.0 - alpha * eta) - xi[j] * (eta * r);
                if (fit_intercept) b = b - eta * r;
                sum += r * r;
                t += 1.0;
            }
            ++n_iter;
            if (rule.stop(sum / dn, tol) || n_iter >= max_iter) break;
        }
    } else if (max_iter > 0 && n > 0) {
        const std::size_t blocks = worker_pool::chunk_count(n, BLOCK_ROWS);
        struct Partial {
            std::vector<double> g;
            double r = 0.0, rr = 0.0;
        };
        std::vector<Partial> part(blocks);
        for (std::uint64_t epoch = 0;; ++epoch) {
            // Workers only read w and b and write their own partial, which is reset because the
            // buffers outlive the epoch. The chunk size must match the one that sized part.
            worker_pool::for_each_chunk(n, BLOCK_ROWS, [&](std::size_t c, std::size_t begin, std::size_t end) {
                Partial& p = part[c];
                p.g.assign(d, 0.0);
                p.r = p.rr = 0.0;
                for (std::size_t i = begin; i < end; ++i) {
                    const double* xi = x.data() + i * d;
                    double f = b;
                    for (std::size_t j = 0; j < d; ++j) f += w[j] * xi[j];
                    const double r = f - targets[i];
                    for (std::size_t j = 0; j < d; ++j) p.g[j] += r * xi[j];
                    p.r += r;
                    p.rr += r * r;
                }
            });
            std::vector<double> g(d, 0.0);
            double sum_r = 0.0, sum_rr = 0.0;
            // Adding the partials in chunk order keeps the rounding independent of which thread
            // finished first.
            for (const Partial& p : part) {
                for (std::size_t j = 0; j < d; ++j) g[j] += p.g[j];
                sum_r += p.r;
                sum_rr += p.rr;
            }
            const double eta = eta0 / quarter_root(1.0 + static_cast<double>(epoch) * dn);
            for (std::size_t j = 0; j < d; ++j) w[j] = w[j] - (alpha * w[j] + g[j] / dn) * eta;
            if (fit_intercept) b = b - eta * sum_r / dn;
            ++n_iter;
            if (rule.stop(sum_rr / dn, tol) || n_iter >= max_iter) break;
        }
    }
    coef = std::move(w);
    intercept = b;
}

std::vector<double> SGDRegressor::predict(const std::vector<double>& x, std::size_t m, std::size_t d) const {
    if (d == 0 || m == 0 || coef.empty()) return std::vector<double>(m, intercept);
    const std::size_t rows = std::min(m, x.size() / d);
    const std::size_t terms = std::min(d, coef.size());
    // Rows that x does not fully hold keep the bare intercept, so the result has m entries.
    std::vector<double> out(m, intercept);
    // The dense product needs a coefficient for each of the d columns; a narrower model goes row
    // by row over the columns both have.
    if (rows * d >= DENSE_PREDICT_CELLS && coef.size() >= d) {
        linalg::dense_mul(rows, d, 1, x.data(), d, 1, coef.data(), 1, 1, out.data());
        if (intercept != 0.0)
            for (std::size_t i = 0; i < rows; ++i) out[i] += intercept;
        return out;
    }
    for (std::size_t i = 0; i < rows; ++i) out[i] = row_dot(coef.data(), x.data() + i * d, terms) + intercept;
    return out;
}

}  // namespace tarn::ml::linear
