// Everything the density family adds to the registries: its function-table
// body, its two family words, its variant record, a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/kde/build.h"
#include "services/plot/statistical/kde/variant.h"
#include "services/records/installer.h"

namespace tarn::kde {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"kde", &KdeVariant::keys_and_aliases, &KdeVariant::default_key},
};

// Commute times of two shifts, and (x, y) readings of two sites.
#define TARN_KDE_SHIFTS \
  R"(values=[32.2,34.8,29.2,34.1,37.6,34.5,41.4,26.7,32.4,27.8,27.3,30.9,33.3,34.5,35.0,45.4,)" \
  R"(46.5,41.7,34.6,36.6,39.0,43.8,40.6,44.6,58.7,37.6,37.5,42.0,52.8,38.4,55.5,33.5], )" \
  R"(categories=["Morning","Morning","Morning","Morning","Morning","Morning","Morning","Morning",)" \
  R"("Morning","Morning","Morning","Morning","Morning","Morning","Morning","Morning",)" \
  R"("Evening","Evening","Evening","Evening","Evening","Evening","Evening","Evening",)" \
  R"("Evening","Evening","Evening","Evening","Evening","Evening","Evening","Evening"], )" \
  R"(x_label="Minutes")"
#define TARN_KDE_SITES \
  R"(x=[2.1,0.9,2.1,2.7,2.4,2.8,3.2,2.3,3.6,0.8,1.8,0.0,2.7,2.1,3.4,1.7,)" \
  R"(4.3,4.0,5.5,4.8,4.5,7.6,5.3,5.3,4.6,3.6,5.5,4.4,4.5,5.4,5.4,4.7], )" \
  R"(y=[2.9,3.4,2.6,3.1,1.7,4.2,3.0,3.1,3.4,3.1,3.1,2.4,2.9,3.3,3.7,2.9,)" \
  R"(5.6,5.1,5.0,5.5,5.2,6.6,5.2,5.2,5.9,4.5,5.8,5.0,5.9,4.3,5.3,3.7], )" \
  R"(categories=["Lab","Lab","Lab","Lab","Lab","Lab","Lab","Lab","Lab","Lab","Lab","Lab","Lab","Lab","Lab","Lab",)" \
  R"("Field","Field","Field","Field","Field","Field","Field","Field",)" \
  R"("Field","Field","Field","Field","Field","Field","Field","Field"], x_label="Dose", y_label="Response")"

constexpr records::DemoRow DEMOS[] = {
    {"kde", "basic", TARN_KDE_SHIFTS},
    {"kde", "contour", TARN_KDE_SITES},
    {"kde", "cumulative", TARN_KDE_SHIFTS},
    {"kde", "fill", TARN_KDE_SHIFTS},
    {"kde", "histogram", TARN_KDE_SHIFTS R"(, bins=12)"},
    {"kde", "levels", TARN_KDE_SITES},
    {"kde", "normalized", TARN_KDE_SHIFTS},
    {"kde", "outline", TARN_KDE_SHIFTS},
    {"kde", "rug", TARN_KDE_SHIFTS},
    {"kde", "stack", TARN_KDE_SHIFTS},
    {"kde", "stepped", TARN_KDE_SHIFTS},
};

#undef TARN_KDE_SHIFTS
#undef TARN_KDE_SITES

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl (x_label),
// srt (sort_order), pal (palette) and grid (gridlines); categories stands for
// the series grouped by category, y_series for y grouped alike.
using Names = std::string_view;
constexpr Names AREAS[] = {"categories", "values", "x", "title", "xl", "y_label", "srt", "hj", "pal", "bandwidth",
    "w", "h", "fill_opacity", "grid", "filled"};
constexpr Names STEPPED[] = {"categories", "values", "x", "title", "xl", "y_label", "srt", "hj", "pal", "bandwidth",
    "w", "h", "fill_opacity", "grid"};
constexpr Names LINES[] = {"categories", "values", "x", "title", "xl", "y_label", "srt", "hj", "pal", "bandwidth",
    "w", "h", "grid"};
constexpr Names HISTOGRAM[] = {"categories", "values", "x", "title", "xl", "y_label", "srt", "hj", "pal",
    "bandwidth", "bins", "w", "h", "grid"};
constexpr Names PLANE[] = {"categories", "y_series", "y", "values", "x", "title", "xl", "y_label", "hj", "pal",
    "bandwidth", "w", "h", "grid"};

constexpr records::ParamRow PARAMS[] = {
    {"kde", "basic", AREAS},
    {"kde", "contour", PLANE},
    {"kde", "cumulative", LINES},
    {"kde", "fill", LINES},
    {"kde", "histogram", HISTOGRAM},
    {"kde", "levels", PLANE},
    {"kde", "normalized", AREAS},
    {"kde", "outline", LINES},
    {"kde", "rug", AREAS},
    {"kde", "stack", LINES},
    {"kde", "stepped", STEPPED},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_kde_chart", &build);
    in.word("kde", &build);
    in.word("density", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::kde
