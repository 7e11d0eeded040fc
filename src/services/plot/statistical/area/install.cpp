// Everything the area family adds to the registries: its function-table body,
// its family word, its variant record, a demo request and the parameter list
// of every variant. (The canvas route of "build_area_chart" for long series
// belongs to the fast canvas pages.)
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
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_area_chart", &build);
    in.word("area", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::area
