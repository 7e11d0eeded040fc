// Everything the pie family adds to the registries: its three function-table
// bodies, its two family words, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/pie/build.h"
#include "services/plot/statistical/pie/variant.h"
#include "services/records/installer.h"

namespace tarn::pie {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"pie", &PieVariant::keys_and_aliases, &PieVariant::default_key},
};

// A macro because only literals join at compile time: each use is followed by a further literal
// that starts with its own comma.
#define TARN_PIE_SHARES R"(labels=["Search","Direct","Social","Email","Referral"], values=[42,23,16,11,8])"

// Each request is written as Python keyword arguments, and the variant is named by the row, not in
// the text. The numbers are chosen to agree: in the nested demo each pair of secondary values adds
// up to its primary one (22 + 16 = 38), and the proportional demo's series total 1000, 500 and
// 160, so their sizes differ.
constexpr records::DemoRow DEMOS[] = {
    {"pie", "basic", TARN_PIE_SHARES R"(, title="Traffic sources")"},
    {"pie", "donut", TARN_PIE_SHARES R"(, inner_radius_ratio=0.55)"},
    {"pie", "exploded",
     R"(labels=["Rent","Food","Transport","Leisure","Savings"], values=[1200,450,180,260,400])"},
    {"pie", "kpi",
     R"(labels=["Won","Open","Lost"], values=[1840,960,420], center_subtext="DEALS")"},
    {"pie", "nested",
     R"(labels=["Europe","Asia","Americas"], values=[38,34,28], )"
     R"(secondary_labels=["Online","Retail","Online","Retail","Online","Retail"], )"
     R"(secondary_values=[22,16,20,14,15,13], center_text="2025")"},
    {"pie", "nightingale",
     R"(labels=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"], )"
     R"(values=[12,18,25,31,40,46,52,49,38,27,17,11], gridlines=True)"},
    {"pie", "pattern", TARN_PIE_SHARES R"(, pattern="diagonal")"},
    {"pie", "proportional",
     R"(labels=["Mobile","Desktop","Tablet"], series=[[620,310,70],[280,190,30],[90,60,10]], )"
     R"(subplot_titles=["2023","2024","2025"])"},
    {"pie", "semi",
     R"(labels=["Yes","No","Abstain"], values=[212,168,35], title="Vote")"},
    {"pie", "subplots",
     R"(labels=["Coal","Gas","Wind","Solar","Hydro"], )"
     R"(series=[[35,25,18,12,10],[28,27,22,15,8],[20,26,27,19,8],[14,24,31,23,8]], )"
     R"(subplot_titles=["2010","2015","2020","2025"])"},
    {"pie", "waffle", R"(labels=["Renewable","Nuclear","Gas","Coal"], values=[41.5,18.2,26.1,14.2])"},
};

#undef TARN_PIE_SHARES

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), srt
// (sort_order), pal (palette) and grid (gridlines).
using Names = std::string_view;
// Shared by basic, donut, exploded, pattern and semi, so a key added or removed here changes all
// five.
constexpr Names ONE_PIE[] = {"labels", "values", "title", "w", "h", "hj", "srt", "pal", "pull",
    "min_label_frac", "show_pct", "labeled", "center_text", "center_subtext", "pattern",
    "inner_radius_ratio"};
// Holds the same keys as ONE_PIE but is a list of its own: an edit to one doesn't reach the other.
constexpr Names KPI[] = {"labels", "values", "title", "w", "h", "hj", "srt", "pal", "pull",
    "min_label_frac", "show_pct", "labeled", "center_text", "center_subtext", "pattern",
    "inner_radius_ratio"};
// Takes a second set of values and labels, and has no srt, pull, labeled or pattern.
constexpr Names NESTED[] = {"labels", "values", "secondary_values", "secondary_labels", "title",
    "w", "h", "hj", "pal", "min_label_frac", "show_pct", "center_text", "center_subtext",
    "inner_radius_ratio"};
// Here show_pct switches the values written at the wedges, not percentages, and there is no
// min_label_frac to go with it.
constexpr Names NIGHTINGALE[] = {"labels", "values", "title", "w", "h", "hj", "srt", "pal", "grid",
    "show_pct"};
// The proportional key is listed here but not in PROPORTIONAL, which takes the secondary values
// and labels instead.
constexpr Names SUBPLOTS[] = {"series", "labels", "subplot_titles", "values", "title", "w", "h",
    "hj", "pal", "subplot_cols", "inner_radius_ratio", "proportional", "min_label_frac",
    "show_pct"};
constexpr Names PROPORTIONAL[] = {"labels", "values", "series", "subplot_titles", "secondary_values",
    "secondary_labels", "title", "w", "h", "hj", "pal", "subplot_cols", "inner_radius_ratio",
    "min_label_frac", "show_pct"};
constexpr Names WAFFLE[] = {"labels", "values", "title", "w", "h", "hj", "srt", "pal"};

// Has a row for the same eleven variants as DEMOS, in the same order; a new variant needs a row in
// both tables.
constexpr records::ParamRow PARAMS[] = {
    {"pie", "basic", ONE_PIE},
    {"pie", "donut", ONE_PIE},
    {"pie", "exploded", ONE_PIE},
    {"pie", "kpi", KPI},
    {"pie", "nested", NESTED},
    {"pie", "nightingale", NIGHTINGALE},
    {"pie", "pattern", ONE_PIE},
    {"pie", "proportional", PROPORTIONAL},
    {"pie", "semi", ONE_PIE},
    {"pie", "subplots", SUBPLOTS},
    {"pie", "waffle", WAFFLE},
};

// clang-format on

}  // namespace

// The function names and the family words are separate entries that lead to the same builders. The
// word "pie" goes to the builder that reads the variant from the request, and build_pie_chart is
// reached by its function name alone. The tables handed over have static storage, so they outlive
// this call.
void install(records::Installer& in) {
    in.function("build_pie", &build);
    in.function("build_pie_chart", &build_pie_chart);
    in.function("build_donut_chart", &build_donut_chart);
    in.word("pie", &build);
    in.word("donut", &build_donut_chart);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::pie
