// Dense products and column statistics over flat row-major matrices (element
// (i, j) of a matrix with c columns at i·c + j). Each kernel picks a plain
// loop, the process-wide worker pool or the dense multiply kernel by size; the
// plain and pooled paths fix their summation order, so their bits do not
// depend on how many threads took part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn::ml::linalg {

// The element count from which `mat_vec` and `mat_t_mat` go parallel, for a
// pool of `workers` threads: never with one, 65,536 with 2, 32,768 with 3 or
// 4, 8,192 with 5 to 8, 4,096 with more.
std::size_t parallel_threshold(std::size_t workers);
// The threshold of the process-wide pool.
std::size_t pool_threshold();

// Sum of x[i]·y[i] for i < t in eight interleaved partial sums, combined as
// (s3 + (s2 + (s0 + s1))) + (s7 + (s6 + (s5 + s4))); the rest after the last
// full group of eight goes to s0.
double dot8(const double* x, const double* y, std::size_t t);

// out[i] = row i · v over min(cols, v.size()) terms; out holds `rows` entries.
void mat_vec(const std::vector<double>& x, std::size_t rows, std::size_t cols, const std::vector<double>& v,
             std::vector<double>& out, std::size_t threshold);
void mat_vec(const std::vector<double>& x, std::size_t rows, std::size_t cols, const std::vector<double>& v,
             std::vector<double>& out);

// out[j] = Σ_i X[i][j]·v[i]; out holds cols entries, v at least rows.
void mat_t_vec(const double* x, std::size_t rows, std::size_t cols, const double* v, double* out);
// C = A·B (A rows_a×inner, B inner×cols_b).
void mat_mul(const double* a, std::size_t rows_a, std::size_t inner, const double* b, std::size_t cols_b, double* c);
// C = Aᵀ·B (A rows×cols_a, B rows×cols_b).
void mat_t_mul(const double* a, std::size_t rows, std::size_t cols_a, const double* b, std::size_t cols_b, double* c);
// G = XᵀX, cols×cols; G holds at least cols² entries.
void mat_t_mat(const double* x, std::size_t rows, std::size_t cols, double* g, std::size_t threshold);
void mat_t_mat(const double* x, std::size_t rows, std::size_t cols, double* g);

std::vector<double> col_means(const double* x, std::size_t rows, std::size_t cols);
// col_means(x, rows, cols), with mat_t_mat(x, rows, cols, g, threshold) into
// g: the same bits, the rows read once where both sum in blocks.
std::vector<double> col_means_and_gram(const double* x, std::size_t rows, std::size_t cols, double* g,
                                       std::size_t threshold);
// The mean of the rows as `shift` (one of the rows, so that values far from
// zero keep their digits once shifted) plus the returned rest, and in
// `centred_gram` (cols² entries, when not null) the sums of products of the
// rows' deviations from that mean: for data whose offset is large beside its
// spread, where XᵀX − n·m·mᵀ cancels. The deviations are summed as read, then
// corrected by their own column sums (the corrected two-pass sum), so an
// error of the rest's last digits does not reach the products.
std::vector<double> shifted_moments(const double* x, std::size_t rows, std::size_t cols, const double* shift,
                                    double* centred_gram);
// The rows' deviations, (x − shift) − rest, row-major.
std::vector<double> shifted_deviations(const double* x, std::size_t rows, std::size_t cols, const double* shift,
                                       const double* rest);
// Population deviations around `means` (at least cols of them), never below 1e-15.
std::vector<double> col_std(const double* x, std::size_t rows, std::size_t cols, const double* means);

// Distinct labels, ascending.
std::vector<std::int32_t> discover_classes(const std::vector<std::int32_t>& labels);

// The dense multiply kernel: C ← A·B for an m×k A and a k×n B given with row
// and column strides, C row-major m×n (overwritten). Its summation order is
// its own; with an inner dimension k of at most DENSE_CHUNK, every entry sums
// its products in inner order from zero, as a plain loop does.
constexpr std::size_t DENSE_CHUNK = 8192;  // inner rows per task of the dense kernel
void dense_mul(std::size_t m, std::size_t k, std::size_t n, const double* a, std::size_t a_row, std::size_t a_col,
               const double* b, std::size_t b_row, std::size_t b_col, double* c);

// How many products went to the dense kernel since the process started (lets
// tests see which path a kernel took).
std::uint64_t dense_runs();

}  // namespace tarn::ml::linalg
