// Everything the area family adds to the registries: its function-table body,
// its family word, its variant record, a demo request and the parameter list
// of every variant, and its documentation record. (The canvas route of
// "build_area_chart" for long series belongs to the fast canvas pages.)
#include "services/plot/statistical/area/build.h"
#include "services/plot/statistical/area/variant.h"
#include "services/records/installer.h"

namespace tarn::area {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"area", &AreaVariant::keys_and_aliases, &AreaVariant::default_key},
};

#define TARN_AREA_MONTHS R"(x_labels=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug"], )"

constexpr records::DemoRow DEMOS[] = {
    {"area", "basic", TARN_AREA_MONTHS
     R"(series=[[12,19,15,22,28,24,30,27],[8,11,14,12,17,21,19,23]], series_names=["Visits","Sign-ups"], )"
     R"(x_label="Month", y_label="Thousands")"},
    {"area", "gradient", TARN_AREA_MONTHS
     R"(series=[[12,19,15,22,28,24,30,27],[8,11,14,12,17,21,19,23]], series_names=["Visits","Sign-ups"])"},
    {"area", "percent", TARN_AREA_MONTHS
     R"(series=[[40,38,35,33,30,28,27,25],[35,36,38,38,40,41,41,42],[25,26,27,29,30,31,32,33]], )"
     R"(series_names=["Desktop","Mobile","Tablet"])"},
    {"area", "ribbon", TARN_AREA_MONTHS
     R"(series=[[40,38,35,33,30,28,27,25],[35,36,38,38,40,41,41,42],[25,26,27,29,30,31,32,33]], )"
     R"(series_names=["Desktop","Mobile","Tablet"])"},
    {"area", "spline", TARN_AREA_MONTHS
     R"(series=[[12,19,15,22,28,24,30,27]], series_names=["Visits"], gridlines=True)"},
    {"area", "stacked", TARN_AREA_MONTHS
     R"(series=[[12,15,14,18,20,22,21,25],[8,9,11,10,13,12,14,15],[5,6,7,9,8,10,11,12]], )"
     R"(series_names=["Coal","Gas","Wind"], y_label="TWh")"},
    {"area", "step", TARN_AREA_MONTHS
     R"(series=[[3,3,5,5,4,6,6,8]], series_names=["Price tier"])"},
    {"area", "wave", TARN_AREA_MONTHS
     R"(series=[[6,-4,8,-3,5,-6,7,-2],[-3,5,-2,6,-4,3,-5,4]], series_names=["Inflow","Outflow"])"},
};

#undef TARN_AREA_MONTHS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles), srt (sort_order), pal (palette) and grid (gridlines).
using Names = std::string_view;
constexpr Names AREA[] = {"series", "x_labels", "labels", "x", "values", "y", "series_names", "title", "w", "h",
    "hj", "xl", "yl", "srt", "pal", "grid", "max_points"};
constexpr Names STACKED[] = {"series", "x_labels", "labels", "x", "values", "y", "series_names", "title", "w",
    "h", "hj", "xl", "yl", "srt", "pal", "grid", "max_points", "stacked"};

constexpr records::ParamRow PARAMS[] = {
    {"area", "basic", AREA},
    {"area", "gradient", AREA},
    {"area", "percent", AREA},
    {"area", "ribbon", AREA},
    {"area", "spline", AREA},
    {"area", "stacked", STACKED},
    {"area", "step", AREA},
    {"area", "wave", AREA},
};

constexpr records::ParamDoc BUILD_PARAMS[] = {
    {"x_labels", "list[str] | None", "One category per x position (else labels, else the numbers of x).",
     "Une catégorie par position x (sinon labels, sinon les nombres de x)."},
    {"series", "list[list[float]] | None", "One list of values per area (else values, else y, as one area).",
     "Une liste de valeurs par aire (sinon values, sinon y, comme une seule aire)."},
    {"series_names", "list[str] | None", "One name per series; series without a name are left out.",
     "Un nom par série ; les séries sans nom sont omises."},
    {"variant", "str | None",
     "basic, stacked, percent, spline, step, gradient, ribbon (outlined percent stacks) or wave (signed stacks).",
     "basic, stacked, percent, spline, step, gradient, ribbon (parts de 100 cernées) ou wave (empilement signé)."},
    {"stacked", "bool | None", "Without a variant, true draws the stacked variant.",
     "Sans variante, true dessine la variante empilée."},
    {"sort_order", "str | None", "asc, desc, alpha or alpha_desc orders the series by total or name.",
     "asc, desc, alpha ou alpha_desc ordonne les séries par total ou par nom."},
    {"max_points", "int | None", "Largest number of points per series; longer series are thinned.",
     "Nombre maximal de points par série ; les séries plus longues sont allégées."},
    {"hover_json", "str | None",
     "JSON array of tooltip slots, slot k for marker k (series s, label i: k = s * labels + i). Its html field is inserted as markup, by design: put only trusted markup there.",
     "Tableau JSON des infobulles, l'entrée k pour le marqueur k (série s, étiquette i : k = s * étiquettes + i). Son champ html est inséré tel quel comme balisage, à dessein : n'y mettre que du balisage de confiance."},
};

constexpr std::string_view ALIASES[] = {"area", "area_chart", "area_family", "area_unified"};

constexpr records::FnDoc DOCS[] = {
    {"build_area_chart", "chart", "", "charts/area.md",
     "Area chart in eight variants: overlaid, stacked, percent or signed areas with straight, stepped or smooth edges; one series above 3,000 points goes to the canvas page.",
     "Graphique en aires en huit variantes : aires superposées, empilées, en pourcentage ou signées, à bords droits, en escalier ou lissés ; une série de plus de 3 000 points passe par la page canvas.",
     BUILD_PARAMS, ALIASES},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_area_chart", &build);
    in.word("area", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
    in.docs(DOCS);
}

}  // namespace tarn::area
