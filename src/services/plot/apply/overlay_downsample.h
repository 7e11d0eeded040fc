// Thinning the point marks of a finished page to a target count: the marks
// to keep are chosen on the server (Largest-Triangle-Three-Buckets over the
// marks' data-y values in page order) and a script hides the others.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::apply {

// A point mark read from the page: its data-idx and its data-y.
struct PointMark {
    std::int64_t idx;
    double y;
};

// Every start tag of the page (from "<" to the next ">") that carries
// double-quoted data-idx, data-x and data-y, whose data-idx is a signed
// 64-bit decimal integer and whose data-y is a number; in page order.
std::vector<PointMark> collect_point_marks(std::string_view page);

// The page with a script hiding the point marks not chosen to be kept;
// unchanged when it holds no point mark.
std::string apply_downsample(std::string page, std::uint64_t target);

}  // namespace tarn::apply
