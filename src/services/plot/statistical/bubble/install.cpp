// Everything the bubble family adds to the registries: its function-table
// body, its family word, its variant record, a demo request and the parameter
// list of every variant.
#include "services/plot/statistical/bubble/build.h"
#include "services/plot/statistical/bubble/variant.h"
#include "services/records/installer.h"

namespace tarn::bubble {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"bubble", &BubbleVariant::keys_and_aliases, &BubbleVariant::default_key},
};

// Countries by income and life expectancy, sized by population (millions).
#define TARN_BUBBLE_COUNTRIES \
  R"(x=[2.1,2.2,12.6,30.1,51.4,93.3,4.9,18.7,7.8,65.0], y=[53.9,61.4,78.2,83.3,80.6,83.8,67.6,76.5,75.8,77.2], )" \
  R"(sizes=[218,54,1412,48,84,8.8,276,37,215,333], x_label="GDP per head, k$", y_label="Life expectancy, years")"
#define TARN_BUBBLE_NAMES \
  R"(labels=["Nigeria","Kenya","China","Spain","Germany","Switzerland","Indonesia","Poland","Brazil","United States"])"
// Equal texts form one group: Spain, Germany, Switzerland and Poland all say Europe, so the ten
// points make four groups.
#define TARN_BUBBLE_REGIONS \
  R"(color_groups=["Africa","Africa","Asia","Europe","Europe","Europe","Asia","Europe","Americas","Americas"])"

// Each row holds the family, the variant and the request's arguments as text. The compiler joins
// neighbouring literals, and the macros carry no comma at their ends, so the ", " between them is
// needed to keep the arguments apart. Lists inside a row run in parallel: burst has 12 entries in
// each, split has 32, which is 4 quarters by 4 regions by 2 years. The basic row is the only one
// that passes no variant.
constexpr records::DemoRow DEMOS[] = {
    {"bubble", "basic", TARN_BUBBLE_COUNTRIES ", " TARN_BUBBLE_NAMES},
    {"bubble", "burst",
     R"(x=[3,5,8,12,15,4,7,10,14,18,21,25], sizes=[40,25,60,15,30,35,55,20,45,70,10,50], )"
     R"(y=[1,2,3,4,5,6,7,8,9,10,11,12], )"
     R"(color_groups=["before","before","before","before","before","after","after","after","after","after","after","after"], )"
     R"(x_categories=["Pricing","Support","Docs","Pricing","Support","Docs","Pricing","Support","Docs","Pricing","Support","Docs"], )"
     R"(color_values=[1,2,3,4,5,6,7,8,9,10,11,12], )"
     R"(labels=["Plan A","Plan B","Plan C","Plan D","Plan E","Plan A","Plan B","Plan C","Plan D","Plan E","Plan F","Plan G"], )"
     R"(variant="burst")"},
    {"bubble", "categorical", TARN_BUBBLE_COUNTRIES ", " TARN_BUBBLE_REGIONS R"(, variant="categorical")"},
    {"bubble", "labeled", TARN_BUBBLE_COUNTRIES ", " TARN_BUBBLE_NAMES ", " TARN_BUBBLE_REGIONS R"(, variant="labeled")"},
    {"bubble", "negative",
     R"(x=[1,2,3,4,5,6,7,8], y=[12.5,9.8,14.1,7.2,11.6,5.4,13.3,8.9], sizes=[24,-18,35,-40,12,-9,28,-22], )"
     R"(labels=["North","South","East","West","Centre","Coast","Hills","Lakes"], )"
     R"(x_label="Store", y_label="Margin, %", variant="negative")"},
    {"bubble", "outlined", TARN_BUBBLE_COUNTRIES ", " TARN_BUBBLE_NAMES ", " TARN_BUBBLE_REGIONS R"(, variant="outlined")"},
    // Paired rows share a ring (the first and last, the second and third), so
    // each pair takes turns by decade.
    {"bubble", "radial_rows",
     R"(x=[1975,1985,1995,2005,2015,2025,1975,1985,1995,2005,2015,2025], y=[1,2,3,4,5,6,7,8,9,10,11,12], )"
     R"(sizes=[4,6,7,3,9,5,5,8,6,4,8,3], )"
     R"(color_groups=["100 m","800 m","100 m","800 m","100 m","800 m","200 m","400 m","200 m","400 m","200 m","400 m"], )"
     R"(x_categories=["1970s","1980s","1990s","2000s","2010s","2020s","1970s","1980s","1990s","2000s","2010s","2020s"], )"
     R"(color_values=[0,1,1,0,1,0,1,0,0,1,1,0], )"
     R"(labels=["100 m, 1970s","800 m, 1980s","100 m, 1990s","800 m, 2000s","100 m, 2010s","800 m, 2020s",)"
     R"("200 m, 1970s","400 m, 1980s","200 m, 1990s","400 m, 2000s","200 m, 2010s","400 m, 2020s"], )"
     R"(variant="radial_rows")"},
    {"bubble", "split",
     R"(x=[1,1,2,2,3,3,4,4,1,1,2,2,3,3,4,4,1,1,2,2,3,3,4,4,1,1,2,2,3,3,4,4], )"
     R"(y=[1,1,1,1,1,1,1,1,2,2,2,2,2,2,2,2,3,3,3,3,3,3,3,3,4,4,4,4,4,4,4,4], )"
     R"(x_categories=["Q1","Q1","Q2","Q2","Q3","Q3","Q4","Q4","Q1","Q1","Q2","Q2","Q3","Q3","Q4","Q4",)"
     R"("Q1","Q1","Q2","Q2","Q3","Q3","Q4","Q4","Q1","Q1","Q2","Q2","Q3","Q3","Q4","Q4"], )"
     R"(y_categories=["North","North","North","North","North","North","North","North",)"
     R"("South","South","South","South","South","South","South","South",)"
     R"("East","East","East","East","East","East","East","East","West","West","West","West","West","West","West","West"], )"
     R"(color_groups=["2023","2024","2023","2024","2023","2024","2023","2024","2023","2024","2023","2024","2023","2024",)"
     R"("2023","2024","2023","2024","2023","2024","2023","2024","2023","2024","2023","2024","2023","2024","2023","2024",)"
     R"("2023","2024"], )"
     R"(sizes=[90,98,73,152,110,121,79,71,68,62,111,130,177,97,162,157,67,88,126,128,106,95,159,82,165,73,93,87,)"
     R"(180,178,63,166], variant="split")"},
};

#undef TARN_BUBBLE_COUNTRIES
#undef TARN_BUBBLE_NAMES
#undef TARN_BUBBLE_REGIONS

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), xl and yl (axis
// titles), srt (sort_order), pal (palette) and grid (gridlines).
using Names = std::string_view;
// No grouping keys and no palette here: color_hex is the one colour key of this list.
constexpr Names BASIC[] = {"x", "y", "labels", "sizes", "title", "w", "h", "hj", "xl", "yl", "grid", "color_hex",
    "min_size", "max_size", "stroke_width", "srt", "max_points", "theme"};
// The reverse of BASIC in colour: pal and the grouping keys are listed, color_hex is not.
constexpr Names CATEGORICAL[] = {"color_groups", "x", "y", "sizes", "categories", "title", "w", "h", "hj", "xl",
    "yl", "grid", "pal", "min_size", "max_size", "stroke_width", "srt", "max_points", "theme"};
// Both pal and color_hex are needed, because the renderers colour by category when categories are
// given and fall back to the single colour otherwise. PARAMS uses this list for outlined too, so a
// key added here appears under both variants.
constexpr Names LABELED[] = {"color_groups", "x", "y", "labels", "sizes", "categories", "title", "w", "h", "hj",
    "xl", "yl", "grid", "pal", "color_hex", "min_size", "max_size", "stroke_width", "srt", "max_points", "theme"};
// The sign of the size picks the colour, color_low below zero and color_high from zero up, so
// neither a palette nor grouping keys are listed.
constexpr Names NEGATIVE[] = {"x", "y", "sizes", "labels", "title", "w", "h", "hj", "xl", "yl", "grid",
    "color_low", "color_high", "min_size", "max_size", "stroke_width", "srt", "max_points", "theme"};
// The shortest list: it has no colour keys, size limits, axis titles or sort order.
constexpr Names SPLIT[] = {"y_categories", "color_groups", "sizes", "x_categories", "y", "x", "categories",
    "title", "w", "h", "hj", "stroke_width", "theme"};
// Unlike the lists above, this one leaves out hj, stroke_width and srt.
constexpr Names BURST[] = {"x", "sizes", "color_groups", "x_categories", "color_values", "labels", "y",
    "categories", "title", "w", "h", "pal", "colorscale", "color_hex", "color_low", "color_high", "min_size",
    "max_size", "theme"};
// No hj, as the renderer builds its own tooltips, and no srt or max_points, as it draws every
// point that has an x, a size and a group. Here color_low and color_high colour normal and record
// bubbles, and color_values tells the two apart.
constexpr Names RADIAL_ROWS[] = {"x", "sizes", "color_groups", "x_categories", "color_values", "labels", "y",
    "categories", "title", "w", "h", "color_low", "color_high", "min_size", "max_size", "theme"};

// Rows name the same eight variants as DEMOS, in the same order. A variant that is added or
// renamed has to be changed in both tables.
constexpr records::ParamRow PARAMS[] = {
    {"bubble", "basic", BASIC},
    {"bubble", "burst", BURST},
    {"bubble", "categorical", CATEGORICAL},
    {"bubble", "labeled", LABELED},
    {"bubble", "negative", NEGATIVE},
    {"bubble", "outlined", LABELED},
    {"bubble", "radial_rows", RADIAL_ROWS},
    {"bubble", "split", SPLIT},
};

// clang-format on

}  // namespace

// Hands the tables above to the registries. The name "bubble" ties the entries together, so it
// must be spelled alike in the word, the family record and both tables.
void install(records::Installer& in) {
    // The function name and the family word below lead to the same build function.
    in.function("build_bubble", &build);
    in.word("bubble", &build);
    // The record holds the addresses of two BubbleVariant functions, not a copy of the variant
    // names, so the names are kept in one place.
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::bubble
