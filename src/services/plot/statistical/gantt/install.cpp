// Everything the Gantt family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/gantt/build.h"
#include "services/plot/statistical/gantt/variant.h"
#include "services/records/installer.h"

namespace tarn::gantt {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"gantt", &GanttVariant::keys_and_aliases, &GanttVariant::default_key},
};

#define TARN_GANTT_TASKS \
  R"(labels=["Design","Build","Test","Launch"], start=[0,5,12,18], end=[6,14,19,22], )" \
  R"(categories=["Plan","Dev","Dev","Plan"])"

constexpr records::DemoRow DEMOS[] = {
    {"gantt", "basic", TARN_GANTT_TASKS},
    {"gantt", "milestone",
     R"(labels=["Design","Build","Test","Launch"], start=[0,5,12,18], end=[6,14,19,18], )"
     R"(categories=["Plan","Dev","Dev","Plan"])"},
    {"gantt", "progress", TARN_GANTT_TASKS R"(, color_values=[1.0,0.6,0.25,0.0])"},
};

#undef TARN_GANTT_TASKS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), srt
// (sort_order), pal (palette), xl and yl (x_label, y_label).
using Names = std::string_view;
constexpr Names TASKS[] = {"start", "end", "labels", "categories", "color_values", "title", "max_points", "srt",
    "pal", "xl", "yl", "gridlines", "w", "h", "hj"};

constexpr records::ParamRow PARAMS[] = {
    {"gantt", "basic", TASKS},
    {"gantt", "milestone", TASKS},
    {"gantt", "progress", TASKS},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_gantt", &build);
    in.word("gantt", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::gantt
