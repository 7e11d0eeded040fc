#include "services/plot/statistical/wordcloud/context_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"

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

void repulsion_terms_sse(const double* x, const double* y, double xw, double yw, std::size_t n, double* tx,
                         double* ty) {
    const __m128d vxw = _mm_set1_pd(xw), vyw = _mm_set1_pd(yw);
    const __m128d one = _mm_set1_pd(1.0), strength = _mm_set1_pd(900.0);
    std::size_t j = 0;
    for (; j + 2 <= n; j += 2) {
        const __m128d dx = _mm_sub_pd(vxw, _mm_loadu_pd(x + j));
        const __m128d dy = _mm_sub_pd(vyw, _mm_loadu_pd(y + j));
        const __m128d s = _mm_add_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)), one);
        const __m128d f = _mm_div_pd(strength, s);
        const __m128d root = _mm_sqrt_pd(s);
        _mm_storeu_pd(tx + j, _mm_div_pd(_mm_mul_pd(dx, f), root));
        _mm_storeu_pd(ty + j, _mm_div_pd(_mm_mul_pd(dy, f), root));
    }
    repulsion_terms_plain(x, y, xw, yw, j, n, tx, ty);
}
#endif

// The terms of every word j on word w, with -0 in place of w itself (adding
// -0 leaves every sum as it is, also a sum of +0).
void repulsion_terms(const double* x, const double* y, std::size_t w, std::size_t n, double* tx, double* ty) {
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide)
        repulsion_terms_wide(x, y, x[w], y[w], n, tx, ty);
    else
        repulsion_terms_sse(x, y, x[w], y[w], n, tx, ty);
#else
    repulsion_terms_plain(x, y, x[w], y[w], 0, n, tx, ty);
#endif
    tx[w] = -0.0;
    ty[w] = -0.0;
}

// Forces on words [begin, end), four at a time so that four sums advance side
// by side; each sum adds its terms in ascending partner order.
void repulsion_sums(const double* x, const double* y, std::size_t n, std::size_t begin, std::size_t end, double* fx,
                    double* fy) {
    constexpr std::size_t GROUP = 4;
    std::vector<double> terms(2 * GROUP * n);
    for (std::size_t w = begin; w < end; w += GROUP) {
        const std::size_t count = std::min(GROUP, end - w);
        for (std::size_t g = 0; g < count; ++g)
            repulsion_terms(x, y, w + g, n, &terms[(2 * g) * n], &terms[(2 * g + 1) * n]);
        double sx[GROUP] = {0, 0, 0, 0}, sy[GROUP] = {0, 0, 0, 0};
        if (count == GROUP) {
            const double *t0x = &terms[0], *t0y = &terms[n], *t1x = &terms[2 * n], *t1y = &terms[3 * n];
            const double *t2x = &terms[4 * n], *t2y = &terms[5 * n], *t3x = &terms[6 * n], *t3y = &terms[7 * n];
            for (std::size_t j = 0; j < n; ++j) {
                sx[0] += t0x[j];
                sy[0] += t0y[j];
                sx[1] += t1x[j];
                sy[1] += t1y[j];
                sx[2] += t2x[j];
                sy[2] += t2y[j];
                sx[3] += t3x[j];
                sy[3] += t3y[j];
            }
        } else {
            for (std::size_t g = 0; g < count; ++g)
                for (std::size_t j = 0; j < n; ++j) {
                    sx[g] += terms[(2 * g) * n + j];
                    sy[g] += terms[(2 * g + 1) * n + j];
                }
        }
        for (std::size_t g = 0; g < count; ++g) {
            fx[w + g] = sx[g];
            fy[w + g] = sy[g];
        }
    }
}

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

}  // namespace

void step(Positions& pos, Positions& velocity, std::span<const Spring> springs, double cx, double cy) {
    const std::size_t n = pos.x.size();
    std::vector<double> fx(n), fy(n);
    const double* x = pos.x.data();
    const double* y = pos.y.data();
    // About 8,192 pair terms a chunk of words.
    const std::size_t chunk = std::max<std::size_t>(1, (std::size_t{1} << 13) / std::max<std::size_t>(n, 1));
    const std::size_t aligned = (chunk + 3) / 4 * 4;  // whole groups of four words
    core::worker_pool::for_each_chunk(n, aligned, [&](std::size_t, std::size_t begin, std::size_t end) {
        repulsion_sums(x, y, n, begin, end, fx.data(), fy.data());
    });
    finish_step(pos, velocity, fx, fy, springs, cx, cy);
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
        for (int s = 0; s < SIMULATION_STEPS; ++s) step(pos, velocity, springs, cx, cy);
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
