// Everything the line family adds to the registries: its function-table body,
// its two family words, its variant record, and a demo request and the
// parameter list of every variant. (The plain line builder and the canvas
// route of "build_line" belong to the fast canvas pages.)
#include "services/plot/statistical/line/build.h"
#include "services/plot/statistical/line/variant.h"
#include "services/records/installer.h"

namespace tarn::line {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"line", &LineVariant::keys_and_aliases, &LineVariant::default_key},
};

constexpr records::DemoRow DEMOS[] = {
    {"line", "band",
     R"(x_labels=["Jan","Feb","Mar","Apr","May","Jun","Jul"], )"
     R"(series=[[10,12,11,14,16,15,18],[18,22,21,26,29,28,32]], series_names=["Forecast low","Forecast high"])"},
    {"line", "basic",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun"], values=[12,19,15,22,28,24])"},
    {"line", "connected_scatter",
     R"(x_labels=["Jan","Feb","Mar","Apr","May","Jun"], series=[[12,19,15,22,28,24],[8,14,18,16,22,20]], )"
     R"(series_names=["North","South"], show_points=True, legend_position="right")"},
    {"line", "dashed",
     R"(x_labels=["Jan","Feb","Mar","Apr","May","Jun"], series=[[12,19,15,22,28,24],[8,14,18,16,22,20]], )"
     R"(series_names=["Plan","Actual"], legend_position="right")"},
    {"line", "filled",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun"], values=[12,19,15,22,28,24])"},
    {"line", "gapped",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug"], values=[12,19,15,22,86,79,18,24], )"
     R"(gap_threshold=30, show_points=True)"},
    {"line", "multi",
     R"(x_labels=["Jan","Feb","Mar","Apr","May","Jun"], series=[[12,19,15,22,28,24],[8,14,18,16,22,20]], )"
     R"(series_names=["North","South"])"},
    {"line", "sparkline",
     R"(series=[[12,19,15,22,28,24],[8,14,18,16,22,20],[30,26,27,21,18,16]], )"
     R"(series_names=["Visits","Sign-ups","Churn"])"},
    {"line", "spline",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun"], values=[12,19,15,22,28,24], show_points=True)"},
    {"line", "stepped",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun"], values=[12,19,15,22,28,24], step_shape="hv")"},
};

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles), srt (sort_order), lp (legend_position), pal (palette) and grid
// (gridlines).
using Names = std::string_view;
constexpr Names BAND[] = {"series", "series_names", "x_labels", "x", "title", "w", "h", "hj", "xl",
    "yl", "lp", "pal", "grid"};
constexpr Names BASIC[] = {"labels", "values", "y", "x", "x_labels", "title", "w", "h", "hj", "xl",
    "yl", "srt", "color_hex", "grid", "show_points", "max_points"};
constexpr Names INLINE[] = {"series", "series_names", "x_labels", "x", "values", "y", "labels",
    "title", "w", "h", "xl", "yl", "lp", "pal", "color_hex", "grid", "stroke_width", "show_points",
    "marker_size", "dash_pattern", "gap_threshold", "fill_opacity", "fill_opacity_f", "stack_fill",
    "max_points"};
constexpr Names MULTI[] = {"x_labels", "x", "series", "series_names", "title", "w", "h", "hj", "xl",
    "yl", "srt", "pal", "grid", "show_points", "max_points"};
constexpr Names SPARKLINE[] = {"series", "series_names", "values", "y", "title", "pal",
    "color_hex", "stroke_width", "spark_cols", "spark_cell_w", "spark_cell_h"};
constexpr Names SPLINE[] = {"values", "y", "labels", "x_labels", "x", "title", "w", "h", "xl", "yl",
    "color_hex", "grid", "stroke_width", "spline_tension", "show_points", "marker_size",
    "max_points"};
constexpr Names STEPPED[] = {"values", "y", "labels", "x_labels", "x", "title", "w", "h", "xl", "yl",
    "color_hex", "grid", "stroke_width", "step_shape", "line_shape", "show_points", "marker_size",
    "max_points"};

constexpr records::ParamRow PARAMS[] = {
    {"line", "band", BAND},
    {"line", "basic", BASIC},
    {"line", "connected_scatter", INLINE},
    {"line", "dashed", INLINE},
    {"line", "filled", INLINE},
    {"line", "gapped", INLINE},
    {"line", "multi", MULTI},
    {"line", "sparkline", SPARKLINE},
    {"line", "spline", SPLINE},
    {"line", "stepped", STEPPED},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_line", &build);
    in.word("line", &build);
    in.word("lineplot", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::line
