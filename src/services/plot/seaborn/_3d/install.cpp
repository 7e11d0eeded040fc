// Everything the 3D charts add to the registries: their builders, demo
// requests, parameter lists and documentation records.
#include "services/plot/map/_3d/globe.h"
#include "services/plot/seaborn/_3d/bar_3d.h"
#include "services/plot/seaborn/_3d/points.h"
#include "services/plot/statistical/_3d/bubble3d.h"
#include "services/plot/statistical/_3d/cone3d.h"
#include "services/plot/statistical/_3d/dumbbell3d.h"
#include "services/plot/statistical/_3d/funnel3d.h"
#include "services/plot/statistical/_3d/isosurface.h"
#include "services/plot/statistical/_3d/kde3d.h"
#include "services/plot/statistical/_3d/lollipop3d.h"
#include "services/plot/statistical/_3d/mesh3d.h"
#include "services/plot/statistical/_3d/pie3d.h"
#include "services/plot/statistical/_3d/radar3d.h"
#include "services/plot/statistical/_3d/ridgeline3d.h"
#include "services/plot/statistical/_3d/streamtube.h"
#include "services/plot/statistical/_3d/sunburst3d.h"
#include "services/plot/statistical/_3d/table3d.h"
#include "services/plot/statistical/_3d/violin3d.h"
#include "services/plot/statistical/_3d/voxels3d.h"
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
    {"dumbbell3d", "basic",
     R"(labels=["Paris","Lyon","Nice","Lille"], start=[42,35,51,28], end=[58,47,55,41], )"
     R"(series_name_start="2015", series_name_end="2025")"},
    {"funnel3d", "basic",
     R"(labels=["Visits","Sign-ups","Trials","Orders"], values=[1200,640,310,120])"},
    {"candlestick3d", "basic",
     R"(labels=["Mon","Tue","Wed","Thu","Fri"], open=[100,103,102,99,101], high=[104,106,104,103,108], )"
     R"(low=[98,101,97,96,100], close=[103,102,99,101,107])"},
    {"heatmap3d", "basic",
     R"(categories=["Mon","Tue","Wed"], x_labels=["9h","12h","15h","18h"], )"
     R"(matrix=[[3,8,6,2],[4,9,7,3],[2,6,8,5]])"},
    {"kde3d", "basic",
     R"(values=[4.1,5.2,4.8,6.0,5.5,7.9,8.4,7.2,8.8,9.1,6.3,6.9,7.4,6.6,7.0], )"
     R"(categories=["Morning","Morning","Morning","Morning","Morning","Evening","Evening","Evening","Evening",)"
     R"("Evening","Noon","Noon","Noon","Noon","Noon"])"},
    {"lollipop3d", "basic", R"(x=[1,2,3,4,5], y=[2,1,3,2,1], z=[14,22,9,30,17])"},
    {"mesh3d", "basic",
     R"(x=[0,1,0,0,1], y=[0,0,1,0,1], z=[0,0,0,1,1], mesh_i=[0,0,0,1], mesh_j=[1,1,2,2], mesh_k=[2,3,3,3])"},
    {"pie3d", "basic", R"(labels=["Rent","Food","Travel","Savings"], values=[35,25,15,25])"},
    {"radar3d", "basic",
     R"(axes=["Speed","Range","Comfort","Price","Safety"], series=[[9,7,8,8,6],[5,10,6,4,9]], )"
     R"(series_names=["Sport","Touring"])"},
    {"ridgeline3d", "basic",
     R"(values=[12,15,14,18,16,22,25,24,27,23,30,33,31,35,29], )"
     R"(labels=["Jan","Jan","Jan","Jan","Jan","Apr","Apr","Apr","Apr","Apr","Jul","Jul","Jul","Jul","Jul"])"},
    {"sunburst3d", "basic",
     R"(labels=["All","Fruit","Veg","Apples","Pears","Leeks"], parents=["","All","All","Fruit","Fruit","Veg"], )"
     R"(values=[0,60,40,35,25,40])"},
    {"stacked_bar3d", "basic",
     R"(labels=["Q1","Q2","Q3","Q4"], series=[[12,15,14,18],[8,9,11,10],[5,6,4,7]], )"
     R"(series_names=["Hardware","Software","Services"])"},
    // The globe (map/_3d/).
    {"globe", "basic",
     R"(lats=[48.86,40.71,-33.87,35.68,-22.91,55.76,1.35,-1.29], lons=[2.35,-74.01,151.21,139.69,-43.17,37.62,103.82,36.82], )"
     R"(values=[2.1,8.3,5.3,14.0,6.7,12.6,5.9,4.4], point_labels=["Paris","New York","Sydney","Tokyo","Rio","Moscow","Singapore","Nairobi"])"},
    {"violin3d", "basic",
     R"(values=[3.1,3.4,2.9,3.8,3.3,4.6,4.9,5.3,4.4,5.0,2.2,2.6,2.0,2.8,2.4], )"
     R"(labels=["Oak","Oak","Oak","Oak","Oak","Pine","Pine","Pine","Pine","Pine","Elm","Elm","Elm","Elm","Elm"])"},
    // 3D bars, cones and voxels.
    {"bar_3d", "basic",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"], )"
     R"(values=[42,38,51,47,60,72,81,78,64,55,46,40], x_label="Month", z_label="Visitors, thousands")"},
    // Level surfaces and stream tubes.
    {"isosurface", "basic",
     R"(x=[-3,-2,-1,0,1,2,3], y=[-3,-2,-1,0,1,2,3], z=[-3,-2,-1,0,1,2,3], iso_level=21, field=[)"
     R"(0,5,8,9,8,5,0,5,10,13,14,13,10,5,8,13,16,17,16,13,8,9,14,17,18,17,14,9,8,13,16,17,16,13,8,5,10,13,14,13,10,5,0,5,8,9,8,5,0,)"
     R"(5,10,13,14,13,10,5,10,15,18,19,18,15,10,13,18,21,22,21,18,13,14,19,22,23,22,19,14,13,18,21,22,21,18,13,10,15,18,19,18,15,10,5,10,13,14,13,10,5,)"
     R"(8,13,16,17,16,13,8,13,18,21,22,21,18,13,16,21,24,25,24,21,16,17,22,25,26,25,22,17,16,21,24,25,24,21,16,13,18,21,22,21,18,13,8,13,16,17,16,13,8,)"
     R"(9,14,17,18,17,14,9,14,19,22,23,22,19,14,17,22,25,26,25,22,17,18,23,26,27,26,23,18,17,22,25,26,25,22,17,14,19,22,23,22,19,14,9,14,17,18,17,14,9,)"
     R"(8,13,16,17,16,13,8,13,18,21,22,21,18,13,16,21,24,25,24,21,16,17,22,25,26,25,22,17,16,21,24,25,24,21,16,13,18,21,22,21,18,13,8,13,16,17,16,13,8,)"
     R"(5,10,13,14,13,10,5,10,15,18,19,18,15,10,13,18,21,22,21,18,13,14,19,22,23,22,19,14,13,18,21,22,21,18,13,10,15,18,19,18,15,10,5,10,13,14,13,10,5,)"
     R"(0,5,8,9,8,5,0,5,10,13,14,13,10,5,8,13,16,17,16,13,8,9,14,17,18,17,14,9,8,13,16,17,16,13,8,5,10,13,14,13,10,5,0,5,8,9,8,5,0)"
     R"(])"},
    {"streamtube", "basic",
     R"(x=[-1,0,1,-1,0,1,-1,0,1,-1,0,1,-1,0,1,-1,0,1], y=[-1,-1,-1,0,0,0,1,1,1,-1,-1,-1,0,0,0,1,1,1], )"
     R"(z=[0,0,0,0,0,0,0,0,0,1,1,1,1,1,1,1,1,1], u=[1,1,1,0,0,0,-1,-1,-1,1,1,1,0,0,0,-1,-1,-1], )"
     R"(v=[-1,0,1,-1,0,1,-1,0,1,-1,0,1,-1,0,1,-1,0,1], w=[0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4,0.4], )"
     R"(tube_radius=0.06)"},
};

// Every request key each builder reads. w and h stand for width and height, srt
// for sort_order.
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

constexpr Names PART_PARAMS[] = {"labels", "values", "srt", "title", "w", "h", "scene", "background", "bg_color"};
constexpr Names SUNBURST_PARAMS[] = {"labels", "parents", "values", "title", "w", "h", "scene", "background",
    "bg_color"};
constexpr Names LOLLIPOP_PARAMS[] = {"x", "y", "z", "title", "w", "h", "scene", "background", "bg_color",
    "x_label", "y_label", "z_label", "color_labels"};
constexpr Names DUMBBELL_PARAMS[] = {"labels", "start", "end", "title", "w", "h", "scene", "background",
    "bg_color", "series_name_start", "series_name_end", "y_label"};
constexpr Names RADAR_PARAMS[] = {"axes", "series", "series_names", "ring_gap", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label"};

constexpr Names MESH_PARAMS[] = {"x", "y", "z", "mesh_i", "mesh_j", "mesh_k", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label"};
constexpr Names DENSITY_PARAMS[] = {"values", "categories", "labels", "title", "w", "h", "scene", "background",
    "bg_color", "x_label", "y_label", "z_label"};

// 3D bars, cones and voxels.
constexpr Names BAR_PARAMS[] = {"labels", "values", "z", "series", "series_names", "variant", "offset_groups",
    "widths", "super_categories", "units_per_icon", "max_icons_per_column", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label", "color_labels", "colorbar_position"};
constexpr Names ISOSURFACE_PARAMS[] = {"x", "y", "z", "field", "iso_level", "title", "w", "h", "scene",
    "background", "bg_color", "x_label", "y_label", "z_label"};
// Here w is the field's third component, so the page size keys are spelled out.
constexpr Names STREAMTUBE_PARAMS[] = {"x", "y", "z", "u", "v", "w", "n_steps", "tube_radius", "title", "width",
    "height", "scene", "background", "bg_color", "x_label", "y_label", "z_label"};

// The globe (map/_3d/).
constexpr Names GLOBE_PARAMS[] = {"lats", "lons", "values", "point_labels", "title", "w", "h", "scene", "background",
    "bg_color"};

constexpr records::ParamRow PARAMS[] = {
    {"bar_3d", "basic", BAR_PARAMS},
    {"globe", "basic", GLOBE_PARAMS},
    {"bubble3d", "basic", BUBBLE_PARAMS},
    {"candlestick3d", "basic", CANDLE_PARAMS},
    {"dumbbell3d", "basic", DUMBBELL_PARAMS},
    {"funnel3d", "basic", PART_PARAMS},
    {"heatmap3d", "basic", HEATMAP_PARAMS},
    {"kde3d", "basic", DENSITY_PARAMS},
    {"line_3d", "basic", POINT_PARAMS},
    {"lollipop3d", "basic", LOLLIPOP_PARAMS},
    {"mesh3d", "basic", MESH_PARAMS},
    {"pie3d", "basic", PART_PARAMS},
    {"radar3d", "basic", RADAR_PARAMS},
    {"ridgeline3d", "basic", DENSITY_PARAMS},
    {"scatter_3d", "basic", POINT_PARAMS},
    {"stacked_bar3d", "basic", STACKED_PARAMS},
    {"sunburst3d", "basic", SUNBURST_PARAMS},
    {"violin3d", "basic", DENSITY_PARAMS},
    {"isosurface", "basic", ISOSURFACE_PARAMS},
    {"streamtube", "basic", STREAMTUBE_PARAMS},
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

constexpr ParamDoc PART_DOCS[] = {
    {"labels", "list[str]", "One label per item; the shorter of labels and values sets the items.",
     "Une étiquette par élément ; la plus courte des listes fixe les éléments."},
    {"values", "list[float]", "One value per item: its share of the whole.", "Une valeur par élément : sa part du tout."},
    {"sort_order", "str | None", "asc, desc, alpha or alpha_desc (request order by default).",
     "asc, desc, alpha ou alpha_desc (ordre de la requête par défaut)."},
    FRAME_DOCS_TAIL[0],
    {"width", "int | None", "Page width in pixels (700 by default).", "Largeur de la page en pixels (700 par défaut)."},
    FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc SUNBURST_DOCS[] = {
    PART_DOCS[0],
    {"parents", "list[str]", "Parent label of each item; an empty text puts it on the first ring.",
     "Étiquette parente de chaque élément ; un texte vide le place sur le premier anneau."},
    PART_DOCS[1], PART_DOCS[3], PART_DOCS[4], PART_DOCS[5],
};
constexpr ParamDoc LOLLIPOP_DOCS[] = {
    POINT_DOCS[0], POINT_DOCS[1], POINT_DOCS[2],
    {"color_labels", "list[str] | None", "Names listed by the legend.", "Noms listés par la légende."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc DUMBBELL_DOCS[] = {
    {"labels", "list[str]", "One name per row.", "Un nom par ligne."},
    {"start", "list[float]", "Start value of each row.", "Valeur de départ de chaque ligne."},
    {"end", "list[float]", "End value of each row.", "Valeur d'arrivée de chaque ligne."},
    {"series_name_start", "str | None", "Name of the start values (\"Start\" by default).",
     "Nom des valeurs de départ (\"Start\" par défaut)."},
    {"series_name_end", "str | None", "Name of the end values (\"End\" by default).",
     "Nom des valeurs d'arrivée (\"End\" par défaut)."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc RADAR_DOCS[] = {
    {"axes", "list[str]", "The spokes; without them there is no page.", "Les rayons ; sans eux, pas de page."},
    {"series", "list[list[float]]", "One row of values per series, entry k on spoke k.",
     "Une ligne de valeurs par série, l'entrée k sur le rayon k."},
    {"series_names", "list[str] | None", "Series names: tooltip titles and legend rows.",
     "Noms des séries : titres des infobulles et lignes de légende."},
    {"ring_gap", "float | None", "Starting spacing of the polygons, 0 to 1 (1 by default); a slider changes it.",
     "Espacement initial des polygones, de 0 à 1 (1 par défaut) ; un curseur le modifie."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};

constexpr ParamDoc MESH_DOCS[] = {
    {"x", "list[float]", "x coordinate of each vertex.", "Coordonnée x de chaque sommet."},
    {"y", "list[float]", "y coordinate of each vertex.", "Coordonnée y de chaque sommet."},
    {"z", "list[float]", "z coordinate of each vertex.", "Coordonnée z de chaque sommet."},
    {"mesh_i", "list[int]", "First corner of each triangle (a vertex index).",
     "Premier sommet de chaque triangle (un indice de sommet)."},
    {"mesh_j", "list[int]", "Second corner of each triangle.", "Deuxième sommet de chaque triangle."},
    {"mesh_k", "list[int]", "Third corner of each triangle; a triangle naming no vertex is left out.",
     "Troisième sommet de chaque triangle ; un triangle qui ne nomme aucun sommet est ignoré."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc GRID_DOCS[] = {
    {"matrix", "list[list[float]]", "Heights, one row per y position.", "Hauteurs, une ligne par position y."},
    {"x", "list[float] | None", "Column positions (0, 1, ... by default).", "Positions des colonnes (0, 1, ... par défaut)."},
    {"y", "list[float] | None", "Row positions (0, 1, ... by default).", "Positions des lignes (0, 1, ... par défaut)."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc DENSITY_DOCS[] = {
    {"values", "list[float]", "The samples.", "Les échantillons."},
    {"categories", "list[str] | None", "Group of each sample: one curve per group, in order of first appearance.",
     "Groupe de chaque échantillon : une courbe par groupe, dans l'ordre de première apparition."},
    {"labels", "list[str] | None", "Group of each sample when `categories` is absent (ridgelines and violins).",
     "Groupe de chaque échantillon quand `categories` est absent (crêtes et violons)."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};

// 3D bars, cones and voxels.
constexpr ParamDoc BAR_DOCS[] = {
    {"labels", "list[str] | None", "Category names; their number sets the categories (\"C1\", \"C2\", ... over `z` when absent).",
     "Noms des catégories ; leur nombre fixe les catégories (\"C1\", \"C2\", ... sur `z` par défaut)."},
    {"values", "list[float] | None", "One value per bar (`z` when absent); with `series_names`, one run of values per series.",
     "Une valeur par barre (`z` par défaut) ; avec `series_names`, une suite de valeurs par série."},
    {"series", "list[list[float]] | None", "One list of values per series (grouped, stacked, relative, grouped_stacked, marimekko, multicategory).",
     "Une liste de valeurs par série (grouped, stacked, relative, grouped_stacked, marimekko, multicategory)."},
    {"variant", "str | None", "basic, horizontal, grouped, stacked, relative, grouped_stacked, marimekko, pictogram or multicategory.",
     "basic, horizontal, grouped, stacked, relative, grouped_stacked, marimekko, pictogram ou multicategory."},
    {"offset_groups", "list[str] | None", "Group of each series: each group a stack of its own (grouped_stacked).",
     "Groupe de chaque série : chaque groupe forme sa propre pile (grouped_stacked)."},
    {"widths", "list[float] | None", "Width of each column, one per category (marimekko).",
     "Largeur de chaque colonne, une par catégorie (marimekko)."},
    {"super_categories", "list[str] | None", "Super-category of each category: a wider gap where it changes (multicategory).",
     "Super-catégorie de chaque catégorie : un écart plus large quand elle change (multicategory)."},
    {"units_per_icon", "float | None", "Value of one icon (pictogram; 1 by default); at most 100,000 icons are drawn.",
     "Valeur d'une icône (pictogram ; 1 par défaut) ; au plus 100 000 icônes sont dessinées."},
    {"max_icons_per_column", "int | None", "Icons stacked in one column (pictogram; 10 by default).",
     "Icônes empilées par colonne (pictogram ; 10 par défaut)."},
    {"scene", "str | None", "3D scene: default, terrain, tower, radial or podium (or an alias); terrain adds a colour bar.",
     "Scène 3D : default, terrain, tower, radial ou podium (ou un alias) ; terrain ajoute une barre de couleurs."},
    FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc CONE_DOCS[] = {
    {"x", "list[float]", "x coordinate of each cone's base.", "Coordonnée x de la base de chaque cône."},
    {"y", "list[float]", "y coordinate of each cone's base.", "Coordonnée y de la base de chaque cône."},
    {"z", "list[float]", "z coordinate of each cone's base.", "Coordonnée z de la base de chaque cône."},
    {"u", "list[float]", "x component of the vector at each point.", "Composante x du vecteur en chaque point."},
    {"v", "list[float]", "y component of the vector at each point.", "Composante y du vecteur en chaque point."},
    {"w", "list[float]", "z component of the vector at each point; the shortest of the six lists sets the cones.",
     "Composante z du vecteur en chaque point ; la plus courte des six listes fixe les cônes."},
    {"cone_size", "float | None", "Scale of the cones' length and base radius (1 by default).",
     "Échelle de la longueur et du rayon de base des cônes (1 par défaut)."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc VOXEL_DOCS[] = {
    {"x", "list[float]", "x coordinate of each cube's centre.", "Coordonnée x du centre de chaque cube."},
    {"y", "list[float]", "y coordinate of each cube's centre.", "Coordonnée y du centre de chaque cube."},
    {"z", "list[float]", "z coordinate of each cube's centre; the shortest of x, y and z sets the cubes.",
     "Coordonnée z du centre de chaque cube ; la plus courte des listes x, y et z fixe les cubes."},
    {"voxel_size", "float | None", "Edge length of each cube (0.8 by default).",
     "Longueur d'arête de chaque cube (0,8 par défaut)."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr std::string_view BAR_ALIASES[] = {"bar3d", "bar3d_chart", "bar3d_family", "bar_3d", "bars3d"};
constexpr std::string_view CONE_ALIASES[] = {"cone", "cone3d", "cone_3d", "cone_chart"};
constexpr std::string_view VOXEL_ALIASES[] = {"cubes3d", "voxel", "voxels", "voxels_chart"};
// The globe (map/_3d/).
constexpr ParamDoc GLOBE_DOCS[] = {
    {"lats", "list[float]", "Latitude of each point in degrees.", "Latitude de chaque point en degrés."},
    {"lons", "list[float]", "Longitude of each point in degrees.", "Longitude de chaque point en degrés."},
    {"values", "list[float]", "Value of each point: the height of its bar; the shortest list sets the points.",
     "Valeur de chaque point : la hauteur de sa barre ; la liste la plus courte fixe les points."},
    {"point_labels", "list[str] | None", "Point names for the tooltips (Point 1, Point 2, ... by default).",
     "Noms des points pour les infobulles (Point 1, Point 2, ... par défaut)."},
    {"scene", "str | None", "3D scene: the globe in the default scene, the scene's own picture in the others.",
     "Scène 3D : le globe dans la scène par défaut, l'image propre à la scène dans les autres."},
    {"width", "int | None", "Page width in pixels (800 by default).", "Largeur de la page en pixels (800 par défaut)."},
    {"height", "int | None", "Page height in pixels (600 by default).", "Hauteur de la page en pixels (600 par défaut)."},
};
constexpr std::string_view GLOBE_ALIASES[] = {"globe", "globe3d", "globe3d_chart", "globe_3d"};
constexpr ParamDoc ISOSURFACE_DOCS[] = {
    {"x", "list[float]", "Grid coordinates along x, in grid order.", "Coordonnées de la grille le long de x, dans l'ordre."},
    {"y", "list[float]", "Grid coordinates along y.", "Coordonnées de la grille le long de y."},
    {"z", "list[float]", "Grid coordinates along z.", "Coordonnées de la grille le long de z."},
    {"field", "list[float]",
     "Field value at each grid node, x fastest, then y, then z (`a.ravel(order=\"F\")` of a NumPy array "
     "indexed [i, j, k]); a shorter list draws nothing.",
     "Valeur du champ à chaque nœud, x d'abord, puis y, puis z ; une liste plus courte ne dessine rien."},
    {"iso_level", "float | None", "The level whose surface is drawn (0 by default).",
     "Le niveau dont la surface est tracée (0 par défaut)."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};
constexpr ParamDoc STREAMTUBE_DOCS[] = {
    {"x", "list[float]", "x of each sample of the field; every sample seeds a tube.",
     "x de chaque échantillon du champ ; chaque échantillon lance un tube."},
    {"y", "list[float]", "y of each sample.", "y de chaque échantillon."},
    {"z", "list[float]", "z of each sample.", "z de chaque échantillon."},
    {"u", "list[float]", "Field vector along x at each sample.", "Composante x du champ à chaque échantillon."},
    {"v", "list[float]", "Field vector along y at each sample.", "Composante y du champ à chaque échantillon."},
    {"w", "list[float]", "Field vector along z at each sample; the shortest of the six lists sets the samples.",
     "Composante z du champ à chaque échantillon ; la plus courte des six listes fixe les échantillons."},
    {"n_steps", "int | None",
     "Runge-Kutta steps per streamline (30 by default); lowered to keep at most 2,000,000 vertices.",
     "Pas de Runge-Kutta par ligne de courant (30 par défaut) ; réduits pour garder au plus 2 000 000 sommets."},
    {"tube_radius", "float | None", "Tube radius in data units (2 % of the samples' diagonal by default).",
     "Rayon des tubes en unités des données (2 % de la diagonale des échantillons par défaut)."},
    FRAME_DOCS_TAIL[0], FRAME_DOCS_TAIL[1], FRAME_DOCS_TAIL[2],
};

constexpr std::string_view ISOSURFACE_ALIASES[] = {"implicit_surface", "iso_surface", "isosurface", "isosurface_chart"};
constexpr std::string_view STREAMTUBE_ALIASES[] = {"flow_tube", "stream_tube", "streamtube", "streamtube_chart"};

constexpr std::string_view SCATTER_ALIASES[] = {"scatter3d", "scatter3d_chart", "scatter3d_family", "scatter_3d", "scatters3d"};
constexpr std::string_view LINE_ALIASES[] = {"line3d", "line3d_chart", "line3d_family", "line_3d", "lines3d"};

constexpr std::string_view BUBBLE_ALIASES[] = {"bubble3d", "bubble3d_chart", "bubble3d_family", "bubble_3d", "bubbles3d"};
constexpr std::string_view CANDLE_ALIASES[] = {"candlestick3d", "candlestick3d_chart", "candlestick_3d", "ohlc3d"};
constexpr std::string_view HEATMAP_ALIASES[] = {"heatmap3d", "heatmap3d_chart", "heatmap_3d", "heatmaps3d"};
constexpr std::string_view STACKED_ALIASES[] = {"stacked_bar3d", "stacked_bar3d_chart", "stacked_bar_3d"};

constexpr std::string_view PIE_ALIASES[] = {"pie3d", "pie3d_chart", "pie3d_family", "pie_3d", "pies3d"};
constexpr std::string_view FUNNEL_ALIASES[] = {"funnel3d", "funnel3d_chart", "funnel_3d"};
constexpr std::string_view SUNBURST_ALIASES[] = {"sunburst3d", "sunburst3d_chart", "sunburst_3d"};
constexpr std::string_view LOLLIPOP_ALIASES[] = {"lollipop3d", "lollipop3d_chart", "lollipop_3d"};
constexpr std::string_view DUMBBELL_ALIASES[] = {"dumbbell3d", "dumbbell3d_chart", "dumbbell_3d"};
constexpr std::string_view RADAR_ALIASES[] = {"radar3d", "radar3d_chart", "radar3d_family", "radar_3d"};

constexpr std::string_view MESH_ALIASES[] = {"mesh3d", "mesh3d_chart", "mesh_3d", "trimesh3d"};
constexpr std::string_view SURFACE_ALIASES[] = {"surface", "surface3d", "surface3d_chart", "surface_3d"};
constexpr std::string_view WIREFRAME_ALIASES[] = {"wireframe", "wireframe3d", "wireframe3d_chart", "wireframe_3d"};
constexpr std::string_view KDE_ALIASES[] = {"kde3d", "kde3d_chart", "kde_3d", "density3d"};
constexpr std::string_view RIDGELINE_ALIASES[] = {"ridgeline3d", "ridgeline3d_chart", "ridgeline_3d", "joy_plot3d"};
constexpr std::string_view VIOLIN_ALIASES[] = {"violin3d", "violin3d_chart", "violin_3d", "violins3d"};

constexpr records::FnDoc DOCS[] = {
    {"build_globe3d_chart", "3d", "", "charts/3d.md",
     "3D globe: points by latitude and longitude as bars topped by balls on a globe with the countries' outlines; drag to turn it.",
     "Globe 3D : des points par latitude et longitude, en barres surmontées de billes sur un globe aux contours des pays ; faites-le tourner.",
     GLOBE_DOCS, GLOBE_ALIASES},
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
    {"build_pie3d_chart", "3d", "", "charts/3d.md",
     "3D pie: one extruded slice per item, its angle its share of the whole.",
     "Camembert 3D : une part extrudée par élément, son angle sa part du tout.",
     PART_DOCS, PIE_ALIASES},
    {"build_funnel3d_chart", "3d", "", "charts/3d.md",
     "3D funnel: one elliptical stage per item, the widest on top, narrowing to the next.",
     "Entonnoir 3D : un étage elliptique par élément, le plus large en haut, se resserrant vers le suivant.",
     PART_DOCS, FUNNEL_ALIASES},
    {"build_sunburst3d_chart", "3d", "", "charts/3d.md",
     "3D sunburst: each item on the ring past its parent's, inner rings raised higher.",
     "Soleil 3D : chaque élément sur l'anneau suivant celui de son parent, les anneaux intérieurs plus hauts.",
     SUNBURST_DOCS, SUNBURST_ALIASES},
    {"build_lollipop3d_chart", "3d", "", "charts/3d.md",
     "3D lollipops: one stem per point from the floor up to a ball.",
     "Sucettes 3D : une tige par point, du sol jusqu'à une bille.",
     LOLLIPOP_DOCS, LOLLIPOP_ALIASES},
    {"build_dumbbell3d_chart", "3d", "", "charts/3d.md",
     "3D dumbbells: one row per label, a bar from its start value to its end value with a ball at each end.",
     "Haltères 3D : une ligne par étiquette, une barre de la valeur de départ à la valeur d'arrivée, une bille à chaque bout.",
     DUMBBELL_DOCS, DUMBBELL_ALIASES},
    {"build_radar3d_chart", "3d", "", "charts/3d.md",
     "3D radar: one polygon per series, standing one behind the other; a slider sets their spacing.",
     "Radar 3D : un polygone par série, l'un derrière l'autre ; un curseur règle leur espacement.",
     RADAR_DOCS, RADAR_ALIASES},
    {"build_kde3d_chart", "3d", "", "charts/3d.md",
     "3D kernel density: one solid strip per group of samples, its Gaussian density on a grid shared by all.",
     "Densité 3D : une bande pleine par groupe d'échantillons, sa densité gaussienne sur une grille commune.",
     DENSITY_DOCS, KDE_ALIASES},
    {"build_ridgeline3d_chart", "3d", "", "charts/3d.md",
     "3D ridgelines: one capped density strip per group, one behind the other.",
     "Crêtes 3D : une bande de densité fermée par groupe, l'une derrière l'autre.",
     DENSITY_DOCS, RIDGELINE_ALIASES},
    {"build_violin3d_chart", "3d", "", "charts/3d.md",
     "3D violins: one tube of revolution per group, its radius the group's density.",
     "Violons 3D : un tube de révolution par groupe, son rayon la densité du groupe.",
     DENSITY_DOCS, VIOLIN_ALIASES},
    {"build_mesh3d_chart", "3d", "", "charts/3d.md",
     "3D mesh: triangles over the given vertices, shaded by their slope and coloured by height.",
     "Maillage 3D : des triangles sur les sommets donnés, ombrés selon leur pente et colorés selon la hauteur.",
     MESH_DOCS, MESH_ALIASES},
    {"build_surface3d_chart", "3d", "", "charts/3d.md",
     "3D surface: a grid of heights as a filled surface of triangles.",
     "Surface 3D : une grille de hauteurs en surface pleine de triangles.",
     GRID_DOCS, SURFACE_ALIASES},
    {"build_wireframe3d_chart", "3d", "", "charts/3d.md",
     "3D wireframe: the same grid as triangle outlines.",
     "Fil de fer 3D : la même grille en contours de triangles.",
     GRID_DOCS, WIREFRAME_ALIASES},
    // 3D bars, cones and voxels.
    {"build_bar3d_chart", "3d", "", "charts/3d.md",
     "3D bar chart: the bar family's series as solid blocks (basic, horizontal, grouped, stacked, relative, grouped_stacked, marimekko, pictogram, multicategory) in a cube the reader turns.",
     "Barres 3D : les séries de la famille des barres en blocs pleins (basic, horizontal, grouped, stacked, relative, grouped_stacked, marimekko, pictogram, multicategory) dans un cube que l'on tourne.",
     BAR_DOCS, BAR_ALIASES},
    {"build_cone_chart", "3d", "", "charts/3d.md",
     "3D cone field: one cone per point, standing on it and pointing along its vector, as long as the vector times cone_size.",
     "Champ de cônes 3D : un cône par point, posé sur le point et pointant selon son vecteur, aussi long que le vecteur fois cone_size.",
     CONE_DOCS, CONE_ALIASES},
    {"build_voxels_chart", "3d", "", "charts/3d.md",
     "3D voxels: one cube per point, centred on it, shaded by its slope and coloured by height.",
     "Voxels 3D : un cube par point, centré sur lui, ombré selon sa pente et coloré selon la hauteur.",
     VOXEL_DOCS, VOXEL_ALIASES},
    {"build_isosurface_chart", "3d", "", "charts/3d.md",
     "3D isosurface: the surface where a field sampled on a grid crosses a level, in triangles facing the lower side.",
     "Isosurface 3D : la surface où un champ échantillonné sur une grille franchit un niveau, en triangles tournés vers le côté bas.",
     ISOSURFACE_DOCS, ISOSURFACE_ALIASES},
    {"build_streamtube_chart", "3d", "", "charts/3d.md",
     "3D stream tubes: from every sample a tube along the streamline of the field interpolated between the samples.",
     "Tubes de courant 3D : depuis chaque échantillon, un tube le long de la ligne de courant du champ interpolé entre les échantillons.",
     STREAMTUBE_DOCS, STREAMTUBE_ALIASES},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_globe3d_chart", &build_globe3d_chart);
    in.function("build_scatter3d_chart", &build_scatter3d_chart);
    in.function("build_line3d_chart", &build_line3d_chart);
    in.function("build_bubble3d_chart", &build_bubble3d_chart);
    in.function("build_candlestick3d_chart", &build_candlestick3d_chart);
    in.function("build_heatmap3d_chart", &build_heatmap3d_chart);
    in.function("build_stacked_bar3d_chart", &build_stacked_bar3d_chart);
    in.function("build_pie3d_chart", &build_pie3d_chart);
    in.function("build_funnel3d_chart", &build_funnel3d_chart);
    in.function("build_sunburst3d_chart", &build_sunburst3d_chart);
    in.function("build_lollipop3d_chart", &build_lollipop3d_chart);
    in.function("build_dumbbell3d_chart", &build_dumbbell3d_chart);
    in.function("build_radar3d_chart", &build_radar3d_chart);
    in.function("build_kde3d_chart", &build_kde3d_chart);
    in.function("build_ridgeline3d_chart", &build_ridgeline3d_chart);
    in.function("build_violin3d_chart", &build_violin3d_chart);
    in.function("build_mesh3d_chart", &build_mesh3d_chart);
    in.function("build_surface3d_chart", &build_surface3d_chart);
    in.function("build_wireframe3d_chart", &build_wireframe3d_chart);
    // 3D bars, cones and voxels.
    in.function("build_bar3d_chart", &build_bar3d_chart);
    in.function("build_cone_chart", &build_cone_chart);
    in.function("build_voxels_chart", &build_voxels_chart);
    in.function("build_isosurface_chart", &build_isosurface_chart);
    in.function("build_streamtube_chart", &build_streamtube_chart);
    in.demos(DEMOS);
    in.params(PARAMS);
    in.docs(DOCS);
}

}  // namespace tarn::_3d
