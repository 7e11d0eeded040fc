// Rows of the appearance methods: colours, backgrounds, effects, motion,
// titles and texts, sizes, bars, axes, grids and the legend. Included by the
// method table only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "services/plot/apply/axes.h"
#include "services/plot/apply/background.h"
#include "services/plot/apply/bars.h"
#include "services/plot/apply/colour.h"
#include "services/plot/apply/effects.h"
#include "services/plot/apply/heat_legend.h"
#include "services/plot/apply/inject.h"
#include "services/plot/apply/layout.h"
#include "services/plot/apply/motion.h"
#include "services/plot/apply/text.h"
#include "services/plot/apply/titles.h"
#include "services/plot/methods/frame.h"
#include "services/records/records.h"

namespace tarn::methods::appearance {


using records::FnDoc;
using records::ParamDoc;
using SV = std::string_view;

// The category of every row in ROWS. The export records in install.cpp spell the same text out, so
// a new category name has to be changed in both places to keep the chart methods together.
inline constexpr SV CATEGORY = "chart_method";
inline constexpr SV CHART_PAGE = "charts/chart.md";

// Page functions of methods whose values need unpacking.
inline std::string palette(std::string p, const Args& a) { return apply::apply_palette(std::move(p), a.uints(0)); }
// The text goes on as a view into the call's values. A request without the colour passes an empty
// text, because COLOR_HEX_C sets no road default and the zero of a plain str is the empty text;
// absent is kept for the optional types.
inline std::string color_hex(std::string p, const Args& a) { return apply::apply_color_hex(std::move(p), a.s(0)); }
// Reads the name as an optional, so None stays apart from a text: an absent value goes on as
// nullopt, which the row documents as the default density gradient. Reading it with s(0) would
// turn None into an empty name.
inline std::string gradient(std::string p, const Args& a) { return apply::apply_gradient(std::move(p), a.opt_s(0)); }
// The same call that gradient makes for None, so color_density() and gradient(None) give the same
// page for the same input. A change to what apply_gradient does on nullopt therefore shows in both
// methods.
inline std::string color_density(std::string p, const Args&) { return apply::apply_gradient(std::move(p), std::nullopt); }
// Written as a template because the row needs two forms: with std::string it is the page function,
// with html::Page it is the function that as_step wraps for the request road. P goes through to
// apply_zscore_heat, which must therefore accept both types. The other templates taking P below
// follow the same pattern.
template <class P>
inline P zscore_heat(P p, const Args&) { return apply::apply_zscore_heat(std::move(p)); }
// The Args are left unnamed since the method has no parameters. The bindings, documented in the
// row as registered globally, are not part of the call, so the same page text can give a different
// result once the bindings change.
inline std::string color_bindings(std::string p, const Args&) { return apply::apply_color_bindings(std::move(p)); }
inline std::string colorbar(std::string p, const Args& a) { return apply::apply_colorbar(std::move(p), a.s(0)); }
inline std::string heatify(std::string p, const Args& a) { return apply::apply_heatify(std::move(p), a.s(0)); }
inline std::string inject_css(std::string p, const Args& a) { return apply::apply_inject_css(std::move(p), a.s(0)); }
inline std::string inject_js(std::string p, const Args& a) { return apply::apply_inject_js(std::move(p), a.s(0)); }
inline std::string csp_safe(std::string p, const Args&) { return apply::apply_csp_safe(std::move(p)); }
// Value 0 is the title and value 1 the description, the order of A11Y_P. Both are plain texts with
// an empty default, so a call that gives just one passes an empty view for the other rather than a
// missing value.
inline std::string a11y(std::string p, const Args& a) { return apply::apply_a11y(std::move(p), a.s(0), a.s(1)); }
// None has a meaning of its own here: the row documents it as removing the background. The
// optional is therefore passed on untouched; a value_or with some colour, as in glow, would make
// None paint that colour instead.
inline std::string set_bg(std::string p, const Args& a) { return apply::apply_set_bg(std::move(p), a.opt_s(0)); }
inline std::string no_background(std::string p, const Args&) { return apply::apply_no_background(std::move(p)); }
// Unlike glow, the fallback for None is not filled in here but left to apply_void_bg, which
// receives nullopt. The row's texts name the default colour, so they have to follow if that
// fallback changes.
inline std::string void_bg(std::string p, const Args& a) { return apply::apply_void_bg(std::move(p), a.opt_s(0)); }
inline std::string set_frame(std::string p, const Args& a) { return apply::apply_set_frame(std::move(p), a.opt_s(0)); }
// Fills in the colour before the call, so apply_glow receives a text in both cases. Traced for
// glow(): the default None is stored as monostate, opt_s(0) gives nullopt and value_or yields
// apply::ACCENT; for glow("red") the view of red goes through. Both template forms share this
// line, so the two roads cannot drift apart on the default.
template <class P>
inline P glow(P p, const Args& a) {
    return apply::apply_glow(std::move(p), a.opt_s(0).value_or(apply::ACCENT));
}
inline std::string neon_bloom(std::string p, const Args& a) {
    return apply::apply_neon_bloom(std::move(p), a.opt_s(0).value_or(apply::ACCENT));
}
// Value 0 is the blur radius, value 1 the colour. The blur default of 24 comes from SHADOW_C,
// while the colour default is filled in here from apply::DEFAULT_SHADOW, because the Python
// signature shows None for it.
template <class P>
inline P shadow(P p, const Args& a) {
    // Args hands integers out as 64-bit values, so the cast brings the blur back to 32 bits. The
    // cast checks no range; the Width::I32 in SHADOW_C is what declares the value to be of that
    // size. A value of 4294967320 (2^32 + 24), for instance, would come out of the cast as 24.
    return apply::apply_shadow(std::move(p), static_cast<std::int32_t>(a.i(0)),
                               a.opt_s(1).value_or(apply::DEFAULT_SHADOW));
}
// The colour comes first and may be absent, the width second. The width is a float parameter, so
// it is read with f(1); an integer reader would give 0 for it, since the value holds a double.
template <class P>
inline P outline(P p, const Args& a) {
    return apply::apply_outline(std::move(p), a.opt_s(0).value_or(apply::ACCENT), a.f(1));
}
// The pattern name is not compared with the documented list here; it goes on as text together with
// the opacity, which is not clamped to 0.0 to 1.0 at this point either. Both defaults, diagonal
// and 0.2, come from PATTERN_C.
inline std::string pattern_overlay(std::string p, const Args& a) {
    return apply::apply_pattern_overlay(std::move(p), a.s(0), a.f(1));
}
// An absent index list, threshold or colour stays absent down to apply_pulse, so that function can
// tell a choice that was not made from one that was. The duration is a plain number with its
// default in PULSE_C and needs no such care.
template <class P>
inline P pulse(P p, const Args& a) {
    std::optional<std::span<const std::uint64_t>> index;
    // The test is needed because uints(1) on an absent value gives an empty list, and wrapping
    // that would make a given list of length 0 out of None. So None leaves index empty, [] gives a
    // span of 0 items and [0, 2] a span of 2. The span points into the call's values, which
    // outlive this call.
    if (a.has(1)) index = a.uints(1);
    // The argument order changes here: the parameters are duration, index, above, color (0 to 3),
    // while apply_pulse takes index, above, color and then the duration. pulse(1.5, [0], 10.0)
    // thus calls it with {0}, 10.0, no colour and 1.5. A plain double also converts to an optional
    // one, so passing f(0) in the place of the threshold would compile.
    return apply::apply_pulse(std::move(p), index, a.opt_f(2), a.opt_s(3), a.f(0));
}
// The duration is in milliseconds and an integer, while pulse takes seconds as a float; the two
// are not interchangeable although both parameters are called duration. The default of 300 comes
// from ANIMATE_C.
inline std::string animate(std::string p, const Args& a) {
    return apply::apply_animate(std::move(p), static_cast<std::int32_t>(a.i(0)));
}
// Passes the 64-bit value on as read, without the cast its neighbours use. Nothing is snapped
// here: the rounding to a quarter turn that the row documents (100 becoming 90, for example) is
// left to apply_rotate.
inline std::string rotate(std::string p, const Args& a) { return apply::apply_rotate(std::move(p), a.i(0)); }
inline std::string title(std::string p, const Args& a) { return apply::apply_title(std::move(p), a.s(0)); }
template <class P>
inline P subtitle(P p, const Args& a) { return apply::apply_subtitle(std::move(p), a.s(0)); }
template <class P>
inline P caption(P p, const Args& a) { return apply::apply_caption(std::move(p), a.s(0)); }
template <class P>
inline P watermark(P p, const Args& a) { return apply::apply_watermark(std::move(p), a.s(0), a.f(1)); }
inline std::string x_label(std::string p, const Args& a) { return apply::apply_x_label(std::move(p), a.s(0)); }
inline std::string y_label(std::string p, const Args& a) { return apply::apply_y_label(std::move(p), a.s(0)); }
template <class P>
inline P title_color(P p, const Args& a) { return apply::apply_title_color(std::move(p), a.s(0)); }
inline std::string title_size(std::string p, const Args& a) {
    return apply::apply_title_size(std::move(p), static_cast<std::int32_t>(a.i(0)));
}
inline std::string no_title(std::string p, const Args&) { return apply::apply_no_title(std::move(p)); }
inline std::string show_title(std::string p, const Args&) { return apply::apply_show_title(std::move(p)); }
// Narrows an optional integer to 32 bits while keeping absent apart from 0: None gives nullopt,
// whereas 0 stays a given 0, which matters for an angle. The index is tested by has, which is also
// false past the last value, so a position that does not exist reads as absent too. i32 is the
// counterpart for parameters that cannot be None.
inline std::optional<std::int32_t> opt_i32(const Args& a, std::size_t i) {
    if (!a.has(i)) return std::nullopt;
    return static_cast<std::int32_t>(a.i(i));
}
inline std::string font(std::string p, const Args& a) { return apply::apply_font(std::move(p), a.s(0)); }
// Reads with u, not i, because FONT_SIZE_C declares Width::U32 and unsigned widths are stored as
// uint64_t. A signed reader would find another kind in the value and give 0, so the width in the
// table and the reader used here have to change together.
inline std::string font_size(std::string p, const Args& a) {
    return apply::apply_font_size(std::move(p), static_cast<std::uint32_t>(a.u(0)));
}
// Three independent optionals in the order family, size, color. text_font(size=14) fills the
// values with absent, 14, absent and calls apply_text_font with nullopt, 14, nullopt, so it can
// see which properties the caller named.
inline std::string text_font(std::string p, const Args& a) {
    return apply::apply_text_font(std::move(p), a.opt_s(0), opt_i32(a, 1), a.opt_s(2));
}
inline std::string text_auto(std::string p, const Args& a) {
    // The braces build one options value by position: format, position, angle, font size, color,
    // in the order of TEXT_AUTO_P. The first two are both optional texts and the next two both
    // optional integers, so a swap within a pair would compile without a word. The format must
    // stay optional, since the row gives None (off) and an empty text (automatic) different
    // meanings.
    return apply::apply_text_auto(std::move(p), {a.opt_s(0), a.opt_s(1), opt_i32(a, 2), opt_i32(a, 3), a.opt_s(4)});
}
inline std::string text_position(std::string p, const Args& a) { return apply::apply_text_position(std::move(p), a.s(0)); }
inline std::string text_angle(std::string p, const Args& a) {
    return apply::apply_text_angle(std::move(p), static_cast<std::int32_t>(a.i(0)));
}
inline std::string uniform_text(std::string p, const Args& a) {
    return apply::apply_uniform_text(std::move(p), static_cast<std::int32_t>(a.i(0)), a.s(1));
}
template <class P>
inline P no_value(P p, const Args&) { return apply::apply_no_value(std::move(p)); }
// For integers that are required or have a default. An absent value would come out as 0, which is
// why the parameters typed int | None go through opt_i32 instead.
inline std::int32_t i32(const Args& a, std::size_t i) { return static_cast<std::int32_t>(a.i(i)); }
inline std::string axis_label_angle(std::string p, const Args& a) {
    return apply::apply_axis_label_angle(std::move(p), opt_i32(a, 0), opt_i32(a, 1));
}
inline std::string rotate_labels(std::string p, const Args& a) { return apply::apply_rotate_labels(std::move(p), i32(a, 0)); }
// Serves the row named size. Width and height stay optional so that a call can change one
// dimension: size(width=800) becomes (800, nullopt).
inline std::string set_size(std::string p, const Args& a) {
    return apply::apply_set_size(std::move(p), opt_i32(a, 0), opt_i32(a, 1));
}
// Leaves the height as nullopt, so width_px(800) makes the very call that size(width=800) makes.
// Passing 0 for the height instead would name a height of 0, not an unchanged one.
inline std::string width_px(std::string p, const Args& a) {
    return apply::apply_set_size(std::move(p), i32(a, 0), std::nullopt);
}
// The mirror of width_px: the empty slot comes first, since apply_set_size takes the width before
// the height. Both slots take an optional integer, so swapped arguments would compile and resize
// the wrong side.
inline std::string height_px(std::string p, const Args& a) {
    return apply::apply_set_size(std::move(p), std::nullopt, i32(a, 0));
}
// The row documents this as moving the data elements inside the chart, whereas set_padding below
// is documented as CSS on the container. The two call separate apply functions and are not
// aliases, close as the names are.
inline std::string set_margin(std::string p, const Args& a) { return apply::apply_set_margin(std::move(p), i32(a, 0)); }
inline std::string set_padding(std::string p, const Args& a) { return apply::apply_set_padding(std::move(p), i32(a, 0)); }
inline std::string scale(std::string p, const Args& a) { return apply::apply_scale(std::move(p), a.f(0)); }
inline std::string border_radius(std::string p, const Args& a) { return apply::apply_border_radius(std::move(p), i32(a, 0)); }
inline std::string responsive(std::string p, const Args&) { return apply::apply_responsive(std::move(p)); }
inline std::string bar_gap(std::string p, const Args& a) { return apply::apply_bar_gap(std::move(p), a.f(0)); }
// The segment step and the cut color may be absent and are passed on that way; the gap is a plain
// integer with its default of 2 in CUT_C. cut_bars(gap=3) therefore passes nullopt, 3, nullopt.
inline std::string cut_bars(std::string p, const Args& a) {
    return apply::apply_cut_bars(std::move(p), a.opt_f(0), i32(a, 1), a.opt_s(2));
}
inline std::string segment_bars(std::string p, const Args&) { return apply::apply_segment_bars(std::move(p)); }
// The radius stays a text, because the row accepts both a pixel count such as 8 and a percentage
// such as 50%; parsing it to a number here would lose the difference.
inline std::string corner_radius_bars(std::string p, const Args& a) {
    return apply::apply_corner_radius_bars(std::move(p), a.s(0));
}
template <class P>
inline P orient3d(P p, const Args& a) { return apply::apply_orient3d(std::move(p), a.s(0)); }
// Turns one enum value into one plain function. A row stores a bare function pointer, which cannot
// carry an extra argument, so the style is fixed as a template parameter: the instances for NoX
// and NoY are two functions, both with the signature of PageFn. A row for a further style needs no
// new page function.
template <apply::AxisStyle S>
inline std::string axis_style(std::string p, const Args&) {
    return apply::apply_axis_style(std::move(p), S);
}
// The flag picks which lines stay: true keeps the horizontal ones, which the row documents for
// grid_x and which its alias grid_horizontal names. The x in the name does not mean lines standing
// on the X axis.
inline std::string grid_x(std::string p, const Args&) { return apply::apply_grid_only(std::move(p), true); }
inline std::string grid_y(std::string p, const Args&) { return apply::apply_grid_only(std::move(p), false); }
// A switchable form of two other rows: gridlines(True) uses the ShowGrid style like show_grid, and
// gridlines(False) the HideGrid style like hide_grid. Those two run through axis_style as text
// functions, while this one also has a page-buffer form, so apply_axis_style is needed for both
// page types.
template <class P>
inline P gridlines(P p, const Args& a) {
    // A request without a value for on gets true from GRIDLINES_C, not the type's own zero, which
    // would be false and would hide the grid.
    return apply::apply_axis_style(std::move(p), a.b(0) ? apply::AxisStyle::ShowGrid : apply::AxisStyle::HideGrid);
}
// Serves two rows, legend and legend_position, which both use POSITION_C; so the two methods share
// their behaviour and their default of right, and differ in names and documentation.
template <class P>
inline P legend(P p, const Args& a) { return apply::apply_legend(std::move(p), a.s(0)); }
template <class P>
inline P log_scale(P p, const Args&) { return apply::apply_log_scale(std::move(p)); }
// An absent step selects the automatic spacing, so it is passed on as nullopt; a reading through
// f(0) would turn it into a step of 0.0.
inline std::string nice_x_axis(std::string p, const Args& a) { return apply::apply_nice_x_axis(std::move(p), a.opt_f(0)); }
inline std::string flip(std::string p, const Args&) { return apply::apply_flip(std::move(p)); }
inline std::string set_opacity(std::string p, const Args& a) { return apply::apply_set_opacity(std::move(p), a.f(0)); }

// clang-format off

// Palette and value colouring.
constexpr ParamDoc PALETTE_P[] = {{"colors", "list[int]", "New palette, as 0xRRGGBB integers, applied in series order.",
    "Nouvelle palette, en entiers 0xRRGGBB, appliquee dans l'ordre des series."}};
// A width is required here although the parameter is a list: row_ok asks for one on int and
// list[int] and rejects one on other types. U32 holds the documented 0xRRGGBB form, with #6366f1
// given as 0x6366F1, or 6514417, and the items reach palette as uint64_t through uints(0).
constexpr ParamCall PALETTE_C[] = {{Width::U32}};
// The suffixes are the same throughout: _P for documented parameters, _C for the calling side, _N
// for the Python names and _A for the documented aliases. The canonical name must come first in _N
// and equal the name in the row, or row_ok fails. palette has no other name, so it has no _A list
// and its row passes an empty one.
constexpr const char* PALETTE_N[] = {"palette"};

constexpr ParamDoc COLOR_HEX_P[] = {{"color", "str", "CSS color, e.g. '#6366f1'.", "Couleur CSS, ex. '#6366f1'."}};
// The inner braces are one ParamCall left at its defaults: no width, no Python default, so a
// required parameter, and no road default. The list thus has one item, matching COLOR_HEX_P; an
// empty list would make row_ok fail on the sizes.
constexpr ParamCall COLOR_HEX_C[] = {{}};
constexpr const char* COLOR_HEX_N[] = {"color_hex"};

// The ending | None in the type is read by the code, not just shown: base_type removes it to find
// the kind str, and is_optional reports it. It has to be spelled exactly so, with a space on both
// sides of the bar; str|None would be an unknown type and row_ok would fail.
constexpr ParamDoc GRADIENT_P[] = {{"colorscale", "str | None",
    "Named continuous colorscale, or None for the default density gradient.",
    "Échelle de couleur continue nommée, ou None pour le gradient de densité par défaut."}};
// None is a Python literal and becomes an absent value. The road default is left empty, and for an
// optional type that also means absent, so both roads reach gradient with nullopt.
constexpr ParamCall GRADIENT_C[] = {{Width::None, "None"}};
constexpr const char* GRADIENT_N[] = {"gradient", "colorize", "value_gradient", "recolor_by_value"};
// Repeats GRADIENT_N without its first entry. The names list gives the Python names and request
// keys, while this one goes into the documentation record; row_ok compares neither their length
// nor their content, so a new alias has to be added to both by hand.
constexpr SV GRADIENT_A[] = {"colorize", "value_gradient", "recolor_by_value"};

// A method without parameters needs no _P and no _C list; its row passes empty braces for both,
// which row_ok accepts because the two sizes agree at 0.
constexpr const char* COLOR_DENSITY_N[] = {"color_density", "density_color", "gradient_by_value"};
constexpr SV COLOR_DENSITY_A[] = {"density_color", "gradient_by_value"};
constexpr const char* ZSCORE_N[] = {"zscore_heat", "zheat", "heatbars"};
constexpr SV ZSCORE_A[] = {"zheat", "heatbars"};
constexpr const char* BINDINGS_N[] = {"apply_color_bindings", "apply_bindings", "color_from_bindings"};
constexpr SV BINDINGS_A[] = {"apply_bindings", "color_from_bindings"};

// Heat legends.
constexpr ParamDoc POSITION_P[] = {{"position", "str", "'right', 'left', 'top' or 'bottom'.",
    "'right', 'left', 'top' ou 'bottom'."}};
// The same default written twice, once as a Python literal and once as a JSON literal; both are
// text literals, so the quotes are part of the value and have to be escaped. The list is shared by
// colorbar, heatify, legend and legend_position, and a new default here changes the four together.
constexpr ParamCall POSITION_C[] = {{Width::None, "\"right\"", "\"right\""}};
constexpr const char* COLORBAR_N[] = {"colorbar", "color_scale", "heat_legend", "color_legend"};
constexpr SV COLORBAR_A[] = {"color_scale", "heat_legend", "color_legend"};
constexpr const char* HEATIFY_N[] = {"heatify", "heat_gauge", "value_heatmap"};
constexpr SV HEATIFY_A[] = {"heat_gauge", "value_heatmap"};

// Page injection, content policy and accessibility.
constexpr ParamDoc CSS_P[] = {{"css", "str", "Raw CSS rules to inject.", "Règles CSS brutes à injecter."}};
constexpr ParamDoc JS_P[] = {{"js", "str", "Raw JavaScript code to inject.", "Code JavaScript brut à injecter."}};
// One required text. It is shared by rows whose meaning differs, among them inject_css, title,
// font, text_position and corner_radius_bars, so giving it a default would make the argument
// optional in the Python signature of them all. A method that wants a default needs a list of its
// own, as title_color has.
constexpr ParamCall ONE_TEXT_C[] = {{}};
constexpr const char* CSS_N[] = {"inject_css", "css", "custom_css"};
constexpr SV CSS_A[] = {"css", "custom_css"};
constexpr const char* JS_N[] = {"inject_js", "js", "custom_js"};
constexpr SV JS_A[] = {"js", "custom_js"};
constexpr const char* CSP_N[] = {"csp_safe", "safe_csp"};
constexpr SV CSP_A[] = {"safe_csp"};
constexpr ParamDoc A11Y_P[] = {
    {"title", "str", "Accessible title for screen readers.", "Titre accessible pour les lecteurs d'écran."},
    {"desc", "str", "Accessible description for screen readers.", "Description accessible pour les lecteurs d'écran."}};
// The Python default is the literal for an empty text, two quote characters; a null pointer would
// mean required instead. The road default can stay empty, because the zero of a str is the empty
// text anyway.
constexpr ParamCall A11Y_C[] = {{Width::None, "\"\""}, {Width::None, "\"\""}};
constexpr const char* A11Y_N[] = {"a11y", "accessibility", "aria"};
constexpr SV A11Y_A[] = {"accessibility", "aria"};

// Backgrounds, frame and opacity.
constexpr ParamCall OPT_TEXT_C[] = {{Width::None, "None"}};
// The parameter name is read by the code too: takes_colours accepts color, colors and names ending
// in _color, and unread_colour tests the texts given to such parameters. Renaming it to bg, say,
// would drop that test along with changing the Python keyword.
constexpr ParamDoc SET_BG_P[] = {{"color", "str | None", "CSS color string (hex, rgb, named). None removes the background.",
    "Couleur CSS (hex, rgb, nommée). None supprime l'arrière-plan."}};
constexpr const char* SET_BG_N[] = {"set_bg", "bg", "background"};
constexpr SV SET_BG_A[] = {"bg", "background"};
constexpr const char* NO_BG_N[] = {"no_background", "transparent_bg", "no_bg"};
constexpr SV NO_BG_A[] = {"transparent_bg", "no_bg"};
constexpr ParamDoc VOID_BG_P[] = {{"color", "str | None", "Base background color. Default: #07090f.",
    "Couleur de fond de base. Defaut : #07090f."}};
constexpr const char* VOID_BG_N[] = {"void_bg", "dark_bg", "space_bg", "cosmos_bg", "night_bg"};
constexpr SV VOID_BG_A[] = {"dark_bg", "space_bg", "cosmos_bg", "night_bg"};
constexpr ParamDoc FRAME_P[] = {{"color", "str | None", "CSS color for the frame background.",
    "Couleur CSS pour l'arrière-plan du cadre."}};
constexpr const char* FRAME_N[] = {"set_frame", "frame"};
constexpr SV FRAME_A[] = {"frame"};
constexpr ParamDoc OPACITY_P[] = {{"value", "float", "Opacity between 0.0 (invisible) and 1.0 (fully opaque).",
    "Opacité entre 0.0 (invisible) et 1.0 (totalement opaque)."}};
// One required float, with no width since row_ok allows widths on integers alone. The row of scale
// uses this list as well, so a default added for the opacity would become the default scale
// factor.
constexpr ParamCall OPACITY_C[] = {{}};
constexpr const char* OPACITY_N[] = {"set_opacity", "opacity", "alpha"};
constexpr SV OPACITY_A[] = {"opacity", "alpha"};

// Glow, bloom, shadow, outline and pattern overlays.
constexpr ParamDoc GLOW_P[] = {{"color", "str | None", "Glow color. Defaults to the chart's accent color (#6366f1).",
    "Couleur de la lueur. Par défaut, la couleur d'accent du graphique (#6366f1)."}};
constexpr const char* GLOW_N[] = {"glow", "neon"};
constexpr SV GLOW_A[] = {"neon"};
// The texts name a default colour, while the value used is the apply::ACCENT that neon_bloom fills
// in. Nothing ties the two together, so a changed accent has to be carried by hand into the
// English and French texts here and in GLOW_P and OUTLINE_P.
constexpr ParamDoc BLOOM_P[] = {{"color", "str | None", "Bloom glow color as a CSS hex string. Default: #6366f1.",
    "Couleur de lueur en hexadecimal. Defaut : #6366f1."}};
constexpr const char* BLOOM_N[] = {"neon_bloom", "bloom", "neon_glow", "plasma"};
constexpr SV BLOOM_A[] = {"bloom", "neon_glow", "plasma"};
constexpr ParamDoc SHADOW_P[] = {
    {"blur", "int", "Shadow blur radius in pixels. Default: 24.", "Rayon de flou de l'ombre en pixels. Défaut : 24."},
    {"color", "str | None", "Shadow color. Defaults to a neutral dark shadow.",
     "Couleur de l'ombre. Par défaut, une ombre neutre sombre."}};
// The two defaults are of different kinds: 24 is a real value in the signature, None stands for a
// colour that shadow fills in. Numbers are written without inner quotes, unlike the texts in
// POSITION_C, since a quoted 24 would be a string literal in Python.
constexpr ParamCall SHADOW_C[] = {{Width::I32, "24", "24"}, {Width::None, "None"}};
constexpr const char* SHADOW_N[] = {"shadow", "drop_shadow"};
constexpr SV SHADOW_A[] = {"drop_shadow"};
constexpr ParamDoc OUTLINE_P[] = {
    {"color", "str | None", "Outline color. Defaults to the chart's accent color (#6366f1).",
     "Couleur du contour. Par défaut, la couleur d'accent du graphique (#6366f1)."},
    {"width", "float", "Outline width in pixels. Default: 2.0.", "Épaisseur du contour en pixels. Défaut : 2.0."}};
// Once the colour has a default, the width must have one as well: row_ok rejects a required
// parameter after a defaulted one, as Python does. Both sides give 2.0, written with the point so
// that it reads as a float.
constexpr ParamCall OUTLINE_C[] = {{Width::None, "None"}, {Width::None, "2.0", "2.0"}};
constexpr const char* OUTLINE_N[] = {"outline", "border", "stroke"};
constexpr SV OUTLINE_A[] = {"border", "stroke"};
constexpr ParamDoc PATTERN_P[] = {
    {"pattern", "str", "Pattern name: 'dots', 'diagonal', 'crosshatch', 'grid', or 'noise'. Default: 'diagonal'.",
     "Nom du motif : 'dots', 'diagonal', 'crosshatch', 'grid' ou 'noise'. Défaut : 'diagonal'."},
    {"opacity", "float", "Overlay opacity between 0.0 and 1.0. Default: 0.2.",
     "Opacité de la superposition entre 0.0 et 1.0. Défaut : 0.2."}};
// Mixes a quoted text with a bare number. The quoting follows the type in PATTERN_P at the same
// position, since type and default are matched by index alone and row_ok does not check that a
// default fits its type.
constexpr ParamCall PATTERN_C[] = {{Width::None, "\"diagonal\"", "\"diagonal\""}, {Width::None, "0.2", "0.2"}};
constexpr const char* PATTERN_N[] = {"pattern_overlay", "pattern_fill", "hatch", "hatching", "fill_pattern", "shape_texture"};
constexpr SV PATTERN_A[] = {"pattern_fill", "hatch", "hatching", "fill_pattern", "shape_texture"};

// Pulse, animation and rotation.
constexpr ParamDoc PULSE_P[] = {
    {"duration", "float", "Pulse cycle duration in seconds. Default: 2.0.",
     "Durée du cycle de pulsation en secondes. Défaut : 2.0."},
    {"index", "list[int] | None",
     "Zero-based indices of the data elements to pulse (e.g. [0] for the first). Defaults to every element.",
     "Index (à partir de 0) des éléments à faire pulser (ex : [0] pour le premier). Par défaut, tous les éléments."},
    {"above", "float | None", "Only pulse data elements whose value exceeds this threshold.",
     "Ne fait pulser que les éléments de données dont la valeur dépasse ce seuil."},
    {"color", "str | None",
     "Force the pulsing elements to flash this color. Defaults to None, which keeps each element's normal color and only pulses its opacity.",
     "Force les éléments à clignoter dans cette couleur. Par défaut None, ce qui conserve la couleur normale de chaque élément et ne fait pulser que son opacité."}};
// The entries have to stay in the order of PULSE_P, and pulse reads them by number. The U64
// belongs to the items of the index list, which arrive as uint64_t and are read by uints(1); the
// floats and the text carry no width. With four defaults, pulse() without arguments is a valid
// call.
constexpr ParamCall PULSE_C[] = {{Width::None, "2.0", "2.0"}, {Width::U64, "None"}, {Width::None, "None"},
                                 {Width::None, "None"}};
constexpr const char* PULSE_N[] = {"pulse", "blink", "beacon"};
constexpr SV PULSE_A[] = {"blink", "beacon"};
constexpr ParamDoc ANIMATE_P[] = {{"duration", "int", "Animation duration in milliseconds. Default: 300.",
    "Durée de l'animation en millisecondes. Défaut: 300."}};
constexpr ParamCall ANIMATE_C[] = {{Width::I32, "300", "300"}};
constexpr const char* ANIMATE_N[] = {"animate", "animation"};
constexpr SV ANIMATE_A[] = {"animation"};
constexpr ParamDoc ROTATE_P[] = {{"deg", "int", "Rotation in degrees, snapped to nearest 90°. Default: 90.",
    "Rotation en degrés, arrondie au 90° le plus proche. Défaut: 90."}};
constexpr ParamCall ROTATE_C[] = {{Width::I32, "90", "90"}};
constexpr const char* ROTATE_N[] = {"rotate", "spin"};
constexpr SV ROTATE_A[] = {"spin"};

// Titles, captions and watermark.
constexpr ParamDoc TITLE_P[] = {{"text", "str", "New title text.", "Nouveau texte du titre."}};
constexpr const char* TITLE_N[] = {"title"};
constexpr ParamDoc SUBTITLE_P[] = {{"text", "str", "Subtitle text.", "Texte du sous-titre."}};
constexpr const char* SUBTITLE_N[] = {"subtitle", "sub"};
constexpr SV SUBTITLE_A[] = {"sub"};
constexpr ParamDoc CAPTION_P[] = {{"text", "str", "Caption text.", "Texte de la légende."}};
constexpr const char* CAPTION_N[] = {"caption", "footnote"};
constexpr SV CAPTION_A[] = {"footnote"};
constexpr ParamDoc WATERMARK_P[] = {
    {"text", "str", "Watermark text.", "Texte du filigrane."},
    {"opacity", "float", "Watermark opacity between 0.0 and 1.0. Default: 0.08.",
     "Opacité du filigrane entre 0.0 et 1.0. Défaut : 0.08."}};
constexpr ParamCall WATERMARK_C[] = {{}, {Width::None, "0.08"}};
constexpr const char* WATERMARK_N[] = {"watermark", "wm"};
constexpr SV WATERMARK_A[] = {"wm"};
constexpr ParamDoc X_LABEL_P[] = {{"text", "str", "New X axis label.", "Nouveau label de l'axe X."}};
constexpr const char* X_LABEL_N[] = {"x_label"};
constexpr ParamDoc Y_LABEL_P[] = {{"text", "str", "New Y axis label.", "Nouveau label de l'axe Y."}};
constexpr const char* Y_LABEL_N[] = {"y_label"};
constexpr ParamDoc TITLE_COLOR_P[] = {{"color", "str", "CSS color for the title text.",
    "Couleur CSS pour le texte du titre."}};
// The default is a real colour, not None, because the type is str without the optional ending. It
// therefore shows in the Python signature, and title_color can read the value with s(0) and needs
// no fallback.
constexpr ParamCall TITLE_COLOR_C[] = {{Width::None, "\"#ffffff\"", "\"#ffffff\""}};
constexpr const char* TITLE_COLOR_N[] = {"title_color", "ttl_color", "tc"};
constexpr SV TITLE_COLOR_A[] = {"ttl_color", "tc"};
constexpr ParamDoc TITLE_SIZE_P[] = {{"px", "int", "Title font size in pixels.", "Taille de police du titre en pixels."}};
constexpr ParamCall TITLE_SIZE_C[] = {{Width::I32}};
constexpr const char* TITLE_SIZE_N[] = {"title_size", "ttl_size"};
constexpr SV TITLE_SIZE_A[] = {"ttl_size"};
constexpr const char* NO_TITLE_N[] = {"no_title", "hide_title"};
constexpr SV NO_TITLE_A[] = {"hide_title"};
constexpr const char* SHOW_TITLE_N[] = {"show_title", "title_on"};
constexpr SV SHOW_TITLE_A[] = {"title_on"};

// Fonts and value text.
constexpr ParamDoc FONT_P[] = {{"name", "str", "Font family name (e.g. 'Roboto', 'Inter').",
    "Nom de la famille de polices (ex: 'Roboto', 'Inter')."}};
constexpr const char* FONT_N[] = {"font", "set_font", "font_family"};
constexpr SV FONT_A[] = {"set_font", "font_family"};
constexpr ParamDoc FONT_SIZE_P[] = {{"px", "int", "Font size in pixels.", "Taille de police en pixels."}};
constexpr ParamCall FONT_SIZE_C[] = {{Width::U32}};
// The canonical name is set_font_size, and font_size is the alias, although the page function is
// called font_size. row_ok compares the first name with the documentation record and knows nothing
// of C++ function names.
constexpr const char* FONT_SIZE_N[] = {"set_font_size", "font_size"};
constexpr SV FONT_SIZE_A[] = {"font_size"};
constexpr ParamDoc TEXT_FONT_P[] = {
    {"family", "str | None", "Font family name.", "Nom de la famille de polices."},
    {"size", "int | None", "Font size in pixels.", "Taille de police en pixels."},
    {"color", "str | None", "Label text color.", "Couleur du texte des étiquettes."}};
constexpr ParamCall TEXT_FONT_C[] = {{Width::None, "None"}, {Width::I32, "None"}, {Width::None, "None"}};
constexpr const char* TEXT_FONT_N[] = {"text_font", "font_text"};
constexpr SV TEXT_FONT_A[] = {"font_text"};
// The position of an entry is its number in text_auto, which reads 0, 1 and 4 as texts and 2 and 3
// as integers. A parameter inserted in the middle shifts those numbers and the entries of
// TEXT_AUTO_C as well.
constexpr ParamDoc TEXT_AUTO_P[] = {
    {"format", "str | None", "Format string (e.g. '.2f', '.0%') or empty string for auto. None disables.",
     "Chaîne de format (ex: '.2f', '.0%') ou chaîne vide pour automatique. None désactive."},
    {"position", "str | None", "Label position: 'auto', 'inside', 'outside'.",
     "Position de l'étiquette: 'auto', 'inside', 'outside'."},
    {"angle", "int | None", "Label rotation angle in degrees.", "Angle de rotation des étiquettes en degrés."},
    {"font_size", "int | None", "Font size of the data labels in pixels.",
     "Taille de police des étiquettes de données en pixels."},
    {"color", "str | None", "Color of the data labels.", "Couleur des étiquettes de données."}};
// All five are optional, so text_auto() is valid and hands on five absent values. text_auto(".0%",
// font_size=12) gives the format, nothing, nothing, 12 and nothing.
constexpr ParamCall TEXT_AUTO_C[] = {{Width::None, "None"}, {Width::None, "None"}, {Width::I32, "None"},
                                     {Width::I32, "None"}, {Width::None, "None"}};
constexpr const char* TEXT_AUTO_N[] = {"text_auto", "auto_text", "data_labels"};
constexpr SV TEXT_AUTO_A[] = {"auto_text", "data_labels"};
constexpr ParamDoc TEXT_POS_P[] = {{"position", "str", "Position: 'auto', 'inside', 'outside'.",
    "Position: 'auto', 'inside', 'outside'."}};
constexpr const char* TEXT_POS_N[] = {"text_position", "text_pos"};
constexpr SV TEXT_POS_A[] = {"text_pos"};
constexpr ParamDoc TEXT_ANGLE_P[] = {{"degrees", "int", "Rotation angle in degrees.", "Angle de rotation en degrés."}};
// One required 32-bit integer. It serves angles and pixel sizes alike: text_angle, rotate_labels,
// width_px, height_px, set_margin, set_padding and border_radius. A change here reaches those
// seven rows, so a method that needs a default or another width should get its own list, as
// animate and rotate have.
constexpr ParamCall I32_C[] = {{Width::I32}};
constexpr const char* TEXT_ANGLE_N[] = {"text_angle", "rotate_text"};
constexpr SV TEXT_ANGLE_A[] = {"rotate_text"};
constexpr ParamDoc UNIFORM_P[] = {
    {"min_size", "int", "Minimum font size in pixels.", "Taille de police minimale en pixels."},
    {"mode", "str", "Behaviour when label doesn't fit: 'hide' or 'show'.",
     "Comportement quand l'étiquette ne tient pas: 'hide' ou 'show'."}};
constexpr ParamCall UNIFORM_C[] = {{Width::I32, "8", "8"}, {Width::None, "\"hide\"", "\"hide\""}};
constexpr const char* UNIFORM_N[] = {"uniform_text", "uniform"};
constexpr SV UNIFORM_A[] = {"uniform"};
constexpr const char* NO_VALUE_N[] = {"no_value", "hide_value", "no_values", "hide_values", "no_data_labels"};
constexpr SV NO_VALUE_A[] = {"hide_value", "no_values", "hide_values", "no_data_labels"};

// Label angles.
constexpr ParamDoc AXIS_ANGLE_P[] = {
    {"x_angle", "int | None", "Rotation angle for X axis labels in degrees.",
     "Angle de rotation des étiquettes de l'axe X en degrés."},
    {"y_angle", "int | None", "Rotation angle for Y axis labels in degrees.",
     "Angle de rotation des étiquettes de l'axe Y en degrés."}};
// Shared by axis_label_angle and size, which have nothing in common but two optional 32-bit
// integers. Since both may be absent, a call with no arguments is accepted and passes two nullopt
// values on; what that does to the page is up to the apply function.
constexpr ParamCall TWO_OPT_I32_C[] = {{Width::I32, "None"}, {Width::I32, "None"}};
constexpr const char* AXIS_ANGLE_N[] = {"axis_label_angle", "tick_angle", "label_angle"};
constexpr SV AXIS_ANGLE_A[] = {"tick_angle", "label_angle"};
constexpr ParamDoc ROTATE_LABELS_P[] = {{"angle", "int", "Rotation angle in degrees (e.g. -45 for diagonal labels).",
    "Angle de rotation en degrés (ex: -45 pour des étiquettes diagonales)."}};
constexpr const char* ROTATE_LABELS_N[] = {"rotate_labels", "tilt_labels"};
constexpr SV ROTATE_LABELS_A[] = {"tilt_labels"};

// Size, margins and corners.
constexpr ParamDoc SIZE_P[] = {{"width", "int | None", "New width in pixels.", "Nouvelle largeur en pixels."},
                               {"height", "int | None", "New height in pixels.", "Nouvelle hauteur en pixels."}};
constexpr const char* SIZE_N[] = {"size"};
constexpr ParamDoc WIDTH_P[] = {{"px", "int", "New width in pixels.", "Nouvelle largeur en pixels."}};
constexpr const char* WIDTH_N[] = {"width_px", "width"};
constexpr SV WIDTH_A[] = {"width"};
constexpr ParamDoc HEIGHT_P[] = {{"px", "int", "New height in pixels.", "Nouvelle hauteur en pixels."}};
constexpr const char* HEIGHT_N[] = {"height_px", "height"};
constexpr SV HEIGHT_A[] = {"height"};
constexpr ParamDoc MARGIN_P[] = {{"px", "int", "Margin in pixels applied to all four sides.",
    "Marge en pixels appliquée aux quatre côtés."}};
constexpr const char* MARGIN_N[] = {"set_margin", "margin"};
constexpr SV MARGIN_A[] = {"margin"};
constexpr ParamDoc PADDING_P[] = {{"px", "int", "Padding in pixels applied to all four sides.",
    "Padding en pixels appliqué aux quatre côtés."}};
constexpr const char* PADDING_N[] = {"set_padding", "padding"};
constexpr SV PADDING_A[] = {"padding"};
// A factor, not a size: 1.5 enlarges a 400 pixel side to 600. The row takes its calling side from
// OPACITY_C, which fits because both are one required float.
constexpr ParamDoc SCALE_P[] = {{"factor", "float", "Scale multiplier (e.g. 1.5 for 150%).",
    "Multiplicateur d'échelle (ex: 1.5 pour 150%)."}};
constexpr const char* SCALE_N[] = {"scale", "resize"};
constexpr SV SCALE_A[] = {"resize"};
constexpr ParamDoc RADIUS_P[] = {{"px", "int", "Corner radius in pixels.", "Rayon des coins en pixels."}};
constexpr const char* RADIUS_N[] = {"border_radius", "radius", "corners"};
constexpr SV RADIUS_A[] = {"radius", "corners"};
constexpr const char* RESPONSIVE_N[] = {"responsive", "fluid", "auto_size"};
constexpr SV RESPONSIVE_A[] = {"fluid", "auto_size"};

// Bar shaping.
constexpr ParamDoc BAR_GAP_P[] = {{"ratio", "float", "Gap ratio between 0.0 (no gap) and 0.95 (almost no bar). Default: 0.3.",
    "Ratio d'espacement entre 0.0 (sans espacement) et 0.95 (presque sans barre). Défaut: 0.3."}};
constexpr ParamCall BAR_GAP_C[] = {{Width::None, "0.3", "0.3"}};
constexpr const char* BAR_GAP_N[] = {"bar_gap", "gap"};
constexpr SV BAR_GAP_A[] = {"gap"};

constexpr ParamDoc CUT_P[] = {
    {"step", "float | None", "Pixel height of each segment. None = auto (plot-height / 12).",
     "Hauteur en pixels de chaque segment. None = auto (hauteur-graphique / 12)."},
    {"gap", "int", "Pixel height of the white gap between segments (default 2).",
     "Hauteur en pixels de la coupure blanche entre les segments (défaut 2)."},
    {"color", "str | None", "Cut color (default '#ffffff'). Use the chart background color to blend seamlessly.",
     "Couleur de la coupure (défaut '#ffffff'). Utiliser la couleur de fond du graphique pour un rendu homogène."}};
// The gap is counted in whole pixels and so has a width, while the step may be a fraction and has
// none. Since the step already has a default, the gap and the color need one too for row_ok to
// pass.
constexpr ParamCall CUT_C[] = {{Width::None, "None"}, {Width::I32, "2", "2"}, {Width::None, "None"}};
constexpr const char* CUT_N[] = {"cut_bars", "tufte_bars", "unit_bars", "bars_cut"};
constexpr SV CUT_A[] = {"tufte_bars", "unit_bars", "bars_cut"};
constexpr const char* SEGMENT_N[] = {"segment_bars"};
constexpr ParamDoc BAR_RADIUS_P[] = {{"radius", "str", "Radius in pixels as string or percentage (e.g. '8' or '50%').",
    "Rayon en pixels sous forme de chaîne ou pourcentage (ex: '8' ou '50%')."}};
constexpr const char* BAR_RADIUS_N[] = {"corner_radius_bars", "bar_radius"};
constexpr SV BAR_RADIUS_A[] = {"bar_radius"};

// 3D orientation.
constexpr ParamDoc ORIENT_P[] = {{"mode", "str", "'iso', 'horizontal', 'vertical' or 'front'.",
    "'iso', 'horizontal', 'vertical' ou 'front'."}};
constexpr ParamCall ORIENT_C[] = {{Width::None, "\"iso\"", "\"iso\""}};
constexpr const char* ORIENT_N[] = {"orient3d", "orientation3d", "tilt3d", "rotate3d"};
constexpr SV ORIENT_A[] = {"orientation3d", "tilt3d", "rotate3d"};

// Axes, grids and legend.
constexpr const char* NO_X_N[] = {"no_x_axis", "hide_x", "no_x", "remove_x", "hide_x_axis", "drop_x"};
constexpr SV NO_X_A[] = {"hide_x", "no_x", "remove_x", "hide_x_axis", "drop_x"};
constexpr const char* NO_Y_N[] = {"no_y_axis", "hide_y", "no_y", "remove_y", "hide_y_axis", "drop_y"};
constexpr SV NO_Y_A[] = {"hide_y", "no_y", "remove_y", "hide_y_axis", "drop_y"};
constexpr const char* NO_AXES_N[] = {"no_axes", "hide_axes", "no_axis", "hide_axis", "remove_axes", "drop_axes"};
// The singular names no_axis and hide_axis are in this list, so they hide both axes; to hide one,
// a caller uses the names with x or y.
constexpr SV NO_AXES_A[] = {"hide_axes", "no_axis", "hide_axis", "remove_axes", "drop_axes"};
constexpr const char* DESPINE_N[] = {"despine", "no_spines"};
constexpr SV DESPINE_A[] = {"no_spines"};
constexpr const char* GRID_X_N[] = {"grid_x", "grid_horizontal", "x_grid"};
constexpr SV GRID_X_A[] = {"grid_horizontal", "x_grid"};
constexpr const char* GRID_Y_N[] = {"grid_y", "grid_vertical", "y_grid"};
constexpr SV GRID_Y_A[] = {"grid_vertical", "y_grid"};
constexpr ParamDoc GRIDLINES_P[] = {{"on", "bool", "True to show grid lines, False to hide them.",
    "True pour afficher la grille, False pour la masquer."}};
// True for Python and true for JSON: the two defaults follow different literal rules, so the
// spelling differs although the value is the same. The road default must be written out, since an
// empty one would mean false.
constexpr ParamCall GRIDLINES_C[] = {{Width::None, "True", "true"}};
constexpr const char* GRIDLINES_N[] = {"gridlines"};
constexpr const char* SHOW_GRID_N[] = {"show_grid", "grid"};
constexpr SV SHOW_GRID_A[] = {"grid"};
constexpr const char* HIDE_GRID_N[] = {"hide_grid", "no_grid"};
constexpr SV HIDE_GRID_A[] = {"no_grid"};
constexpr const char* SPARSE_N[] = {"sparse_grid", "dashed_grid", "dotted_grid"};
constexpr SV SPARSE_A[] = {"dashed_grid", "dotted_grid"};
// For this table, none is a position like the others: it arrives as a text and legend passes it
// on. It is not the Python None, which the type str does not cover.
constexpr ParamDoc LEGEND_P[] = {{"position", "str", "Legend position: 'right' (default), 'left', 'top', 'bottom', 'none'.",
    "Position de la légende: 'right' (défaut), 'left', 'top', 'bottom', 'none'."}};
constexpr const char* LEGEND_N[] = {"legend", "show_leg"};
constexpr SV LEGEND_A[] = {"show_leg"};
// Separate from LEGEND_P just for its wording; the call list, the page function and the step of
// the two rows are the same. A new position has to be added to the texts of both.
constexpr ParamDoc LEGEND_POS_P[] = {{"position", "str", "Legend position: 'right', 'left', 'top', 'bottom', 'none'.",
    "Position de la légende: 'right', 'left', 'top', 'bottom', 'none'."}};
constexpr const char* LEGEND_POS_N[] = {"legend_position", "leg_pos"};
constexpr SV LEGEND_POS_A[] = {"leg_pos"};
constexpr const char* NO_LEGEND_N[] = {"no_legend", "hide_legend"};
constexpr SV NO_LEGEND_A[] = {"hide_legend"};
// Close names with different uses: show_leg is an alias of legend, which takes a position, whereas
// leg and show_legend take no value and use the ShowLegend style.
constexpr const char* SHOW_LEGEND_N[] = {"show_legend", "leg"};
constexpr SV SHOW_LEGEND_A[] = {"leg"};
constexpr const char* LOG_N[] = {"log_scale", "logy"};
constexpr SV LOG_A[] = {"logy"};
// A float that may be absent. Its row uses OPT_TEXT_C in spite of that list's name: it holds no
// width and the default None, which fits an optional parameter that is not an integer.
constexpr ParamDoc NICE_P[] = {{"step", "float | None", "Tick interval for uniform spacing. None = auto.",
    "Intervalle uniforme ou None pour auto."}};
constexpr const char* NICE_N[] = {"nice_x_axis", "round_x_ticks", "x_ticks_nice", "format_x_axis"};
constexpr SV NICE_A[] = {"round_x_ticks", "x_ticks_nice", "format_x_axis"};
constexpr const char* FLIP_N[] = {"flip", "swap_axes", "transpose"};
constexpr SV FLIP_A[] = {"swap_axes", "transpose"};
// horizontal has a row of its own rather than a place among the aliases of flip, so it gets its
// own documentation record. Its page function is still flip, so calling horizontal() and then
// flip() runs apply_flip twice.
constexpr const char* HORIZONTAL_N[] = {"horizontal", "hbar", "flip_h"};
constexpr SV HORIZONTAL_A[] = {"hbar", "flip_h"};

// One row holds, in order: the documentation record in inner braces, the calling side, the Python
// names, the request flag, the page function, then optionally doc_params and the step. A row with
// a page-buffer form writes std::nullopt for doc_params just to reach the last field, and names
// the same template twice, for std::string and, through as_step, for html::Page. Rows that stop
// after the page function have a null step and run on the page text in the request road. Spans
// refer to the lists, so those must stay namespace-scope constants.
inline constexpr Method ROWS[] = {
    {{"palette", CATEGORY, "", CHART_PAGE,
      "Recolors the chart's data series/categories in order, cycling through the given colors if there are more series than colors.",
      "Recolore les series/categories du graphique dans l'ordre, en reutilisant les couleurs en boucle s'il y a plus de series que de couleurs.",
      PALETTE_P, {}}, PALETTE_C, PALETTE_N, true, &palette},
    {{"color_hex", CATEGORY, "", CHART_PAGE,
      "Forces every data series/category to the same solid color.",
      "Force toutes les series/categories du graphique a une seule couleur unie.",
      COLOR_HEX_P, {}}, COLOR_HEX_C, COLOR_HEX_N, true, &color_hex},
    {{"gradient", CATEGORY, "", CHART_PAGE,
      "Colors each data element by its own value on a continuous color scale — the chainable, cross-chart replacement for a family-specific \"gradient\" variant. Works on any chart whose elements carry a data-v attribute (bars, points, nodes, cells...). `colorscale` picks one of the shared scales (\"viridis\", \"plasma\", \"inferno\", \"magma\", \"cividis\", \"turbo\", \"rdbu\", \"blues\", \"reds\", \"greens\"); omit it for the default indigo → cyan → green → amber → red density gradient.",
      "Colore chaque élément de données selon sa propre valeur sur une échelle de couleur continue — le remplaçant chaînable et inter-graphiques d'une variante « gradient » propre à une famille. Fonctionne sur tout graphique dont les éléments portent un attribut data-v (barres, points, nœuds, cellules...). `colorscale` choisit l'une des échelles partagées (\"viridis\", \"plasma\", \"inferno\", \"magma\", \"cividis\", \"turbo\", \"rdbu\", \"blues\", \"reds\", \"greens\") ; l'omettre pour le gradient de densité indigo → cyan → vert → ambre → rouge par défaut.",
      GRADIENT_P, GRADIENT_A}, GRADIENT_C, GRADIENT_N, true, &gradient},
    {{"color_density", CATEGORY, "", CHART_PAGE,
      "Colors each data element by its value on a density gradient: low values → blue/indigo, high values → yellow/red.",
      "Colore chaque élément de données selon sa valeur sur un gradient de densité : faibles valeurs → bleu/indigo, hautes valeurs → jaune/rouge.",
      {}, COLOR_DENSITY_A}, {}, COLOR_DENSITY_N, true, &color_density},
    {{"zscore_heat", CATEGORY, "", CHART_PAGE,
      "Recolors every bar on a diverging blue-white-red scale based on its z-score, turning the chart into a heatmap-as-bars view of which values are unusually high or low.",
      "Recolore chaque barre sur une échelle divergente bleu-blanc-rouge selon son z-score, transformant le graphique en vue façon heatmap des valeurs anormalement hautes ou basses.",
      {}, ZSCORE_A}, {}, ZSCORE_N, true, &zscore_heat<std::string>, std::nullopt, &as_step<&zscore_heat<html::Page>>},
    {{"apply_color_bindings", CATEGORY, "", CHART_PAGE,
      "Applies the globally registered label→color bindings (set via tw.bind_colors()) to this chart.",
      "Applique les correspondances label→couleur globales (définies via tw.bind_colors()) à ce graphique.",
      {}, BINDINGS_A}, {}, BINDINGS_N, true, &color_bindings},
    {{"colorbar", CATEGORY, "", CHART_PAGE,
      "Adds a heat colorbar legend showing the value range used to color the data points, in both 2D and 3D charts. Position can be 'right' (default), 'left', 'top' or 'bottom'.",
      "Ajoute une jauge de couleur (colorbar) montrant la plage de valeurs utilisée pour colorer les points, en 2D comme en 3D. La position peut être 'right' (défaut), 'left', 'top' ou 'bottom'.",
      POSITION_P, COLORBAR_A}, POSITION_C, COLORBAR_N, true, &colorbar},
    {{"heatify", CATEGORY, "", CHART_PAGE,
      "Turns any plot into a heat-colored view in one chainable call: recolors every data element by its value on an indigo → cyan → green → amber → red gradient and attaches a matching colorbar gauge showing the value range, so the legend always matches the colors actually used. Position can be 'right' (default), 'left', 'top' or 'bottom'.",
      "Transforme n'importe quel graphique en vue chaleur en un seul appel chaînable : recolore chaque élément de données selon sa valeur sur un gradient indigo → cyan → vert → ambre → rouge et ajoute une jauge (colorbar) assortie montrant la plage de valeurs, pour que la légende corresponde toujours aux couleurs réellement utilisées. La position peut être 'right' (défaut), 'left', 'top' ou 'bottom'.",
      POSITION_P, HEATIFY_A}, POSITION_C, HEATIFY_N, true, &heatify},
    {{"inject_css", CATEGORY, "", CHART_PAGE,
      "Injects a raw CSS string into the chart's <head> element.",
      "Injecte une chaîne CSS brute dans l'élément <head> du graphique.",
      CSS_P, CSS_A}, ONE_TEXT_C, CSS_N, true, &inject_css},
    {{"inject_js", CATEGORY, "", CHART_PAGE,
      "Injects a raw JavaScript string into the chart's <body> element.",
      "Injecte une chaîne JavaScript brute dans l'élément <body> du graphique.",
      JS_P, JS_A}, ONE_TEXT_C, JS_N, true, &inject_js},
    {{"csp_safe", CATEGORY, "", CHART_PAGE,
      "Removes inline event handlers to make the chart compatible with strict Content-Security-Policy environments.",
      "Supprime les gestionnaires d'événements inline pour rendre le graphique compatible avec les environnements à politique de sécurité de contenu stricte.",
      {}, CSP_A}, {}, CSP_N, true, &csp_safe},
    {{"a11y", CATEGORY, "", CHART_PAGE,
      "Adds ARIA accessibility attributes (title and description) to the SVG element.",
      "Ajoute des attributs d'accessibilité ARIA (titre et description) à l'élément SVG.",
      A11Y_P, A11Y_A}, A11Y_C, A11Y_N, true, &a11y},
    {{"set_bg", CATEGORY, "", CHART_PAGE,
      "Sets the background color of the chart. Pass None to remove the background.",
      "Définit la couleur d'arrière-plan du graphique. Passez None pour supprimer l'arrière-plan.",
      SET_BG_P, SET_BG_A}, OPT_TEXT_C, SET_BG_N, true, &set_bg},
    {{"no_background", CATEGORY, "", CHART_PAGE,
      "Removes every chart background layer and keeps the output transparent.",
      "Supprime toutes les couches d'arrière-plan du graphique et conserve une sortie transparente.",
      {}, NO_BG_A}, {}, NO_BG_N, true, &no_background},
    {{"void_bg", CATEGORY, "", CHART_PAGE,
      "Applies a dark void background with animated star particles injected into the SVG — turns any chart into a cinematic space scene.",
      "Applique un fond sombre avec des particules stellaires animees injectees dans le SVG — transforme tout graphique en scene spatiale cinematique.",
      VOID_BG_P, VOID_BG_A}, OPT_TEXT_C, VOID_BG_N, true, &void_bg},
    {{"set_frame", CATEGORY, "", CHART_PAGE,
      "Sets the background color of the SVG/canvas frame. Use 'transparent' or None to remove it.",
      "Définit la couleur d'arrière-plan du cadre SVG/canvas. Utilisez 'transparent' ou None pour le supprimer.",
      FRAME_P, FRAME_A}, OPT_TEXT_C, FRAME_N, true, &set_frame},
    {{"set_opacity", CATEGORY, "", CHART_PAGE,
      "Sets the opacity of all data elements (bars, circles, areas) in the chart.",
      "Définit l'opacité de tous les éléments de données (barres, cercles, zones) du graphique.",
      OPACITY_P, OPACITY_A}, OPACITY_C, OPACITY_N, true, &set_opacity},
    {{"glow", CATEGORY, "", CHART_PAGE,
      "Adds a neon drop-shadow glow behind every data element (bars, lines, points).",
      "Ajoute une lueur néon (drop-shadow) derrière chaque élément de données (barres, lignes, points).",
      GLOW_P, GLOW_A}, OPT_TEXT_C, GLOW_N, true, &glow<std::string>, std::nullopt, &as_step<&glow<html::Page>>},
    {{"neon_bloom", CATEGORY, "", CHART_PAGE,
      "Adds a multi-layer neon bloom effect to SVG elements — 3 stacked feGaussianBlur passes create a deep luminous glow around bars, lines and circles.",
      "Ajoute un effet neon bloom multicouche aux elements SVG — 3 passes feGaussianBlur creent une lueur lumineuse profonde autour des barres, lignes et cercles.",
      BLOOM_P, BLOOM_A}, OPT_TEXT_C, BLOOM_N, true, &neon_bloom},
    {{"shadow", CATEGORY, "", CHART_PAGE,
      "Adds a soft drop-shadow behind the whole chart container. SVG and PNG exports draw it beneath the picture as far as the page shows it, in a file grown to hold it.",
      "Ajoute une ombre douce derrière tout le conteneur du graphique. Les exports SVG et PNG la dessinent sous l'image telle que la page la montre, dans un fichier agrandi pour la contenir.",
      SHADOW_P, SHADOW_A}, SHADOW_C, SHADOW_N, true, &shadow<std::string>, std::nullopt, &as_step<&shadow<html::Page>>},
    {{"outline", CATEGORY, "", CHART_PAGE,
      "Draws a solid colored outline around every data element, without blurring like glow().",
      "Trace un contour coloré et net autour de chaque élément de données, sans flou comme glow().",
      OUTLINE_P, OUTLINE_A}, OUTLINE_C, OUTLINE_N, true, &outline<std::string>, std::nullopt, &as_step<&outline<html::Page>>},
    {{"pattern_overlay", CATEGORY, "", CHART_PAGE,
      "Overlays a repeating SVG pattern (dots, diagonal, crosshatch, grid, noise) on every filled element, without touching each element's own color underneath — a texture layer that reads consistently across bars, points, arcs and any other shape, on any chart family. Same idea as neon_bloom()/void_bg() as a chainable aesthetic theme, but for texture instead of glow or background.",
      "Superpose un motif SVG répétitif (points, diagonal, croisillon, grille, bruit) sur chaque élément rempli, sans toucher à la couleur propre de chaque élément en dessous — une couche de texture cohérente sur les barres, points, arcs et toute autre forme, sur n'importe quelle famille de graphique. Même principe que neon_bloom()/void_bg() en tant que thème esthétique chaînable, mais pour la texture plutôt que la lueur ou le fond.",
      PATTERN_P, PATTERN_A}, PATTERN_C, PATTERN_N, true, &pattern_overlay},
    {{"pulse", CATEGORY, "", CHART_PAGE,
      "Makes data elements gently pulse, drawing attention to the chart (e.g. for live dashboards). By default pulses every element; target specific ones with index, or every element above a value with above.",
      "Fait pulser des éléments de données, pour attirer l'attention (ex : tableaux de bord en direct). Par défaut, pulse tous les éléments ; cible des éléments précis avec index, ou tout élément au-dessus d'une valeur avec above.",
      PULSE_P, PULSE_A}, PULSE_C, PULSE_N, true, &pulse<std::string>, std::nullopt, &as_step<&pulse<html::Page>>},
    {{"animate", CATEGORY, "", CHART_PAGE,
      "Adds a staggered entry animation to data elements (bars, circles, areas).",
      "Ajoute une animation d'entrée décalée aux éléments de données (barres, cercles, zones).",
      ANIMATE_P, ANIMATE_A}, ANIMATE_C, ANIMATE_N, true, &animate},
    {{"rotate", CATEGORY, "", CHART_PAGE,
      "Rotates the entire chart by a snapped angle (0, 90, 180 or 270 degrees).",
      "Fait pivoter l'intégralité du graphique selon un angle arrondi (0, 90, 180 ou 270 degrés).",
      ROTATE_P, ROTATE_A}, ROTATE_C, ROTATE_N, true, &rotate},
    {{"title", CATEGORY, "", CHART_PAGE,
      "Sets (or replaces) the chart's title text. Works whether or not the chart was built with an initial title.",
      "Definit (ou remplace) le texte du titre du graphique. Fonctionne que le graphique ait ete construit avec un titre initial ou non.",
      TITLE_P, {}}, ONE_TEXT_C, TITLE_N, true, &title},
    {{"subtitle", CATEGORY, "", CHART_PAGE,
      "Adds a small subtitle directly under the chart title.",
      "Ajoute un petit sous-titre directement sous le titre du graphique.",
      SUBTITLE_P, SUBTITLE_A}, ONE_TEXT_C, SUBTITLE_N, true, &subtitle<std::string>, std::nullopt, &as_step<&subtitle<html::Page>>},
    {{"caption", CATEGORY, "", CHART_PAGE,
      "Adds a small footnote caption centered below the chart.",
      "Ajoute une petite légende de bas de page centrée sous le graphique.",
      CAPTION_P, CAPTION_A}, ONE_TEXT_C, CAPTION_N, true, &caption<std::string>, std::nullopt, &as_step<&caption<html::Page>>},
    {{"watermark", CATEGORY, "", CHART_PAGE,
      "Overlays a large diagonal watermark text across the whole chart, for branding or draft marks.",
      "Superpose un grand texte en filigrane diagonal sur tout le graphique, pour le branding ou les brouillons.",
      WATERMARK_P, WATERMARK_A}, WATERMARK_C, WATERMARK_N, true, &watermark<std::string>, std::nullopt, &as_step<&watermark<html::Page>>},
    {{"x_label", CATEGORY, "", CHART_PAGE,
      "Sets (or replaces) the chart's X axis label text.",
      "Definit (ou remplace) le texte du label de l'axe X.",
      X_LABEL_P, {}}, ONE_TEXT_C, X_LABEL_N, true, &x_label},
    {{"y_label", CATEGORY, "", CHART_PAGE,
      "Sets (or replaces) the chart's Y axis label text.",
      "Definit (ou remplace) le texte du label de l'axe Y.",
      Y_LABEL_P, {}}, ONE_TEXT_C, Y_LABEL_N, true, &y_label},
    {{"title_color", CATEGORY, "", CHART_PAGE,
      "Sets the title color of a 3D chart (works on 3D canvas charts only). Default: white.",
      "Définit la couleur du titre d'un graphique 3D (fonctionne uniquement sur les graphiques canvas 3D). Défaut : blanc.",
      TITLE_COLOR_P, TITLE_COLOR_A}, TITLE_COLOR_C, TITLE_COLOR_N, true, &title_color<std::string>, std::nullopt, &as_step<&title_color<html::Page>>},
    {{"title_size", CATEGORY, "", CHART_PAGE,
      "Sets the font size of the chart title in pixels.",
      "Définit la taille de police du titre du graphique en pixels.",
      TITLE_SIZE_P, TITLE_SIZE_A}, TITLE_SIZE_C, TITLE_SIZE_N, true, &title_size},
    {{"no_title", CATEGORY, "", CHART_PAGE,
      "Hides the chart title.", "Masque le titre du graphique.",
      {}, NO_TITLE_A}, {}, NO_TITLE_N, true, &no_title},
    {{"show_title", CATEGORY, "", CHART_PAGE,
      "Forces the chart title to be visible with a contrast stroke for readability.",
      "Force le titre du graphique à être visible avec un contour de contraste pour la lisibilité.",
      {}, SHOW_TITLE_A}, {}, SHOW_TITLE_N, true, &show_title},
    {{"font", CATEGORY, "", CHART_PAGE,
      "Sets the font family for all SVG text and body text in the chart.",
      "Définit la famille de polices pour tous les textes SVG et les textes du corps du graphique.",
      FONT_P, FONT_A}, ONE_TEXT_C, FONT_N, true, &font},
    {{"set_font_size", CATEGORY, "", CHART_PAGE,
      "Overrides all SVG text elements to the specified font size in pixels.",
      "Remplace la taille de police de tous les éléments texte SVG par la valeur spécifiée en pixels.",
      FONT_SIZE_P, FONT_SIZE_A}, FONT_SIZE_C, FONT_SIZE_N, true, &font_size},
    {{"text_font", CATEGORY, "", CHART_PAGE,
      "Sets font family, size, and color for data value labels.",
      "Définit la famille de polices, la taille et la couleur des étiquettes de valeurs de données.",
      TEXT_FONT_P, TEXT_FONT_A}, TEXT_FONT_C, TEXT_FONT_N, true, &text_font},
    {{"text_auto", CATEGORY, "", CHART_PAGE,
      "Overlays data value labels on all chart elements. Supports format strings and positioning.",
      "Superpose des étiquettes de valeurs de données sur tous les éléments du graphique. Supporte les chaînes de format et le positionnement.",
      TEXT_AUTO_P, TEXT_AUTO_A}, TEXT_AUTO_C, TEXT_AUTO_N, true, &text_auto},
    {{"text_position", CATEGORY, "", CHART_PAGE,
      "Sets the position for data value labels on chart elements.",
      "Définit la position des étiquettes de valeurs de données sur les éléments du graphique.",
      TEXT_POS_P, TEXT_POS_A}, ONE_TEXT_C, TEXT_POS_N, true, &text_position},
    {{"text_angle", CATEGORY, "", CHART_PAGE,
      "Sets the rotation angle for data value labels.",
      "Définit l'angle de rotation des étiquettes de valeurs de données.",
      TEXT_ANGLE_P, TEXT_ANGLE_A}, I32_C, TEXT_ANGLE_N, true, &text_angle},
    {{"uniform_text", CATEGORY, "", CHART_PAGE,
      "Enforces a minimum font size for data labels; hides or shows labels that don't fit.",
      "Impose une taille de police minimale pour les étiquettes de données; masque ou affiche les étiquettes qui ne tiennent pas.",
      UNIFORM_P, UNIFORM_A}, UNIFORM_C, UNIFORM_N, true, &uniform_text},
    {{"no_value", CATEGORY, "", CHART_PAGE,
      "Hides every displayed value/percentage the chart draws on top of its marks — a pie slice's percentage, a bar's value label, a gauge's readout, a treemap tile's number, a heatmap cell's annotation, and so on — across any chart family, native and consistent everywhere. Same effect as passing `no_value=True` at chart creation.",
      "Masque toute valeur/pourcentage que le graphique affiche par-dessus ses marques — le pourcentage d'une part de pie, l'étiquette de valeur d'une barre, la lecture d'une gauge, le nombre d'une case de treemap, l'annotation d'une cellule de heatmap, etc. — quelle que soit la famille de graphique, natif et cohérent partout. Même effet que passer `no_value=True` à la création du graphique.",
      {}, NO_VALUE_A}, {}, NO_VALUE_N, true, &no_value<std::string>, std::nullopt, &as_step<&no_value<html::Page>>},
    {{"axis_label_angle", CATEGORY, "", CHART_PAGE,
      "Rotates X and/or Y axis tick labels independently.",
      "Fait pivoter indépendamment les étiquettes de graduation des axes X et/ou Y.",
      AXIS_ANGLE_P, AXIS_ANGLE_A}, TWO_OPT_I32_C, AXIS_ANGLE_N, true, &axis_label_angle},
    {{"rotate_labels", CATEGORY, "", CHART_PAGE,
      "Rotates X axis tick labels by the specified angle in degrees: the category or value labels under the "
      "plot (on a horizontal bar or waterfall chart, its value ticks). Charts that draw no X axis tick labels "
      "(pie, gauge, funnel, bullet, Sankey, chord, arc, hive, circos, treemap, sunburst, icicle, circle pack, "
      "Venn, word cloud, radar, parallel, slope, ternary, map and 3D charts) have none to turn and are drawn as "
      "before.",
      "Fait pivoter les étiquettes de graduation de l'axe X de l'angle spécifié en degrés : les étiquettes de "
      "catégorie ou de valeur sous la zone de tracé (sur un graphique en barres ou en cascade horizontal, ses "
      "graduations de valeur). Les graphiques sans étiquettes de graduation d'axe X (secteurs, jauge, entonnoir, "
      "bullet, Sankey, cordes, arcs, hive, circos, treemap, sunburst, icicle, cercles imbriqués, Venn, nuage de "
      "mots, radar, coordonnées parallèles, pente, ternaire, cartes et graphiques 3D) n'en ont aucune à faire "
      "pivoter et sont dessinés comme avant.",
      ROTATE_LABELS_P, ROTATE_LABELS_A}, I32_C, ROTATE_LABELS_N, true, &rotate_labels},
    {{"size", CATEGORY, "", CHART_PAGE,
      "Resizes the chart to an absolute pixel width and/or height. Pass only one to change a single dimension.",
      "Redimensionne le graphique a une largeur et/ou hauteur absolue en pixels. N'en passer qu'un pour changer une seule dimension.",
      SIZE_P, {}}, TWO_OPT_I32_C, SIZE_N, true, &set_size},
    {{"width_px", CATEGORY, "", CHART_PAGE,
      "Resizes the chart to an absolute pixel width, keeping height unchanged.",
      "Redimensionne le graphique a une largeur absolue en pixels, sans changer la hauteur.",
      WIDTH_P, WIDTH_A}, I32_C, WIDTH_N, true, &width_px},
    {{"height_px", CATEGORY, "", CHART_PAGE,
      "Resizes the chart to an absolute pixel height, keeping width unchanged.",
      "Redimensionne le graphique a une hauteur absolue en pixels, sans changer la largeur.",
      HEIGHT_P, HEIGHT_A}, I32_C, HEIGHT_N, true, &height_px},
    {{"set_margin", CATEGORY, "", CHART_PAGE,
      "Adds internal padding to the chart and adjusts data element positions accordingly.",
      "Ajoute un espacement interne au graphique et ajuste en conséquence les positions des éléments de données.",
      MARGIN_P, MARGIN_A}, I32_C, MARGIN_N, true, &set_margin},
    {{"set_padding", CATEGORY, "", CHART_PAGE,
      "Applies CSS padding to the chart container element.",
      "Applique un padding CSS à l'élément conteneur du graphique.",
      PADDING_P, PADDING_A}, I32_C, PADDING_N, true, &set_padding},
    {{"scale", CATEGORY, "", CHART_PAGE,
      "Scales the entire SVG by a given factor from the top-left origin.",
      "Met à l'échelle l'intégralité du SVG par un facteur donné depuis le coin supérieur gauche.",
      SCALE_P, SCALE_A}, OPACITY_C, SCALE_N, true, &scale},
    {{"border_radius", CATEGORY, "", CHART_PAGE,
      "Applies a CSS border-radius to the chart container element.",
      "Applique un border-radius CSS à l'élément conteneur du graphique.",
      RADIUS_P, RADIUS_A}, I32_C, RADIUS_N, true, &border_radius},
    {{"responsive", CATEGORY, "", CHART_PAGE,
      "Makes the SVG width 100% of its container while keeping proportional height.",
      "Rend la largeur du SVG égale à 100% de son conteneur tout en conservant une hauteur proportionnelle.",
      {}, RESPONSIVE_A}, {}, RESPONSIVE_N, true, &responsive},
    {{"bar_gap", CATEGORY, "", CHART_PAGE,
      "Adjusts the gap ratio between bars. Higher values create thinner bars with more space.",
      "Ajuste le ratio d'espacement entre les barres. Des valeurs plus élevées créent des barres plus fines.",
      BAR_GAP_P, BAR_GAP_A}, BAR_GAP_C, BAR_GAP_N, true, &bar_gap},
    {{"cut_bars", CATEGORY, "", CHART_PAGE,
      "Overlays white horizontal cuts on every bar at regular pixel intervals, creating a segmented / Tufte data-ink effect.",
      "Superpose des coupures blanches horizontales sur chaque barre à intervalles réguliers, créant un effet de barres segmentées / Tufte data-ink.",
      CUT_P, CUT_A}, CUT_C, CUT_N, true, &cut_bars},
    {{"segment_bars", CATEGORY, "", CHART_PAGE,
      "Replaces grid lines with white stripes drawn directly inside each bar.",
      "Remplace la grille par des segments blancs.",
      {}, {}}, {}, SEGMENT_N, true, &segment_bars},
    {{"corner_radius_bars", CATEGORY, "", CHART_PAGE,
      "Applies a corner radius to all bar rectangles in the chart.",
      "Applique un rayon de coin à tous les rectangles de barres du graphique.",
      BAR_RADIUS_P, BAR_RADIUS_A}, ONE_TEXT_C, BAR_RADIUS_N, true, &corner_radius_bars},
    {{"orient3d", CATEGORY, "", CHART_PAGE,
      "Sets the initial camera orientation of a 3D chart: 'iso' (default), 'horizontal' (side-on), 'vertical' (top-down) or 'front'.",
      "Définit l'orientation initiale de la caméra d'un graphique 3D : 'iso' (défaut), 'horizontal' (vue de côté), 'vertical' (vue de dessus) ou 'front'.",
      ORIENT_P, ORIENT_A}, ORIENT_C, ORIENT_N, true, &orient3d<std::string>, std::nullopt, &as_step<&orient3d<html::Page>>},
    {{"no_x_axis", CATEGORY, "", CHART_PAGE,
      "Hides the X axis, its ticks, and its label.",
      "Masque l'axe X, ses graduations et son étiquette.",
      {}, NO_X_A}, {}, NO_X_N, true, &axis_style<apply::AxisStyle::NoX>},
    {{"no_y_axis", CATEGORY, "", CHART_PAGE,
      "Hides the Y axis, its ticks, and its label.",
      "Masque l'axe Y, ses graduations et son étiquette.",
      {}, NO_Y_A}, {}, NO_Y_N, true, &axis_style<apply::AxisStyle::NoY>},
    {{"no_axes", CATEGORY, "", CHART_PAGE,
      "Hides both X and Y axes along with their ticks and labels.",
      "Masque les axes X et Y ainsi que leurs graduations et étiquettes.",
      {}, NO_AXES_A}, {}, NO_AXES_N, true, &axis_style<apply::AxisStyle::NoAxes>},
    {{"despine", CATEGORY, "", CHART_PAGE,
      "Removes the axis spine lines, keeping ticks and labels (seaborn-style despine).",
      "Retire les traits d'axe (spines) tout en gardant les graduations et les libellés (despine façon seaborn).",
      {}, DESPINE_A}, {}, DESPINE_N, true, &axis_style<apply::AxisStyle::Despine>},
    {{"grid_x", CATEGORY, "", CHART_PAGE,
      "Shows only horizontal grid lines, hiding vertical ones.",
      "Affiche uniquement les lignes de grille horizontales, masquant les verticales.",
      {}, GRID_X_A}, {}, GRID_X_N, true, &grid_x},
    {{"grid_y", CATEGORY, "", CHART_PAGE,
      "Shows only vertical grid lines, hiding horizontal ones.",
      "Affiche uniquement les lignes de grille verticales, masquant les horizontales.",
      {}, GRID_Y_A}, {}, GRID_Y_N, true, &grid_y},
    {{"gridlines", CATEGORY, "", CHART_PAGE,
      "Shows or hides the chart's grid lines.",
      "Affiche ou masque les lignes de grille du graphique.",
      GRIDLINES_P, {}}, GRIDLINES_C, GRIDLINES_N, true, &gridlines<std::string>, std::nullopt, &as_step<&gridlines<html::Page>>},
    {{"show_grid", CATEGORY, "", CHART_PAGE,
      "Shows horizontal and vertical grid lines on the chart background.",
      "Affiche les lignes de grille horizontales et verticales en arrière-plan du graphique.",
      {}, SHOW_GRID_A}, {}, SHOW_GRID_N, true, &axis_style<apply::AxisStyle::ShowGrid>},
    {{"hide_grid", CATEGORY, "", CHART_PAGE,
      "Hides the grid lines if they were previously enabled.",
      "Masque les lignes de grille si elles étaient précédemment activées.",
      {}, HIDE_GRID_A}, {}, HIDE_GRID_N, true, &axis_style<apply::AxisStyle::HideGrid>},
    {{"sparse_grid", CATEGORY, "", CHART_PAGE,
      "Converts solid grid lines to a dashed pattern, reducing visual ink weight (Tufte data-ink principle).",
      "Convertit les lignes de grille pleines en pointillés, réduisant le poids visuel (principe data-ink de Tufte).",
      {}, SPARSE_A}, {}, SPARSE_N, true, &axis_style<apply::AxisStyle::SparseGrid>},
    {{"legend", CATEGORY, "", CHART_PAGE,
      "Repositions the chart legend and enables interactive series toggling by click.",
      "Repositionne la légende du graphique et active la bascule interactive des séries au clic.",
      LEGEND_P, LEGEND_A}, POSITION_C, LEGEND_N, true, &legend<std::string>, std::nullopt, &as_step<&legend<html::Page>>},
    {{"legend_position", CATEGORY, "", CHART_PAGE,
      "Alias for legend(position). Repositions the chart legend.",
      "Alias de legend(position). Repositionne la légende du graphique.",
      LEGEND_POS_P, LEGEND_POS_A}, POSITION_C, LEGEND_POS_N, true, &legend<std::string>, std::nullopt, &as_step<&legend<html::Page>>},
    {{"no_legend", CATEGORY, "", CHART_PAGE,
      "Hides the chart legend.",
      "Masque la légende du graphique.",
      {}, NO_LEGEND_A}, {}, NO_LEGEND_N, true, &axis_style<apply::AxisStyle::NoLegend>},
    {{"show_legend", CATEGORY, "", CHART_PAGE,
      "Forces the chart legend to be visible even if it was hidden.",
      "Force la légende du graphique à être visible même si elle était masquée.",
      {}, SHOW_LEGEND_A}, {}, SHOW_LEGEND_N, true, &axis_style<apply::AxisStyle::ShowLegend>},
    {{"log_scale", CATEGORY, "", CHART_PAGE,
      "Switches the value axis to a logarithmic scale, like matplotlib's plt.yscale('log') — great for data spanning several orders of magnitude. It acts on standing bars — a bar chart's, and a histogram's drawn as bars, overlaid ones included — redrawing their heights and value ticks from the smallest value above 0 to the largest; a bar of 0 has no place on such a scale and is drawn with no height. Stacked or lying bars, bars below 0, step and cumulative histograms, and charts without bars are left as they are.",
      "Passe l'axe des valeurs en échelle logarithmique, comme plt.yscale('log') de matplotlib — idéal pour des données s'étalant sur plusieurs ordres de grandeur. Agit sur les barres debout — celles d'un graphique en barres, et celles d'un histogramme dessiné en barres, superposées comprises — en redessinant leurs hauteurs et les graduations des valeurs de la plus petite valeur au-dessus de 0 à la plus grande ; une barre de 0 n'a pas de place sur une telle échelle et est dessinée sans hauteur. Les barres empilées ou couchées, les barres sous 0, les histogrammes en escalier et cumulés, et les graphiques sans barres restent tels quels.",
      {}, LOG_A}, {}, LOG_N, true, &log_scale<std::string>, std::nullopt, &as_step<&log_scale<html::Page>>},
    {{"nice_x_axis", CATEGORY, "", CHART_PAGE,
      "Reformats x-axis tick labels to rounded values. If step is given, ticks become 0, step, 2*step… (uniform); otherwise each tick is rounded to the nearest auto-computed nice step.",
      "Reformate les étiquettes de l'axe x en valeurs arrondies. Si step est fourni, les ticks deviennent 0, step, 2*step… ; sinon chaque tick est arrondi au step automatique.",
      NICE_P, NICE_A}, OPT_TEXT_C, NICE_N, true, &nice_x_axis},
    {{"flip", CATEGORY, "", CHART_PAGE,
      "Flips a vertical bar chart into a horizontal bar chart by recalculating bar positions. On any other chart made of positioned rects with a data-idx (icicle, treemap-like layouts...), transposes the x/y geometry of every rect instead.",
      "Transforme un graphique à barres verticales en graphique à barres horizontales en recalculant les positions. Sur tout autre graphique composé de rectangles positionnés avec un data-idx (icicle, disposition type treemap...), transpose la géométrie x/y de chaque rectangle.",
      {}, FLIP_A}, {}, FLIP_N, true, &flip},
    {{"horizontal", CATEGORY, "", CHART_PAGE,
      "Alias for flip(). Renders the chart with horizontal bars.",
      "Alias de flip(). Affiche le graphique avec des barres horizontales.",
      {}, HORIZONTAL_A}, {}, HORIZONTAL_N, true, &flip},
};

// clang-format on

}  // namespace tarn::methods::appearance
