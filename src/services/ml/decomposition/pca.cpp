#include "services/ml/decomposition/pca.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kit/double_pair.h"
#include "services/ml/generators.h"
#include "services/ml/linalg/kernels.h"
#include "services/ml/linalg/pieces.h"
#include "services/ml/linalg/solvers.h"

namespace tarn::ml::decomposition {

namespace {

// XᵀX sums its rows serially or in fixed blocks by this size alone, never by
// the number of workers, so the components have the same bits everywhere.
constexpr std::size_t GRAM_THRESHOLD = 32768;
constexpr std::size_t PARALLEL_CENTRING = 100000;  // values
constexpr std::size_t PARALLEL_SQUARES = 200000;   // values
constexpr std::size_t DENSE_PROJECTION = 200000;   // multiply-adds
constexpr std::size_t SQUARES_GRANULE = 256;       // rows
constexpr std::size_t SQUARES_PIECES = 64;
constexpr double TWO_PI = 6.283185307179586;

std::vector<double> centred(const double* x, std::size_t n, std::size_t d, const std::vector<double>& mean,
                            bool parallel) {
    std::vector<double> xc(n * d);
    auto run = [&](std::size_t b, std::size_t e) {
        for (std::size_t r = b; r < e; ++r)
            for (std::size_t j = 0; j < d; ++j) xc[r * d + j] = x[r * d + j] - mean[j];
    };
    if (parallel && n * d >= PARALLEL_CENTRING) linalg::over_rows(n, 256, run);
    else run(0, n);
    return xc;
}

double squares_serial(const std::vector<double>& v) {
    double s = 0.0;
    for (double e : v) s += e * e;
    return s;
}

// The sum of squares of the rows: serial below 200,000 values, else each row's
// own sum, rows gathered in fixed pieces combined pairwise.
double squares_pieces(const std::vector<double>& xc, std::size_t n, std::size_t d) {
    if (n * d < PARALLEL_SQUARES) return squares_serial(xc);
    return linalg::pairwise_pieces(
        n, SQUARES_GRANULE, SQUARES_PIECES, 0.0,
        [&](double& into, std::size_t b, std::size_t e) {
            for (std::size_t r = b; r < e; ++r) {
                double row = 0.0;
                for (std::size_t j = 0; j < d; ++j) row += xc[r * d + j] * xc[r * d + j];
                into += row;
            }
        },
        [](double& into, const double& from) { into += from; });
}

// The Gaussian test matrix of the range finder, row-major in draw order.
std::vector<double> test_matrix(std::size_t rows, std::size_t cols) {
    MixGenerator gen(0x9E3779B97F4A7C15ULL);
    auto uniform = [&] { return static_cast<double>(gen.next() >> 11) * 0x1p-53; };
    std::vector<double> omega(rows * cols);
    std::size_t i = 0;
    for (; i + 1 < omega.size(); i += 2) {
        const double u1 = uniform();
        const double u2 = uniform();
        const double r = std::sqrt(-2.0 * std::log(std::max(u1, 1e-300)));
        const double theta = TWO_PI * u2;
        omega[i] = r * std::cos(theta);
        omega[i + 1] = r * std::sin(theta);
    }
    if (i < omega.size()) omega[i] = uniform() - 0.5;
    return omega;
}

std::vector<double> gram(const double* x, std::size_t n, std::size_t d) {
    std::vector<double> g(d * d, 0.0);
    linalg::mat_t_mat(x, n, d, g.data(), GRAM_THRESHOLD);
    return g;
}

// rows × k products of the rows with the component rows.
std::vector<double> project(const double* x, std::size_t rows, std::size_t d, const std::vector<double>& components,
                            std::size_t k) {
    std::vector<double> out(rows * k, 0.0);
    if (rows == 0 || k == 0) return out;
    if (rows * k * d >= DENSE_PROJECTION) {
        linalg::dense_mul(rows, d, k, x, d, 1, components.data(), 1, d, out.data());
        return out;
    }
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t i = 0; i < k; ++i) {
            double s = 0.0;
            for (std::size_t j = 0; j < d; ++j) s += x[r * d + j] * components[i * d + j];
            out[r * k + i] = s;
        }
    return out;
}

// Whether a column's mean is so far from zero beside its spread that the
// sums of squares about zero lose the digits of the spread: a mean beyond
// a thousand deviations (beyond it the sums lose more than six of their
// digits). The covariance path reads the deviations off XᵀX (held in
// `gram`); the others from the rows themselves, the largest distance of the
// first rows from the mean (the mean of a constant column is always far).
bool offset_beyond_spread(const double* x, std::size_t n, std::size_t d, const std::vector<double>& mean,
                          const std::vector<double>& gram) {
    const double dn = static_cast<double>(n);
    for (std::size_t j = 0; j < d; ++j) {
        const double m = mean[j];
        if (m == 0.0) continue;
        double spread2 = 0.0;
        if (!gram.empty()) {
            spread2 = (gram[j * d + j] - (m * dn) * m) / dn;
        } else {
            for (std::size_t r = 0; r < std::min<std::size_t>(n, 64); ++r)
                spread2 = std::max(spread2, (x[r * d + j] - m) * (x[r * d + j] - m));
        }
        if (!(m * m <= 1e6 * spread2)) return true;
    }
    return false;
}

}  // namespace

PcaPath choose_path(std::size_t n, std::size_t d, std::size_t k) {
    const bool exact = n < 4 * d || d < 200 || 3 * k >= d;
    if (!exact) return PcaPath::Randomized;
    return n < 4 * d ? PcaPath::Full : PcaPath::Covariance;
}

std::vector<std::size_t> descending_order(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool na = std::isnan(values[a]);
        const bool nb = std::isnan(values[b]);
        if (na || nb) return !na && nb;
        return values[a] > values[b];
    });
    return order;
}

void PCA::fit(const double* x, std::size_t n, std::size_t d) { fit_rows(x, n, d, false); }

bool PCA::fit_if_finite(const double* x, std::size_t n, std::size_t d) { return fit_rows(x, n, d, true); }

bool PCA::fit_rows(const double* x, std::size_t n, std::size_t d, bool only_finite) {
    n_features = d;
    k = static_cast<std::size_t>(std::min<std::uint64_t>({n_components, n, d}));
    path = choose_path(n, d, k);
    // The covariance path reads the rows once for the means and XᵀX.
    std::vector<double> c;
    if (k > 0 && path == PcaPath::Covariance) {
        c.resize(d * d);
        mean = linalg::col_means_and_gram(x, n, d, c.data(), GRAM_THRESHOLD);
    } else {
        mean = linalg::col_means(x, n, d);
    }
    // A NaN or an infinity among the values leaves its column's sum so.
    if (only_finite && !std::all_of(mean.begin(), mean.end(), [](double m) { return std::isfinite(m); })) return false;
    const double s = static_cast<double>(std::max<std::size_t>(n, 2) - 1);
    // Data far from zero beside its spread is taken again, shifted by its
    // first row: there XᵀX − n·m·mᵀ would cancel away the variance, and the
    // mean alone would round off what sets the rows apart.
    far = k > 0 && offset_beyond_spread(x, n, d, mean, c);
    shift.clear();
    centre.clear();
    if (far) {
        shift.assign(x, x + d);
        centre = linalg::shifted_moments(x, n, d, shift.data(), path == PcaPath::Covariance ? c.data() : nullptr);
        for (std::size_t j = 0; j < d; ++j) mean[j] = shift[j] + centre[j];
    }
    components.assign(k * d, 0.0);
    explained_variance.assign(k, 0.0);
    explained_variance_ratio.assign(k, 0.0);
    singular_values.assign(k, 0.0);
    if (k > 0) {
        if (path == PcaPath::Covariance) {
            const double dn = static_cast<double>(n);
            const double inv = 1.0 / s;
            for (std::size_t a = 0; a < d; ++a)
                for (std::size_t b = 0; b < d; ++b)
                    c[a * d + b] = far ? c[a * d + b] * inv : (c[a * d + b] - (mean[a] * dn) * mean[b]) * inv;
            double trace = 0.0;
            for (std::size_t a = 0; a < d; ++a) trace += c[a * d + a];
            const double total = std::max(trace, 1e-15);
            const linalg::Eigen eig = linalg::symeig(c, d);
            const std::vector<std::size_t> order = descending_order(eig.values);
            for (std::size_t i = 0; i < k; ++i) {
                const std::size_t j = order[i];
                for (std::size_t r = 0; r < d; ++r) components[i * d + r] = eig.vectors[r * d + j];
                explained_variance[i] = std::max(eig.values[j], 0.0);
                singular_values[i] = std::sqrt(explained_variance[i] * s);
                explained_variance_ratio[i] = explained_variance[i] / total;
            }
        } else {
            const bool randomized = path == PcaPath::Randomized;
            const std::vector<double> xc = far ? linalg::shifted_deviations(x, n, d, shift.data(), centre.data())
                                               : centred(x, n, d, mean, randomized);
            linalg::Svd svd;
            if (!randomized) {
                svd = linalg::svd_truncated(xc, n, d, k);
            } else {
                const std::size_t l = std::min({d, n, k + std::min<std::size_t>(10, d - k)});
                const std::vector<double> omega = test_matrix(d, l);
                std::vector<double> y(n * l), z(d * l);
                linalg::mat_mul(xc.data(), n, d, omega.data(), l, y.data());
                const int passes = n < 10 * d ? 6 : 4;
                for (int it = 0; it < passes; ++it) {
                    const linalg::Qr q = linalg::qr_economy(y, n, l);
                    linalg::mat_t_mul(xc.data(), n, d, q.q.data(), l, z.data());
                    const linalg::Qr q2 = linalg::qr_economy(z, d, l);
                    linalg::mat_mul(xc.data(), n, d, q2.q.data(), l, y.data());
                }
                const linalg::Qr q = linalg::qr_economy(y, n, l);
                std::vector<double> small(l * d);
                linalg::mat_t_mul(q.q.data(), n, l, xc.data(), d, small.data());
                svd = linalg::svd_truncated(small, l, d, k);
            }
            const double total = std::max((randomized ? squares_pieces(xc, n, d) : squares_serial(xc)) / s, 1e-15);
            for (std::size_t i = 0; i < k; ++i) {
                std::copy_n(svd.vt.begin() + static_cast<std::ptrdiff_t>(i * d), d,
                            components.begin() + static_cast<std::ptrdiff_t>(i * d));
                singular_values[i] = svd.s[i];
                explained_variance[i] = svd.s[i] * svd.s[i] / s;
                explained_variance_ratio[i] = explained_variance[i] / total;
            }
        }
    }
    mean_projection.assign(k, 0.0);
    for (std::size_t i = 0; i < k; ++i) {
        double dot = 0.0;
        for (std::size_t j = 0; j < d; ++j) dot += mean[j] * components[i * d + j];
        mean_projection[i] = dot;
    }
    return true;
}

bool PCA::by_rows() const { return n_features <= linalg::DENSE_CHUNK; }

void PCA::transform_rows(const double* x, std::size_t begin, std::size_t end, double* into) const {
    // Each value is the row's products with the component summed in feature
    // order from zero, as every form of the product sums it up to 8,192
    // features. Eight rows go side by side, two components to a register
    // (their values interleaved feature by feature), so that sixteen sums
    // advance together; each lane adds exactly what the one-number loop adds.
    const std::size_t d = n_features;
    const std::size_t pairs = k / 2;
    std::vector<double> woven(pairs * 2 * d);
    for (std::size_t p = 0; p < pairs; ++p)
        for (std::size_t j = 0; j < d; ++j) {
            woven[(p * d + j) * 2] = components[(2 * p) * d + j];
            woven[(p * d + j) * 2 + 1] = components[(2 * p + 1) * d + j];
        }
    if (far) {
        // Each row's deviations from the mean, shifted first (see `fit`).
        for (std::size_t r = begin; r < end; ++r)
            for (std::size_t i = 0; i < k; ++i) {
                double sum = 0.0;
                for (std::size_t j = 0; j < d; ++j)
                    sum += ((x[r * d + j] - shift[j]) - centre[j]) * components[i * d + j];
                into[(r - begin) * k + i] = sum;
            }
        return;
    }
    auto one = [&](std::size_t r, std::size_t i) {
        double sum = 0.0;
        for (std::size_t j = 0; j < d; ++j) sum += x[r * d + j] * components[i * d + j];
        into[(r - begin) * k + i] = sum - mean_projection[i];
    };
    constexpr std::size_t ROWS = 8;
    std::size_t r = begin;
    for (; r + ROWS <= end; r += ROWS) {
        const double* row = x + r * d;
        double* to = into + (r - begin) * k;
        for (std::size_t p = 0; p < pairs; ++p) {
            const double* c = woven.data() + p * d * 2;
            kit::DoublePair sum[ROWS] = {};
            for (std::size_t j = 0; j < d; ++j) {
                const kit::DoublePair both = kit::load_pair(c + 2 * j);
#pragma GCC unroll 8
                for (std::size_t q = 0; q < ROWS; ++q) sum[q] += kit::both(row[q * d + j]) * both;
            }
            for (std::size_t q = 0; q < ROWS; ++q) {
                to[q * k + 2 * p] = sum[q][0] - mean_projection[2 * p];
                to[q * k + 2 * p + 1] = sum[q][1] - mean_projection[2 * p + 1];
            }
        }
        if (k % 2 == 1) {
            const double* c = components.data() + (k - 1) * d;
            double sum[ROWS] = {};
            for (std::size_t j = 0; j < d; ++j)
#pragma GCC unroll 8
                for (std::size_t q = 0; q < ROWS; ++q) sum[q] += row[q * d + j] * c[j];
            for (std::size_t q = 0; q < ROWS; ++q) to[q * k + k - 1] = sum[q] - mean_projection[k - 1];
        }
    }
    for (; r < end; ++r)
        for (std::size_t i = 0; i < k; ++i) one(r, i);
}

std::vector<double> PCA::transform(const double* x, std::size_t rows) const {
    const bool large = rows * k * n_features >= DENSE_PROJECTION;
    if (by_rows()) {
        std::vector<double> out(rows * k);
        linalg::over_rows(rows, large ? 256 : 0, [&](std::size_t b, std::size_t e) {
            transform_rows(x, b, e, out.data() + b * k);
        });
        return out;
    }
    if (far) {
        const std::vector<double> e = linalg::shifted_deviations(x, rows, n_features, shift.data(), centre.data());
        return project(e.data(), rows, n_features, components, k);
    }
    std::vector<double> out = project(x, rows, n_features, components, k);
    auto subtract = [&](std::size_t b, std::size_t e) {
        for (std::size_t r = b; r < e; ++r)
            for (std::size_t i = 0; i < k; ++i) out[r * k + i] -= mean_projection[i];
    };
    if (large) linalg::over_rows(rows, 256, subtract);
    else subtract(0, rows);
    return out;
}

void TruncatedSVD::fit(const double* x, std::size_t n, std::size_t d) {
    n_features = d;
    k = static_cast<std::size_t>(std::min<std::uint64_t>({n_components, n, d}));
    components.assign(k * d, 0.0);
    singular_values.assign(k, 0.0);
    if (k == 0) return;
    const linalg::Eigen eig = linalg::symeig(gram(x, n, d), d);
    const std::vector<std::size_t> order = descending_order(eig.values);
    for (std::size_t i = 0; i < k; ++i) {
        const std::size_t j = order[i];
        for (std::size_t r = 0; r < d; ++r) components[i * d + r] = eig.vectors[r * d + j];
        singular_values[i] = std::sqrt(std::max(eig.values[j], 0.0));
    }
}

std::vector<double> TruncatedSVD::transform(const double* x, std::size_t rows) const {
    return project(x, rows, n_features, components, k);
}

}  // namespace tarn::ml::decomposition
