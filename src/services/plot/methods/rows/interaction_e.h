// Rows of the interaction methods: the sketch board, the interaction
// switches, hover highlighting, Shift-click ranking and media overlays.
// Included by the method table only.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "services/plot/apply/interact_compare.h"
#include "services/plot/apply/interact_draw.h"
#include "services/plot/apply/interact_toggles.h"
#include "services/plot/apply/media.h"
#include "services/plot/methods/frame.h"
#include "services/records/records.h"

namespace tarn::methods::interaction_e {

using records::FnDoc;
using records::ParamDoc;
using SV = std::string_view;

inline constexpr SV CATEGORY = "chart_method";
inline constexpr SV CHART_PAGE = "charts/chart.md";
inline constexpr SV EXPORT_PAGE = "charts/export.md";

inline std::string draw_tool(std::string p, const Args& a) { return apply::apply_draw_tool(std::move(p), a.s(0)); }
inline std::string crosshair(std::string p, const Args&) { return apply::apply_crosshair(std::move(p)); }
inline std::string zoom(std::string p, const Args&) { return apply::apply_zoom(std::move(p)); }
inline std::string export_button(std::string p, const Args&) { return apply::apply_export_button(std::move(p)); }
inline std::string no_hover(std::string p, const Args&) { return apply::apply_no_hover(std::move(p)); }
inline std::string hover(std::string p, const Args& a) { return apply::apply_hover(std::move(p), a.b(0)); }
inline std::string no_select(std::string p, const Args&) { return apply::apply_no_select(std::move(p)); }
inline std::string hover_family(std::string p, const Args&) { return apply::apply_hover_family(std::move(p)); }
inline std::string group_hover_opacity(std::string p, const Args& a) {
    return apply::apply_group_hover_opacity(std::move(p), a.f(0));
}
inline std::string focus_mode(std::string p, const Args&) { return apply::apply_focus_mode(std::move(p)); }
inline std::string pick(std::string p, const Args&) { return apply::apply_pick(std::move(p)); }
inline std::string compare_ticker(std::string p, const Args&) { return apply::apply_compare_ticker(std::move(p)); }
inline std::string add_media(std::string p, const Args& a) {
    return apply::apply_add_media(std::move(p), {a.s(0), a.s(1), a.f(2), a.f(3), a.f(4), a.f(5), a.s(6), a.f(7)});
}

// clang-format off

constexpr ParamDoc DRAW_P[] = {{"color", "str", "Initial stroke and text color as a CSS hex string (default '#ff0000').",
    "Couleur initiale du trait et du texte en CSS hex (défaut '#ff0000')."}};
constexpr ParamCall DRAW_C[] = {{Width::None, "\"#ff0000\"", "\"#ff0000\""}};
constexpr const char* DRAW_N[] = {"draw_tool", "whiteboard", "sketch", "paintbrush", "annotate_tool", "pen"};
constexpr SV DRAW_A[] = {"whiteboard", "sketch", "paintbrush", "annotate_tool", "pen"};

constexpr const char* CROSSHAIR_N[] = {"crosshair", "xhair"};
constexpr SV CROSSHAIR_A[] = {"xhair"};
constexpr const char* ZOOM_N[] = {"zoom", "magnify"};
constexpr SV ZOOM_A[] = {"magnify"};
constexpr const char* EXPORT_N[] = {"export_button", "download_button", "export_btn", "with_export_button"};
constexpr SV EXPORT_A[] = {"download_button", "export_btn", "with_export_button"};
constexpr const char* NO_HOVER_N[] = {"no_hover", "no_tooltip"};
constexpr SV NO_HOVER_A[] = {"no_tooltip"};
constexpr ParamDoc HOVER_P[] = {{"on", "bool", "True to enable hover, False to disable it.",
    "True pour activer le survol, False pour le desactiver."}};
// On the request road anything but a boolean counts as true.
constexpr ParamCall HOVER_C[] = {{Width::None, "True", "true"}};
constexpr const char* HOVER_N[] = {"hover"};
constexpr const char* NO_SELECT_N[] = {"no_select", "disable_select", "prevent_select", "unselectable", "no_text_select"};
constexpr SV NO_SELECT_A[] = {"disable_select", "prevent_select", "unselectable", "no_text_select"};

constexpr const char* FAMILY_N[] = {"hover_family", "hover_lineage", "highlight_family", "highlight_lineage",
    "family_hover", "hover_group"};
constexpr SV FAMILY_A[] = {"hover_lineage", "highlight_family", "highlight_lineage", "family_hover", "hover_group"};
constexpr ParamDoc GROUP_P[] = {{"dim", "float", "Opacity of the elements outside the hovered group (0.0-1.0).",
    "Opacité des éléments hors du groupe survolé (0.0-1.0)."}};
constexpr ParamCall GROUP_C[] = {{}};
constexpr const char* GROUP_N[] = {"group_hover_opacity", "group_hover", "hover_dim"};
constexpr SV GROUP_A[] = {"group_hover", "hover_dim"};
constexpr const char* FOCUS_N[] = {"focus_mode", "sunburst_focus", "layer_focus", "slice_focus", "hover_dim_slices",
    "plotly_focus"};
constexpr SV FOCUS_A[] = {"sunburst_focus", "layer_focus", "slice_focus", "hover_dim_slices", "plotly_focus"};

constexpr const char* PICK_N[] = {"pick", "select_compare", "element_compare"};
constexpr SV PICK_A[] = {"select_compare", "element_compare"};
constexpr const char* TICKER_N[] = {"compare_ticker", "cmp_ticker"};
constexpr SV TICKER_A[] = {"cmp_ticker"};

constexpr ParamDoc MEDIA_P[] = {
    {"kind", "str", "'image', 'video' or 'text'.", "'image', 'video' ou 'text'."},
    {"src", "str", "Data URI, local file path, URL, or raw text (for kind='text').",
     "URI data, chemin de fichier local, URL, ou texte brut (pour kind='text')."},
    {"x", "float", "Left position as a fraction of chart width. Default 0.5.",
     "Position gauche en fraction de la largeur du graphique. Defaut 0.5."},
    {"y", "float", "Top position as a fraction of chart height. Default 0.5.",
     "Position haute en fraction de la hauteur du graphique. Defaut 0.5."},
    {"width", "float", "Width as a fraction of chart width. Default 0.2.",
     "Largeur en fraction de la largeur du graphique. Defaut 0.2."},
    {"height", "float", "Height as a fraction of chart height. Default 0.2.",
     "Hauteur en fraction de la hauteur du graphique. Defaut 0.2."},
    {"shape", "str", "'rect' or 'circle'. Default 'rect'.", "'rect' ou 'circle'. Defaut 'rect'."},
    {"opacity", "float", "Opacity 0.0-1.0. Default 1.0.", "Opacite 0.0-1.0. Defaut 1.0."}};
// The request road takes no Python default: what is missing is 0 or empty.
constexpr ParamCall MEDIA_C[] = {{}, {}, {Width::None, "0.5"}, {Width::None, "0.5"}, {Width::None, "0.2"},
    {Width::None, "0.2"}, {Width::None, "\"rect\""}, {Width::None, "1.0"}};
constexpr const char* MEDIA_N[] = {"add_media", "add_image", "overlay_media", "attach_media", "media"};
constexpr SV MEDIA_A[] = {"add_image", "overlay_media", "attach_media", "media"};

inline constexpr Method ROWS[] = {
    {{"draw_tool", CATEGORY, "", CHART_PAGE,
      "Enables a freehand drawing overlay on the chart: pen mode, text mode, color picker, clear and SVG download. Drawings are stored as SVG paths inside the chart and survive save().",
      "Active un calque de dessin libre sur le graphique : mode crayon, mode texte, sélecteur de couleur, effacer et téléchargement SVG. Les tracés sont des chemins SVG intégrés dans le graphique et survivent à save().",
      DRAW_P, DRAW_A}, DRAW_C, DRAW_N, true, &draw_tool},
    {{"crosshair", CATEGORY, "", CHART_PAGE,
      "Adds an interactive crosshair that follows the mouse cursor across the SVG.",
      "Ajoute un réticule interactif qui suit le curseur de la souris sur le SVG.",
      {}, CROSSHAIR_A}, {}, CROSSHAIR_N, true, &crosshair},
    {{"zoom", CATEGORY, "", CHART_PAGE,
      "Enables mouse-wheel zoom and click-drag panning on the chart. Double-click to reset.",
      "Active le zoom à la molette et le déplacement par glisser-cliquer. Double-clic pour réinitialiser.",
      {}, ZOOM_A}, {}, ZOOM_N, true, &zoom},
    {{"export_button", CATEGORY, "", EXPORT_PAGE,
      "Adds a floating download button to the chart that saves the full HTML on click.",
      "Ajoute un bouton de téléchargement flottant au graphique qui sauvegarde le HTML complet au clic.",
      {}, EXPORT_A}, {}, EXPORT_N, true, &export_button},
    {{"no_hover", CATEGORY, "", CHART_PAGE,
      "Disables the hover tooltip and removes hover highlighting on data elements.",
      "Désactive l'infobulle au survol et supprime le surlignage des éléments au survol.",
      {}, NO_HOVER_A}, {}, NO_HOVER_N, true, &no_hover},
    {{"hover", CATEGORY, "", CHART_PAGE,
      "Enables or disables the hover tooltip. False is equivalent to no_hover(); True is a no-op since hover is on by default.",
      "Active ou desactive l'infobulle au survol. False equivaut a no_hover() ; True ne fait rien car le survol est actif par defaut.",
      HOVER_P, {}}, HOVER_C, HOVER_N, true, &hover},
    {{"no_select", CATEGORY, "", CHART_PAGE,
      "Disables the chart's drag-to-select overlay and browser text selection — combine with draw_tool() so dragging only draws, never activates the selection rectangle.",
      "Désactive le rectangle de sélection par glisser du graphique et la sélection de texte — à combiner avec draw_tool() pour que le glisser ne dessine que, sans activer la sélection.",
      {}, NO_SELECT_A}, {}, NO_SELECT_N, true, &no_select},
    {{"hover_family", CATEGORY, "", CHART_PAGE,
      "On hover, highlights the hovered element plus every element structurally attached to it (its ancestors/descendants in a hierarchy like icicle/treemap, or its whole connected flow in a sankey) and fades everything else to near-transparent — reveals a single path/family/group at a time. Works natively on any chart exposing `data-path` (hierarchical) or `data-src`/`data-tgt` (flow) attributes, e.g. icicle, sankey.",
      "Au survol, met en évidence l'élément survolé ainsi que tous les éléments qui lui sont structurellement rattachés (ses ancêtres/descendants dans une hiérarchie type icicle/treemap, ou tout son flux connecté dans un sankey) et estompe le reste en quasi-transparence — ne révèle qu'un seul chemin/famille/groupe à la fois. Fonctionne nativement sur tout graphique exposant des attributs `data-path` (hiérarchique) ou `data-src`/`data-tgt` (flux), ex. icicle, sankey.",
      {}, FAMILY_A}, {}, FAMILY_N, true, &hover_family},
    {{"group_hover_opacity", CATEGORY, "", CHART_PAGE,
      "When hovering a group element, dims all elements outside that group. Accepts an optional opacity level (0.0–1.0, default 0.15).",
      "Au survol d'un élément de groupe, assombrit tous les éléments hors groupe. Accepte un niveau d'opacité optionnel (0.0–1.0, défaut 0.15).",
      GROUP_P, GROUP_A}, GROUP_C, GROUP_N, true, &group_hover_opacity},
    {{"focus_mode", CATEGORY, "", CHART_PAGE,
      "On hover, dims all non-hovered plotly slices (sunburst, pie, treemap) to near-invisible and hides their text labels — only the hovered segment and its ancestors stay fully visible. Double-click resets. Ideal for exploring multi-level sunburst hierarchies.",
      "Au survol, estompe toutes les tranches Plotly non survolées (sunburst, pie, treemap) et masque leurs labels — seul le segment survolé et ses ancêtres restent visibles. Double-clic pour réinitialiser. Idéal pour explorer les hiérarchies sunburst multi-niveaux.",
      {}, FOCUS_A}, {}, FOCUS_N, true, &focus_mode},
    {{"pick", CATEGORY, "", CHART_PAGE,
      "Enables intra-chart shift-click element comparison. Shift-click any two or more bars or points to select them — unselected elements dim to 18% opacity, and a badge above the plot shows the selected values ranked with >, >>, >>> arrows. Shift-click a selected element again to deselect it.",
      "Active la comparaison d'éléments dans le graphique par shift-clic. Shift-cliquez deux barres ou points ou plus — les éléments non sélectionnés s'estompent à 18% d'opacité, et un badge au-dessus affiche les valeurs sélectionnées classées avec >, >>, >>>. Shift-cliquez à nouveau pour désélectionner.",
      {}, PICK_A}, {}, PICK_N, true, &pick},
    {{"compare_ticker", CATEGORY, "", CHART_PAGE,
      "Enables shift-click comparison ticker mode. Shift-click two or more charts to spawn a floating ticker showing which chart scores higher (>, >>, >>>). Shift-click a selected chart again to deselect it.",
      "Active le mode ticker de comparaison par shift-clic. Shift-cliquez deux graphiques ou plus pour faire apparaître un ticker flottant. Shift-cliquez à nouveau pour désélectionner.",
      {}, TICKER_A}, {}, TICKER_N, true, &compare_ticker},
    {{"add_media", CATEGORY, "", CHART_PAGE,
      "Attaches an image, video or text block on top of any chart — a logo, a photo, a short clip or a caption placed near an axis or anywhere on the canvas. Works the same way across every chart type since it composes directly onto the rendered SVG. Position and size are fractions (0.0-1.0) of the chart canvas, so the overlay scales with the chart. src accepts a data: URI, a local file path (embedded automatically), or a plain URL; for kind='text', src is the text content itself.",
      "Attache une image, une video ou un bloc de texte par-dessus n'importe quel graphique — un logo, une photo, un court clip ou une legende placee pres d'un axe ou n'importe ou sur le canevas. Fonctionne de la meme facon pour tous les types de graphiques car elle se compose directement sur le SVG rendu. Position et taille sont des fractions (0.0-1.0) du canevas du graphique, donc l'incrustation s'adapte a l'echelle du graphique. src accepte une URI data:, un chemin de fichier local (integre automatiquement), ou une URL simple ; pour kind='text', src est le texte lui-meme.",
      MEDIA_P, MEDIA_A}, MEDIA_C, MEDIA_N, true, &add_media},
};

// clang-format on

}  // namespace tarn::methods::interaction_e
