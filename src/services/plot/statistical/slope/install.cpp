// Everything the slope family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/slope/build.h"
#include "services/plot/statistical/slope/variant.h"
#include "services/records/installer.h"

namespace tarn::slope {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"slope", &SlopeVariant::keys_and_aliases, &SlopeVariant::default_key},
};

#define TARN_SLOPE_ROWS \
  R"(labels=["Alpha","Beta","Gamma","Delta","Epsilon"], left=[20,35,15,42,28], right=[35,28,40,55,22])"

constexpr records::DemoRow DEMOS[] = {
    {"slope", "basic", TARN_SLOPE_ROWS R"(, left_label="2023", right_label="2024")"},
    {"slope", "bumps", TARN_SLOPE_ROWS},
    {"slope", "curved", TARN_SLOPE_ROWS},
    {"slope", "diverging", TARN_SLOPE_ROWS},
    // Rows outside the three largest changes are drawn grey without labels:
    // three rows show every label.
    {"slope", "highlighted", R"(labels=["Alpha","Beta","Gamma"], left=[20,35,15], right=[35,28,40])"},
    {"slope", "monochrome", TARN_SLOPE_ROWS},
    {"slope", "stepped", TARN_SLOPE_ROWS},
    {"slope", "thick", TARN_SLOPE_ROWS},
};

#undef TARN_SLOPE_ROWS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), srt
// (sort_order) and pal (palette).
using Names = std::string_view;
constexpr Names DIRECTION[] = {"left", "right", "labels", "left_label", "right_label", "title", "srt", "show_text",
    "w", "h", "hj"};
constexpr Names COLOURED[] = {"left", "right", "labels", "left_label", "right_label", "title", "srt", "show_text",
    "pal", "w", "h", "hj"};

constexpr records::ParamRow PARAMS[] = {
    {"slope", "basic", DIRECTION},
    {"slope", "bumps", COLOURED},
    {"slope", "curved", DIRECTION},
    {"slope", "diverging", DIRECTION},
    {"slope", "highlighted", DIRECTION},
    {"slope", "monochrome", COLOURED},
    {"slope", "stepped", DIRECTION},
    {"slope", "thick", DIRECTION},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_slope", &build);
    in.word("slope", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::slope
