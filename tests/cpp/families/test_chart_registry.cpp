/*
 * Checks how a chart word is turned into the function that builds its page. Words are compared by
 * the address of the builder they return, so aliases must share one function and near misses must
 * give a null pointer. The word list and word_index are held against each other, position by
 * position. The first look-up in the process installs the builders, which is why the allocation
 * count starts after one. The last test runs a builder it looked up, from JSON to finished page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/html/page.h"
#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/plot/statistical/facet/basic.h"
#include "support/allocation_count.h"

namespace chart_registry = tarn::chart_registry;

namespace {

TEST(ChartRegistry, BarAndFacetWords) {
    EXPECT_EQ(chart_registry::dispatch("bar"), &tarn::bar::build);
    for (const char* word : {"facet", "facetgrid", "facet_grid", "small_multiples"}) {
        EXPECT_EQ(chart_registry::dispatch(word), &tarn::facet::basic::build) << word;
    }
}

// The words that name one family. Checked only where the family is part of
// the library: a group whose words all find nothing says nothing yet, and
// joins the check the day its family installs a builder.
TEST(ChartRegistry, AliasesShareTheirBuilder) {
    const std::vector<std::vector<std::string_view>> groups = {
        {"facet", "facetgrid", "facet_grid", "small_multiples"},
        {"line", "lineplot"},
        {"hist", "histogram"},
        {"box", "boxplot"},
        {"kde", "density"},
        {"joint", "jointplot", "bivariate"},
        {"radar", "polar"},
    };
    std::size_t checked = 0;
    for (const auto& words : groups) {
        chart_registry::ChartBuilder first = nullptr;
        // Keeps the first builder found in the group. The loop further down then demands that
        // builder of every word, so a single alias without one fails its group.
        for (std::string_view w : words) first = first ? first : chart_registry::dispatch(w);
        if (first == nullptr) continue;
        ++checked;
        for (std::string_view w : words) EXPECT_EQ(chart_registry::dispatch(w), first) << w;
    }
    EXPECT_GE(checked, 1u);  // the facet words at least
}

TEST(ChartRegistry, EveryWordHasItsRow) {
    const auto words = chart_registry::words();
    ASSERT_EQ(words.size(), 61u);
    EXPECT_EQ(words.front(), "bar");
    EXPECT_EQ(words.back(), "small_multiples");
    // Looking a word up again must give its own position, which also rules out the same word
    // standing twice in the table.
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(chart_registry::word_index(words[i]), i) << words[i];
}

class NotAWord : public ::testing::TestWithParam<const char*> {};
TEST_P(NotAWord, FindsNothing) { EXPECT_EQ(chart_registry::dispatch(GetParam()), nullptr); }
INSTANTIATE_TEST_SUITE_P(Table, NotAWord,
                         ::testing::Values("Bar", "BAR", " bar", "bar ", "fr_bar", "en-bar", "build_bar", "build_pie",
                                           "bar3d", "scatter3d", "", "b", "facet_gridd", "small_multiple",
                                           "small_multiples_", "a_word_longer_than_any"));

TEST(ChartRegistry, WordWithNulByteFindsNothing) {
    // The length is spelled out because a view built from the pointer alone would stop at the NUL
    // byte and look up plain bar.
    EXPECT_EQ(chart_registry::dispatch(std::string_view("bar\0", 4)), nullptr);
}

TEST(ChartRegistry, LookUpAfterSetUpAllocatesNothing) {
    ASSERT_NE(chart_registry::dispatch("bar"), nullptr);  // the first look-up runs the installs
    const std::size_t before = tarn::testing::allocations();
    std::size_t found = 0;
    for (const char* word : {"bar", "facet_grid", "small_multiples", "pie", "nope", "a_word_longer_than_any"})
        found += chart_registry::dispatch(word) != nullptr;
    EXPECT_EQ(tarn::testing::allocations(), before);
    // The first four words have builders, the last two have none.
    EXPECT_EQ(found, 4u);
}

TEST(ChartRegistry, FoundBuilderDrawsAPage) {
    const auto build = chart_registry::dispatch("bar");
    ASSERT_NE(build, nullptr);
    const std::string page = tarn::html::page_text(build, R"({"labels":["a"],"values":[1]})");
    EXPECT_NE(page.find("<rect data-idx=\"0\""), std::string::npos);
}

}  // namespace
