// The mark every section of the picture kit begins with.
#pragma once

#include <string_view>

namespace tarn::html {

// Every section of the layout methods' picture kit begins with this mark (and
// its name); a section only defines the helpers the method scripts share.
inline constexpr std::string_view PICTURE_KIT_MARK = "/*tw-picture-kit:";

}  // namespace tarn::html
