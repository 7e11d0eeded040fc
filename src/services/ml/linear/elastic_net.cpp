/*
 * Copies x into a column-by-column matrix z, standardised when an intercept is fitted, and runs
 * coordinate descent over its columns. A step needs the column's product with the current
 * residual: Gram mode derives it from products formed once beforehand, while the other mode keeps
 * r equal to the target minus z·w and must update it after each applied change. Weights are then
 * scaled back to the units of x. Chunk sizes depend on n alone and partial sums are added in chunk
 * order, so the thread count does not change the rounding.
 */
#include "services/ml/linear/elastic_net.h"

#include <algorithm>
#include <cmath>

#include "core/worker_pool.h"
#include "services/ml/linalg/kernels.h"

namespace tarn::ml::linear {

namespace worker_pool = core::worker_pool;

namespace {

constexpr double TINY = 1e-15;
constexpr std::size_t POOLED_CELLS = 100000;  // standardise and copy on the pool from here
constexpr std::size_t POOLED_ROWS = 50000;    // dot products and residual updates from here
constexpr std::size_t MIN_CHUNK_ROWS = 8192;
constexpr std::size_t GRAM_BLOCK_ROWS = 4096;

// An eighth of the rows, rounded up, but at least MIN_CHUNK_ROWS: 100000 rows give 12500 per
// chunk, while 50000 would give 6250 and are raised to 8192.
std::size_t row_chunk(std::size_t n) { return std::max((n + 7) / 8, MIN_CHUNK_ROWS); }

// Each chunk writes its own slot of part, so the tasks share no accumulator. The split rounds
// differently from one long dot4, so moving POOLED_ROWS can change the last bits of a fit.
double column_dot(const double* z, const double* r, std::size_t n) {
    if (n < POOLED_ROWS) return dot4(z, r, n);
    const std::size_t chunk = row_chunk(n);
    std::vector<double> part(worker_pool::chunk_count(n, chunk), 0.0);
    worker_pool::for_each_chunk(
        n, chunk, [&](std::size_t c, std::size_t b, std::size_t e) { part[c] = dot4(z + b, r + b, e - b); });
    double s = 0.0;
    for (double v : part) s += v;
    return s;
}

// Restores r = target − z·w after one weight has moved by delta. Chunks cover disjoint rows, so
// they can run in any order.
void residual_update(const double* z, double* r, std::size_t n, double delta) {
    auto run = [&](std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i) r[i] = r[i] - z[i] * delta;
    };
    if (n < POOLED_ROWS) run(0, n);
    else worker_pool::for_each_chunk(n, row_chunk(n), [&](std::size_t, std::size_t b, std::size_t e) { run(b, e); });
}

}  // namespace

double dot4(const double* a, const double* b, std::size_t n) {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 = a[i] * b[i] + s0;
        s1 = a[i + 1] * b[i + 1] + s1;
        s2 = a[i + 2] * b[i + 2] + s2;
        s3 = a[i + 3] * b[i + 3] + s3;
    }
    for (; i < n; ++i) s0 = a[i] * b[i] + s0;
    return ((s0 + s1) + s2) + s3;
}

void ElasticNet::fit_resumable(const std::vector<double>& x, std::size_t n, std::size_t p,
                               const std::vector<double>& y) {
    // n must be at least 1, since this factor scales the means and each step.
    const double inv_n = 1.0 / static_cast<double>(n);
    std::vector<double> z(n * p);
    std::vector<double> r(n);
    std::vector<double> mean, sd;
    double y_mean = 0.0;
    // Transposes while it fills: column j lies contiguously at z[j·n], which lets dot4 run over it
    // directly. A task writes whole columns, so no two tasks touch the same one.
    auto fill_columns = [&](auto&& value) {
        auto column = [&](std::size_t j) {
            double* zj = z.data() + j * n;
            for (std::size_t i = 0; i < n; ++i) zj[i] = value(x[i * p + j], j);
        };
        if (n * p >= POOLED_CELLS)
            worker_pool::for_each_chunk(p, 1, [&](std::size_t, std::size_t b, std::size_t e) {
                for (std::size_t j = b; j < e; ++j) column(j);
            });
        else
            for (std::size_t j = 0; j < p; ++j) column(j);
    };
    if (fit_intercept) {
        mean = linalg::col_means(x.data(), n, p);
        sd = linalg::col_std(x.data(), n, p, mean.data());
        // Negative zero is the exact identity of addition; starting from 0.0 would turn a sum of
        // negative zeros into a positive one.
        double sum = -0.0;
        for (std::size_t i = 0; i < n; ++i) sum += y[i];
        y_mean = sum * inv_n;
        std::vector<double> inv_sd(p);
        for (std::size_t j = 0; j < p; ++j) inv_sd[j] = 1.0 / sd[j];
        fill_columns([&](double v, std::size_t j) { return (v - mean[j]) * inv_sd[j]; });
        for (std::size_t i = 0; i < n; ++i) r[i] = y[i] - y_mean;
    } else {
        fill_columns([](double v, std::size_t) { return v; });
        for (std::size_t i = 0; i < n; ++i) r[i] = y[i];
    }
    std::vector<double> s(p);
    // Squared column norms, the curvature of each step when there is no Gram matrix.
    for (std::size_t j = 0; j < p; ++j) s[j] = dot4(z.data() + j * n, z.data() + j * n, n);
    const double l1 = alpha * l1_ratio;
    const double l2 = (1.0 - l1_ratio) * alpha;

    // A Gram step costs p operations instead of n, which pays once the matrix is built. With p =
    // 20 the mode starts at 10000 rows.
    const bool gram = p <= GRAM_MAX_FEATURES && n * p >= GRAM_MIN_CELLS;
    std::vector<double> g, b;
    if (gram) {
        const std::size_t block = std::min(n, GRAM_BLOCK_ROWS);
        const std::size_t blocks = worker_pool::chunk_count(n, block);
        std::vector<std::vector<double>> pg(blocks), pb(blocks);
        worker_pool::for_each_chunk(n, block, [&](std::size_t c, std::size_t begin, std::size_t end) {
            pg[c].assign(p * p, 0.0);
            pb[c].assign(p, 0.0);
            const std::size_t len = end - begin;
            for (std::size_t j = 0; j < p; ++j) {
                const double* zj = z.data() + j * n + begin;
                for (std::size_t l = j; l < p; ++l) pg[c][j * p + l] = dot4(zj, z.data() + l * n + begin, len);
                // r still holds the untouched target here, so b becomes zᵀ·target. Gram mode never
                // updates r afterwards.
                pb[c][j] = dot4(zj, r.data() + begin, len);
            }
        });
        g.assign(p * p, 0.0);
        b.assign(p, 0.0);
        for (std::size_t c = 0; c < blocks; ++c)
            for (std::size_t j = 0; j < p; ++j) {
                for (std::size_t l = j; l < p; ++l) g[j * p + l] += pg[c][j * p + l];
                b[j] += pb[c][j];
            }
        // The blocks filled only l ≥ j, but a sweep reads the full row j, so the lower half has to
        // be mirrored first.
        for (std::size_t j = 0; j < p; ++j)
            for (std::size_t l = j + 1; l < p; ++l) g[l * p + j] = g[j * p + l];
    }

    std::vector<double> w(p, 0.0);
    for (std::uint64_t k = 1; k <= max_iter; ++k) {
        double max_change = 0.0;
        for (std::size_t j = 0; j < p; ++j) {
            const double* zj = z.data() + j * n;
            double norm, rho;
            if (gram) {
                norm = g[j * p + j];
                // A column that is practically zero keeps weight 0; dividing by its norm could be
                // 0/0 when l2 is 0.
                if (norm < TINY) continue;
                double sum = 0.0;
                for (std::size_t l = 0; l < p; ++l) sum += g[j * p + l] * w[l];
                // b[j] − sum is the column's product with the residual. Adding norm·w[j] puts the
                // column's own contribution back, as if its weight were 0.
                rho = (norm * w[j] + (b[j] - sum)) * inv_n;
            } else {
                norm = s[j];
                if (norm < TINY) continue;
                rho = (norm * w[j] + column_dot(zj, r.data(), n)) * inv_n;
            }
            // Soft threshold: with l1 = 0.5, a rho of 0.8 gives 0.3, −0.8 gives −0.3, and 0.2
            // gives exactly 0, which is how features drop out.
            double t = 0.0;
            if (rho > l1) t = rho - l1;
            else if (-l1 > rho) t = rho + l1;
            const double w_new = t / (norm * inv_n + l2);
            const double delta = w_new - w[j];
            // Smaller changes are dropped from w and r alike, so the two stay consistent. A NaN
            // delta fails the test too.
            if (std::fabs(delta) > TINY) {
                w[j] = w_new;
                if (!gram) residual_update(zj, r.data(), n, delta);
                max_change = std::max(max_change, std::fabs(delta));
            }
        }
        n_iter = k;
        if (tol > max_change) break;
        // A sweep that applied no change leaves w and r as they were, so every
        // later sweep repeats it exactly: they are counted without being run
        // (a tol of 0 with a huge max_iter would otherwise spin for nothing).
        if (max_change == 0.0) {
            n_iter = max_iter;
            break;
        }
    }
    if (fit_intercept) {
        coef.assign(p, 0.0);
        // (v − mean) / sd · w equals v · (w / sd) − mean · (w / sd), so the weight takes the
        // division and the intercept absorbs the mean part.
        for (std::size_t j = 0; j < p; ++j) coef[j] = w[j] / sd[j];
        intercept = y_mean - linalg::dot8(coef.data(), mean.data(), p);
    } else {
        coef = std::move(w);
        intercept = 0.0;
    }
}

}  // namespace tarn::ml::linear
