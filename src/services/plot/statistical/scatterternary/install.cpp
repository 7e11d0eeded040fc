// Everything the ternary scatter adds to the registries: its function-table
// body, its family word, its variant record, a demo request and the parameter
// list of every variant.
#include "services/plot/statistical/scatterternary/build.h"
#include "services/plot/statistical/scatterternary/variant.h"
#include "services/records/installer.h"

namespace tarn::scatterternary {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"scatterternary", &ScatterTernaryVariant::keys_and_aliases, &ScatterTernaryVariant::default_key},
};

#define TARN_TERNARY_ROWS \
  R"(x=[0.7,0.2,0.1,0.4,0.33,0.55,0.15], y=[0.2,0.6,0.1,0.3,0.33,0.15,0.35], z=[0.1,0.2,0.8,0.3,0.34,0.3,0.5], )" \
  R"(x_label="Sand", y_label="Silt", z_label="Clay")"

constexpr records::DemoRow DEMOS[] = {
    {"scatterternary", "basic", TARN_TERNARY_ROWS},
    {"scatterternary", "bubble", TARN_TERNARY_ROWS R"(, color_values=[5,20,45,12,30,8,25])"},
    {"scatterternary", "labeled", TARN_TERNARY_ROWS R"(, labels=["Loam","Silt","Clay","Mix","Even","Sandy","Marl"])"},
};

#undef TARN_TERNARY_ROWS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl
// (titles of the top and bottom-right corners) and pal (palette).
using Names = std::string_view;
constexpr Names BASIC[] = {"x", "y", "z", "title", "w", "h", "hj", "xl", "yl", "z_label", "pal", "point_size"};
constexpr Names BUBBLE[] = {"color_values", "x", "y", "z", "title", "w", "h", "hj", "xl", "yl", "z_label", "pal",
    "point_size"};
constexpr Names LABELED[] = {"x", "y", "z", "labels", "title", "w", "h", "hj", "xl", "yl", "z_label", "pal",
    "point_size"};

constexpr records::ParamRow PARAMS[] = {
    {"scatterternary", "basic", BASIC},
    {"scatterternary", "bubble", BUBBLE},
    {"scatterternary", "labeled", LABELED},
};

// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_scatter_ternary", &build);
    in.word("scatterternary", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::scatterternary
