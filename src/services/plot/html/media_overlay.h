// Media sources for pages: web addresses and data URIs are used as they are,
// local files are read and embedded as base64 data URIs.
#pragma once

#include <string>
#include <string_view>

namespace tarn::media_overlay {

// `kind` "video" picks the video types; anything else the picture types.
std::string resolve_src(std::string_view kind, std::string_view source);

}  // namespace tarn::media_overlay
