// Everything the arc diagram family adds to the registries: its function-table
// body, its family word, its variant record, a demo request for every variant
// and the parameter lists.
#include "services/plot/statistical/arc_diagram/build.h"
#include "services/plot/statistical/arc_diagram/variant.h"
#include "services/records/installer.h"

namespace tarn::arc_diagram {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"arc_diagram", &ArcDiagramVariant::keys_and_aliases, &ArcDiagramVariant::default_key},
};

#define TARN_ARC_DEMO \
    R"(labels=["A","B","C","D","E","F"], edges_i=[0,0,1,2,3,4], edges_j=[1,2,3,4,5,0], edges_w=[3,5,2,4,6,1])"
constexpr records::DemoRow DEMOS[] = {
    {"arc_diagram", "basic", TARN_ARC_DEMO},
    {"arc_diagram", "bilateral", TARN_ARC_DEMO},
    {"arc_diagram", "directed", TARN_ARC_DEMO},
    {"arc_diagram", "minimal", TARN_ARC_DEMO},
    {"arc_diagram", "weighted", TARN_ARC_DEMO},
};
#undef TARN_ARC_DEMO

// Every field of the render input, by its name there.
using Names = std::string_view;
constexpr Names ARC_PARAMS[] = {"labels", "edges_i", "edges_j", "w", "h", "title", "edges_w", "pal", "node_r", "hj"};

constexpr records::ParamRow PARAMS[] = {
    {"arc_diagram", "basic", ARC_PARAMS},
    {"arc_diagram", "bilateral", ARC_PARAMS},
    {"arc_diagram", "directed", ARC_PARAMS},
    {"arc_diagram", "minimal", ARC_PARAMS},
    {"arc_diagram", "weighted", ARC_PARAMS},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_arc_diagram", &build);
    in.word("arc_diagram", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::arc_diagram
