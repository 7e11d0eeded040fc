// Everything the treemap family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request and the
// parameter list of every variant.
#include "services/plot/statistical/treemap/build.h"
#include "services/plot/statistical/treemap/variant.h"
#include "services/records/installer.h"

namespace tarn::treemap {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"treemap", &TreemapVariant::keys_and_aliases, &TreemapVariant::default_key},
};

// A household budget, flat or by parent.
#define FLAT_BUDGET                                                                                   \
    R"(labels=["Rent","Food","Transport","Leisure","Savings","Health","Clothes"], )"                    \
    R"(values=[40,25,20,10,5,8,12])"
#define GROUPED_BUDGET                                                                                \
    R"(labels=["Rent","Energy","Groceries","Restaurants","Bus","Car","Cinema","Travel"], )"          \
    R"(values=[38,9,21,8,6,14,4,12], )"                                                               \
    R"(parents=["Home","Home","Food","Food","Transport","Transport","Leisure","Leisure"])"

constexpr records::DemoRow DEMOS[] = {
    {"treemap", "basic",    FLAT_BUDGET R"(, title="Monthly budget", show_text=True)"},
    {"treemap", "flat",     FLAT_BUDGET},
    {"treemap", "gapped",   GROUPED_BUDGET},
    {"treemap", "heat",     FLAT_BUDGET R"(, show_text=True)"},
    {"treemap", "mono",     FLAT_BUDGET R"(, sort_order="desc")"},
    {"treemap", "nested",   GROUPED_BUDGET R"(, title="Budget by area")"},
    {"treemap", "outlined", GROUPED_BUDGET},
    {"treemap", "trend",    FLAT_BUDGET R"(, comparisons=[34,27,15,12,4,10,9])"},
    {"treemap", "voronoi",
     R"(labels=["Laptops","Phones","Tablets","Shirts","Shoes","Jackets","Sofas","Lamps","Rugs"], )"
     R"(values=[42,55,18,20,26,14,30,9,11], )"
     R"(parents=["Electronics","Electronics","Electronics","Fashion","Fashion","Fashion","Home","Home","Home"], )"
     R"(categories=["Online","Store","Online","Store","Online","Store","Store","Online","Store"], )"
     R"(categories2=["","promo","","","promo","","","",""], title="Sales by department")"},
};
#undef FLAT_BUDGET
#undef GROUPED_BUDGET

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette),
// srt (sort_order).
using Names = std::string_view;
constexpr Names TILES[] = {"labels", "values", "parents", "title", "w", "h", "hj", "pal", "srt", "show_text"};
constexpr Names TREND[] = {"comparisons", "labels", "values", "parents", "title", "w", "h", "hj", "pal", "srt",
    "show_text"};
constexpr Names VORONOI[] = {"labels", "parents", "values", "categories", "categories2", "title", "w", "h", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"treemap", "basic",    TILES},
    {"treemap", "flat",     TILES},
    {"treemap", "gapped",   TILES},
    {"treemap", "heat",     TILES},
    {"treemap", "mono",     TILES},
    {"treemap", "nested",   TILES},
    {"treemap", "outlined", TILES},
    {"treemap", "trend",    TREND},
    {"treemap", "voronoi",  VORONOI},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_treemap", &build);
    in.word("treemap", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::treemap
