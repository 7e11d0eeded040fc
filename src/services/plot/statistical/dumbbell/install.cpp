// Everything the dumbbell family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/dumbbell/build.h"
#include "services/plot/statistical/dumbbell/variant.h"
#include "services/records/installer.h"

namespace tarn::dumbbell {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"dumbbell", &DumbbellVariant::keys_and_aliases, &DumbbellVariant::default_key},
};

#define TARN_DUMBBELL_ROWS \
  R"(labels=["North","South","East","West","Central"], start=[20,35,15,42,28], end=[60,52,38,68,55])"

constexpr records::DemoRow DEMOS[] = {
    {"dumbbell", "arrow", TARN_DUMBBELL_ROWS},
    {"dumbbell", "barbell", TARN_DUMBBELL_ROWS},
    {"dumbbell", "basic", TARN_DUMBBELL_ROWS R"(, series_name_start="2019", series_name_end="2024")"},
    {"dumbbell", "delta",
     R"(labels=["North","South","East","West","Central"], start=[20,52,15,68,28], end=[60,35,38,42,55])"},
    {"dumbbell", "dotted", TARN_DUMBBELL_ROWS},
    {"dumbbell", "glow", TARN_DUMBBELL_ROWS},
    {"dumbbell", "ranked", TARN_DUMBBELL_ROWS R"(, sort_order="asc", show_text=True)"},
};

#undef TARN_DUMBBELL_ROWS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), srt
// (sort_order), pal (palette), xl and yl (x_label, y_label).
using Names = std::string_view;
constexpr Names ROWS[] = {"start", "end", "labels", "series_name_start", "series_name_end", "title", "max_points",
    "srt", "pal", "xl", "yl", "gridlines", "w", "h", "hj"};
constexpr Names RANKED[] = {"start", "end", "labels", "series_name_start", "series_name_end", "title", "max_points",
    "srt", "pal", "xl", "yl", "gridlines", "w", "h", "hj", "show_text"};

constexpr records::ParamRow PARAMS[] = {
    {"dumbbell", "arrow", ROWS},
    {"dumbbell", "barbell", ROWS},
    {"dumbbell", "basic", ROWS},
    {"dumbbell", "delta", ROWS},
    {"dumbbell", "dotted", ROWS},
    {"dumbbell", "glow", ROWS},
    {"dumbbell", "ranked", RANKED},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_dumbbell", &build);
    in.word("dumbbell", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::dumbbell
