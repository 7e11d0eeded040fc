// Everything the stackplot family adds to the registries: its function-table
// body, its family word, its variant record, a demo request and the parameter
// list of every variant.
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
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_stackplot", &build);
    in.word("stackplot", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::stackplot
