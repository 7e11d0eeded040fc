// MIME type of an image file from its name's ending.
#pragma once

#include <string>
#include <string_view>

namespace tarn::dispatch {

// .png .jpg .jpeg .gif .webp .svg (any case) by their image types; any other
// ending, or a name shorter than four characters, gives `fallback`.
std::string guess_mime(std::string_view name, std::string_view fallback);

}  // namespace tarn::dispatch
