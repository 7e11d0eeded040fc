// Everything the facet builder adds to the registries: its function-table
// body, the four family words that name it, its demo requests and the
// parameters it reads.
#include "services/plot/statistical/facet/basic.h"
#include "services/records/installer.h"

namespace tarn::facet {

namespace {

// One demo per kind of small multiples. `variant` inside a request is the
// variant of the family drawn in every cell.
// clang-format off
constexpr records::DemoRow DEMOS[] = {
    {"facet", "basic",
     R"(facet_by=["Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch",)"
     R"("Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Dinner","Dinner","Dinner","Dinner",)"
     R"("Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner",)"
     R"("Dinner","Dinner","Dinner","Late","Late","Late","Late","Late","Late","Late","Late","Late","Late",)"
     R"("Late","Late","Late","Late","Late","Late","Late","Late"], values=[20.1,18.6,13.5,27.1,9.0,17.2,21.8,)"
     R"(20.5,20.4,11.9,26.7,13.5,16.9,17.1,17.1,14.4,25.1,17.5,32.4,11.3,29.1,22.5,27.5,26.0,27.9,23.5,24.9,)"
     R"(25.4,26.1,24.7,21.1,27.8,17.3,41.1,31.3,36.8,19.4,12.2,10.9,15.3,16.3,17.7,17.9,23.9,5.6,30.4,18.0,)"
     R"(21.0,9.1,21.6,11.2,23.1,21.8,21.2], title="Bill per table")"},
    {"facet", "faceted_histogram",
     R"(family="histogram", variant="basic", facet_by=["Adelie","Adelie","Adelie","Adelie","Adelie",)"
     R"("Adelie","Adelie","Adelie","Adelie","Adelie","Adelie","Adelie","Adelie","Adelie","Adelie","Adelie",)"
     R"("Adelie","Adelie","Adelie","Adelie","Chinstrap","Chinstrap","Chinstrap","Chinstrap","Chinstrap",)"
     R"("Chinstrap","Chinstrap","Chinstrap","Chinstrap","Chinstrap","Chinstrap","Chinstrap","Chinstrap",)"
     R"("Chinstrap","Chinstrap","Chinstrap","Chinstrap","Chinstrap","Chinstrap","Chinstrap","Gentoo",)"
     R"("Gentoo","Gentoo","Gentoo","Gentoo","Gentoo","Gentoo","Gentoo","Gentoo","Gentoo","Gentoo","Gentoo",)"
     R"("Gentoo","Gentoo","Gentoo","Gentoo","Gentoo","Gentoo","Gentoo","Gentoo","Macaroni","Macaroni",)"
     R"("Macaroni","Macaroni","Macaroni","Macaroni","Macaroni","Macaroni","Macaroni","Macaroni","Macaroni",)"
     R"("Macaroni","Macaroni","Macaroni","Macaroni","Macaroni","Macaroni","Macaroni","Macaroni","Macaroni"],)"
     R"( values=[189,188,188,196,191,192,205,191,184,176,175,191,195,184,183,189,191,196,189,186,201,189,)"
     R"(186,188,194,193,196,196,213,199,181,186,197,190,211,193,193,197,194,200,215,219,213,201,220,227,211,)"
     R"(214,222,214,218,216,221,216,229,217,215,208,218,211,206,206,223,195,202,210,185,206,216,202,201,211,)"
     R"(203,203,208,195,217,198,201,198], bins=8, x_label="Flipper length in mm", cols=2, cell_width=360,)"
     R"( cell_height=260, title="Flipper length by species")"},
    {"facet", "faceted_lineplot",
     R"(family="line", variant="basic", facet_by=["North","North","North","North","North","North","North",)"
     R"("North","North","North","North","North","South","South","South","South","South","South","South",)"
     R"("South","South","South","South","South","West","West","West","West","West","West","West","West",)"
     R"("West","West","West","West"], labels=["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct",)"
     R"("Nov","Dec","Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec","Jan","Feb",)"
     R"("Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec"], values=[99,111,125,132,145,162,150,)"
     R"(147,147,168,155,164,101,96,103,112,105,124,133,142,143,135,154,173,144,140,148,146,139,140,139,133,)"
     R"(129,138,111,135], y_label="Orders", title="Monthly orders by region")"},
    {"facet", "many_facets",
     R"(family="line", variant="basic", facet_by=["Walk 1","Walk 1","Walk 1","Walk 1","Walk 1","Walk 1",)"
     R"("Walk 1","Walk 1","Walk 2","Walk 2","Walk 2","Walk 2","Walk 2","Walk 2","Walk 2","Walk 2","Walk 3",)"
     R"("Walk 3","Walk 3","Walk 3","Walk 3","Walk 3","Walk 3","Walk 3","Walk 4","Walk 4","Walk 4","Walk 4",)"
     R"("Walk 4","Walk 4","Walk 4","Walk 4","Walk 5","Walk 5","Walk 5","Walk 5","Walk 5","Walk 5","Walk 5",)"
     R"("Walk 5","Walk 6","Walk 6","Walk 6","Walk 6","Walk 6","Walk 6","Walk 6","Walk 6","Walk 7","Walk 7",)"
     R"("Walk 7","Walk 7","Walk 7","Walk 7","Walk 7","Walk 7","Walk 8","Walk 8","Walk 8","Walk 8","Walk 8",)"
     R"("Walk 8","Walk 8","Walk 8","Walk 9","Walk 9","Walk 9","Walk 9","Walk 9","Walk 9","Walk 9","Walk 9",)"
     R"("Walk 10","Walk 10","Walk 10","Walk 10","Walk 10","Walk 10","Walk 10","Walk 10","Walk 11","Walk 11",)"
     R"("Walk 11","Walk 11","Walk 11","Walk 11","Walk 11","Walk 11","Walk 12","Walk 12","Walk 12","Walk 12",)"
     R"("Walk 12","Walk 12","Walk 12","Walk 12"], labels=["0","1","2","3","4","5","6","7","0","1","2","3",)"
     R"("4","5","6","7","0","1","2","3","4","5","6","7","0","1","2","3","4","5","6","7","0","1","2","3","4",)"
     R"("5","6","7","0","1","2","3","4","5","6","7","0","1","2","3","4","5","6","7","0","1","2","3","4","5",)"
     R"("6","7","0","1","2","3","4","5","6","7","0","1","2","3","4","5","6","7","0","1","2","3","4","5","6",)"
     R"("7","0","1","2","3","4","5","6","7"], values=[10,13,10,8,11,10,12,10,10,9,10,9,7,6,3,1,10,13,15,18,)"
     R"(15,17,20,18,10,8,11,8,5,2,5,2,10,9,11,14,11,8,10,9,10,11,10,7,5,2,1,1,10,13,14,12,10,9,6,8,10,8,9,)"
     R"(12,10,13,12,10,10,11,9,10,11,14,13,16,10,13,11,10,8,10,8,7,10,7,9,10,7,8,10,8,10,12,10,7,10,8,7,8],)"
     R"( cols=4, cell_width=240, cell_height=200, title="Twelve random walks")"},
    {"facet", "multiple_conditional_kde",
     R"(family="kde", variant="fill", facet_by=["Weekday","Weekday","Weekday","Weekday","Weekday","Weekday",)"
     R"("Weekday","Weekday","Weekday","Weekday","Weekday","Weekday","Weekday","Weekday","Weekday","Weekday",)"
     R"("Weekday","Weekday","Weekday","Weekday","Weekday","Weekday","Weekday","Weekday","Weekday","Weekday",)"
     R"("Weekday","Weekday","Weekday","Weekday","Weekend","Weekend","Weekend","Weekend","Weekend","Weekend",)"
     R"("Weekend","Weekend","Weekend","Weekend","Weekend","Weekend","Weekend","Weekend","Weekend","Weekend",)"
     R"("Weekend","Weekend","Weekend","Weekend","Weekend","Weekend","Weekend","Weekend"], values=[13.2,12.3,)"
     R"(11.8,12.4,11.3,10.7,12.6,13.5,11.8,13.7,24.0,25.4,22.9,30.5,19.2,25.0,34.0,22.9,30.9,10.4,32.9,26.8,)"
     R"(32.5,39.6,27.3,38.1,39.9,33.0,30.9,22.7,13.0,11.4,18.2,16.6,10.6,15.4,22.8,14.4,26.7,29.3,26.1,25.1,)"
     R"(28.2,24.7,16.6,19.2,42.2,40.9,30.4,29.6,48.0,39.6,42.8,25.7], categories=["Small","Small","Small",)"
     R"("Small","Small","Small","Small","Small","Small","Small","Medium","Medium","Medium","Medium",)"
     R"("Medium","Medium","Medium","Medium","Medium","Medium","Large","Large","Large","Large","Large",)"
     R"("Large","Large","Large","Large","Large","Small","Small","Small","Small","Small","Small","Small",)"
     R"("Small","Medium","Medium","Medium","Medium","Medium","Medium","Medium","Medium","Large","Large",)"
     R"("Large","Large","Large","Large","Large","Large"], x_label="Order value", cols=2,)"
     R"( title="Order size mix by day")"},
    {"facet", "three_variable_histogram",
     R"(family="histogram", variant="stacked", facet_by=["Lunch","Lunch","Lunch","Lunch","Lunch","Lunch",)"
     R"("Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Lunch",)"
     R"("Lunch","Lunch","Lunch","Lunch","Lunch","Lunch","Dinner","Dinner","Dinner","Dinner","Dinner",)"
     R"("Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner",)"
     R"("Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner","Dinner"], values=[18.5,19.4,14.4,)"
     R"(14.8,13.1,22.2,14.1,16.1,12.9,17.0,20.2,10.2,24.7,17.2,16.2,21.2,16.9,20.2,11.6,19.3,19.3,18.6,11.2,)"
     R"(17.3,23.1,24.6,14.9,21.1,24.6,18.6,26.7,20.4,28.1,31.2,25.1,29.0,22.7,16.1,23.6,25.1,21.3,14.8,28.6,)"
     R"(17.1,20.3,29.6,29.6,15.0], color_groups=["Smoker","Smoker","Smoker","Smoker","Smoker","Smoker",)"
     R"("Smoker","Smoker","Smoker","Smoker","Smoker","Smoker","Non-smoker","Non-smoker","Non-smoker",)"
     R"("Non-smoker","Non-smoker","Non-smoker","Non-smoker","Non-smoker","Non-smoker","Non-smoker",)"
     R"("Non-smoker","Non-smoker","Smoker","Smoker","Smoker","Smoker","Smoker","Smoker","Smoker","Smoker",)"
     R"("Smoker","Smoker","Smoker","Smoker","Non-smoker","Non-smoker","Non-smoker","Non-smoker",)"
     R"("Non-smoker","Non-smoker","Non-smoker","Non-smoker","Non-smoker","Non-smoker","Non-smoker",)"
     R"("Non-smoker"], bins=8, x_label="Bill", cols=2, cell_width=480, cell_height=320,)"
     R"( title="Bill by sitting")"},

};
// clang-format on

// The keys the facet builder reads itself (`variant` goes on to the cells);
// every other key is handed to the family of the cells.
constexpr std::string_view BASIC_PARAMS[] = {"family", "variant", "facet_by", "title", "cols", "cell_width",
                                             "cell_height"};
// Listing a key here does not keep it out of the cells: cell_request drops only the keys in its
// own OWN_KEYS list and writes height, title and width itself. Of the keys listed here, variant is
// therefore copied into each cell unchanged, and title becomes the front of each cell's title, so
// "Bill per table" gives the Lunch cell "Bill per table — Lunch" before any shortening. A new key
// meant for the builder alone needs an entry in OWN_KEYS as well, or the family drawn in the cells
// receives it too.
constexpr records::ParamRow PARAMS[] = {{"facet", "basic", BASIC_PARAMS}};

}  // namespace

// Hands the registries one function pointer under its table name and its family words, then the
// demo and parameter tables. The tables sit in the unnamed namespace, so this function is the one
// way they leave the file. They are constexpr arrays at namespace scope and live as long as the
// program, whatever the registries keep of them.
void install(records::Installer& in) {
    // The table name and the family words below lead to the same basic::build, so a change of
    // entry point has to be made on both lines to keep them in step.
    in.function("build_facet", &basic::build);
    // Each spelling is its own entry: "facetgrid" and "facet_grid" are registered separately, as
    // nothing here folds underscores. The rows of DEMOS and PARAMS carry only "facet" as their
    // first word, so renaming that word means changing it in both tables and in this list.
    for (std::string_view word : {"facet", "facetgrid", "facet_grid", "small_multiples"}) in.word(word, &basic::build);
    // The arrays of a demo have to match facet_by in length, since cell_request cuts an array only
    // when it has one element per row and otherwise copies it whole into every cell. In
    // "faceted_lineplot" facet_by, labels and values hold 36 elements each, 12 per region, so the
    // North cell gets the labels Jan to Dec and the values 99 to 164. With one value too few, each
    // cell would receive all 35 values beside its 12 labels. A demo that leaves out cols,
    // cell_width and cell_height, as that one does, gets the Layout defaults: 3 columns and cells
    // of 320 by 280.
    in.demos(DEMOS);
    // PARAMS has a row for "basic" alone; the other demo names, such as "many_facets", have none.
    // Keys such as bins=8 or x_label in the demos are not in the table either, because the builder
    // passes them through to the family drawn in the cells.
    in.params(PARAMS);
}

}  // namespace tarn::facet
