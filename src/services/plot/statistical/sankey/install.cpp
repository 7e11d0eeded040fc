// Everything the Sankey family adds to the registries: its function-table
// body, its family word, its variant record, and a demo request for every
// variant with the parameter lists.
#include "services/plot/statistical/sankey/build.h"
#include "services/plot/statistical/sankey/variant.h"
#include "services/records/installer.h"

namespace tarn::sankey {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"sankey", &SankeyVariant::keys_and_aliases, &SankeyVariant::default_key},
};

constexpr records::DemoRow DEMOS[] = {
    {"sankey", "basic",
     R"(labels=["Salary","Freelance","Budget","Housing","Food","Transport","Savings"], )"
     R"(edges_i=[0,1,2,2,2,2], edges_j=[2,2,3,4,5,6], edges_w=[4200,800,1600,900,450,2050])"},
    {"sankey", "beacon",
     R"(labels=["HUB","MSP 06:10","ORD 07:45","ORD 13:20","DEN 09:30","LAX 11:05","LAX 18:40","SEA 21:15","ATL 16:00"], )"
     R"(edges_i=[0,0,0,0,0,0,0,0], edges_j=[1,2,3,4,5,6,7,8], edges_w=[95,80,85,150,230,240,260,135], )"
     R"(variant="beacon")"},
    {"sankey", "gapped",
     R"(labels=["Coal","Gas","Solar","Wind","Grid","Homes","Industry"], )"
     R"(edges_i=[0,1,2,3,4,4], edges_j=[4,4,4,4,5,6], edges_w=[30,45,15,20,50,60], variant="gapped")"},
    {"sankey", "hourglass",
     R"(labels=["Soil","Rain","Compost","Roots","Leaves","Fruit"], )"
     R"(edges_i=[0,1,2,0,1,2,0], edges_j=[3,3,3,4,4,5,5], edges_w=[12,9,5,7,11,4,6], variant="hourglass")"},
    // The dots carry no label of their own: their tooltips name them.
    {"sankey", "matrix",
     R"(labels=["v1","v2","v3","v4","v5","v6","v7","v8","v9","v10","v11","v12","Signup","Bounce","Purchase"], )"
     R"(edges_i=[0,1,2,3,4,5,6,7,8,9,10,11], edges_j=[12,13,13,14,12,13,12,14,13,12,13,14], )"
     R"(edges_w=[3,1,2,5,2,1,4,6,1,2,3,4], variant="matrix", )"
     R"(hover_json="[{\"title\":\"v1\"},{\"title\":\"v2\"},{\"title\":\"v3\"},{\"title\":\"v4\"},{\"title\":\"v5\"},{\"title\":\"v6\"},{\"title\":\"v7\"},{\"title\":\"v8\"},{\"title\":\"v9\"},{\"title\":\"v10\"},{\"title\":\"v11\"},{\"title\":\"v12\"}]")"},
    {"sankey", "minimal",
     R"(labels=["Visits","Product page","Cart","Checkout","Left"], )"
     R"(edges_i=[0,0,1,1,2,2], edges_j=[1,4,2,4,3,4], edges_w=[600,400,300,300,180,120], variant="minimal")"},
    {"sankey", "ribbon",
     R"(labels=["Search","Social","Email","Landing","Blog","Signup"], )"
     R"(edges_i=[0,1,2,0,1,3,4], edges_j=[3,3,3,4,4,5,5], edges_w=[50,30,20,25,15,40,12], variant="ribbon")"},
    {"sankey", "sorted",
     R"(labels=["North","South","East","West","Retail","Online","Wholesale"], )"
     R"(edges_i=[0,0,1,1,2,3,3], edges_j=[4,5,5,6,4,4,6], edges_w=[12,30,8,22,5,18,9], variant="sorted")"},
};

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
constexpr Names COLUMNS[] = {"labels", "edges_i", "edges_j", "edges_w", "title", "w", "h", "hj", "pal"};
constexpr Names SPECIALS[] = {"edges_i", "edges_j", "edges_w", "labels", "title", "w", "h", "hj", "pal"};
constexpr Names BEACON[] = {"edges_i", "edges_j", "edges_w", "labels", "title", "w", "h", "hj"};

constexpr records::ParamRow PARAMS[] = {
    {"sankey", "basic", COLUMNS},
    {"sankey", "beacon", BEACON},
    {"sankey", "gapped", COLUMNS},
    {"sankey", "hourglass", SPECIALS},
    {"sankey", "matrix", COLUMNS},
    {"sankey", "minimal", COLUMNS},
    {"sankey", "ribbon", COLUMNS},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_sankey", &build);
    in.word("sankey", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::sankey
