// Everything the 3D charts add to the registries: their builders, demo
// requests, parameter lists and documentation records.
#include "services/plot/seaborn/_3d/points.h"
#include "services/plot/statistical/_3d/bubble3d.h"
#include "services/plot/statistical/_3d/table3d.h"
#include "services/records/installer.h"

namespace tarn::_3d {

namespace {

// clang-format off
constexpr records::DemoRow DEMOS[] = {
    {"scatter_3d", "basic", R"(x=[1,2,3,4], y=[2,1,4,3], z=[10,20,15,25])"},
    {"line_3d", "basic", R"(x=[0,1,2,3,4,5,6,7], y=[0,1,0,-1,0,1,0,-1], z=[0,1,2,3,4,5,6,7])"},
    {"bubble3d", "basic",
     R"(x=[1,2,3,4,5,6], y=[3,1,4,1,5,9], z=[2,7,1,8,2,8], sizes=[10,40,25,80,55,15], color_values=[0,1,2,0,1,2], )"
     R"(color_labels=["North","South","East"])"},
    {"candlestick3d", "basic",
     R"(labels=["Mon","Tue","Wed","Thu","Fri"], open=[100,103,102,99,101], high=[104,106,104,103,108], )"
     R"(low=[98,101,97,96,100], close=[103,102,99,101,107])"},
    {"heatmap3d", "basic",
     R"(categories=["Mon","Tue","Wed"], x_labels=["9h","12h","15h","18h"], )"
     R"(matrix=[[3,8,6,2],[4,9,7,3],[2,6,8,5]])"},
    {"stacked_bar3d", "basic",
     R"(labels=["Q1","Q2","Q3","Q4"], series=[[12,15,14,18],[8,9,11,10],[5,6,4,7]], )"
     R"(series_names=["Hardware","Software","Services"])"},
};

// Every request key the two builders read. w and h stand for width and height.
using Names = std::string_view;
constexpr Names POINT_PARAMS[] = {"x", "y", "z", "title", "w", "h", "scene", "background", "bg_color",
    "x_label", "y_label", "z_label", "color_values", "color_labels"};

constexpr Names BUBBLE_PARAMS[] = {"x", "y", "z", "sizes", "size", "title", "w", "h", "scene", "background",
    "bg_color", "x_label", "y_label", "z_label", "color_values", "color_labels"};
constexpr Names CANDLE_PARAMS[] = {"labels", "open", "high", "low", "close", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label"};
constexpr Names HEATMAP_PARAMS[] = {"matrix", "categories", "x_labels", "labels", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label"};
constexpr Names STACKED_PARAMS[] = {"labels", "series", "series_names", "title", "w", "h", "scene", "background",
    "bg_color", "x_label", "y_label", "z_label"};

constexpr records::ParamRow PARAMS[] = {
    {"bubble3d", "basic", BUBBLE_PARAMS},
    {"candlestick3d", "basic", CANDLE_PARAMS},
    {"heatmap3d", "basic", HEATMAP_PARAMS},
    {"line_3d", "basic", POINT_PARAMS},
    {"scatter_3d", "basic", POINT_PARAMS},
    {"stacked_bar3d", "basic", STACKED_PARAMS},
};

using records::ParamDoc;
constexpr ParamDoc POINT_DOCS[] = {
    {"x", "list[float]", "x coordinate of each point.", "Coordonnée x de chaque point."},
    {"y", "list[float]", "y coordinate of each point.", "Coordonnée y de chaque point."},
    {"z", "list[float]", "z coordinate of each point; the shortest of x, y and z sets the number of points.",
     "Coordonnée z de chaque point; la plus courte des listes x, y et z fixe le nombre de points."},
    {"color_values", "list[float] | None",
     "Category of each point (rounded; colour = palette entry modulo 10). Ignored when shorter than the points.",
     "Catégorie de chaque point (arrondie; couleur = entrée de palette modulo 10). Ignorée si plus courte que les points."},
    {"color_labels", "list[str] | None", "Category names: tooltip titles and legend rows.",
     "Noms des catégories : titres des infobulles et lignes de légende."},
    {"scene", "str | None", "3D scene: default, terrain, tower, radial or podium (or an alias).",
     "Scène 3D : default, terrain, tower, radial ou podium (ou un alias)."},
    {"x_label", "str | None", "x axis title (empty by default).", "Titre de l'axe x (vide par défaut)."},
    {"y_label", "str | None", "y axis title (empty by default).", "Titre de l'axe y (vide par défaut)."},
    {"z_label", "str | None", "z axis title (\"Z\" by default).", "Titre de l'axe z (\"Z\" par défaut)."},
    {"width", "int | None", "Page width in pixels (900 by default).", "Largeur de la page en pixels (900 par défaut)."},
    {"height", "int | None", "Page height in pixels (560 by default).", "Hauteur de la page en pixels (560 par défaut)."},
};

constexpr ParamDoc FRAME_DOCS_TAIL[] = {
    {"scene", "str | None", "3D scene: default, terrain, tower, radial or podium (or an alias).",
     "Scène 3D : default, terrain, tower, radial ou podium (ou un alias)."},
    {"width", "int | None", "Page width in pixels (900 by default).", "Largeur de la page en pixels (900 par défaut)."},
    {"height", "int | None", "Page height in pixels (560 by default).", "Hauteur de la page en pixels (560 par défaut)."},
};
constexpr ParamDoc BUBBLE_DOCS[] = {
    POINT_DOCS[0], POINT_DOCS[1], POINT_DOCS[2],
    {"sizes", "list[float]", "Size of each bubble, scaled between the smallest and the largest; `size` is a second name.",
     "Taille de chaque bulle, mise à l'échelle entre la plus petite et la plus grande ; `size` en est un second nom."},
    POINT_DOCS[3], POINT_DOCS[4], FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc CANDLE_DOCS[] = {
    {"labels", "list[str]", "One label per candle; the shortest of the lists sets the number of candles.",
     "Une étiquette par chandelle ; la plus courte des listes fixe le nombre de chandelles."},
    {"open", "list[float]", "Opening price of each candle.", "Cours d'ouverture de chaque chandelle."},
    {"high", "list[float]", "Highest price of each candle.", "Plus haut de chaque chandelle."},
    {"low", "list[float]", "Lowest price of each candle.", "Plus bas de chaque chandelle."},
    {"close", "list[float]", "Closing price of each candle.", "Cours de clôture de chaque chandelle."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc HEATMAP_DOCS[] = {
    {"matrix", "list[list[float]]", "Rows of cell values.", "Lignes de valeurs des cellules."},
    {"categories", "list[str] | None", "Row names (`labels` when absent).", "Noms des lignes (`labels` par défaut)."},
    {"x_labels", "list[str] | None", "Column names (`labels` when absent).", "Noms des colonnes (`labels` par défaut)."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc STACKED_DOCS[] = {
    {"labels", "list[str]", "Category names; their number sets the categories.",
     "Noms des catégories ; leur nombre fixe les catégories."},
    {"series", "list[list[float]]", "One list of values per series, stacked in order.",
     "Une liste de valeurs par série, empilées dans l'ordre."},
    {"series_names", "list[str] | None", "Series names: tooltip titles and legend rows.",
     "Noms des séries : titres des infobulles et lignes de légende."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};

constexpr std::string_view SCATTER_ALIASES[] = {"scatter3d", "scatter3d_chart", "scatter3d_family", "scatter_3d", "scatters3d"};
constexpr std::string_view LINE_ALIASES[] = {"line3d", "line3d_chart", "line3d_family", "line_3d", "lines3d"};

constexpr std::string_view BUBBLE_ALIASES[] = {"bubble3d", "bubble3d_chart", "bubble3d_family", "bubble_3d", "bubbles3d"};
constexpr std::string_view CANDLE_ALIASES[] = {"candlestick3d", "candlestick3d_chart", "candlestick_3d", "ohlc3d"};
constexpr std::string_view HEATMAP_ALIASES[] = {"heatmap3d", "heatmap3d_chart", "heatmap_3d", "heatmaps3d"};
constexpr std::string_view STACKED_ALIASES[] = {"stacked_bar3d", "stacked_bar3d_chart", "stacked_bar_3d"};

constexpr records::FnDoc DOCS[] = {
    {"build_scatter3d_chart", "3d", "", "charts/3d.md",
     "3D scatter chart: one marker per point in a cube the reader turns, zooms and pans; hover or tap a point for its values.",
     "Nuage de points 3D : un marqueur par point dans un cube que l'on tourne, zoome et déplace ; survolez ou touchez un point pour ses valeurs.",
     POINT_DOCS, SCATTER_ALIASES},
    {"build_line3d_chart", "3d", "", "charts/3d.md",
     "3D line chart: one line through the points in the order given, each segment shaded between its end colours.",
     "Courbe 3D : une ligne à travers les points dans l'ordre donné, chaque segment dégradé entre les couleurs de ses extrémités.",
     POINT_DOCS, LINE_ALIASES},
    {"build_bubble3d_chart", "3d", "", "charts/3d.md",
     "3D bubble chart: one shaded sphere per point, sized by a fourth list, in a cube the reader turns.",
     "Graphique à bulles 3D : une sphère ombrée par point, dimensionnée par une quatrième liste, dans un cube que l'on tourne.",
     BUBBLE_DOCS, BUBBLE_ALIASES},
    {"build_candlestick3d_chart", "3d", "", "charts/3d.md",
     "3D candlestick chart: one candle per label, body from open to close and wick from low to high, green when it rose.",
     "Chandeliers 3D : une chandelle par étiquette, corps de l'ouverture à la clôture et mèche du plus bas au plus haut, verte en hausse.",
     CANDLE_DOCS, CANDLE_ALIASES},
    {"build_heatmap3d_chart", "3d", "", "charts/3d.md",
     "3D heatmap: one column per cell of a matrix, its height and colour following the value; hover a column for its cell.",
     "Carte de chaleur 3D : une colonne par cellule d'une matrice, hauteur et couleur suivant la valeur ; survolez une colonne pour sa cellule.",
     HEATMAP_DOCS, HEATMAP_ALIASES},
    {"build_stacked_bar3d_chart", "3d", "", "charts/3d.md",
     "3D stacked bars: the series of each category stacked in one column, coloured by series.",
     "Barres empilées 3D : les séries de chaque catégorie empilées en une colonne, colorées par série.",
     STACKED_DOCS, STACKED_ALIASES},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_scatter3d_chart", &build_scatter3d_chart);
    in.function("build_line3d_chart", &build_line3d_chart);
    in.function("build_bubble3d_chart", &build_bubble3d_chart);
    in.function("build_candlestick3d_chart", &build_candlestick3d_chart);
    in.function("build_heatmap3d_chart", &build_heatmap3d_chart);
    in.function("build_stacked_bar3d_chart", &build_stacked_bar3d_chart);
    in.demos(DEMOS);
    in.params(PARAMS);
    in.docs(DOCS);
}

}  // namespace tarn::_3d
