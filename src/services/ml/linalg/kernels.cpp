#include "services/ml/linalg/kernels.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/hw_profile.h"
#include "core/worker_pool.h"
#include "kit/double_pair.h"


namespace tarn::ml::linalg {

namespace worker_pool = core::worker_pool;

namespace {

constexpr std::size_t SMALL_PRODUCT = 4095;   // multiply-adds; above it the dense kernel
constexpr std::size_t STATS_CELLS = 99999;    // cells; above it the pool
constexpr std::size_t STATS_BLOCK = 4096;     // rows per block of the column statistics
constexpr std::size_t MAT_VEC_PIECE = 2048;   // output entries per pooled piece
constexpr std::size_t GRAM_BLOCK = 2048;      // rows per pooled block of XᵀX
constexpr std::size_t GRAM_KERNEL_COLS = 64;  // above it XᵀX may go to the dense kernel

std::atomic<std::uint64_t> DENSE_RUNS{0};

// Upper triangle (with the diagonal) of XᵀX over rows [begin, end), added to
// g: each entry g[i][j] adds x[r][j] · x[r][i] row by row, in row order.
//
// The entries are taken a tile at a time (two rows of g by up to eight
// columns), each tile held in registers while it runs over all the rows, so
// the tile's sums advance side by side instead of each waiting on the one
// before and on a store. Every entry still adds the same products in the same
// order: the answer is the same to the bit as adding row by row.
using kit::DoublePair;

// Rows i0 and i1 of g by the N·W columns from j0 (N vectors V of W lanes),
// over the rows; only the entries on or above the diagonal are written back.
template <class V, std::size_t N>
[[gnu::always_inline]] inline void gram_tile_of(const double* x, std::size_t cols, std::size_t begin, std::size_t end,
                                                std::size_t i0, std::size_t i1, std::size_t j0, double* g) {
    constexpr std::size_t W = sizeof(V) / sizeof(double);
    auto load = [](const double* p) {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    V acc0[N], acc1[N];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < N; ++k) {
        acc0[k] = load(g + i0 * cols + j0 + W * k);
        acc1[k] = load(g + i1 * cols + j0 + W * k);
    }
    for (std::size_t r = begin; r < end; ++r) {
        const double* row = x + r * cols;
        const double a0 = row[i0], a1 = row[i1];  // taken to every lane
#pragma GCC unroll 8
        for (std::size_t k = 0; k < N; ++k) {
            const V v = load(row + j0 + W * k);
            acc0[k] += v * a0;
            acc1[k] += v * a1;
        }
    }
    double out0[W * N], out1[W * N];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < N; ++k) {
        std::memcpy(out0 + W * k, &acc0[k], sizeof(V));
        std::memcpy(out1 + W * k, &acc1[k], sizeof(V));
    }
    for (std::size_t c = 0; c < W * N; ++c) {
        if (j0 + c >= i0) g[i0 * cols + j0 + c] = out0[c];
        if (i1 != i0 && j0 + c >= i1) g[i1 * cols + j0 + c] = out1[c];
    }
}

template <std::size_t PAIRS>
void gram_tile(const double* x, std::size_t cols, std::size_t begin, std::size_t end, std::size_t i0, std::size_t i1,
               std::size_t j0, double* g) {
    gram_tile_of<DoublePair, PAIRS>(x, cols, begin, end, i0, i1, j0, g);
}

// Rows of x per pass of the tiles: a piece that stays in the first-level cache
// while every tile reads it.
constexpr std::size_t GRAM_PIECE_BYTES = 24 * 1024;

void gram_piece(const double* x, std::size_t cols, std::size_t begin, std::size_t end, double* g, bool wide);

#if defined(__x86_64__)
// The tile of `gram_tile` four columns to a register where the processor has
// them: each lane still adds x[r][j] · x[r][i] in row order, a multiply then
// an add, so the entries are the same to the bit.
using DoubleQuad = double __attribute__((vector_size(32)));

template <std::size_t QUADS>
__attribute__((target("avx"))) void gram_tile_wide(const double* x, std::size_t cols, std::size_t begin,
                                                   std::size_t end, std::size_t i0, std::size_t i1, std::size_t j0,
                                                   double* g) {
    gram_tile_of<DoubleQuad, QUADS>(x, cols, begin, end, i0, i1, j0, g);
}
#endif

bool wide_gram() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx");
#else
    return false;
#endif
}

void gram_upper(const double* x, std::size_t cols, std::size_t begin, std::size_t end, double* g) {
    static const bool wide = wide_gram();
    const std::size_t piece = std::max<std::size_t>(8, GRAM_PIECE_BYTES / (cols * sizeof(double)));
    for (std::size_t b = begin; b < end; b += piece) gram_piece(x, cols, b, std::min(end, b + piece), g, wide);
}

void gram_piece(const double* x, std::size_t cols, std::size_t begin, std::size_t end, double* g, bool wide) {
    for (std::size_t i0 = 0; i0 < cols; i0 += 2) {
        // An odd last row of g runs as its own pair, written once.
        const std::size_t i1 = i0 + 1 < cols ? i0 + 1 : i0;
        std::size_t j0 = i0 - i0 % 2;  // the tiles reaching the diagonal or right of it
#if defined(__x86_64__)
        if (wide) {
            for (; j0 + 8 <= cols; j0 += 8) gram_tile_wide<2>(x, cols, begin, end, i0, i1, j0, g);
            for (; j0 + 4 <= cols; j0 += 4) gram_tile_wide<1>(x, cols, begin, end, i0, i1, j0, g);
        }
#endif
        for (; j0 + 8 <= cols; j0 += 8) gram_tile<4>(x, cols, begin, end, i0, i1, j0, g);
        for (; j0 + 2 <= cols; j0 += 2) gram_tile<1>(x, cols, begin, end, i0, i1, j0, g);
        for (; j0 < cols; ++j0)  // the last column alone
            for (std::size_t i = i0; i <= i1; ++i) {
                if (j0 < i) continue;
                double sum = g[i * cols + j0];
                for (std::size_t r = begin; r < end; ++r) sum += x[r * cols + j0] * x[r * cols + i];
                g[i * cols + j0] = sum;
            }
    }
}

// The upper triangles of the blocks' XᵀX added into g in block order.
void add_gram_blocks(const std::vector<std::vector<double>>& partial, std::size_t cols, double* g) {
    for (const std::vector<double>& p : partial)
        for (std::size_t i = 0; i < cols; ++i)
            for (std::size_t j = i; j < cols; ++j) g[i * cols + j] += p[i * cols + j];
}

void mirror_upper(double* g, std::size_t cols) {
    for (std::size_t i = 0; i < cols; ++i)
        for (std::size_t j = i + 1; j < cols; ++j) g[j * cols + i] = g[i * cols + j];
}

}  // namespace

std::size_t parallel_threshold(std::size_t workers) {
    return static_cast<std::size_t>(hw_profile::profile_for(workers).parallel_threshold);
}

std::size_t pool_threshold() { return static_cast<std::size_t>(hw_profile::HW->parallel_threshold); }

double dot8(const double* x, const double* y, std::size_t t) {
    double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 8 <= t; i += 8)
        for (std::size_t k = 0; k < 8; ++k) s[k] = x[i + k] * y[i + k] + s[k];
    for (; i < t; ++i) s[0] = x[i] * y[i] + s[0];
    return (s[3] + (s[2] + (s[0] + s[1]))) + (s[7] + (s[6] + (s[5] + s[4])));
}

void mat_vec(const std::vector<double>& x, std::size_t rows, std::size_t cols, const std::vector<double>& v,
             std::vector<double>& out, std::size_t threshold) {
    if (rows == 0 || cols == 0) {
        std::fill(out.begin(), out.end(), 0.0);
        return;
    }
    const std::size_t t = std::min(cols, v.size());
    // Never past either list, whatever the caller passed.
    const std::size_t n = std::min({rows, out.size(), x.size() / cols});
    auto run = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) out[i] = dot8(x.data() + i * cols, v.data(), t);
    };
    if (rows < threshold) run(0, n);
    else worker_pool::for_each_chunk(n, MAT_VEC_PIECE, [&](std::size_t, std::size_t b, std::size_t e) { run(b, e); });
}

void mat_vec(const std::vector<double>& x, std::size_t rows, std::size_t cols, const std::vector<double>& v,
             std::vector<double>& out) {
    mat_vec(x, rows, cols, v, out, pool_threshold());
}

void mat_t_vec(const double* x, std::size_t rows, std::size_t cols, const double* v, double* out) {
    if (rows == 0 || cols == 0) {
        std::fill(out, out + cols, 0.0);
        return;
    }
    if (rows * cols > SMALL_PRODUCT) {
        dense_mul(cols, rows, 1, x, 1, cols, v, 1, 1, out);
        return;
    }
    std::fill(out, out + cols, 0.0);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) out[j] += x[i * cols + j] * v[i];
}

void mat_mul(const double* a, std::size_t rows_a, std::size_t inner, const double* b, std::size_t cols_b, double* c) {
    if (inner == 0 || rows_a == 0 || cols_b == 0) {
        std::fill(c, c + rows_a * cols_b, 0.0);
        return;
    }
    if (rows_a * cols_b * inner > SMALL_PRODUCT) {
        dense_mul(rows_a, inner, cols_b, a, inner, 1, b, cols_b, 1, c);
        return;
    }
    std::fill(c, c + rows_a * cols_b, 0.0);
    for (std::size_t i = 0; i < rows_a; ++i)
        for (std::size_t j = 0; j < inner; ++j) {
            const double f = a[i * inner + j];
            for (std::size_t l = 0; l < cols_b; ++l) c[i * cols_b + l] += b[j * cols_b + l] * f;
        }
}

void mat_t_mul(const double* a, std::size_t rows, std::size_t cols_a, const double* b, std::size_t cols_b, double* c) {
    if (cols_a == 0 || rows == 0 || cols_b == 0) {
        std::fill(c, c + cols_a * cols_b, 0.0);
        return;
    }
    if (cols_a * cols_b * rows > SMALL_PRODUCT) {
        dense_mul(cols_a, rows, cols_b, a, 1, cols_a, b, cols_b, 1, c);
        return;
    }
    std::fill(c, c + cols_a * cols_b, 0.0);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols_a; ++j) {
            const double f = a[i * cols_a + j];
            for (std::size_t l = 0; l < cols_b; ++l) c[j * cols_b + l] += b[i * cols_b + l] * f;
        }
}

void mat_t_mat(const double* x, std::size_t rows, std::size_t cols, double* g, std::size_t threshold) {
    std::fill(g, g + cols * cols, 0.0);
    if (rows == 0 || cols == 0) return;
    if (cols > GRAM_KERNEL_COLS && cols * cols * rows >= threshold) {
        dense_mul(cols, rows, cols, x, 1, cols, x, cols, 1, g);
        return;
    }
    if (rows < threshold / 32) {
        gram_upper(x, cols, 0, rows, g);
    } else {
        const std::size_t block = std::min(rows, GRAM_BLOCK);
        const std::size_t blocks = worker_pool::chunk_count(rows, block);
        std::vector<std::vector<double>> partial(blocks);
        worker_pool::for_each_chunk(rows, block, [&](std::size_t c, std::size_t b, std::size_t e) {
            partial[c].assign(cols * cols, 0.0);
            gram_upper(x, cols, b, e, partial[c].data());
        });
        add_gram_blocks(partial, cols, g);
    }
    mirror_upper(g, cols);
}

void mat_t_mat(const double* x, std::size_t rows, std::size_t cols, double* g) {
    mat_t_mat(x, rows, cols, g, pool_threshold());
}

namespace {

// Column sums of f(row value, column) over the rows, plainly or in blocks
// combined in block order.
template <class Term>
std::vector<double> column_sums(const double* x, std::size_t rows, std::size_t cols, Term term) {
    std::vector<double> sums(cols, 0.0);
    auto add_rows = [&](std::size_t b, std::size_t e, double* into) {
        for (std::size_t r = b; r < e; ++r)
            for (std::size_t j = 0; j < cols; ++j) into[j] = term(x[r * cols + j], j) + into[j];
    };
    if (rows * cols <= STATS_CELLS) {
        add_rows(0, rows, sums.data());
        return sums;
    }
    const std::size_t block = std::min(rows, STATS_BLOCK);
    std::vector<std::vector<double>> partial(worker_pool::chunk_count(rows, block));
    worker_pool::for_each_chunk(rows, block, [&](std::size_t c, std::size_t b, std::size_t e) {
        partial[c].assign(cols, 0.0);
        add_rows(b, e, partial[c].data());
    });
    for (const std::vector<double>& p : partial)
        for (std::size_t j = 0; j < cols; ++j) sums[j] += p[j];
    return sums;
}

}  // namespace

std::vector<double> col_means(const double* x, std::size_t rows, std::size_t cols) {
    const double f = 1.0 / static_cast<double>(rows);
    std::vector<double> sums = column_sums(x, rows, cols, [](double v, std::size_t) { return v; });
    for (double& s : sums) s *= f;
    return sums;
}

std::vector<double> col_means_and_gram(const double* x, std::size_t rows, std::size_t cols, double* g,
                                       std::size_t threshold) {
    const bool tiles = cols > 0 && !(cols > GRAM_KERNEL_COLS && cols * cols * rows >= threshold);
    if (!tiles || rows < threshold / 32 || rows * cols <= STATS_CELLS) {
        mat_t_mat(x, rows, cols, g, threshold);
        return col_means(x, rows, cols);
    }
    // Both sum in blocks: a block of the column sums holds whole blocks of
    // XᵀX (4,096 rows to 2,048, or all the rows to blocks of 2,048), so one
    // task reads its rows once, a cache-sized piece at a time, for both.
    const std::size_t sum_block = std::min(rows, STATS_BLOCK);
    const std::size_t gram_block = std::min(rows, GRAM_BLOCK);
    std::vector<std::vector<double>> sums(worker_pool::chunk_count(rows, sum_block));
    std::vector<std::vector<double>> partial(worker_pool::chunk_count(rows, gram_block));
    const std::size_t piece = std::max<std::size_t>(8, GRAM_PIECE_BYTES / (cols * sizeof(double)));
    worker_pool::for_each_chunk(rows, sum_block, [&](std::size_t c, std::size_t begin, std::size_t end) {
        static const bool wide = wide_gram();
        sums[c].assign(cols, 0.0);
        double* into = sums[c].data();
        for (std::size_t block = begin / gram_block; block * gram_block < end; ++block) {
            const std::size_t b = block * gram_block, e = std::min(end, b + gram_block);
            partial[block].assign(cols * cols, 0.0);
            for (std::size_t p = b; p < e; p += piece) {
                const std::size_t q = std::min(e, p + piece);
                gram_piece(x, cols, p, q, partial[block].data(), wide);
                for (std::size_t r = p; r < q; ++r)
                    for (std::size_t j = 0; j < cols; ++j) into[j] = x[r * cols + j] + into[j];
            }
        }
    });
    std::fill(g, g + cols * cols, 0.0);
    add_gram_blocks(partial, cols, g);
    mirror_upper(g, cols);
    std::vector<double> means(cols, 0.0);
    for (const std::vector<double>& p : sums)
        for (std::size_t j = 0; j < cols; ++j) means[j] += p[j];
    const double f = 1.0 / static_cast<double>(rows);
    for (double& m : means) m *= f;
    return means;
}

std::vector<double> shifted_moments(const double* x, std::size_t rows, std::size_t cols, const double* shift,
                                    double* centred_gram) {
    const double f = 1.0 / static_cast<double>(rows);
    std::vector<double> rest =
        column_sums(x, rows, cols, [shift](double v, std::size_t j) { return v - shift[j]; });
    for (double& r : rest) r *= f;
    if (centred_gram == nullptr) return rest;
    // Each block of rows shifted into a buffer of its own, its products and
    // its deviations' sums kept apart and added in block order: the same bits
    // with any number of workers.
    const std::size_t block = std::min(rows, GRAM_BLOCK);
    const std::size_t piece = std::max<std::size_t>(8, GRAM_PIECE_BYTES / (std::max<std::size_t>(cols, 1) * sizeof(double)));
    const std::size_t chunks = worker_pool::chunk_count(rows, block);
    std::vector<std::vector<double>> partial(chunks), sums(chunks);
    worker_pool::for_each_chunk(rows, block, [&](std::size_t c, std::size_t begin, std::size_t end) {
        static const bool wide = wide_gram();
        partial[c].assign(cols * cols, 0.0);
        sums[c].assign(cols, 0.0);
        std::vector<double> e(std::min(piece, end - begin) * cols);
        for (std::size_t p = begin; p < end; p += piece) {
            const std::size_t q = std::min(end, p + piece);
            for (std::size_t r = p; r < q; ++r)
                for (std::size_t j = 0; j < cols; ++j) {
                    const double v = (x[r * cols + j] - shift[j]) - rest[j];
                    e[(r - p) * cols + j] = v;
                    sums[c][j] += v;
                }
            gram_piece(e.data(), cols, 0, q - p, partial[c].data(), wide);
        }
    });
    std::fill(centred_gram, centred_gram + cols * cols, 0.0);
    add_gram_blocks(partial, cols, centred_gram);
    std::vector<double> total(cols, 0.0);
    for (const std::vector<double>& s : sums)
        for (std::size_t j = 0; j < cols; ++j) total[j] += s[j];
    for (std::size_t i = 0; i < cols; ++i)
        for (std::size_t j = i; j < cols; ++j) centred_gram[i * cols + j] -= total[i] * total[j] * f;
    mirror_upper(centred_gram, cols);
    for (std::size_t j = 0; j < cols; ++j) rest[j] += total[j] * f;
    return rest;
}

std::vector<double> shifted_deviations(const double* x, std::size_t rows, std::size_t cols, const double* shift,
                                       const double* rest) {
    std::vector<double> e(rows * cols);
    worker_pool::for_each_chunk(rows, std::max<std::size_t>(256, STATS_BLOCK), [&](std::size_t, std::size_t b,
                                                                                   std::size_t end) {
        for (std::size_t r = b; r < end; ++r)
            for (std::size_t j = 0; j < cols; ++j) e[r * cols + j] = (x[r * cols + j] - shift[j]) - rest[j];
    });
    return e;
}

std::vector<double> col_std(const double* x, std::size_t rows, std::size_t cols, const double* means) {
    const double f = 1.0 / static_cast<double>(rows);
    std::vector<double> var = column_sums(x, rows, cols, [means](double v, std::size_t j) {
        const double d = v - means[j];
        return d * d;
    });
    for (double& s : var) {
        const double sd = std::sqrt(s * f);
        s = std::isnan(sd) ? 1e-15 : std::max(sd, 1e-15);
    }
    return var;
}

std::vector<std::int32_t> discover_classes(const std::vector<std::int32_t>& labels) {
    std::vector<std::int32_t> out = labels;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

// Rows of a tall product with N columns, ROWS rows at a time: each entry adds
// its products in the order of the inner dimension, as one row at a time
// does, but the sums of several rows advance side by side in registers
// instead of each waiting on the one before. Answers the first row left.
template <std::size_t N>
std::size_t narrow_rows(std::size_t i, std::size_t end, std::size_t k, const double* a, std::size_t a_row,
                        std::size_t a_col, const double* b, std::size_t b_row, std::size_t b_col, double* c) {
    constexpr std::size_t ROWS = 4;
    for (; i + ROWS <= end; i += ROWS) {
        double sum[ROWS][N] = {};
        for (std::size_t p = 0; p < k; ++p) {
            const double* bp = b + p * b_row;
#pragma GCC unroll 4
            for (std::size_t r = 0; r < ROWS; ++r) {
                const double f = a[(i + r) * a_row + p * a_col];
#pragma GCC unroll 4
                for (std::size_t j = 0; j < N; ++j) sum[r][j] += f * bp[j * b_col];
            }
        }
        for (std::size_t r = 0; r < ROWS; ++r)
            for (std::size_t j = 0; j < N; ++j) c[(i + r) * N + j] = sum[r][j];
    }
    return i;
}

}  // namespace

void dense_mul(std::size_t m, std::size_t k, std::size_t n, const double* a, std::size_t a_row, std::size_t a_col,
               const double* b, std::size_t b_row, std::size_t b_col, double* c) {
    DENSE_RUNS.fetch_add(1, std::memory_order_relaxed);
    // Streams through the inner dimension (the rows of a tall X), so both
    // operands are read in memory order in the transposed products; long inner
    // dimensions are cut into pieces with partial results added in order.
    auto accumulate = [&](std::size_t begin, std::size_t end, double* into) {
        for (std::size_t p = begin; p < end; ++p)
            for (std::size_t i = 0; i < m; ++i) {
                const double f = a[i * a_row + p * a_col];
                double* ci = into + i * n;
                const double* bp = b + p * b_row;
                for (std::size_t j = 0; j < n; ++j) ci[j] += f * bp[j * b_col];
            }
    };
    std::fill(c, c + m * n, 0.0);
    if (m * n > 65536) {
        // A tall result: its rows are independent, so they are shared out instead.
        worker_pool::for_each_chunk(m, 256, [&](std::size_t, std::size_t begin, std::size_t end) {
            std::size_t i = begin;
            switch (n) {  // a few columns: several rows at once in registers
            case 1: i = narrow_rows<1>(i, end, k, a, a_row, a_col, b, b_row, b_col, c); break;
            case 2: i = narrow_rows<2>(i, end, k, a, a_row, a_col, b, b_row, b_col, c); break;
            case 3: i = narrow_rows<3>(i, end, k, a, a_row, a_col, b, b_row, b_col, c); break;
            case 4: i = narrow_rows<4>(i, end, k, a, a_row, a_col, b, b_row, b_col, c); break;
            default: break;
            }
            for (; i < end; ++i)
                for (std::size_t p = 0; p < k; ++p) {
                    const double f = a[i * a_row + p * a_col];
                    const double* bp = b + p * b_row;
                    for (std::size_t j = 0; j < n; ++j) c[i * n + j] += f * bp[j * b_col];
                }
        });
        return;
    }
    const std::size_t pieces = worker_pool::chunk_count(k, DENSE_CHUNK);
    if (pieces <= 1) {
        accumulate(0, k, c);
        return;
    }
    std::vector<std::vector<double>> partial(pieces);
    worker_pool::for_each_chunk(k, DENSE_CHUNK, [&](std::size_t piece, std::size_t begin, std::size_t end) {
        partial[piece].assign(m * n, 0.0);
        accumulate(begin, end, partial[piece].data());
    });
    for (const std::vector<double>& p : partial)
        for (std::size_t i = 0; i < m * n; ++i) c[i] += p[i];
}

std::uint64_t dense_runs() { return DENSE_RUNS.load(std::memory_order_relaxed); }

}  // namespace tarn::ml::linalg
