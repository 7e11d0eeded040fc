// Everything the hexbin family adds to the registries: its function-table
// body, its family word, its variant record, a demo request and the parameter
// list of every variant.
#include "services/plot/statistical/hexbin/build.h"
#include "services/plot/statistical/hexbin/variant.h"
#include "services/records/installer.h"

namespace tarn::hexbin {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"hexbin", &HexbinVariant::keys_and_aliases, &HexbinVariant::default_key},
};

// 160 points in two clouds, with a value per point.
#define TARN_HEXBIN_POINTS \
  R"(x=[)"  \
  R"(5.69,2.77,2.07,7.33,4.04,3.39,4.0,3.51,1.31,4.93,3.31,3.52,6.37,2.34,3.56,5.26,2.66,3.63,)"  \
  R"(5.46,2.48,2.19,6.51,3.05,0.99,5.87,3.5,1.54,6.8,4.44,3.12,6.74,2.55,2.03,7.55,1.54,4.44,)"  \
  R"(3.72,3.36,1.88,7.32,3.25,4.59,6.62,1.43,3.96,3.63,3.84,2.82,4.43,3.55,3.32,6.14,2.34,4.04,)"  \
  R"(4.94,4.47,1.62,5.82,4.4,4.26,5.06,4.13,3.35,6.18,2.82,3.57,6.92,5.01,2.57,5.98,2.66,4.84,)"  \
  R"(4.65,3.4,2.57,6.34,5.43,2.45,5.73,0.27,4.01,5.92,3.86,1.3,5.59,4.09,4.09,6.82,3.18,2.85,)"  \
  R"(6.96,2.91,4.05,9.29,3.91,3.13,6.27,1.47,3.61,4.77,4.27,4.47,6.0,3.77,2.11,7.19,1.03,2.9,)"  \
  R"(6.48,4.5,4.14,7.74,2.26,3.12,7.71,0.7,1.15,6.38,2.99,3.08,5.93,4.49,2.33,3.75,1.04,1.77,)"  \
  R"(5.77,2.41,4.79,6.64,2.8,2.44,4.02,4.01,3.01,6.2,1.44,3.92,4.92,1.47,1.82,3.17,2.36,3.72,)"  \
  R"(3.32,3.29,3.78,6.8,4.33,3.45,7.08,2.7,4.94,6.56,2.07,4.89,6.67,2.09,3.29,5.96)"  \
  R"(], )"  \
  R"(y=[)"  \
  R"(3.41,4.65,4.77,3.34,5.27,5.2,3.68,5.55,3.08,2.63,4.95,4.29,3.32,6.89,6.32,2.41,4.88,5.27,)"  \
  R"(2.23,6.34,5.27,1.81,6.44,4.65,2.35,4.93,5.91,3.76,5.4,3.57,2.51,3.61,4.42,1.37,5.26,5.64,)"  \
  R"(0.99,4.19,6.08,3.13,5.48,5.68,3.44,6.41,5.58,2.49,3.01,6.12,4.29,4.83,5.71,3.92,4.54,5.03,)"  \
  R"(3.76,4.51,4.85,2.76,3.87,3.6,3.51,5.94,5.16,3.46,5.31,5.0,3.45,5.36,4.59,3.74,5.42,2.18,)"  \
  R"(3.2,5.26,5.72,2.58,5.39,4.89,2.95,4.46,3.71,3.76,6.64,4.61,3.5,2.05,3.41,1.81,6.31,5.21,)"  \
  R"(3.11,6.69,4.68,2.08,4.71,5.78,3.51,3.34,3.94,1.82,5.82,3.97,2.09,6.75,6.72,2.86,6.55,4.34,)"  \
  R"(3.33,3.88,6.64,2.86,6.12,5.14,2.79,4.57,5.9,2.51,5.92,6.46,3.83,6.77,5.97,2.13,6.18,4.99,)"  \
  R"(2.98,5.26,5.05,3.8,3.61,6.18,2.52,5.87,5.89,2.06,4.3,4.38,2.38,4.87,5.4,3.26,2.86,4.7,2.3,)"  \
  R"(4.5,5.82,3.26,5.73,2.71,4.05,4.48,3.07,4.94,5.76,4.87,3.72,4.9,5.91,2.84)"  \
  R"(], )"  \
  R"(values=[)"  \
  R"(5.4,4.5,1.1,3.7,6.0,5.1,1.5,8.9,7.3,8.8,1.8,3.1,1.3,7.2,3.2,2.0,4.4,8.3,7.6,3.1,2.2,8.4,)"  \
  R"(5.6,6.6,1.7,1.5,6.5,4.4,1.6,8.5,6.1,7.4,1.7,7.8,1.5,7.9,4.6,3.7,5.4,8.4,3.1,2.0,5.2,2.9,)"  \
  R"(1.9,2.3,1.4,2.6,3.5,3.4,7.1,3.3,5.0,2.4,3.8,1.1,3.0,1.1,6.9,5.4,2.5,4.8,8.5,1.9,7.6,4.5,)"  \
  R"(5.0,7.7,4.1,5.1,6.5,8.9,3.7,7.7,6.7,6.1,4.2,3.8,1.4,2.0,1.6,6.9,3.0,2.3,1.7,7.7,8.0,6.4,)"  \
  R"(3.3,2.9,3.3,4.7,2.3,4.6,3.1,8.7,8.8,5.4,3.0,8.7,3.5,3.9,1.0,4.1,4.8,5.0,2.6,5.0,1.0,3.1,)"  \
  R"(1.7,4.2,1.3,1.2,3.4,2.9,5.7,5.2,7.0,6.3,6.7,8.0,4.1,3.6,8.9,2.2,6.8,6.1,1.4,7.7,8.1,6.0,)"  \
  R"(6.9,7.5,2.1,5.2,5.0,7.7,7.4,7.6,5.7,8.1,6.5,6.5,2.8,1.2,2.1,3.9,1.8,7.7,5.5,6.0,6.0,6.4,)"  \
  R"(4.9,1.0,7.4,7.0,5.0,5.3)"  \
  R"(], )"

// The macro ends each shared literal with "], ", so a row's own literal continues the same
// argument list and the compiler joins the pieces into one string. The options follow the
// parameter lists below: bloom, neural and voronoi take no bins and set a picture size instead,
// while mincnt passes min_count=3, which makes draw_mincnt leave out cells holding one or two
// points.
constexpr records::DemoRow DEMOS[] = {
    {"hexbin", "basic", TARN_HEXBIN_POINTS R"(bins=12, x_label="Speed", y_label="Load")"},
    {"hexbin", "bloom", TARN_HEXBIN_POINTS R"(width=760, height=460)"},
    {"hexbin", "dotted", TARN_HEXBIN_POINTS R"(bins=12, colorscale="magma")"},
    {"hexbin", "highlight", TARN_HEXBIN_POINTS R"(bins=12)"},
    {"hexbin", "log_counts", TARN_HEXBIN_POINTS R"(bins=12)"},
    {"hexbin", "marginals", TARN_HEXBIN_POINTS R"(bins=12, x_label="Speed", y_label="Load")"},
    {"hexbin", "mincnt", TARN_HEXBIN_POINTS R"(bins=12, min_count=3)"},
    {"hexbin", "nested", TARN_HEXBIN_POINTS R"(bins=8)"},
    {"hexbin", "neural", TARN_HEXBIN_POINTS R"(width=820, height=520)"},
    {"hexbin", "outlined", TARN_HEXBIN_POINTS R"(bins=10, colorscale="plasma")"},
    {"hexbin", "spaced", TARN_HEXBIN_POINTS R"(bins=12)"},
    {"hexbin", "voronoi", TARN_HEXBIN_POINTS R"(width=820, height=520)"},
    {"hexbin", "weighted", TARN_HEXBIN_POINTS R"(bins=12, colorscale="cividis", x_label="Speed", y_label="Load")"},
};

#undef TARN_HEXBIN_POINTS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles) and grid (gridlines).
using Names = std::string_view;
// Shared by seven rows of PARAMS, so a key added here is declared for all seven variants at once.
// A key that only one of them reads needs an array of its own, as min_count has.
constexpr Names COUNTS[] = {"x", "y", "values", "title", "bins", "colorscale", "w", "h", "xl", "yl", "grid", "hj"};
// COUNTS plus min_count, the threshold that draw_mincnt applies.
constexpr Names MINCNT[] = {"x", "y", "values", "title", "bins", "min_count", "colorscale", "w", "h", "xl", "yl", "grid",
    "hj"};
// COUNTS without colorscale: draw_nested takes its fills from the fixed MAGNITUDES table and is
// not even handed the spec.
constexpr Names NESTED[] = {"x", "y", "values", "title", "bins", "w", "h", "xl", "yl", "grid", "hj"};
// Holds the same keys as COUNTS but stays a separate array, so a change to either list leaves the
// other alone. The weighted variant also has its own renderer, weighted::render.
constexpr Names WEIGHTED[] = {"x", "y", "values", "title", "bins", "colorscale", "w", "h", "xl", "yl", "grid",
    "hj"};
// No bins, axis title or gridline keys: the neural page draws one cell per point and writes no
// axes, so such options would have nothing to act on.
constexpr Names CELLS[] = {"x", "y", "values", "title", "colorscale", "w", "h", "hj"};
// CELLS without colorscale.
constexpr Names BLOOM[] = {"x", "y", "values", "title", "w", "h", "hj"};

// Lists the same thirteen variants as DEMOS, in the same order. A new variant needs a row in both
// tables, and a case in the render switches unless the plain drawing of the default branch suits
// it.
constexpr records::ParamRow PARAMS[] = {
    {"hexbin", "basic", COUNTS},
    {"hexbin", "bloom", BLOOM},
    {"hexbin", "dotted", COUNTS},
    {"hexbin", "highlight", COUNTS},
    {"hexbin", "log_counts", COUNTS},
    {"hexbin", "marginals", COUNTS},
    {"hexbin", "mincnt", MINCNT},
    {"hexbin", "nested", NESTED},
    {"hexbin", "neural", CELLS},
    {"hexbin", "outlined", COUNTS},
    {"hexbin", "spaced", COUNTS},
    {"hexbin", "voronoi", CELLS},
    {"hexbin", "weighted", WEIGHTED},
};
// clang-format on

}  // namespace

// The function name and the family word are bound to the same build entry, so both routes run the
// same code. The three tables are constexpr objects at namespace scope with static storage, so
// they outlive this call even if the installer keeps views of them.
void install(records::Installer& in) {
    in.function("build_hexbin", &build);
    in.word("hexbin", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::hexbin
