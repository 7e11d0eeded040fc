// Everything the box-plot family adds to the registries: its function-table
// body, its two family words, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/boxplot/build.h"
#include "services/plot/statistical/boxplot/variant.h"
#include "services/records/installer.h"

namespace tarn::boxplot {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"boxplot", &BoxplotVariant::keys_and_aliases, &BoxplotVariant::default_key},
};

// One demo per variant. All but the grouped one give one series per label,
// which the entry turns into one category per series.
constexpr records::DemoRow DEMOS[] = {
    {"boxplot", "basic",
     R"(labels=["Control","Dose A","Dose B"], )"
     R"(series=[[12.1,13.4,11.8,12.9,14.2,10.7,13.1,12.5,11.9,13.8],)"
     R"([14.8,15.9,16.3,14.1,17.2,15.5,16.8,15.0,16.1,14.6],)"
     R"([11.2,18.4,13.7,16.9,12.3,19.1,14.6,15.8,17.5,13.0]], y_label="Response")"},
    {"boxplot", "grouped",
     R"(labels=["Q1","Q2","Q3"], )"
     R"(series=[[41,45,39,48,52,47,55,58,51],[35,38,33,42,44,40,47,49,46]], )"
     R"(series_names=["North","South"], y_label="Orders")"},
    {"boxplot", "horizontal",
     R"(labels=["Bus","Tram","Bike","Car"], )"
     R"(series=[[34,41,38,45,52,39,47,36],[28,31,27,35,30,33,29,32],)"
     R"([18,22,25,19,21,24,20,23],[25,48,31,55,29,62,35,40]], x_label="Minutes to work")"},
    {"boxplot", "letter_value",
     R"(labels=["Small","Medium","Large"], )"
     R"(series=[[1.2,2.4,2.7,3.1,3.5,3.8,4.2,5.1,6.0,2.2,2.9,3.3,3.6,4.0,4.4,4.8,1.8,5.6,3.0,3.4],)"
     R"([2.0,2.8,3.2,3.6,4.1,4.5,5.0,5.7,6.5,3.9,4.3,4.7,5.2,2.5,6.1,3.4,4.9,5.4,7.2,3.1],)"
     R"([1.8,2.2,2.6,3.0,3.4,3.9,4.3,4.9,5.5,2.9,3.7,4.1,4.6,5.1,6.3,1.5,3.2,3.6,4.4,8.0]], boxen_depth=5)"},
    {"boxplot", "notched",
     R"(labels=["Before","After"], )"
     R"(series=[[72,75,71,78,80,74,77,73,79,76,70,81],[68,70,66,73,71,69,65,72,67,74,70,64]])"},
    {"boxplot", "outliers",
     R"(labels=["A","B","C"], )"
     R"(series=[[1.2,2.4,2.7,3.1,3.5,3.8,4.2,5.1,6.0,15.0,-6.0],[2.0,2.8,3.2,3.6,4.1,4.5,5.0,5.7,6.5,12.5],)"
     R"([1.8,2.2,2.6,3.0,3.4,3.9,4.3,4.9,5.5,-4.0]], show_text=True)"},
    {"boxplot", "points",
     R"(labels=["Morning","Noon","Evening"], )"
     R"(series=[[5.1,6.3,5.8,7.0,6.1,5.5,6.8,5.9],[7.2,8.1,7.7,8.9,7.4,8.4,7.9,8.6],)"
     R"([4.2,5.0,4.6,5.8,4.9,4.4,5.3,6.1]], jitter=0.5)"},
    {"boxplot", "strip",
     R"(labels=["Lab 1","Lab 2","Lab 3"], )"
     R"(series=[[9.8,10.1,10.4,9.6,10.0,10.3,9.9,10.2,9.7,10.5],)"
     R"([10.6,10.9,11.2,10.4,10.8,11.0,10.7,11.3,10.5,11.1],)"
     R"([9.2,9.6,9.9,9.0,9.4,9.8,9.3,9.7,9.1,10.0]])"},
    {"boxplot", "swarm",
     R"(labels=["Iris A","Iris B"], )"
     R"(series=[[5.1,4.9,4.7,4.6,5.0,5.4,4.6,5.0,4.4,4.9,5.4,4.8,4.8,4.3,5.8,5.7],)"
     R"([7.0,6.4,6.9,5.5,6.5,5.7,6.3,4.9,6.6,5.2,5.0,5.9,6.0,6.1,5.6,6.7]])"},
    {"boxplot", "violin",
     R"(labels=["Spring","Summer","Autumn"], )"
     R"(series=[[12,14,13,15,16,14,13,17,15,14,12,16],[22,25,24,27,23,26,28,24,25,29,23,26],)"
     R"([15,13,16,12,14,17,11,15,13,16,14,12]])"},
};

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles), srt (sort_order), pal (palette) and grid (gridlines).
using Names = std::string_view;
// The ten lists are kept apart so that each names just the keys of its own variant. This one
// offers both notch and show_points, and jitter along with them. The keys show_text and
// boxen_depth are absent here, as they belong to the outliers and letter-value lists.
constexpr Names BASIC[] = {"labels", "values", "series", "title", "w", "h", "hj", "xl", "yl",
    "srt", "pal", "grid", "orientation", "notch", "show_points", "jitter", "fill_opacity_real",
    "box_stroke_width"};
// The one list with series_names, which names the boxes inside each category. It has no srt,
// unlike the other nine lists.
constexpr Names GROUPED[] = {"labels", "series", "series_names", "values", "title", "w", "h",
    "hj", "xl", "yl", "pal", "grid", "orientation", "notch", "show_points", "jitter",
    "fill_opacity_real", "box_stroke_width"};
// No orientation here, since this layout is itself the direction. The keys notch, show_points,
// jitter and show_text are left out because the horizontal drawing has no notch, points or outlier
// numbers.
constexpr Names HORIZONTAL[] = {"labels", "values", "series", "title", "w", "h", "hj", "xl", "yl",
    "srt", "pal", "grid", "fill_opacity_real", "box_stroke_width"};
// The one list with boxen_depth. It leaves out fill_opacity_real and box_stroke_width because that
// renderer works out an opacity for each level and draws its outlines at a fixed width.
constexpr Names LETTER_VALUE[] = {"labels", "values", "series", "title", "w", "h", "hj", "xl",
    "yl", "srt", "pal", "grid", "orientation", "boxen_depth"};
// The basic list without notch; show_points and jitter stay.
constexpr Names NOTCHED[] = {"labels", "values", "series", "title", "w", "h", "hj", "xl", "yl",
    "srt", "pal", "grid", "orientation", "show_points", "jitter", "fill_opacity_real",
    "box_stroke_width"};
// The one list with show_text, which the outliers demo above switches on. It has no show_points
// and so no jitter either.
constexpr Names OUTLIERS[] = {"labels", "values", "series", "title", "w", "h", "hj", "xl", "yl",
    "srt", "pal", "grid", "orientation", "notch", "show_text", "fill_opacity_real",
    "box_stroke_width"};
// Takes jitter without show_points, where the basic and notched lists pair the two.
constexpr Names POINTS[] = {"labels", "values", "series", "title", "w", "h", "hj", "xl", "yl",
    "srt", "pal", "grid", "orientation", "notch", "jitter", "fill_opacity_real",
    "box_stroke_width"};
// Of the style keys only jitter is listed: the strip drawing is built from that value alone and
// writes its point opacity and stroke as constants.
constexpr Names STRIP[] = {"labels", "values", "series", "title", "w", "h", "hj", "xl", "yl",
    "srt", "pal", "grid", "orientation", "jitter"};
// No jitter, because the sideways offsets of a swarm come from the packing of its points and not
// from a random spread.
constexpr Names SWARM[] = {"labels", "values", "series", "title", "w", "h", "hj", "xl", "yl",
    "srt", "pal", "grid", "orientation"};
// The last three keys are the three values the violin drawing is constructed with.
constexpr Names VIOLIN[] = {"labels", "values", "series", "title", "w", "h", "hj", "xl", "yl",
    "srt", "pal", "grid", "orientation", "notch", "fill_opacity_real", "box_stroke_width"};

// Ties each list to its variant by key text, so a key must be spelled as in the family's key
// table. Rows run alphabetically, as in DEMOS, and a position here is not the variant number:
// "grouped" is the second row but has the code 3. A new variant needs a row here as well as one in
// DEMOS.
constexpr records::ParamRow PARAMS[] = {
    {"boxplot", "basic", BASIC},
    {"boxplot", "grouped", GROUPED},
    {"boxplot", "horizontal", HORIZONTAL},
    {"boxplot", "letter_value", LETTER_VALUE},
    {"boxplot", "notched", NOTCHED},
    {"boxplot", "outliers", OUTLIERS},
    {"boxplot", "points", POINTS},
    {"boxplot", "strip", STRIP},
    {"boxplot", "swarm", SWARM},
    {"boxplot", "violin", VIOLIN},
};

// clang-format on

}  // namespace

// Passes the installer only function addresses and constexpr tables of static storage, so whatever
// it keeps a reference to lives as long as the program.
void install(records::Installer& in) {
    in.function("build_boxplot", &build);
    // Both words and the function-table name lead to the same build function, so a change to its
    // signature touches all three registrations.
    in.word("box", &build);
    in.word("boxplot", &build);
    // The family record holds the addresses of two functions, not a copy of the keys, so the
    // aliases are kept in one place, the variant table.
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::boxplot
