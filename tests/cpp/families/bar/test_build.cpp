/*
 * Runs bar chart requests, written as JSON text, through the three builders and reads the finished
 * pages back with the page probe. Most tests append options to one shared piece of JSON and check
 * where the bars start, since that x tells which layout was chosen. A table of malformed requests
 * then goes through each builder, and a hostile one checks the escaping. The last tests look the
 * builders and the bar family up in the registries. The grid test changes a global default and has
 * to put it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindings/family_registry.h"
#include "bindings/fn_registry.h"
#include "families/bar/bar_page_probe.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/bar/build.h"
#include "services/plot/utils/style_defaults.h"

namespace bar = tarn::bar;
using tarn_test::bars;
using tarn_test::column;
using tarn_test::data_tw;
using tarn_test::elements;
using Strings = std::vector<std::string>;

namespace {

using Builder = tarn::records::ChartBuilder;

// The inside of a JSON object without its braces, so that a test can add further options, each
// starting with a comma, before closing it.
const std::string DATA = R"("labels":["a","b","c"],"values":[1,2,3.5])";

TEST(BarBuilders, BarChartDefaults) {
    const std::string page = tarn::html::page_text(&bar::build_bar_chart, "{" + DATA + "}");
    // The box is the default 900 by 480 picture less 72 across and 84 down, with its corner at 52,
    // 36.
    EXPECT_EQ(data_tw(page), "52,36,828,396");
    EXPECT_NE(page.find("width=\"900\" height=\"480\""), std::string::npos);
    EXPECT_EQ(bars(page).size(), 3u);
    EXPECT_TRUE(elements(page, "text", "class=\"tw-val\"").empty());
}

TEST(BarBuilders, BarChartDrawsHorizontalItself) {
    const std::string page =
        tarn::html::page_text(&bar::build_bar_chart, "{" + DATA + R"(,"orientation":"Horizontal"})");
    // Horizontal bars all start at the left edge of the plot, at 132 instead of 52. The word is
    // accepted here with a capital letter.
    EXPECT_EQ(column(bars(page), "x"), Strings(3, "132"));
}

TEST(BarBuilders, HbarDefaults) {
    const std::string page = tarn::html::page_text(&bar::build_hbar, "{" + DATA + "}");
    EXPECT_NE(page.find("width=\"900\" height=\"500\""), std::string::npos);
    EXPECT_EQ(column(bars(page), "x"), Strings(3, "132"));
    EXPECT_EQ(elements(page, "text", "class=\"tw-val\"").size(), 3u);
    const std::string quiet = tarn::html::page_text(&bar::build_hbar, "{" + DATA + R"(,"show_text":false})");
    EXPECT_TRUE(elements(quiet, "text", "class=\"tw-val\"").empty());
    const std::string short_page = tarn::html::page_text(&bar::build_hbar, "{" + DATA + R"(,"height":300})");
    // Only the height changes: 300 - 84 = 216. The width of 748 is what 900 leaves after 132 on
    // the left and 20 on the right.
    EXPECT_EQ(data_tw(short_page), "132,36,748,216");
}

TEST(BarBuilders, GridlinesRequestOrThreadDefault) {
    // Saved here and restored before the first expectation, so the changed default does not leak
    // into tests that run later.
    const bool saved = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = false;
    const std::string hidden = tarn::html::page_text(&bar::build_bar_chart, "{" + DATA + "}");
    const std::string shown = tarn::html::page_text(&bar::build_bar_chart, "{" + DATA + R"(,"gridlines":true})");
    tarn::utils::GLOBAL_GRID = true;
    // A false in the request does not switch off a grid that is on by default; either of the two
    // being true shows it. Hidden grid lines remain in the page and are told apart by their style
    // attribute.
    const std::string by_default = tarn::html::page_text(&bar::build_bar_chart, "{" + DATA + R"(,"gridlines":false})");
    tarn::utils::GLOBAL_GRID = saved;
    for (const auto& g : elements(hidden, "line", "class=\"tw-gl\"")) EXPECT_TRUE(g.has("style"));
    for (const auto& g : elements(shown, "line", "class=\"tw-gl\"")) EXPECT_FALSE(g.has("style"));
    for (const auto& g : elements(by_default, "line", "class=\"tw-gl\"")) EXPECT_FALSE(g.has("style"));
}

struct FamilyCase {
    const char* options;
    const char* first_bar_x;  // 132 for horizontal bars, 52 for vertical, 96 from a theme renderer
};

class FamilyEntry : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(FamilyEntry, VariantAndOrientation) {
    const std::string page = tarn::html::page_text(&bar::build, "{" + DATA + GetParam().options + "}");
    const auto b = bars(page);
    // Stops here when the count is wrong, as b[0] below would be out of range on an empty list.
    ASSERT_EQ(b.size(), 3u) << GetParam().options;
    EXPECT_EQ(b[0]["x"], GetParam().first_bar_x) << GetParam().options;
}

// The variant is matched by its exact spelling, so "Horizontal" falls back to the vertical basic
// chart just as an unknown name does. A horizontal orientation, by contrast, takes effect here
// without any variant.
INSTANTIATE_TEST_SUITE_P(Table, FamilyEntry,
                         ::testing::Values(FamilyCase{"", "52"}, FamilyCase{R"(,"variant":"hbar")", "132"},
                                           FamilyCase{R"(,"variant":"fr_horizontal")", "132"},
                                           FamilyCase{R"(,"variant":"Horizontal")", "52"},
                                           FamilyCase{R"(,"orientation":"h","orientation_option":1)", "132"},
                                           FamilyCase{R"(,"variant":"stacked","theme":"prism")", "96"},
                                           FamilyCase{R"(,"variant":"distribution","theme":"dark")", "96"},
                                           FamilyCase{R"(,"variant":"no_such_variant")", "52"}));

// Parameterised tests run under the suite name Table/FamilyEntry, so this plain test forms a suite
// of its own and does not use the fixture class.
TEST(FamilyEntry, DivergingShowsValuesByDefault) {
    const std::string page = tarn::html::page_text(&bar::build, "{" + DATA + R"(,"variant":"diverging"})");
    // The diverging page writes its value labels bold, one per bar.
    EXPECT_EQ(elements(page, "text", "font-weight=\"700\"").size(), 3u);
}

// No request text may crash a builder or leak markup into the page.
struct BadCase {
    const char* name;
    std::string request;
};

class BadRequest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRequest, EveryBuilderSurvives) {
    // The same text goes to each builder, as each reads the request itself. Returning at all is
    // half of the check; the other half is that no raw tag from the request comes through.
    for (Builder b : {&bar::build, &bar::build_bar_chart, &bar::build_hbar}) {
        const std::string page = tarn::html::page_text(b, GetParam().request);
        EXPECT_EQ(page.find("<b>"), std::string::npos);
    }
}

// 100000 open brackets followed by as many closing ones. A parser that recursed once per level
// without a limit could exhaust the stack on this.
std::string deep_nesting() { return std::string(100000, '[') + std::string(100000, ']'); }

// The raw NUL is joined on as a single character, because a plain string literal converted to
// std::string would end there and drop the rest of the request. The escaped one reaches the parser
// as ordinary JSON text.
INSTANTIATE_TEST_SUITE_P(
    Table, BadRequest,
    ::testing::Values(
        BadCase{"Empty", ""}, BadCase{"Null", "null"}, BadCase{"Array", "[]"}, BadCase{"Truncated", "{\"labels\":"},
        BadCase{"WrongTypes", "{\"labels\":[1,2],\"values\":\"x\"}"},
        BadCase{"BareNaN", "{\"labels\":[\"a\"],\"values\":[NaN]}"},
        BadCase{"HugeNumbers", "{\"labels\":[\"a\"],\"values\":[1e308],\"width\":1e12}"},
        BadCase{"InvalidUtf8", "{\"labels\":[\"\xff\xfe<b>\"],\"values\":[1]}"},
        BadCase{"RawNul", std::string("{\"labels\":[\"a") + '\0' + "<b>\"],\"values\":[1]}"},
        BadCase{"EscapedNul", "{\"labels\":[\"a\\u0000<b>\"],\"values\":[1]}"}, BadCase{"DeepNesting", deep_nesting()},
        BadCase{"RaggedSeries", "{\"series_names\":[\"a\",\"b\"],\"labels\":[\"x\"],\"series\":[[1],[2,3]]}"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(BadRequest, HostileLabelIsEscapedEverywhere) {
    // The tag is placed in the title, a label, the axis label, the groups and the hover text. The
    // hover text is JSON inside a JSON string, so it is decoded twice before it reaches the page.
    const std::string page = tarn::html::page_text(
        &bar::build, R"({"title":"</script><b>","labels":["</script><b>","ok"],"values":[1,2],)"
                     R"("x_label":"<b>","color_groups":["<b>","</script>"],"legend_position":"top",)"
                     R"("hover_json":"[{\"title\":\"</script><b>\"}]"})");
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // Ten scripts (the page shell's two, its page script and the plot box
    // section of the picture kit, the six other sections of the kit the
    // legend needs, the legend's own code and the legend option's call), each
    // whole: no caller text closes a script element.
    auto count = [&page](std::string_view needle) {
        // Counts the places where needle occurs, moving on one character after each hit. The
        // opening tag is searched without its closing bracket so that script elements with
        // attributes count as well.
        std::size_t n = 0;
        for (auto at = page.find(needle); at != std::string::npos; at = page.find(needle, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("<script"), 10u);
    EXPECT_EQ(count("</script>"), 10u);
    EXPECT_EQ(bars(page)[0]["data-lbl"], "&lt;/script&gt;&lt;b&gt;");
}

TEST(Registration, FunctionTableRowsReachTheBuilders) {
    for (const char* name : {"build_bar", "build_bar_chart", "build_hbar"}) {
        const tarn::records::FnEntry* entry = tarn::fn_registry::find(name);
        // Both checks have to stop the test, since the entry and then its builder are dereferenced
        // below.
        ASSERT_NE(entry, nullptr) << name;
        ASSERT_NE(entry->build, nullptr) << name;
        EXPECT_EQ(entry->kind, tarn::records::FnKind::Chart);
        // data-idx 2 is the third bar, so finding it shows that the whole list of values got
        // through.
        EXPECT_NE(tarn::html::page_text(entry->build, "{" + DATA + "}").find("data-idx=\"2\""), std::string::npos)
            << name;
    }
}

TEST(Registration, FamilyRecord) {
    const tarn::records::ChartFamilyEntry* found = nullptr;
    // Visits the linked registry blocks and keeps the entry named "bar"; found stays null when the
    // family was never registered.
    tarn::records::walk_from_head(tarn::family_registry::blocks(), [&](const tarn::records::ChartFamilyEntry& e) {
        if (e.family == "bar") found = &e;
    });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->default_key(), "basic");
    // Counts variant keys and their aliases together, so adding or removing either means changing
    // this number.
    EXPECT_EQ(found->keys_and_aliases().size(), 17u);
}

}  // namespace
