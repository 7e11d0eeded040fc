// Annotations of particular marks drawn by the page's own scripts: the
// highest or lowest bar recoloured and labelled, a speech-bubble callout, a
// bracket with the difference between two marks, and dashed event lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarn::apply {

enum class Extreme : std::uint8_t { Max, Min };

// An absent label shows the bar's value.
std::string apply_annotate_extreme(std::string page, Extreme mode, std::string_view color,
                                   std::optional<std::string_view> label);
std::string apply_callout(std::string page, std::uint64_t index, std::string_view text, std::string_view color);
std::string apply_annotate_gap(std::string page, std::uint64_t idx1, std::uint64_t idx2, std::string_view color);
// Labels are matched to indices by position; an index without one gets an
// empty label.
std::string apply_event_markers(std::string page, std::span<const std::uint64_t> indices,
                                std::span<const std::string> labels, std::string_view color);

}  // namespace tarn::apply
