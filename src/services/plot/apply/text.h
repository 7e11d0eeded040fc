// Fonts and the value labels drawn over the marks by the value-text script,
// whose settings live in `window.__tw_text__`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

std::string apply_font(std::string page, std::string_view name);
std::string apply_font_size(std::string page, std::uint32_t px);
std::string apply_text_font(std::string page, std::optional<std::string_view> family, std::optional<std::int32_t> size,
                            std::optional<std::string_view> color);

struct TextAuto {
    std::optional<std::string_view> format, position;
    std::optional<std::int32_t> angle, font_size;
    std::optional<std::string_view> color;
};
std::string apply_text_auto(std::string page, const TextAuto& settings);
std::string apply_text_position(std::string page, std::string_view position);
std::string apply_text_angle(std::string page, std::int32_t degrees);
std::string apply_uniform_text(std::string page, std::int32_t min_size, std::string_view mode);
// Hides the value labels the renderers draw (class `tw-val`).
std::string apply_no_value(std::string page);
html::Page apply_no_value(html::Page page);
inline constexpr std::string_view NO_VALUE_RULE = ".tw-val{display:none!important}";

}  // namespace tarn::apply
