// Everything the funnel family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/funnel/build.h"
#include "services/plot/statistical/funnel/variant.h"
#include "services/records/installer.h"

namespace tarn::funnel {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"funnel", &FunnelVariant::keys_and_aliases, &FunnelVariant::default_key},
};

#define TARN_FUNNEL_STAGES \
  R"(labels=["Visits","Sign-ups","Trials","Quotes","Orders"], values=[12000,5400,2600,1100,480])"

constexpr records::DemoRow DEMOS[] = {
    {"funnel", "basic", TARN_FUNNEL_STAGES R"(, title="Sales pipeline")"},
    {"funnel", "chevron", TARN_FUNNEL_STAGES},
    {"funnel", "compare",
     R"(series=[[1000,620,310,140],[800,560,350,210],[1200,540,260,90]], )"
     R"(series_names=["Web","Store","Partners"], )"
     R"(category_series=[["Leads","Calls","Demos","Deals"],["Leads","Calls","Demos","Deals"],)"
     R"(["Leads","Calls","Demos","Deals"]])"},
    {"funnel", "conversion", TARN_FUNNEL_STAGES},
    {"funnel", "grouped",
     R"(labels=["Visit","Cart","Checkout","Paid"], series=[[5200,2100,1200,900],[3100,1500,700,520]], )"
     R"(series_names=["Mobile","Desktop"], variant="grouped")"},
    {"funnel", "inverted",
     R"(labels=["Ideas","Prototypes","Pilots","Products"], values=[64,21,8,3])"},
    {"funnel", "pyramid",
     R"(labels=["Apex","Upper","Middle","Lower","Base"], values=[10,10,10,10,10])"},
    {"funnel", "rounded", TARN_FUNNEL_STAGES},
    {"funnel", "stepped", TARN_FUNNEL_STAGES},
};

#undef TARN_FUNNEL_STAGES

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), srt
// (sort_order) and pal (palette).
using Names = std::string_view;
constexpr Names ONE_SERIES[] = {"labels", "values", "title", "w", "h", "hj", "srt", "pal",
    "show_text"};
constexpr Names COMPARE[] = {"series_names", "category_series", "labels", "values", "series",
    "text_info", "title", "w", "h", "hj", "pal", "show_text"};
constexpr Names GROUPED[] = {"labels", "series_names", "values", "series", "title", "w", "h", "hj",
    "pal", "show_text"};

constexpr records::ParamRow PARAMS[] = {
    {"funnel", "basic", ONE_SERIES},
    {"funnel", "chevron", ONE_SERIES},
    {"funnel", "compare", COMPARE},
    {"funnel", "conversion", ONE_SERIES},
    {"funnel", "grouped", GROUPED},
    {"funnel", "inverted", ONE_SERIES},
    {"funnel", "pyramid", ONE_SERIES},
    {"funnel", "rounded", ONE_SERIES},
    {"funnel", "stepped", ONE_SERIES},
};

// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_funnel", &build);
    in.word("funnel", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::funnel
