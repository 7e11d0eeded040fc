// Everything the hive plot family adds to the registries: its function-table
// body, its family word, its variant record, a demo request for every variant
// and the parameter lists.
#include "services/plot/statistical/arc_diagram/variant.h"
#include "services/plot/statistical/hive/build.h"
#include "services/plot/statistical/hive/variant.h"
#include "services/records/installer.h"

namespace tarn::hive {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"hive", &HiveVariant::keys_and_aliases, &arc_diagram::ArcDiagramVariant::default_key},
};

#define TARN_HIVE_DEMO                                                                                   \
    R"(axes=["Biology","Chemistry","Physics"], labels=["n1","n2","n3","n4","n5","n6"], )"                \
    R"(categories=["Biology","Biology","Chemistry","Chemistry","Physics","Physics"], )"                  \
    R"(values=[0.3,0.7,0.2,0.9,0.5,0.8], edges_i=[0,1,2,4], edges_j=[2,3,4,5], edges_w=[1,2,1.5,0.8], )"       \
    R"(hover_json="[{\"title\":\"n1\"},{\"title\":\"n2\"},{\"title\":\"n3\"},{\"title\":\"n4\"},)"      \
    R"({\"title\":\"n5\"},{\"title\":\"n6\"}]")"
// The nodes carry no label of their own: their tooltips name them.
constexpr records::DemoRow DEMOS[] = {
    {"hive", "basic", TARN_HIVE_DEMO},
    {"hive", "curved", TARN_HIVE_DEMO},
    {"hive", "directed", TARN_HIVE_DEMO},
    {"hive", "minimal", TARN_HIVE_DEMO},
    {"hive", "weighted", TARN_HIVE_DEMO},
};
#undef TARN_HIVE_DEMO

// Every field of the render input, by its name there.
using Names = std::string_view;
constexpr Names HIVE_PARAMS[] = {"axes",   "w",       "h",       "outer_r", "inner_r", "categories", "labels",
                                 "values", "edges_i", "edges_j", "edges_w", "title",   "pal",        "hj"};

constexpr records::ParamRow PARAMS[] = {
    {"hive", "basic", HIVE_PARAMS},
    {"hive", "curved", HIVE_PARAMS},
    {"hive", "directed", HIVE_PARAMS},
    {"hive", "minimal", HIVE_PARAMS},
    {"hive", "weighted", HIVE_PARAMS},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_hive", &build);
    in.word("hive", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::hive
