// Rows of the analytic overlays drawn as lines and bands: reference lines,
// bands, column framing, moving statistics and fitted lines. Included by the
// method table only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "services/plot/apply/overlay_bands.h"
#include "services/plot/apply/overlay_cadrage.h"
#include "services/plot/apply/overlay_lines.h"
#include "services/plot/apply/overlay_moving.h"
#include "services/plot/methods/frame.h"
#include "services/records/records.h"

namespace tarn::methods::overlays_a {

using records::FnDoc;
using records::ParamDoc;
using SV = std::string_view;

inline constexpr SV CATEGORY = "chart_method";
inline constexpr SV CHART_PAGE = "charts/chart.md";

// Page functions: unpack the values and call the overlay.
template <class P>
inline P hline(P p, const Args& a) {
    // The default colour arrives written out: it is the library's, whose
    // label may take a readable ink of its hue.
    const SV color = a.s(1);
    return apply::apply_hline(std::move(p), color == apply::MEAN_COLOR ? std::nullopt : std::optional<SV>(color),
                              a.opt_s(2), a.f(0));
}
inline std::string grid_at(std::string p, const Args& a) {
    return apply::apply_grid_at(std::move(p), a.s(1), a.opt_s(2), a.f(0));
}
inline std::string mean(std::string p, const Args& a) { return apply::apply_mean(std::move(p), a.opt_s(0)); }
inline std::string median(std::string p, const Args& a) { return apply::apply_median(std::move(p), a.opt_s(0)); }
inline std::string reference_band(std::string p, const Args& a) {
    return apply::apply_reference_band(std::move(p), a.s(2), a.f(0), a.f(1), a.f(3));
}
template <class P>
inline P highlight_range(P p, const Args& a) {
    return apply::apply_highlight_range(std::move(p), a.u(0), a.u(1), a.s(2), a.f(3));
}
inline std::string sigma_bands(std::string p, const Args& a) {
    return apply::apply_sigma_bands(std::move(p), a.s(1), a.f(0), a.f(2));
}
template <class P>
inline P iqr_band(P p, const Args& a) {
    return apply::apply_iqr_band(std::move(p), a.s(0), a.f(1));
}
template <class P>
inline P percentile_band(P p, const Args& a) {
    return apply::apply_percentile_band(std::move(p), a.s(2), a.f(0), a.f(1), a.f(3));
}
template <class P>
inline P rolling_std_band(P p, const Args& a) {
    return apply::apply_rolling_std_band(std::move(p), a.u(0), a.s(1), a.f(2));
}
template <class P>
inline P fill_between(P p, const Args& a) {
    return apply::apply_fill_between(std::move(p), a.s(0), a.f(1));
}
inline std::string cadrage(std::string p, const Args& a) {
    std::optional<std::span<const std::string>> rows;
    if (a.has(1)) rows = a.strs(1);
    return apply::apply_cadrage(std::move(p), a.strs(0), rows, a.opt_s(2));
}
template <class P>
inline P moving_average(P p, const Args& a) {
    return apply::apply_moving_average(std::move(p), a.u(0), a.s(1));
}
inline std::string rolling_median(std::string p, const Args& a) {
    return apply::apply_rolling_median(std::move(p), a.u(0), a.s(1));
}
template <class P>
inline P cumulative_line(P p, const Args& a) {
    return apply::apply_cumulative_line(std::move(p), a.s(0));
}
inline std::string trendline(std::string p, const Args& a) {
    return apply::apply_trendline(std::move(p), a.s(0), a.f(1));
}
template <class P>
inline P scatter_regression(P p, const Args& a) {
    return apply::apply_scatter_regression(std::move(p), a.s(0), a.f(1));
}
template <class P>
inline P forecast_line(P p, const Args& a) {
    return apply::apply_forecast_line(std::move(p), a.u(0), a.s(1));
}

// clang-format off

// Reference lines.
constexpr ParamDoc HLINE_P[] = {
    {"value", "float", "Data value where the line is drawn.", "Valeur de donnée où la ligne est tracée."},
    {"color", "str", "Line color. Default: #ef4444.", "Couleur de la ligne. Défaut : #ef4444."},
    {"label", "str | None", "Optional label drawn next to the line.", "Étiquette optionnelle affichée près de la ligne."}};
constexpr ParamCall HLINE_C[] = {{}, {Width::None, "\"#ef4444\""}, {Width::None, "None"}};
constexpr const char* HLINE_N[] = {"hline", "hrule", "target_line"};
constexpr SV HLINE_A[] = {"hrule", "target_line"};

constexpr ParamDoc GRID_AT_P[] = {
    {"value", "float", "Data value at which to draw the reference line.",
     "Valeur de données à laquelle tracer la ligne de référence."},
    {"color", "str", "Line color as a CSS string (default '#64748b').", "Couleur de la ligne en CSS (défaut '#64748b')."},
    {"label", "str | None", "Optional text label shown at the right end of the line.",
     "Étiquette optionnelle affichée à l'extrémité droite de la ligne."}};
constexpr ParamCall GRID_AT_C[] = {{}, {Width::None, "\"#64748b\""}, {Width::None, "None"}};
constexpr const char* GRID_AT_N[] = {"grid_at", "ref_line", "baseline", "threshold_line", "value_line"};
constexpr SV GRID_AT_A[] = {"ref_line", "baseline", "threshold_line", "value_line"};

constexpr ParamDoc MEAN_P[] = {{"color", "str | None", "Line color. Default: #ef4444.",
    "Couleur de la ligne. Défaut : #ef4444."}};
constexpr ParamDoc MEDIAN_P[] = {{"color", "str | None", "Line color. Default: #6366f1.",
    "Couleur de la ligne. Défaut : #6366f1."}};
constexpr ParamCall OPT_COLOR_C[] = {{Width::None, "None"}};
constexpr const char* MEAN_N[] = {"mean", "mean_line", "avg_line"};
constexpr SV MEAN_A[] = {"mean_line", "avg_line"};
constexpr const char* MEDIAN_N[] = {"median", "median_line", "med_line"};
constexpr SV MEDIAN_A[] = {"median_line", "med_line"};

// Bands.
constexpr ParamDoc REF_BAND_P[] = {
    {"low", "float", "Lower bound of the band.", "Borne basse de la bande."},
    {"high", "float", "Upper bound of the band.", "Borne haute de la bande."},
    {"color", "str", "Band fill color. Default: #f59e0b.", "Couleur de remplissage de la bande. Défaut : #f59e0b."},
    {"opacity", "float", "Band opacity between 0.0 and 1.0. Default: 0.12.",
     "Opacité de la bande entre 0.0 et 1.0. Défaut : 0.12."}};
constexpr ParamCall REF_BAND_C[] = {{}, {}, {Width::None, "\"#f59e0b\""}, {Width::None, "0.12"}};
constexpr const char* REF_BAND_N[] = {"reference_band", "ref_band", "target_zone"};
constexpr SV REF_BAND_A[] = {"ref_band", "target_zone"};

constexpr ParamDoc HL_RANGE_P[] = {
    {"low", "int", "Start index of the range (inclusive).", "Index de début de la plage (inclus)."},
    {"high", "int", "End index of the range (inclusive).", "Index de fin de la plage (inclus)."},
    {"color", "str", "Highlight fill color. Default: #6366f1.",
     "Couleur de remplissage de la mise en évidence. Défaut : #6366f1."},
    {"opacity", "float", "Fill opacity between 0.0 and 1.0. Default: 0.12.",
     "Opacité du remplissage entre 0.0 et 1.0. Défaut : 0.12."}};
constexpr ParamCall HL_RANGE_C[] = {{Width::U64}, {Width::U64}, {Width::None, "\"#6366f1\""}, {Width::None, "0.12"}};
constexpr const char* HL_RANGE_N[] = {"highlight_range", "hl_range", "idx_band"};
constexpr SV HL_RANGE_A[] = {"hl_range", "idx_band"};

constexpr ParamDoc SIGMA_P[] = {
    {"n", "float", "Number of standard deviations on each side of the mean. Default: 2.0.",
     "Nombre d'écarts-types de chaque côté de la moyenne. Défaut : 2.0."},
    {"color", "str", "Band and mean-line color. Default: #6366f1.",
     "Couleur de la bande et de la ligne de moyenne. Défaut : #6366f1."},
    {"opacity", "float", "Band fill opacity between 0.0 and 1.0. Default: 0.15.",
     "Opacité de remplissage entre 0.0 et 1.0. Défaut : 0.15."}};
constexpr ParamCall SIGMA_C[] = {{Width::None, "2.0", "2.0"}, {Width::None, "\"#6366f1\"", "\"#6366f1\""},
                                 {Width::None, "0.15", "0.15"}};
constexpr const char* SIGMA_N[] = {"sigma_bands", "control_band", "process_band", "std_envelope"};
constexpr SV SIGMA_A[] = {"control_band", "process_band", "std_envelope"};

constexpr ParamDoc IQR_P[] = {
    {"color", "str", "Band fill color. Default: #6366f1.", "Couleur de remplissage de la bande. Défaut : #6366f1."},
    {"opacity", "float", "Fill opacity between 0.0 and 1.0. Default: 0.10.",
     "Opacité du remplissage entre 0.0 et 1.0. Défaut : 0.10."}};
constexpr ParamCall IQR_C[] = {{Width::None, "\"#6366f1\"", "\"#6366f1\""}, {Width::None, "0.1", "0.1"}};
constexpr const char* IQR_N[] = {"iqr_band", "iqr"};
constexpr SV IQR_A[] = {"iqr"};

constexpr ParamDoc PCT_BAND_P[] = {
    {"low_pct", "float", "Lower percentile (0-100).", "Percentile bas (0-100)."},
    {"high_pct", "float", "Upper percentile (0-100).", "Percentile haut (0-100)."},
    {"color", "str", "Band fill color. Default: #6366f1.", "Couleur de remplissage de la bande. Défaut : #6366f1."},
    {"opacity", "float", "Fill opacity between 0.0 and 1.0. Default: 0.10.",
     "Opacité du remplissage entre 0.0 et 1.0. Défaut : 0.10."}};
constexpr ParamCall PCT_BAND_C[] = {{}, {}, {Width::None, "\"#6366f1\""}, {Width::None, "0.1"}};
constexpr const char* PCT_BAND_N[] = {"percentile_band", "pct_band"};
constexpr SV PCT_BAND_A[] = {"pct_band"};

constexpr ParamDoc ROLL_STD_P[] = {
    {"window", "int", "Number of trailing points used for the rolling mean and standard deviation.",
     "Nombre de points (précédents) utilisés pour la moyenne et l'écart-type mobiles."},
    {"color", "str", "Band fill color. Default: #6366f1.", "Couleur de remplissage de la bande. Défaut : #6366f1."},
    {"opacity", "float", "Fill opacity between 0.0 and 1.0. Default: 0.15.",
     "Opacité du remplissage entre 0.0 et 1.0. Défaut : 0.15."}};
constexpr ParamCall ROLL_STD_C[] = {{Width::U64, "5", "5"}, {Width::None, "\"#6366f1\"", "\"#6366f1\""},
                                    {Width::None, "0.15", "0.15"}};
constexpr const char* ROLL_STD_N[] = {"rolling_std_band", "bollinger_band", "volatility_band"};
constexpr SV ROLL_STD_A[] = {"bollinger_band", "volatility_band"};

constexpr ParamDoc FILL_P[] = {
    {"color", "str", "Fill color. Default: #6366f1.", "Couleur de remplissage. Défaut : #6366f1."},
    {"opacity", "float", "Fill opacity between 0.0 and 1.0. Default: 0.15.",
     "Opacité du remplissage entre 0.0 et 1.0. Défaut : 0.15."}};
constexpr ParamCall FILL_C[] = {{Width::None, "\"#6366f1\"", "\"#6366f1\""}, {Width::None, "0.15", "0.15"}};
constexpr const char* FILL_N[] = {"fill_between", "fill_area", "area_fill"};
constexpr SV FILL_A[] = {"fill_area", "area_fill"};

// Column framing.
constexpr ParamDoc CADRAGE_P[] = {
    {"cols", "list[str]", "Column labels to frame (must match the heatmap col_labels).",
     "Étiquettes de colonnes à encadrer (doivent correspondre aux col_labels de la heatmap)."},
    {"rows", "list[str] | None", "Row labels to restrict the frame to. Default: all rows.",
     "Étiquettes de lignes pour restreindre le cadrage. Défaut : toutes les lignes."},
    {"color", "str | None", "Frame and separator color. Default: #6366f1.",
     "Couleur du cadre et des séparateurs. Défaut : #6366f1."}};
constexpr ParamCall CADRAGE_C[] = {{}, {Width::None, "None"}, {Width::None, "None"}};
constexpr const char* CADRAGE_N[] = {"cadrage", "frame_cols", "highlight_cols", "cluster_frame"};
constexpr SV CADRAGE_A[] = {"frame_cols", "highlight_cols", "cluster_frame"};

// Moving statistics and fitted lines.
constexpr ParamDoc MOVING_AVG_P[] = {
    {"window", "int", "Number of trailing points to average over.", "Nombre de points (précédents) sur lesquels moyenner."},
    {"color", "str", "Line color. Default: #f59e0b.", "Couleur de la courbe. Défaut : #f59e0b."}};
constexpr ParamCall MOVING_AVG_C[] = {{Width::U64, "3", "3"}, {Width::None, "\"#f59e0b\"", "\"#f59e0b\""}};
constexpr const char* MOVING_AVG_N[] = {"moving_average", "rolling_mean"};
constexpr SV MOVING_AVG_A[] = {"rolling_mean"};

constexpr ParamDoc ROLL_MED_P[] = {
    {"window", "int", "Number of trailing points the median is computed over.",
     "Nombre de points (précédents) sur lesquels la médiane est calculée."},
    {"color", "str", "Line color. Default: #a855f7.", "Couleur de la courbe. Défaut : #a855f7."}};
constexpr ParamCall ROLL_MED_C[] = {{Width::U64, "3", "3"}, {Width::None, "\"#a855f7\"", "\"#a855f7\""}};
constexpr const char* ROLL_MED_N[] = {"rolling_median", "robust_average", "median_trend"};
constexpr SV ROLL_MED_A[] = {"robust_average", "median_trend"};

constexpr ParamDoc CUMLINE_P[] = {{"color", "str", "Line and marker color. Default: #6366f1.",
    "Couleur de la courbe et des marqueurs. Défaut : #6366f1."}};
constexpr ParamCall CUMLINE_C[] = {{Width::None, "\"#6366f1\"", "\"#6366f1\""}};
constexpr const char* CUMLINE_N[] = {"cumulative_line", "cumline"};
constexpr SV CUMLINE_A[] = {"cumline"};

constexpr ParamDoc TREND_P[] = {
    {"color", "str", "Trend line color. Default: #10b981.", "Couleur de la droite de tendance. Défaut : #10b981."},
    {"width", "float", "Trend line width in pixels. Default: 2.0.",
     "Épaisseur de la droite de tendance en pixels. Défaut : 2.0."}};
constexpr ParamCall TREND_C[] = {{Width::None, "\"#10b981\"", "\"#10b981\""}, {Width::None, "2.0", "2.0"}};
constexpr const char* TREND_N[] = {"trendline", "trend", "regline"};
constexpr SV TREND_A[] = {"trend", "regline"};

constexpr ParamDoc SCATTER_REG_P[] = {
    {"color", "str", "Line color. Default: #ef4444.", "Couleur de la droite. Défaut : #ef4444."},
    {"width", "float", "Line stroke width. Default: 2.0.", "Épaisseur de la droite. Défaut : 2.0."}};
constexpr ParamCall SCATTER_REG_C[] = {{Width::None, "\"#ef4444\"", "\"#ef4444\""}, {Width::None, "2.0", "2.0"}};
constexpr const char* SCATTER_REG_N[] = {"scatter_regression", "regression_line", "lmplot"};
constexpr SV SCATTER_REG_A[] = {"regression_line", "lmplot"};

constexpr ParamDoc FORECAST_P[] = {
    {"periods", "int", "Number of future periods to forecast. Default: 3.",
     "Nombre de périodes futures à prévoir. Défaut : 3."},
    {"color", "str", "Forecast line and marker color. Default: #8b5cf6.",
     "Couleur du trait et des marqueurs de prévision. Défaut : #8b5cf6."}};
constexpr ParamCall FORECAST_C[] = {{Width::U64, "3", "3"}, {Width::None, "\"#8b5cf6\"", "\"#8b5cf6\""}};
constexpr const char* FORECAST_N[] = {"forecast_line", "forecast", "extrapolate"};
constexpr SV FORECAST_A[] = {"forecast", "extrapolate"};

inline constexpr Method ROWS[] = {
    {{"hline", CATEGORY, "", CHART_PAGE,
      "Draws a dashed horizontal reference/threshold line at the given data value, on value-based bar charts. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Trace une ligne de référence/seuil en pointillés à la valeur donnée, sur les graphiques en barres basés sur des valeurs. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      HLINE_P, HLINE_A}, HLINE_C, HLINE_N, true, &hline<std::string>, std::nullopt, &as_step<&hline<html::Page>>},
    {{"grid_at", CATEGORY, "", CHART_PAGE,
      "Draws a solid horizontal reference line at the given data value. Unlike hline(), this line is solid and rendered below the bars, acting as a threshold grid marker. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Trace une ligne de référence horizontale solide à la valeur de données indiquée. Contrairement à hline(), cette ligne est pleine et rendue sous les barres, servant de marqueur de seuil. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      GRID_AT_P, GRID_AT_A}, GRID_AT_C, GRID_AT_N, true, &grid_at},
    {{"mean", CATEGORY, "", CHART_PAGE,
      "Draws a dashed horizontal mean line across the plot area, computed from the chart's data values (works on bar, scatter, and other value-based charts; on a line chart from every point, whether its marker is drawn or not). On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Trace une ligne horizontale en pointillés au niveau de la moyenne, calculée à partir des données du graphique (fonctionne sur les barres, scatter et autres graphiques à valeurs ; sur un graphique en courbes, à partir de chaque point, que son marqueur soit dessiné ou non). Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      MEAN_P, MEAN_A}, OPT_COLOR_C, MEAN_N, true, &mean},
    {{"median", CATEGORY, "", CHART_PAGE,
      "Draws a dashed horizontal median line across the plot area, computed from the chart's data values (works on bar, scatter, and other value-based charts; on a line chart from every point, whether its marker is drawn or not). On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Trace une ligne horizontale en pointillés au niveau de la médiane, calculée à partir des données du graphique (fonctionne sur les barres, scatter et autres graphiques à valeurs ; sur un graphique en courbes, à partir de chaque point, que son marqueur soit dessiné ou non). Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      MEDIAN_P, MEDIAN_A}, OPT_COLOR_C, MEDIAN_N, true, &median},
    {{"reference_band", CATEGORY, "", CHART_PAGE,
      "Draws a shaded reference band between two data values, on value-based bar charts (e.g. a target range). On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Trace une bande de référence ombrée entre deux valeurs, sur les graphiques en barres basés sur des valeurs (ex : une plage cible). Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      REF_BAND_P, REF_BAND_A}, REF_BAND_C, REF_BAND_N, true, &reference_band},
    {{"highlight_range", CATEGORY, "", CHART_PAGE,
      "Shades a contiguous range of bars/points by index, distinct from reference_band which shades by Y value. On a line chart the range covers its points of those indices, drawn marker or not; a range that names no data point leaves the page as it is. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Colore une plage contiguë de barres/points par index, à la différence de reference_band qui colore par valeur Y. Sur un graphique en courbes, la plage couvre ses points de ces index, marqueur dessiné ou non ; une plage qui ne désigne aucun point de donnée laisse la page telle quelle. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      HL_RANGE_P, HL_RANGE_A}, HL_RANGE_C, HL_RANGE_N, true, &highlight_range<std::string>, std::nullopt, &as_step<&highlight_range<html::Page>>},
    {{"sigma_bands", CATEGORY, "", CHART_PAGE,
      "Shades a static mean ± n·σ band across the whole series with a dashed mean line — the classic statistical process control envelope, computed once over the full dataset (unlike rolling_std_band(), which is a trailing window). Works on bar, scatter, and other value-based charts. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Affiche une bande statique moyenne ± n·σ sur toute la série avec une ligne de moyenne en pointillés — l'enveloppe classique de contrôle statistique de processus, calculée une fois sur tout le dataset (contrairement à rolling_std_band(), qui utilise une fenêtre glissante). Fonctionne sur les charts bar, scatter et autres charts basés sur des valeurs. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      SIGMA_P, SIGMA_A}, SIGMA_C, SIGMA_N, true, &sigma_bands},
    {{"iqr_band", CATEGORY, "", CHART_PAGE,
      "Shades a horizontal band across the interquartile range (Q1 to Q3) of the chart's own values, to see at a glance which bars fall inside the 'normal' middle 50%. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Colore une bande horizontale couvrant l'écart interquartile (Q1 à Q3) des valeurs du graphique, pour voir d'un coup d'œil quelles barres se trouvent dans les 50% centraux 'normaux'. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      IQR_P, IQR_A}, IQR_C, IQR_N, true, &iqr_band<std::string>, std::nullopt, &as_step<&iqr_band<html::Page>>},
    {{"percentile_band", CATEGORY, "", CHART_PAGE,
      "Shades a horizontal band between two arbitrary percentiles of the chart's own values, a generalization of iqr_band for any custom range (e.g. 5th-95th). On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Colore une bande horizontale entre deux percentiles arbitraires des valeurs du graphique, une généralisation de iqr_band pour toute plage personnalisée (ex : 5e-95e). Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      PCT_BAND_P, PCT_BAND_A}, PCT_BAND_C, PCT_BAND_N, true, &percentile_band<std::string>, std::nullopt, &as_step<&percentile_band<html::Page>>},
    {{"rolling_std_band", CATEGORY, "", CHART_PAGE,
      "Overlays a Bollinger-band-style shaded region (rolling mean ± rolling standard deviation) over a trailing window, the classic volatility envelope from financial charting. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Superpose une zone ombrée façon bandes de Bollinger (moyenne mobile ± écart-type mobile) sur une fenêtre glissante, l'enveloppe de volatilité classique des graphiques financiers. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      ROLL_STD_P, ROLL_STD_A}, ROLL_STD_C, ROLL_STD_N, true, &rolling_std_band<std::string>, std::nullopt, &as_step<&rolling_std_band<html::Page>>},
    {{"fill_between", CATEGORY, "", CHART_PAGE,
      "Shades the area under a line chart's curve down to the baseline, like matplotlib's fill_between(x, y, 0). On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Colore la zone sous la courbe d'un line chart jusqu'à la ligne de base, comme fill_between(x, y, 0) de matplotlib. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      FILL_P, FILL_A}, FILL_C, FILL_N, true, &fill_between<std::string>, std::nullopt, &as_step<&fill_between<html::Page>>},
    {{"cadrage", CATEGORY, "", CHART_PAGE,
      "Draws a visual cluster frame around specified heatmap columns: a subtle fill, column separator grid lines, a border rectangle with corner L-brackets, and a looping zoom animation that pulses the viewBox in and out of the cluster region.",
      "Dessine un cadrage visuel autour de colonnes de heatmap spécifiées : un fond subtil, des séparateurs de colonnes, un rectangle de bordure avec des coins en L, et une animation de zoom en boucle qui pulse le viewBox sur la zone du cluster.",
      CADRAGE_P, CADRAGE_A}, CADRAGE_C, CADRAGE_N, true, &cadrage},
    {{"moving_average", CATEGORY, "", CHART_PAGE,
      "Overlays a moving-average line (trailing window), like pandas' .rolling(window).mean() — smooths out noisy series to reveal the underlying trend. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Superpose une courbe de moyenne mobile (fenêtre glissante), comme .rolling(window).mean() de pandas — lisse une série bruitée pour révéler la tendance sous-jacente. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      MOVING_AVG_P, MOVING_AVG_A}, MOVING_AVG_C, MOVING_AVG_N, true, &moving_average<std::string>, std::nullopt, &as_step<&moving_average<html::Page>>},
    {{"rolling_median", CATEGORY, "", CHART_PAGE,
      "Overlays a rolling-median line (trailing window), the robust-statistics counterpart to moving_average() — a median is not dragged around by a single spike the way a mean is, so this reads as a steadier trend on noisy or outlier-heavy series. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Superpose une courbe de médiane mobile (fenêtre glissante), le pendant robuste de moving_average() — une médiane n'est pas déplacée par un seul pic comme peut l'être une moyenne, donc cette courbe lit une tendance plus stable sur des séries bruitées ou pleines de valeurs aberrantes. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      ROLL_MED_P, ROLL_MED_A}, ROLL_MED_C, ROLL_MED_N, true, &rolling_median},
    {{"cumulative_line", CATEGORY, "", CHART_PAGE,
      "Overlays a cumulative-sum line (running total over the running grand total), the classic Pareto-chart finishing touch. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Superpose une courbe de cumul (somme courante sur le total général), la touche finale classique d'un diagramme de Pareto. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      CUMLINE_P, CUMLINE_A}, CUMLINE_C, CUMLINE_N, true, &cumulative_line<std::string>, std::nullopt, &as_step<&cumulative_line<html::Page>>},
    {{"trendline", CATEGORY, "", CHART_PAGE,
      "Overlays a linear regression trend line computed from the chart's own values, on value-based bar charts. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Superpose une droite de régression linéaire calculée à partir des valeurs du graphique, sur les graphiques en barres basés sur des valeurs. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      TREND_P, TREND_A}, TREND_C, TREND_N, true, &trendline},
    {{"scatter_regression", CATEGORY, "", CHART_PAGE,
      "Fits and draws a linear regression line through a scatter chart's points, like seaborn's regplot() or numpy.polyfit(x, y, 1). The line runs from the smallest x of the points to the largest, in whatever order they come; with fewer than two points, or all of them at one x (where no line fits), nothing is drawn.",
      "Calcule et trace une droite de régression linéaire à travers les points d'un scatter, comme regplot() de seaborn ou numpy.polyfit(x, y, 1). La droite va du plus petit x des points au plus grand, dans quelque ordre qu'ils viennent ; avec moins de deux points, ou tous au même x (où aucune droite ne s'ajuste), rien n'est tracé.",
      SCATTER_REG_P, SCATTER_REG_A}, SCATTER_REG_C, SCATTER_REG_N, true, &scatter_regression<std::string>, std::nullopt, &as_step<&scatter_regression<html::Page>>},
    {{"forecast_line", CATEGORY, "", CHART_PAGE,
      "Extrapolates a linear-regression trend beyond the last data point, with a dashed line and ghost markers for each forecast step. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Extrapole une tendance de régression linéaire au-delà du dernier point de données, avec un trait pointillé et des marqueurs fantômes pour chaque pas de prévision. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      FORECAST_P, FORECAST_A}, FORECAST_C, FORECAST_N, true, &forecast_line<std::string>, std::nullopt, &as_step<&forecast_line<html::Page>>},
};

// clang-format on

}  // namespace tarn::methods::overlays_a
