// Everything the parallel-categories family adds to the registries: its
// function-table body, its family word, its variant record, and a demo
// request and the parameter list of both variants.
#include "services/plot/statistical/parcats/build.h"
#include "services/plot/statistical/parcats/variant.h"
#include "services/records/installer.h"

namespace tarn::parcats {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"parcats", &ParcatsVariant::keys_and_aliases, &ParcatsVariant::default_key},
};

#define TARN_PARCATS_PASSENGERS \
    R"(axes=["Gender","Survived","Class"], category_series=[["Male","No","3rd"],["Female","Yes","1st"],)" \
    R"(["Male","No","2nd"],["Female","Yes","1st"],["Male","Yes","1st"],["Female","No","3rd"]])"

constexpr records::DemoRow DEMOS[] = {
    {"parcats", "basic", TARN_PARCATS_PASSENGERS},
    {"parcats", "highlight", TARN_PARCATS_PASSENGERS R"(, variant="highlight")"},
};

#undef TARN_PARCATS_PASSENGERS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), pal (palette).
using Names = std::string_view;
constexpr Names FLOWS[] = {"axes", "category_series", "title", "w", "h", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"parcats", "basic", FLOWS},
    {"parcats", "highlight", FLOWS},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_parcats", &build);
    in.word("parcats", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::parcats
