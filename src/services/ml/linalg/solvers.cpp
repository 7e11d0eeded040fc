/*
 * Solves dense linear systems and least-squares problems, and finds leading singular triplets and
 * symmetric eigenpairs, over flat row-major matrices. Factoring and substitution are separate
 * steps: solve_spd hands the Cholesky factor to cholesky_solve, and qr_solve back-substitutes
 * through the R of qr_economy. svd_truncated extracts one component at a time and leans on those
 * already stored, while symeig rotates a private copy until it is nearly diagonal.
 */
#include "services/ml/linalg/solvers.h"

#include <algorithm>
#include <cmath>

#include "services/ml/linalg/kernels.h"

namespace tarn::ml::linalg {

namespace {

// An absolute cutoff, not scaled to the data: norms and pivots at or below it count as zero, and
// symeig skips off-diagonal entries smaller than it.
constexpr double TINY = 1e-15;
constexpr int POWER_PASSES = 100;
constexpr int JACOBI_SWEEPS = 100;

}  // namespace

// Builds L column by column with a = L·Lᵀ. Only the diagonal and lower triangle of `a` are read,
// and the upper triangle of the result stays zero.
std::optional<std::vector<double>> cholesky(const std::vector<double>& a, std::size_t n) {
    std::vector<double> l(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        double s = 0.0;
        for (std::size_t j = 0; j < i; ++j) s += l[i * n + j] * l[i * n + j];
        const double d = a[i * n + i] - s;
        // Not positive definite: {1, 2, 2, 1} gives l10 = 2, then d = 1 − 4 = −3.
        if (d <= 0.0) return std::nullopt;
        const double lii = std::sqrt(d);
        l[i * n + i] = lii;
        for (std::size_t k = i + 1; k < n; ++k) {
            double t = 0.0;
            for (std::size_t m = 0; m < i; ++m) t += l[k * n + m] * l[i * n + m];
            l[k * n + i] = (a[k * n + i] - t) / lii;
        }
    }
    return l;
}

// Solves L·z = b downwards, then Lᵀ·x = z upwards. The diagonal of `l` must be non-zero, which a
// factor from cholesky ensures.
void cholesky_solve(const std::vector<double>& l, std::size_t n, const double* b, double* x) {
    std::vector<double> z(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        double e = b[i];
        for (std::size_t j = 0; j < i; ++j) e -= l[i * n + j] * z[j];
        z[i] = e / l[i * n + i];
    }
    for (std::size_t i = n; i-- > 0;) {
        double e = z[i];
        // Column i of L below the diagonal serves as row i of Lᵀ, so no transpose is stored.
        for (std::size_t k = i + 1; k < n; ++k) e -= l[k * n + i] * x[k];
        x[i] = e / l[i * n + i];
    }
}

std::optional<std::vector<double>> solve_spd(const std::vector<double>& a, std::size_t n, const double* b) {
    auto l = cholesky(a, n);
    if (!l) return std::nullopt;
    std::vector<double> x(n, 0.0);
    cholesky_solve(*l, n, b, x.data());
    return x;
}

// Modified Gram-Schmidt: each column loses its projections on the earlier ones, then is scaled to
// unit length.
Qr qr_economy(const std::vector<double>& x, std::size_t rows, std::size_t cols) {
    Qr out;
    out.q.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(std::min(x.size(), rows * cols)));
    out.q.resize(rows * cols, 0.0);
    out.r.assign(cols * cols, 0.0);
    std::vector<double>& q = out.q;
    for (std::size_t i = 0; i < cols; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            double dot = 0.0;
            // Takes column i as already reduced by the earlier j, not the original column, which
            // limits the loss of orthogonality from rounding.
            for (std::size_t r = 0; r < rows; ++r) dot += q[r * cols + j] * q[r * cols + i];
            out.r[j * cols + i] = dot;
            for (std::size_t r = 0; r < rows; ++r) q[r * cols + i] -= q[r * cols + j] * dot;
        }
        double ss = 0.0;
        for (std::size_t r = 0; r < rows; ++r) ss += q[r * cols + i] * q[r * cols + i];
        const double norm = std::sqrt(ss);
        out.r[i * cols + i] = norm;
        // A column dependent on earlier ones leaves almost nothing here; dividing by that norm
        // would blow up rounding noise, so it stays unscaled.
        if (norm > TINY) {
            const double inv = 1.0 / norm;
            for (std::size_t r = 0; r < rows; ++r) q[r * cols + i] *= inv;
        }
    }
    return out;
}

// Least squares through R·w = Qᵀ·y.
std::vector<double> qr_solve(const std::vector<double>& x, std::size_t rows, std::size_t cols, const double* y) {
    const Qr qr = qr_economy(x, rows, cols);
    std::vector<double> q(cols, 0.0);
    for (std::size_t i = 0; i < cols; ++i) {
        double s = 0.0;
        for (std::size_t r = 0; r < rows; ++r) s += qr.q[r * cols + i] * y[r];
        q[i] = s;
    }
    std::vector<double> w(cols, 0.0);
    for (std::size_t i = cols; i-- > 0;) {
        double e = q[i];
        for (std::size_t k = i + 1; k < cols; ++k) e -= qr.r[i * cols + k] * w[k];
        const double pivot = qr.r[i * cols + i];
        // A negligible pivot gives its column weight 0. With both columns and y equal to (3, 4),
        // exact arithmetic gives R's diagonal as 5 and 0, so w = (1, 0).
        w[i] = std::fabs(pivot) > TINY ? e / pivot : 0.0;
    }
    return w;
}

double StartVectors::draw() { return static_cast<double>(gen_.next()) * 0x1p-64 - 0.5; }

namespace {

// Scales v to unit length when its norm is above 1e-15; the norm.
double normalise(std::vector<double>& v) {
    double ss = -0.0;
    for (double e : v) ss += e * e;
    const double norm = std::sqrt(ss);
    if (norm > TINY) {
        const double inv = 1.0 / norm;
        for (double& e : v) e *= inv;
    }
    return norm;
}

}  // namespace

// Power iteration alternating u = X·w and v = Xᵀ·u, one component after another, with at most
// min(rows, cols) components.
Svd svd_truncated(const std::vector<double>& x, std::size_t rows, std::size_t cols, std::size_t requested) {
    Svd out;
    const std::size_t k = std::min({cols, rows, requested});
    out.k = k;
    out.u.assign(rows * k, 0.0);
    out.s.assign(k, 0.0);
    out.vt.assign(k * cols, 0.0);
    StartVectors gen;
    std::vector<double> w(cols), u(rows), v(cols);
    for (std::size_t c = 0; c < k; ++c) {
        for (double& e : w) e = gen.draw();
        for (int pass = 0; pass < POWER_PASSES; ++pass) {
            mat_vec(x, rows, cols, w, u);
            // Without removing the stored components, the iteration would drift back to the
            // strongest one already found.
            for (std::size_t j = 0; j < c; ++j) {
                double p = 0.0;
                for (std::size_t r = 0; r < rows; ++r) p += u[r] * out.u[r * k + j];
                for (std::size_t r = 0; r < rows; ++r) u[r] -= out.u[r * k + j] * p;
            }
            normalise(u);
            // Strides 1 and cols present X as its transpose without a copy. A 64×64 matrix (4096
            // entries) goes this way, a 63×65 one (4095) takes the loop.
            if (rows * cols > 4095) {
                dense_mul(cols, rows, 1, x.data(), 1, cols, u.data(), 1, 1, v.data());
            } else {
                std::fill(v.begin(), v.end(), 0.0);
                for (std::size_t r = 0; r < rows; ++r)
                    for (std::size_t l = 0; l < cols; ++l) v[l] += x[r * cols + l] * u[r];
            }
            for (std::size_t j = 0; j < c; ++j) {
                double p = 0.0;
                for (std::size_t l = 0; l < cols; ++l) p += v[l] * out.vt[j * cols + l];
                for (std::size_t l = 0; l < cols; ++l) v[l] -= out.vt[j * cols + l] * p;
            }
            normalise(v);
            double diff = -0.0;
            for (std::size_t l = 0; l < cols; ++l) diff += std::fabs(w[l] - v[l]);
            if (diff < 1e-10) break;
            if (pass + 1 < POWER_PASSES) w = v;
        }
        // Recomputes u from the final v, so the singular value is the length of X·v for the very v
        // being stored.
        mat_vec(x, rows, cols, v, u);
        out.s[c] = normalise(u);
        for (std::size_t r = 0; r < rows; ++r) out.u[r * k + c] = u[r];
        for (std::size_t l = 0; l < cols; ++l) out.vt[c * cols + l] = v[l];
    }
    return out;
}

// Cyclic Jacobi rotations; `a` must be symmetric with both halves filled in.
Eigen symeig(const std::vector<double>& a, std::size_t n) {
    std::vector<double> m = a;
    m.resize(n * n, 0.0);
    std::vector<double> v(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) v[i * n + i] = 1.0;
    for (int sweep = 0; sweep < JACOBI_SWEEPS; ++sweep) {
        double g = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t k = i + 1; k < n; ++k) {
                const double e = std::fabs(m[i * n + k]);
                if (e > g) g = e;
            }
        // Stops once the largest off-diagonal magnitude is negligible; otherwise the sweep cap
        // ends the loop.
        if (g < 1e-14) break;
        for (std::size_t p = 0; p + 1 < n; ++p)
            for (std::size_t q = p + 1; q < n; ++q) {
                const double apq = m[p * n + q];
                if (std::fabs(apq) < TINY) continue;
                const double theta = (m[q * n + q] - m[p * n + p]) / (apq + apq);
                const double j = std::sqrt(theta * theta + 1.0);
                // The smaller root of t² + 2·theta·t − 1 = 0, written by sign so nothing cancels
                // and |t| ≤ 1. For {2, 1, 1, 2}, theta = 0 and t = 1, giving eigenvalues 1 and 3.
                const double t = theta >= 0.0 ? 1.0 / (theta + j) : -1.0 / (j - theta);
                m[p * n + p] = m[p * n + p] - apq * t;
                m[q * n + q] = m[q * n + q] + apq * t;
                // Set to exact zero rather than computed; later rotations may fill it again, hence
                // repeated sweeps.
                m[p * n + q] = m[q * n + p] = 0.0;
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                for (std::size_t r = 0; r < n; ++r) {
                    // The entries where rows and columns p and q cross were settled above;
                    // rotating them again would corrupt them.
                    if (r == p || r == q) continue;
                    const double x = m[r * n + p];
                    const double y = m[r * n + q];
                    m[r * n + p] = m[p * n + r] = c * x - s * y;
                    m[r * n + q] = m[q * n + r] = x * s + y * c;
                }
                // Accumulates the rotations, so column i of v ends as the eigenvector for diagonal
                // entry i.
                for (std::size_t r = 0; r < n; ++r) {
                    const double x = v[r * n + p];
                    const double y = v[r * n + q];
                    v[r * n + p] = c * x - s * y;
                    v[r * n + q] = x * s + y * c;
                }
            }
    }
    Eigen out;
    out.values.resize(n);
    // Values keep their diagonal order, unsorted; reordering them means moving the columns of
    // `vectors` alike.
    for (std::size_t i = 0; i < n; ++i) out.values[i] = m[i * n + i];
    out.vectors = std::move(v);
    return out;
}

}  // namespace tarn::ml::linalg
