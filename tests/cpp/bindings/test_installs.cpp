// Set-up of the registries from the modules' installs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindings/installs.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace {

namespace installs = tarn::installs;
namespace records = tarn::records;

// The two bodies differ so that comparing function pointers later shows which install filled a
// slot.
tarn::html::Page body_one(tarn::chart_input::Request&) { return tarn::html::Page("one"); }
tarn::html::Page body_two(tarn::chart_input::Request&) { return tarn::html::Page("two"); }
std::string text_body(std::string_view) { return "text"; }
std::string fast_page(std::string_view, records::Texts, records::Run, const records::NativeChartOpts&) {
    return "fast";
}

constexpr std::string_view NO_ALIASES[] = {"x"};
constexpr records::VariantRow ONE_VARIANT[] = {{"basic", NO_ALIASES}};
std::span<const records::VariantRow> one_variant() { return ONE_VARIANT; }
std::string_view basic() { return "basic"; }
constexpr records::ChartFamilyEntry FAMILY_ONE[] = {{"one", &one_variant, &basic}};
constexpr records::ChartFamilyEntry FAMILY_TWO[] = {{"two", &one_variant, &basic}};
constexpr records::FnDoc DOCS_TWO[] = {{"build_pie", "chart", "", "", "en", "fr", {}, {}}};

constexpr std::string_view AB[] = {"a", "b"};
constexpr std::string_view C[] = {"c"};
// Rows are listed out of order on purpose, and both modules give an alpha/wave row, so the test
// can see both the sorting and the handling of ties.
constexpr records::DemoRow DEMOS_ONE[] = {{"zeta", "basic", "x=1"}, {"alpha", "wave", "first"}};
constexpr records::DemoRow DEMOS_TWO[] = {{"alpha", "wave", "second"}, {"alpha", "Basic", "upper"}};
constexpr records::ParamRow PARAMS_ONE[] = {{"zeta", "basic", AB}};
constexpr records::ParamRow PARAMS_TWO[] = {{"alpha", "basic", C}};

// Three valid fills come first, then three that must be refused. The blocks after them must still
// arrive, which shows that a fault does not stop the rest of an install.
void install_one(records::Installer& in) {
    in.function("build_pie", &body_one);
    in.word("pie", &body_one);
    in.route("build_heatmap", &fast_page);
    in.function("build_nope", &body_one);  // not a name of the table
    in.word("Pie", &body_one);             // words match exactly
    in.route("build_line", &fast_page);    // an x/y route, not a labelled one
    in.families(FAMILY_ONE);
    in.demos(DEMOS_ONE);
    in.params(PARAMS_ONE);
}

// Refills three slots that the first module already holds, then tries a null body and bodies of
// the wrong kind for their rows. Each attempt should add one problem and leave the table
// unchanged.
void install_two(records::Installer& in) {
    in.function("build_pie", &body_two);  // filled by "one" before
    in.word("pie", &body_two);
    in.route("build_heatmap", &fast_page);
    // The cast picks the chart-builder form; a bare nullptr would fit a pointer to either kind of
    // body.
    in.function("build_venn", static_cast<records::ChartBuilder>(nullptr));
    in.function("build_line", &text_body);  // a chart row takes a chart builder
    in.function("ml_ridge", &body_two);     // and a machine-learning row a text body
    in.families(FAMILY_TWO);
    in.docs(DOCS_TWO);
    in.demos(DEMOS_TWO);
    in.params(PARAMS_TWO);
}

// The order matters: "one" runs first, so its fills stand and those of "two" are reported as
// repeats.
constexpr installs::Module TWO_MODULES[] = {{"one", &install_one}, {"two", &install_two}};

// The returned reference points into the given tables, so they must outlive it. A missing name
// throws, which fails the calling test instead of handing back a wrong row.
const records::FnEntry& row_named(const installs::Tables& t, std::string_view name) {
    for (const records::FnEntry& e : t.functions)
        if (e.name == name) return e;
    throw std::runtime_error("no row " + std::string(name));
}

// Checks the library's real module list, unlike the tests below, which run the two small modules
// above.
TEST(Installs, TheLibraryListInstallsWithoutFault) {
    EXPECT_EQ(installs::installed().problems, std::vector<std::string>{});
}

// Problems are collected in call order, module by module, and each names the install at fault. The
// checks after the list confirm that a refused fill left its slot as it was.
TEST(Installs, FaultsAreNamedAndTheFirstFillStands) {
    const installs::Tables t = installs::run(TWO_MODULES);
    EXPECT_EQ(t.problems, (std::vector<std::string>{
                              "install 'one': no function named 'build_nope'",
                              "install 'one': no family word named 'Pie'",
                              "install 'one': no labeled fast route named 'build_line'",
                              "install 'two': function 'build_pie' already filled by install 'one'",
                              "install 'two': family word 'pie' already filled by install 'one'",
                              "install 'two': labeled fast route 'build_heatmap' already filled by install 'one'",
                              "install 'two': function 'build_venn' given no body",
                              "install 'two': a text body for function 'build_line', which is not a machine-learning "
                              "or fixed-answer row",
                              "install 'two': a chart builder for function 'ml_ridge', which is not a chart row",
                          }));
    EXPECT_EQ(row_named(t, "build_pie").build, &body_one);
    EXPECT_FALSE(row_named(t, "build_venn").has_body());
    EXPECT_FALSE(row_named(t, "build_line").has_body());
    EXPECT_FALSE(row_named(t, "ml_ridge").has_body());
    const auto pie = tarn::chart_registry::word_index("pie");
    ASSERT_TRUE(pie);
    EXPECT_EQ(t.word_builders[*pie], &body_one);
    // Heatmap is the second labeled route, after build_bar. An install supplies only the renderer;
    // the threshold of 2000 comes from the central table.
    ASSERT_EQ(t.labeled_routes[1].name, "build_heatmap");
    EXPECT_EQ(t.labeled_routes[1].renderer, &fast_page);
    EXPECT_EQ(t.labeled_routes[1].threshold, 2000u);
    // Native route 0 is build_line. The refused labeled route of that name must not end up here
    // instead.
    EXPECT_EQ(t.native_routes[0].renderer, nullptr);
}

// Row order and table sizes belong to the central lists, not to the installs. Adding or removing a
// row there means updating these counts.
TEST(Installs, CentralOrdersStayAsTheyAre) {
    const installs::Tables t = installs::run(TWO_MODULES);
    ASSERT_EQ(t.functions.size(), 132u);
    EXPECT_EQ(t.functions.front().name, "show_chart_value");
    EXPECT_EQ(t.functions.back().name, "ml_ridge_classifier");
    EXPECT_EQ(row_named(t, "build_pie").kind, records::FnKind::Chart);
    // Without the library's own installs no other row has a body.
    std::size_t with_body = 0;
    for (const records::FnEntry& e : t.functions) with_body += e.has_body();
    // Only build_pie counts: the other function fills were refused, and family words and routes
    // are kept in separate tables.
    EXPECT_EQ(with_body, 1u);
    EXPECT_EQ(t.word_builders.size(), 61u);
}

// Families and docs stay as separate blocks, one per contributing install, and are neither merged
// nor sorted. Module "one" gives no docs, so the block from "two" directly follows the built-in
// one.
TEST(Installs, BlocksKeepInstallOrder) {
    const installs::Tables t = installs::run(TWO_MODULES);
    ASSERT_EQ(t.families.size(), 2u);
    EXPECT_EQ(t.families[0][0].family, "one");
    EXPECT_EQ(t.families[1][0].family, "two");
    // The module functions' own documentation block comes first.
    ASSERT_EQ(t.docs.size(), 2u);
    EXPECT_EQ(t.docs[0].size(), 28u);
    EXPECT_EQ(t.docs[1][0].name, "build_pie");
}

// Variants compare by bytes, so "Basic" sorts before "wave" although it was installed last. The
// two alpha/wave rows compare equal, and "first" stays ahead of "second" because module "one" ran
// first; an unstable sort could swap them.
TEST(Installs, CatalogueRowsSortByChartThenVariantKeepingInstallOrderOfTies) {
    const installs::Tables t = installs::run(TWO_MODULES);
    std::vector<std::string> seen;
    for (const records::DemoRow& r : t.demos)
        seen.push_back(std::string(r.chart) + "/" + std::string(r.variant) + "/" + std::string(r.kwargs));
    EXPECT_EQ(seen, (std::vector<std::string>{"alpha/Basic/upper", "alpha/wave/first", "alpha/wave/second",
                                              "zeta/basic/x=1"}));
    // Params are sorted too: "zeta" was installed first but comes out second.
    ASSERT_EQ(t.params.size(), 2u);
    EXPECT_EQ(t.params[0].chart, "alpha");
    EXPECT_EQ(t.params[1].chart, "zeta");
}

}  // namespace
