// Everything the scatter-plot matrix adds to the registries: its
// function-table body, its family word, its variant record, a demo request
// and the parameter list of every variant.
#include "services/plot/statistical/splom/build.h"
#include "services/plot/statistical/splom/variant.h"
#include "services/records/installer.h"

namespace tarn::splom {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"splom", &SplomVariant::keys_and_aliases, &SplomVariant::default_key},
};

// Four measurements of twenty flowers.
#define TARN_SPLOM_FLOWERS                                                                                 \
  R"(axes=["sepal length","sepal width","petal length","petal width"], series=[)"                         \
  R"([5.1,3.5,1.4,0.2],[4.9,3.0,1.4,0.2],[4.7,3.2,1.3,0.2],[5.0,3.6,1.4,0.2],[5.4,3.9,1.7,0.4],)"           \
  R"([4.6,3.4,1.4,0.3],[5.0,3.4,1.5,0.2],[7.0,3.2,4.7,1.4],[6.4,3.2,4.5,1.5],[6.9,3.1,4.9,1.5],)"           \
  R"([5.5,2.3,4.0,1.3],[6.5,2.8,4.6,1.5],[5.7,2.8,4.5,1.3],[6.3,3.3,6.0,2.5],[5.8,2.7,5.1,1.9],)"           \
  R"([7.1,3.0,5.9,2.1],[6.3,2.9,5.6,1.8],[6.5,3.0,5.8,2.2],[7.6,3.0,6.6,2.1],[4.9,2.5,4.5,1.7]])"

constexpr records::DemoRow DEMOS[] = {
    {"splom", "basic", TARN_SPLOM_FLOWERS},
    {"splom", "correlation", TARN_SPLOM_FLOWERS R"(, point_size=2.0)"},
    {"splom", "density", TARN_SPLOM_FLOWERS R"(, point_size=3.0)"},
    {"splom", "regression", TARN_SPLOM_FLOWERS R"(, palette=[0x0f766e, 0xf97316])"},
};

#undef TARN_SPLOM_FLOWERS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
constexpr Names DOTS[] = {"axes", "series", "title", "point_size", "pal", "w", "h", "hj"};
constexpr Names CORRELATION[] = {"axes", "series", "title", "point_size", "colorscale", "w", "h", "hj"};

constexpr records::ParamRow PARAMS[] = {
    {"splom", "basic", DOTS},
    {"splom", "correlation", CORRELATION},
    {"splom", "density", DOTS},
    {"splom", "regression", DOTS},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_splom", &build);
    in.word("splom", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::splom
