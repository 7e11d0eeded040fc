#include "services/plot/statistical/_3d/streamtube.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "core/worker_pool.h"
#include "kit/numfmt.h"

namespace tarn::_3d {
namespace {

using kit::sat_add_u64;
using kit::sat_mul_u64;

constexpr std::uint64_t DEFAULT_STEPS = 30;
constexpr std::size_t RING = 8;  // vertices around a tube

// Below this many weights the streamlines run on the calling thread.
constexpr std::uint64_t PARALLEL_WORK = 1'000'000;

// `a` over its length, or over `floor` when it is shorter.
Point3 normalized(const Point3& a, double floor) { return over(a, std::max(length(a), floor)); }

// The power of two that brings `size` to [1, 2) when it lies outside
// [low, high], else 1 (also for a size that is 0 or not finite): multiplying
// by it is exact, so data of an ordinary scale is traced exactly as given.
double scale_to_unit(double size, double low, double high) {
    if (!(size > 0) || !std::isfinite(size) || (size >= low && size <= high)) return 1.0;
    int exponent = 0;
    std::frexp(size, &exponent);
    return std::ldexp(1.0, 1 - exponent);
}

// Two points at once: each lane is computed as `field_at` computes one point,
// operation for operation, so the results are the same to the last bit.
using Lanes = double __attribute__((vector_size(16)));

// The sample columns as plain pointers, for the loops over them below.
struct Columns {
    std::size_t n;
    const double *xs, *ys, *zs, *us, *vs, *ws;
};

Columns columns_of(const FieldSamples& field) {
    return {field.size(), field.x.data(), field.y.data(), field.z.data(),
            field.u.data(), field.v.data(), field.w.data()};
}

// `field_at` of four points, two lanes at a time.
std::array<Point3, 4> field_at_four(const FieldSamples& field, const std::array<Point3, 4>& p) {
    const auto [n, xs, ys, zs, us, vs, ws] = columns_of(field);
    // Points 0 and 1 in the lanes of a, points 2 and 3 in those of b.
    const Lanes ax{p[0][0], p[1][0]}, ay{p[0][1], p[1][1]}, az{p[0][2], p[1][2]};
    const Lanes bx{p[2][0], p[3][0]}, by{p[2][1], p[3][1]}, bz{p[2][2], p[3][2]};
    const Lanes one{1.0, 1.0}, tiny{1e-6, 1e-6};
    Lanes a_total{}, a_u{}, a_v{}, a_w{}, b_total{}, b_u{}, b_v{}, b_w{};
    for (std::size_t i = 0; i < n; ++i) {
        const Lanes x{xs[i], xs[i]}, y{ys[i], ys[i]}, z{zs[i], zs[i]};
        const Lanes u{us[i], us[i]}, v{vs[i], vs[i]}, w{ws[i], ws[i]};
        const Lanes adx = ax - x, ady = ay - y, adz = az - z;
        const Lanes bdx = bx - x, bdy = by - y, bdz = bz - z;
        const Lanes a_weight = one / (adx * adx + ady * ady + adz * adz + tiny);
        const Lanes b_weight = one / (bdx * bdx + bdy * bdy + bdz * bdz + tiny);
        a_total += a_weight;
        a_u += a_weight * u;
        a_v += a_weight * v;
        a_w += a_weight * w;
        b_total += b_weight;
        b_u += b_weight * u;
        b_v += b_weight * v;
        b_w += b_weight * w;
    }
    const Lanes total[2] = {a_total, b_total}, su[2] = {a_u, b_u}, sv[2] = {a_v, b_v}, sw[2] = {a_w, b_w};
    std::array<Point3, 4> out;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t h = k / 2, lane = k % 2;
        const double t = total[h][lane];
        out[k] = t > 0 ? Point3{su[h][lane] / t, sv[h][lane] / t, sw[h][lane] / t} : Point3{0, 0, 0};
    }
    return out;
}

#if defined(__x86_64__)
// The same with all four points in the lanes of one wide register, where the
// processor has them: every lane still computes exactly what `field_at` does.
using WideLanes = double __attribute__((vector_size(32)));

__attribute__((target("avx"))) std::array<Point3, 4> field_at_four_wide(const FieldSamples& field,
                                                                         const std::array<Point3, 4>& p) {
    const auto [n, xs, ys, zs, us, vs, ws] = columns_of(field);
    const WideLanes px{p[0][0], p[1][0], p[2][0], p[3][0]};
    const WideLanes py{p[0][1], p[1][1], p[2][1], p[3][1]};
    const WideLanes pz{p[0][2], p[1][2], p[2][2], p[3][2]};
    const WideLanes one{1.0, 1.0, 1.0, 1.0}, tiny{1e-6, 1e-6, 1e-6, 1e-6};
    WideLanes total{}, su{}, sv{}, sw{};
    for (std::size_t i = 0; i < n; ++i) {
        const WideLanes dx = px - xs[i], dy = py - ys[i], dz = pz - zs[i];
        const WideLanes weight = one / (dx * dx + dy * dy + dz * dz + tiny);
        total += weight;
        su += weight * us[i];
        sv += weight * vs[i];
        sw += weight * ws[i];
    }
    std::array<Point3, 4> out;
    for (std::size_t k = 0; k < 4; ++k) {
        const double t = total[k];
        out[k] = t > 0 ? Point3{su[k] / t, sv[k] / t, sw[k] / t} : Point3{0, 0, 0};
    }
    return out;
}
#endif

std::array<Point3, 4> field_at_four_best(const FieldSamples& field, const std::array<Point3, 4>& p) {
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide) return field_at_four_wide(field, p);
#endif
    return field_at_four(field, p);
}

// One Runge-Kutta step of `streamline` from each of four points.
std::array<Point3, 4> rk4_four(const FieldSamples& field, const std::array<Point3, 4>& p, double h) {
    const double half = h / 2;
    const double sixth = h / 6;
    std::array<Point3, 4> q, next;
    const std::array<Point3, 4> k1 = field_at_four_best(field, p);
    for (std::size_t l = 0; l < 4; ++l) q[l] = plus(p[l], times(k1[l], half));
    const std::array<Point3, 4> k2 = field_at_four_best(field, q);
    for (std::size_t l = 0; l < 4; ++l) q[l] = plus(p[l], times(k2[l], half));
    const std::array<Point3, 4> k3 = field_at_four_best(field, q);
    for (std::size_t l = 0; l < 4; ++l) q[l] = plus(p[l], times(k3[l], h));
    const std::array<Point3, 4> k4 = field_at_four_best(field, q);
    for (std::size_t l = 0; l < 4; ++l) {
        const Point3 sum = plus(plus(plus(k1[l], times(k2[l], 2)), times(k3[l], 2)), k4[l]);
        next[l] = plus(p[l], times(sum, sixth));
    }
    return next;
}

}  // namespace

std::size_t FieldSamples::size() const {
    return std::min({x.size(), y.size(), z.size(), u.size(), v.size(), w.size()});
}

Point3 field_at(const FieldSamples& field, const Point3& p) {
    const std::size_t n = field.size();
    const double* xs = field.x.data();
    const double* ys = field.y.data();
    const double* zs = field.z.data();
    double total = 0, su = 0, sv = 0, sw = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = p[0] - xs[i];
        const double dy = p[1] - ys[i];
        const double dz = p[2] - zs[i];
        const double weight = 1.0 / (dx * dx + dy * dy + dz * dz + 1e-6);
        total += weight;
        su += weight * field.u[i];
        sv += weight * field.v[i];
        sw += weight * field.w[i];
    }
    if (!(total > 0)) return {0, 0, 0};
    return {su / total, sv / total, sw / total};
}

std::vector<Point3> streamline(const FieldSamples& field, const Point3& seed, std::uint64_t steps, double h) {
    std::vector<Point3> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    points.push_back(seed);
    const double half = h / 2;
    const double sixth = h / 6;
    for (std::uint64_t k = 0; k < steps; ++k) {
        const Point3& p = points.back();
        const Point3 k1 = field_at(field, p);
        const Point3 k2 = field_at(field, plus(p, times(k1, half)));
        const Point3 k3 = field_at(field, plus(p, times(k2, half)));
        const Point3 k4 = field_at(field, plus(p, times(k3, h)));
        const Point3 sum = plus(plus(plus(k1, times(k2, 2)), times(k3, 2)), k4);
        points.push_back(plus(p, times(sum, sixth)));
    }
    return points;
}

std::vector<std::vector<Point3>> streamlines(const FieldSamples& field, std::size_t first, std::size_t count,
                                             std::uint64_t steps, double h) {
    std::vector<std::vector<Point3>> lines(count);
    for (std::size_t group = 0; group < count; group += 4) {
        const std::size_t in_group = std::min<std::size_t>(4, count - group);
        // A short group repeats its last seed in the lanes it does not use.
        std::array<Point3, 4> p;
        for (std::size_t l = 0; l < 4; ++l) {
            const std::size_t i = first + group + std::min(l, in_group - 1);
            p[l] = {field.x[i], field.y[i], field.z[i]};
        }
        for (std::size_t l = 0; l < in_group; ++l) {
            lines[group + l].reserve(static_cast<std::size_t>(steps) + 1);
            lines[group + l].push_back(p[l]);
        }
        for (std::uint64_t k = 0; k < steps; ++k) {
            p = rk4_four(field, p, h);
            for (std::size_t l = 0; l < in_group; ++l) lines[group + l].push_back(p[l]);
        }
    }
    return lines;
}

MeshPiece tube_piece(const std::vector<Point3>& points, double radius) {
    MeshPiece piece;
    const std::size_t count = points.size();
    if (count == 0) return piece;
    const std::size_t last = count - 1;

    // Tangents: the step to the next point (the last point keeps the step
    // that reached it); a step too short to have a direction keeps the one
    // before it, the first (0, 0, 1).
    std::vector<Point3> tangent(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Point3 step = k < last ? minus(points[k + 1], points[k])
                            : k > 0  ? minus(points[k], points[k - 1])
                                     : Point3{0, 0, 0};
        if (dot(step, step) < 1e-18) {
            tangent[k] = k > 0 ? tangent[k - 1] : Point3{0, 0, 1};
        } else {
            tangent[k] = normalized(step, 1e-9);
        }
    }

    // Normals by double reflection from the first, binormals beside them.
    std::vector<Point3> normal(count);
    const Point3 up = std::fabs(tangent[0][2]) < 0.9 ? Point3{0, 0, 1} : Point3{1, 0, 0};
    normal[0] = normalized(cross(up, tangent[0]), 1e-9);
    if (std::fabs(normal[0][0]) < 1e-12 && std::fabs(normal[0][1]) < 1e-12 && std::fabs(normal[0][2]) < 1e-12)
        normal[0] = normalized(cross(Point3{0, 1, 0}, tangent[0]), 1e-9);
    for (std::size_t k = 1; k < count; ++k) {
        const Point3 d1 = minus(points[k], points[k - 1]);
        const double c1 = dot(d1, d1);
        Point3 r = normal[k - 1];
        Point3 q = tangent[k - 1];
        if (!(c1 < 1e-18)) {
            r = minus(normal[k - 1], times(d1, (2 / c1) * dot(d1, normal[k - 1])));
            q = minus(tangent[k - 1], times(d1, (2 / c1) * dot(d1, tangent[k - 1])));
        }
        const Point3 d2 = minus(tangent[k], q);
        const double c2 = dot(d2, d2);
        const Point3 reflected = c2 < 1e-18 ? r : minus(r, times(d2, (2 / c2) * dot(d2, r)));
        normal[k] = normalized(reflected, 1e-9);
    }

    std::array<double, RING> cosine, sine;
    for (std::size_t j = 0; j < RING; ++j) {
        const double theta = 2 * std::numbers::pi * static_cast<double>(j) / RING;
        cosine[j] = std::cos(theta);
        sine[j] = std::sin(theta);
    }
    piece.vertices.reserve(RING * count);
    for (std::size_t k = 0; k < count; ++k) {
        const Point3& n = normal[k];
        const Point3 b = normalized(cross(tangent[k], n), 1e-9);
        for (std::size_t j = 0; j < RING; ++j) {
            Point3 v;
            for (std::size_t c = 0; c < 3; ++c) v[c] = points[k][c] + radius * (cosine[j] * n[c] + sine[j] * b[c]);
            piece.vertices.push_back(v);
        }
    }
    piece.triangles.reserve(2 * RING * last);
    for (std::uint64_t k = 0; k < last; ++k) {
        const std::uint64_t a = RING * k, b = RING * (k + 1);
        for (std::uint64_t j = 0; j < RING; ++j) {
            const std::uint64_t next = (j + 1) % RING;
            piece.triangles.push_back({a + j, a + next, b + next});
            piece.triangles.push_back({a + j, b + next, b + j});
        }
    }
    return piece;
}

TubeBudget tube_budget(std::size_t samples, std::uint64_t steps) {
    const std::uint64_t n = samples;
    auto vertices = [](std::uint64_t s, std::uint64_t seeds) {
        return sat_mul_u64(sat_mul_u64(RING, sat_add_u64(s, 1)), seeds);
    };
    auto work = [n](std::uint64_t s, std::uint64_t seeds) {
        return sat_mul_u64(sat_mul_u64(sat_mul_u64(4, s), seeds), n);
    };
    auto fits = [&](std::uint64_t s, std::uint64_t seeds) {
        return vertices(s, seeds) <= MAX_TUBE_VERTICES && work(s, seeds) <= MAX_FIELD_WORK;
    };
    if (n == 0 || fits(steps, n)) return {steps, samples};
    // Fewer steps for every seed first...
    const std::uint64_t rings = MAX_TUBE_VERTICES / sat_mul_u64(RING, n);
    const std::uint64_t by_vertices = rings > 0 ? rings - 1 : 0;
    const std::uint64_t by_work = MAX_FIELD_WORK / sat_mul_u64(sat_mul_u64(4, n), n);
    const std::uint64_t s = std::max<std::uint64_t>(1, std::min({steps, by_vertices, by_work}));
    if (fits(s, n)) return {s, samples};
    // ... then tubes for the first seeds only.
    const std::uint64_t seeds =
        std::min({n, MAX_TUBE_VERTICES / sat_mul_u64(RING, s + 1), MAX_FIELD_WORK / sat_mul_u64(sat_mul_u64(4, s), n)});
    return {s, static_cast<std::size_t>(std::max<std::uint64_t>(1, seeds))};
}

MeshArrays streamtube_mesh(FieldSamples samples, std::optional<std::uint64_t> steps, std::optional<double> radius) {
    const std::size_t n = samples.size();
    if (n == 0) return {};
    Point3 low{samples.x[0], samples.y[0], samples.z[0]};
    Point3 high = low;
    for (std::size_t i = 1; i < n; ++i) {
        const Point3 p{samples.x[i], samples.y[i], samples.z[i]};
        for (std::size_t c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], p[c]);
            high[c] = std::max(high[c], p[c]);
        }
    }
    // The tracing's floors (the field weights' 1e-6, the tube's least
    // radius, the shortest step with a direction) and its step, a length
    // taken as a time, hold for positions and speeds of an ordinary size.
    // Samples of a box or of speeds far from it are traced in a frame
    // scaled by powers of two, and the tubes scaled back into place, so
    // that a field given near 1e-9 or 1e12 draws the lines it draws near 1.
    double fastest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double speed = length(Point3{samples.u[i], samples.v[i], samples.w[i]});
        if (std::isfinite(speed)) fastest = std::max(fastest, speed);
    }
    const double to_frame = scale_to_unit(length(minus(high, low)), 0x1p-10, INFINITY);
    const double to_speed = scale_to_unit(fastest, 0x1p-4, 0x1p4);
    if (to_frame != 1.0 || to_speed != 1.0) {
        for (std::vector<double>* column : {&samples.x, &samples.y, &samples.z})
            for (double& c : *column) c *= to_frame;
        for (std::vector<double>* column : {&samples.u, &samples.v, &samples.w})
            for (double& c : *column) c *= to_speed;
        low = times(low, to_frame);
        high = times(high, to_frame);
        if (radius) radius = *radius * to_frame;
    }
    const double diagonal = std::max(length(minus(high, low)), 1e-6);
    const std::uint64_t wanted = steps ? std::max<std::uint64_t>(*steps, 1) : DEFAULT_STEPS;
    const TubeBudget budget = tube_budget(n, wanted);
    if (budget.steps != wanted || budget.seeds != n) {
        std::string seeds;
        if (budget.seeds != n)
            seeds = " and the first " + std::to_string(budget.seeds) + " of " + std::to_string(n) + " seeds";
        std::fprintf(
            stderr,
            "tarnwick: stream tubes limited to %llu of %llu steps%s (at most %llu vertices and %llu field weights)\n",
            static_cast<unsigned long long>(budget.steps), static_cast<unsigned long long>(wanted), seeds.c_str(),
            static_cast<unsigned long long>(MAX_TUBE_VERTICES), static_cast<unsigned long long>(MAX_FIELD_WORK));
    }
    const double h = diagonal / (2 * static_cast<double>(budget.steps));
    // A radius given in data units is held between 1/200 and 1/5 of the
    // box's diagonal: thinner tubes vanish from the picture, thicker ones
    // swallow their neighbours and the flow between them.
    const double box = length(minus(high, low));
    const double given = !radius               ? 0.02 * diagonal
                         : *radius > 0 && box > 0 ? std::clamp(*radius, 0.005 * box, 0.2 * box)
                                                  : *radius;
    const double r = given > 1e-6 ? given : 1e-6;

    std::vector<MeshPiece> tubes(budget.seeds);
    auto trace = [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t group = begin; group < end; group += 4) {
            const std::size_t count = std::min<std::size_t>(4, end - group);
            std::vector<std::vector<Point3>> lines = streamlines(samples, group, count, budget.steps, h);
            for (std::size_t l = 0; l < count; ++l) tubes[group + l] = tube_piece(lines[l], r);
        }
    };
    const std::uint64_t work = sat_mul_u64(sat_mul_u64(4 * budget.steps, budget.seeds), n);
    // Chunks of whole groups of four seeds, a few per thread.
    const std::size_t per_chunk = budget.seeds / (4 * core::worker_pool::worker_count());
    const std::size_t chunk = work < PARALLEL_WORK ? budget.seeds : std::max<std::size_t>(4, per_chunk / 4 * 4);
    // Each tube lands in its sample's place, so the merge is in sample order
    // whichever thread traced it.
    core::worker_pool::for_each_chunk(budget.seeds, chunk, trace);
    MeshArrays mesh = merge_meshes(std::move(tubes));
    if (to_frame != 1.0) {
        const double back = 1.0 / to_frame;
        for (std::vector<double>* column : {&mesh.x, &mesh.y, &mesh.z})
            for (double& c : *column) c *= back;
    }
    return mesh;
}

html::Page build_streamtube_chart(chart_input::Request& read) {
    chart_input::ChartRequest& request = read.records();
    chart_input::ChartArgs& args = request.args;
    auto take = [](std::optional<std::vector<double>>& list) {
        return list ? std::move(*list) : std::vector<double>{};
    };
    FieldSamples samples{take(args.x), take(args.y), take(args.z), take(args.u), take(args.v), take(args.w)};
    // Without samples there is no page, and no post-pass either.
    if (samples.size() == 0) return html::Page();
    const MeshArrays mesh = streamtube_mesh(std::move(samples), request.opts.n_steps, request.opts.tube_radius);
    return render_mesh3d_html(mesh, false, request);
}

}  // namespace tarn::_3d
