// Points and vectors of 3D space, and the few operations the mesh builders
// compute with (isosurfaces, stream tubes). Each is written out term by term
// in a fixed order, so results are the same on every build.
#pragma once

#include <array>
#include <cmath>

namespace tarn::_3d {

using Point3 = std::array<double, 3>;

inline Point3 plus(const Point3& a, const Point3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

inline Point3 minus(const Point3& a, const Point3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

inline Point3 times(const Point3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }

inline Point3 over(const Point3& a, double s) { return {a[0] / s, a[1] / s, a[2] / s}; }

inline double dot(const Point3& a, const Point3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Point3 cross(const Point3& a, const Point3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline double length(const Point3& a) { return std::sqrt(dot(a, a)); }

}  // namespace tarn::_3d
