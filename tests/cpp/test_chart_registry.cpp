/*
 * Checks the lookup from a chart word to its builder, which dispatch returns as a plain function
 * pointer, or nullptr for an unknown word. Pointers are compared instead of drawn pages, so two
 * words count as aliases only when they lead to the same function. The last test calls a found
 * builder to show that the pointer draws a page.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/plot/statistical/facet/basic.h"

namespace chart_registry = tarn::chart_registry;

namespace {

TEST(ChartRegistry, BarAndFacetWords) {
  EXPECT_EQ(chart_registry::dispatch("bar"), &tarn::bar::build);
  for (const char* word : {"facet", "facetgrid", "facet_grid", "small_multiples"}) {
    EXPECT_EQ(chart_registry::dispatch(word), &tarn::facet::basic::build) << word;
  }
}

TEST(ChartRegistry, AliasesShareTheirBuilder) {
  const char* pairs[][2] = {{"polar", "radar"}, {"box", "boxplot"}, {"kde", "density"},
                            {"hist", "histogram"}, {"line", "lineplot"}, {"joint", "jointplot"},
                            {"joint", "bivariate"}};
  for (const auto& p : pairs) {
    EXPECT_EQ(chart_registry::dispatch(p[0]), chart_registry::dispatch(p[1])) << p[0] << " " << p[1];
  }
}

class NotAWord : public ::testing::TestWithParam<const char*> {};
TEST_P(NotAWord, FindsNothing) { EXPECT_EQ(chart_registry::dispatch(GetParam()), nullptr); }
INSTANTIATE_TEST_SUITE_P(Table, NotAWord,
                         ::testing::Values("Bar", "BAR", " bar", "bar ", "fr_bar", "en-bar",
                                           "build_bar", "build_pie", "bar3d", "scatter3d", "", "b",
                                           "facet_gridd", "small_multiple", "small_multiples_",
                                           "a_word_longer_than_any"));

// The length 4 is given by hand so that the view takes in the NUL; built from the bare literal,
// the view would stop at the NUL and equal "bar", which is a known word.
TEST(ChartRegistry, WordWithNulByteFindsNothing) {
  EXPECT_EQ(chart_registry::dispatch(std::string_view("bar\0", 4)), nullptr);
}

TEST(ChartRegistry, FoundBuilderDrawsAPage) {
  const auto build = chart_registry::dispatch("bar");
  // An ASSERT, because the call below would crash on a null pointer.
  ASSERT_NE(build, nullptr);
  const std::string page = build(R"({"labels":["a"],"values":[1]})");
  EXPECT_NE(page.find("<rect data-idx=\"0\""), std::string::npos);
}

}  // namespace
