// Filters of the lit themes: marks get a domed, specular-lit and textured
// surface with a drop shadow; bars get a glowing top edge, texture and shadow.
#include "services/plot/statistical/theme/filter_primitives.h"
#include "services/plot/statistical/theme/theme_filters.h"

namespace tarn::theme {
namespace {

constexpr sv SRC = "SourceGraphic";
constexpr sv ALPHA = "SourceAlpha";

// How a theme tints the source: a colour matrix of the given type on the
// source, or (grey_first) a desaturation to `grey` followed by the matrix.
struct ColourStep {
    bool grey_first;
    sv type;
    sv values;
    sv result;
};

constexpr sv DELUXE_MATRIX = "0.3 0.1 1.2 0 0  0.05 0.5 1.0 0 0  1.0 0.2 0.5 0 0  0 0 0 1 0";
constexpr sv AURORA_MATRIX = "0.08 0.05 0.85 0 0.03  0.03 0.38 0.55 0 0.05  0.0 0.08 1.4 0 0.1  0 0 0 1 0";
constexpr sv ICE_MATRIX = "0.12 0 0 0 0.03  0.42 0 0 0 0.07  1.6 0 0 0 0.18  0 0 0 1 0";
constexpr sv FROST_BAR_MATRIX = "0.12 0 0 0 0.04  0.42 0 0 0 0.08  1.6 0 0 0 0.2  0 0 0 1 0";
constexpr sv LAVA_MATRIX = "1.0 0.3 0 0 0.04  0.0 0.5 0 0 0  0.0 0 0.3 0 0  0 0 0 1 0";

// The tint, clipped to the source's shape as `colored`.
void colour_step(std::string& o, const ColourStep& step) {
    sv in = SRC;
    if (step.grey_first) {
        fe_color_matrix(o, SRC, "saturate", "0", "grey");
        in = "grey";
    }
    fe_color_matrix(o, in, step.type, step.values, step.result);
    fe_composite(o, step.result, SRC, "in", "colored");
}

// Drop shadow of `from`: offset, blur 4 and a flood clipped to the blur.
void drop_shadow(std::string& o, sv from, sv dx, const Flood& flood) {
    fe_offset(o, from, dx, "4", "s-off");
    fe_blur(o, "s-off", "4", "s-blur");
    fe_flood(o, flood, "s-col");
    fe_composite(o, "s-col", "s-blur", "in", "shadow");
}

// Desaturated noise blended over `colored`, clipped to `clip_to` as `tex-clip`.
void texture(std::string& o, sv noise, sv grey, sv mode, sv blended, sv clip_to) {
    fe_color_matrix(o, noise, "saturate", "0", grey);
    fe_blend(o, "colored", grey, mode, blended);
    fe_composite(o, blended, clip_to, "in", "tex-clip");
}

// A light on `surface`, clipped to `clip_to`.
void lit(std::string& o, sv surface, const Light& light, sv specular, sv clip_to, sv result) {
    fe_specular(o, surface, light, specular);
    fe_composite(o, specular, clip_to, "in", result);
}

// The glowing top edge of a bar: the strip the alpha loses when moved down
// by `dy`, blurred and flooded with the edge colour, as `top-glow`.
void top_edge(std::string& o, sv dy, sv deviation, const Flood& edge, sv edge_result) {
    fe_offset(o, ALPHA, "0", dy, "shdn");
    fe_composite(o, ALPHA, "shdn", "out", "top-strip");
    fe_blur(o, "top-strip", deviation, "top-blur");
    fe_flood(o, edge, edge_result);
    fe_composite(o, edge_result, "top-blur", "in", "top-glow");
}

struct LitMark {
    ChartTheme::Code code;
    ColourStep colour;
    sv dome;
    Light top;
    Light rim;
    Noise noise;
    Flood shadow;
};

constexpr LitMark LIT_MARKS[] = {
    {ChartTheme::Deluxe,
     {false, "matrix", DELUXE_MATRIX, "tinted"},
     "7",
     {"7", "2.0", "60", "#b0f0ff", "310", "58"},
     {"2", "1.0", "10", "#0044cc", "130", "10"},
     {"0.65 0.8", "4", "5"},
     {"#000510", "0.88"}},
    {ChartTheme::Prism,
     {false, "saturate", "3.5", "vivid"},
     "7",
     {"10", "2.5", "80", "#ffffff", "305", "52"},
     {"3", "1.2", "14", "#cc44ff", "130", "12"},
     {"0.55 0.7", "4", "11"},
     {"#0a001a", "0.88"}},
    {ChartTheme::Aurora,
     {false, "matrix", AURORA_MATRIX, "tinted"},
     "8",
     {"6", "2.8", "100", "#cce8ff", "315", "60"},
     {"2", "1.0", "14", "#7744cc", "145", "10"},
     {"0.55 0.7", "5", "17"},
     {"#000408", "0.9"}},
};

void lit_mark(std::string& o, const LitMark& m, sv id) {
    fe_open(o, id, true, "-30%", "160%");
    colour_step(o, m.colour);
    fe_blur(o, SRC, m.dome, "dome");
    lit(o, "dome", m.top, "top-spec", SRC, "top-lit");
    lit(o, "dome", m.rim, "rim-spec", SRC, "rim-lit");
    fe_turbulence(o, "fractalNoise", m.noise, "tex");
    texture(o, "tex", "tex-g", "soft-light", "textured", SRC);
    fe_blend(o, "tex-clip", "top-lit", "screen", "s1");
    fe_blend(o, "s1", "rim-lit", "screen", "full-lit");
    drop_shadow(o, "full-lit", "2", m.shadow);
    fe_merge(o, {"shadow", "full-lit"});
    fe_close(o);
}

// Frost: an icy tint, a noise that both warps the dome and textures the face,
// and a fill light from the lower left instead of a rim light.
void frost_mark(std::string& o, sv id) {
    fe_open(o, id, true, "-30%", "160%");
    colour_step(o, {true, "matrix", ICE_MATRIX, "tinted"});
    fe_turbulence(o, "fractalNoise", {"0.38 0.55", "5", "23"}, "frost-n");
    fe_blur(o, SRC, "8", "dome");
    fe_displace(o, "dome", "frost-n", "10", "warped");
    lit(o, "warped", {"9", "3.0", "120", "#eef8ff", "315", "68"}, "top-spec", SRC, "top-lit");
    lit(o, "dome", {"3", "1.2", "20", "#5599dd", "210", "35"}, "fill-spec", SRC, "fill-lit");
    texture(o, "frost-n", "frost-g", "soft-light", "textured", SRC);
    fe_blend(o, "tex-clip", "top-lit", "screen", "s1");
    fe_blend(o, "s1", "fill-lit", "screen", "full-lit");
    drop_shadow(o, "full-lit", "2", {"#000510", "0.9"});
    fe_merge(o, {"shadow", "full-lit"});
    fe_close(o);
}

// The molten surface both inferno filters start from: the source displaced
// by a slow noise (`displaced`), tinted to lava and clipped (`colored`).
void magma(std::string& o, sv scale) {
    fe_turbulence(o, "fractalNoise", {"0.028 0.055", "5", "3"}, "magma-n");
    fe_color_matrix(o, "magma-n", "saturate", "0", "magma-g");
    fe_displace(o, SRC, "magma-g", scale, "displaced");
    fe_color_matrix(o, "displaced", "matrix", LAVA_MATRIX, "lava-col");
    fe_composite(o, "lava-col", SRC, "in", "colored");
}

constexpr Noise SURFACE_NOISE{"0.055 0.09", "3", "7"};

void inferno_mark(std::string& o, sv id) {
    fe_open(o, id, true, "-30%", "160%");
    magma(o, "9");
    fe_turbulence(o, "turbulence", {"0.012 0.02", "3", "9"}, "bump-n");
    fe_blur(o, "displaced", "6", "dome");
    fe_displace(o, "dome", "bump-n", "8", "warped-dome");
    lit(o, "warped-dome", {"9", "2.0", "50", "#ffe0a0", "305", "55"}, "top-spec", "displaced", "top-lit");
    lit(o, "warped-dome", {"4", "1.2", "9", "#cc2200", "135", "8"}, "crack-spec", "displaced", "crack-lit");
    fe_turbulence(o, "fractalNoise", SURFACE_NOISE, "surface-n");
    texture(o, "surface-n", "surface-g", "multiply", "deep-tex", "displaced");
    fe_blend(o, "tex-clip", "top-lit", "screen", "s1");
    fe_blend(o, "s1", "crack-lit", "screen", "full-lit");
    drop_shadow(o, "full-lit", "2", {"#060000", "0.9"});
    fe_merge(o, {"shadow", "full-lit"});
    fe_close(o);
}

struct EdgeLitBar {
    ChartTheme::Code code;
    ColourStep colour;
    sv strip_deviation;
    Flood edge;
    sv edge_result;
    Noise noise;
    Flood shadow;
};

constexpr EdgeLitBar EDGE_LIT_BARS[] = {
    {ChartTheme::Deluxe,
     {false, "matrix", DELUXE_MATRIX, "tinted"},
     "1.5",
     {"#88eeff", "0.9"},
     "edge-col",
     {"0.06 0.03", "3", "5"},
     {"#000510", "0.9"}},
    {ChartTheme::Prism,
     {false, "saturate", "3.5", "vivid"},
     "1",
     {"#ffffff", "0.9"},
     "wht",
     {"0.05 0.025", "3", "11"},
     {"#0a001a", "0.9"}},
    {ChartTheme::Aurora,
     {true, "matrix", ICE_MATRIX, "col"},
     "1.5",
     {"#aaddff", "0.85"},
     "edge-col",
     {"0.05 0.025", "4", "17"},
     {"#000408", "0.92"}},
    {ChartTheme::Frost,
     {true, "matrix", FROST_BAR_MATRIX, "col"},
     "1",
     {"#f0f8ff", "0.9"},
     "edge-col",
     {"0.05 0.025", "5", "23"},
     {"#000510", "0.92"}},
};

void edge_lit_bar(std::string& o, const EdgeLitBar& b, sv id) {
    fe_open(o, id, true, "-20%", "140%");
    colour_step(o, b.colour);
    top_edge(o, "3", b.strip_deviation, b.edge, b.edge_result);
    fe_turbulence(o, "fractalNoise", b.noise, "tex");
    texture(o, "tex", "tex-g", "soft-light", "textured", SRC);
    fe_blend(o, "tex-clip", "top-glow", "screen", "lit");
    drop_shadow(o, "lit", "1", b.shadow);
    fe_merge(o, {"shadow", "lit"});
    fe_close(o);
}

void inferno_bar(std::string& o, sv id) {
    fe_open(o, id, true, "-20%", "140%");
    magma(o, "7");
    fe_turbulence(o, "fractalNoise", SURFACE_NOISE, "surface-n");
    fe_color_matrix(o, "surface-n", "saturate", "0", "surface-g");
    fe_blend(o, "colored", "surface-g", "multiply", "tex-blend");
    fe_composite(o, "tex-blend", SRC, "in", "textured");
    top_edge(o, "4", "2", {"#ffcc44", "0.85"}, "edge-col");
    fe_blend(o, "textured", "top-glow", "screen", "lit");
    drop_shadow(o, "lit", "1", {"#060000", "0.92"});
    fe_merge(o, {"shadow", "lit"});
    fe_close(o);
}

}  // namespace

void lit_mark_filter(std::string& o, ChartTheme::Code code, std::string_view id) {
    if (code == ChartTheme::Frost) return frost_mark(o, id);
    if (code == ChartTheme::Inferno) return inferno_mark(o, id);
    for (const LitMark& m : LIT_MARKS) {
        if (m.code == code) return lit_mark(o, m, id);
    }
}

void lit_bar_filter(std::string& o, ChartTheme::Code code, std::string_view id) {
    if (code == ChartTheme::Inferno) return inferno_bar(o, id);
    for (const EdgeLitBar& b : EDGE_LIT_BARS) {
        if (b.code == code) return edge_lit_bar(o, b, id);
    }
}

}  // namespace tarn::theme
