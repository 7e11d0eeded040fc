// Factorisations and eigen-solvers over flat row-major matrices. All are
// deterministic (the same bits on every run and thread count) and report
// failure only by returning nothing; the caller picks the fallback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "services/ml/generators.h"

namespace tarn::ml::linalg {

// Lower Cholesky factor of the symmetric A (only its lower triangle is read);
// nothing as soon as a pivot is not positive.
std::optional<std::vector<double>> cholesky(const std::vector<double>& a, std::size_t n);
// Solves L·Lᵀ·x = b; b and x hold at least n entries.
void cholesky_solve(const std::vector<double>& l, std::size_t n, const double* b, double* x);
std::optional<std::vector<double>> solve_spd(const std::vector<double>& a, std::size_t n, const double* b);

struct Qr {
    std::vector<double> q;  // rows×cols
    std::vector<double> r;  // cols×cols, upper triangular
};
// Thin QR by modified Gram–Schmidt; a column whose norm is at most 1e-15 is
// left unnormalised.
Qr qr_economy(const std::vector<double>& x, std::size_t rows, std::size_t cols);
// Least-squares w of X·w ≈ y; vanishing pivots give coefficient 0.
std::vector<double> qr_solve(const std::vector<double>& x, std::size_t rows, std::size_t cols, const double* y);

struct Svd {
    std::vector<double> u;   // rows×k
    std::vector<double> s;   // k, in the order found
    std::vector<double> vt;  // k×cols
    std::size_t k = 0;
};
Svd svd_truncated(const std::vector<double>& x, std::size_t rows, std::size_t cols, std::size_t requested);

// The start-vector generator of `svd_truncated`: xorshift from 0x0123456789ABCDEF,
// each draw in [-0.5, 0.5].
class StartVectors {
public:
    double draw();

private:
    XorShiftGenerator gen_{0x0123456789ABCDEFULL};
};

struct Eigen {
    std::vector<double> values;   // diagonal order, unsorted
    std::vector<double> vectors;  // n×n, column i the vector of value i
};
Eigen symeig(const std::vector<double>& a, std::size_t n);

}  // namespace tarn::ml::linalg
