// Everything the waterfall family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/waterfall/build.h"
#include "services/plot/statistical/waterfall/variant.h"
#include "services/records/installer.h"

namespace tarn::waterfall {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"waterfall", &WaterfallVariant::keys_and_aliases, &WaterfallVariant::default_key},
};

#define TARN_WATERFALL_QUARTERS R"(labels=["Start","Q1","Q2","Q3","End"], values=[100,30,-15,40,155])"

constexpr records::DemoRow DEMOS[] = {
    {"waterfall", "arrowed", TARN_WATERFALL_QUARTERS},
    {"waterfall", "basic", TARN_WATERFALL_QUARTERS},
    {"waterfall", "delta", TARN_WATERFALL_QUARTERS},
    {"waterfall", "horizontal", TARN_WATERFALL_QUARTERS},
    {"waterfall", "lollipop", TARN_WATERFALL_QUARTERS},
    {"waterfall", "stepped", TARN_WATERFALL_QUARTERS},
    {"waterfall", "trend",
     R"(labels=["Start","Q1","Q2","Q3","Q4","End"], values=[100,30,-15,40,12,167], variant="trend")"},
};

#undef TARN_WATERFALL_QUARTERS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), srt
// (sort_order) and grid (gridlines).
using Names = std::string_view;
constexpr Names EVERY_VARIANT[] = {"labels", "values", "title", "w", "h", "hj", "srt", "grid", "show_text"};

constexpr records::ParamRow PARAMS[] = {
    {"waterfall", "arrowed", EVERY_VARIANT},
    {"waterfall", "basic", EVERY_VARIANT},
    {"waterfall", "delta", EVERY_VARIANT},
    {"waterfall", "horizontal", EVERY_VARIANT},
    {"waterfall", "lollipop", EVERY_VARIANT},
    {"waterfall", "stepped", EVERY_VARIANT},
    {"waterfall", "trend", EVERY_VARIANT},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_waterfall", &build);
    in.word("waterfall", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::waterfall
