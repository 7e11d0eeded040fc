// Everything the sunburst family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/sunburst/build.h"
#include "services/plot/statistical/sunburst/variant.h"
#include "services/records/installer.h"

namespace tarn::sunburst {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"sunburst", &SunburstVariant::keys_and_aliases, &SunburstVariant::default_key},
};

// Population by continent, region and a few countries: three branches.
#define WORLD                                                                                              \
    R"(labels=["Asia","Europe","Africa","East Asia","South Asia","West","East","North","China","Japan",)"  \
    R"("India","France","Germany","Poland","Egypt"], )"                                                     \
    R"(parents=["","","","Asia","Asia","Europe","Europe","Africa","East Asia","East Asia","South Asia",)"  \
    R"("West","West","East","North"], )"                                                                    \
    R"(values=[0,0,0,0,0,0,0,0,1410,124,1430,68,84,37,112])"

constexpr records::DemoRow DEMOS[] = {
    {"sunburst", "basic",      WORLD R"(, title="Population, millions")"},
    {"sunburst", "depth_fade", WORLD},
    {"sunburst", "donut",      WORLD},
    {"sunburst", "gapped",     WORLD},
    {"sunburst", "mono",       WORLD},
    {"sunburst", "outlined",   WORLD},
    {"sunburst", "zoomable",   WORLD R"(, title="Click a region")"},
};
#undef WORLD

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
constexpr Names STATIC[] = {"values", "parents", "labels", "title", "w", "h", "hj", "pal"};
constexpr Names ZOOMABLE[] = {"parents", "values", "labels", "title", "w", "h", "hj", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"sunburst", "basic",      STATIC},
    {"sunburst", "depth_fade", STATIC},
    {"sunburst", "donut",      STATIC},
    {"sunburst", "gapped",     STATIC},
    {"sunburst", "mono",       STATIC},
    {"sunburst", "outlined",   STATIC},
    {"sunburst", "zoomable",   ZOOMABLE},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_sunburst", &build);
    in.word("sunburst", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::sunburst
