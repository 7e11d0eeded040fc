/*
 * Fits logistic models by giving an objective to the L-BFGS loop, and predicts labels from the
 * weights it returns. Both objectives cache in p the probabilities of the last point evaluated,
 * and the gradient reads that cache, so trial_gradient is only valid right after trial at the same
 * v. Two classes share one weight vector with targets 0 and 1; other non-empty class sets get one
 * block of weights and an intercept per class. The pooled sums use fixed chunk sizes and are
 * joined in chunk order, which keeps results independent of the thread count.
 */
#include "services/ml/linear/logistic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "services/ml/linalg/kernels.h"
#include "services/ml/linear/lbfgs.h"

namespace tarn::ml::linear {

namespace worker_pool = core::worker_pool;

namespace {

constexpr std::size_t ROW_CHUNK = 8192;        // rows per task of the binary model's loops
constexpr std::size_t SOFTMAX_BLOCK = 2048;    // rows per block of the multinomial model
constexpr std::size_t POOLED_GRADIENT = 4096;  // multinomial gradient on the pool from here
constexpr std::size_t POOLED_PREDICT = 512;    // rows per prediction piece on the pool

// Σ over [0, n) of term(i), in chunks whose sums are added in chunk order.
template <class Term>
double chunked_sum(std::size_t n, double start, Term term) {
    // One slot per chunk; the tasks never add into a shared total, whose order would vary from run
    // to run.
    std::vector<double> part(worker_pool::chunk_count(n, ROW_CHUNK), 0.0);
    worker_pool::for_each_chunk(n, ROW_CHUNK, [&](std::size_t c, std::size_t b, std::size_t e) {
        double s = 0.0;
        for (std::size_t i = b; i < e; ++i) s += term(i);
        part[c] = s;
    });
    double s = start;
    for (double v : part) s += v;
    return s;
}

// Adds lambda/2 · v² for the given range only, which lets callers leave intercepts unpenalised.
// With lambda = 0.02 a weight of 3 adds 0.09.
void add_penalty(double& f, const std::vector<double>& v, std::size_t from, std::size_t to, double lambda) {
    for (std::size_t j = from; j < to; ++j) f += (lambda * 0.5) * v[j] * v[j];
}

// The two-class objective. A point v holds the d weights, followed by the intercept when one is
// fitted. t holds the 0/1 targets, p the cached probabilities, r the scratch residuals p − t.
struct BinaryObjective {
    const std::vector<double>& x;
    std::size_t n, d;
    bool intercept;
    double inv_n, lambda;
    std::vector<double> t, p, r, weights;

    void probabilities(const std::vector<double>& v) {
        // v may carry the intercept as an extra last entry, so the product gets a copy of exactly
        // d weights.
        weights.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(d));
        linalg::mat_vec(x, n, d, weights, p);
        const double b = intercept ? v[d] : 0.0;
        // p first receives the raw scores and is then overwritten in place by their sigmoids.
        worker_pool::for_each_chunk(n, ROW_CHUNK, [&](std::size_t, std::size_t s, std::size_t e) {
            for (std::size_t i = s; i < e; ++i) p[i] = sigmoid(intercept ? p[i] + b : p[i]);
        });
    }
    double loss(const std::vector<double>& v) {
        const double sum = chunked_sum(n, -0.0, [&](std::size_t i) {
            // The floor keeps log(pc) finite, at about −690.8, and a NaN probability is charged as
            // the floor instead of spreading through the sum.
            double pc = std::isnan(p[i]) ? 1e-300 : std::min(std::max(p[i], 1e-300), 1.0);
            // A term whose factor is 0 adds nothing: where p rounds to exactly 1
            // (or 0) its logarithm is −∞, and −∞·0 would make the whole loss NaN
            // and stall the minimiser on nearly separable data.
            const double miss = 1.0 - t[i];
            // A row with t = 0 and p = 0.25 costs −log(0.75), about 0.288. With t = 0 and p = 1
            // the loss is infinite, so the line search turns the point down against any finite
            // bound.
            const double a = miss == 0.0 ? 0.0 : std::log(1.0 - pc) * miss;
            const double b = t[i] == 0.0 ? 0.0 : std::log(pc) * t[i];
            return -(a + b);
        });
        double f = sum * inv_n;
        add_penalty(f, v, 0, d, lambda);
        return f;
    }
    // Works from p, not from the scores, so p must belong to this v. The result is Xᵀ·r / n plus
    // lambda·w.
    void gradient(const std::vector<double>& v, std::vector<double>& g) {
        worker_pool::for_each_chunk(n, ROW_CHUNK, [&](std::size_t, std::size_t s, std::size_t e) {
            for (std::size_t i = s; i < e; ++i) r[i] = p[i] - t[i];
        });
        g.assign(v.size(), 0.0);
        linalg::mat_t_vec(x.data(), n, d, r.data(), g.data());
        for (std::size_t j = 0; j < d; ++j) g[j] = lambda * v[j] + g[j] * inv_n;
        // The intercept's slope is the mean residual, with no penalty term.
        if (intercept) g[d] = chunked_sum(n, 0.0, [&](std::size_t i) { return r[i]; }) * inv_n;
    }
    double full(const std::vector<double>& v, std::vector<double>& g) {
        probabilities(v);
        const double f = loss(v);
        gradient(v, g);
        return f;
    }
    // Leaves p filled for trial_gradient, so an accepted step needs no second pass for the scores.
    double trial(const std::vector<double>& v) {
        probabilities(v);
        return loss(v);
    }
    void trial_gradient(const std::vector<double>& v, std::vector<double>& g) { gradient(v, g); }
};

// The k-class objective. v is k consecutive blocks of d weights and one intercept: with d = 2,
// class 1 owns entries 3 to 5 and its intercept is entry 5. position[i] is the index of row i's
// label in the class list.
struct MultinomialObjective {
    const std::vector<double>& x;
    std::size_t n, d, k;
    double inv_n, lambda;
    std::vector<std::size_t> position;
    std::vector<double> p;  // n×k

    void probabilities(const std::vector<double>& v) {
        worker_pool::for_each_chunk(n, SOFTMAX_BLOCK, [&](std::size_t, std::size_t b, std::size_t e) {
            // Scratch scores belong to the chunk, so concurrent tasks do not overwrite each
            // other's.
            std::vector<double> s(k);
            for (std::size_t i = b; i < e; ++i) {
                const double* row = x.data() + i * d;
                double top = -std::numeric_limits<double>::infinity();
                for (std::size_t c = 0; c < k; ++c) {
                    const double* wc = v.data() + c * (d + 1);
                    double sc = wc[d];
                    for (std::size_t j = 0; j < d; ++j) sc += wc[j] * row[j];
                    s[c] = sc;
                    // The first score is taken unconditionally. If it is NaN it stays the maximum
                    // and the whole row turns NaN, which row_loss then charges at its floor.
                    if (c == 0 || sc > top) top = sc;
                }
                double total = 0.0;
                for (std::size_t c = 0; c < k; ++c) {
                    // Subtracting the largest score makes the biggest exponent 0, so exp cannot
                    // overflow and finite scores give a total of at least 1. Scores 1000 and 999
                    // become 1 and 0.368, hence probabilities 0.731 and 0.269.
                    s[c] = std::exp(s[c] - top);
                    total += s[c];
                }
                const double inv = 1.0 / total;
                for (std::size_t c = 0; c < k; ++c) p[i * k + c] = s[c] * inv;
            }
        });
    }
    // Only the probability of the row's own class counts; the floor caps one row's loss at about
    // 690.8.
    double row_loss(std::size_t i) const {
        const double q = p[i * k + position[i]];
        return -std::log(std::isnan(q) ? 1e-300 : std::max(q, 1e-300));
    }
    double finish(double sum, const std::vector<double>& v) const {
        double f = sum * inv_n;
        // Each range stops before the block's last entry, so the class intercepts are not
        // penalised.
        for (std::size_t c = 0; c < k; ++c) add_penalty(f, v, c * (d + 1), c * (d + 1) + d, lambda);
        return f;
    }
    // Adds raw sums into g, which the caller must have zeroed; averaging and penalty come later. A
    // row whose own class has probability 0.7 contributes −0.3 times its values to that class.
    void gradient_rows(std::size_t b, std::size_t e, double* g) const {
        for (std::size_t i = b; i < e; ++i) {
            const double* row = x.data() + i * d;
            for (std::size_t c = 0; c < k; ++c) {
                const double r = p[i * k + c] - (c == position[i] ? 1.0 : 0.0);
                double* gc = g + c * (d + 1);
                for (std::size_t j = 0; j < d; ++j) gc[j] += row[j] * r;
                gc[d] += r;
            }
        }
    }
    void gradient(const std::vector<double>& v, std::vector<double>& g) {
        const std::size_t params = k * (d + 1);
        g.assign(params, 0.0);
        if (n < POOLED_GRADIENT) {
            gradient_rows(0, n, g.data());
        } else {
            // Every row touches every class block, so the tasks fill private gradients that are
            // added afterwards in chunk order.
            std::vector<std::vector<double>> part(worker_pool::chunk_count(n, SOFTMAX_BLOCK));
            worker_pool::for_each_chunk(n, SOFTMAX_BLOCK, [&](std::size_t c, std::size_t b, std::size_t e) {
                part[c].assign(params, 0.0);
                gradient_rows(b, e, part[c].data());
            });
            for (const std::vector<double>& pg : part)
                for (std::size_t j = 0; j < params; ++j) g[j] += pg[j];
        }
        // Done once on the merged sums; inside the chunks the penalty would be counted once per
        // chunk.
        for (std::size_t c = 0; c < k; ++c) {
            for (std::size_t j = 0; j < d; ++j)
                g[c * (d + 1) + j] = lambda * v[c * (d + 1) + j] + g[c * (d + 1) + j] * inv_n;
            g[c * (d + 1) + d] = inv_n * g[c * (d + 1) + d];
        }
    }
    double full(const std::vector<double>& v, std::vector<double>& g) {
        probabilities(v);
        std::vector<double> part(worker_pool::chunk_count(n, SOFTMAX_BLOCK), 0.0);
        worker_pool::for_each_chunk(n, SOFTMAX_BLOCK, [&](std::size_t c, std::size_t b, std::size_t e) {
            double s = 0.0;
            for (std::size_t i = b; i < e; ++i) s += row_loss(i);
            part[c] = s;
        });
        double sum = 0.0;
        for (double s : part) sum += s;
        const double f = finish(sum, v);
        gradient(v, g);
        return f;
    }
    // Adds the row losses in one run, where full adds them per block, so beyond one block the two
    // can differ in the last bits for the same v.
    double trial(const std::vector<double>& v) {
        probabilities(v);
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) sum += row_loss(i);
        return finish(sum, v);
    }
    void trial_gradient(const std::vector<double>& v, std::vector<double>& g) { gradient(v, g); }
};

}  // namespace

// Both branches raise e to a power that is not positive, so exp cannot overflow. For u = 1000 the
// second form would be infinity over infinity, which is NaN.
double sigmoid(double u) {
    if (u >= 0.0) return 1.0 / (1.0 + std::exp(-u));
    const double e = std::exp(u);
    return e / (1.0 + e);
}

// Without labels the class list is empty and predict returns nothing, whatever weights an earlier
// fit left. A single class takes the multinomial path: its probability is 1 everywhere, the
// gradient is 0 for finite x, and the weights stay 0.
void LogisticRegression::fit_resumable(const std::vector<double>& x, std::size_t n, std::size_t d,
                                       const std::vector<std::int32_t>& y) {
    classes = linalg::discover_classes(y);
    if (classes.empty()) return;
    if (classes.size() == 2) fit_binary_impl(x, n, d, y);
    else fit_multinomial_impl(x, n, d, y);
}

void LogisticRegression::fit_binary_impl(const std::vector<double>& x, std::size_t n, std::size_t d,
                                         const std::vector<std::int32_t>& y) {
    const double inv_n = 1.0 / static_cast<double>(n);
    // The loss is a mean over rows, so the penalty is divided by n too, and a larger c weakens it.
    // With n = 200 and c = 0.5, lambda is 0.01. p and r are sized here because the objective
    // writes them by index.
    BinaryObjective obj{x, n, d, fit_intercept, inv_n, inv_n / c, {}, std::vector<double>(n), std::vector<double>(n),
                        {}};
    obj.t.resize(y.size());
    // classes[1] is the positive class; predict relies on the same choice.
    for (std::size_t i = 0; i < y.size(); ++i) obj.t[i] = y[i] == classes[1] ? 1.0 : 0.0;
    const LbfgsResult res = lbfgs_minimise(obj, fit_intercept ? d + 1 : d, max_iter, tol);
    coef.assign(res.w.begin(), res.w.begin() + static_cast<std::ptrdiff_t>(d));
    intercept = fit_intercept ? res.w[d] : 0.0;
    n_iter = res.count;
}

void LogisticRegression::fit_multinomial_impl(const std::vector<double>& x, std::size_t n, std::size_t d,
                                              const std::vector<std::int32_t>& y) {
    const std::size_t k = classes.size();
    const double inv_n = 1.0 / static_cast<double>(n);
    MultinomialObjective obj{
        x, n, d, k, inv_n, inv_n / c, std::vector<std::size_t>(y.size()), std::vector<double>(n * k)};
    // The class list was drawn from these same labels, so the search finds each one and the
    // position stays below k.
    for (std::size_t i = 0; i < y.size(); ++i)
        obj.position[i] = static_cast<std::size_t>(std::find(classes.begin(), classes.end(), y[i]) - classes.begin());
    const LbfgsResult res = lbfgs_minimise(obj, k * (d + 1), max_iter, tol);
    std::tie(multi_coef, multi_intercept) = unpack_multinomial(res.w, k, d);
    n_iter = res.count;
}

// Splits the flat parameter vector back into per-class weights and intercepts, using the block
// layout of MultinomialObjective.
std::pair<std::vector<std::vector<double>>, std::vector<double>> LogisticRegression::unpack_multinomial(
    const std::vector<double>& w, std::size_t k, std::size_t d) {
    std::pair<std::vector<std::vector<double>>, std::vector<double>> out;
    for (std::size_t c = 0; c < k; ++c) {
        const auto from = w.begin() + static_cast<std::ptrdiff_t>(c * (d + 1));
        out.first.emplace_back(from, from + static_cast<std::ptrdiff_t>(d));
        out.second.push_back(w[c * (d + 1) + d]);
    }
    return out;
}

std::vector<std::int32_t> LogisticRegression::predict(const std::vector<double>& x, std::size_t m,
                                                      std::size_t d) const {
    std::vector<std::int32_t> out;
    if (classes.empty()) return out;
    // Limits the output to the whole rows x really holds: 10 values with d = 3 and m = 5 give 3
    // labels. With d = 0 there is nothing to divide by, and the intercepts alone decide.
    const std::size_t rows = d == 0 ? m : std::min(m, x.size() / d);
    out.assign(rows, classes.front());
    auto label = [&](std::size_t i) {
        const double* row = x.data() + i * d;
        if (classes.size() == 2) {
            // A score of at least 0 means a probability of at least 0.5, so the sigmoid is not
            // needed. The shorter length keeps the product inside both arrays.
            const double z = linalg::dot8(row, coef.data(), std::min(d, coef.size())) + intercept;
            return z >= 0.0 ? classes[1] : classes[0];
        }
        const std::size_t lists = std::min({multi_coef.size(), multi_intercept.size(), classes.size()});
        double best = -std::numeric_limits<double>::infinity();
        std::int32_t pick = classes.front();
        for (std::size_t c = 0; c < lists; ++c) {
            const std::vector<double>& w = multi_coef[c];
            const double score = multi_intercept[c] + linalg::dot8(row, w.data(), std::min(d, w.size()));
            // The strict comparison gives ties to the earlier class and never lets a NaN score
            // win; if no score wins, the first class stands.
            if (score > best) {
                best = score;
                pick = classes[c];
            }
        }
        return pick;
    };
    // One chunk (few rows) runs on the calling thread without the pool.
    worker_pool::for_each_chunk(rows, POOLED_PREDICT, [&](std::size_t, std::size_t b, std::size_t e) {
        // Each row writes only its own element of out, which was sized beforehand, so the chunks
        // need no locking.
        for (std::size_t i = b; i < e; ++i) out[i] = label(i);
    });
    return out;
}

}  // namespace tarn::ml::linear
