// Demo snippets and the demo answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bindings/catalogues/demo_snippet.h"
#include "bindings/catalogues/demo_table.h"

namespace {

namespace demos = tarn::demos;
using tarn::records::DemoRow;

// Builds a one-row table entry for a fixed chart, so a test varies only the variant, the keyword
// text and the name of the extra argument, which is "scene" when a scene was asked for.
std::string snippet(std::string_view variant, std::string_view kwargs, std::string_view arg = "variant") {
    const DemoRow row{"gauge", variant, kwargs};
    return demos::demo_snippet("gauge", variant, row, arg);
}

TEST(DemoSnippet, ShortKeywordsStayOnOneLine) {
    // The comma after the keywords belongs to the extra argument. Without one the keyword line
    // ends bare, as in the default bar demo further down.
    EXPECT_EQ(snippet("glow", R"(value=72, min_val=0, max_val=100, label="Score")"),
              "import tarnwick as tw\n"
              "\n"
              "c = tw.gauge(\n"
              "    \"Glow demo\",\n"
              "    value=72, min_val=0, max_val=100, label=\"Score\",\n"
              "    variant=\"glow\"\n"
              ")\n");
}

// The last field says whether the snippet is expected to end with the extra argument on a line of
// its own.
struct ExtraCase {
    std::string_view variant;
    std::string_view kwargs;
    std::string_view arg;
    bool appended;
};

class DemoSnippetExtra : public ::testing::TestWithParam<ExtraCase> {};

TEST_P(DemoSnippetExtra, AppendedUnlessAlreadyPassed) {
    const ExtraCase& c = GetParam();
    const std::string s = snippet(c.variant, c.kwargs, c.arg);
    // The tail begins with the comma, line break and indent, so a variant already inside the
    // keyword text cannot match it. For terrain it is a comma, a new line and scene="terrain",
    // then the closing parenthesis.
    std::string tail = ",\n    ";
    tail += c.arg;
    tail += "=\"";
    tail += c.variant;
    tail += "\"\n)\n";
    EXPECT_EQ(s.ends_with(tail), c.appended) << s;
}

// The names basic and default add nothing. Otherwise only an argument of the same name suppresses
// the extra one, so in the last case a variant in the keywords does not stop the scene from being
// added.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemoSnippetExtra,
    ::testing::Values(ExtraCase{"stacked", R"(labels=["a"], variant="stacked")", "variant", false},
                      ExtraCase{"stacked", R"(variant="hexbin", x=[1])", "variant", false},  // any variant passed
                      ExtraCase{"stacked", R"(sub_variant="x", x=[1])", "variant", true},    // another name's tail
                      ExtraCase{"stacked", R"(x=[1], variant=stacked)", "variant", true},    // no quote after
                      ExtraCase{"stacked", R"(x=[1],variant="a")", "variant", false},        // after a comma
                      ExtraCase{"basic", R"(x=[1])", "variant", false},
                      ExtraCase{"default", R"(x=[1])", "scene", false},
                      ExtraCase{"terrain", R"(x=[1], variant="terrain")", "scene", true}));

TEST(DemoSnippet, LongListsBreakAfterACommaPastColumn111) {
    std::string values = "values=[";
    // Sixty four-digit numbers with their commas make 299 characters, so the keyword text is 326
    // long and needs more than one break.
    for (int i = 0; i < 60; ++i) values += (i ? "," : "") + std::to_string(1000 + i);
    values += "]";
    const std::string kwargs = R"(labels=["a","b"], )" + values;
    const std::string s = snippet("basic", kwargs);
    // Line 5 starts with four spaces; the first break comes after the first
    // list comma at or beyond column 111 of the keyword text.
    const std::size_t start = s.find("    labels=") + 4;
    std::size_t first_comma = std::string::npos;
    // Index 110 is column 111 counted from one. The commas between the numbers sit at 30, 35, 40
    // and so on, so the first hit is 110 itself, exactly on the limit.
    for (std::size_t i = 110; i < kwargs.size(); ++i)
        if (kwargs[i] == ',') {
            first_comma = i;
            break;
        }
    ASSERT_NE(first_comma, std::string::npos);
    // The comma stays at the end of the line it closes, hence the added one.
    EXPECT_EQ(s.substr(start, first_comma + 1), kwargs.substr(0, first_comma + 1));
    // Nine characters: the line break and eight spaces, one indent deeper than the arguments.
    EXPECT_EQ(s.substr(start + first_comma + 1, 9), "\n        ");
    // Every line but the first is at most about one number past the limit.
    std::size_t lines = 0;
    for (std::size_t at = s.find("\n        "); at != std::string::npos; at = s.find("\n        ", at + 1)) ++lines;
    EXPECT_GE(lines, 2u);
    // Removing the breaks gives the keywords back.
    std::string joined = s;
    // Argument lines are indented by four spaces only, so erasing this pattern removes list breaks
    // and nothing else.
    for (std::size_t at; (at = joined.find("\n        ")) != std::string::npos;) joined.erase(at, 9);
    EXPECT_NE(joined.find(kwargs), std::string::npos);
}

// The text is far past the limit but has no bracketed list. Its commas stand either between
// arguments or inside the quoted label, and neither place may be broken.
TEST(DemoSnippet, TopLevelCommasAndQuotedCommasNeverBreak) {
    std::string kwargs;
    for (int i = 0; i < 30; ++i) kwargs += (i ? ", " : "") + std::string("arg") + std::to_string(i) + "=12345";
    kwargs += R"(, label=")" + std::string(150, 'x') + R"(,y,z")";
    const std::string s = snippet("basic", kwargs);
    EXPECT_EQ(s.find("\n        "), std::string::npos);
    EXPECT_NE(s.find(kwargs), std::string::npos);
}

TEST(DemoSnippet, TitleUpperCasesTheFirstLetterOnly) {
    EXPECT_NE(snippet("population_pyramid", "x=[1]").find("\"Population_pyramid demo\""), std::string::npos);
    EXPECT_NE(snippet("arc270", "x=[1]").find("\"Arc270 demo\""), std::string::npos);
}

// ---- answers from the installed table ----------------------------------------

TEST(Demo, BasicRowByDefault) {
    const auto s = demos::demo("bar", std::nullopt);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s,
              "import tarnwick as tw\n\nc = tw.bar(\n    \"Basic demo\",\n"
              "    labels=[\"Alpha\",\"Beta\",\"Gamma\",\"Delta\",\"Epsilon\"], values=[24,38,17,42,29]\n)\n");
}

// A scene has no row of its own: the keywords come from the basic row, while the title and the
// extra argument come from the scene name.
TEST(Demo, SceneNamesUseTheBasicRow) {
    const auto terrain = demos::demo("bar", "terrain");
    ASSERT_TRUE(terrain);
    EXPECT_NE(terrain->find("\"Terrain demo\""), std::string::npos);
    EXPECT_TRUE(terrain->ends_with("values=[24,38,17,42,29],\n    scene=\"terrain\"\n)\n"));
    const auto def = demos::demo("bar", "default");  // a scene name, and no extra argument
    ASSERT_TRUE(def);
    EXPECT_NE(def->find("\"Default demo\""), std::string::npos);
    EXPECT_TRUE(def->ends_with("values=[24,38,17,42,29]\n)\n"));
}

TEST(Demo, NothingForUnknownNames) {
    EXPECT_FALSE(demos::demo("Bar", std::nullopt));
    // Variants are matched with their case, so "Stacked" finds nothing although "stacked" has a
    // row.
    EXPECT_FALSE(demos::demo("bar", "Stacked"));
    EXPECT_FALSE(demos::demo("bar", "nothing"));
    EXPECT_FALSE(demos::demo("nothing", "terrain"));  // scene, but no basic row
    EXPECT_FALSE(demos::demo("", std::nullopt));
}

TEST(Demo, StackedPassesItsOwnVariant) {
    const auto s = demos::demo("bar", "stacked");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->ends_with("variant=\"stacked\"\n)\n"));
    // The first and the last occurrence coincide, so the argument is there exactly once.
    EXPECT_EQ(s->find("variant=\"stacked\""), s->rfind("variant=\"stacked\""));
}

// A single pair answers with its keyword text as a JSON string, quotes escaped, and an unknown
// name with null, unlike the parameter tables, which answer with an empty array or object. A chart
// alone gives an object from variant to text.
TEST(DemoParams, Answers) {
    EXPECT_EQ(demos::params_json("bar", "basic"),
              R"("labels=[\"Alpha\",\"Beta\",\"Gamma\",\"Delta\",\"Epsilon\"], values=[24,38,17,42,29]")");
    EXPECT_EQ(demos::params_json("bar", "nothing"), "null");
    EXPECT_EQ(demos::params_json("nothing", std::nullopt), "null");
    EXPECT_EQ(demos::params_json("nothing", "basic"), "null");
    const std::string bar = demos::params_json("bar", std::nullopt);
    EXPECT_TRUE(bar.starts_with(R"({"basic":"labels=)")) << bar;
    EXPECT_NE(bar.find(R"(,"circular":)"), std::string::npos);
    // Without a chart the variant has no effect, so even a name that matches no row returns every
    // family.
    const std::string all = demos::params_json(std::nullopt, "ignored");
    // Families in name order, each with its variants.
    const auto names = demos::chart_names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_TRUE(all.starts_with("{\"" + std::string(names.front()) + "\":{\"basic\":")) << all.substr(0, 40);
    EXPECT_NE(all.find(R"(,"bar":{"basic":)"), std::string::npos);
}

}  // namespace
