// Everything the stackplot family adds to the registries: its function-table
// body, its family word, its variant record, a demo request and the parameter
// list of every variant, and its documentation record.
#include "services/plot/statistical/stackplot/build.h"
#include "services/plot/statistical/stackplot/variant.h"
#include "services/records/installer.h"

namespace tarn::stackplot {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"stackplot", &StackplotVariant::keys_and_aliases, &StackplotVariant::default_key},
};

#define TARN_STACKPLOT_DATA \
  R"(x_labels=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug"], )" \
  R"(series=[[10,14,12,18,20,16,13,17],[8,9,11,10,13,12,9,10],[5,6,7,9,8,7,6,8]], )" \
  R"(series_names=["Rock","Pop","Jazz"])"

constexpr records::DemoRow DEMOS[] = {
    {"stackplot", "basic", TARN_STACKPLOT_DATA R"(, x_label="Month", y_label="Thousands of plays")"},
    {"stackplot", "normalized", TARN_STACKPLOT_DATA},
    {"stackplot", "radial", TARN_STACKPLOT_DATA},
    {"stackplot", "ribbon", TARN_STACKPLOT_DATA},
    {"stackplot", "streamgraph", TARN_STACKPLOT_DATA},
};

#undef TARN_STACKPLOT_DATA

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles), pal (palette) and grid (gridlines).
using Names = std::string_view;
constexpr Names FRAMED[] = {"series", "x_labels", "labels", "series_names", "title", "w", "h", "hj", "xl", "yl",
    "pal", "grid", "max_points"};
constexpr Names RADIAL[] = {"x_labels", "series", "labels", "series_names", "title", "w", "h", "hj", "pal",
    "max_points"};

constexpr records::ParamRow PARAMS[] = {
    {"stackplot", "basic", FRAMED},
    {"stackplot", "normalized", FRAMED},
    {"stackplot", "radial", RADIAL},
    {"stackplot", "ribbon", FRAMED},
    {"stackplot", "streamgraph", FRAMED},
};

constexpr records::ParamDoc BUILD_PARAMS[] = {
    {"x_labels", "list[str] | None", "One label per point of every band (else labels).",
     "Une étiquette par point de chaque bande (sinon labels)."},
    {"series", "list[list[float]] | None", "One list of values per band; negative and missing values count 0.",
     "Une liste de valeurs par bande ; les valeurs négatives ou manquantes comptent 0."},
    {"series_names", "list[str] | None", "One name per series (Series 1, Series 2, ... by default); series without a name are left out.",
     "Un nom par série (Series 1, Series 2, ... par défaut) ; les séries sans nom sont omises."},
    {"variant", "str | None", "basic, streamgraph, normalized, radial or ribbon.",
     "basic, streamgraph, normalized, radial ou ribbon."},
    {"max_points", "int | None", "Largest number of points per band; longer series are thinned.",
     "Nombre maximal de points par bande ; les séries plus longues sont allégées."},
    {"hover_json", "str | None",
     "JSON array of tooltip slots, slot k for band k. Its html field is inserted as markup, by design: put only trusted markup there.",
     "Tableau JSON des infobulles, l'entrée k pour la bande k. Son champ html est inséré tel quel comme balisage, à dessein : n'y mettre que du balisage de confiance."},
};

constexpr std::string_view ALIASES[] = {"stackplot", "stack_plot", "stacked_area"};

constexpr records::FnDoc DOCS[] = {
    {"build_stackplot", "chart", "", "charts/stackplot.md",
     "Stack plot in five variants: stacks from zero, a streamgraph centred on zero, shares of each column, smoothed ribbons and stacks wound around a circle.",
     "Graphique empilé en cinq variantes : piles depuis zéro, flux centré sur zéro, parts de chaque colonne, rubans lissés et piles enroulées autour d'un cercle.",
     BUILD_PARAMS, ALIASES},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_stackplot", &build);
    in.word("stackplot", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
    in.docs(DOCS);
}

}  // namespace tarn::stackplot
