// The data parameters without which each chart variant draws nothing
// meaningful, for every chart that has such parameters. 3D charts, facets,
// joint plots and the variants that draw something from any input have no
// row. The table is complete: it does not grow with the families.
#include "bindings/catalogues/required_params.h"

namespace tarn::required_params {

namespace {

using Names = std::string_view;

constexpr Names kArcDiagramBasic[] = {"labels", "edges_i", "edges_j", "edges_w"};
constexpr Names kAreaBasic[] = {"series", "x_labels"};
constexpr Names kBarBasic[] = {"values", "labels"};
constexpr Names kBarDistribution[] = {"labels", "series"};
constexpr Names kBarDiverging[] = {"series", "values", "labels", "labels", "error_low", "error_high", "overlay_line"};
constexpr Names kBarHedgehog[] = {"labels", "values"};
constexpr Names kBarMarimekko[] = {"labels", "series", "widths"};
constexpr Names kBarMulticategory[] = {"labels", "series", "super_categories", "values"};
constexpr Names kBarRadialFlow[] = {"labels", "values", "offset_groups", "super_categories"};
constexpr Names kBoxplotGrouped[] = {"labels", "series", "series_names", "values"};
constexpr Names kBubbleBasic[] = {"x", "y", "labels", "sizes"};
constexpr Names kBubbleBurst[] = {"x", "sizes", "color_groups", "x_categories", "color_values", "labels", "y"};
constexpr Names kBubbleCategorical[] = {"color_groups", "x", "y", "sizes"};
constexpr Names kBubbleLabeled[] = {"color_groups", "x", "y", "labels", "sizes"};
constexpr Names kBubbleNegative[] = {"x", "y", "sizes", "labels"};
constexpr Names kBubbleSplit[] = {"y_categories", "color_groups", "sizes", "x_categories", "y", "x"};
constexpr Names kBulletBasic[] = {"labels", "values", "targets", "max_vals"};
constexpr Names kCandlestickBasic[] = {"open", "high", "low", "close", "labels", "volume"};
constexpr Names kCandlestickIndicators[] = {"volume", "open", "high", "low", "close", "labels"};
constexpr Names kChordArc[] = {"labels", "matrix"};
constexpr Names kChordBipartite[] = {"labels", "axes", "categories", "edges_i", "edges_j", "labels", "matrix"};
constexpr Names kCirclePackBasic[] = {"parents", "values", "labels"};
constexpr Names kCirclePackMatrix[] = {"parents", "categories", "values", "categories2", "symbols", "labels", "color_values"};
constexpr Names kCirclePackSwarm[] = {"labels", "parents", "values"};
constexpr Names kCircosBasic[] = {"labels", "categories", "axes", "matrix", "bar_series", "edges_i", "edges_j"};
constexpr Names kDendrogramBloom[] = {"matrix", "labels", "parents"};
constexpr Names kDumbbellArrow[] = {"start", "end", "labels"};
constexpr Names kEventplotBasic[] = {"x", "categories"};
constexpr Names kFunnelCompare[] = {"series_names", "category_series", "labels", "values"};
constexpr Names kFunnelGrouped[] = {"labels", "series_names", "values"};
constexpr Names kGanttBasic[] = {"start", "end", "labels", "categories", "color_values"};
constexpr Names kGaugeSparkline[] = {"history"};
constexpr Names kHeatmapAnnotated[] = {"labels", "col_labels", "matrix"};
constexpr Names kHexbinBasic[] = {"x", "y", "values"};
constexpr Names kHistogramBasic[] = {"values"};
constexpr Names kHistogramOverlay[] = {"values", "color_groups"};
constexpr Names kHiveBasic[] = {"axes", "categories", "labels", "values", "edges_i", "edges_j", "edges_w"};
constexpr Names kIcicleBasic[] = {"values", "parents", "labels"};
constexpr Names kKdeBasic[] = {"categories"};
constexpr Names kKdeContour[] = {"categories", "y_series", "y"};
constexpr Names kLineBand[] = {"series_names", "x_labels"};
constexpr Names kLineConnectedScatter[] = {"series_names", "x_labels", "values", "labels"};
constexpr Names kLineMulti[] = {"x_labels", "series_names"};
constexpr Names kLineSparkline[] = {"series_names", "values"};
constexpr Names kLollipopBasic[] = {"labels", "values", "color_groups"};
constexpr Names kOrbitaBasic[] = {"series_names", "labels", "matrix"};
constexpr Names kParallelArc[] = {"axes", "series", "series_names"};
constexpr Names kParallelBasic[] = {"series", "series_names", "axes"};
constexpr Names kParallelCategorical[] = {"category_indices", "series", "series_names", "axes"};
constexpr Names kParallelChronicle[] = {"series_names", "series", "axes"};
constexpr Names kParcatsBasic[] = {"axes", "category_series"};
constexpr Names kPieNested[] = {"labels", "values", "secondary_values", "secondary_labels"};
constexpr Names kPieProportional[] = {"labels", "values", "series", "subplot_titles", "secondary_values", "secondary_labels"};
constexpr Names kPieSubplots[] = {"series", "labels", "subplot_titles", "values"};
constexpr Names kPlotWebRadial[] = {"x", "y", "labels", "groups", "sizes"};
constexpr Names kRadarBand[] = {"series", "axes"};
constexpr Names kRadarBasic[] = {"axes", "series"};
constexpr Names kRidgelineBasic[] = {"priority", "values", "categories"};
constexpr Names kSankeyBeacon[] = {"edges_i", "edges_j", "edges_w", "labels"};
constexpr Names kScatterBasic[] = {"x", "y", "labels"};
constexpr Names kScatterCategorical[] = {"categories", "x", "y"};
constexpr Names kScatterContinuousHue[] = {"color_values", "x", "y"};
constexpr Names kScatterDualStyle[] = {"categories", "categories2", "x", "y"};
constexpr Names kScatterFacet[] = {"x", "y", "categories"};
constexpr Names kScatterLabeled[] = {"categories", "x", "y", "labels"};
constexpr Names kScatterResidual[] = {"x", "y"};
constexpr Names kScatterSized[] = {"color_values", "x", "y", "labels"};
constexpr Names kScatterSymbols[] = {"categories", "x", "y", "symbols"};
constexpr Names kScatterWideForm[] = {"series_names", "x", "y"};
constexpr Names kScatterternaryBasic[] = {"x", "y", "z"};
constexpr Names kScatterternaryBubble[] = {"color_values", "x", "y", "z"};
constexpr Names kScatterternaryLabeled[] = {"x", "y", "z", "labels"};
constexpr Names kSlopeBasic[] = {"left", "right", "labels"};
constexpr Names kStackplotNormalized[] = {"x_labels", "series"};
constexpr Names kTreemapBasic[] = {"labels", "values", "parents"};
constexpr Names kTreemapTrend[] = {"comparisons", "labels", "values", "parents"};
constexpr Names kTreemapVoronoi[] = {"labels", "parents", "values", "categories", "categories2"};
constexpr Names kWordcloudBasic[] = {"words", "values"};

constexpr ParamRow kRows[] = {
    {"arc_diagram", "basic", kArcDiagramBasic},
    {"arc_diagram", "bilateral", kArcDiagramBasic},
    {"arc_diagram", "directed", kArcDiagramBasic},
    {"arc_diagram", "minimal", kArcDiagramBasic},
    {"arc_diagram", "weighted", kArcDiagramBasic},
    {"area", "basic", kAreaBasic},
    {"area", "gradient", kAreaBasic},
    {"area", "percent", kAreaBasic},
    {"area", "ribbon", kAreaBasic},
    {"area", "spline", kAreaBasic},
    {"area", "stacked", kAreaBasic},
    {"area", "step", kAreaBasic},
    {"area", "wave", kAreaBasic},
    {"bar", "basic", kBarBasic},
    {"bar", "distribution", kBarDistribution},
    {"bar", "diverging", kBarDiverging},
    {"bar", "grouped", kBarDistribution},
    {"bar", "grouped_stacked", kBarDistribution},
    {"bar", "hedgehog", kBarHedgehog},
    {"bar", "horizontal", kBarBasic},
    {"bar", "marimekko", kBarMarimekko},
    {"bar", "multicategory", kBarMulticategory},
    {"bar", "pictogram", kBarBasic},
    {"bar", "population_pyramid", kBarDistribution},
    {"bar", "radial_flow", kBarRadialFlow},
    {"bar", "relative", kBarDistribution},
    {"bar", "stacked", kBarDistribution},
    {"boxplot", "basic", kBarHedgehog},
    {"boxplot", "grouped", kBoxplotGrouped},
    {"boxplot", "horizontal", kBarHedgehog},
    {"boxplot", "letter_value", kBarHedgehog},
    {"boxplot", "strip", kBarHedgehog},
    {"boxplot", "swarm", kBarHedgehog},
    {"boxplot", "violin", kBarHedgehog},
    {"bubble", "basic", kBubbleBasic},
    {"bubble", "burst", kBubbleBurst},
    {"bubble", "categorical", kBubbleCategorical},
    {"bubble", "labeled", kBubbleLabeled},
    {"bubble", "negative", kBubbleNegative},
    {"bubble", "outlined", kBubbleLabeled},
    {"bubble", "radial_rows", kBubbleBurst},
    {"bubble", "split", kBubbleSplit},
    {"bullet", "basic", kBulletBasic},
    {"bullet", "compare", kBulletBasic},
    {"bullet", "dot", kBulletBasic},
    {"bullet", "minimal", kBulletBasic},
    {"bullet", "progress", kBulletBasic},
    {"bullet", "segmented", kBulletBasic},
    {"bullet", "stacked", kBulletBasic},
    {"bullet", "thermo", kBulletBasic},
    {"candlestick", "basic", kCandlestickBasic},
    {"candlestick", "heikin", kCandlestickBasic},
    {"candlestick", "hollow", kCandlestickBasic},
    {"candlestick", "indicators", kCandlestickIndicators},
    {"candlestick", "line", kCandlestickBasic},
    {"candlestick", "milestone", kCandlestickBasic},
    {"candlestick", "mountain", kCandlestickBasic},
    {"candlestick", "ohlc", kCandlestickBasic},
    {"candlestick", "outlined", kCandlestickBasic},
    {"candlestick", "range", kCandlestickBasic},
    {"candlestick", "volume", kCandlestickIndicators},
    {"chord", "arc", kChordArc},
    {"chord", "basic", kChordArc},
    {"chord", "bipartite", kChordBipartite},
    {"chord", "directed", kChordArc},
    {"chord", "mono", kChordArc},
    {"chord", "ribbon", kChordArc},
    {"circle_pack", "basic", kCirclePackBasic},
    {"circle_pack", "bubble", kBarHedgehog},
    {"circle_pack", "flat", kBarHedgehog},
    {"circle_pack", "leaf_focus", kCirclePackBasic},
    {"circle_pack", "matrix", kCirclePackMatrix},
    {"circle_pack", "outlined", kCirclePackBasic},
    {"circle_pack", "swarm", kCirclePackSwarm},
    {"circos", "basic", kCircosBasic},
    {"correlogram", "circle", kChordArc},
    {"correlogram", "circle_legend", kChordArc},
    {"correlogram", "ellipse", kChordArc},
    {"correlogram", "heatmap", kChordArc},
    {"correlogram", "mixed", kChordArc},
    {"correlogram", "pie_square", kChordArc},
    {"correlogram", "text", kChordArc},
    {"dendrogram", "bloom", kDendrogramBloom},
    {"dendrogram", "compact", kDendrogramBloom},
    {"dendrogram", "elegant", kDendrogramBloom},
    {"dendrogram", "genealogy", kDendrogramBloom},
    {"dendrogram", "horizontal", kDendrogramBloom},
    {"dendrogram", "radial", kDendrogramBloom},
    {"dendrogram", "triangular", kDendrogramBloom},
    {"dendrogram", "vertical", kDendrogramBloom},
    {"dumbbell", "arrow", kDumbbellArrow},
    {"dumbbell", "barbell", kDumbbellArrow},
    {"dumbbell", "basic", kDumbbellArrow},
    {"dumbbell", "delta", kDumbbellArrow},
    {"dumbbell", "dotted", kDumbbellArrow},
    {"dumbbell", "glow", kDumbbellArrow},
    {"dumbbell", "ranked", kDumbbellArrow},
    {"eventplot", "basic", kEventplotBasic},
    {"eventplot", "connected", kEventplotBasic},
    {"eventplot", "density", kEventplotBasic},
    {"funnel", "basic", kBarHedgehog},
    {"funnel", "chevron", kBarHedgehog},
    {"funnel", "compare", kFunnelCompare},
    {"funnel", "conversion", kBarHedgehog},
    {"funnel", "grouped", kFunnelGrouped},
    {"funnel", "inverted", kBarHedgehog},
    {"funnel", "pyramid", kBarHedgehog},
    {"funnel", "rounded", kBarHedgehog},
    {"funnel", "stepped", kBarHedgehog},
    {"gantt", "basic", kGanttBasic},
    {"gantt", "milestone", kGanttBasic},
    {"gantt", "progress", kGanttBasic},
    {"gauge", "sparkline", kGaugeSparkline},
    {"heatmap", "annotated", kHeatmapAnnotated},
    {"heatmap", "basic", kHeatmapAnnotated},
    {"heatmap", "bubble", kHeatmapAnnotated},
    {"heatmap", "categorical", kHeatmapAnnotated},
    {"heatmap", "cluster", kHeatmapAnnotated},
    {"heatmap", "confusion", kHeatmapAnnotated},
    {"heatmap", "contour", kHeatmapAnnotated},
    {"heatmap", "correlation", kHeatmapAnnotated},
    {"heatmap", "density", kHeatmapAnnotated},
    {"heatmap", "discrete", kHeatmapAnnotated},
    {"heatmap", "hex_grid", kHeatmapAnnotated},
    {"heatmap", "horizon", kHeatmapAnnotated},
    {"heatmap", "log", kHeatmapAnnotated},
    {"heatmap", "marginal", kHeatmapAnnotated},
    {"heatmap", "moods", kHeatmapAnnotated},
    {"heatmap", "pivot", kHeatmapAnnotated},
    {"heatmap", "polar", kHeatmapAnnotated},
    {"heatmap", "radial_cluster", kHeatmapAnnotated},
    {"heatmap", "temporal", kHeatmapAnnotated},
    {"heatmap", "unequal", kHeatmapAnnotated},
    {"hexbin", "basic", kHexbinBasic},
    {"hexbin", "bloom", kHexbinBasic},
    {"hexbin", "dotted", kHexbinBasic},
    {"hexbin", "highlight", kHexbinBasic},
    {"hexbin", "log_counts", kHexbinBasic},
    {"hexbin", "marginals", kHexbinBasic},
    {"hexbin", "mincnt", kHexbinBasic},
    {"hexbin", "nested", kHexbinBasic},
    {"hexbin", "neural", kHexbinBasic},
    {"hexbin", "outlined", kHexbinBasic},
    {"hexbin", "spaced", kHexbinBasic},
    {"hexbin", "voronoi", kHexbinBasic},
    {"hexbin", "weighted", kHexbinBasic},
    {"histogram", "basic", kHistogramBasic},
    {"histogram", "cumulative", kHistogramBasic},
    {"histogram", "horizontal", kHistogramBasic},
    {"histogram", "normalized", kHistogramBasic},
    {"histogram", "overlay", kHistogramOverlay},
    {"histogram", "stacked", kHistogramOverlay},
    {"histogram", "step", kHistogramBasic},
    {"hive", "basic", kHiveBasic},
    {"hive", "curved", kHiveBasic},
    {"hive", "directed", kHiveBasic},
    {"hive", "minimal", kHiveBasic},
    {"hive", "weighted", kHiveBasic},
    {"icicle", "basic", kIcicleBasic},
    {"icicle", "gapped", kIcicleBasic},
    {"icicle", "horizontal", kIcicleBasic},
    {"icicle", "radial", kIcicleBasic},
    {"icicle", "rank", kIcicleBasic},
    {"kde", "basic", kKdeBasic},
    {"kde", "contour", kKdeContour},
    {"kde", "cumulative", kKdeBasic},
    {"kde", "fill", kKdeBasic},
    {"kde", "histogram", kKdeBasic},
    {"kde", "levels", kKdeContour},
    {"kde", "normalized", kKdeBasic},
    {"kde", "outline", kKdeBasic},
    {"kde", "rug", kKdeBasic},
    {"kde", "stack", kKdeBasic},
    {"kde", "stepped", kKdeBasic},
    {"line", "band", kLineBand},
    {"line", "basic", kBarHedgehog},
    {"line", "connected_scatter", kLineConnectedScatter},
    {"line", "dashed", kLineConnectedScatter},
    {"line", "filled", kLineConnectedScatter},
    {"line", "gapped", kLineConnectedScatter},
    {"line", "multi", kLineMulti},
    {"line", "sparkline", kLineSparkline},
    {"line", "spline", kBarBasic},
    {"line", "stepped", kBarBasic},
    {"lollipop", "basic", kLollipopBasic},
    {"lollipop", "circular", kLollipopBasic},
    {"lollipop", "cleveland", kLollipopBasic},
    {"lollipop", "conditional_color", kLollipopBasic},
    {"lollipop", "custom", kLollipopBasic},
    {"lollipop", "diverging", kLollipopBasic},
    {"lollipop", "duel", kLollipopBasic},
    {"lollipop", "office", kLollipopBasic},
    {"lollipop", "trend", kLollipopBasic},
    {"orbita", "basic", kOrbitaBasic},
    {"orbita", "bubble", kOrbitaBasic},
    {"orbita", "classic", kOrbitaBasic},
    {"orbita", "delta", kOrbitaBasic},
    {"orbita", "glow", kOrbitaBasic},
    {"orbita", "minimal", kOrbitaBasic},
    {"orbita", "trail", kOrbitaBasic},
    {"parallel", "arc", kParallelArc},
    {"parallel", "basic", kParallelBasic},
    {"parallel", "categorical", kParallelCategorical},
    {"parallel", "chronicle", kParallelChronicle},
    {"parallel", "density", kParallelBasic},
    {"parallel", "highlight", kParallelBasic},
    {"parallel", "lineage", kParallelChronicle},
    {"parallel", "ribbon", kParallelArc},
    {"parallel", "smooth", kParallelBasic},
    {"parcats", "basic", kParcatsBasic},
    {"parcats", "highlight", kParcatsBasic},
    {"pie", "basic", kBarHedgehog},
    {"pie", "donut", kBarHedgehog},
    {"pie", "exploded", kBarBasic},
    {"pie", "kpi", kBarHedgehog},
    {"pie", "nested", kPieNested},
    {"pie", "nightingale", kBarHedgehog},
    {"pie", "pattern", kBarHedgehog},
    {"pie", "proportional", kPieProportional},
    {"pie", "semi", kBarHedgehog},
    {"pie", "subplots", kPieSubplots},
    {"pie", "waffle", kBarHedgehog},
    {"plot_web", "radial", kPlotWebRadial},
    {"plot_web", "scatter", kPlotWebRadial},
    {"pulse", "dot", kBarHedgehog},
    {"pulse", "filled", kBarHedgehog},
    {"pulse", "outlined", kBarHedgehog},
    {"pulse", "radial", kBarHedgehog},
    {"pulse", "wave", kBarHedgehog},
    {"radar", "band", kRadarBand},
    {"radar", "basic", kRadarBasic},
    {"radar", "dashed", kRadarBasic},
    {"radar", "filled", kRadarBasic},
    {"radar", "lines", kRadarBasic},
    {"radar", "markers", kRadarBasic},
    {"radar", "petal", kRadarBasic},
    {"radar", "polar_bar", kRadarBand},
    {"radar", "stacked", kRadarBand},
    {"ridgeline", "basic", kRidgelineBasic},
    {"ridgeline", "heatmap", kRidgelineBasic},
    {"ridgeline", "lines", kRidgelineBasic},
    {"ridgeline", "mean", kRidgelineBasic},
    {"ridgeline", "quartiles", kRidgelineBasic},
    {"ridgeline", "rug", kRidgelineBasic},
    {"ridgeline", "spaced", kRidgelineBasic},
    {"sankey", "basic", kArcDiagramBasic},
    {"sankey", "beacon", kSankeyBeacon},
    {"sankey", "gapped", kArcDiagramBasic},
    {"sankey", "hourglass", kSankeyBeacon},
    {"sankey", "matrix", kArcDiagramBasic},
    {"sankey", "minimal", kArcDiagramBasic},
    {"sankey", "ribbon", kArcDiagramBasic},
    {"scatter", "basic", kScatterBasic},
    {"scatter", "categorical", kScatterCategorical},
    {"scatter", "continuous_hue", kScatterContinuousHue},
    {"scatter", "dual_style", kScatterDualStyle},
    {"scatter", "facet", kScatterFacet},
    {"scatter", "labeled", kScatterLabeled},
    {"scatter", "regression", kScatterLabeled},
    {"scatter", "residual", kScatterResidual},
    {"scatter", "rug", kScatterBasic},
    {"scatter", "sized", kScatterSized},
    {"scatter", "symbols", kScatterSymbols},
    {"scatter", "wide_form", kScatterWideForm},
    {"scatterternary", "basic", kScatterternaryBasic},
    {"scatterternary", "bubble", kScatterternaryBubble},
    {"scatterternary", "labeled", kScatterternaryLabeled},
    {"slope", "basic", kSlopeBasic},
    {"slope", "bumps", kSlopeBasic},
    {"slope", "curved", kSlopeBasic},
    {"slope", "diverging", kSlopeBasic},
    {"slope", "highlighted", kSlopeBasic},
    {"slope", "monochrome", kSlopeBasic},
    {"slope", "stepped", kSlopeBasic},
    {"slope", "thick", kSlopeBasic},
    {"splom", "basic", kRadarBasic},
    {"splom", "correlation", kRadarBasic},
    {"splom", "density", kRadarBasic},
    {"splom", "regression", kRadarBasic},
    {"stackplot", "basic", kAreaBasic},
    {"stackplot", "normalized", kStackplotNormalized},
    {"stackplot", "radial", kStackplotNormalized},
    {"stackplot", "ribbon", kAreaBasic},
    {"stackplot", "streamgraph", kAreaBasic},
    {"sunburst", "basic", kIcicleBasic},
    {"sunburst", "depth_fade", kIcicleBasic},
    {"sunburst", "donut", kIcicleBasic},
    {"sunburst", "gapped", kIcicleBasic},
    {"sunburst", "mono", kIcicleBasic},
    {"sunburst", "outlined", kIcicleBasic},
    {"sunburst", "zoomable", kCirclePackBasic},
    {"treemap", "basic", kTreemapBasic},
    {"treemap", "flat", kTreemapBasic},
    {"treemap", "gapped", kTreemapBasic},
    {"treemap", "heat", kTreemapBasic},
    {"treemap", "mono", kTreemapBasic},
    {"treemap", "nested", kTreemapBasic},
    {"treemap", "outlined", kTreemapBasic},
    {"treemap", "trend", kTreemapTrend},
    {"treemap", "voronoi", kTreemapVoronoi},
    {"venn", "basic", kBarHedgehog},
    {"venn", "euler", kBarHedgehog},
    {"venn", "exclusive", kBarHedgehog},
    {"venn", "filled", kBarHedgehog},
    {"venn", "minimal", kBarHedgehog},
    {"violin", "basic", kBarHedgehog},
    {"violin", "box", kBarHedgehog},
    {"violin", "half", kBarHedgehog},
    {"violin", "horizontal", kBarHedgehog},
    {"violin", "mean", kBarHedgehog},
    {"violin", "points", kBarHedgehog},
    {"violin", "quartile", kBarHedgehog},
    {"violin", "split", kBarHedgehog},
    {"violin", "strip", kBarHedgehog},
    {"violin", "with_box", kBarHedgehog},
    {"waterfall", "arrowed", kBarHedgehog},
    {"waterfall", "basic", kBarHedgehog},
    {"waterfall", "delta", kBarHedgehog},
    {"waterfall", "horizontal", kBarHedgehog},
    {"waterfall", "lollipop", kBarHedgehog},
    {"waterfall", "stepped", kBarHedgehog},
    {"waterfall", "trend", kBarHedgehog},
    {"wordcloud", "basic", kWordcloudBasic},
    {"wordcloud", "bubble", kWordcloudBasic},
    {"wordcloud", "context", kWordcloudBasic},
    {"wordcloud", "cosmos", kWordcloudBasic},
    {"wordcloud", "image", kWordcloudBasic},
    {"wordcloud", "labelmap", kWordcloudBasic},
    {"wordcloud", "network", kWordcloudBasic},
    {"wordcloud", "neuron", kWordcloudBasic},
    {"wordcloud", "shape", kWordcloudBasic},
};

}  // namespace

std::span<const ParamRow> TRUE_REQUIRED_PARAMS() { return kRows; }

}  // namespace tarn::required_params
