// Rows of the composition methods: stacked pages and blended overlays, masks,
// stamps, particle textures and image or animated backgrounds. Included by the
// method table only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "services/plot/apply/masks.h"
#include "services/plot/apply/stack_pages.h"
#include "services/plot/apply/textures.h"
#include "services/plot/methods/frame.h"
#include "services/records/records.h"

namespace tarn::methods::composition_g {

using records::FnDoc;
using records::ParamDoc;
using SV = std::string_view;

// Row groups live in their own namespaces, so a short name such as CATEGORY or ROWS can be reused
// by another group without a clash.
inline constexpr SV CATEGORY = "chart_method";
inline constexpr SV COMPOSE_PAGE = "charts/compose.md";

inline std::string hstack(std::string p, const Args& a) {
    return apply::apply_hstack(p, a.page(0), static_cast<std::int32_t>(a.i(1)));
}
// Reads its arguments exactly as hstack does, which is what lets the two methods share GAP_DOC and
// STACK_C. Only the apply function differs.
inline std::string vstack(std::string p, const Args& a) {
    return apply::apply_vstack(p, a.page(0), static_cast<std::int32_t>(a.i(1)));
}
// The blend mode is optional in the call, and its real default is set here: None in COMPOSE_C
// becomes "screen". Only an absent value is replaced, so a given mode such as "multiply" goes
// through unchanged. The default named in COMPOSE_P has to follow this literal.
inline std::string compose(std::string p, const Args& a) {
    return apply::apply_compose(std::move(p), a.page(0), a.opt_s(1).value_or("screen"));
}
// The three optionals are handed on unresolved, so "not given" stays distinct from a given 0. The
// defaults quoted in MASK_CIRCLE_P are not applied in this wrapper; an absent cx reaches
// apply_mask_circle still absent.
inline std::string mask_circle(std::string p, const Args& a) {
    return apply::apply_mask_circle(std::move(p), a.opt_f(0), a.opt_f(1), a.opt_f(2));
}
// The side count is read as unsigned, matching Width::U64 in MASK_POLY_C, while the rotation is a
// float in degrees and needs no width.
inline std::string mask_poly(std::string p, const Args& a) {
    return apply::apply_mask_poly(std::move(p), a.u(0), a.f(1));
}
// The braces fill one options value by position: text, x, y, size, color, opacity. x, y and size
// come from the same float accessor, so swapping two of them would still compile and quietly move
// or resize the text. With the declared defaults, the values after the text are 50, 50, 72,
// "#ffffff" and 0.08.
inline std::string stamp(std::string p, const Args& a) {
    return apply::apply_stamp(std::move(p), {a.s(0), a.f(1), a.f(2), a.f(3), a.s(4), a.f(5)});
}
// Density and seed take their defaults from FLOURISH_C, but the color arrives as an optional and
// turns white here when absent. The seed is passed on as given, so the caller controls it.
inline std::string flourish(std::string p, const Args& a) {
    return apply::apply_flourish(std::move(p), a.f(0), a.u(1), a.opt_s(2).value_or("#ffffff"));
}
inline std::string image_bg(std::string p, const Args& a) {
    return apply::apply_image_bg(std::move(p), a.s(0), a.f(1));
}
// Both colors are plain strings, so the compiler cannot catch a swap: index 0 is the start color
// and index 1 the end color, in the order of MORPH_BG_P.
inline std::string morph_bg(std::string p, const Args& a) {
    return apply::apply_morph_bg(std::move(p), a.s(0), a.s(1), a.f(2));
}

// clang-format off

// Stacked pages and overlays (Python only: a request holds no second chart).
constexpr ParamDoc GAP_DOC = {"gap", "int", "Gap between charts in pixels. Default 16.",
    "Écart entre graphiques en pixels. Défaut 16."};
// The position in this array is the index the wrapper reads: "other" is a.page(0) and the shared
// gap entry is a.i(1). A parameter inserted before the gap would shift that index in hstack.
constexpr ParamDoc HSTACK_P[] = {{"other", "Chart", "The second chart to place on the right.",
    "Le second graphique à placer à droite."}, GAP_DOC};
constexpr ParamDoc VSTACK_P[] = {{"other", "Chart", "The second chart to place below.",
    "Le second graphique à placer en dessous."}, GAP_DOC};
// One entry per parameter, in the order of HSTACK_P and VSTACK_P. The empty entry means the second
// chart has no default text; the gap is a 32-bit integer that defaults to 16. Because both
// stacking rows use this array, a parameter added to just one of them needs a separate array. A
// new gap default must be written in both texts here and in both languages of GAP_DOC.
constexpr ParamCall STACK_C[] = {{}, {Width::I32, "16", "16"}};
// The method's own name comes first, followed by its aliases.
constexpr const char* HSTACK_N[] = {"hstack", "side_by_side", "columns", "two_col"};
// Repeats HSTACK_N without its first entry, as string views for the documentation part of the row.
// Nothing ties the two arrays together, so a new alias has to be added to both. The other _N and
// _A pairs follow the same pattern.
constexpr SV HSTACK_A[] = {"side_by_side", "columns", "two_col"};
constexpr const char* VSTACK_N[] = {"vstack", "stack", "rows", "two_row"};
constexpr SV VSTACK_A[] = {"stack", "rows", "two_row"};

constexpr ParamDoc COMPOSE_P[] = {
    {"other", "Chart", "The chart to overlay.", "Le graphique à superposer."},
    {"blend", "str | None", "CSS mix-blend-mode (e.g. 'multiply', 'screen', 'overlay'). Default 'screen'.",
     "Mode de fusion CSS. Défaut 'screen'."}};
// The default text is None rather than "screen" because the wrapper reads the blend mode as an
// optional and picks the fallback itself.
constexpr ParamCall COMPOSE_C[] = {{}, {Width::None, "None"}};
constexpr const char* COMPOSE_N[] = {"compose", "overlay", "blend", "layer_on"};
constexpr SV COMPOSE_A[] = {"overlay", "blend", "layer_on"};

// Masks.
constexpr ParamDoc MASK_CIRCLE_P[] = {
    {"cx", "float | None", "Circle center X as fraction of width (0–1). Default 0.5.",
     "Centre X en fraction de la largeur. Défaut 0.5."},
    {"cy", "float | None", "Circle center Y as fraction of height (0–1). Default 0.5.",
     "Centre Y en fraction de la hauteur. Défaut 0.5."},
    {"r", "float | None", "Radius as fraction of min(width,height)/2. Default 0.48.",
     "Rayon en fraction de min(l,h)/2. Défaut 0.48."}};
// None for each of the three values matches the opt_f reads in mask_circle. A numeric default here
// would make an omitted argument look like a given one.
constexpr ParamCall MASK_CIRCLE_C[] = {{Width::None, "None"}, {Width::None, "None"}, {Width::None, "None"}};
constexpr const char* MASK_CIRCLE_N[] = {"mask_circle", "circle_mask", "round_mask", "clip_circle"};
constexpr SV MASK_CIRCLE_A[] = {"circle_mask", "round_mask", "clip_circle"};

constexpr ParamDoc MASK_POLY_P[] = {
    {"sides", "int", "Number of polygon sides (3=triangle, 6=hex, etc.).", "Nombre de côtés (3=triangle, 6=hexagone…)."},
    {"rotation", "float", "Rotation in degrees. Default 0.", "Rotation en degrés. Défaut 0."}};
// Integers carry an explicit width and the float has Width::None, a split the other call arrays
// keep too. The default of 6 sides gives a hexagon.
constexpr ParamCall MASK_POLY_C[] = {{Width::U64, "6", "6"}, {Width::None, "0.0"}};
constexpr const char* MASK_POLY_N[] = {"mask_poly", "polygon_mask", "hex_mask", "shape_mask"};
constexpr SV MASK_POLY_A[] = {"polygon_mask", "hex_mask", "shape_mask"};

// Stamps.
constexpr ParamDoc STAMP_P[] = {
    {"text", "str", "Text content to stamp.", "Texte à tamponner."},
    {"x", "float", "X position as percent of SVG width. Default 50.", "Position X en % de la largeur SVG. Défaut 50."},
    {"y", "float", "Y position as percent of SVG height. Default 50.", "Position Y en % de la hauteur SVG. Défaut 50."},
    {"size", "float", "Font size in px. Default 72.", "Taille de police en px. Défaut 72."},
    {"color", "str", "Text color. Default '#ffffff'.", "Couleur du texte. Défaut '#ffffff'."},
    {"opacity", "float", "Opacity 0.0–1.0. Default 0.08.", "Opacité 0.0–1.0. Défaut 0.08."}};
// Default texts are written as literals, so the color keeps its own quotes inside the string while
// 50.0 and 0.08 have none. Dropping the escaped quotes would turn the color into bare text. The
// first entry is empty because the text has no default.
constexpr ParamCall STAMP_C[] = {{}, {Width::None, "50.0"}, {Width::None, "50.0"}, {Width::None, "72.0"},
    {Width::None, "\"#ffffff\""}, {Width::None, "0.08"}};
constexpr const char* STAMP_N[] = {"stamp", "watermark_text", "label_stamp", "big_text"};
constexpr SV STAMP_A[] = {"watermark_text", "label_stamp", "big_text"};

// Textures and backgrounds.
constexpr ParamDoc FLOURISH_P[] = {
    {"density", "float", "Particle density 0.0–1.0. Default 0.4.", "Densité de particules 0.0–1.0. Défaut 0.4."},
    {"seed", "int", "Random seed for reproducibility. Default 42.", "Graine aléatoire. Défaut 42."},
    {"color", "str | None", "Particle color. Default '#ffffff'.", "Couleur des particules. Défaut '#ffffff'."}};
// Mixes both kinds of default: 0.4 and 42 are spelled out here, while None leaves the color to the
// value_or in flourish.
constexpr ParamCall FLOURISH_C[] = {{Width::None, "0.4", "0.4"}, {Width::U64, "42", "42"}, {Width::None, "None"}};
constexpr const char* FLOURISH_N[] = {"flourish", "particles", "texture", "grain", "dots"};
constexpr SV FLOURISH_A[] = {"particles", "texture", "grain", "dots"};

constexpr ParamDoc IMAGE_BG_P[] = {
    {"url", "str", "Image URL or base64 data URI.", "URL ou data URI base64."},
    {"opacity", "float", "Opacity 0.0–1.0. Default 0.35.", "Opacité 0.0–1.0. Défaut 0.35."}};
constexpr ParamCall IMAGE_BG_C[] = {{}, {Width::None, "0.35"}};
constexpr const char* IMAGE_BG_N[] = {"image_bg", "bg_image", "background_image"};
constexpr SV IMAGE_BG_A[] = {"bg_image", "background_image"};

constexpr ParamDoc MORPH_BG_P[] = {
    {"from_color", "str", "Start color (CSS). Default '#0f172a'.", "Couleur de départ (CSS). Défaut '#0f172a'."},
    {"to_color", "str", "End color (CSS). Default '#1e1b4b'.", "Couleur d'arrivée (CSS). Défaut '#1e1b4b'."},
    {"duration", "float", "Animation duration in seconds. Default 4.0.", "Durée de l'animation en secondes. Défaut 4.0."}};
// Each parameter has a default, so the method can be called with no arguments. Each default
// appears twice in its entry and again in MORPH_BG_P, and these copies must agree.
constexpr ParamCall MORPH_BG_C[] = {{Width::None, "\"#0f172a\"", "\"#0f172a\""},
    {Width::None, "\"#1e1b4b\"", "\"#1e1b4b\""}, {Width::None, "4.0", "4.0"}};
constexpr const char* MORPH_BG_N[] = {"morph_bg", "gradient_bg", "animated_bg", "morph_gradient"};
constexpr SV MORPH_BG_A[] = {"gradient_bg", "animated_bg", "morph_gradient"};

// Each row is filled by position: first the documentation block with name, category, page, English
// and French text, parameters and aliases, then the call array, the name array, a flag and the
// wrapper's address. The parameter array, the call array and the indexes read in the wrapper must
// agree in order and length. The rows whose wrapper reads a.page(0) carry false, but so does
// flourish, which takes no chart, so the flag cannot be worked out from the parameters alone.
inline constexpr Method ROWS[] = {
    {{"hstack", CATEGORY, "", COMPOSE_PAGE,
      "Places two charts side-by-side in a single HTML container — the fundamental multi-panel layout.",
      "Place deux graphiques côte à côte dans un seul conteneur HTML — le layout multi-panneau fondamental.",
      HSTACK_P, HSTACK_A}, STACK_C, HSTACK_N, false, &hstack},
    {{"vstack", CATEGORY, "", COMPOSE_PAGE,
      "Stacks two charts vertically in a single HTML container.",
      "Empile deux graphiques verticalement dans un seul conteneur HTML.",
      VSTACK_P, VSTACK_A}, STACK_C, VSTACK_N, false, &vstack},
    {{"compose", CATEGORY, "", COMPOSE_PAGE,
      "Overlays another chart's SVG on top of this chart using an SVG blend mode. Both charts must have compatible dimensions for best results.",
      "Superpose le SVG d'un autre graphique sur celui-ci avec un mode de fusion SVG.",
      COMPOSE_P, COMPOSE_A}, COMPOSE_C, COMPOSE_N, false, &compose},
    {{"mask_circle", CATEGORY, "", COMPOSE_PAGE,
      "Masks the chart to a circle shape using an SVG clipPath.",
      "Découpe le graphique en cercle via un clipPath SVG.",
      MASK_CIRCLE_P, MASK_CIRCLE_A}, MASK_CIRCLE_C, MASK_CIRCLE_N, true, &mask_circle},
    {{"mask_poly", CATEGORY, "", COMPOSE_PAGE,
      "Masks the chart to a regular polygon (triangle, hexagon, star…) using an SVG clipPath.",
      "Découpe le graphique selon un polygone régulier via clipPath SVG.",
      MASK_POLY_P, MASK_POLY_A}, MASK_POLY_C, MASK_POLY_N, true, &mask_poly},
    {{"stamp", CATEGORY, "", COMPOSE_PAGE,
      "Stamps large artistic text over the chart — watermark, label or big annotation.",
      "Tampon de texte artistique grand format sur le graphique — filigrane, étiquette ou grande annotation.",
      STAMP_P, STAMP_A}, STAMP_C, STAMP_N, true, &stamp},
    {{"flourish", CATEGORY, "", COMPOSE_PAGE,
      "Adds a decorative particle texture layer over the chart — tiny scattered dots that give textural depth.",
      "Ajoute une couche de particules décoratives sur le graphique — petits points épars pour une profondeur visuelle signature.",
      FLOURISH_P, FLOURISH_A}, FLOURISH_C, FLOURISH_N, false, &flourish},
    {{"image_bg", CATEGORY, "", COMPOSE_PAGE,
      "Injects a background image (URL or data URI) behind the chart SVG content.",
      "Injecte une image de fond (URL ou data URI) derrière le contenu SVG du graphique.",
      IMAGE_BG_P, IMAGE_BG_A}, IMAGE_BG_C, IMAGE_BG_N, true, &image_bg},
    {{"morph_bg", CATEGORY, "", COMPOSE_PAGE,
      "Animates the chart background through a gradient transition — cinematic color morphing that brings data to life.",
      "Anime le fond du graphique via une transition de dégradé — morphing cinématique qui donne vie aux données.",
      MORPH_BG_P, MORPH_BG_A}, MORPH_BG_C, MORPH_BG_N, true, &morph_bg},
};

// clang-format on

}  // namespace tarn::methods::composition_g
