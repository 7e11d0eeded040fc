// Rows of the second-axis, frame-animation, quick-tool and developer-panel
// methods. Included by the method table only.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "services/plot/apply/dev_panel.h"
#include "services/plot/apply/frames_anim.h"
#include "services/plot/apply/quick_tools.h"
#include "services/plot/apply/secondary_axis.h"
#include "services/plot/methods/frame.h"
#include "services/records/records.h"

namespace tarn::methods::interaction_f {

using records::ParamDoc;
using SV = std::string_view;

inline constexpr SV CATEGORY = "chart_method";
inline constexpr SV CHART_PAGE = "charts/chart.md";
inline constexpr SV EXPORT_PAGE = "charts/export.md";

inline std::string secondary_y(std::string p, const Args& a) {
    return apply::apply_secondary_y(std::move(p), a.floats(0), a.opt_s(1), a.opt_s(2));
}
inline std::string frames(std::string p, const Args& a) {
    return apply::apply_frames(std::move(p), a.float_lists(0), a.i(1), a.strs(2));
}
inline std::string png_button(std::string p, const Args&) { return apply::apply_png_button(std::move(p)); }
inline std::string lasso(std::string p, const Args&) { return apply::apply_lasso(std::move(p)); }
inline std::string range_slider(std::string p, const Args&) { return apply::apply_range_slider(std::move(p)); }
inline std::string range_buttons(std::string p, const Args&) { return apply::apply_range_buttons(std::move(p)); }
inline std::string dev(std::string p, const Args&) { return apply::apply_dev(std::move(p)); }

// clang-format off

constexpr ParamDoc SECONDARY_Y_P[] = {
    {"values", "list[float]", "Data values for the secondary series. Must match the primary series length.",
     "Valeurs de la serie secondaire. Doit correspondre a la longueur de la serie principale."},
    {"color", "str | None", "Line and axis color. Default: #f59e0b.", "Couleur de la ligne et de l'axe. Defaut : #f59e0b."},
    {"label", "str | None", "Optional right-axis label.", "Etiquette optionnelle pour l'axe droit."},
};
constexpr ParamCall SECONDARY_Y_C[] = {{}, {Width::None, "None"}, {Width::None, "None"}};
constexpr const char* SECONDARY_Y_N[] = {"secondary_y", "y2", "right_axis", "dual_axis", "twin_axis", "second_axis"};
constexpr SV SECONDARY_Y_A[] = {"y2", "right_axis", "dual_axis", "twin_axis", "second_axis"};

constexpr ParamDoc FRAMES_P[] = {
    {"frames", "list[list[float]]", "List of frames; each frame is a list of values with the same length as the chart data.",
     "Liste de frames ; chaque frame contient des valeurs de meme longueur que les donnees du graphique."},
    {"speed_ms", "int", "Duration between frames in milliseconds. Default: 600.",
     "Duree entre frames en millisecondes. Defaut : 600."},
    {"labels", "list[str] | None", "Optional label shown next to the slider for each frame.",
     "Etiquette optionnelle affichee pres du slider pour chaque frame."},
};
constexpr ParamCall FRAMES_C[] = {{}, {Width::I64, "600", "600"}, {Width::None, "None"}};
constexpr const char* FRAMES_N[] = {"frames", "animate_frames", "play", "frame_animation", "slider_animation"};
constexpr SV FRAMES_A[] = {"animate_frames", "play", "frame_animation", "slider_animation"};

constexpr const char* PNG_N[] = {"png_button", "export_png_button", "download_png", "png_download"};
constexpr SV PNG_A[] = {"export_png_button", "download_png", "png_download"};
constexpr const char* LASSO_N[] = {"lasso", "box_select", "rect_select", "rubber_band"};
constexpr SV LASSO_A[] = {"box_select", "rect_select", "rubber_band"};
constexpr const char* SLIDER_N[] = {"range_slider", "time_slider", "slider", "filter_range", "date_range"};
constexpr SV SLIDER_A[] = {"time_slider", "slider", "filter_range", "date_range"};
constexpr const char* BUTTONS_N[] = {"range_buttons", "time_range_buttons", "date_buttons", "range_selector", "quick_range"};
constexpr SV BUTTONS_A[] = {"time_range_buttons", "date_buttons", "range_selector", "quick_range"};
constexpr const char* DEV_N[] = {"dev", "devmode", "inspector", "layout_inspector"};
constexpr SV DEV_A[] = {"devmode", "inspector", "layout_inspector"};

inline constexpr Method ROWS[] = {
    {{"secondary_y", CATEGORY, "", CHART_PAGE,
      "Overlays a second line series mapped to an independent right-side Y axis. Useful for comparing series with different scales on the same chart.",
      "Superpose une deuxieme serie en ligne sur un axe Y droit independant. Utile pour comparer des series avec des echelles differentes sur le meme graphique.",
      SECONDARY_Y_P, SECONDARY_Y_A}, SECONDARY_Y_C, SECONDARY_Y_N, false, &secondary_y},
    {{"frames", CATEGORY, "", CHART_PAGE,
      "Adds data-frame animation controls with play, pause, step and timeline slider controls. Each frame is a list of values that replaces the current bar heights with a smooth transition.",
      "Ajoute des controles d'animation par frames avec lecture, pause, pas et slider temporel. Chaque frame est une liste de valeurs qui remplace les hauteurs de barres avec une transition fluide.",
      FRAMES_P, FRAMES_A}, FRAMES_C, FRAMES_N, false, &frames},
    {{"png_button", CATEGORY, "", EXPORT_PAGE,
      "Adds a PNG download button to the chart. Clicking it rasterizes the SVG to a canvas, then triggers a PNG download without a server. The button is a control, not part of the picture: SVG and PNG exports leave it out.",
      "Ajoute un bouton de téléchargement PNG au graphique. Au clic, le SVG est rasterise dans un canvas puis telecharge en PNG sans serveur. Le bouton est une commande, pas une partie de l'image : les exports SVG et PNG l'omettent.",
      {}, PNG_A}, {}, PNG_N, true, &png_button},
    {{"lasso", CATEGORY, "", CHART_PAGE,
      "Enables box selection on scatter charts. Shift+drag to select points inside a rectangle; unselected points are dimmed. Shift+click an empty area clears the selection.",
      "Active la selection rectangulaire sur les nuages de points. Shift+drag selectionne les points dans un rectangle ; les autres points sont attenues. Shift+clic dans une zone vide efface la selection.",
      {}, LASSO_A}, {}, LASSO_N, true, &lasso},
    {{"range_slider", CATEGORY, "", CHART_PAGE,
      "Appends a dual-handle range slider below the chart. Dragging the handles filters visible data elements by index.",
      "Ajoute un curseur de plage a deux poignees sous le graphique. Les poignees filtrent les elements visibles par indice.",
      {}, SLIDER_A}, {}, SLIDER_N, true, &range_slider},
    {{"range_buttons", CATEGORY, "", CHART_PAGE,
      "Appends 1M / 6M / YTD / 1Y / All preset range buttons below the chart. If data-point labels parse as dates (native Date.parse, no external dependency), buttons filter by real calendar range from the last point; otherwise they fall back to an equivalent proportional window over the index range. The buttons are controls, not part of the picture: SVG and PNG exports leave them out.",
      "Ajoute des boutons de plage predefinis 1M / 6M / YTD / 1A / Tout sous le graphique. Si les etiquettes des points se parsent comme des dates (Date.parse natif, sans dependance externe), les boutons filtrent par vraie plage calendaire depuis le dernier point ; sinon ils retombent sur une fenetre proportionnelle equivalente sur la plage d'index. Les boutons sont des commandes, pas une partie de l'image : les exports SVG et PNG les omettent.",
      {}, BUTTONS_A}, {}, BUTTONS_N, true, &range_buttons},
    {{"dev", CATEGORY, "", CHART_PAGE,
      "Activates dev mode: a floating panel with 6 tabs — MOVE (drag legend/title), ROTATE (x/y label angle), SCALE (drag a bar's height), COLOR (click any element to recolor it), BG (chart background), STYLE (font size, opacity) — every change is live in the browser and generates the matching Python snippet (.legend_offset(), .title_offset(), .x_labels_rotation(), .y_labels_rotation(), .bar_scale(), .highlight(), .set_bg(), .set_font_size(), .set_opacity()) ready to copy and chain in place of .dev().",
      "Active le mode dev : un panneau flottant a 6 onglets — MOVE (deplacer legende/titre), ROTATE (angle des labels x/y), SCALE (etirer la hauteur d'une barre), COLOR (cliquer un element pour le recolorer), BG (fond du graphique), STYLE (taille de police, opacite) — chaque changement est visible en direct dans le navigateur et genere l'extrait Python correspondant (.legend_offset(), .title_offset(), .x_labels_rotation(), .y_labels_rotation(), .bar_scale(), .highlight(), .set_bg(), .set_font_size(), .set_opacity()) pret a copier et a chainer a la place de .dev().",
      {}, DEV_A}, {}, DEV_N, true, &dev},
};

// clang-format on

}  // namespace tarn::methods::interaction_f
