// Everything the 3D point charts add to the registries: the scatter and line
// builders, their demo requests, parameter lists and documentation records.
#include "services/plot/seaborn/_3d/points.h"
#include "services/records/installer.h"

namespace tarn::_3d {

namespace {

// clang-format off
constexpr records::DemoRow DEMOS[] = {
    {"scatter_3d", "basic", R"(x=[1,2,3,4], y=[2,1,4,3], z=[10,20,15,25])"},
    {"line_3d", "basic", R"(x=[0,1,2,3,4,5,6,7], y=[0,1,0,-1,0,1,0,-1], z=[0,1,2,3,4,5,6,7])"},
};

// Every request key the two builders read. w and h stand for width and height.
using Names = std::string_view;
constexpr Names POINT_PARAMS[] = {"x", "y", "z", "title", "w", "h", "scene", "background", "bg_color",
    "x_label", "y_label", "z_label", "color_values", "color_labels"};

constexpr records::ParamRow PARAMS[] = {
    {"line_3d", "basic", POINT_PARAMS},
    {"scatter_3d", "basic", POINT_PARAMS},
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

constexpr std::string_view SCATTER_ALIASES[] = {"scatter3d", "scatter3d_chart", "scatter3d_family", "scatter_3d", "scatters3d"};
constexpr std::string_view LINE_ALIASES[] = {"line3d", "line3d_chart", "line3d_family", "line_3d", "lines3d"};

constexpr records::FnDoc DOCS[] = {
    {"build_scatter3d_chart", "3d", "", "charts/3d.md",
     "3D scatter chart: one marker per point in a cube the reader turns, zooms and pans; hover or tap a point for its values.",
     "Nuage de points 3D : un marqueur par point dans un cube que l'on tourne, zoome et déplace ; survolez ou touchez un point pour ses valeurs.",
     POINT_DOCS, SCATTER_ALIASES},
    {"build_line3d_chart", "3d", "", "charts/3d.md",
     "3D line chart: one line through the points in the order given, each segment shaded between its end colours.",
     "Courbe 3D : une ligne à travers les points dans l'ordre donné, chaque segment dégradé entre les couleurs de ses extrémités.",
     POINT_DOCS, LINE_ALIASES},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_scatter3d_chart", &build_scatter3d_chart);
    in.function("build_line3d_chart", &build_line3d_chart);
    in.demos(DEMOS);
    in.params(PARAMS);
    in.docs(DOCS);
}

}  // namespace tarn::_3d
