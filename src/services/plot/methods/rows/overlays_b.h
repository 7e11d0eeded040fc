// Rows of the overlay methods that label marks: value labels and the label
// stack, summary badges, annotations and event markers. Included by the method
// table only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "services/plot/apply/overlay_badges.h"
#include "services/plot/apply/overlay_labels.h"
#include "services/plot/apply/overlay_notes.h"
#include "services/plot/methods/frame.h"
#include "services/records/records.h"

namespace tarn::methods::overlays_b {

using records::FnDoc;
using records::ParamDoc;
using SV = std::string_view;

// Shared by each row in ROWS, as is CHART_PAGE, so changing either constant refiles the whole set
// at once. A method that belongs under another category or page needs its own value in its row,
// not an edit here.
inline constexpr SV CATEGORY = "chart_method";
inline constexpr SV CHART_PAGE = "charts/chart.md";

// The static_cast checks no range of its own, so a parameter read through this helper is declared
// Width::I32 in its ParamCall table, as decimals is in VALUE_LABELS_C and PCT_C. A new caller
// needs the same declaration, or the width stated in the table and the width used here drift
// apart.
inline std::int32_t i32(const Args& a, std::size_t i) { return static_cast<std::int32_t>(a.i(i)); }

// One body serves two page forms: ROWS stores value_labels<std::string> directly and hands
// value_labels<html::Page> to as_step. The page comes in by value, is moved into the apply call
// and comes back as the result, so the adapter keeps no state between calls. The other templates
// on P in this namespace follow the same pattern, which keeps their argument positions identical
// for both forms.
template <class P>
inline P value_labels(P p, const Args& a) {
    // Positions in Args follow the order of VALUE_LABELS_P: 0 is decimals, 1 is color. With the
    // declared defaults in place, the call passes 0 and "#475569". Reordering the doc table
    // without changing these indices would read a number from the colour's slot.
    return apply::apply_value_labels(std::move(p), i32(a, 0), a.s(1));
}
template <class P>
inline P delta_labels(P p, const Args& a) {
    // Both arguments are strings, so exchanging the indices would still compile and the colours
    // for rises and falls would simply trade places. Position 0 has to stay pos_color and position
    // 1 neg_color, as in DELTA_LABELS_P.
    return apply::apply_delta_labels(std::move(p), a.s(0), a.s(1));
}
template <class P>
inline P pct_of_total(P p, const Args& a) {
    // Takes the same argument types as value_labels. The default precision differs, and that
    // difference lives in PCT_C (1 instead of 0), not in this call.
    return apply::apply_pct_of_total(std::move(p), i32(a, 0), a.s(1));
}
template <class P>
inline P diff_from_mean(P p, const Args& a) {
    // Position 0 colours bars above the mean and position 1 those below it. The order matches
    // delta_labels, which is what lets both rows share POS_NEG_C.
    return apply::apply_diff_from_mean(std::move(p), a.s(0), a.s(1));
}
template <class P>
inline P rank_badges(P p, const Args& a) {
    // The count is read with u() to match Width::U64 in RANK_BADGES_C, whereas decimals elsewhere
    // pairs i32() with Width::I32. The accessor and the declared width have to change together.
    return apply::apply_rank_badges(std::move(p), a.u(0), a.s(1));
}
// A plain function on std::string, not a template, so its row takes the address without template
// arguments and ends there, with no as_step entry. Giving it one would first need a form of this
// adapter that accepts html::Page.
inline std::string rank_labels(std::string p, const Args& a) { return apply::apply_rank_labels(std::move(p), a.b(0)); }
template <class P>
inline P error_bars(P p, const Args& a) {
    // The apply function takes the colour before the margin, the reverse of ERROR_BARS_P, so index
    // 1 is read ahead of index 0. Indices follow the documented parameter order, not the order of
    // the apply call; "tidying" them to 0, 1 would ask for the margin as a string.
    return apply::apply_error_bars(std::move(p), a.s(1), a.f(0));
}
template <class P>
inline P box_annotate(P p, const Args& a) {
    return apply::apply_box_annotate(std::move(p), a.s(0));
}
// Works on the string form only, unlike box_annotate, growth_badge and correlation_badge around
// it, so the stats_badge row carries no as_step entry.
inline std::string stats_badge(std::string p, const Args& a) { return apply::apply_stats_badge(std::move(p), a.s(0)); }
template <class P>
inline P growth_badge(P p, const Args& a) {
    return apply::apply_growth_badge(std::move(p), a.s(0));
}
template <class P>
inline P correlation_badge(P p, const Args& a) {
    return apply::apply_correlation_badge(std::move(p), a.s(0));
}
// The choice between highest and lowest is a template argument because both rows need a function
// with the same plain (page, Args) signature. Each value of M yields a separate function whose
// address can be stored: the annotate_max row uses Extreme::Max and the annotate_min row uses
// Extreme::Min.
template <apply::Extreme M>
inline std::string annotate_extreme(std::string p, const Args& a) {
    // The label is optional and is read with opt_s(0), which keeps "no label given" distinct from
    // a label that is present; the documented fallback is the value itself. As in error_bars, the
    // apply order differs from the table order, so the colour at index 1 goes first.
    return apply::apply_annotate_extreme(std::move(p), M, a.s(1), a.opt_s(0));
}
// Index 0 is the data point, 1 the text and 2 the colour. The text and the colour are both
// strings, so only their positions tell them apart.
inline std::string callout(std::string p, const Args& a) {
    return apply::apply_callout(std::move(p), a.u(0), a.s(1), a.s(2));
}
// The two data-point indices have the same type, so the compiler cannot notice an exchange.
// Position 0 is idx1 and position 1 is idx2, as listed in GAP_P.
inline std::string annotate_gap(std::string p, const Args& a) {
    return apply::apply_annotate_gap(std::move(p), a.u(0), a.u(1), a.s(2));
}
// The two lists are parallel and belong together by position: indices [2, 5] with labels
// ["launch", "incident"] put "launch" at point 2 and "incident" at point 5. The adapter hands both
// lists on as they are, so equal length is a precondition that EVENTS_P documents for the caller.
inline std::string event_markers(std::string p, const Args& a) {
    return apply::apply_event_markers(std::move(p), a.uints(0), a.strs(1), a.s(2));
}

// clang-format off

// Value labels and the label stack.
constexpr ParamDoc VALUE_LABELS_P[] = {
    {"decimals", "int", "Number of decimal places to show. Default: 0.", "Nombre de décimales à afficher. Défaut : 0."},
    {"color", "str", "Label text color. Default: #475569.", "Couleur du texte du label. Défaut : #475569."}};
// Entry n describes parameter n of the matching _P table, so the two must keep the same length and
// order. Each entry holds a width and up to two texts for the default. String defaults carry their
// own quotes inside the literal, while numbers stand bare. A default is also written out in the
// English and French descriptions, so changing one means editing the texts here and both sentences
// there.
constexpr ParamCall VALUE_LABELS_C[] = {{Width::I32, "0", "0"}, {Width::None, "\"#475569\"", "\"#475569\""}};
// An _N list starts with the method's main name and then repeats the _A list in the same order. A
// new alias therefore goes into both arrays; the rule holds for each pair below.
constexpr const char* VALUE_LABELS_N[] = {"value_labels", "vlabels", "bar_labels"};
constexpr SV VALUE_LABELS_A[] = {"vlabels", "bar_labels"};

constexpr ParamDoc DELTA_LABELS_P[] = {
    {"pos_color", "str", "Color used for positive changes. Default: #22c55e.",
     "Couleur utilisée pour les évolutions positives. Défaut : #22c55e."},
    {"neg_color", "str", "Color used for negative changes. Default: #ef4444.",
     "Couleur utilisée pour les évolutions négatives. Défaut : #ef4444."}};
// Used by both the delta_labels and diff_from_mean rows, so a new default colour here changes both
// methods. Their descriptions in DELTA_LABELS_P and DIFF_P each spell out the colours and would
// have to follow.
constexpr ParamCall POS_NEG_C[] = {{Width::None, "\"#22c55e\"", "\"#22c55e\""},
                                   {Width::None, "\"#ef4444\"", "\"#ef4444\""}};
constexpr const char* DELTA_LABELS_N[] = {"delta_labels", "deltas", "pct_change"};
constexpr SV DELTA_LABELS_A[] = {"deltas", "pct_change"};

constexpr ParamDoc PCT_P[] = {
    {"decimals", "int", "Number of decimal places to show. Default: 1.", "Nombre de décimales à afficher. Défaut : 1."},
    {"color", "str", "Label text color. Default: #475569.", "Couleur du texte du label. Défaut : #475569."}};
// Kept apart from VALUE_LABELS_C because only the colour is the same: decimals defaults to 1 here
// and to 0 there.
constexpr ParamCall PCT_C[] = {{Width::I32, "1", "1"}, {Width::None, "\"#475569\"", "\"#475569\""}};
constexpr const char* PCT_N[] = {"pct_of_total", "pct"};
constexpr SV PCT_A[] = {"pct"};

constexpr ParamDoc DIFF_P[] = {
    {"pos_color", "str", "Color used for above-average bars. Default: #22c55e.",
     "Couleur utilisée pour les barres au-dessus de la moyenne. Défaut : #22c55e."},
    {"neg_color", "str", "Color used for below-average bars. Default: #ef4444.",
     "Couleur utilisée pour les barres en-dessous de la moyenne. Défaut : #ef4444."}};
constexpr const char* DIFF_N[] = {"diff_from_mean", "mean_diff"};
constexpr SV DIFF_A[] = {"mean_diff"};

constexpr ParamDoc RANK_BADGES_P[] = {
    {"top_n", "int", "How many of the highest-value bars to badge. Default: 3.",
     "Nombre de barres (les plus élevées) à marquer d'un badge. Défaut : 3."},
    {"color", "str", "Badge fill color. Default: #6366f1.", "Couleur de remplissage du badge. Défaut : #6366f1."}};
constexpr ParamCall RANK_BADGES_C[] = {{Width::U64, "3", "3"}, {Width::None, "\"#6366f1\"", "\"#6366f1\""}};
constexpr const char* RANK_BADGES_N[] = {"rank_badges", "ranks"};
constexpr SV RANK_BADGES_A[] = {"ranks"};

constexpr ParamDoc RANK_LABELS_P[] = {
    {"ascending", "bool", "If true, rank #1 goes to the smallest value instead of the largest. Default: False.",
     "Si vrai, le rang #1 va à la plus petite valeur plutôt qu'à la plus grande. Défaut : False."}};
// Shows why an entry has room for two default texts: the first is the Python spelling, False, and
// the second the lower-case false. For numbers and quoted strings the two happen to look alike.
constexpr ParamCall RANK_LABELS_C[] = {{Width::None, "False", "false"}};
constexpr const char* RANK_LABELS_N[] = {"rank_labels", "rank_all", "full_ranks"};
constexpr SV RANK_LABELS_A[] = {"rank_all", "full_ranks"};

// The margin has no default, which is why its text names none and its entry in ERROR_BARS_C is
// empty. It also comes first, since Python does not allow a parameter without a default to follow
// one that has a default.
constexpr ParamDoc ERROR_BARS_P[] = {
    {"margin", "float", "Error margin, expressed in the same units as the chart's values.",
     "Marge d'erreur, exprimée dans la même unité que les valeurs du graphique."},
    {"color", "str", "Whisker color. Default: #475569.", "Couleur des moustaches. Défaut : #475569."}};
// The request road's colour is the Python default, so whiskers always show.
constexpr ParamCall ERROR_BARS_C[] = {{}, {Width::None, "\"#475569\"", "\"#475569\""}};
constexpr const char* ERROR_BARS_N[] = {"error_bars", "errorbar"};
constexpr SV ERROR_BARS_A[] = {"errorbar"};

constexpr ParamDoc BOX_P[] = {
    {"color", "str", "Box, whiskers and median line color. Default: #6366f1.",
     "Couleur de la boîte, des moustaches et de la médiane. Défaut : #6366f1."}};
// Named after the colour because three rows share it: box_annotate, stats_badge and
// correlation_badge. Each takes a single colour with this default. To change the default for one
// of them, give that row its own table instead of editing this one.
constexpr ParamCall INDIGO_C[] = {{Width::None, "\"#6366f1\"", "\"#6366f1\""}};
constexpr const char* BOX_N[] = {"box_annotate", "boxplot"};
constexpr SV BOX_A[] = {"boxplot"};

// Summary badges.
constexpr ParamDoc STATS_P[] = {
    {"color", "str", "Box border and value text color. Default: #6366f1.",
     "Couleur de la bordure et des valeurs. Défaut : #6366f1."}};
constexpr const char* STATS_N[] = {"stats_badge", "summary_badge", "kpi_stats", "stats_panel", "describe_badge"};
constexpr SV STATS_A[] = {"summary_badge", "kpi_stats", "stats_panel", "describe_badge"};

constexpr ParamDoc GROWTH_P[] = {{"color", "str", "Badge color. Default: #22c55e.", "Couleur du badge. Défaut : #22c55e."}};
// Same shape as INDIGO_C with another colour; only the growth_badge row uses it.
constexpr ParamCall GREEN_C[] = {{Width::None, "\"#22c55e\"", "\"#22c55e\""}};
constexpr const char* GROWTH_N[] = {"growth_badge", "growth"};
constexpr SV GROWTH_A[] = {"growth"};

constexpr ParamDoc CORR_P[] = {{"color", "str", "Badge color. Default: #6366f1.", "Couleur du badge. Défaut : #6366f1."}};
constexpr const char* CORR_N[] = {"correlation_badge", "corr"};
constexpr SV CORR_A[] = {"corr"};

// Annotations and event markers.
constexpr ParamDoc MAX_P[] = {
    {"label", "str | None", "Optional custom label text. Defaults to the value itself.",
     "Texte d'étiquette personnalisé optionnel. Par défaut, la valeur elle-même."},
    {"color", "str", "Highlight and label color. Default: #22c55e.",
     "Couleur de mise en évidence et de l'étiquette. Défaut : #22c55e."}};
// None stands without inner quotes because it is the Python keyword, not a string, and no second
// text is given for it. The entry goes with opt_s(0) in annotate_extreme, which accepts a missing
// label.
constexpr ParamCall MAX_C[] = {{Width::None, "None"}, {Width::None, "\"#22c55e\"", "\"#22c55e\""}};
constexpr const char* MAX_N[] = {"annotate_max", "mark_max", "ann_max"};
constexpr SV MAX_A[] = {"mark_max", "ann_max"};

constexpr ParamDoc MIN_P[] = {
    {"label", "str | None", "Optional custom label text. Defaults to the value itself.",
     "Texte d'étiquette personnalisé optionnel. Par défaut, la valeur elle-même."},
    {"color", "str", "Highlight and label color. Default: #ef4444.",
     "Couleur de mise en évidence et de l'étiquette. Défaut : #ef4444."}};
// Differs from MAX_C only in the colour, red instead of green. The two rows share one adapter
// template, so this table is where their defaults part.
constexpr ParamCall MIN_C[] = {{Width::None, "None"}, {Width::None, "\"#ef4444\"", "\"#ef4444\""}};
constexpr const char* MIN_N[] = {"annotate_min", "mark_min", "ann_min"};
constexpr SV MIN_A[] = {"mark_min", "ann_min"};

constexpr ParamDoc CALLOUT_P[] = {
    {"index", "int", "Data-point index to point at.", "Index du point de donnée visé."},
    {"text", "str", "Callout text.", "Texte de la bulle."},
    {"color", "str", "Callout background color. Default: #1e293b.", "Couleur de fond de la bulle. Défaut : #1e293b."}};
// The index declares a width but no default and the text declares neither, so both have to be
// supplied. The colour gives just the first default text, unlike the colour entries of the badge
// tables, and the second is left unset.
constexpr ParamCall CALLOUT_C[] = {{Width::U64}, {}, {Width::None, "\"#1e293b\""}};
constexpr const char* CALLOUT_N[] = {"callout", "annotate", "speech_bubble", "point_out", "flag_point"};
constexpr SV CALLOUT_A[] = {"annotate", "speech_bubble", "point_out", "flag_point"};

constexpr ParamDoc GAP_P[] = {
    {"idx1", "int", "Index of the first data point.", "Index du premier point de donnée."},
    {"idx2", "int", "Index of the second data point.", "Index du second point de donnée."},
    {"color", "str", "Bracket and label color. Default: #6366f1.", "Couleur de l'accolade et du label. Défaut : #6366f1."}};
// Both indices need a width of their own because each is read with u(). INDIGO_C cannot stand in
// for the last entry: it is a separate one-element table, and its entry also fills the second
// default text.
constexpr ParamCall GAP_C[] = {{Width::U64}, {Width::U64}, {Width::None, "\"#6366f1\""}};
constexpr const char* GAP_N[] = {"annotate_gap", "gap_annotation", "compare_bars", "delta_bracket", "bracket_diff"};
constexpr SV GAP_A[] = {"gap_annotation", "compare_bars", "delta_bracket", "bracket_diff"};

constexpr ParamDoc EVENTS_P[] = {
    {"indices", "list[int]", "Data-point indices to mark, matching each element's data-idx.",
     "Indices des points de donnée à marquer, correspondant au data-idx de chaque élément."},
    {"labels", "list[str]", "Label text for each index, same length as indices.",
     "Texte du label pour chaque indice, même longueur que indices."},
    {"color", "str", "Line and label color. Default: #f59e0b.", "Couleur de la ligne et du label. Défaut : #f59e0b."}};
// Width::U64 applies here to a list parameter, the one read with uints(0). The labels are strings
// and have no default, hence the empty entry. The colour fills both default texts, which the
// callout and annotate_gap tables do not.
constexpr ParamCall EVENTS_C[] = {{Width::U64}, {}, {Width::None, "\"#f59e0b\"", "\"#f59e0b\""}};
constexpr const char* EVENTS_N[] = {"event_markers", "annotate_events", "milestones", "mark_events", "event_lines"};
constexpr SV EVENTS_A[] = {"annotate_events", "milestones", "mark_events", "event_lines"};

// Each row joins the tables above to an adapter: the inner braces hold the documentation with its
// _P and _A tables, followed by the _C table, the _N names, a flag and the std::string function.
// Members are filled by position, so rows with an html::Page form write std::nullopt to reach the
// slot for as_step, and string-only rows stop early. The flag is true except for event_markers.
// Mixing up two tables of the same type still compiles, so check a new row's prefixes by eye.
inline constexpr Method ROWS[] = {
    {{"value_labels", CATEGORY, "", CHART_PAGE,
      "Prints the numeric value above each bar, like matplotlib's bar_label() or Plotly's textposition='auto'.",
      "Affiche la valeur numérique au-dessus de chaque barre, comme bar_label() de matplotlib ou textposition='auto' de Plotly.",
      VALUE_LABELS_P, VALUE_LABELS_A}, VALUE_LABELS_C, VALUE_LABELS_N, true, &value_labels<std::string>, std::nullopt, &as_step<&value_labels<html::Page>>},
    {{"delta_labels", CATEGORY, "", CHART_PAGE,
      "Labels each bar with its percentage change versus the previous bar, handy for tracking growth (QoQ, MoM, ...).",
      "Annote chaque barre avec son évolution en pourcentage par rapport à la barre précédente, pratique pour suivre une croissance (trimestre, mois, ...).",
      DELTA_LABELS_P, DELTA_LABELS_A}, POS_NEG_C, DELTA_LABELS_N, true, &delta_labels<std::string>, std::nullopt, &as_step<&delta_labels<html::Page>>},
    {{"pct_of_total", CATEGORY, "", CHART_PAGE,
      "Labels each bar with its share of the total (%) instead of its raw value.",
      "Annote chaque barre avec sa part du total (%) plutôt que sa valeur brute.",
      PCT_P, PCT_A}, PCT_C, PCT_N, true, &pct_of_total<std::string>, std::nullopt, &as_step<&pct_of_total<html::Page>>},
    {{"diff_from_mean", CATEGORY, "", CHART_PAGE,
      "Labels each bar with its absolute deviation from the dataset's mean, instead of percentage change versus the previous bar like delta_labels().",
      "Annote chaque barre avec son écart absolu par rapport à la moyenne du jeu de données, à la différence de delta_labels() qui compare au pourcentage de variation par rapport à la barre précédente.",
      DIFF_P, DIFF_A}, POS_NEG_C, DIFF_N, true, &diff_from_mean<std::string>, std::nullopt, &as_step<&diff_from_mean<html::Page>>},
    {{"rank_badges", CATEGORY, "", CHART_PAGE,
      "Pins numbered rank badges (1, 2, 3, ...) on the top N highest-value bars, for quick leaderboard-style reads.",
      "Épingle des badges de classement numérotés (1, 2, 3, ...) sur les N barres aux valeurs les plus élevées, pour une lecture rapide façon classement.",
      RANK_BADGES_P, RANK_BADGES_A}, RANK_BADGES_C, RANK_BADGES_N, true, &rank_badges<std::string>, std::nullopt, &as_step<&rank_badges<html::Page>>},
    {{"rank_labels", CATEGORY, "", CHART_PAGE,
      "Labels every bar with its rank (#1, #2, ...) by value, without needing to pre-sort the data — the full-dataset counterpart to rank_badges(), which only marks the top N.",
      "Annote chaque barre de son rang (#1, #2, ...) selon sa valeur, sans avoir à trier les données au préalable — le pendant sur tout le jeu de données de rank_badges(), qui ne marque que les N premiers.",
      RANK_LABELS_P, RANK_LABELS_A}, RANK_LABELS_C, RANK_LABELS_N, true, &rank_labels},
    {{"error_bars", CATEGORY, "", CHART_PAGE,
      "Draws symmetric error-bar whiskers around each bar's value, like matplotlib's errorbar() or yerr: each whisker runs from the value less the margin to the value plus the margin, capped at both ends, and the value axis widens to hold every whisker. A negative margin counts as its size; a margin of 0 draws a cap at each value. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Dessine des moustaches symétriques (barres d'erreur) autour de la valeur de chaque barre, comme errorbar() ou yerr de matplotlib : chaque moustache va de la valeur moins la marge à la valeur plus la marge, avec une barre à chaque bout, et l'axe des valeurs s'élargit pour les contenir toutes. Une marge négative compte pour sa taille ; une marge de 0 dessine une barre à chaque valeur. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      ERROR_BARS_P, ERROR_BARS_A}, ERROR_BARS_C, ERROR_BARS_N, true, &error_bars<std::string>, std::nullopt, &as_step<&error_bars<html::Page>>},
    {{"box_annotate", CATEGORY, "", CHART_PAGE,
      "Draws a box-and-whisker summary (min, Q1, median, Q3, max) of the chart's own values as a small inset glyph, like a built-in boxplot companion. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Dessine un résumé boîte-à-moustaches (min, Q1, médiane, Q3, max) des valeurs du graphique sous forme de petit glyphe en marge, comme un boxplot d'accompagnement intégré. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      BOX_P, BOX_A}, INDIGO_C, BOX_N, true, &box_annotate<std::string>, std::nullopt, &as_step<&box_annotate<html::Page>>},
    {{"stats_badge", CATEGORY, "", CHART_PAGE,
      "Draws a floating summary box with n, mean, median, std, min and max computed from the chart's own rendered data — a pandas describe() at a glance, directly on the chart. Works on bar, scatter, and other value-based charts. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Affiche un encadré flottant avec n, moyenne, médiane, écart-type, min et max calculés depuis les données déjà rendues du graphique — un describe() pandas en un coup d'œil, directement sur le graphique. Fonctionne sur les charts bar, scatter et autres charts basés sur des valeurs. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      STATS_P, STATS_A}, INDIGO_C, STATS_N, true, &stats_badge},
    {{"growth_badge", CATEGORY, "", CHART_PAGE,
      "Displays a badge with the total % change between the first and last bar — a quick growth-rate summary. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Affiche un badge avec la variation totale en % entre la première et la dernière barre — un résumé rapide du taux de croissance. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      GROWTH_P, GROWTH_A}, GREEN_C, GROWTH_N, true, &growth_badge<std::string>, std::nullopt, &as_step<&growth_badge<html::Page>>},
    {{"correlation_badge", CATEGORY, "", CHART_PAGE,
      "Computes and displays the Pearson correlation coefficient (r) of a scatter chart's x/y values as a small badge. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Calcule et affiche le coefficient de corrélation de Pearson (r) des valeurs x/y d'un scatter sous forme de petit badge. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      CORR_P, CORR_A}, INDIGO_C, CORR_N, true, &correlation_badge<std::string>, std::nullopt, &as_step<&correlation_badge<html::Page>>},
    {{"annotate_max", CATEGORY, "", CHART_PAGE,
      "Highlights and labels the data element with the highest value: the tallest bar on bar charts, else the highest data point (on a line chart its point among all of them, drawn marker or not). A page without data points is left as it is.",
      "Met en évidence et étiquette l'élément de données ayant la valeur la plus élevée : la barre la plus haute sur les graphiques en barres, sinon le point de donnée le plus haut (sur un graphique en courbes, parmi tous ses points, marqueur dessiné ou non). Une page sans point de donnée reste telle quelle.",
      MAX_P, MAX_A}, MAX_C, MAX_N, true, &annotate_extreme<apply::Extreme::Max>},
    {{"annotate_min", CATEGORY, "", CHART_PAGE,
      "Highlights and labels the data element with the lowest value: the shortest bar on bar charts, else the lowest data point (on a line chart its point among all of them, drawn marker or not). A page without data points is left as it is.",
      "Met en évidence et étiquette l'élément de données ayant la valeur la plus basse : la barre la plus courte sur les graphiques en barres, sinon le point de donnée le plus bas (sur un graphique en courbes, parmi tous ses points, marqueur dessiné ou non). Une page sans point de donnée reste telle quelle.",
      MIN_P, MIN_A}, MIN_C, MIN_N, true, &annotate_extreme<apply::Extreme::Min>},
    {{"callout", CATEGORY, "", CHART_PAGE,
      "Draws a free-text speech-bubble callout pointing at a specific data-point index — for a manual note ('data revised', 'one-off event') rather than a computed label like value_labels()/delta_labels(). Works on bars, points and line charts (every line point, drawn marker or not); an index that names no data point leaves the page as it is.",
      "Dessine une bulle de texte libre pointant vers un index de point de donnée précis — pour une note manuelle ('donnée révisée', 'événement ponctuel') plutôt qu'un label calculé comme value_labels()/delta_labels(). Fonctionne sur les barres, les points et les graphiques en courbes (chaque point de la courbe, marqueur dessiné ou non) ; un index qui ne désigne aucun point de donnée laisse la page telle quelle.",
      CALLOUT_P, CALLOUT_A}, CALLOUT_C, CALLOUT_N, true, &callout},
    {{"annotate_gap", CATEGORY, "", CHART_PAGE,
      "Draws a bracket connecting two specific data-point indices with the absolute and percentage difference between them — for comparing two arbitrary elements directly (e.g. Q1 vs Q4), unlike delta_labels() which only shows each point's change versus its immediate predecessor. Works on bars, points and line charts (every line point, drawn marker or not); when either index names no data point the page is left as it is.",
      "Trace une accolade reliant deux index de points de donnée précis avec la différence absolue et en pourcentage entre eux — pour comparer deux éléments arbitraires directement (ex. T1 vs T4), contrairement à delta_labels() qui ne montre que le changement de chaque point face à son prédécesseur immédiat. Fonctionne sur les barres, les points et les graphiques en courbes (chaque point de la courbe, marqueur dessiné ou non) ; si l'un des index ne désigne aucun point de donnée, la page reste telle quelle.",
      GAP_P, GAP_A}, GAP_C, GAP_N, true, &annotate_gap},
    {{"event_markers", CATEGORY, "", CHART_PAGE,
      "Drops a dashed vertical line with a rotated label at each given data-point index — mark real-world events (a launch, a policy change, an incident) directly on the timeline instead of computing pixel coordinates by hand like trace(vertical=True). Works on bar, scatter and line charts (every line point, drawn marker or not); an index that names no data point gets no line. On a chart whose picture carries no plot box or value scale (a gauge, a card of sparklines) it draws nothing and leaves the page as it is.",
      "Ajoute une ligne verticale en pointillés avec un label pivoté à chaque index de point de donnée indiqué — marquez des événements réels (lancement, changement de politique, incident) directement sur la chronologie sans calculer de coordonnées pixel à la main comme avec trace(vertical=True). Fonctionne sur les charts bar, scatter et en courbes (chaque point de la courbe, marqueur dessiné ou non) ; un index qui ne désigne aucun point de donnée n'a pas de ligne. Sur un graphique dont l'image ne porte ni zone de tracé ni échelle de valeurs (une jauge, des cartes de sparklines), il ne dessine rien et laisse la page telle quelle.",
      EVENTS_P, EVENTS_A}, EVENTS_C, EVENTS_N, false, &event_markers},
};

// clang-format on

}  // namespace tarn::methods::overlays_b
