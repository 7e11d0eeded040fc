// The 3D scatter chart (drawing mode 0) and the 3D line chart (mode 2): the
// request's points handed to the page as they are.
#pragma once

#include <string>
#include <string_view>

namespace tarn::_3d {

// "build_scatter3d_chart". Never fails; a request without points gives the
// post-pass of the empty text.
std::string build_scatter3d_chart(std::string_view request);

// "build_line3d_chart": the same points joined in the order given.
std::string build_line3d_chart(std::string_view request);

}  // namespace tarn::_3d
