// The text furniture of a page: title, subtitle, caption, watermark, axis
// titles, and the title's colour, size and visibility.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

// Page edits that take the page by value and hand back the edited one, so calls chain by feeding
// each result into the next. A std::string passed as an lvalue is copied and stays as it was, so
// only the returned page carries the change; std::move spares that copy.
std::string apply_title(std::string page, std::string_view text);
std::string apply_x_label(std::string page, std::string_view text);
std::string apply_y_label(std::string page, std::string_view text);
std::string apply_subtitle(std::string page, std::string_view text);
// Chosen by the type of the page argument. The title text, axis titles, title size and visibility
// have no such overload and take a std::string page only.
html::Page apply_subtitle(html::Page page, std::string_view text);
std::string apply_caption(std::string page, std::string_view text);
html::Page apply_caption(html::Page page, std::string_view text);
// The text is a view, so it must not point into a string being moved into the page argument.
std::string apply_watermark(std::string page, std::string_view text, double opacity);
html::Page apply_watermark(html::Page page, std::string_view text, double opacity);
std::string apply_title_color(std::string page, std::string_view color);
html::Page apply_title_color(html::Page page, std::string_view color);
std::string apply_title_size(std::string page, std::int32_t px);
std::string apply_no_title(std::string page);
std::string apply_show_title(std::string page);

}  // namespace tarn::apply
