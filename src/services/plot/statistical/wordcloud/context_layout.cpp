#include "services/plot/statistical/wordcloud/context_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/worker_pool.h"
#include "services/plot/statistical/wordcloud/box_grid.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tarn::wordcloud::context {
namespace {

constexpr double GOLDEN_ANGLE = 2.399963229728653;

// The repulsion of word j on word w: the pair loop adds dx * f / sqrt(S) to
// the lower word of a pair and subtracts it from the higher, with dx measured
// from the higher to the lower. Seen from w that is always ((x_w - x_j) * f) /
// sqrt(S), added: subtracting a term and adding its negation round alike.
// Every operation is a single correctly rounded one, so the wide forms below
// give the same bits as the plain one.
void repulsion_terms_plain(const double* x, const double* y, double xw, double yw, std::size_t begin,
                           std::size_t end, double* tx, double* ty) {
    for (std::size_t j = begin; j < end; ++j) {
        const double dx = xw - x[j], dy = yw - y[j];
        const double s = dx * dx + dy * dy + 1;
        const double f = 900 / s;
        const double root = std::sqrt(s);
        tx[j] = dx * f / root;
        ty[j] = dy * f / root;
    }
}

#if defined(__x86_64__)
__attribute__((target("avx"))) void repulsion_terms_wide(const double* x, const double* y, double xw, double yw,
                                                         std::size_t n, double* tx, double* ty) {
    const __m256d vxw = _mm256_set1_pd(xw), vyw = _mm256_set1_pd(yw);
    const __m256d one = _mm256_set1_pd(1.0), strength = _mm256_set1_pd(900.0);
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const __m256d dx = _mm256_sub_pd(vxw, _mm256_loadu_pd(x + j));
        const __m256d dy = _mm256_sub_pd(vyw, _mm256_loadu_pd(y + j));
        const __m256d s = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)), one);
        const __m256d f = _mm256_div_pd(strength, s);
        const __m256d root = _mm256_sqrt_pd(s);
        _mm256_storeu_pd(tx + j, _mm256_div_pd(_mm256_mul_pd(dx, f), root));
        _mm256_storeu_pd(ty + j, _mm256_div_pd(_mm256_mul_pd(dy, f), root));
    }
    repulsion_terms_plain(x, y, xw, yw, j, n, tx, ty);
}

#endif

// The terms of pairs (i, j) for j in (i, n): tx[j] and ty[j].
void pair_terms(const double* x, const double* y, std::size_t i, std::size_t n, double* tx, double* ty) {
    const std::size_t from = i + 1;
    if (from >= n) return;
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide) {
        repulsion_terms_wide(x + from, y + from, x[i], y[i], n - from, tx + from, ty + from);
        return;
    }
#endif
    repulsion_terms_plain(x, y, x[i], y[i], from, n, tx, ty);
}

// The repulsion of one step, each pair measured once, with every sum taking
// its terms in the order of the pair loop (i ascending, then j ascending):
// word w first loses the terms of the pairs (i, w), i < w, then gains those of
// the pairs (w, j), j > w. Rows of pairs are handled a block at a time: the
// block's terms are computed (the next block's while this one is summed);
// its rows' own sums and the later words' losses then run side by side.
class Repulsion {
public:
    static constexpr std::size_t BLOCK = 128;

    explicit Repulsion(std::size_t n)
        : n_(n), terms_{std::vector<double>(2 * BLOCK * n), std::vector<double>(2 * BLOCK * n)} {}

    // Adds the repulsion of the words at (x, y) to the forces fx, fy (zero).
    void run(const double* x, const double* y, double* fx, double* fy) {
        x_ = x;
        y_ = y;
        fx_ = fx;
        fy_ = fy;
        const std::size_t blocks = (n_ + BLOCK - 1) / BLOCK;
        each(BLOCK / 4, [&](std::size_t g) { compute(0, 4 * g, 4 * g + 4); });
        for (std::size_t k = 0; k < blocks; ++k) {
            const std::size_t b0 = k * BLOCK, b1 = std::min(n_, b0 + BLOCK);
            std::vector<double>& cur = terms_[k % 2];
            // Losses inside the block: word j from the block's rows below it.
            for (std::size_t i = b0; i + 1 < b1; ++i) {
                const double* tx = &cur[row_x(i - b0)];
                const double* ty = &cur[row_y(i - b0)];
                for (std::size_t j = i + 1; j < b1; ++j) {
                    fx_[j] -= tx[j];
                    fy_[j] -= ty[j];
                }
            }
            const std::size_t row_tasks = (b1 - b0 + 3) / 4;
            const std::size_t later = n_ - b1;
            const std::size_t column_tasks = (later + COLUMNS - 1) / COLUMNS;
            const std::size_t next_tasks = k + 1 < blocks ? BLOCK / 4 : 0;
            each(row_tasks + column_tasks + next_tasks, [&](std::size_t t) {
                    if (t < row_tasks) {
                        gains(cur, b0, b0 + 4 * t, std::min(b1, b0 + 4 * t + 4));
                    } else if (t < row_tasks + column_tasks) {
                        const std::size_t c0 = b1 + (t - row_tasks) * COLUMNS;
                        losses(cur, b0, b1, c0, std::min(n_, c0 + COLUMNS));
                    } else {
                        const std::size_t g = t - row_tasks - column_tasks;
                        compute(k + 1, 4 * g, 4 * g + 4);
                    }
                });
        }
    }

private:
    static constexpr std::size_t COLUMNS = 256;
    // Below this many words a step is too short to hand to the pool.
    static constexpr std::size_t PARALLEL_FROM = 512;

    template <class Task>
    void each(std::size_t count, Task task) {
        if (n_ < PARALLEL_FROM) {
            for (std::size_t t = 0; t < count; ++t) task(t);
            return;
        }
        core::worker_pool::for_each_chunk(count, 1, [&](std::size_t, std::size_t t, std::size_t) { task(t); });
    }

    std::size_t row_x(std::size_t r) const { return 2 * r * n_; }
    std::size_t row_y(std::size_t r) const { return (2 * r + 1) * n_; }

    // Terms of rows [r0, r1) of block k (rows past the words are skipped).
    void compute(std::size_t k, std::size_t r0, std::size_t r1) {
        std::vector<double>& into = terms_[k % 2];
        for (std::size_t r = r0; r < r1; ++r) {
            const std::size_t i = k * BLOCK + r;
            if (i >= n_) break;
            pair_terms(x_, y_, i, n_, &into[row_x(r)], &into[row_y(r)]);
        }
    }

    // Gains of rows [i0, i1) of the block starting at b0, four sums side by side.
    void gains(const std::vector<double>& cur, std::size_t b0, std::size_t i0, std::size_t i1) {
        double sx[4] = {0, 0, 0, 0}, sy[4] = {0, 0, 0, 0};
        const double* tx[4];
        const double* ty[4];
        const std::size_t rows = i1 - i0;
        for (std::size_t g = 0; g < rows; ++g) {
            sx[g] = fx_[i0 + g];
            sy[g] = fy_[i0 + g];
            tx[g] = &cur[row_x(i0 + g - b0)];
            ty[g] = &cur[row_y(i0 + g - b0)];
            // The partners up to i0 + 3 one row at a time.
            for (std::size_t j = i0 + g + 1; j < std::min(n_, i0 + 4); ++j) {
                sx[g] += tx[g][j];
                sy[g] += ty[g][j];
            }
        }
        std::size_t j = i0 + 4;
        if (rows == 4) {
            for (; j < n_; ++j) {
                sx[0] += tx[0][j];
                sy[0] += ty[0][j];
                sx[1] += tx[1][j];
                sy[1] += ty[1][j];
                sx[2] += tx[2][j];
                sy[2] += ty[2][j];
                sx[3] += tx[3][j];
                sy[3] += ty[3][j];
            }
        }
        for (std::size_t g = 0; g < rows; ++g) {
            for (std::size_t jj = j; jj < n_; ++jj) {
                sx[g] += tx[g][jj];
                sy[g] += ty[g][jj];
            }
            fx_[i0 + g] = sx[g];
            fy_[i0 + g] = sy[g];
        }
    }

    // Losses of words [c0, c1), all past the block, from its rows in order.
    void losses(const std::vector<double>& cur, std::size_t b0, std::size_t b1, std::size_t c0, std::size_t c1) {
        std::size_t j = c0;
#if defined(__x86_64__)
        static const bool wide = __builtin_cpu_supports("avx");
        if (wide) j = losses_wide(cur.data(), b1 - b0, c0, c1);
#endif
        for (std::size_t i = b0; i < b1; ++i) {
            const double* tx = &cur[row_x(i - b0)];
            const double* ty = &cur[row_y(i - b0)];
            for (std::size_t jj = j; jj < c1; ++jj) {
                fx_[jj] -= tx[jj];
                fy_[jj] -= ty[jj];
            }
        }
    }

#if defined(__x86_64__)
    // Four columns at a time, each kept in a register over the block's rows;
    // the first column not done.
    __attribute__((target("avx"))) std::size_t losses_wide(const double* cur, std::size_t rows, std::size_t c0,
                                                           std::size_t c1) {
        std::size_t j = c0;
        for (; j + 4 <= c1; j += 4) {
            __m256d ax = _mm256_loadu_pd(fx_ + j), ay = _mm256_loadu_pd(fy_ + j);
            for (std::size_t r = 0; r < rows; ++r) {
                ax = _mm256_sub_pd(ax, _mm256_loadu_pd(cur + row_x(r) + j));
                ay = _mm256_sub_pd(ay, _mm256_loadu_pd(cur + row_y(r) + j));
            }
            _mm256_storeu_pd(fx_ + j, ax);
            _mm256_storeu_pd(fy_ + j, ay);
        }
        return j;
    }
#endif

    const double* x_ = nullptr;
    const double* y_ = nullptr;
    std::size_t n_;
    double* fx_ = nullptr;
    double* fy_ = nullptr;
    std::vector<double> terms_[2];
};

// Springs in link order, then the pull to the centre and the damped move.
void finish_step(Positions& pos, Positions& velocity, std::vector<double>& fx, std::vector<double>& fy,
                 std::span<const Spring> springs, double cx, double cy) {
    for (const Spring& s : springs) {
        const double dx = pos.x[s.b] - pos.x[s.a], dy = pos.y[s.b] - pos.y[s.a];
        const double d = std::max(std::sqrt(dx * dx + dy * dy), 1.0);
        const double g = s.stiffness * d;
        fx[s.a] += dx * g / d;
        fy[s.a] += g * dy / d;
        fx[s.b] -= dx * g / d;
        fy[s.b] -= g * dy / d;
    }
    const std::size_t n = pos.x.size();
    for (std::size_t j = 0; j < n; ++j) {
        fx[j] += (cx - pos.x[j]) * 0.007;
        fy[j] += (cy - pos.y[j]) * 0.007;
        velocity.x[j] = (fx[j] * 0.85 + velocity.x[j]) * 0.86;
        velocity.y[j] = (fy[j] * 0.85 + velocity.y[j]) * 0.86;
        pos.x[j] += velocity.x[j] * 0.85;
        pos.y[j] += velocity.y[j] * 0.85;
    }
}

std::vector<Spring> usable_springs(std::size_t n, std::span<const std::int32_t> edges_i,
                                   std::span<const std::int32_t> edges_j, std::span<const double> edges_w) {
    const std::size_t m = std::min(edges_i.size(), edges_j.size());
    std::vector<Spring> springs;
    for (std::size_t k = 0; k < m; ++k) {
        const std::int32_t a = edges_i[k], b = edges_j[k];
        if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= n || static_cast<std::size_t>(b) >= n) continue;
        const double stiffness = k < edges_w.size() ? 0.07 * std::max(std::fabs(edges_w[k]), 0.1) : 0.07;
        springs.push_back({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), stiffness});
    }
    return springs;
}

void step_with(Repulsion& repulsion, Positions& pos, Positions& velocity, std::span<const Spring> springs,
               double cx, double cy) {
    const std::size_t n = pos.x.size();
    std::vector<double> fx(n, 0.0), fy(n, 0.0);
    repulsion.run(pos.x.data(), pos.y.data(), fx.data(), fy.data());
    finish_step(pos, velocity, fx, fy, springs, cx, cy);
}

}  // namespace

void step(Positions& pos, Positions& velocity, std::span<const Spring> springs, double cx, double cy) {
    Repulsion repulsion(pos.x.size());
    step_with(repulsion, pos, velocity, springs, cx, cy);
}

void step_pairwise(Positions& pos, Positions& velocity, std::span<const Spring> springs, double cx, double cy) {
    const std::size_t n = pos.x.size();
    std::vector<double> fx(n, 0.0), fy(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const double dx = pos.x[i] - pos.x[j], dy = pos.y[i] - pos.y[j];
            const double s = dx * dx + dy * dy + 1;
            const double f = 900 / s;
            fx[i] += dx * f / std::sqrt(s);
            fy[i] += dy * f / std::sqrt(s);
            fx[j] -= dx * f / std::sqrt(s);
            fy[j] -= dy * f / std::sqrt(s);
        }
    }
    finish_step(pos, velocity, fx, fy, springs, cx, cy);
}

namespace {

// Pushes the boxes i and j apart by their overlap (and a hair more) along one
// way; false where they do not overlap.
bool push_apart(Positions& pos, std::size_t i, std::size_t j, std::span<const double> w, std::span<const double> h) {
    constexpr double HAIR = 0.5;
    const double dx = pos.x[j] - pos.x[i], dy = pos.y[j] - pos.y[i];
    const double ox = (w[i] + w[j]) / 2 - std::fabs(dx);
    const double oy = (h[i] + h[j]) / 2 - std::fabs(dy);
    if (!(ox > 0) || !(oy > 0)) return false;
    const double ai = w[i] * h[i], aj = w[j] * h[j];
    const double share_i = ai + aj > 0 ? aj / (ai + aj) : 0.5;
    const bool across = ox < oy;  // the way that moves them the least
    double* xi = across ? &pos.x[i] : &pos.y[i];
    double* xj = across ? &pos.x[j] : &pos.y[j];
    const double d = across ? dx : dy;
    const double by = (across ? ox : oy) + HAIR;
    const double sign = d < 0 ? -1.0 : 1.0;
    *xi -= sign * by * share_i;
    *xj += sign * by * (1 - share_i);
    return true;
}

double hold(double v, double lo, double hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); }

}  // namespace

void separate(Positions& pos, std::span<const double> widths, std::span<const double> heights, const Frame& frame) {
    const std::size_t n = std::min({pos.x.size(), pos.y.size(), widths.size(), heights.size()});
    if (n < 2 || n > MAX_SEPARATED_WORDS) return;
    for (std::size_t j = 0; j < n; ++j)
        if (!std::isfinite(pos.x[j]) || !std::isfinite(pos.y[j])) return;
    for (int round = 0; round < SEPARATION_ROUNDS; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j) moved = push_apart(pos, i, j, widths, heights) || moved;
        for (std::size_t j = 0; j < n; ++j) {
            pos.x[j] = hold(pos.x[j], 6 + widths[j] / 2, frame.width - 6 - widths[j] / 2);
            pos.y[j] = hold(pos.y[j], frame.top + heights[j] / 2, frame.height - 4 - heights[j] / 2);
        }
        if (!moved) break;
    }
}

namespace {

// A word's box about its centre, as `separate` takes it.
struct WordBox {
    double w = 0, h = 0;
};
WordBox box_of(double em, double size) { return {4 + size * em, 1.1 * size}; }

// The spots a word seeks room at, about where it stands: the k-th
// SPOT_STEP sqrt(k) away, a golden angle round from the one before (a spot
// every 9 pi square pixels or so), worked out once a page, as far as the
// longest search has gone.
constexpr double SPOT_STEP = 3;
constexpr double SHRINK = 5.0 / 6.0;

class Spots {
public:
    double dx(std::uint64_t k) { return at(k).first; }
    double dy(std::uint64_t k) { return spots_[k].second; }
    // The last spot within `far` of the start.
    static std::uint64_t last_within(double far) {
        const double k = std::floor(far * far / (SPOT_STEP * SPOT_STEP));
        return k < 1e15 ? static_cast<std::uint64_t>(k) : std::uint64_t{1} << 50;
    }

private:
    // Each spot's way turned from the last one's by the golden angle.
    const std::pair<double, double>& at(std::uint64_t k) {
        static const double turn_cos = std::cos(GOLDEN_ANGLE), turn_sin = std::sin(GOLDEN_ANGLE);
        while (spots_.size() <= k) {
            const double r = SPOT_STEP * std::sqrt(static_cast<double>(spots_.size()));
            spots_.emplace_back(r * way_cos_, r * way_sin_);
            const double c = way_cos_ * turn_cos - way_sin_ * turn_sin;
            way_sin_ = way_sin_ * turn_cos + way_cos_ * turn_sin;
            way_cos_ = c;
        }
        return spots_[k];
    }
    std::vector<std::pair<double, double>> spots_;
    double way_cos_ = 1, way_sin_ = 0;
};

// Which cells of the frame the placed boxes cover, a bit each: a pixel, or a
// square of several where the frame is large (at most MOST_CELLS in all). A
// box covers every cell it reaches into, so boxes that stand clear by this
// test stand clear by their own edges too.
class Cover {
public:
    static constexpr double MOST_CELLS = 1 << 22;

    Cover(double width, double top, double height)
        : top_(top), cell_(std::max(1.0, std::sqrt(std::max(width, 1.0) * std::max(height - top, 1.0) / MOST_CELLS))),
          per_(1 / cell_), cols_(cells(std::max(width, 1.0))), rows_(cells(std::max(height - top, 1.0))), stride_((cols_ + 63) / 64),
          bits_(stride_ * rows_, 0) {}

    bool meets(double x0, double y0, double x1, double y1) const {
        const Span c = span(x0 * per_, x1 * per_, cols_), r = span((y0 - top_) * per_, (y1 - top_) * per_, rows_);
        if (r.begin >= r.end) return false;
        // The middle row and the two ends first: a box that meets another
        // beside it, above or below it meets one of them.
        const std::size_t middle = (r.begin + r.end) / 2;
        for (std::size_t row : {middle, r.begin, r.end - 1})
            if (row_meets(&bits_[row * stride_], c)) return true;
        for (std::size_t row = r.begin + 1; row + 1 < r.end; ++row)
            if (row != middle && row_meets(&bits_[row * stride_], c)) return true;
        return false;
    }

    // Whether the cell holding the point is covered (a box about it meets
    // what covers it): one bit read, where most spots of a crowded frame
    // are turned down.
    bool covers(double x, double y) const {
        const double col = std::floor(x * per_), row = std::floor((y - top_) * per_);
        if (!(col >= 0 && row >= 0 && col < static_cast<double>(cols_) && row < static_cast<double>(rows_)))
            return false;
        const auto c = static_cast<std::size_t>(col);
        return (bits_[static_cast<std::size_t>(row) * stride_ + c / 64] & bit(c)) != 0;
    }

    void add(double x0, double y0, double x1, double y1) {
        const Span c = span(x0 * per_, x1 * per_, cols_), r = span((y0 - top_) * per_, (y1 - top_) * per_, rows_);
        for (std::size_t row = r.begin; row < r.end; ++row)
            for (std::size_t col = c.begin; col < c.end; ++col) bits_[row * stride_ + col / 64] |= bit(col);
    }

private:
    struct Span {
        std::size_t begin = 0, end = 0;
    };
    std::size_t cells(double length) const { return static_cast<std::size_t>(std::ceil(length / cell_)); }
    // The cells from the one holding `a` to the one holding `b`, within [0, count).
    static Span span(double a, double b, std::size_t count) {
        const double last = static_cast<double>(count);
        const double lo = std::clamp(std::floor(a), 0.0, last), hi = std::clamp(std::ceil(b), 0.0, last);
        return {static_cast<std::size_t>(lo), static_cast<std::size_t>(std::max(lo, hi))};
    }
    static std::uint64_t bit(std::size_t col) { return std::uint64_t{1} << (col % 64); }
    static bool row_meets(const std::uint64_t* row, Span c) {
        if (c.begin >= c.end) return false;
        const std::size_t first = c.begin / 64, last = (c.end - 1) / 64;
        const std::uint64_t head = ~std::uint64_t{0} << (c.begin % 64);
        const std::uint64_t tail = ~std::uint64_t{0} >> (63 - (c.end - 1) % 64);
        if (first == last) return (row[first] & head & tail) != 0;
        if ((row[first] & head) != 0 || (row[last] & tail) != 0) return true;
        for (std::size_t w = first + 1; w < last; ++w)
            if (row[w] != 0) return true;
        return false;
    }

    double top_, cell_, per_;  // per_: cells a pixel
    std::size_t cols_, rows_, stride_;
    std::vector<std::uint64_t> bits_;
};

}  // namespace

std::vector<bool> place_clear(Positions& pos, std::span<double> sizes, std::span<const double> ems,
                              const Frame& frame, double least, const Reserved* reserved) {
    const std::size_t n = std::min({pos.x.size(), pos.y.size(), sizes.size(), ems.size()});
    std::vector<bool> drawn(n, true);
    if (n < 2 || n > MAX_SEPARATED_WORDS) return drawn;
    for (std::size_t j = 0; j < n; ++j)
        if (!std::isfinite(pos.x[j]) || !std::isfinite(pos.y[j]) || !(sizes[j] > 0) || !std::isfinite(sizes[j]))
            return drawn;
    bool crowded = reserved != nullptr;
    if (!crowded) {
        const WordBox smallest = box_of(ems[n - 1], sizes[n - 1]);
        common::BoxGrid seen(common::CellPlan(common::Region{0, frame.top, frame.width, frame.height},
                                              std::max(smallest.w, 1.0), std::max(smallest.h, 1.0)));
        for (std::size_t j = 0; j < n && !crowded; ++j) {
            const WordBox b = box_of(ems[j], sizes[j]);
            const double x0 = pos.x[j] - b.w / 2, y0 = pos.y[j] - b.h / 2;
            crowded = seen.overlaps(x0, y0, b.w, b.h);
            seen.add(x0, y0, b.w, b.h);
        }
    }
    if (!crowded) return drawn;

    Cover kept(frame.width, frame.top, frame.height);
    if (reserved) kept.add(reserved->x0, reserved->y0, reserved->x1, reserved->y1);
    Spots spots;
    std::uint64_t budget = PLACEMENT_BUDGET;
    for (std::size_t j = 0; j < n; ++j) {
        const double x = pos.x[j], y = pos.y[j];
        const double floor = std::min(sizes[j], least > 0 ? least : 1.0);
        bool found = false;
        for (double size = sizes[j];; size = std::max(size * SHRINK, floor)) {
            const WordBox b = box_of(ems[j], size);
            const double x_lo = 6 + b.w / 2, x_hi = frame.width - 6 - b.w / 2;
            const double y_lo = frame.top + b.h / 2, y_hi = frame.height - 4 - b.h / 2;
            // A box the frame cannot hold at all stands where `separate` held it.
            const bool holds = x_lo <= x_hi && y_lo <= y_hi;
            const std::uint64_t last = holds ? Spots::last_within(std::hypot(
                                                   std::max(x, frame.width - x), std::max(y - frame.top, frame.height - y)))
                                             : 0;
            for (std::uint64_t k = 0; k <= last && budget > 0; ++k, --budget) {
                const double sx = x + spots.dx(k), sy = y + spots.dy(k);
                if (holds && (sx < x_lo || sx > x_hi || sy < y_lo || sy > y_hi)) continue;
                if (kept.covers(sx, sy)) continue;
                const double x0 = sx - b.w / 2, y0 = sy - b.h / 2;
                if (kept.meets(x0, y0, x0 + b.w, y0 + b.h)) continue;
                pos.x[j] = sx;
                pos.y[j] = sy;
                sizes[j] = size;
                kept.add(x0, y0, x0 + b.w, y0 + b.h);
                found = true;
                break;
            }
            if (found || budget == 0 || !(size > floor)) break;
        }
        if (!found) drawn[j] = false;
    }
    return drawn;
}

Positions layout(std::span<const double> values, const Frame& frame, std::span<const std::int32_t> edges_i,
                 std::span<const std::int32_t> edges_j, std::span<const double> edges_w) {
    const std::size_t n = values.size();
    const double area = frame.height - frame.top;
    const double cx = frame.width / 2;
    const double cy = frame.top + area / 2;
    double v_max = 1;
    for (double v : values)
        if (v > v_max) v_max = v;
    const double r_max = 0.36 * std::min(frame.width, area);

    Positions pos;
    pos.x.resize(n);
    pos.y.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        // A negative frequency has no real power: it starts as a frequency of
        // 0 would, at the rim; so does one that is not a number (or an
        // infinite one over an infinite largest), which would otherwise carry
        // its NaN into every word through the repulsion.
        double q = values[j] > 0 ? std::pow(values[j] / v_max, 0.6) : 0.0;
        if (!(q >= 0)) q = 0;
        const double angle = static_cast<double>(j) * GOLDEN_ANGLE;
        const double rho = (1 - q) * r_max;
        pos.x[j] = cx + rho * std::cos(angle);
        pos.y[j] = cy + rho * std::sin(angle);
    }

    if (std::min(edges_i.size(), edges_j.size()) > 0 && n <= MAX_SIMULATED_WORDS) {
        const std::vector<Spring> springs = usable_springs(n, edges_i, edges_j, edges_w);
        Positions velocity;
        velocity.x.assign(n, 0.0);
        velocity.y.assign(n, 0.0);
        const Positions start = pos;
        Repulsion repulsion(n);
        for (int s = 0; s < SIMULATION_STEPS; ++s) step_with(repulsion, pos, velocity, springs, cx, cy);
        // Stiff springs (weights from about 50 up) overshoot more each step
        // until the positions overflow; every word would then be written at
        // 0,0. Such a layout keeps its start, as a request without links.
        for (std::size_t j = 0; j < n; ++j) {
            if (!std::isfinite(pos.x[j]) || !std::isfinite(pos.y[j])) {
                pos = start;
                break;
            }
        }
    }

    // Fit the bounding box to the area, keeping proportions, with bands of 54
    // pixels at the sides and 40.5 above and below.
    double x_min = std::numeric_limits<double>::infinity(), x_max = -x_min, y_min = x_min, y_max = -x_min;
    for (std::size_t j = 0; j < n; ++j) {
        if (pos.x[j] == pos.x[j]) {
            x_min = std::min(x_min, pos.x[j]);
            x_max = std::max(x_max, pos.x[j]);
        }
        if (pos.y[j] == pos.y[j]) {
            y_min = std::min(y_min, pos.y[j]);
            y_max = std::max(y_max, pos.y[j]);
        }
    }
    const double scale = std::min((frame.width - 108) / std::max(x_max - x_min, 1.0),
                                  (area - 81) / std::max(y_max - y_min, 1.0));
    const double mid_x = (x_min + x_max) / 2, mid_y = (y_min + y_max) / 2;
    for (std::size_t j = 0; j < n; ++j) {
        pos.x[j] = (pos.x[j] - mid_x) * scale + cx;
        pos.y[j] = (pos.y[j] - mid_y) * scale + cy;
    }
    return pos;
}

}  // namespace tarn::wordcloud::context
