// Everything the bar family adds to the registries: its function-table
// bodies, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/bar/variant.h"
#include "services/records/installer.h"

namespace tarn::bar {

namespace {
// clang-format off

constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"bar", &BarVariant::keys_and_aliases, &BarVariant::default_key},
};

// One demo per variant. The multi-series variants drawn by the grouped-bar
// renderers name their variant in the keywords, as their own callers do.
// Series demos also pass their data flat in `values` (series after series,
// or the group means for distribution), which every bar renderer can draw.
constexpr records::DemoRow DEMOS[] = {
    {"bar", "basic", R"(labels=["Alpha","Beta","Gamma","Delta","Epsilon"], values=[24,38,17,42,29])"},
    {"bar", "circular",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"], )"
     R"(values=[42,48,61,75,88,96,102,99,83,67,51,45])"},
    {"bar", "circular_grouped",
     R"(labels=["Mon","Tue","Wed","Thu","Fri","Sat","Sun"], )"
     R"(series=[[32,41,38,45,52,28,22],[18,24,27,30,36,44,40]], series_names=["Online","In store"], )"
     R"(values=[32,41,38,45,52,28,22,18,24,27,30,36,44,40])"},
    {"bar", "distribution",
     R"(labels=["Control","Treatment A","Treatment B"], )"
     R"(series=[[12.1,13.4,11.8,12.9,14.2,10.7,13.1,12.5],[14.8,15.9,16.3,14.1,17.2,15.5,16.8,15.0],)"
     R"([11.2,18.4,13.7,16.9,12.3,19.1,14.6,15.8]], values=[12.59,15.7,15.25])"},
    {"bar", "diverging",
     R"(labels=["Product","Pricing","Support","Docs","Onboarding","Billing"], values=[34,-12,21,-27,8,-5])"},
    {"bar", "grouped",
     R"(labels=["Q1","Q2","Q3","Q4"], series=[[120,135,150,170],[98,110,125,140],[80,95,105,118]], )"
     R"(series_names=["North","South","West"], values=[120,135,150,170,98,110,125,140,80,95,105,118], )"
     R"(variant="grouped")"},
    {"bar", "grouped_stacked",
     R"(labels=["2022","2023","2024"], series=[[40,45,52],[25,28,31],[35,38,44],[20,26,29]], )"
     R"(series_names=["Hardware A","Software A","Hardware B","Software B"], )"
     R"(offset_groups=["Team A","Team A","Team B","Team B"], values=[40,45,52,25,28,31,35,38,44,20,26,29], )"
     R"(variant="grouped_stacked")"},
    {"bar", "hedgehog",
     R"(labels=["Berlin","Paris","Madrid","Rome","Vienna","Prague","Warsaw","Lisbon","Dublin","Oslo"], )"
     R"(values=[18,14,12,9,11,7,6,8,10,5])"},
    {"bar", "horizontal",
     R"(labels=["Python","JavaScript","Go","Rust","Java","C++"], values=[68,62,24,18,35,22])"},
    {"bar", "marimekko",
     R"(labels=["North","South","East","West"], series=[[45,30,25,50],[35,40,45,30],[20,30,30,20]], )"
     R"(series_names=["Premium","Standard","Budget"], values=[45,30,25,50,35,40,45,30,20,30,30,20], )"
     R"(widths=[40,25,20,15], variant="marimekko")"},
    {"bar", "multicategory",
     R"(labels=["Q1","Q2","Q3","Q4","Q1","Q2","Q3","Q4"], )"
     R"(super_categories=["2023","2023","2023","2023","2024","2024","2024","2024"], )"
     R"(series=[[31,35,38,44,40,43,47,52],[22,24,25,27,26,29,30,33]], series_names=["Online","Retail"], )"
     R"(values=[31,35,38,44,40,43,47,52,22,24,25,27,26,29,30,33], variant="multicategory")"},
    {"bar", "pictogram",
     R"(labels=["Cats","Dogs","Birds","Fish"], values=[7,12,4,9], )"
     R"(unit_description="thousand households", units_per_icon=1)"},
    {"bar", "population_pyramid",
     R"(labels=["0-9","10-19","20-29","30-39","40-49","50-59","60-69","70+"], )"
     R"(series=[[5.8,6.1,6.9,7.2,6.8,6.3,5.1,3.9],[5.5,5.8,6.7,7.0,6.9,6.6,5.6,5.2]], )"
     R"(series_names=["Male","Female"], values=[5.8,6.1,6.9,7.2,6.8,6.3,5.1,3.9,5.5,5.8,6.7,7.0,6.9,6.6,5.6,5.2])"},
    {"bar", "radial_flow",
     R"(labels=["Germany","France","Japan","Korea","Brazil","Canada"], values=[42,31,27,18,23,15], )"
     R"(offset_groups=["United States","United States","China","China","United Kingdom","United Kingdom"], )"
     R"(super_categories=["Europe","Europe","Asia","Asia","Americas","Americas"])"},
    {"bar", "relative",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun"], series=[[12,-8,15,-4,9,-6],[-5,10,-7,12,-3,8]], )"
     R"(series_names=["Fund A","Fund B"], values=[12,-8,15,-4,9,-6,-5,10,-7,12,-3,8], variant="relative")"},
    {"bar", "spiral",
     R"(labels=["W1","W2","W3","W4","W5","W6","W7","W8","W9","W10","W11","W12","W13","W14","W15","W16"], )"
     R"(values=[3,5,6,8,11,13,16,20,24,27,33,38,44,51,58,66])"},
    {"bar", "stacked",
     R"(labels=["2020","2021","2022","2023","2024"], )"
     R"(series=[[30,35,41,46,52],[22,25,27,31,34],[12,15,19,24,30]], series_names=["Solar","Wind","Hydro"], )"
     R"(values=[30,35,41,46,52,22,25,27,31,34,12,15,19,24,30], variant="stacked")"},
};

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles), srt (sort_order), lp (legend_position), pal (palette) and grid
// (gridlines).
using Names = std::string_view;
// The basic and horizontal rows of PARAMS point at this array and spiral falls back to it, so a
// key changed here changes for all three. The keys are plain text that the compiler does not tie
// to the request's fields: a misspelt one still builds.
constexpr Names BASIC[] = {"values", "labels", "title", "w", "h", "hj", "color_groups",
    "show_text", "xl", "yl", "pal", "color_hex", "grid", "srt", "lp"};
// Shared by the circular and circular_grouped rows: a key meant for just one of them needs an
// array of its own.
constexpr Names CIRCULAR[] = {"show_text", "grid"};
// The groups come from `series`, one list per label. The demo's flat `values` are their rounded
// means: the eight numbers of Control sum to 100.7, and 100.7 / 8 = 12.5875 gives 12.59.
constexpr Names DISTRIBUTION[] = {"labels", "series", "title", "xl", "yl", "w", "h", "bar_gap",
    "pal", "grid", "hj"};
constexpr Names DIVERGING[] = {"series", "values", "labels", "labels", "srt", "title", "w", "h",
    "grid", "color_hex", "color_high", "color_low", "bar_gap", "pal", "error_low", "error_high",
    "show_text", "overlay_line", "overlay_line_label", "yl", "hj"};
// Serves the stacked row as well as the grouped one. The list of grouped_stacked stays apart: it
// adds `offset_groups` and leaves out `orientation`, `srt`, `show_text` and the axis titles.
constexpr Names GROUPED[] = {"labels", "series", "series_names", "title", "xl", "yl", "srt", "lp",
    "hj", "pal", "w", "h", "show_text", "orientation", "grid"};
// `offset_groups` runs parallel to `series` here: the demo's four series carry Team A, Team A,
// Team B, Team B. The radial_flow demo gives the same key one entry per label instead.
constexpr Names GROUPED_STACKED[] = {"labels", "series", "series_names", "offset_groups", "title",
    "w", "h", "pal", "grid", "lp", "hj"};
constexpr Names HEDGEHOG[] = {"labels", "values", "title", "w", "h", "pal", "hj"};
// `widths` pairs with `labels`. The demo's 40, 25, 20, 15 sum to 100, so North takes 0.4 of the
// plot width; with a count other than that of the labels, the renderer draws equal columns.
constexpr Names MARIMEKKO[] = {"labels", "series", "widths", "series_names", "title", "w", "h",
    "pal", "lp", "hj"};
// `values` counts when no series is drawn: the renderer then makes one bar per label from it.
// `super_categories` goes by label, and equal neighbours form a group, so the demo's eight labels
// fall into two groups of four.
constexpr Names MULTICATEGORY[] = {"labels", "series", "super_categories", "values",
    "series_names", "title", "w", "h", "pal", "grid", "lp", "hj"};
constexpr Names PICTOGRAM[] = {"values", "labels", "title", "pal", "unit_description",
    "units_per_icon", "w", "h", "color_hex", "icon_size", "max_icons_per_column", "show_values"};
constexpr Names POPULATION_PYRAMID[] = {"labels", "series", "series_names", "title", "pal",
    "bar_gap", "w", "h", "lp", "hj"};
// Both grouping keys run parallel to `labels` in the demo, six entries each: Germany, the first
// label, goes with United States and Europe.
constexpr Names RADIAL_FLOW[] = {"labels", "values", "offset_groups", "super_categories", "title",
    "w", "h", "pal", "hj"};
constexpr Names RELATIVE[] = {"labels", "series", "series_names", "title", "w", "h", "pal",
    "grid", "lp", "hj"};

// The spiral variant has no list of its own: look-ups fall back to basic.
constexpr records::ParamRow PARAMS[] = {
    {"bar", "basic", BASIC},
    {"bar", "circular", CIRCULAR},
    {"bar", "circular_grouped", CIRCULAR},
    {"bar", "distribution", DISTRIBUTION},
    {"bar", "diverging", DIVERGING},
    {"bar", "grouped", GROUPED},
    {"bar", "grouped_stacked", GROUPED_STACKED},
    {"bar", "hedgehog", HEDGEHOG},
    {"bar", "horizontal", BASIC},
    {"bar", "marimekko", MARIMEKKO},
    {"bar", "multicategory", MULTICATEGORY},
    {"bar", "pictogram", PICTOGRAM},
    {"bar", "population_pyramid", POPULATION_PYRAMID},
    {"bar", "radial_flow", RADIAL_FLOW},
    {"bar", "relative", RELATIVE},
    {"bar", "stacked", GROUPED},
};

// clang-format on
}  // namespace

// Hands whole tables to the registries, so a new variant needs no change here: it needs a row in
// DEMOS, and one in PARAMS unless the basic list fits it.
void install(records::Installer& in) {
    in.function("build_hbar", &build_hbar);
    in.function("build_bar", &build);
    in.function("build_bar_chart", &build_bar_chart);
    // The word leads to the same body as the name build_bar above; changing one of the two
    // pointers alone would make them draw differently.
    in.word("bar", &build);
    // The record holds the addresses of two BarVariant functions, not their results, so the keys
    // and the default are not repeated in this table.
    in.families(FAMILY_RECORDS);
    // The tables are constexpr at namespace scope and last as long as the program, so views of
    // them stay valid after this call.
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::bar
