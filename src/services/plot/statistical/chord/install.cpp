// Everything the chord family adds to the registries: its function-table body,
// its family word, its variant record, a demo request for every variant and
// the parameter lists.
#include "services/plot/statistical/arc_diagram/variant.h"
#include "services/plot/statistical/chord/build.h"
#include "services/plot/statistical/chord/variant.h"
#include "services/records/installer.h"

namespace tarn::chord {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"chord", &ChordVariant::keys_and_aliases, &arc_diagram::ArcDiagramVariant::default_key},
};

// The arguments shared by the arc, basic and ribbon demos. The matrix is symmetric (A to B and B
// to A are both 10), whereas the directed demo brings its own with two different flows in every
// pair, such as 15 against 4, so each pair has a larger one.
#define TARN_CHORD_DEMO R"(labels=["A","B","C","D"], matrix=[[0,10,5,8],[10,0,7,3],[5,7,0,12],[8,3,12,0]])"
// The bipartite text is one string: the compiler joins the neighbouring literals, so the commas
// and spaces between arguments must stand inside them. Its lists run in step, one category per
// label and one edges_j entry per edges_i entry; the second pair (0, 3) links "Solar rooftops" to
// "Cost savings".
constexpr records::DemoRow DEMOS[] = {
    {"chord", "arc", TARN_CHORD_DEMO},
    {"chord", "basic", TARN_CHORD_DEMO},
    {"chord", "bipartite",
     R"(labels=["Solar rooftops","Wind farms","Grid storage","Heat pumps","Green hydrogen",)"
     R"("Bike lanes","Electric buses","Rail upgrade","Car sharing","Freight hubs",)"
     R"("Retrofit grants","Social housing","Zoning reform","Green roofs","Tiny homes",)"
     R"("Clinics","Air monitoring","Mental care","Telehealth","Nutrition aid",)"
     R"("STEM labs","Adult learning","School meals","Digital skills","Apprenticeships"], )"
     R"(categories=["Energy","Energy","Energy","Energy","Energy","Transport","Transport","Transport","Transport",)"
     R"("Transport","Housing","Housing","Housing","Housing","Housing","Health","Health","Health","Health","Health",)"
     R"("Education","Education","Education","Education","Education"], )"
     R"(axes=["Emissions cut","Jobs created","Public health","Cost savings","Social equity","Air quality",)"
     R"("Resilience"], )"
     R"(edges_i=[0,0,1,1,2,3,3,4,5,5,6,6,7,8,9,10,10,11,12,13,13,14,15,16,16,17,18,19,20,21,21,22,23,24], )"
     R"(edges_j=[0,3,0,1,6,0,3,0,2,5,0,5,1,3,1,3,4,4,4,5,6,4,2,2,5,2,3,2,1,1,4,2,1,1], )"
     R"(variant="bipartite", title="Policy Impact Map", width=1240, height=1080)"},
    {"chord", "directed",
     R"(labels=["A","B","C","D"], matrix=[[0,15,3,6],[4,0,9,2],[8,5,0,11],[7,3,4,0]])"},
    {"chord", "mono",
     R"(labels=["P","Q","R","S"], matrix=[[0,8,4,6],[8,0,5,2],[4,5,0,9],[6,2,9,0]])"},
    {"chord", "ribbon", TARN_CHORD_DEMO},
};
#undef TARN_CHORD_DEMO

// Every field of the render input each variant reads, by its name there.
using Names = std::string_view;
constexpr Names RING[] = {"labels", "matrix", "title", "w", "h", "pal", "show_labels", "hj", "arc_width", "gap_deg"};
// The same ten names as RING in another order.
constexpr Names MONO[] = {"labels", "matrix", "w", "h", "arc_width", "gap_deg", "title", "pal", "show_labels", "hj"};
constexpr Names DIRECTED[] = {"labels", "matrix", "w", "h", "arc_width", "gap_deg"};
// Has no "hj", since this variant makes its own hover records.
constexpr Names BIPARTITE[] = {"labels", "axes", "w", "h", "categories", "edges_i", "edges_j",
                               "title", "pal", "labels", "matrix", "arc_width", "gap_deg"};

// Rows stand in key order like those of DEMOS, not in the order of the enum. A new variant needs a
// row in both tables, besides its alias row and its renderer route.
constexpr records::ParamRow PARAMS[] = {
    {"chord", "arc", RING},
    {"chord", "basic", RING},
    {"chord", "bipartite", BIPARTITE},
    {"chord", "directed", DIRECTED},
    {"chord", "mono", MONO},
    {"chord", "ribbon", RING},
};
// clang-format on

}  // namespace

// The tables have static storage, so they outlive this call. The function name and the family word
// both lead to the same entry.
void install(records::Installer& in) {
    in.function("build_chord", &build);
    in.word("chord", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::chord
