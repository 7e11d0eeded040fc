// Everything the scatter family adds to the registries: its function-table
// body, its family word, its variant record, a demo request and the parameter
// list of every variant.
#include "services/plot/statistical/scatter/build.h"
#include "services/plot/statistical/scatter/variant.h"
#include "services/records/installer.h"

namespace tarn::scatter {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"scatter", &ScatterVariant::keys_and_aliases, &ScatterVariant::default_key},
};

// Ten points shared by the demos. The text ends without a comma and is joined to the literal after
// it, so each row's own part starts with a comma, and its per-point lists need ten entries.
#define TARN_SCATTER_XY \
  R"(x=[1.2,2.0,2.9,3.4,4.1,4.8,5.5,6.3,7.0,7.9], )" \
  R"(y=[2.3,2.9,4.1,3.8,5.2,5.9,5.6,7.1,7.4,8.6])"

// One demo for each variant that PARAMS lists, in the same order. The wide_form row brings its own
// x, because each of its three series must match it in length, here six values.
constexpr records::DemoRow DEMOS[] = {
    {"scatter", "basic", TARN_SCATTER_XY R"(, labels=["Ada","Ben","Cy","Dee","Eve","Fay","Gus","Hal","Ida","Jo"], x_label="Hours", y_label="Score")"},
    {"scatter", "categorical", TARN_SCATTER_XY R"(, categories=["North","South","North","East","South","East","North","South","East","North"])"},
    {"scatter", "continuous_hue", TARN_SCATTER_XY R"(, color_values=[3,8,1,9,4,7,2,6,5,10])"},
    {"scatter", "dual_style", TARN_SCATTER_XY R"(, categories=["A","B","A","B","A","B","A","B","A","B"], categories2=["x","x","y","y","z","z","x","y","z","x"])"},
    {"scatter", "facet", TARN_SCATTER_XY R"(, categories=["Lab","Field","Lab","Field","Lab","Field","Lab","Field","Lab","Field"])"},
    {"scatter", "labeled", TARN_SCATTER_XY R"(, labels=["Ada","Ben","Cy","Dee","Eve","Fay","Gus","Hal","Ida","Jo"])"},
    {"scatter", "regression", TARN_SCATTER_XY R"(, x_label="Dose", y_label="Response")"},
    {"scatter", "residual", TARN_SCATTER_XY R"(, regression_type="quadratic")"},
    {"scatter", "rug", TARN_SCATTER_XY R"(, labels=["a","b","c","d","e","f","g","h","i","j"])"},
    {"scatter", "sized", TARN_SCATTER_XY R"(, color_values=[12,40,25,60,18,33,75,50,22,90], labels=["Oslo","Rome","Nice","Bern","Lyon","Kiel","Graz","Gent","Brno","Bonn"])"},
    {"scatter", "symbols", TARN_SCATTER_XY R"(, categories=["cat","dog","bird","cat","dog","bird","cat","dog","bird","cat"])"},
    {"scatter", "wide_form", R"(x=[1,2,3,4,5,6], series=[[2.1,2.9,3.8,4.2,5.1,5.9],[1.2,1.8,2.1,2.9,3.2,3.8],[3.5,3.1,2.8,2.2,1.9,1.4]], series_names=["Alpha","Beta","Gamma"])"},
};

#undef TARN_SCATTER_XY

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles), pal (palette) and grid (gridlines).
using Names = std::string_view;
// The keys sizes, show_text and show_regression appear in this list alone.
constexpr Names BASIC[] = {"x", "y", "labels", "values", "title", "w", "h", "hj", "xl", "yl", "grid",
    "symbol", "point_size", "stroke_width", "color_hex", "max_points", "sizes", "color_groups", "pal",
    "show_text", "show_regression", "regression_type"};
// There is no color_hex here, unlike in the two lists that follow.
constexpr Names CATEGORICAL[] = {"categories", "x", "y", "labels", "values", "title", "w", "h", "hj", "xl", "yl",
    "grid", "color_groups", "pal", "symbol", "point_size", "stroke_width", "max_points"};
// This list has symbols in the plural and no single symbol key.
constexpr Names SYMBOLS[] = {"categories", "x", "y", "symbols", "labels", "values", "title", "w", "h", "hj", "xl",
    "yl", "grid", "color_groups", "pal", "color_hex", "point_size", "stroke_width", "max_points"};
// Both colour sources are listed because the drawing uses color_hex without categories and the
// palette with them.
constexpr Names LABELED[] = {"categories", "x", "y", "labels", "values", "title", "w", "h", "hj", "xl", "yl",
    "grid", "color_groups", "pal", "color_hex", "symbol", "point_size", "stroke_width", "max_points"};
// A drawing with one group takes its markers from color_hex and its curve from color_high; with
// several groups, the palette colours both.
constexpr Names REGRESSION[] = {"categories", "x", "y", "labels", "values", "title", "w", "h", "hj", "xl", "yl",
    "grid", "color_groups", "pal", "color_hex", "color_high", "symbol", "point_size", "stroke_width",
    "regression_type", "max_points"};
// No categories and no palette here: color_hex is the one colour key.
constexpr Names RESIDUAL[] = {"x", "y", "labels", "values", "title", "w", "h", "hj", "xl", "yl", "grid",
    "color_hex", "symbol", "point_size", "stroke_width", "regression_type", "max_points"};
// Neither symbol nor color_hex is listed, since this drawing takes its shapes from the marker
// cycle and its colours from the palette.
constexpr Names DUAL_STYLE[] = {"categories", "categories2", "x", "y", "labels", "values", "title", "w", "h",
    "hj", "xl", "yl", "grid", "color_groups", "pal", "point_size", "stroke_width", "max_points"};
// The colour keys are the two ends color_low and color_high in place of a palette.
constexpr Names CONTINUOUS_HUE[] = {"color_values", "x", "y", "labels", "values", "title", "w", "h", "hj", "xl",
    "yl", "grid", "color_low", "color_high", "symbol", "point_size", "stroke_width", "max_points"};
// The keys xl, yl, grid and symbol are absent because the facet drawing writes plain circles in
// bare frames, with no axis titles or gridlines.
constexpr Names FACET[] = {"x", "y", "categories", "labels", "values", "title", "w", "h", "hj", "color_groups",
    "pal", "point_size", "stroke_width", "max_points"};
// Here min_size and max_size stand in place of point_size.
constexpr Names SIZED[] = {"color_values", "x", "y", "labels", "values", "title", "w", "h", "hj", "xl", "yl",
    "grid", "min_size", "max_size", "color_low", "color_high", "stroke_width", "max_points"};
// The one list with series and series_names, and the one without values.
constexpr Names WIDE_FORM[] = {"series_names", "x", "y", "series", "labels", "title", "w", "h", "hj", "xl", "yl",
    "grid", "pal", "point_size", "stroke_width", "max_points"};
// The same keys as RESIDUAL except regression_type, as no curve is fitted.
constexpr Names RUG[] = {"x", "y", "labels", "values", "title", "w", "h", "hj", "xl", "yl", "grid", "color_hex",
    "symbol", "point_size", "stroke_width", "max_points"};

// Each row ties a variant's name to its key list above. Rows are alphabetical, as in DEMOS,
// whereas in the ROUTES table of the renderer the position itself is the variant number, so the
// two orders must not be mixed up. A new variant needs its key list and a row here as well as a
// demo.
constexpr records::ParamRow PARAMS[] = {
    {"scatter", "basic", BASIC},
    {"scatter", "categorical", CATEGORICAL},
    {"scatter", "continuous_hue", CONTINUOUS_HUE},
    {"scatter", "dual_style", DUAL_STYLE},
    {"scatter", "facet", FACET},
    {"scatter", "labeled", LABELED},
    {"scatter", "regression", REGRESSION},
    {"scatter", "residual", RESIDUAL},
    {"scatter", "rug", RUG},
    {"scatter", "sized", SIZED},
    {"scatter", "symbols", SYMBOLS},
    {"scatter", "wide_form", WIDE_FORM},
};

// clang-format on

}  // namespace

// The same build function is registered twice, once under its function name and once under the
// family word. The tables passed here are constants with static storage, so references to them
// stay valid after this call returns.
void install(records::Installer& in) {
    in.function("build_scatter_chart", &build);
    in.word("scatter", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::scatter
