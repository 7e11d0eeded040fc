// Stream tubes: the flow of a vector field given at scattered samples. From
// every sample a streamline is traced by classical fourth-order Runge-Kutta
// steps through the field estimated by inverse-distance weighting over all
// samples, then swept into an eight-sided tube carried along the curve by a
// rotation-minimising frame (double reflection). The tubes, in sample order,
// are merged into one mesh and drawn solid on the mesh page (drawing mode 17).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/_3d/mesh3d.h"
#include "services/plot/statistical/_3d/vec3.h"

namespace tarn::_3d {

// The samples of the field: sample i at (x[i], y[i], z[i]) with the vector
// (u[i], v[i], w[i]), for i below the shortest list's length.
struct FieldSamples {
    std::vector<double> x, y, z;  // positions
    std::vector<double> u, v, w;  // the field's vector there
    std::size_t size() const;
};

// The field at `p`: the samples' vectors weighted by 1 / (|p - sample|^2 +
// 1e-6), summed in sample order and divided by the sum of the weights; (0, 0,
// 0) when that sum is not above 0.
Point3 field_at(const FieldSamples& field, const Point3& p);

// `steps` + 1 points from `seed`, each `h` Runge-Kutta step on `field_at`
// from the last; no other stopping rule.
std::vector<Point3> streamline(const FieldSamples& field, const Point3& seed, std::uint64_t steps, double h);

// The streamlines of the seeds `first` to `first + count - 1` (the samples'
// positions), traced four at a time; each the same, to the last bit, as
// `streamline` from that seed.
std::vector<std::vector<Point3>> streamlines(const FieldSamples& field, std::size_t first, std::size_t count,
                                             std::uint64_t steps, double h);

// The tube of `radius` around the points of a streamline: a ring of 8
// vertices per point (vertex 8k + j at angle 2 pi j / 8 in the plane of the
// point's normal and binormal), two triangles per ring side joining ring k to
// ring k + 1, no end caps.
MeshPiece tube_piece(const std::vector<Point3>& points, double radius);

// How much of a request is drawn: the steps per streamline and how many
// seeds (the first ones) get a tube.
struct TubeBudget {
    std::uint64_t steps = 0;
    std::size_t seeds = 0;
};

// At most MAX_TUBE_VERTICES vertices over all tubes and MAX_FIELD_WORK
// weights computed (4 per step and sample for every seed): beyond either the
// steps are lowered (not below 1), then only the first seeds get tubes.
inline constexpr std::uint64_t MAX_TUBE_VERTICES = 2'000'000;
inline constexpr std::uint64_t MAX_FIELD_WORK = 4'000'000'000;
TubeBudget tube_budget(std::size_t samples, std::uint64_t steps);

// The merged tubes of the samples: `steps`
// (30 when absent, 0 counting as 1) within the budget, step length D / (2
// steps) and radius max(`radius`, 1e-6) (a positive `radius` held within
// 0.005 D and 0.2 D when the samples span a box), else max(0.02 D, 1e-6), D being the
// samples' bounding-box diagonal (at least 1e-6). Empty without samples.
// A box whose diagonal is below 2^-10, or speeds whose largest lies outside
// [2^-4, 2^4], are first brought to [1, 2) by a power of two (positions,
// the given radius and the vertices with the box's, the field with the
// speeds'), so that the tubes keep their shape at any scale.
MeshArrays streamtube_mesh(FieldSamples samples, std::optional<std::uint64_t> steps, std::optional<double> radius);

// "build_streamtube_chart": `x`, `y`, `z` as sample positions, `u`, `v`, `w`
// as the field, `n_steps` and `tube_radius`; the mesh page through the 3D
// post-pass, or the empty text (no post-pass) without samples.
html::Page build_streamtube_chart(chart_input::Request& request);

}  // namespace tarn::_3d
