// PCA and truncated SVD. PCA picks one of three fitting paths by the shape of
// the data: the eigen-decomposition of the covariance matrix (tall data of
// fewer than 200 columns), a power-iteration SVD of the centred rows, or a
// randomized range finder followed by the SVD of a small matrix (wide data
// where few components are wanted). Truncated SVD decomposes XᵀX of the
// uncentred rows. No sign is normalised: each component keeps the sign its
// fixed-start solver gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarn::ml::decomposition {

enum class PcaPath : std::uint8_t { Covariance, Full, Randomized };

// Exact paths when n < 4d, d < 200 or 3k ≥ d (full for n < 4d, covariance
// otherwise); the randomized path else.
PcaPath choose_path(std::size_t n, std::size_t d, std::size_t k);

// Eigen-indices by eigenvalue, largest first; NaN last as one group, equal
// values in index order.
std::vector<std::size_t> descending_order(const std::vector<double>& values);

struct PCA {
    std::vector<double> components;  // k rows of d values
    std::vector<double> explained_variance;
    std::vector<double> explained_variance_ratio;
    std::vector<double> singular_values;
    std::vector<double> mean;
    std::string svd_solver = "auto";
    std::vector<double> mean_projection;  // mean · component row i
    // For data far from zero beside its spread: the mean as the first row
    // (`shift`) plus the rest (`centre`), and each row projected as its
    // deviation from them.
    bool far = false;
    std::vector<double> shift;
    std::vector<double> centre;
    std::uint64_t n_components = 2;       // as asked, not clamped
    std::size_t n_features = 0;
    bool whiten = false;
    std::size_t k = 0;  // min(n_components, n, d)
    PcaPath path = PcaPath::Covariance;

    void fit(const double* x, std::size_t n, std::size_t d);
    // The same fit of rows not known to be finite: false, the model unfit,
    // when a column's sum is no finite number (a NaN or an infinity among the
    // values, or sums beyond the largest double).
    bool fit_if_finite(const double* x, std::size_t n, std::size_t d);
    // rows × k: row · component − mean projection.
    std::vector<double> transform(const double* x, std::size_t rows) const;
    // Whether each row of `transform` is made alone, the same bits in any
    // piece of rows: up to 8,192 features (a wider product sums in pieces
    // that depend on the row count).
    bool by_rows() const;
    // Rows [begin, end) of `transform(x, …)`, k values a row into `into`; for
    // a model `by_rows`.
    void transform_rows(const double* x, std::size_t begin, std::size_t end, double* into) const;

private:
    bool fit_rows(const double* x, std::size_t n, std::size_t d, bool only_finite);
};

struct TruncatedSVD {
    std::vector<double> components;  // k rows of d values
    std::vector<double> singular_values;
    std::uint64_t n_components = 2;
    std::size_t n_features = 0;
    std::size_t k = 0;

    void fit(const double* x, std::size_t n, std::size_t d);
    // rows × k: row · component, no centring.
    std::vector<double> transform(const double* x, std::size_t rows) const;
};

}  // namespace tarn::ml::decomposition
