// Filters of the simple themes: glow and neon blur the shape into a halo,
// glass lightens and lights it, cosmic fills it with nebula and stars.
#include "services/plot/statistical/theme/filter_primitives.h"
#include "services/plot/statistical/theme/theme_filters.h"

namespace tarn::theme {
namespace {

constexpr sv SRC = "SourceGraphic";
constexpr sv ALPHA = "SourceAlpha";

// The merge paints its inputs bottom first, so the shape stays sharp on top of its blur. `offset`
// and `size` set the filter region, which must leave room for the halo: -60% with 220% gives 60%
// on both sides of the shape.
void glow(std::string& o, sv id, sv offset, sv size, sv deviation) {
    fe_open(o, id, false, offset, size);
    fe_blur(o, SRC, deviation, "b");
    fe_merge(o, {"b", SRC});
    fe_close(o);
}

void neon(std::string& o, sv id, sv offset, sv size, sv core, sv outer) {
    fe_open(o, id, false, offset, size);
    fe_color_matrix(o, SRC, "saturate", "2.8", "vivid");
    fe_composite(o, "vivid", SRC, "in", "colored");
    // Both blurs read the saturated copy, so the halos carry its stronger colour; the wide one
    // ends up at the bottom of the merge, the tight one above it.
    fe_blur(o, "colored", core, "core");
    fe_blur(o, "colored", outer, "outer");
    fe_merge(o, {"outer", "core", "colored"});
    fe_close(o);
}

void glass_mark(std::string& o, sv id) {
    fe_open(o, id, true, "-30%", "160%");
    fe_blur(o, SRC, "5", "dome");
    // The blurred alpha is the height map for the light, so a flat shape is lit like a dome. The
    // light fills the whole region, hence the `in` after it that cuts it back to the shape.
    fe_specular(o, "dome", {"6", "1.6", "70", "#ffffff", "300", "55"}, "spec");
    fe_composite(o, "spec", SRC, "in", "lit");
    fe_alpha_slope(o, SRC, "0.88", "soft");
    fe_blend(o, "soft", "lit", "screen", "glassed");
    fe_merge(o, {"glassed"});
    fe_close(o);
}

void glass_bar(std::string& o, sv id) {
    fe_open(o, id, true, "-20%", "140%");
    fe_offset(o, ALPHA, "0", "2", "shdn");
    // Keeps what the shape covers and its copy 2 lower does not, a strip along the top edge: for a
    // bar from 0 to 20 the copy covers 2 to 22, which leaves 0 to 2.
    fe_composite(o, ALPHA, "shdn", "out", "top-strip");
    fe_blur(o, "top-strip", "1", "top-blur");
    fe_flood(o, {"#ffffff", "0.85"}, "wht");
    fe_composite(o, "wht", "top-blur", "in", "top-glow");
    fe_alpha_slope(o, SRC, "0.9", "soft");
    fe_blend(o, "soft", "top-glow", "screen", "");
    fe_close(o);
}

struct Cosmos {
    sv offset, size;
    Noise big, fine;
    sv stars_frequency;
    sv halo_deviation;
    sv erode_radius;
    bool soft_rim;
};

void cosmic(std::string& o, sv id, const Cosmos& c) {
    fe_open(o, id, true, c.offset, c.size);
    fe_turbulence(o, "fractalNoise", c.big, "neb-big");
    fe_turbulence(o, "fractalNoise", c.fine, "neb-fine");
    fe_blend(o, "neb-big", "neb-fine", "screen", "neb-n");
    // Rows give red, green, blue and alpha; the noise's green is ignored. Red and blue of 0.5
    // become red 0.65, green 0.47 and blue 1.055, clamped to 1, a violet blue.
    fe_color_matrix(o, "neb-n", "matrix", "0.7 0 0.5 0 0.05  0.15 0 0.75 0 0.02  0.85 0 1.1 0 0.08  0 0 0 1 0",
                    "neb-col");
    fe_composite(o, "neb-col", SRC, "in", "nebula");
    fe_blend(o, SRC, "nebula", "screen", "blended");
    fe_turbulence(o, "fractalNoise", {c.stars_frequency, "2", "7"}, "stars-n");
    // Colour is forced to white and alpha becomes 24a - 20, a steep threshold: noise alpha up to
    // 0.833 vanishes, from 0.875 it is opaque, so just the peaks remain as stars.
    fe_color_matrix(o, "stars-n", "matrix", "0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 24 -20", "stars");
    fe_composite(o, "stars", SRC, "in", "stars-clip");
    fe_blend(o, "blended", "stars-clip", "screen", "full");
    fe_blur(o, SRC, c.halo_deviation, "halo-src");
    fe_color_matrix(o, "halo-src", "matrix", "0.6 0 0.4 0 0  0.25 0 0.55 0 0  0.85 0 1.0 0 0.05  0 0 0 1 0",
                    "halo-col");
    fe_erode(o, ALPHA, c.erode_radius, "eroded");
    // The shape minus its eroded self is a band along the inside of the edge, as wide as the erode
    // radius.
    fe_composite(o, ALPHA, "eroded", "out", "rim-a");
    fe_flood(o, {"#f4ecff", "0.95"}, "rim-white");
    fe_composite(o, "rim-white", "rim-a", "in", "rim");
    if (c.soft_rim) {
        fe_blur(o, "rim", "0.6", "rim-soft");
        fe_merge(o, {"halo-col", "full", "rim-soft"});
    } else {
        fe_merge(o, {"halo-col", "full", "rim"});
    }
    fe_close(o);
}

constexpr Cosmos COSMIC_MARK{"-35%", "170%", {"0.01 0.016", "5", "42"}, {"0.06 0.09", "3", "11"}, "1.1", "9",
                             "1.4",  true};
constexpr Cosmos COSMIC_BAR{"-25%", "150%", {"0.018 0.028", "5", "42"}, {"0.1 0.14", "2", "11"}, "1.3", "5",
                            "1",    false};

}  // namespace

// Codes outside the four simple themes append nothing and leave `o` as it was.
void simple_mark_filter(std::string& o, ChartTheme::Code code, std::string_view id) {
    switch (code) {
    case ChartTheme::Glow: return glow(o, id, "-60%", "220%", "5");
    case ChartTheme::Neon: return neon(o, id, "-60%", "220%", "3", "9");
    case ChartTheme::Glass: return glass_mark(o, id);
    case ChartTheme::Cosmic: return cosmic(o, id, COSMIC_MARK);
    default: return;
    }
}

void simple_bar_filter(std::string& o, ChartTheme::Code code, std::string_view id) {
    switch (code) {
    case ChartTheme::Glow: return glow(o, id, "-40%", "180%", "4");
    case ChartTheme::Neon: return neon(o, id, "-40%", "180%", "2.5", "7");
    case ChartTheme::Glass: return glass_bar(o, id);
    case ChartTheme::Cosmic: return cosmic(o, id, COSMIC_BAR);
    default: return;
    }
}

}  // namespace tarn::theme
