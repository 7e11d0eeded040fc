// The data parameters without which each chart variant draws nothing
// meaningful, for every chart that has such parameters. 3D charts, facets,
// joint plots and the variants that draw something from any input have no
// row. The table is complete: it does not grow with the families.
#include "bindings/catalogues/required_params.h"

namespace tarn::required_params {

namespace {
// clang-format off

using Names = std::string_view;

// Shared by every arc_diagram row and by the sankey variants basic, gapped, matrix, minimal and
// ribbon. An edit here changes both charts.
constexpr Names ARC_DIAGRAM_BASIC[] = {"labels", "edges_i", "edges_j", "edges_w"};
// Serves all area rows and the stackplot variants basic, ribbon and streamgraph. The other
// stackplot rows use `STACKPLOT_NORMALIZED`, which has the same two names the other way round.
constexpr Names AREA_BASIC[] = {"series", "x_labels"};
// Holds the same names as `BAR_HEDGEHOG` in the opposite order. The order reaches the JSON answer
// unchanged, so merging the two lists would alter answers. Used by bar basic, horizontal and
// pictogram, by line spline and stepped, and by pie exploded.
constexpr Names BAR_BASIC[] = {"values", "labels"};
// For bars that take several series: distribution, grouped, grouped_stacked, population_pyramid,
// relative and stacked.
constexpr Names BAR_DISTRIBUTION[] = {"labels", "series"};
constexpr Names BAR_DIVERGING[] = {"series", "values", "labels", "labels", "error_low", "error_high", "overlay_line"};
// The most widely shared list, despite its name: beyond bar it serves all rows of pulse, venn,
// violin and waterfall, and many of boxplot, circle_pack, funnel, line and pie. A chart that needs
// one more name should get a list of its own, since adding it here would change all of those.
constexpr Names BAR_HEDGEHOG[] = {"labels", "values"};
// `BAR_DISTRIBUTION` plus `widths`, a name that no other list in this table has.
constexpr Names BAR_MARIMEKKO[] = {"labels", "series", "widths"};
// Takes both `series` and `values` along with the outer grouping in `super_categories`.
constexpr Names BAR_MULTICATEGORY[] = {"labels", "series", "super_categories", "values"};
// Shares `super_categories` with the multicategory list but has `offset_groups` where that one has
// `series`.
constexpr Names BAR_RADIAL_FLOW[] = {"labels", "values", "offset_groups", "super_categories"};
// Only the grouped boxplot needs series and their names; the remaining boxplot rows use the plain
// labels and values of `BAR_HEDGEHOG`.
constexpr Names BOXPLOT_GROUPED[] = {"labels", "series", "series_names", "values"};
// Same four names as `BUBBLE_NEGATIVE`, which puts `sizes` before `labels`.
constexpr Names BUBBLE_BASIC[] = {"x", "y", "labels", "sizes"};
// Serves burst and radial_rows. It has both numeric positions (`x`, `y`) and `x_categories`, so a
// caller sees both forms listed for these variants.
constexpr Names BUBBLE_BURST[] = {"x", "sizes", "color_groups", "x_categories", "color_values", "labels", "y"};
// `BUBBLE_LABELED` is this list with `labels` inserted before `sizes`.
constexpr Names BUBBLE_CATEGORICAL[] = {"color_groups", "x", "y", "sizes"};
// Used by labeled and also by outlined.
constexpr Names BUBBLE_LABELED[] = {"color_groups", "x", "y", "labels", "sizes"};
constexpr Names BUBBLE_NEGATIVE[] = {"x", "y", "sizes", "labels"};
// The only list with `y_categories`. Compared with `BUBBLE_BURST` it adds that name and has
// neither `color_values` nor `labels`.
constexpr Names BUBBLE_SPLIT[] = {"y_categories", "color_groups", "sizes", "x_categories", "y", "x"};
// All eight bullet rows use this one list, so the variants cannot differ in what they report until
// a row is given another list.
constexpr Names BULLET_BASIC[] = {"labels", "values", "targets", "max_vals"};
// Serves every candlestick row except indicators and volume. `volume` is listed last here.
constexpr Names CANDLESTICK_BASIC[] = {"open", "high", "low", "close", "labels", "volume"};
// The six names of `CANDLESTICK_BASIC` with `volume` moved to the front, for the indicators and
// volume variants.
constexpr Names CANDLESTICK_INDICATORS[] = {"volume", "open", "high", "low", "close", "labels"};
// Shared by chord (all but bipartite) and by every correlogram row. Correlogram has no basic row,
// so when `params_json` is given this table, an unlisted correlogram variant answers `[]`.
constexpr Names CHORD_ARC[] = {"labels", "matrix"};
constexpr Names CHORD_BIPARTITE[] = {"labels", "axes", "categories", "edges_i", "edges_j", "labels", "matrix"};
// The names `parents`, `values` and `labels` occur in four orders in this table: here, in
// `CIRCLE_PACK_SWARM`, in `ICICLE_BASIC` and in `TREEMAP_BASIC`. This order also serves sunburst
// zoomable.
constexpr Names CIRCLE_PACK_BASIC[] = {"parents", "values", "labels"};
// Extends the three hierarchy names with two category levels, symbols and color values; used by
// the matrix variant alone.
constexpr Names CIRCLE_PACK_MATRIX[] = {"parents", "categories", "values", "categories2", "symbols", "labels", "color_values"};
// The hierarchy names with `labels` first, for swarm alone.
constexpr Names CIRCLE_PACK_SWARM[] = {"labels", "parents", "values"};
// Circos has this one row, so through the basic fallback another circos variant name gets these
// seven names too.
constexpr Names CIRCOS_BASIC[] = {"labels", "categories", "axes", "matrix", "bar_series", "edges_i", "edges_j"};
// Named after the first dendrogram variant in byte order, but it serves all eight. There is no
// basic row to fall back on, so an unlisted dendrogram variant answers `[]`.
constexpr Names DENDROGRAM_BLOOM[] = {"matrix", "labels", "parents"};
// Also named after its chart's first variant; all seven dumbbell rows use it, basic included.
constexpr Names DUMBBELL_ARROW[] = {"start", "end", "labels"};
// Common to the basic, connected and density rows.
constexpr Names EVENTPLOT_BASIC[] = {"x", "categories"};
// `FUNNEL_GROUPED` has the same names apart from `category_series`; the two are kept apart because
// compare lists it and grouped does not.
constexpr Names FUNNEL_COMPARE[] = {"series_names", "category_series", "labels", "values"};
constexpr Names FUNNEL_GROUPED[] = {"labels", "series_names", "values"};
// Starts with the same three names as `DUMBBELL_ARROW` and adds `categories` and `color_values`.
constexpr Names GANTT_BASIC[] = {"start", "end", "labels", "categories", "color_values"};
// The only gauge row is sparkline. With no basic row for gauge, asking for another gauge variant
// gives `[]`, meaning that no name is listed for it.
constexpr Names GAUGE_SPARKLINE[] = {"history"};
// One list for all twenty heatmap rows. A change made for one variant, such as cluster, would show
// up in the other nineteen.
constexpr Names HEATMAP_ANNOTATED[] = {"labels", "col_labels", "matrix"};
// Used by all thirteen hexbin rows, so `values` is listed for basic just as it is for weighted.
constexpr Names HEXBIN_BASIC[] = {"x", "y", "values"};
// Overlay and stacked use the next list instead, which adds `color_groups` to tell the samples
// apart.
constexpr Names HISTOGRAM_BASIC[] = {"values"};
constexpr Names HISTOGRAM_OVERLAY[] = {"values", "color_groups"};
// Has the four names of `ARC_DIAGRAM_BASIC` plus `axes`, `categories` and `values`.
constexpr Names HIVE_BASIC[] = {"axes", "categories", "labels", "values", "edges_i", "edges_j", "edges_w"};
// Serves icicle and, apart from zoomable, sunburst. Zoomable takes `CIRCLE_PACK_BASIC`, with the
// same names in another order.
constexpr Names ICICLE_BASIC[] = {"values", "parents", "labels"};
// Used by the one-dimensional kde variants; contour and levels take `KDE_CONTOUR`, which adds the
// second dimension.
constexpr Names KDE_BASIC[] = {"categories"};
constexpr Names KDE_CONTOUR[] = {"categories", "y_series", "y"};
// Same two names as `LINE_MULTI` in reverse order; the order is part of the answer, so both lists
// stay.
constexpr Names LINE_BAND[] = {"series_names", "x_labels"};
// Shared by connected_scatter, dashed, filled and gapped. Line basic does not use it: that row
// points to `BAR_HEDGEHOG`.
constexpr Names LINE_CONNECTED_SCATTER[] = {"series_names", "x_labels", "values", "labels"};
constexpr Names LINE_MULTI[] = {"x_labels", "series_names"};
// Lists no `x_labels`, unlike the band, multi and connected_scatter lists.
constexpr Names LINE_SPARKLINE[] = {"series_names", "values"};
// All nine lollipop rows list `color_groups`, not just conditional_color.
constexpr Names LOLLIPOP_BASIC[] = {"labels", "values", "color_groups"};
// A matrix chart with both sides named: `series_names` and `labels`. Shared by all seven orbita
// rows.
constexpr Names ORBITA_BASIC[] = {"series_names", "labels", "matrix"};
// Arc and ribbon put `axes` first. `PARALLEL_BASIC` and `PARALLEL_CHRONICLE` hold the same three
// names in two further orders.
constexpr Names PARALLEL_ARC[] = {"axes", "series", "series_names"};
constexpr Names PARALLEL_BASIC[] = {"series", "series_names", "axes"};
// `PARALLEL_BASIC` with `category_indices` in front.
constexpr Names PARALLEL_CATEGORICAL[] = {"category_indices", "series", "series_names", "axes"};
// Used by chronicle and lineage, with `series_names` first.
constexpr Names PARALLEL_CHRONICLE[] = {"series_names", "series", "axes"};
// Covers both parcats rows. `category_series` appears elsewhere only in `FUNNEL_COMPARE`.
constexpr Names PARCATS_BASIC[] = {"axes", "category_series"};
// The inner ring adds a second pair, `secondary_values` and `secondary_labels`, to the usual
// labels and values.
constexpr Names PIE_NESTED[] = {"labels", "values", "secondary_values", "secondary_labels"};
// The nested names plus `series` and `subplot_titles`.
constexpr Names PIE_PROPORTIONAL[] = {"labels", "values", "series", "subplot_titles", "secondary_values", "secondary_labels"};
// Has `subplot_titles` like the proportional list but no secondary pair.
constexpr Names PIE_SUBPLOTS[] = {"series", "labels", "subplot_titles", "values"};
// Serves both plot_web rows. Neither is named basic, so an unlisted plot_web variant gets `[]`.
constexpr Names PLOT_WEB_RADIAL[] = {"x", "y", "labels", "groups", "sizes"};
// `RADAR_BASIC` reversed, for band, polar_bar and stacked.
constexpr Names RADAR_BAND[] = {"series", "axes"};
// Serves the remaining radar rows and all four splom rows, so splom depends on this list as well.
constexpr Names RADAR_BASIC[] = {"axes", "series"};
// `priority` occurs in no other list here and comes first for all seven ridgeline rows.
constexpr Names RIDGELINE_BASIC[] = {"priority", "values", "categories"};
// The names of `ARC_DIAGRAM_BASIC` with `labels` moved to the end, for beacon and hourglass.
constexpr Names SANKEY_BEACON[] = {"edges_i", "edges_j", "edges_w", "labels"};
// Used by basic and rug.
constexpr Names SCATTER_BASIC[] = {"x", "y", "labels"};
// `SCATTER_FACET` has the same names with `categories` last.
constexpr Names SCATTER_CATEGORICAL[] = {"categories", "x", "y"};
// `SCATTER_SIZED` adds `labels` to these three.
constexpr Names SCATTER_CONTINUOUS_HUE[] = {"color_values", "x", "y"};
constexpr Names SCATTER_DUAL_STYLE[] = {"categories", "categories2", "x", "y"};
constexpr Names SCATTER_FACET[] = {"x", "y", "categories"};
// Serves regression as well as labeled.
constexpr Names SCATTER_LABELED[] = {"categories", "x", "y", "labels"};
// The shortest scatter list: just the two coordinates.
constexpr Names SCATTER_RESIDUAL[] = {"x", "y"};
constexpr Names SCATTER_SIZED[] = {"color_values", "x", "y", "labels"};
constexpr Names SCATTER_SYMBOLS[] = {"categories", "x", "y", "symbols"};
constexpr Names SCATTER_WIDE_FORM[] = {"series_names", "x", "y"};
// The three ternary coordinates; bubble puts `color_values` before them and labeled puts `labels`
// after them.
constexpr Names SCATTERTERNARY_BASIC[] = {"x", "y", "z"};
constexpr Names SCATTERTERNARY_BUBBLE[] = {"color_values", "x", "y", "z"};
constexpr Names SCATTERTERNARY_LABELED[] = {"x", "y", "z", "labels"};
// All eight slope rows use the two ends and their labels.
constexpr Names SLOPE_BASIC[] = {"left", "right", "labels"};
constexpr Names STACKPLOT_NORMALIZED[] = {"x_labels", "series"};
// Covers every treemap row except trend and voronoi, which need extra names.
constexpr Names TREEMAP_BASIC[] = {"labels", "values", "parents"};
// `TREEMAP_BASIC` with `comparisons` in front.
constexpr Names TREEMAP_TREND[] = {"comparisons", "labels", "values", "parents"};
constexpr Names TREEMAP_VORONOI[] = {"labels", "parents", "values", "categories", "categories2"};
// Every wordcloud row uses this list, including image and shape, whose own extra inputs are not
// listed here.
constexpr Names WORDCLOUD_BASIC[] = {"words", "values"};

// Rows are written by hand in byte order of chart, then variant, and nothing sorts them later, so
// a new row must go in its sorted place: `grouped` comes before `grouped_stacked`, and `scatter`
// before `scatterternary`. Each pair appears once; lookups in `params_json` take the first match,
// so a second row for a pair would have no effect. Several rows may name the same list, and that
// list must be declared above. For instance, chart `venn` with an unlisted variant falls back to
// its basic row and gives labels, values.
constexpr ParamRow ROWS[] = {
    {"arc_diagram", "basic", ARC_DIAGRAM_BASIC},
    {"arc_diagram", "bilateral", ARC_DIAGRAM_BASIC},
    {"arc_diagram", "directed", ARC_DIAGRAM_BASIC},
    {"arc_diagram", "minimal", ARC_DIAGRAM_BASIC},
    {"arc_diagram", "weighted", ARC_DIAGRAM_BASIC},
    {"area", "basic", AREA_BASIC},
    {"area", "gradient", AREA_BASIC},
    {"area", "percent", AREA_BASIC},
    {"area", "ribbon", AREA_BASIC},
    {"area", "spline", AREA_BASIC},
    {"area", "stacked", AREA_BASIC},
    {"area", "step", AREA_BASIC},
    {"area", "wave", AREA_BASIC},
    {"bar", "basic", BAR_BASIC},
    {"bar", "distribution", BAR_DISTRIBUTION},
    {"bar", "diverging", BAR_DIVERGING},
    {"bar", "grouped", BAR_DISTRIBUTION},
    {"bar", "grouped_stacked", BAR_DISTRIBUTION},
    {"bar", "hedgehog", BAR_HEDGEHOG},
    {"bar", "horizontal", BAR_BASIC},
    {"bar", "marimekko", BAR_MARIMEKKO},
    {"bar", "multicategory", BAR_MULTICATEGORY},
    {"bar", "pictogram", BAR_BASIC},
    {"bar", "population_pyramid", BAR_DISTRIBUTION},
    {"bar", "radial_flow", BAR_RADIAL_FLOW},
    {"bar", "relative", BAR_DISTRIBUTION},
    {"bar", "stacked", BAR_DISTRIBUTION},
    {"boxplot", "basic", BAR_HEDGEHOG},
    {"boxplot", "grouped", BOXPLOT_GROUPED},
    {"boxplot", "horizontal", BAR_HEDGEHOG},
    {"boxplot", "letter_value", BAR_HEDGEHOG},
    {"boxplot", "strip", BAR_HEDGEHOG},
    {"boxplot", "swarm", BAR_HEDGEHOG},
    {"boxplot", "violin", BAR_HEDGEHOG},
    {"bubble", "basic", BUBBLE_BASIC},
    {"bubble", "burst", BUBBLE_BURST},
    {"bubble", "categorical", BUBBLE_CATEGORICAL},
    {"bubble", "labeled", BUBBLE_LABELED},
    {"bubble", "negative", BUBBLE_NEGATIVE},
    {"bubble", "outlined", BUBBLE_LABELED},
    {"bubble", "radial_rows", BUBBLE_BURST},
    {"bubble", "split", BUBBLE_SPLIT},
    {"bullet", "basic", BULLET_BASIC},
    {"bullet", "compare", BULLET_BASIC},
    {"bullet", "dot", BULLET_BASIC},
    {"bullet", "minimal", BULLET_BASIC},
    {"bullet", "progress", BULLET_BASIC},
    {"bullet", "segmented", BULLET_BASIC},
    {"bullet", "stacked", BULLET_BASIC},
    {"bullet", "thermo", BULLET_BASIC},
    {"candlestick", "basic", CANDLESTICK_BASIC},
    {"candlestick", "heikin", CANDLESTICK_BASIC},
    {"candlestick", "hollow", CANDLESTICK_BASIC},
    {"candlestick", "indicators", CANDLESTICK_INDICATORS},
    {"candlestick", "line", CANDLESTICK_BASIC},
    {"candlestick", "milestone", CANDLESTICK_BASIC},
    {"candlestick", "mountain", CANDLESTICK_BASIC},
    {"candlestick", "ohlc", CANDLESTICK_BASIC},
    {"candlestick", "outlined", CANDLESTICK_BASIC},
    {"candlestick", "range", CANDLESTICK_BASIC},
    {"candlestick", "volume", CANDLESTICK_INDICATORS},
    {"chord", "arc", CHORD_ARC},
    {"chord", "basic", CHORD_ARC},
    {"chord", "bipartite", CHORD_BIPARTITE},
    {"chord", "directed", CHORD_ARC},
    {"chord", "mono", CHORD_ARC},
    {"chord", "ribbon", CHORD_ARC},
    {"circle_pack", "basic", CIRCLE_PACK_BASIC},
    {"circle_pack", "bubble", BAR_HEDGEHOG},
    {"circle_pack", "flat", BAR_HEDGEHOG},
    {"circle_pack", "leaf_focus", CIRCLE_PACK_BASIC},
    {"circle_pack", "matrix", CIRCLE_PACK_MATRIX},
    {"circle_pack", "outlined", CIRCLE_PACK_BASIC},
    {"circle_pack", "swarm", CIRCLE_PACK_SWARM},
    {"circos", "basic", CIRCOS_BASIC},
    {"correlogram", "circle", CHORD_ARC},
    {"correlogram", "circle_legend", CHORD_ARC},
    {"correlogram", "ellipse", CHORD_ARC},
    {"correlogram", "heatmap", CHORD_ARC},
    {"correlogram", "mixed", CHORD_ARC},
    {"correlogram", "pie_square", CHORD_ARC},
    {"correlogram", "text", CHORD_ARC},
    {"dendrogram", "bloom", DENDROGRAM_BLOOM},
    {"dendrogram", "compact", DENDROGRAM_BLOOM},
    {"dendrogram", "elegant", DENDROGRAM_BLOOM},
    {"dendrogram", "genealogy", DENDROGRAM_BLOOM},
    {"dendrogram", "horizontal", DENDROGRAM_BLOOM},
    {"dendrogram", "radial", DENDROGRAM_BLOOM},
    {"dendrogram", "triangular", DENDROGRAM_BLOOM},
    {"dendrogram", "vertical", DENDROGRAM_BLOOM},
    {"dumbbell", "arrow", DUMBBELL_ARROW},
    {"dumbbell", "barbell", DUMBBELL_ARROW},
    {"dumbbell", "basic", DUMBBELL_ARROW},
    {"dumbbell", "delta", DUMBBELL_ARROW},
    {"dumbbell", "dotted", DUMBBELL_ARROW},
    {"dumbbell", "glow", DUMBBELL_ARROW},
    {"dumbbell", "ranked", DUMBBELL_ARROW},
    {"eventplot", "basic", EVENTPLOT_BASIC},
    {"eventplot", "connected", EVENTPLOT_BASIC},
    {"eventplot", "density", EVENTPLOT_BASIC},
    {"funnel", "basic", BAR_HEDGEHOG},
    {"funnel", "chevron", BAR_HEDGEHOG},
    {"funnel", "compare", FUNNEL_COMPARE},
    {"funnel", "conversion", BAR_HEDGEHOG},
    {"funnel", "grouped", FUNNEL_GROUPED},
    {"funnel", "inverted", BAR_HEDGEHOG},
    {"funnel", "pyramid", BAR_HEDGEHOG},
    {"funnel", "rounded", BAR_HEDGEHOG},
    {"funnel", "stepped", BAR_HEDGEHOG},
    {"gantt", "basic", GANTT_BASIC},
    {"gantt", "milestone", GANTT_BASIC},
    {"gantt", "progress", GANTT_BASIC},
    {"gauge", "sparkline", GAUGE_SPARKLINE},
    {"heatmap", "annotated", HEATMAP_ANNOTATED},
    {"heatmap", "basic", HEATMAP_ANNOTATED},
    {"heatmap", "bubble", HEATMAP_ANNOTATED},
    {"heatmap", "categorical", HEATMAP_ANNOTATED},
    {"heatmap", "cluster", HEATMAP_ANNOTATED},
    {"heatmap", "confusion", HEATMAP_ANNOTATED},
    {"heatmap", "contour", HEATMAP_ANNOTATED},
    {"heatmap", "correlation", HEATMAP_ANNOTATED},
    {"heatmap", "density", HEATMAP_ANNOTATED},
    {"heatmap", "discrete", HEATMAP_ANNOTATED},
    {"heatmap", "hex_grid", HEATMAP_ANNOTATED},
    {"heatmap", "horizon", HEATMAP_ANNOTATED},
    {"heatmap", "log", HEATMAP_ANNOTATED},
    {"heatmap", "marginal", HEATMAP_ANNOTATED},
    {"heatmap", "moods", HEATMAP_ANNOTATED},
    {"heatmap", "pivot", HEATMAP_ANNOTATED},
    {"heatmap", "polar", HEATMAP_ANNOTATED},
    {"heatmap", "radial_cluster", HEATMAP_ANNOTATED},
    {"heatmap", "temporal", HEATMAP_ANNOTATED},
    {"heatmap", "unequal", HEATMAP_ANNOTATED},
    {"hexbin", "basic", HEXBIN_BASIC},
    {"hexbin", "bloom", HEXBIN_BASIC},
    {"hexbin", "dotted", HEXBIN_BASIC},
    {"hexbin", "highlight", HEXBIN_BASIC},
    {"hexbin", "log_counts", HEXBIN_BASIC},
    {"hexbin", "marginals", HEXBIN_BASIC},
    {"hexbin", "mincnt", HEXBIN_BASIC},
    {"hexbin", "nested", HEXBIN_BASIC},
    {"hexbin", "neural", HEXBIN_BASIC},
    {"hexbin", "outlined", HEXBIN_BASIC},
    {"hexbin", "spaced", HEXBIN_BASIC},
    {"hexbin", "voronoi", HEXBIN_BASIC},
    {"hexbin", "weighted", HEXBIN_BASIC},
    {"histogram", "basic", HISTOGRAM_BASIC},
    {"histogram", "cumulative", HISTOGRAM_BASIC},
    {"histogram", "horizontal", HISTOGRAM_BASIC},
    {"histogram", "normalized", HISTOGRAM_BASIC},
    {"histogram", "overlay", HISTOGRAM_OVERLAY},
    {"histogram", "stacked", HISTOGRAM_OVERLAY},
    {"histogram", "step", HISTOGRAM_BASIC},
    {"hive", "basic", HIVE_BASIC},
    {"hive", "curved", HIVE_BASIC},
    {"hive", "directed", HIVE_BASIC},
    {"hive", "minimal", HIVE_BASIC},
    {"hive", "weighted", HIVE_BASIC},
    {"icicle", "basic", ICICLE_BASIC},
    {"icicle", "gapped", ICICLE_BASIC},
    {"icicle", "horizontal", ICICLE_BASIC},
    {"icicle", "radial", ICICLE_BASIC},
    {"icicle", "rank", ICICLE_BASIC},
    {"kde", "basic", KDE_BASIC},
    {"kde", "contour", KDE_CONTOUR},
    {"kde", "cumulative", KDE_BASIC},
    {"kde", "fill", KDE_BASIC},
    {"kde", "histogram", KDE_BASIC},
    {"kde", "levels", KDE_CONTOUR},
    {"kde", "normalized", KDE_BASIC},
    {"kde", "outline", KDE_BASIC},
    {"kde", "rug", KDE_BASIC},
    {"kde", "stack", KDE_BASIC},
    {"kde", "stepped", KDE_BASIC},
    {"line", "band", LINE_BAND},
    {"line", "basic", BAR_HEDGEHOG},
    {"line", "connected_scatter", LINE_CONNECTED_SCATTER},
    {"line", "dashed", LINE_CONNECTED_SCATTER},
    {"line", "filled", LINE_CONNECTED_SCATTER},
    {"line", "gapped", LINE_CONNECTED_SCATTER},
    {"line", "multi", LINE_MULTI},
    {"line", "sparkline", LINE_SPARKLINE},
    {"line", "spline", BAR_BASIC},
    {"line", "stepped", BAR_BASIC},
    {"lollipop", "basic", LOLLIPOP_BASIC},
    {"lollipop", "circular", LOLLIPOP_BASIC},
    {"lollipop", "cleveland", LOLLIPOP_BASIC},
    {"lollipop", "conditional_color", LOLLIPOP_BASIC},
    {"lollipop", "custom", LOLLIPOP_BASIC},
    {"lollipop", "diverging", LOLLIPOP_BASIC},
    {"lollipop", "duel", LOLLIPOP_BASIC},
    {"lollipop", "office", LOLLIPOP_BASIC},
    {"lollipop", "trend", LOLLIPOP_BASIC},
    {"orbita", "basic", ORBITA_BASIC},
    {"orbita", "bubble", ORBITA_BASIC},
    {"orbita", "classic", ORBITA_BASIC},
    {"orbita", "delta", ORBITA_BASIC},
    {"orbita", "glow", ORBITA_BASIC},
    {"orbita", "minimal", ORBITA_BASIC},
    {"orbita", "trail", ORBITA_BASIC},
    {"parallel", "arc", PARALLEL_ARC},
    {"parallel", "basic", PARALLEL_BASIC},
    {"parallel", "categorical", PARALLEL_CATEGORICAL},
    {"parallel", "chronicle", PARALLEL_CHRONICLE},
    {"parallel", "density", PARALLEL_BASIC},
    {"parallel", "highlight", PARALLEL_BASIC},
    {"parallel", "lineage", PARALLEL_CHRONICLE},
    {"parallel", "ribbon", PARALLEL_ARC},
    {"parallel", "smooth", PARALLEL_BASIC},
    {"parcats", "basic", PARCATS_BASIC},
    {"parcats", "highlight", PARCATS_BASIC},
    {"pie", "basic", BAR_HEDGEHOG},
    {"pie", "donut", BAR_HEDGEHOG},
    {"pie", "exploded", BAR_BASIC},
    {"pie", "kpi", BAR_HEDGEHOG},
    {"pie", "nested", PIE_NESTED},
    {"pie", "nightingale", BAR_HEDGEHOG},
    {"pie", "pattern", BAR_HEDGEHOG},
    {"pie", "proportional", PIE_PROPORTIONAL},
    {"pie", "semi", BAR_HEDGEHOG},
    {"pie", "subplots", PIE_SUBPLOTS},
    {"pie", "waffle", BAR_HEDGEHOG},
    {"plot_web", "radial", PLOT_WEB_RADIAL},
    {"plot_web", "scatter", PLOT_WEB_RADIAL},
    {"pulse", "dot", BAR_HEDGEHOG},
    {"pulse", "filled", BAR_HEDGEHOG},
    {"pulse", "outlined", BAR_HEDGEHOG},
    {"pulse", "radial", BAR_HEDGEHOG},
    {"pulse", "wave", BAR_HEDGEHOG},
    {"radar", "band", RADAR_BAND},
    {"radar", "basic", RADAR_BASIC},
    {"radar", "dashed", RADAR_BASIC},
    {"radar", "filled", RADAR_BASIC},
    {"radar", "lines", RADAR_BASIC},
    {"radar", "markers", RADAR_BASIC},
    {"radar", "petal", RADAR_BASIC},
    {"radar", "polar_bar", RADAR_BAND},
    {"radar", "stacked", RADAR_BAND},
    {"ridgeline", "basic", RIDGELINE_BASIC},
    {"ridgeline", "heatmap", RIDGELINE_BASIC},
    {"ridgeline", "lines", RIDGELINE_BASIC},
    {"ridgeline", "mean", RIDGELINE_BASIC},
    {"ridgeline", "quartiles", RIDGELINE_BASIC},
    {"ridgeline", "rug", RIDGELINE_BASIC},
    {"ridgeline", "spaced", RIDGELINE_BASIC},
    {"sankey", "basic", ARC_DIAGRAM_BASIC},
    {"sankey", "beacon", SANKEY_BEACON},
    {"sankey", "gapped", ARC_DIAGRAM_BASIC},
    {"sankey", "hourglass", SANKEY_BEACON},
    {"sankey", "matrix", ARC_DIAGRAM_BASIC},
    {"sankey", "minimal", ARC_DIAGRAM_BASIC},
    {"sankey", "ribbon", ARC_DIAGRAM_BASIC},
    {"scatter", "basic", SCATTER_BASIC},
    {"scatter", "categorical", SCATTER_CATEGORICAL},
    {"scatter", "continuous_hue", SCATTER_CONTINUOUS_HUE},
    {"scatter", "dual_style", SCATTER_DUAL_STYLE},
    {"scatter", "facet", SCATTER_FACET},
    {"scatter", "labeled", SCATTER_LABELED},
    {"scatter", "regression", SCATTER_LABELED},
    {"scatter", "residual", SCATTER_RESIDUAL},
    {"scatter", "rug", SCATTER_BASIC},
    {"scatter", "sized", SCATTER_SIZED},
    {"scatter", "symbols", SCATTER_SYMBOLS},
    {"scatter", "wide_form", SCATTER_WIDE_FORM},
    {"scatterternary", "basic", SCATTERTERNARY_BASIC},
    {"scatterternary", "bubble", SCATTERTERNARY_BUBBLE},
    {"scatterternary", "labeled", SCATTERTERNARY_LABELED},
    {"slope", "basic", SLOPE_BASIC},
    {"slope", "bumps", SLOPE_BASIC},
    {"slope", "curved", SLOPE_BASIC},
    {"slope", "diverging", SLOPE_BASIC},
    {"slope", "highlighted", SLOPE_BASIC},
    {"slope", "monochrome", SLOPE_BASIC},
    {"slope", "stepped", SLOPE_BASIC},
    {"slope", "thick", SLOPE_BASIC},
    {"splom", "basic", RADAR_BASIC},
    {"splom", "correlation", RADAR_BASIC},
    {"splom", "density", RADAR_BASIC},
    {"splom", "regression", RADAR_BASIC},
    {"stackplot", "basic", AREA_BASIC},
    {"stackplot", "normalized", STACKPLOT_NORMALIZED},
    {"stackplot", "radial", STACKPLOT_NORMALIZED},
    {"stackplot", "ribbon", AREA_BASIC},
    {"stackplot", "streamgraph", AREA_BASIC},
    {"sunburst", "basic", ICICLE_BASIC},
    {"sunburst", "depth_fade", ICICLE_BASIC},
    {"sunburst", "donut", ICICLE_BASIC},
    {"sunburst", "gapped", ICICLE_BASIC},
    {"sunburst", "mono", ICICLE_BASIC},
    {"sunburst", "outlined", ICICLE_BASIC},
    {"sunburst", "zoomable", CIRCLE_PACK_BASIC},
    {"treemap", "basic", TREEMAP_BASIC},
    {"treemap", "flat", TREEMAP_BASIC},
    {"treemap", "gapped", TREEMAP_BASIC},
    {"treemap", "heat", TREEMAP_BASIC},
    {"treemap", "mono", TREEMAP_BASIC},
    {"treemap", "nested", TREEMAP_BASIC},
    {"treemap", "outlined", TREEMAP_BASIC},
    {"treemap", "trend", TREEMAP_TREND},
    {"treemap", "voronoi", TREEMAP_VORONOI},
    {"venn", "basic", BAR_HEDGEHOG},
    {"venn", "euler", BAR_HEDGEHOG},
    {"venn", "exclusive", BAR_HEDGEHOG},
    {"venn", "filled", BAR_HEDGEHOG},
    {"venn", "minimal", BAR_HEDGEHOG},
    {"violin", "basic", BAR_HEDGEHOG},
    {"violin", "box", BAR_HEDGEHOG},
    {"violin", "half", BAR_HEDGEHOG},
    {"violin", "horizontal", BAR_HEDGEHOG},
    {"violin", "mean", BAR_HEDGEHOG},
    {"violin", "points", BAR_HEDGEHOG},
    {"violin", "quartile", BAR_HEDGEHOG},
    {"violin", "split", BAR_HEDGEHOG},
    {"violin", "strip", BAR_HEDGEHOG},
    {"violin", "with_box", BAR_HEDGEHOG},
    {"waterfall", "arrowed", BAR_HEDGEHOG},
    {"waterfall", "basic", BAR_HEDGEHOG},
    {"waterfall", "delta", BAR_HEDGEHOG},
    {"waterfall", "horizontal", BAR_HEDGEHOG},
    {"waterfall", "lollipop", BAR_HEDGEHOG},
    {"waterfall", "stepped", BAR_HEDGEHOG},
    {"waterfall", "trend", BAR_HEDGEHOG},
    {"wordcloud", "basic", WORDCLOUD_BASIC},
    {"wordcloud", "bubble", WORDCLOUD_BASIC},
    {"wordcloud", "context", WORDCLOUD_BASIC},
    {"wordcloud", "cosmos", WORDCLOUD_BASIC},
    {"wordcloud", "image", WORDCLOUD_BASIC},
    {"wordcloud", "labelmap", WORDCLOUD_BASIC},
    {"wordcloud", "network", WORDCLOUD_BASIC},
    {"wordcloud", "neuron", WORDCLOUD_BASIC},
    {"wordcloud", "shape", WORDCLOUD_BASIC},
};

// clang-format on
}  // namespace

// Returns a view of the constant table itself, without copying. The table has static storage, so
// the span stays valid for the whole run, and unlike `REQUIRED_PARAMS` it does not depend on the
// installed rows.
std::span<const ParamRow> TRUE_REQUIRED_PARAMS() { return ROWS; }

}  // namespace tarn::required_params
