/*
 * Checks how a declared chart method is turned into a call. A Method ties ParamDoc and ParamCall
 * arrays, matched by index, to its names and a function taking the page and Args; the sample
 * functions write their arguments into the page, so that one string shows what arrived. Arguments
 * come from JSON text through run_request or from a vector of Arg values, each road with its own
 * defaults. The last test walks the real table against the documentation and request registries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bindings/doc_registry.h"
#include "bindings/method_registry.h"
#include "kit/page_values.h"
#include "services/plot/methods/frame.h"
#include "services/plot/methods/table.h"

namespace {

using namespace tarn;
using namespace tarn::methods;
using records::ParamDoc;
using kit::num;
using kit::script_str;
using kit::style_text;

// A method that writes what it received, one value per line.
std::string echo(std::string page, const Args& a) {
    page += num(a.f(0)) + "|" + std::to_string(a.u(1)) + "|" + std::to_string(a.i(2)) + "|" + std::string(a.s(3)) +
            "|" + (a.b(4) ? "true" : "false") + "|";
    for (std::uint64_t u : a.uints(5)) page += std::to_string(u) + ",";
    page += "|";
    for (const std::string& s : a.strs(6)) page += s + ",";
    // Only has tells an absent text from an empty one, which would print as a bare pair of angle
    // brackets.
    page += "|" + std::string(a.has(7) ? "<" + std::string(a.s(7)) + ">" : "absent");
    return page;
}

constexpr ParamDoc ECHO_P[] = {
    {"f", "float", "", ""}, {"u", "int", "", ""},        {"i", "int", "", ""},        {"s", "str", "", ""},
    {"b", "bool", "", ""},  {"ul", "list[int]", "", ""}, {"sl", "list[str]", "", ""}, {"o", "str | None", "", ""},
};
// Each entry holds the integer width, the Python default and the request default, both as source
// text with its quotes. An empty or left-out request default gives the kind's empty value: i
// becomes 0 and the lists hold nothing.
constexpr ParamCall ECHO_C[] = {
    {Width::None, "1.5", "0.5"},   {Width::U32, "3", "7"}, {Width::I64, "-1", ""}, {Width::None, "\"d\"", "\"r\""},
    {Width::None, "True", "true"}, {Width::U64, "None"},   {Width::None, "None"},  {Width::None, "None", "\"x\""},
};
constexpr const char* ECHO_N[] = {"echo", "echo_alias"};
constexpr Method ECHO{{"echo", "chart_method", "", "charts/chart.md", "", "", ECHO_P, {}}, ECHO_C, ECHO_N, true, &echo};
static_assert(row_ok(ECHO));

TEST(MethodFrame, RequestRoadReadsEachKindAndFallsBackToItsDefault) {
    struct Case {
        const char* args;
        const char* result;
    };
    // Text that is not one whole JSON object gives every default; a value of the wrong kind gives
    // only its own parameter's. Integers must be written as such, so 3.0 and 1e3 do not count.
    // Unfit list items are dropped singly: [1,"a",-5,2.0,3] leaves 1 and 3. The U32 width wraps,
    // so 4294967297, which is 2^32 + 1, arrives as 1. Of a repeated key the last value holds.
    const Case cases[] = {
        {"{}", "0.5|7|0|r|true|||<x>"},
        {"not json", "0.5|7|0|r|true|||<x>"},
        {"[1,2]", "0.5|7|0|r|true|||<x>"},
        {"null", "0.5|7|0|r|true|||<x>"},
        {"{} trailing", "0.5|7|0|r|true|||<x>"},
        {R"({"f":3,"u":9,"i":-4,"s":"t","b":false,"ul":[1,"a",-5,2.0,3],"sl":["a",1,"b"],"o":"y"})",
         "3|9|-4|t|false|1,3,|a,b,|<y>"},
        {R"({"f":"3","u":3.0,"i":1e3,"s":5,"b":1,"ul":"x","sl":{},"o":null})", "0.5|7|0|r|true|||<x>"},
        {R"({"u":-1,"i":9223372036854775808})", "0.5|7|0|r|true|||<x>"},
        {R"({"u":4294967297})", "0.5|1|0|r|true|||<x>"},
        {R"({"u":4294967295,"i":-9223372036854775808})", "0.5|4294967295|-9223372036854775808|r|true|||<x>"},
        {R"({"s":"a","s":"b"})", "0.5|7|0|b|true|||<x>"},
        {R"({"f":2.25})", "2.25|7|0|r|true|||<x>"},
    };
    for (const Case& c : cases) EXPECT_EQ(run_request(ECHO, "P:", c.args), std::string("P:") + c.result) << c.args;
}

TEST(MethodFrame, PythonDefaultsAndTextSignature) {
    std::vector<Arg> values;
    for (std::size_t i = 0; i < ECHO.call.size(); ++i) values.push_back(python_default(ECHO, i));
    EXPECT_EQ(echo("", Args(values)), "1.5|3|-1|d|true|||absent");
    // The signature carries the name asked for, here the alias, and ends in the dashes and blank
    // line by which CPython tells a signature from the rest of a docstring.
    EXPECT_EQ(text_signature(ECHO, "echo_alias"),
              "echo_alias($self, f=1.5, u=3, i=-1, s=\"d\", b=True, ul=None, sl=None, o=None)\n--\n\n");
    constexpr Method BARE{{"bare", "", "", "", "", "", {}, {}}, {}, ECHO_N, false, &echo};
    EXPECT_EQ(text_signature(BARE, "bare"), "bare($self)\n--\n\n");
}

// A method with a chart parameter: it arrives as that chart's page.
constexpr ParamDoc JOIN_P[] = {{"other", "Chart", "", ""}, {"gap", "int", "", ""}};
constexpr ParamCall JOIN_C[] = {{Width::None, nullptr}, {Width::I32, "16", "16"}};
constexpr const char* JOIN_N[] = {"join"};
std::string join(std::string page, const Args& a) {
    return page + "[" + std::string(a.page(0)) + "]" + std::to_string(a.i(1));
}
constexpr Method JOIN{{"join", "chart_method", "", "", "", "", JOIN_P, {}}, JOIN_C, JOIN_N, false, &join};
static_assert(row_ok(JOIN) && type_of("Chart | None") == Type::Chart && !type_of("chart"));

TEST(MethodFrame, ChartParameterCarriesThePageAndIsEmptyOnTheRequestRoad) {
    // The request gives a text for other, yet the method sees an empty page, while gap still
    // arrives; the direct call below does pass a page through.
    EXPECT_EQ(run_request(JOIN, "a", R"({"other":"<html>b</html>","gap":2})"), "a[]2");
    const std::vector<Arg> values = {std::string("<html>b</html>"), std::int64_t{4}};
    EXPECT_EQ(JOIN.fn("a", Args(values)), "a[<html>b</html>]4");
}

// A method with one list of number lists, which writes it back as "[a,b][c]".
std::string lists(std::string page, const Args& a) {
    for (const std::vector<double>& row : a.float_lists(0)) {
        page += "[";
        for (std::size_t k = 0; k < row.size(); ++k) page += (k ? "," : "") + num(row[k]);
        page += "]";
    }
    return page;
}
constexpr ParamDoc LISTS_P[] = {{"rows", "list[list[float]]", "", ""}};
constexpr ParamCall LISTS_C[] = {{}};
constexpr const char* LISTS_N[] = {"lists"};
constexpr Method LISTS{{"lists", "chart_method", "", "", "", "", LISTS_P, {}}, LISTS_C, LISTS_N, false, &lists};
static_assert(row_ok(LISTS));
static_assert(type_of("list[list[float]] | None") == Type::FloatLists);

TEST(MethodFrame, RequestRoadReadsListsOfNumberLists) {
    // An item that is no list is dropped, but a list stays as a row even when it holds no number:
    // [[5]] becomes an empty row, as its one item is itself a list.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"rows":[[1,2.5],[],[3]]})", "[1,2.5][][3]"},
        {R"({"rows":[[1,"a",null,2],"x",4,[[5]],[6]]})", "[1,2][][6]"},
        {R"({"rows":[1,2]})", ""},
        {R"({"rows":"x"})", ""},
        {"not json", ""},
    };
    for (const auto& [args, result] : cases)
        EXPECT_EQ(run_request(LISTS, "P:", args), std::string("P:") + result) << args;
}

// Which parameters take colour texts, by name, and which texts of a call the
// colour reader cannot read.
static_assert(takes_colours("color") && takes_colours("pos_color") && takes_colours("colors"));
// A prefix needs both some text and the underscore, so neither _color nor discolor counts.
static_assert(!takes_colours("colorscale") && !takes_colours("_color") && !takes_colours("colour") &&
              !takes_colours("discolor"));

constexpr ParamDoc PAINT_P[] = {{"value", "float", "", ""}, {"color", "str | None", "", ""},
                                {"up_color", "str", "", ""}, {"colors", "list[str] | None", "", ""},
                                {"label", "str", "", ""}};
constexpr ParamCall PAINT_C[] = {{}, {}, {}, {}, {}};
constexpr const char* PAINT_N[] = {"paint"};
constexpr Method PAINT{{"paint", "chart_method", "", "", "", "", PAINT_P, {}}, PAINT_C, PAINT_N, false, &echo};
static_assert(row_ok(PAINT));

TEST(MethodFrame, UnreadColoursAreFoundByParameterAndItem) {
    using Texts = std::vector<std::string>;
    struct Case {
        std::vector<Arg> values;
        std::optional<std::size_t> param;
        const char* text;
    };
    // The first unreadable text in parameter order is reported: with both blurple and # present,
    // param is 1. An empty text is unreadable, unlike an absent optional one, and for a list the
    // text is that of the failing item.
    const Case cases[] = {
        // Every colour reads; a label that is no colour is no colour parameter's.
        {{1.0, std::string("Red"), std::string("#f00"), Texts{"rgb(1,2,3)", "transparent"}, std::string("nope")},
         std::nullopt, ""},
        // An absent optional colour is the method's default.
        {{1.0, std::monostate{}, std::string("#ff000080"), std::monostate{}, std::string("")}, std::nullopt, ""},
        {{1.0, std::string("blurple"), std::string("#"), std::monostate{}, std::string("")}, 1, "blurple"},
        {{1.0, std::monostate{}, std::string(""), std::monostate{}, std::string("")}, 2, ""},
        {{1.0, std::monostate{}, std::string("red"), Texts{"red", "#12345g"}, std::string("")}, 3, "#12345g"},
    };
    for (const Case& c : cases) {
        const std::optional<UnreadColour> bad = unread_colour(PAINT, c.values);
        // The assertion ends the test on a mismatch, so past the continue both optionals hold a
        // value.
        ASSERT_EQ(bad.has_value(), c.param.has_value()) << c.text;
        if (!bad) continue;
        EXPECT_EQ(bad->param, *c.param);
        EXPECT_EQ(bad->text, c.text);
    }
}

TEST(MethodFrame, NumberForm) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, const char*> cases[] = {
        {5.0, "5"},
        {0.25, "0.25"},
        {1e-7, "0.0000001"},
        {-3.5, "-3.5"},
        {1e21, "1000000000000000000000"},
        {std::nan(""), "NaN"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(num(v), text);
    // The less-than sign is escaped so that the text does not close the script or style element it
    // stands in.
    EXPECT_EQ(script_str("a\"</script>"), "\"a\\\"\\u003c/script>\"");
    EXPECT_EQ(style_text("red</style>"), "red&lt;/style>");
}

TEST(MethodFrame, EveryRequestNameIsRegisteredWithItsDocumentation) {
    for (const Method& m : table()) {
        const records::FnDoc* doc = doc_registry::find(m.doc.name);
        ASSERT_NE(doc, nullptr) << m.doc.name;
        EXPECT_EQ(doc->category, "chart_method");
        for (const char* name : m.names) {
            const records::MethodEntry* entry = method_registry::find(name);
            // A method that is not by_request needs documentation but no registry entry, so the
            // lookup above may yield null for it.
            if (!m.by_request) continue;
            ASSERT_NE(entry, nullptr) << name;
            EXPECT_EQ(entry->name, name);
        }
    }
}

}  // namespace
