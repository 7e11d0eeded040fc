/*
 * Holds the fixed table of palette themes and applies one by name. apply_theme looks the name up
 * first, then writes the process-wide background and the calling thread's background, palette and
 * grid-line switch. reset_theme clears those same four values, and the two background functions
 * change just the background pair.
 */
#include "services/plot/config/palette_themes.h"

#include <vector>

#include "services/plot/config/page_config.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::config {

namespace {

// Row order is what palette_themes and the error message show. A row with no background clears an
// earlier one when applied, so switching from dark to light drops "#0f172a".
constexpr PaletteTheme THEMES[] = {
    {"dark",
     {0x818cf8, 0xfb7185, 0x34d399, 0xfbbf24, 0xa78bfa, 0x22d3ee, 0xf472b6, 0xa3e635, 0xf87171, 0x2dd4bf},
     "#0f172a",
     true},
    {"light",
     {0x636efa, 0xef553b, 0x00cc96, 0xab63fa, 0xffa15a, 0x19d3f3, 0xff6692, 0xb6e880, 0xff97ff, 0xfecb52},
     std::nullopt,
     false},
    {"scientific",
     {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd, 0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf},
     "#fafafa",
     true},
    {"apple",
     {0x0a84ff, 0x30d158, 0xff453a, 0xffd60a, 0xbf5af2, 0x64d2ff, 0xff9f0a, 0xff375f, 0xac8e68, 0x63e6e2},
     "#000000",
     false},
    {"notion",
     {0x529cca, 0xd08b65, 0x6c9b7d, 0xcb7c7a, 0x9a6dd7, 0x868686, 0xccaa55, 0x75b5aa, 0xd477a8, 0x507aa6},
     "#191919",
     false},
    {"minimal",
     {0x374151, 0x6b7280, 0x9ca3af, 0xd1d5db, 0x111827, 0x4b5563, 0x1f2937, 0xe5e7eb, 0x030712, 0x6b7280},
     std::nullopt,
     false},
    {"neon",
     {0x00ff87, 0xff006e, 0x00b4d8, 0xffbe0b, 0xe500a4, 0x8338ec, 0x3a86ff, 0xfb5607, 0xff006e, 0x06d6a0},
     "#0a0a0a",
     false},
};

std::optional<std::string> owned(std::optional<std::string_view> v) {
    if (!v) return std::nullopt;
    return std::string(*v);
}

}  // namespace

std::span<const PaletteTheme> palette_themes() { return THEMES; }

// The pointer refers into the constant table, so it stays valid for the whole run and must not be
// freed.
const PaletteTheme* find_theme(std::string_view name) {
    for (const PaletteTheme& t : THEMES)
        if (t.name == name) return &t;
    return nullptr;
}

// Names come from the table, so a new theme appears in the message without a change here.
std::string unknown_theme_message(std::string_view name) {
    std::string out = "Unknown theme '";
    out.append(name);
    out += "'. Available: ";
    bool first = true;
    for (const PaletteTheme& t : THEMES) {
        if (!first) out += ", ";
        out.append(t.name);
        first = false;
    }
    return out;
}

bool apply_theme(std::string_view name) {
    const PaletteTheme* t = find_theme(name);
    if (t == nullptr) return false;
    store_field(GLOBAL_BACKGROUND, owned(t->background));
    // owned is called again because each setter takes its own string.
    utils::set_global_bg(owned(t->background));
    utils::set_global_pal(std::vector<std::uint32_t>(t->palette.begin(), t->palette.end()));
    utils::GLOBAL_GRID = t->gridlines;
    return true;
}

// Must clear whatever apply_theme writes, or part of a theme would outlast the reset.
void reset_theme() {
    store_field(GLOBAL_BACKGROUND, std::nullopt);
    utils::set_global_bg(std::nullopt);
    utils::set_global_pal({});
    utils::GLOBAL_GRID = false;
}

void set_global_background(std::string_view colour) {
    store_field(GLOBAL_BACKGROUND, std::string(colour));
    utils::set_global_bg(std::string(colour));
}

void reset_global_background() {
    store_field(GLOBAL_BACKGROUND, std::nullopt);
    utils::set_global_bg(std::nullopt);
}

}  // namespace tarn::config
