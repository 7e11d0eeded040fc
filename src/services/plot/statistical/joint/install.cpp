// Everything the joint plot adds to the registries: its function-table body,
// its three family words, its catalogue record, a demo request for every
// catalogue key (each naming its panel families) and the parameter lists.
#include "services/plot/statistical/joint/basic.h"
#include "services/plot/statistical/joint/variant.h"
#include "services/records/installer.h"

namespace tarn::joint {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"joint", &JointVariant::keys_and_aliases, &JointVariant::default_key},
};

// 120 paired measurements.
#define TARN_JOINT_POINTS \
  R"(x=[)"  \
  R"(35.3,61.9,34.1,55.7,35.4,58.5,68.4,48.8,80.8,40.6,51.1,45.9,53.3,63.2,28.5,33.0,32.3,40.7,)"  \
  R"(89.6,60.1,46.5,48.9,51.2,56.8,72.5,58.2,61.4,62.0,65.2,51.7,59.2,69.7,56.7,53.4,52.2,37.8,)"  \
  R"(57.1,61.7,59.3,52.2,71.3,41.7,52.9,60.5,79.2,52.1,51.5,48.7,63.4,50.7,40.9,63.3,28.5,52.8,)"  \
  R"(68.6,50.0,48.1,59.7,62.1,45.1,79.9,51.4,49.0,41.8,58.7,57.8,28.1,42.7,57.0,59.5,46.0,55.1,)"  \
  R"(44.3,33.6,67.4,44.3,52.0,76.2,40.7,66.9,30.7,30.7,63.4,47.9,48.5,57.2,39.1,69.7,31.6,60.2,)"  \
  R"(41.7,35.7,65.0,74.7,48.4,48.5,28.7,67.3,66.0,41.4,45.5,29.7,49.9,44.3,52.1,64.6,26.4,41.7,)"  \
  R"(54.1,59.2,58.6,40.9,59.2,62.1,42.9,48.8,40.8,52.8,40.1,40.8)"  \
  R"(], )"  \
  R"(y=[)"  \
  R"(23.5,34.1,20.0,40.0,13.5,37.9,46.9,27.6,46.8,17.5,31.6,27.1,36.1,39.2,21.3,18.7,19.4,25.7,)"  \
  R"(53.5,28.1,31.9,31.6,24.7,29.2,40.4,35.0,33.2,36.4,42.8,26.3,38.3,39.6,37.0,33.3,27.7,20.3,)"  \
  R"(43.3,43.4,39.8,35.9,40.8,36.8,37.6,29.5,58.2,35.8,25.6,31.4,42.3,38.6,29.3,36.3,11.7,34.9,)"  \
  R"(35.1,33.9,14.6,49.7,31.7,28.4,51.6,40.2,40.6,22.2,43.7,36.5,12.6,22.4,32.2,36.2,28.3,38.2,)"  \
  R"(25.2,29.8,39.4,19.1,32.5,47.2,9.7,41.3,19.5,39.3,41.5,15.9,19.8,21.5,30.8,34.7,24.2,30.2,)"  \
  R"(20.8,17.4,43.1,44.3,23.1,21.2,21.4,45.4,41.1,25.3,20.6,8.9,30.9,35.2,34.8,33.9,20.3,32.9,)"  \
  R"(38.5,23.0,31.1,21.9,40.8,27.3,11.5,32.9,26.0,37.7,19.1,35.0)"  \
  R"(], )"

constexpr records::DemoRow DEMOS[] = {
    {"joint", "basic", TARN_JOINT_POINTS R"(variant="hexbin", marginal="histogram", bins=16)"},
    {"joint", "hexbin_kde", TARN_JOINT_POINTS R"(variant="hexbin", marginal="kde")"},
    {"joint", "hexbin_outlined_kde", TARN_JOINT_POINTS R"(variant="hexbin", panel_variant="outlined", marginal="kde", bins=10)"},
    {"joint", "kde_histogram", TARN_JOINT_POINTS R"(variant="kde", marginal="histogram", bins=16)"},
    {"joint", "layered_bivariate", TARN_JOINT_POINTS R"(variant="layered_bivariate")"},
    {"joint", "scatter_bar", TARN_JOINT_POINTS R"(variant="scatter", marginal="bar")"},
};

#undef TARN_JOINT_POINTS

// Every request key the joint plot reads; all others go to the centre panel.
// Short names stand for request keys of the Python layer: w and h (width,
// height), pal (palette).
using Names = std::string_view;
constexpr Names JOINT[] = {"x", "y", "title", "variant", "panel_variant", "marginal", "marginal_variant", "w",
    "h", "colorscale", "bins", "pal", "color_hex"};

// The other demos have no list of their own: look-ups fall back to basic.
constexpr records::ParamRow PARAMS[] = {
    {"joint", "basic", JOINT},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_joint", &basic::build);
    in.word("joint", &basic::build);
    in.word("jointplot", &basic::build);
    in.word("bivariate", &basic::build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::joint
