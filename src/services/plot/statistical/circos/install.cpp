// Everything the circos family adds to the registries: its function-table
// body, its family word, its variant record, the demo request and the
// parameter list.
#include "services/plot/statistical/arc_diagram/variant.h"
#include "services/plot/statistical/circos/build.h"
#include "services/plot/statistical/circos/variant.h"
#include "services/records/installer.h"

namespace tarn::circos {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"circos", &CircosVariant::keys_and_aliases, &arc_diagram::ArcDiagramVariant::default_key},
};

// Thirty artists in five clusters of six: plays per listener age group, total
// plays and listeners, and twenty-one co-occurrence links.
constexpr records::DemoRow DEMOS[] = {
    {"circos", "basic",
     R"(labels=["Iron Tide","Velvet Static","Cold Harbor","Red Meridian","Stone Parade","Night Engine","Lumen","Cherry Arcade","Skylar Vane","Paper Hearts","Neon Juno","Halo Drive","Blue Ledger","Mira Quartet","Low Lantern","Sable Trio","Amber Keys","Late Tram","Pulsewidth","Glass Relay","Orbit Nine","Data Bloom","Sine Harbor","Kilohertz","MC Vantage","Lyric Forge","Dust Cipher","Big Atlas","Verse Theory","Kid Meridian"], )"
     R"(categories=["Rock","Rock","Rock","Rock","Rock","Rock","Pop","Pop","Pop","Pop","Pop","Pop","Jazz","Jazz","Jazz","Jazz","Jazz","Jazz","Electronic","Electronic","Electronic","Electronic","Electronic","Electronic","HipHop","HipHop","HipHop","HipHop","HipHop","HipHop"], )"
     R"(axes=["10-19","20-29","30-39","40-49","50-59","60+"], )"
     R"(matrix=[[12,17,54,46,29,32],[7,31,40,44,30,28],[7,33,56,47,67,16],[17,14,67,114,54,13],[8,23,55,58,65,16],[9,15,68,113,38,26],[28,112,28,35,9,8],[48,99,68,29,12,6],[42,50,67,23,16,8],[45,117,29,16,15,7],[35,102,55,13,7,8],[50,116,61,34,14,3],[8,7,14,47,113,58],[6,6,29,51,61,70],[5,11,16,42,90,54],[7,13,33,45,57,57],[7,12,26,41,59,30],[5,6,30,69,63,43],[27,64,87,70,33,12],[31,71,46,58,33,13],[15,60,91,28,19,7],[16,49,116,27,15,6],[25,70,43,29,19,17],[21,50,117,51,30,8],[59,101,60,23,7,4],[43,101,36,31,6,5],[65,43,64,23,7,5],[36,85,40,32,16,8],[70,64,42,27,10,5],[25,43,45,30,10,5]], )"
     R"(series=[[19380,25740,26668,32922,29025,27438,34760,31702,27398,25419,28600,28078,31122,23192,33354,33920,19600,27216,31058,35280,25520,24961,28014,28808,26162,34854,32292,28644,34008,21172],[2531,5478,2587,7371,3022,2895,4200,2654,2425,2196,3864,2088,2787,2595,6940,4999,3555,6735,2848,4415,3035,2665,5106,2306,2275,4575,4211,2763,3809,2498]], series_names=["Total Plays","Total Listeners"], )"
     R"(edges_i=[29,2,3,15,10,15,28,26,15,20,25,2,21,29,25,24,15,5,10,25,12], edges_j=[23,7,7,6,6,19,19,0,29,11,20,26,3,12,22,6,28,13,2,23,14], )"
     R"(variant="basic", title="Listening Habits by Cluster", width=1400, height=1300)"},
};

// Every field of the render input, by its name there.
using Names = std::string_view;
constexpr Names CIRCOS_PARAMS[] = {"labels", "w", "h", "categories", "axes", "matrix",
                                   "bar_series", "edges_i", "edges_j", "title", "pal"};

constexpr records::ParamRow PARAMS[] = {
    {"circos", "basic", CIRCOS_PARAMS},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_circos", &build);
    in.word("circos", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::circos
