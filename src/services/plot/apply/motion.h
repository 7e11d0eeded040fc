// Movement on a finished page: marks that pulse, a staggered entry and a
// quarter-turn rotation of the whole chart.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

std::string apply_pulse(std::string page, std::optional<std::span<const std::uint64_t>> index,
                        std::optional<double> above, std::optional<std::string_view> color, double duration);
html::Page apply_pulse(html::Page page, std::optional<std::span<const std::uint64_t>> index,
                       std::optional<double> above, std::optional<std::string_view> color, double duration);
std::string apply_animate(std::string page, std::int32_t duration_ms);
// `deg` snapped to 0, 90, 180 or 270.
std::int32_t snap_quarter_turn(std::int64_t deg);
std::string apply_rotate(std::string page, std::int64_t deg);

}  // namespace tarn::apply
