// Rows of the interaction methods that move and rotate labels, replace the
// tooltip data, lay filter pills over the chart, sort bars, gather charts
// into tabs and rescale drawn bars. Included by the method table only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "services/plot/apply/bar_scale.h"
#include "services/plot/apply/interact_labels.h"
#include "services/plot/apply/interact_sort.h"
#include "services/plot/methods/frame.h"
#include "services/records/records.h"

namespace tarn::methods::interaction_d {

using records::FnDoc;
using records::ParamDoc;
using SV = std::string_view;

// Used as the category of each row in this group's table; it has the same text as the constant in
// the composition group, but is a separate definition.
inline constexpr SV CATEGORY = "chart_method";
inline constexpr SV CHART_PAGE = "charts/chart.md";

// Index 0 is the horizontal shift and index 1 the vertical one. Both are passed on without a cast,
// in line with the Width::I64 entries of OFFSET_C.
inline std::string legend_offset(std::string p, const Args& a) {
    return apply::apply_legend_offset(std::move(p), a.i(0), a.i(1));
}
// Same argument layout as legend_offset, so both rows can share OFFSET_P and OFFSET_C.
inline std::string title_offset(std::string p, const Args& a) {
    return apply::apply_title_offset(std::move(p), a.i(0), a.i(1));
}
// The angle is narrowed to 32 bits to match Width::I32 in DEGREES_C. The wrapper hands it on as
// given; the range from -90 to 90 is stated only in the text of DEGREES_P.
inline std::string x_labels_rotation(std::string p, const Args& a) {
    return apply::apply_x_labels_rotation(std::move(p), static_cast<std::int32_t>(a.i(0)));
}
// Must keep reading a single integer at index 0, as x_labels_rotation does, because the two rows
// share one parameter array and one call array.
inline std::string y_labels_rotation(std::string p, const Args& a) {
    return apply::apply_y_labels_rotation(std::move(p), static_cast<std::int32_t>(a.i(0)));
}
// The JSON stays a plain string at this level: it is moved along as text and not parsed or checked
// here.
inline std::string hover_slots(std::string p, const Args& a) { return apply::apply_hover_slots(std::move(p), a.s(0)); }
// Works on a whole chart string and returns the result. The label and color lists are read with
// strs, not with an optional accessor, so this wrapper has no fallback of its own for None.
inline std::string show_labels(std::string p, const Args& a) {
    return apply::apply_show_labels(std::move(p), a.s(0), a.strs(1), a.strs(2));
}
// The in-place form of show_labels: it changes an html::Page by reference and returns nothing. The
// type of the first argument selects the matching apply_show_labels overload. The argument reads
// must stay the same as in show_labels, or the two forms of one method would give different
// results.
inline void show_labels_step(html::Page& p, const Args& a) {
    apply::apply_show_labels(p, a.s(0), a.strs(1), a.strs(2));
}
// Reuses apply_show_labels with empty label and color lists, so only the position can be chosen. A
// call with "top" does what apply_show_labels does for "top" with no custom names or colors. A
// change to that function therefore affects this method too.
inline std::string label_position(std::string p, const Args& a) {
    return apply::apply_show_labels(std::move(p), a.s(0), {}, {});
}
// In-place partner of label_position, with the same empty lists. Change both together.
inline void label_position_step(html::Page& p, const Args& a) { apply::apply_show_labels(p, a.s(0), {}, {}); }
// The order name is passed on as text; the accepted words are listed in SORT_P and are not checked
// in this wrapper.
inline std::string sort_by(std::string p, const Args& a) { return apply::apply_sort_by(std::move(p), a.s(0)); }
// Name and position are both strings, so a swap would compile: index 0 is the shared group name
// and index 1 the place of the tab strip.
inline std::string group(std::string p, const Args& a) { return apply::apply_group(std::move(p), a.s(0), a.s(1)); }
// Takes the whole list of factors as one argument. The bars are not known here, so the rule in
// BAR_SCALE_P that the lengths must match cannot be enforced in this wrapper.
inline std::string bar_scale(std::string p, const Args& a) { return apply::apply_bar_scale(std::move(p), a.floats(0)); }

// clang-format off

// Offsets and label rotations.
constexpr ParamDoc OFFSET_P[] = {
    {"dx", "int", "Horizontal offset in SVG pixels.", "Decalage horizontal en pixels SVG."},
    {"dy", "int", "Vertical offset in SVG pixels.", "Decalage vertical en pixels SVG."}};
// Both shifts default to 0, which as documented means no movement from the default position, so a
// caller can pass dx alone. Shared by the legend and title rows; a default changed here changes
// both.
constexpr ParamCall OFFSET_C[] = {{Width::I64, "0"}, {Width::I64, "0"}};
// Own name first, then the aliases. LEGEND_OFFSET_A lists the same aliases again without the own
// name, and an edit to one array needs the same edit in the other. This holds for the remaining
// name pairs below.
constexpr const char* LEGEND_OFFSET_N[] = {"legend_offset", "shift_legend", "move_legend"};
constexpr SV LEGEND_OFFSET_A[] = {"shift_legend", "move_legend"};
constexpr const char* TITLE_OFFSET_N[] = {"title_offset", "shift_title", "move_title"};
constexpr SV TITLE_OFFSET_A[] = {"shift_title", "move_title"};
constexpr ParamDoc DEGREES_P[] = {{"degrees", "int", "Rotation angle in degrees (-90 to 90).",
    "Angle de rotation en degres (-90 a 90)."}};
// Shared by both axis rows. The 32-bit width belongs with the cast in the two rotation wrappers,
// unlike the 64-bit offsets above.
constexpr ParamCall DEGREES_C[] = {{Width::I32, "0"}};
constexpr const char* X_ROT_N[] = {"x_labels_rotation", "rotate_x_labels", "x_label_angle", "tilt_x"};
constexpr SV X_ROT_A[] = {"rotate_x_labels", "x_label_angle", "tilt_x"};
constexpr const char* Y_ROT_N[] = {"y_labels_rotation", "rotate_y_labels", "y_label_angle", "tilt_y"};
constexpr SV Y_ROT_A[] = {"rotate_y_labels", "y_label_angle", "tilt_y"};

// Hover slots.
constexpr ParamDoc SLOTS_P[] = {{"slots_json", "str", "", ""}};
// A single empty entry: the slot data has no default text, yet the array must still hold one entry
// for the one parameter in SLOTS_P.
constexpr ParamCall SLOTS_C[] = {{}};
constexpr const char* SLOTS_N[] = {"hover_slots", "set_hover", "hover_data", "tooltip_slots", "with_hover", "hover_json"};
constexpr SV SLOTS_A[] = {"set_hover", "hover_data", "tooltip_slots", "with_hover", "hover_json"};

// Label display.
constexpr ParamDoc SHOW_LABELS_P[] = {
    {"position", "str", "Position of the overlay: 'top', 'bottom', 'left', 'right'.",
     "Position de la superposition: 'top', 'bottom', 'left', 'right'."},
    {"labels", "list[str] | None", "Custom label names. Auto-detected if None.",
     "Noms d'étiquettes personnalisés. Détection automatique si None."},
    {"colors", "list[str] | None", "Custom color hex strings matching labels.",
     "Couleurs hex personnalisées correspondant aux étiquettes."}};
// The position default carries its own quotes since it is written as a string literal, while None
// for the two lists is bare. The list entries line up with a.strs(1) and a.strs(2).
constexpr ParamCall SHOW_LABELS_C[] = {{Width::None, "\"bottom\"", "\"bottom\""}, {Width::None, "None"},
                                       {Width::None, "None"}};
constexpr const char* SHOW_LABELS_N[] = {"show_labels", "labels", "legend_labels"};
constexpr SV SHOW_LABELS_A[] = {"labels", "legend_labels"};
constexpr ParamDoc LABEL_POS_P[] = {{"position", "str", "Overlay position: 'top', 'bottom', 'left', 'right'.",
    "Position de la superposition: 'top', 'bottom', 'left', 'right'."}};
// Repeats the position entry of SHOW_LABELS_C. As label_position is documented as an alias of
// show_labels, the two defaults should change together, or the same call without arguments would
// place the overlay differently.
constexpr ParamCall LABEL_POS_C[] = {{Width::None, "\"bottom\"", "\"bottom\""}};
constexpr const char* LABEL_POS_N[] = {"label_position", "labels_at"};
constexpr SV LABEL_POS_A[] = {"labels_at"};

// Sorting and grouping.
constexpr ParamDoc SORT_P[] = {{"order", "str", "Sort order: 'desc' (default), 'asc', 'alpha', 'alpha_desc', 'none'.",
    "Ordre de tri: 'desc' (défaut), 'asc', 'alpha', 'alpha_desc', 'none'."}};
// The default "desc" is also named in both languages of SORT_P, so a new default has to be written
// there as well.
constexpr ParamCall SORT_C[] = {{Width::None, "\"desc\"", "\"desc\""}};
constexpr const char* SORT_N[] = {"sort_by", "sort", "order_by", "sort_order"};
constexpr SV SORT_A[] = {"sort", "order_by", "sort_order"};
constexpr ParamDoc GROUP_P[] = {
    {"name", "str", "Group identifier shared by every chart that should appear together.",
     "Identifiant de groupe partagé par tous les graphiques qui doivent apparaître ensemble."},
    {"position", "str", "Where the tab strip sits relative to the chart: 'top' (default), 'bottom', 'left' or 'right'.",
     "Où se place la barre d'onglets par rapport au graphique : 'top' (défaut), 'bottom', 'left' ou 'right'."}};
// The group name has no default, because charts are gathered by sharing it; only the position may
// be left out, and it then reads "top". Two charts both given the name "sales" belong to one
// tabbed section.
constexpr ParamCall GROUP_C[] = {{}, {Width::None, "\"top\""}};
constexpr const char* GROUP_N[] = {"group", "tab_group"};
constexpr SV GROUP_A[] = {"tab_group"};

// Bar scale.
constexpr ParamDoc BAR_SCALE_P[] = {{"factors", "list[float]",
    "Scale factor per bar in data order. Length must match the number of bars.",
    "Facteur d'echelle par barre dans l'ordre des donnees. La longueur doit correspondre au nombre de barres."}};
// The factors have no default. As documented they follow data order, one per bar: for three bars,
// the factors 1.0, 2.0 and 0.5 keep the first height, double the second and halve the third.
constexpr ParamCall BAR_SCALE_C[] = {{}};
constexpr const char* BAR_SCALE_N[] = {"bar_scale", "visual_scale", "bar_heights", "scale_bars"};
constexpr SV BAR_SCALE_A[] = {"visual_scale", "bar_heights", "scale_bars"};

// Rows are filled by position, so the order of the values matters. show_labels and label_position
// go on past the wrapper's address: std::nullopt leaves the optional member in between unset so
// that the in-place step function lands in the member after it. Leaving out the std::nullopt would
// put the function pointer in the wrong place. The other rows stop at the wrapper. The flag is
// false for the two offsets and bar_scale and true for the rest, so copying a row means choosing
// it again.
inline constexpr Method ROWS[] = {
    {{"legend_offset", CATEGORY, "", CHART_PAGE,
      "Shifts the legend by (dx, dy) pixels in SVG coordinates relative to its default position. Use dev() to find the right values interactively.",
      "Deplace la legende de (dx, dy) pixels en coordonnees SVG par rapport a sa position par defaut. Utilisez dev() pour trouver les bonnes valeurs interactivement.",
      OFFSET_P, LEGEND_OFFSET_A}, OFFSET_C, LEGEND_OFFSET_N, false, &legend_offset},
    {{"title_offset", CATEGORY, "", CHART_PAGE,
      "Shifts the chart title by (dx, dy) pixels in SVG coordinates relative to its default position. Use dev() to find the right values interactively.",
      "Deplace le titre du graphique de (dx, dy) pixels en coordonnees SVG par rapport a sa position par defaut. Utilisez dev() pour trouver les bonnes valeurs interactivement.",
      OFFSET_P, TITLE_OFFSET_A}, OFFSET_C, TITLE_OFFSET_N, false, &title_offset},
    {{"x_labels_rotation", CATEGORY, "", CHART_PAGE,
      "Rotates the X-axis tick labels by the given angle in degrees. Positive = clockwise. Use dev() to find the right value interactively.",
      "Fait pivoter les etiquettes de l'axe X de l'angle donne en degres. Positif = sens horaire. Utilisez dev() pour trouver la bonne valeur.",
      DEGREES_P, X_ROT_A}, DEGREES_C, X_ROT_N, true, &x_labels_rotation},
    {{"y_labels_rotation", CATEGORY, "", CHART_PAGE,
      "Rotates the Y-axis tick labels by the given angle in degrees. Use dev() to find the right value interactively.",
      "Fait pivoter les etiquettes de l'axe Y de l'angle donne en degres. Utilisez dev() pour trouver la bonne valeur.",
      DEGREES_P, Y_ROT_A}, DEGREES_C, Y_ROT_N, true, &y_labels_rotation},
    {{"hover_slots", CATEGORY, "", CHART_PAGE,
      "Replaces the hover tooltip data with a JSON array of slot objects. Each slot maps to the existing tooltip fields: title (header), kv (key/value rows), image (url or data-uri — supports GIFs), video (url), html (raw HTML block). Pass one slot per data point.",
      "Remplace les données de l'infobulle par un tableau JSON de slots. Chaque slot correspond aux champs existants : title (en-tête), kv (lignes clé/valeur), image (url ou data-uri — GIFs supportés), video (url), html (bloc HTML brut). Un slot par point de données.",
      SLOTS_P, SLOTS_A}, SLOTS_C, SLOTS_N, true, &hover_slots},
    {{"show_labels", CATEGORY, "", CHART_PAGE,
      "Adds an interactive series filter overlay with clickable pill-shaped labels.",
      "Ajoute une superposition de filtre de séries interactif avec des étiquettes en forme de pilule cliquables.",
      SHOW_LABELS_P, SHOW_LABELS_A}, SHOW_LABELS_C, SHOW_LABELS_N, true, &show_labels, std::nullopt, &show_labels_step},
    {{"label_position", CATEGORY, "", CHART_PAGE,
      "Alias for show_labels(position). Adds an interactive legend overlay at the given position.",
      "Alias de show_labels(position). Ajoute une superposition de légende interactive à la position donnée.",
      LABEL_POS_P, LABEL_POS_A}, LABEL_POS_C, LABEL_POS_N, true, &label_position, std::nullopt,
     &label_position_step},
    {{"sort_by", CATEGORY, "", CHART_PAGE,
      "Sorts chart bars by value or label using a client-side JavaScript re-render.",
      "Trie les barres du graphique par valeur ou étiquette via un rendu JavaScript côté client.",
      SORT_P, SORT_A}, SORT_C, SORT_N, true, &sort_by},
    {{"group", CATEGORY, "", CHART_PAGE,
      "Groups this chart with every other chart sharing the same group name into one navigable, clickable, interchangeable tabbed section. Works for any 2D or 3D chart, in a notebook or any HTML page.",
      "Regroupe ce graphique avec tous les autres graphiques partageant le même nom de groupe en une section à onglets navigable, cliquable et interchangeable. Fonctionne pour tout graphique 2D ou 3D, dans un notebook ou n'importe quelle page HTML.",
      GROUP_P, GROUP_A}, GROUP_C, GROUP_N, true, &group},
    {{"bar_scale", CATEGORY, "", CHART_PAGE,
      "Applies per-bar visual height scale factors without changing data values. A factor of 2.0 doubles the bar height; 0.5 halves it. Use dev() SCALE mode to find values interactively.",
      "Applique des facteurs d'echelle visuels par barre sans modifier les valeurs de donnees. Un facteur de 2.0 double la hauteur; 0.5 la reduit de moitie. Utilisez le mode SCALE de dev() pour trouver les valeurs.",
      BAR_SCALE_P, BAR_SCALE_A}, BAR_SCALE_C, BAR_SCALE_N, false, &bar_scale},
};

// clang-format on

}  // namespace tarn::methods::interaction_d
