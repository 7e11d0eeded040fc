// Everything the circle-packing family adds to the registries: its
// function-table body, its family word, its variant record, and a demo
// request for every variant with the parameter lists.
#include "services/plot/statistical/circle_pack/build.h"
#include "services/plot/statistical/circle_pack/variant.h"
#include "services/records/installer.h"

namespace tarn::circle_pack {

namespace {

// clang-format off
constexpr records::ChartFamilyEntry FAMILY_RECORDS[] = {
    {"circle_pack", &CirclePackVariant::keys_and_aliases, &CirclePackVariant::default_key},
};

// Eleven nodes in three parallel lists that must keep equal length and order. The root has the
// empty parent, the four inner nodes carry 0, and the seven leaves hold the numbers: Fruit
// 34+21+13 = 68, Herbs 9+14 = 23, Roots 18+11 = 29. It is a macro because a row can join further
// literals to it, as leaf_focus does, which works on literal tokens and not on a named constant.
#define TARN_HIERARCHY                                                                                    \
    R"(labels=["Garden","Fruit","Herbs","Roots","Apple","Pear","Plum","Basil","Mint","Carrot","Beet"], )" \
    R"(parents=["","Garden","Garden","Garden","Fruit","Fruit","Fruit","Herbs","Herbs","Roots","Roots"], )" \
    R"(values=[0,0,0,0,34,21,13,9,14,18,11])"

// The basic row is the one without a variant argument. The matrix row leaves its fifth categories2
// and seventh symbols entry blank on purpose of the fallbacks: the matrix renderer turns them into
// "Other" and "circle".
constexpr records::DemoRow DEMOS[] = {
    {"circle_pack", "basic", TARN_HIERARCHY},
    {"circle_pack", "bubble",
     R"(labels=["Rent","Food","Travel","Books","Music","Gifts","Tools"], values=[1200,540,380,120,90,150,60], )"
     R"(variant="bubble")"},
    {"circle_pack", "flat",
     R"(labels=["North","East","South","West","Centre"], values=[40,28,22,16,9], variant="flat")"},
    // Inner nodes carry no label in this form: their tooltips name them.
    {"circle_pack", "leaf_focus",
     TARN_HIERARCHY R"(, variant="leaf_focus", )"
     R"(hover_json="[{\"title\":\"Garden\"},{\"title\":\"Fruit\"},{\"title\":\"Herbs\"},{\"title\":\"Roots\"}]")"},
    {"circle_pack", "matrix",
     R"(labels=["Atlas-1","Atlas-2","Beacon","Corvid","Drift","Ember","Fjord","Gale"], )"
     R"(parents=["Europe","Europe","Asia","Europe","Asia","America","America","Europe"], )"
     R"(categories=["LEO","LEO","GEO","MEO","LEO","GEO","LEO","LEO"], )"
     R"(values=[1200,900,4100,2300,150,3800,600,80], )"
     R"(categories2=["Science","Science","Telecom","Navigation","","Telecom","Science","Weather"], )"
     R"(symbols=["star","star","diamond","triangle","circle","diamond","","star"], )"
     R"(color_values=[2019,2021,2012,2016,2023,2010,2020,2024], variant="matrix")"},
    {"circle_pack", "outlined", TARN_HIERARCHY R"(, variant="outlined")"},
    {"circle_pack", "swarm",
     R"(labels=["feat::0::a1f3::2024-01-03::ana::feat: add search","fix::0::b7c2::2024-01-09::ben::fix: paging",)"
     R"("docs::1::c9d0::2024-01-15::bot::docs: update guide","feat::0::d4e5::2024-02-02::ana::feat: add export",)"
     R"("refactor::0::e6f7::2024-02-11::cai::refactor: split reader","fix::1::f8a9::2024-02-20::bot::fix: bump pins",)"
     R"("test::0::0b1c::2024-02-25::ben::test: cover import"], )"
     R"(parents=["2024-01","2024-01","2024-01","2024-02","2024-02","2024-02","2024-02"], )"
     R"(values=[420,35,12,260,510,8,95], variant="swarm")"},
};
#undef TARN_HIERARCHY

// Every request key each variant reads. Short names stand for request keys of
// the Python layer: w and h (width, height), hj (hover_json), pal (palette).
using Names = std::string_view;
// For the variants that read a tree through parents.
constexpr Names NESTED[] = {"labels", "parents", "values", "title", "w", "h", "hj", "pal", "show_text"};
// The same keys without parents, for variants that take a plain list.
constexpr Names UNNESTED[] = {"labels", "values", "title", "w", "h", "hj", "pal", "show_text"};
constexpr Names SWARM[] = {"labels", "parents", "values", "title", "w", "h"};
// No hj or show_text here: the matrix renderer builds its tooltips from the items themselves and
// draws no item labels.
constexpr Names MATRIX[] = {"labels", "parents", "categories", "values", "categories2", "symbols", "color_values",
                            "title", "w", "h", "pal"};

// Names the same seven variants as the demo rows, so a new variant needs a row in both tables. A
// key a renderer starts to read has to be added to its list above; lists are shared, so a change
// to NESTED touches basic, leaf_focus and outlined together.
constexpr records::ParamRow PARAMS[] = {
    {"circle_pack", "basic", NESTED},
    {"circle_pack", "bubble", UNNESTED},
    {"circle_pack", "flat", UNNESTED},
    {"circle_pack", "leaf_focus", NESTED},
    {"circle_pack", "matrix", MATRIX},
    {"circle_pack", "outlined", NESTED},
    {"circle_pack", "swarm", SWARM},
};
// clang-format on

}  // namespace

// One build function is registered twice, under its function name and under the family word, so
// both routes end in the same code. The tables handed over are constants at namespace scope and
// live as long as the program.
void install(records::Installer& in) {
    in.function("build_circle_pack", &build);
    in.word("circle_pack", &build);
    in.families(FAMILY_RECORDS);
    in.demos(DEMOS);
    in.params(PARAMS);
}

}  // namespace tarn::circle_pack
