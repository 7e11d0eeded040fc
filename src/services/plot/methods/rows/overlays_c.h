// Rows of the analytic overlays that draw lines, thin point marks, mark
// notable values, cluster, emphasise and dim. Included by the method table
// only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "services/plot/apply/overlay_detect.h"
#include "services/plot/apply/overlay_downsample.h"
#include "services/plot/apply/overlay_emphasis.h"
#include "services/plot/apply/overlay_trace.h"
#include "services/plot/methods/frame.h"
#include "services/records/records.h"

namespace tarn::methods::overlays_c {

using records::FnDoc;
using records::ParamDoc;
using SV = std::string_view;

// CATEGORY and CHART_PAGE are shared by each row of ROWS, so changing either one moves the whole
// group of methods to another category or documentation page.
inline constexpr SV CATEGORY = "chart_method";
inline constexpr SV CHART_PAGE = "charts/chart.md";

// The adapters take the page text by value and move it into the apply call, so a chain of overlays
// hands one string along. The numbers given to `a` are parameter positions and must follow the
// order of the matching _P and _C tables; reordering a table without its adapter would feed values
// to the wrong field.
inline std::string trace(std::string p, const Args& a) {
    // TraceLine is filled by position, so this list has to follow the field order of that struct.
    // Color, dash and width travel as optionals, which leaves the handling of a missing one to
    // apply_trace. The values slot starts as nullopt and is set on the next line only if there is
    // something to set.
    apply::TraceLine line{a.f(0), a.f(1), a.f(2), a.f(3), a.opt_s(4), a.opt_s(5), a.opt_f(6), a.b(7), std::nullopt};
    // The list is fetched only after has(8) confirms it, so nullopt keeps meaning that no polyline
    // was asked for. A list that is present but empty would still engage the optional, which is a
    // different state from nullopt.
    if (a.has(8)) line.values = a.floats(8);
    return apply::apply_trace(std::move(p), line);
}
inline std::string downsample(std::string p, const Args& a) { return apply::apply_downsample(std::move(p), a.u(0)); }
// This is a template because ROWS needs two instances: one over std::string for the plain call and
// one over html::Page, which is wrapped by as_step. The body must therefore compile for both types
// and return the same type it received.
template <class P>
inline P outliers(P p, const Args& a) {
    // Python callers give the threshold first and the color second, while apply_outliers takes the
    // color before the threshold. That is why position 1 is passed ahead of position 0.
    return apply::apply_outliers(std::move(p), a.s(1), a.f(0));
}
inline std::string change_points(std::string p, const Args& a) {
    // The same swap as in outliers applies here: the marker color sits at position 1 and the
    // threshold at position 0, but the color goes first into the apply call.
    return apply::apply_change_points(std::move(p), a.s(1), a.f(0));
}
inline std::string turning_points(std::string p, const Args& a) {
    // Both arguments are colors, so the compiler cannot catch an exchange. Position 0 has to stay
    // the peak color and position 1 the trough color, as TURNING_P declares them.
    return apply::apply_turning_points(std::move(p), a.s(0), a.s(1));
}
inline std::string threshold_crossings(std::string p, const Args& a) {
    // The threshold comes first in Python but last in this call. The two colors keep their order,
    // upward before downward, and exchanging them would compile and silently reverse their meaning
    // on the chart.
    return apply::apply_threshold_crossings(std::move(p), a.s(1), a.s(2), a.f(0));
}
// Instantiated for std::string and html::Page, like outliers, because its row also offers a step.
template <class P>
inline P pareto_marker(P p, const Args& a) {
    return apply::apply_pareto_marker(std::move(p), a.s(1), a.f(0));
}
// The neighborhood size goes ahead of the distance in the apply call, the reverse of the order in
// CLUSTER_P. Both are numbers, so an accidental exchange could convert without an error and only
// show up as wrong clusters.
template <class P>
inline P cluster(P p, const Args& a) { return apply::apply_cluster(std::move(p), a.u(1), a.f(0)); }
template <class P>
inline P highlight(P p, const Args& a) {
    // The table gives None as the default color, and the real fallback is chosen here through
    // value_or. A change to HIGHLIGHT_COLOR therefore needs the same change in both language texts
    // of HIGHLIGHT_P, which spell the default out.
    return apply::apply_highlight(std::move(p), a.u(0), a.opt_s(1).value_or(apply::HIGHLIGHT_COLOR));
}
inline std::string highlight_group(std::string p, const Args& a) {
    // The dim level is a plain float here, with no None form, unlike the opacity of dim_others.
    // HL_GROUP_P declares it as "float" for the same reason.
    return apply::apply_highlight_group(std::move(p), a.strs(0), a.f(1));
}
inline std::string dim_others(std::string p, const Args& a) {
    // An opacity of None stays an empty optional on its way down, so apply_dim_others is the one
    // that settles what it means. The 0.2 in DIM_OTHERS_C covers only the case where the argument
    // is left out.
    return apply::apply_dim_others(std::move(p), a.uints(0), a.opt_f(1));
}
inline std::string desaturate(std::string p, const Args& a) {
    // The optional separates two requests: nullopt means no index list was given, which the row
    // documents as acting on all elements, while an engaged span names particular ones. A span
    // does not own its numbers, so the storage behind it has to stay alive until apply_desaturate
    // returns.
    std::optional<std::span<const std::uint64_t>> indices;
    if (a.has(0)) indices = a.uints(0);
    return apply::apply_desaturate(std::move(p), indices, a.f(1));
}
inline std::string dim_above(std::string p, const Args& a) {
    // The threshold and opacity are passed in their Python order, without the swap that the
    // detection overlays need. dim_below has the same shape, which lets both rows share DIM_C.
    return apply::apply_dim_above(std::move(p), a.f(0), a.opt_f(1));
}
inline std::string dim_below(std::string p, const Args& a) {
    return apply::apply_dim_below(std::move(p), a.f(0), a.opt_f(1));
}

// clang-format off

// Drawn lines. `width` and `vertical` also take None from Python, which the
// documentation does not show.
constexpr SV TRACE_X1_EN = "Start X fraction (0.0–1.0). Used as the vertical rule position when vertical=True.";
// Each text exists as an English and French pair, and a ParamDoc takes them in that order after
// the name and type. The trace texts are named constants because two tables, TRACE_P and
// TRACE_DOC_P, must show the same wording.
constexpr SV TRACE_X1_FR = "X de départ (0.0–1.0). Position de la règle verticale si vertical=True.";
constexpr SV TRACE_Y1_EN = "Start Y fraction (0.0 = bottom, 1.0 = top).";
constexpr SV TRACE_Y1_FR = "Y de départ (0.0 = bas, 1.0 = haut).";
constexpr SV TRACE_X2_EN = "End X fraction (0.0–1.0).";
constexpr SV TRACE_X2_FR = "X de fin (0.0–1.0).";
constexpr SV TRACE_Y2_EN = "End Y fraction (0.0 = bottom, 1.0 = top).";
constexpr SV TRACE_Y2_FR = "Y de fin (0.0 = bas, 1.0 = haut).";
constexpr SV TRACE_COLOR_EN = "Line color. Default: #ef4444.";
constexpr SV TRACE_COLOR_FR = "Couleur de la ligne. Défaut : #ef4444.";
constexpr SV TRACE_DASH_EN = "Stroke style: 'solid' (default), 'dashed', or 'dotted'.";
constexpr SV TRACE_DASH_FR = "Style du trait : 'solid' (défaut), 'dashed' ou 'dotted'.";
constexpr SV TRACE_WIDTH_EN = "Stroke width in pixels. Default: 2.0.";
constexpr SV TRACE_WIDTH_FR = "Épaisseur du trait en pixels. Défaut : 2.0.";
// The full height mentioned here is not a special case in the table: it follows from the defaults
// of y1 and y2 in TRACE_C, 0.0 and 1.0, which span the plot area from bottom to top.
constexpr SV TRACE_VERTICAL_EN = "When True, draws a vertical rule at x1 spanning y1→y2 (defaults to full height).";
constexpr SV TRACE_VERTICAL_FR = "Si True, trace une règle verticale en x1 de y1 à y2 (hauteur totale par défaut).";
constexpr SV TRACE_VALUES_EN = "Data values to draw as a polyline overlay, mapped to the chart's Y-axis scale and distributed evenly across the X range.";
constexpr SV TRACE_VALUES_FR = "Valeurs à tracer comme polyline superposée, mappées sur l'axe Y du graphique et distribuées sur la plage X.";
// This is the table of accepted types, where width and vertical allow None. Its nine entries fix
// the positions 0 to 8 that the trace adapter reads, so a new parameter belongs at the end unless
// the adapter is renumbered too.
constexpr ParamDoc TRACE_P[] = {
    {"x1", "float", TRACE_X1_EN, TRACE_X1_FR}, {"y1", "float", TRACE_Y1_EN, TRACE_Y1_FR},
    {"x2", "float", TRACE_X2_EN, TRACE_X2_FR}, {"y2", "float", TRACE_Y2_EN, TRACE_Y2_FR},
    {"color", "str | None", TRACE_COLOR_EN, TRACE_COLOR_FR}, {"dash", "str | None", TRACE_DASH_EN, TRACE_DASH_FR},
    {"width", "float | None", TRACE_WIDTH_EN, TRACE_WIDTH_FR}, {"vertical", "bool | None", TRACE_VERTICAL_EN, TRACE_VERTICAL_FR},
    {"values", "list[float] | None", TRACE_VALUES_EN, TRACE_VALUES_FR}};
// The documented variant differs from TRACE_P only in the types of width and vertical, shown
// without None. Any other edit has to be made in both tables, or the documentation and the
// accepted signature drift apart.
constexpr ParamDoc TRACE_DOC_P[] = {
    {"x1", "float", TRACE_X1_EN, TRACE_X1_FR}, {"y1", "float", TRACE_Y1_EN, TRACE_Y1_FR},
    {"x2", "float", TRACE_X2_EN, TRACE_X2_FR}, {"y2", "float", TRACE_Y2_EN, TRACE_Y2_FR},
    {"color", "str | None", TRACE_COLOR_EN, TRACE_COLOR_FR}, {"dash", "str | None", TRACE_DASH_EN, TRACE_DASH_FR},
    {"width", "float", TRACE_WIDTH_EN, TRACE_WIDTH_FR}, {"vertical", "bool", TRACE_VERTICAL_EN, TRACE_VERTICAL_FR},
    {"values", "list[float] | None", TRACE_VALUES_EN, TRACE_VALUES_FR}};
// Entries run parallel to TRACE_P, and the text is the default as Python source. With no arguments
// the line goes from (0.0, 0.0) to (1.0, 1.0), the diagonal from bottom left to top right; with
// only vertical=True it becomes a rule at x1 = 0.0, the left edge.
constexpr ParamCall TRACE_C[] = {{Width::None, "0.0"}, {Width::None, "0.0"}, {Width::None, "1.0"}, {Width::None, "1.0"},
                                 {Width::None, "None"}, {Width::None, "None"}, {Width::None, "2.0"},
                                 {Width::None, "False"}, {Width::None, "None"}};
// The _N arrays start with the method's main name, followed by its aliases.
constexpr const char* TRACE_N[] = {"trace", "draw_line", "draw", "overlay_line", "rule", "add_line", "annotate_line",
                                   "line", "guideline", "marker_line"};
// The _A arrays repeat the aliases of the matching _N array in the same order, without the main
// name. An alias must be added to or removed from both, since ROWS refers to each of them
// separately.
constexpr SV TRACE_A[] = {"draw_line", "draw", "overlay_line", "rule", "add_line", "annotate_line", "line",
                          "guideline", "marker_line"};

// Server-side downsampling.
constexpr ParamDoc DOWNSAMPLE_P[] = {
    {"n", "int", "Target number of data points after downsampling.", "Nombre cible de points de données après réduction."},
    {"method", "str", "Downsampling method. Currently only 'lttb' is supported.",
     "Méthode de réduction. Seul 'lttb' est actuellement supporté."}};
// String defaults carry their own inner quotes because the text is a Python literal: the entry
// reads "lttb" with quotes, while numbers such as 2000 stand bare. Width::U64 marks the integer
// parameters in these tables, both single numbers and lists of indices.
constexpr ParamCall DOWNSAMPLE_C[] = {{Width::U64, "2000", "2000"}, {Width::None, "\"lttb\"", "\"lttb\""}};
constexpr const char* DOWNSAMPLE_N[] = {"downsample", "decimate", "lod"};
constexpr SV DOWNSAMPLE_A[] = {"decimate", "lod"};

// Detection markers.
constexpr ParamDoc OUTLIERS_P[] = {
    {"threshold_std", "float", "Number of standard deviations beyond which a value is flagged. Default: 2.0.",
     "Nombre d'écarts-types au-delà duquel une valeur est signalée. Défaut : 2.0."},
    {"color", "str", "Highlight color for flagged bars. Default: #ef4444.",
     "Couleur de mise en évidence des barres signalées. Défaut : #ef4444."}};
// A default lives in three places: here and in the English and French texts of OUTLIERS_P. As
// documented, 2.0 counts standard deviations, so with a mean of 10 and a deviation of 3 a value of
// 17 (z = 2.33) is flagged and 15 (z = 1.67) is not.
constexpr ParamCall OUTLIERS_C[] = {{Width::None, "2.0", "2.0"}, {Width::None, "\"#ef4444\"", "\"#ef4444\""}};
constexpr const char* OUTLIERS_N[] = {"outliers", "flag_outliers", "anomalies", "scatter_outliers"};
constexpr SV OUTLIERS_A[] = {"flag_outliers", "anomalies", "scatter_outliers"};

// The threshold here is measured on differences between neighbors, not on the values. For the
// series 10, 11, 30 the quantities compared are the jumps 1 and 19, so a high but steady series
// gives nothing to flag.
constexpr ParamDoc CHANGE_P[] = {
    {"threshold_std", "float", "Number of standard deviations (of the point-to-point deltas) beyond which a jump is flagged. Default: 2.0.",
     "Nombre d'écarts-types (des variations point à point) au-delà duquel un saut est signalé. Défaut : 2.0."},
    {"color", "str", "Marker color. Default: #f97316.", "Couleur du marqueur. Défaut : #f97316."}};
constexpr ParamCall CHANGE_C[] = {{Width::None, "2.0", "2.0"}, {Width::None, "\"#f97316\"", "\"#f97316\""}};
constexpr const char* CHANGE_N[] = {"change_points", "regime_change", "spike_detector"};
constexpr SV CHANGE_A[] = {"regime_change", "spike_detector"};

constexpr ParamDoc TURNING_P[] = {
    {"peak_color", "str", "Peak marker color. Default: #22c55e.", "Couleur du marqueur de pic. Défaut : #22c55e."},
    {"trough_color", "str", "Trough marker color. Default: #ef4444.", "Couleur du marqueur de creux. Défaut : #ef4444."}};
// The default order, green then red, pairs with peak then trough in TURNING_P. Both entries have
// the same form, so only their position ties a color to its meaning.
constexpr ParamCall TURNING_C[] = {{Width::None, "\"#22c55e\"", "\"#22c55e\""}, {Width::None, "\"#ef4444\"", "\"#ef4444\""}};
constexpr const char* TURNING_N[] = {"turning_points", "peaks_troughs", "local_extrema", "peak_finder", "swing_points"};
constexpr SV TURNING_A[] = {"peaks_troughs", "local_extrema", "peak_finder", "swing_points"};

constexpr ParamDoc CROSSINGS_P[] = {
    {"threshold", "float", "Threshold value to detect crossings of.", "Valeur seuil dont on détecte les franchissements."},
    {"up_color", "str", "Color for upward crossings. Default: #22c55e.",
     "Couleur des franchissements à la hausse. Défaut : #22c55e."},
    {"down_color", "str", "Color for downward crossings. Default: #ef4444.",
     "Couleur des franchissements à la baisse. Défaut : #ef4444."}};
// The empty first entry gives no default, which makes the threshold an argument the caller has to
// supply. The same form is used for eps, labels and the dim_above and dim_below thresholds.
constexpr ParamCall CROSSINGS_C[] = {{}, {Width::None, "\"#22c55e\""}, {Width::None, "\"#ef4444\""}};
constexpr const char* CROSSINGS_N[] = {"threshold_crossings", "crossing_markers", "threshold_markers", "cross_points"};
constexpr SV CROSSINGS_A[] = {"crossing_markers", "threshold_markers", "cross_points"};

constexpr ParamDoc PARETO_P[] = {
    {"threshold_pct", "float", "Cumulative percentage threshold to mark. Default: 80.0.",
     "Pourcentage cumulé seuil à marquer. Défaut : 80.0."},
    {"color", "str", "Marker line and label color. Default: #ef4444.",
     "Couleur du trait et du label du marqueur. Défaut : #ef4444."}};
// The threshold is a percentage, not a fraction, so 80.0 is meant rather than 0.8. For bars of 50,
// 35 and 15 the running share is 50, 85 and 100 percent, and the second bar is the one that
// crosses 80.
constexpr ParamCall PARETO_C[] = {{Width::None, "80.0", "80.0"}, {Width::None, "\"#ef4444\"", "\"#ef4444\""}};
constexpr const char* PARETO_N[] = {"pareto_marker", "pareto", "eighty_twenty"};
constexpr SV PARETO_A[] = {"pareto", "eighty_twenty"};

// Cluster overlay.
constexpr ParamDoc CLUSTER_P[] = {
    {"eps", "float", "Maximum distance (in data units) between two points for them to be considered neighbors.",
     "Distance maximale (en unités de données) entre deux points pour qu'ils soient considérés voisins."},
    {"min_samples", "int", "Minimum neighborhood size (including the point itself) to seed a cluster. Default: 3.",
     "Taille minimale de voisinage (point inclus) pour amorcer un cluster. Défaut : 3."}};
// Only eps must be given, since a sensible distance depends on the units of the data. The default
// of 3 counts the point itself, so a point needs two others within eps to seed a cluster.
constexpr ParamCall CLUSTER_C[] = {{}, {Width::U64, "3"}};
constexpr const char* CLUSTER_N[] = {"cluster", "dbscan"};
constexpr SV CLUSTER_A[] = {"dbscan"};

// Emphasis and dimming. `highlight_group` and `desaturate` document no
// parameters; `dim_others` takes None for its opacity, undocumented.
constexpr ParamDoc HIGHLIGHT_P[] = {
    {"index", "int", "Zero-based index of the data element to highlight.",
     "Index (à partir de 0) de l'élément de données à mettre en évidence."},
    {"color", "str | None", "Highlight color. Default: #f59e0b.", "Couleur de mise en évidence. Défaut : #f59e0b."}};
// The index has a width but no default and is therefore required. The color default stays None, so
// that the adapter can tell it from an explicit color and put in HIGHLIGHT_COLOR.
constexpr ParamCall HIGHLIGHT_C[] = {{Width::U64}, {Width::None, "None"}};
constexpr const char* HIGHLIGHT_N[] = {"highlight", "mark", "spotlight"};
constexpr SV HIGHLIGHT_A[] = {"mark", "spotlight"};

// The descriptions are empty because the row publishes an empty parameter list. The names, types
// and order still matter, since they describe the arguments that the adapter reads at positions 0
// and 1.
constexpr ParamDoc HL_GROUP_P[] = {{"labels", "list[str]", "", ""}, {"dim", "float", "", ""}};
constexpr ParamCall HL_GROUP_C[] = {{}, {Width::None, "0.15"}};
constexpr const char* HL_GROUP_N[] = {"highlight_group", "highlight_labels", "focus_group"};
constexpr SV HL_GROUP_A[] = {"highlight_labels", "focus_group"};

constexpr SV KEEP_EN = "Indices of elements to keep at full opacity.";
constexpr SV KEEP_FR = "Indices des éléments à garder en pleine opacité.";
constexpr SV DIM_OTHERS_OPACITY_EN = "Opacity applied to dimmed elements (0.0–1.0). Default 0.2.";
constexpr SV DIM_OTHERS_OPACITY_FR = "Opacité des éléments estompés (0.0–1.0). Défaut 0.2.";
// The accepted form, where opacity may be None. It shares its texts with DIM_OTHERS_DOC_P below,
// which drops None from the type and is the one handed to the documentation slot of the row.
constexpr ParamDoc DIM_OTHERS_P[] = {{"keep", "list[int]", KEEP_EN, KEEP_FR},
                                     {"opacity", "float | None", DIM_OTHERS_OPACITY_EN, DIM_OTHERS_OPACITY_FR}};
constexpr ParamDoc DIM_OTHERS_DOC_P[] = {{"keep", "list[int]", KEEP_EN, KEEP_FR},
                                         {"opacity", "float", DIM_OTHERS_OPACITY_EN, DIM_OTHERS_OPACITY_FR}};
constexpr ParamCall DIM_OTHERS_C[] = {{Width::U64}, {Width::None, "0.2"}};
constexpr const char* DIM_OTHERS_N[] = {"dim_others", "focus", "downscale", "highlight_top", "fade_others",
                                        "keep_only", "isolate", "dim_rest", "show_only"};
constexpr SV DIM_OTHERS_A[] = {"focus", "downscale", "highlight_top", "fade_others", "keep_only", "isolate",
                               "dim_rest", "show_only"};

constexpr ParamDoc DESAT_P[] = {{"indices", "list[int] | None", "", ""}, {"factor", "float", "", ""}};
// Indices may be omitted, and the None default then leads to the nullopt path in the adapter. The
// default factor of 0.15 lies close to the grayscale end, given that the row documents 0.0 as
// fully gray and 1.0 as the original color.
constexpr ParamCall DESAT_C[] = {{Width::U64, "None"}, {Width::None, "0.15", "0.15"}};
constexpr const char* DESAT_N[] = {"desaturate", "desat", "grayscale_elements"};
constexpr SV DESAT_A[] = {"desat", "grayscale_elements"};

// Threshold dimming: `opacity` takes None from Python, undocumented.
constexpr SV DIM_OPACITY_EN = "Opacity applied to dimmed elements. Default 0.2.";
constexpr SV DIM_OPACITY_FR = "Opacité des éléments estompés. Défaut 0.2.";
// The texts state which elements stay bright, not which ones fade, so the comparison reads
// opposite to the method name. With a threshold of 50, dim_above keeps 50 and fades 51, while
// dim_below keeps 50 and fades 49; an equal value stays bright in both.
constexpr SV ABOVE_THR_EN = "Value threshold. Elements with value <= threshold stay at full opacity.";
constexpr SV ABOVE_THR_FR = "Seuil de valeur. Les éléments avec valeur <= seuil restent en pleine opacité.";
constexpr SV BELOW_THR_EN = "Value threshold. Elements with value >= threshold stay at full opacity.";
constexpr SV BELOW_THR_FR = "Seuil de valeur. Les éléments avec valeur >= seuil restent en pleine opacité.";
constexpr ParamDoc DIM_ABOVE_P[] = {{"threshold", "float", ABOVE_THR_EN, ABOVE_THR_FR},
                                    {"opacity", "float | None", DIM_OPACITY_EN, DIM_OPACITY_FR}};
constexpr ParamDoc DIM_ABOVE_DOC_P[] = {{"threshold", "float", ABOVE_THR_EN, ABOVE_THR_FR},
                                        {"opacity", "float", DIM_OPACITY_EN, DIM_OPACITY_FR}};
constexpr ParamDoc DIM_BELOW_P[] = {{"threshold", "float", BELOW_THR_EN, BELOW_THR_FR},
                                    {"opacity", "float | None", DIM_OPACITY_EN, DIM_OPACITY_FR}};
constexpr ParamDoc DIM_BELOW_DOC_P[] = {{"threshold", "float", BELOW_THR_EN, BELOW_THR_FR},
                                        {"opacity", "float", DIM_OPACITY_EN, DIM_OPACITY_FR}};
// Shared by dim_above and dim_below, so a new default opacity here changes both methods and also
// has to be copied into DIM_OPACITY_EN and DIM_OPACITY_FR.
constexpr ParamCall DIM_C[] = {{}, {Width::None, "0.2", "0.2"}};
// Aliases that begin with highlight or focus name the side that stays bright, so highlight_below
// belongs to dim_above. The alias above_threshold instead names the side that is dimmed.
constexpr const char* DIM_ABOVE_N[] = {"dim_above", "dim_over", "fade_above", "fade_over", "highlight_below",
                                       "focus_below", "dim_high", "above_threshold"};
constexpr SV DIM_ABOVE_A[] = {"dim_over", "fade_above", "fade_over", "highlight_below", "focus_below", "dim_high",
                              "above_threshold"};
// The mirror of the list above: highlight_above and focus_above belong here because dimming the
// low values leaves the high ones standing out.
constexpr const char* DIM_BELOW_N[] = {"dim_below", "dim_under", "fade_below", "fade_under", "highlight_above",
                                       "focus_above", "dim_low", "below_threshold"};
constexpr SV DIM_BELOW_A[] = {"dim_under", "fade_below", "fade_under", "highlight_above", "focus_above", "dim_low",
                              "below_threshold"};

// Rows are filled by position, so the ones that offer a step must write std::nullopt in the
// documentation slot to reach the last field. An empty span in that slot differs from nullopt: it
// publishes a method with no parameters, as for highlight_group and desaturate. The tables a row
// refers to need static storage, because the row keeps views of them. They are separate in each
// translation unit while ROWS is inline, which is why a single includer matters.
inline constexpr Method ROWS[] = {
    {{"trace", CATEGORY, "", CHART_PAGE,
      "Draws a line on the chart. Fractional plot-area coordinates (0.0 = bottom/left, 1.0 = top/right) for straight lines; pass `values` for a data-driven polyline overlay; `vertical=True` draws a vertical rule at x1. Chainable.",
      "Trace une ligne sur le graphique. Coordonnées fractionnelles pour lignes droites ; `values` pour une superposition de polyline ; `vertical=True` pour une règle verticale. Chaînable.",
      TRACE_P, TRACE_A}, TRACE_C, TRACE_N, false, &trace, TRACE_DOC_P},
    {{"downsample", CATEGORY, "", CHART_PAGE,
      "Downsamples line chart data using the LTTB algorithm to reduce visual clutter.",
      "Réduit les données du graphique en courbes via l'algorithme LTTB pour diminuer l'encombrement visuel.",
      DOWNSAMPLE_P, DOWNSAMPLE_A}, DOWNSAMPLE_C, DOWNSAMPLE_N, true, &downsample},
    {{"outliers", CATEGORY, "", CHART_PAGE,
      "Flags statistical outliers with a warning marker and a highlighted color. Works on any chart: bars/lollipops/etc are flagged by z-score on their value, scatter points by residual distance from their best-fit line.",
      "Signale les valeurs aberrantes statistiques avec un marqueur d'avertissement et une couleur de mise en évidence. Fonctionne sur tout type de graphique : barres/lollipops/etc sont signalés par z-score sur leur valeur, les points de scatter par distance résiduelle à leur droite de régression.",
      OUTLIERS_P, OUTLIERS_A}, OUTLIERS_C, OUTLIERS_N, true, &outliers<std::string>, std::nullopt, &as_step<&outliers<html::Page>>},
    {{"change_points", CATEGORY, "", CHART_PAGE,
      "Marks points where the value jumps abnormally from the previous point — a sequential, point-to-point check, unlike outliers() which flags values far from the dataset's overall distribution. Useful for spotting regime changes or sudden spikes in ordered/time-series data.",
      "Marque les points où la valeur bondit anormalement par rapport au point précédent — une vérification séquentielle, point à point, à la différence de outliers() qui signale les valeurs éloignées de la distribution globale du jeu de données. Utile pour repérer des changements de régime ou des pics soudains dans des données ordonnées/temporelles.",
      CHANGE_P, CHANGE_A}, CHANGE_C, CHANGE_N, true, &change_points},
    {{"turning_points", CATEGORY, "", CHART_PAGE,
      "Marks every local peak and trough along the series — not just the global max/min like annotate_max()/annotate_min() — with a small triangle above each peak and below each trough. Works on bar and scatter charts (ordered by data-idx).",
      "Marque chaque pic et creux local le long de la série — pas seulement le max/min global comme annotate_max()/annotate_min() — avec un petit triangle au-dessus de chaque pic et en dessous de chaque creux. Fonctionne sur les charts bar et scatter (ordonnés par data-idx).",
      TURNING_P, TURNING_A}, TURNING_C, TURNING_N, true, &turning_points},
    {{"threshold_crossings", CATEGORY, "", CHART_PAGE,
      "Marks every point where the series crosses a threshold value, with an up or down arrow, plus a dashed reference line at the threshold — answers 'when did we cross $1M' rather than flagging every value above/below it like reference_band()/highlight_range(). On a chart whose picture carries no plot box (a gauge, a card of sparklines) the reference line is left out.",
      "Marque chaque point où la série franchit une valeur seuil, avec une flèche haut ou bas, plus une ligne de référence en pointillés au niveau du seuil — répond à « quand a-t-on dépassé 1M€ » plutôt que de signaler toutes les valeurs au-dessus/en-dessous comme reference_band()/highlight_range(). Sur un graphique dont l'image ne porte pas de zone de tracé (une jauge, des cartes de sparklines), la ligne de référence est omise.",
      CROSSINGS_P, CROSSINGS_A}, CROSSINGS_C, CROSSINGS_N, true, &threshold_crossings},
    {{"pareto_marker", CATEGORY, "", CHART_PAGE,
      "Marks the bar at which the cumulative total crosses a threshold percentage (80% by default), the classic Pareto '80/20' cutoff point. Pairs well with cumulative_line(). On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Marque la barre à partir de laquelle le total cumulé dépasse un pourcentage seuil (80% par défaut), le point de coupure Pareto '80/20' classique. Se combine bien avec cumulative_line(). Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      PARETO_P, PARETO_A}, PARETO_C, PARETO_N, true, &pareto_marker<std::string>, std::nullopt, &as_step<&pareto_marker<html::Page>>},
    {{"cluster", CATEGORY, "", CHART_PAGE,
      "Runs DBSCAN density clustering and recolors each element by its cluster, in-browser and dependency-free. Works on any chart: uses x/y for scatter points, or falls back to the single value for bars/lollipops/etc. Noise points (no dense neighborhood) are colored gray.",
      "Exécute un clustering par densité DBSCAN et recolore chaque élément selon son cluster, directement dans le navigateur sans dépendance. Fonctionne sur tout type de graphique : utilise x/y pour un scatter, ou se rabat sur la valeur seule pour les barres/lollipops/etc. Les points de bruit (sans voisinage dense) sont colorés en gris.",
      CLUSTER_P, CLUSTER_A}, CLUSTER_C, CLUSTER_N, true, &cluster<std::string>, std::nullopt, &as_step<&cluster<html::Page>>},
    {{"highlight", CATEGORY, "", CHART_PAGE,
      "Highlights a single data element by index with a distinct color and glow, dimming nothing else. On a line chart a point whose marker is thinned out gets a marker of its own; an index that names no data point leaves the page as it is.",
      "Met en évidence un seul élément de données par son index avec une couleur distincte et une lueur, sans assombrir le reste. Sur un graphique en courbes, un point dont le marqueur n'est pas dessiné reçoit son propre marqueur ; un index qui ne désigne aucun point de donnée laisse la page telle quelle.",
      HIGHLIGHT_P, HIGHLIGHT_A}, HIGHLIGHT_C, HIGHLIGHT_N, true, &highlight<std::string>, std::nullopt, &as_step<&highlight<html::Page>>},
    {{"highlight_group", CATEGORY, "", CHART_PAGE,
      "Statically highlights elements whose label matches one of the given labels, dimming all others to the specified opacity.",
      "Met en avant de façon statique les éléments dont le label correspond à la liste donnée, en assombrissant les autres au niveau d'opacité spécifié.",
      HL_GROUP_P, HL_GROUP_A}, HL_GROUP_C, HL_GROUP_N, true, &highlight_group, std::span<const ParamDoc>()},
    {{"dim_others", CATEGORY, "", CHART_PAGE,
      "Dims every element NOT in the given index list. Pass a list of indices to keep at full opacity — everything else fades to `opacity`. Chainable with dim_below / dim_above for combined effects.",
      "Estompe tous les éléments qui ne sont PAS dans la liste d'indices. Passez une liste d'indices à garder en pleine opacité — tout le reste s'estompe à `opacity`. Chaînable avec dim_below / dim_above.",
      DIM_OTHERS_P, DIM_OTHERS_A}, DIM_OTHERS_C, DIM_OTHERS_N, false, &dim_others, DIM_OTHERS_DOC_P},
    {{"desaturate", CATEGORY, "", CHART_PAGE,
      "Reduces the color saturation of specific data elements (by index) or all elements if no indices given. factor=0.0 is full grayscale, 1.0 is original color.",
      "Réduit la saturation de certains éléments de données (par indice) ou de tous si aucun indice fourni. factor=0.0 = niveaux de gris, 1.0 = couleur originale.",
      DESAT_P, DESAT_A}, DESAT_C, DESAT_N, true, &desaturate, std::span<const ParamDoc>()},
    {{"dim_above", CATEGORY, "", CHART_PAGE,
      "Dims elements whose value is strictly above the threshold — those at or below stay bright. Useful for emphasizing low-value regions or anomalies under a cap.",
      "Estompe les éléments dont la valeur est strictement supérieure au seuil — ceux en dessous ou égaux restent lumineux. Utile pour mettre en avant les régions de faibles valeurs.",
      DIM_ABOVE_P, DIM_ABOVE_A}, DIM_C, DIM_ABOVE_N, true, &dim_above, DIM_ABOVE_DOC_P},
    {{"dim_below", CATEGORY, "", CHART_PAGE,
      "Dims elements whose value is strictly below the threshold — those at or above stay bright. Use for emphasizing top performers or highlighting bars that clear a target line.",
      "Estompe les éléments dont la valeur est strictement inférieure au seuil — ceux au-dessus ou égaux restent lumineux. Pratique pour mettre en avant les meilleures performances.",
      DIM_BELOW_P, DIM_BELOW_A}, DIM_C, DIM_BELOW_N, true, &dim_below, DIM_BELOW_DOC_P},
};

// clang-format on

}  // namespace tarn::methods::overlays_c
