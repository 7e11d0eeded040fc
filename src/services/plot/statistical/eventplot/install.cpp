// Everything the event plot adds to the registries: its function-table body,
// its family word, its variant record, and a demo request and the parameter
// list of every variant.
#include "services/plot/statistical/eventplot/build.h"
#include "services/plot/statistical/eventplot/variant.h"
#include "services/records/installer.h"

namespace tarn::eventplot {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"eventplot", &EventplotVariant::keys_and_aliases, &EventplotVariant::default_key},
};

#define TARN_EVENTPLOT_EVENTS \
  R"(x=[1,2,2.5,4,5,5.5,6,2,3,7], categories=["A","A","A","A","A","B","B","B","B","B"])"

constexpr records::DemoRow DEMOS[] = {
    {"eventplot", "basic", TARN_EVENTPLOT_EVENTS},
    {"eventplot", "connected", TARN_EVENTPLOT_EVENTS},
    {"eventplot", "density", TARN_EVENTPLOT_EVENTS},
};

#undef TARN_EVENTPLOT_EVENTS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette),
// xl and yl (x_label, y_label).
using Names = std::string_view;
constexpr Names EVENTS[] = {"x", "categories", "title", "pal", "xl", "yl", "gridlines", "w", "h", "hj"};

constexpr records::ParamRow PARAMS[] = {
    {"eventplot", "basic", EVENTS},
    {"eventplot", "connected", EVENTS},
    {"eventplot", "density", EVENTS},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_eventplot", &build);
    in.word("eventplot", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::eventplot
