// Everything the world-map charts add to the registries: their builders and
// documentation records. The maps have no rows in the demo and parameter
// catalogues; the demo script draws their example pages itself.
#include "services/plot/map/bubble_map.h"
#include "services/plot/map/choropleth.h"
#include "services/records/installer.h"

namespace tarn::map {

namespace {

// clang-format off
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
    in.docs(DOCS);
}

}  // namespace tarn::map
