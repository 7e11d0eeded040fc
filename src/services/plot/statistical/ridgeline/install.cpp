// Everything the ridgeline family adds to the registries: its function-table
// body, its family word, its variant record, a demo request and the parameter
// list of every variant.
#include "services/plot/statistical/ridgeline/build.h"
#include "services/plot/statistical/ridgeline/variant.h"
#include "services/records/installer.h"

namespace tarn::ridgeline {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"ridgeline", &RidgelineVariant::keys_and_aliases, &RidgelineVariant::default_key},
};

// Daily highs of four months.
#define TARN_RIDGE_MONTHS \
  R"(values=[-1.7,3.1,5.0,0.5,-2.0,1.8,3.4,5.3,-1.6,-1.9,4.1,3.4,)" \
  R"(16.4,14.4,10.6,10.0,20.0,10.0,8.3,7.0,11.3,11.5,9.8,10.8,)" \
  R"(22.7,23.7,24.7,22.5,17.5,23.8,18.5,21.6,18.3,22.0,20.1,22.5,)" \
  R"(21.9,11.9,14.5,8.0,11.1,14.0,11.7,13.1,12.3,9.0,13.7,9.6], )" \
  R"(categories=["Jan","Jan","Jan","Jan","Jan","Jan","Jan","Jan","Jan","Jan","Jan","Jan",)" \
  R"("Apr","Apr","Apr","Apr","Apr","Apr","Apr","Apr","Apr","Apr","Apr","Apr",)" \
  R"("Jul","Jul","Jul","Jul","Jul","Jul","Jul","Jul","Jul","Jul","Jul","Jul",)" \
  R"("Oct","Oct","Oct","Oct","Oct","Oct","Oct","Oct","Oct","Oct","Oct","Oct"], x_label="Daily high, °C")"

constexpr records::DemoRow DEMOS[] = {
    {"ridgeline", "basic", TARN_RIDGE_MONTHS},
    {"ridgeline", "heatmap", TARN_RIDGE_MONTHS},
    {"ridgeline", "lines", TARN_RIDGE_MONTHS},
    {"ridgeline", "mean", TARN_RIDGE_MONTHS},
    {"ridgeline", "quartiles", TARN_RIDGE_MONTHS},
    {"ridgeline", "rug", TARN_RIDGE_MONTHS},
    {"ridgeline", "spaced", TARN_RIDGE_MONTHS},
};

#undef TARN_RIDGE_MONTHS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles), srt (sort_order), pal (palette) and grid (gridlines).
using Names = std::string_view;
constexpr Names RIDGES[] = {"priority", "values", "categories", "labels", "title", "xl", "yl", "srt", "hj", "pal",
    "overlap", "bandwidth", "w", "h", "grid"};

constexpr records::ParamRow PARAMS[] = {
    {"ridgeline", "basic", RIDGES},
    {"ridgeline", "heatmap", RIDGES},
    {"ridgeline", "lines", RIDGES},
    {"ridgeline", "mean", RIDGES},
    {"ridgeline", "quartiles", RIDGES},
    {"ridgeline", "rug", RIDGES},
    {"ridgeline", "spaced", RIDGES},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_ridgeline_chart", &build);
    in.word("ridgeline", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::ridgeline
