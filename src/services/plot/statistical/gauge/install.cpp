// Everything the gauge family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every style.
#include "services/plot/statistical/gauge/build.h"
#include "services/plot/statistical/gauge/variant.h"
#include "services/records/installer.h"

namespace tarn::gauge {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"gauge", &GaugeVariant::keys_and_aliases, &GaugeVariant::default_key},
};

#define TARN_GAUGE_SCORE R"(value=72, min_val=0, max_val=100, label="Score")"

constexpr records::DemoRow DEMOS[] = {
    {"gauge", "arc270", TARN_GAUGE_SCORE},
    {"gauge", "basic", TARN_GAUGE_SCORE},
    {"gauge", "concentric", TARN_GAUGE_SCORE},
    {"gauge", "glow", TARN_GAUGE_SCORE},
    {"gauge", "radial", TARN_GAUGE_SCORE},
    {"gauge", "segmented", TARN_GAUGE_SCORE},
    {"gauge", "sleek", TARN_GAUGE_SCORE},
    {"gauge", "sparkline",
     TARN_GAUGE_SCORE R"(, history=[55,58,60,57,63,66,64,68,70,72], base_style="tick", variant="sparkline")"},
    {"gauge", "tick", TARN_GAUGE_SCORE},
};

#undef TARN_GAUGE_SCORE

// Every request key each style reads. Short names stand for request keys of
// the Python layer: w and h (width, height) and hj (hover_json). The rows of
// the first five styles keep their long-standing lists.
using Names = std::string_view;
constexpr Names DIAL[] = {"max_val", "min_val", "value", "comparison", "w", "h", "thresholds", "title", "label",
    "hj"};
constexpr Names SLEEK[] = {"value", "max_val", "min_val", "comparison", "w", "h", "thresholds", "title", "label",
    "hj"};
constexpr Names RANGE_ONLY[] = {"value", "min_val", "max_val", "w", "h", "title", "label", "hj"};
constexpr Names CONCENTRIC[] = {"value", "min_val", "max_val", "comparison", "w", "h", "title", "label", "hj"};
constexpr Names SPARKLINE[] = {"history", "value", "min_val", "max_val", "base_style", "comparison", "w", "h",
    "title", "label", "hj"};

constexpr records::ParamRow PARAMS[] = {
    {"gauge", "arc270", RANGE_ONLY},
    {"gauge", "basic", DIAL},
    {"gauge", "concentric", CONCENTRIC},
    {"gauge", "glow", DIAL},
    {"gauge", "radial", DIAL},
    {"gauge", "segmented", DIAL},
    {"gauge", "sleek", SLEEK},
    {"gauge", "sparkline", SPARKLINE},
    {"gauge", "tick", RANGE_ONLY},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_gauge", &build);
    in.word("gauge", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::gauge
