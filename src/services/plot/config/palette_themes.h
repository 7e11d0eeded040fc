// Palette themes: named bundles of style defaults (ten series colours, a page
// background and a grid-line default) picked once with `theme(name)`. They are
// not the chart themes a request names in its `theme` option.
//
// A theme writes the process-wide background that the `Chart` constructor
// applies to every page, and the calling thread's default background, palette
// and grid-line switch.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarn::config {

struct PaletteTheme {
    std::string_view name;
    std::array<std::uint32_t, 10> palette;  // 0xRRGGBB, in drawing order
    std::optional<std::string_view> background;
    bool gridlines;
};

// The seven themes, in listing order: dark, light, scientific, apple, notion,
// minimal, neon.
std::span<const PaletteTheme> palette_themes();

// Exact, case-sensitive look-up; null for an unknown name.
const PaletteTheme* find_theme(std::string_view name);

// "Unknown theme '{name}'. Available: dark, light, scientific, apple, notion, minimal, neon"
std::string unknown_theme_message(std::string_view name);

// Applies a theme (see above). False, with nothing changed, for an unknown name.
bool apply_theme(std::string_view name);

// Process-wide background none; the thread's background none, palette empty,
// grid lines off.
void reset_theme();

// The process-wide background and the thread's background set to `colour`
// (taken as given, the empty text too); palette and grid lines untouched.
void set_global_background(std::string_view colour);

// The process-wide background and the thread's background cleared.
void reset_global_background();

}  // namespace tarn::config
