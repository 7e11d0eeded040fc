// The 3D page: a self-contained HTML page whose picture the viewer script
// draws in the browser from the data arrays the page declares.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kit/text.h"

namespace tarn::js_3d {

// The process-wide page number: each page takes the current value (one atomic
// fetch-and-add, wrapping at 2^32) for its container id "c3d{n}".
extern std::atomic<std::uint32_t> ID3D;

// A text as the inside of a single-quoted script string: the kit's one
// script-string writer (line feed, carriage return, quote, backslash, `<`,
// U+2028 and U+2029 escaped; everything else unchanged).
inline void js_esc(std::string& out, std::string_view s) { kit::push_js_str(out, s); }

// The viewer script placed after the page's declarations (begins with a line
// break).
std::string_view viewer_script();

// Writes the 3D page of N = min(|x|, |y|, |z|) points under drawing mode
// `kind`; the empty text (and no page number taken) when N is 0. `categories`
// counts only when it holds at least N values. `extra` is script text placed,
// unchanged, between the declarations and the viewer.
std::string render_3d_html_impl(std::uint8_t kind, std::string_view title, std::span<const double> x,
                                std::span<const double> y, std::span<const double> z, std::string_view x_title,
                                std::string_view y_title, std::string_view z_title, std::span<const double> categories,
                                std::span<const std::string> category_labels, std::int32_t width, std::int32_t height,
                                const std::optional<std::string>& background, std::string_view scene,
                                std::string_view extra);

}  // namespace tarn::js_3d
