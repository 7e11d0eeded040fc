// Everything the icicle family adds to the registries: its function-table
// body, its family word, the lean page of the fast route, its variant record,
// and a demo request and the parameter list of every variant.
#include "services/plot/statistical/icicle/build.h"
#include "services/plot/statistical/icicle/render_native.h"
#include "services/plot/statistical/icicle/variant.h"
#include "services/records/installer.h"

namespace tarn::icicle {

namespace {

std::string lean_page(std::string_view title, records::Texts labels, records::Texts parents, records::Run values,
                      const records::NativeChartOpts& o) {
    return render_icicle_family_native(title, labels, parents, values, o).page;
}

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"icicle", &IcicleVariant::keys_and_aliases, &IcicleVariant::default_key},
};

// A small company: two departments, their teams and a few products.
#define ICICLE_DEMO_DATA                                                                                      \
    R"(labels=["Company","Engineering","Sales","Web","API","Mobile","Europe","Americas","Checkout","Search"], )" \
    R"(parents=["","Company","Company","Engineering","Engineering","Engineering","Sales","Sales","Web","Web"], )" \
    R"(values=[0,0,0,0,14,9,12,16,8,6])"

constexpr records::DemoRow DEMOS[] = {
    {"icicle", "basic",      ICICLE_DEMO_DATA R"(, title="Headcount")"},
    {"icicle", "gapped",     ICICLE_DEMO_DATA},
    {"icicle", "horizontal", ICICLE_DEMO_DATA},
    {"icicle", "radial",     ICICLE_DEMO_DATA R"(, title="Headcount")"},
    {"icicle", "rank",       ICICLE_DEMO_DATA},
};
#undef ICICLE_DEMO_DATA

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
constexpr Names EVERY_VARIANT[] = {"values", "parents", "labels", "title", "w", "h", "hj", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"icicle", "basic",      EVERY_VARIANT},
    {"icicle", "gapped",     EVERY_VARIANT},
    {"icicle", "horizontal", EVERY_VARIANT},
    {"icicle", "radial",     EVERY_VARIANT},
    {"icicle", "rank",       EVERY_VARIANT},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_icicle", &build);
    in.word("icicle", &build);
    in.route("build_icicle", &lean_page);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::icicle
