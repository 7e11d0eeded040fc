// Everything the world-map charts add to the registries: their builders, demo
// requests, parameter lists and documentation records.
#include "services/plot/map/bubble_map.h"
#include "services/plot/map/choropleth.h"
#include "services/records/installer.h"

namespace tarn::map {

namespace {

// clang-format off
constexpr records::DemoRow DEMOS[] = {
    {"bubble_map", "basic",
     R"(labels=["FR","Germany","BR","jp","AU","ZA","CA","IN"], values=[67.8,84.4,216.4,124.5,26.6,62.0,40.1,1429.0], )"
     R"(title="Population in millions")"},
    {"choropleth", "basic",
     R"(labels=["US","CA","MX","BR","AR","FR","DE","ES","IT","GB","RU","CN","IN","AU","ZA","EG","NG","JP"], )"
     R"(values=[76.4,81.7,75.0,72.8,76.1,82.3,80.6,83.0,82.7,80.7,69.4,78.2,67.7,83.1,62.3,70.2,52.7,84.5], )"
     R"(title="Life expectancy in years")"},
};

using Names = std::string_view;
constexpr Names MAP_PARAMS[] = {"labels", "values", "title", "w", "h", "hover_json"};
constexpr records::ParamRow PARAMS[] = {
    {"bubble_map", "basic", MAP_PARAMS},
    {"choropleth", "basic", MAP_PARAMS},
};

using records::ParamDoc;
constexpr ParamDoc CHOROPLETH_DOCS[] = {
    {"labels", "list[str]",
     "One country per entry: its two-letter code in any case, or its English name (ASCII letters in any case).",
     "Un pays par entrée : son code à deux lettres en toute casse, ou son nom anglais (lettres ASCII en toute casse)."},
    {"values", "list[float]",
     "One value per label; the shorter list sets the pairs, every value counts for the top of the scale.",
     "Une valeur par étiquette ; la liste la plus courte fixe les paires, toute valeur compte pour le haut de l'échelle."},
    {"hover_json", "str | None", "Tooltip cards of your own, replacing the \"Valeur\" cards.",
     "Vos propres infobulles, à la place des fiches \"Valeur\"."},
    {"width", "int | None", "Picture width in pixels (1200 by default).", "Largeur de l'image en pixels (1200 par défaut)."},
    {"height", "int | None", "Picture height in pixels (600 by default).", "Hauteur de l'image en pixels (600 par défaut)."},
};
constexpr ParamDoc BUBBLE_MAP_DOCS[] = {
    CHOROPLETH_DOCS[0],
    {"values", "list[float]", "One value per label, shown in its tooltip; the shorter list sets the pairs.",
     "Une valeur par étiquette, montrée dans son infobulle ; la liste la plus courte fixe les paires."},
    CHOROPLETH_DOCS[2], CHOROPLETH_DOCS[3], CHOROPLETH_DOCS[4],
};

constexpr std::string_view CHOROPLETH_ALIASES[] = {"choropleth", "choropleth_chart", "choropleth_map", "choropleths", "geo_map"};
constexpr std::string_view BUBBLE_MAP_ALIASES[] = {"bubble_map", "bubble_map_chart", "bubblemap", "geo_bubble", "geo_bubble_map"};

constexpr records::FnDoc DOCS[] = {
    {"build_choropleth", "chart", "", "charts/maps.md",
     "Choropleth: the world map with each named country coloured by its value, blue at 0 to red at the largest; hover a country for its value.",
     "Carte choroplèthe : le monde avec chaque pays nommé coloré selon sa valeur, du bleu à 0 au rouge au maximum ; survolez un pays pour sa valeur.",
     CHOROPLETH_DOCS, CHOROPLETH_ALIASES},
    {"build_bubble_map", "chart", "", "charts/maps.md",
     "Bubble map: the world map with each named country in its label's colour and tagged with its code; hover a country for its value.",
     "Carte à bulles : le monde avec chaque pays nommé dans la couleur de son étiquette et marqué de son code ; survolez un pays pour sa valeur.",
     BUBBLE_MAP_DOCS, BUBBLE_MAP_ALIASES},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_choropleth", &choropleth::build_choropleth);
    in.function("build_bubble_map", &bubble_map::build_bubble_map);
    in.demos(DEMOS);
    in.params(PARAMS);
    in.docs(DOCS);
}

}  // namespace tarn::map
