// The element JSON form: the written layout and number forms, round trips of
// every kind, and the reading faults with their reasons and places.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/json_pretty.h"
#include "services/plot/dashboard/element.h"

namespace {

using namespace tarn::dashboard;
namespace json = tarn::kit::json;

// The fault text of reading `text` as an element list, "" when it reads.
std::string fault_of(std::string_view text, std::vector<El>* out = nullptr) {
    // Reading goes into a local list that is moved to `out` only on success, so after a fault the
    // caller's vector still holds what it had.
    std::vector<El> list;
    json::Error error;
    if (elements_from_text(text, list, error)) {
        if (out) *out = std::move(list);
        return "";
    }
    return error.text();
}

// Cuts the place off a fault so that cases can compare the reason alone. The search runs from the
// end, so the last " at line " is the one cut; a text that reads gives "" and passes through
// unchanged.
std::string reason_of(std::string_view text) {
    const std::string f = fault_of(text);
    const std::size_t at = f.rfind(" at line ");
    return at == std::string::npos ? f : f.substr(0, at);
}

// The second point holds one value on each side of the number forms: 1e16 is written with an
// exponent, -0.00001 as a plain decimal. `group` and `name` keep their defaults, which the layout
// test expects as empty strings.
El sample_polygon() {
    El::Polygon p;
    p.pts = {{0.0, 12.5}, {1e16, -0.00001}};
    p.fill = "#ffffff";
    p.stroke = "none";
    p.sw = 1.0;
    p.opacity = 0.5;
    p.layer = Layer::Fg;
    p.tip_idx = -1;
    return p;
}

TEST(DashboardElementJson, WritesThePrettyLayoutAtTheWritersDepth) {
    std::string out;
    // Depth 2 stands for an element already nested two levels deep. The opening brace gets no
    // indent, the kind key gets six spaces (two for each of three levels) and the closing brace
    // four.
    json::PrettyWriter w(out, 2);
    El::serialize(sample_polygon(), w);
    w.finish();
    EXPECT_EQ(out,
              "{\n"
              "      \"Polygon\": {\n"
              "        \"pts\": [\n"
              "          [\n"
              "            0.0,\n"
              "            12.5\n"
              "          ],\n"
              "          [\n"
              "            1e+16,\n"
              "            -0.00001\n"
              "          ]\n"
              "        ],\n"
              "        \"fill\": \"#ffffff\",\n"
              "        \"stroke\": \"none\",\n"
              "        \"sw\": 1.0,\n"
              "        \"opacity\": 0.5,\n"
              "        \"layer\": \"Fg\",\n"
              "        \"group\": \"\",\n"
              "        \"tip_idx\": -1,\n"
              "        \"name\": \"\"\n"
              "      }\n"
              "    }");
}

// `written` is the exact JSON text expected for `value`, without the key or the comma after it.
struct NumberCase {
    double value;
    const char* written;
};

class DashboardElementNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DashboardElementNumbers, FloatFieldsUseTheJsonNumberForm) {
    El::Circle c;
    c.cx = GetParam().value;
    const std::string text = elements_to_text({c});
    // The search includes the key before the number and the ",\n" after it, so a longer number
    // that merely starts with the expected digits does not match.
    EXPECT_NE(text.find(std::string("\"cx\": ") + GetParam().written + ",\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Forms, DashboardElementNumbers,
                         ::testing::Values(NumberCase{0.00001, "0.00001"}, NumberCase{0.000001, "1e-6"},
                                           NumberCase{1e16, "1e+16"}, NumberCase{1e15, "1000000000000000.0"},
                                           NumberCase{-0.0, "-0.0"}, NumberCase{0.0, "0.0"},
                                           NumberCase{1500.0, "1500.0"}, NumberCase{2.5e20, "2.5e+20"},
                                           NumberCase{1.5e-7, "1.5e-7"}, NumberCase{NAN, "null"}));

// One element of every kind with finite values, empty texts and empty point lists.
std::vector<El> every_kind() {
    // The order of the pushes matters: the round trip uses the index to pick the kind's name from
    // KIND_NAMES, so an element out of place would put the wrong name on a failure.
    std::vector<El> all;
    El::Chart chart;
    chart.html = "<svg width=\"2\"></svg>";
    // This is 2^64 - 1, the largest unsigned 64-bit value; a detour through a double or a signed
    // integer would change it.
    chart.ref_id = 18446744073709551615ull;
    all.push_back(chart);
    all.push_back(El::Image{});
    El::Text text;
    // Mixes what a JSON string has to escape (quotes, tab, newline and the control byte 0x01) with
    // a two-byte UTF-8 letter, all of which must come back unchanged.
    text.content = "a \"quoted\"\tline\nnext \u00e9 \x01";
    text.layer = Layer::Bg;
    all.push_back(text);
    all.push_back(El::Line{});
    El::Curve curve;
    curve.pts = {{1, 2}, {-3.25, 4e-7}};
    all.push_back(curve);
    all.push_back(El::Connector{});
    El::Circle circle;
    // The lowest signed 64-bit value: its magnitude does not fit the signed type, so a reader that
    // parses the digits first and negates afterwards would overflow.
    circle.tip_idx = INT64_MIN;
    all.push_back(circle);
    all.push_back(El::Ring{});
    all.push_back(El::Rect{});
    all.push_back(El::Polygon{});
    all.push_back(El::RawPath{});
    all.push_back(El::Arrow{});
    all.push_back(El::Annotate{});
    all.push_back(El::GradDef{});
    all.push_back(El::Arc{});
    El::Wedge wedge;
    wedge.start_deg = -720.5;
    all.push_back(wedge);
    all.push_back(El::Ribbon{});
    all.push_back(El::RadialGradDef{});
    return all;
}

TEST(DashboardElementJson, EveryKindReadsBackEqual) {
    const std::vector<El> all = every_kind();
    // A kind added to the element type but not to every_kind() stops the test here instead of
    // going untested.
    ASSERT_EQ(all.size(), KIND_COUNT);
    std::vector<El> back;
    ASSERT_EQ(fault_of(elements_to_text(all), &back), "");
    ASSERT_EQ(back.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(back[i] == all[i]) << KIND_NAMES[i];
}

TEST(DashboardElementJson, KeysInAnyOrderAndUnknownKeysReadAsTheSameElement) {
    std::vector<El> back;
    // The fields come in reverse order, and the unknown key "extra" holds nested lists and an
    // object, so the reader has to skip a whole value, not just one token, to reach "y1".
    ASSERT_EQ(fault_of(R"([{"GradDef": {"y2": 4, "x2": 3, "extra": {"a": [[1, {"b": null}]]}, "y1": 2,
        "x1": 1, "to_color": "b", "from_color": "a", "id": "g"}}])",
                       &back),
              "");
    El::GradDef expected;
    expected.id = "g", expected.from_color = "a", expected.to_color = "b";
    expected.x1 = 1, expected.y1 = 2, expected.x2 = 3, expected.y2 = 4;
    EXPECT_TRUE(back.at(0) == El(expected));
    // "x" written as the integer 10 reads as 10.0 and is written back so.
    ASSERT_EQ(fault_of(R"(["GradDef"])"), "invalid type: unit variant, expected struct variant at line 1 column 10");
    // An element body may also be a plain list, its values taken in declared order: id,
    // from_color, to_color, x1, y1, x2, y2. The fourth value, 10, therefore lands in x1.
    ASSERT_EQ(fault_of(R"([{"GradDef": ["g", "a", "b", 10, 0, 1, 0]}])", &back), "");
    EXPECT_NE(elements_to_text(back).find("\"x1\": 10.0,"), std::string::npos);
}

TEST(DashboardElementJson, LayerReadsAsNameOrUnitObject) {
    std::vector<El> back;
    // The sixth value is the layer in its object form, the name as key with null as value. The
    // plain name form is read by the round trip above.
    ASSERT_EQ(fault_of(R"([{"RawPath": ["M0,0", "none", "red", 1, 1, {"Bg": null}, "p"]}])", &back), "");
    EXPECT_EQ(back.at(0).as<El::RawPath>()->layer, Layer::Bg);
}

// `reason` must match the fault exactly once its place is cut off.
struct FaultCase {
    const char* text;
    const char* reason;
};

class DashboardElementFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DashboardElementFaults, NameTheirReason) { EXPECT_EQ(reason_of(GetParam().text), GetParam().reason); }

const char* ALL_KINDS =
    "one of `Chart`, `Image`, `Text`, `Line`, `Curve`, `Connector`, `Circle`, `Ring`, `Rect`, `Polygon`, "
    "`RawPath`, `Arrow`, `Annotate`, `GradDef`, `Arc`, `Wedge`, `Ribbon`, `RadialGradDef`";

// A Circle body with every field; `{}` is replaced by extra members.
std::string circle(std::string_view replace_from, std::string_view replace_with) {
    // Only the first occurrence of `replace_from` is exchanged, and an empty one leaves the body
    // complete. A text that is not in the body makes std::string::replace throw std::out_of_range,
    // so the callers' pieces must match it to the blank. The body spans two lines, which the
    // expected line and column below depend on.
    std::string body = R"({"Circle": {"cx": 1, "cy": 2, "r": 3, "fill": "a", "stroke": "b", "sw": 1, "opacity": 1,
        "layer": "Fg", "group": "", "tip_idx": -1, "name": ""}})";
    if (!replace_from.empty()) body.replace(body.find(replace_from), replace_from.size(), replace_with);
    return "[" + body + "]";
}

// Several cases fix which fault wins. The second "cx" has a broken value, yet the duplicate is
// reported, so keys are checked before their values are read. A body list that is too short gives
// its length, one that is too long gives "trailing characters". For an integer field, a whole
// number out of range is an invalid value, but 2.0 is an invalid type. An element object holds
// exactly one kind, so a second key is a fault.
INSTANTIATE_TEST_SUITE_P(
    Rules, DashboardElementFaults,
    ::testing::Values(
        FaultCase{"[5]", "expected value"}, FaultCase{"[\"Rect\"]", "invalid type: unit variant, expected struct variant"},
        FaultCase{"[{}]", "expected value"},
        FaultCase{"[{\"Circle\": 5}]", "invalid type: integer `5`, expected struct variant El::Circle"},
        FaultCase{"[{\"Arc\": [1, 2, 3]}]", "invalid length 3, expected struct variant El::Arc with 11 elements"},
        FaultCase{"[{\"GradDef\": [\"g\", \"a\", \"b\", 0, 0, 1, 0, 9]}]", "trailing characters"},
        FaultCase{"[{\"GradDef\": [\"g\", \"a\", \"b\", 0, 0, 1, 0,]}]", "trailing comma"},
        FaultCase{"[{\"GradDef\": [\"g\", \"a\", \"b\", 0, 0, 1, 0], \"Arc\": []}]", "expected value"},
        FaultCase{"{\"Circle\": {}}", "invalid type: map, expected a sequence"},
        FaultCase{"[{\"Curve\": {\"pts\": [[1]]}}]", "invalid length 1, expected a tuple of size 2"},
        FaultCase{"[{\"Curve\": {\"pts\": [[1, 2, 3]]}}]", "trailing characters"},
        FaultCase{"[{\"Curve\": {\"pts\": [5]}}]", "invalid type: integer `5`, expected a tuple of size 2"},
        FaultCase{"[{\"Curve\": {\"pts\": {}}}]", "invalid type: map, expected a sequence"},
        FaultCase{"[{\"Curve\": {\"pts\": [[null, 1]]}}]", "invalid type: null, expected f64"},
        FaultCase{"[{\"Text\": {\"content\": 5}}]", "invalid type: integer `5`, expected a string"},
        FaultCase{"[{\"Chart\": {\"ref_id\": -1}}]", "invalid value: integer `-1`, expected usize"},
        FaultCase{"[{\"Chart\": {\"ref_id\": 1.5}}]", "invalid type: floating point `1.5`, expected usize"},
        FaultCase{"[{\"Circle\": {\"tip_idx\": 2.0}}]", "invalid type: floating point `2.0`, expected i64"},
        FaultCase{"[{\"Circle\": {\"tip_idx\": 9223372036854775808}}]",
                  "invalid value: integer `9223372036854775808`, expected i64"},
        FaultCase{"[{\"Line\": {\"layer\": \"fg\"}}]", "unknown variant `fg`, expected `Bg` or `Fg`"},
        FaultCase{"[{\"Line\": {\"layer\": {\"Fg\": 1}}}]", "invalid type: integer `1`, expected unit"},
        FaultCase{"[{\"Line\": {\"layer\": {\"Up\": null}}}]", "unknown variant `Up`, expected `Bg` or `Fg`"},
        FaultCase{"[{\"Line\": {\"layer\": {\"Fg\": null, \"Bg\": null}}}]", "expected value"},
        FaultCase{"[{\"Line\": {\"layer\": 3}}]", "expected value"},
        FaultCase{"[{\"Circle\": {\"cx\": 1, \"cx\": ]}}]", "duplicate field `cx`"},
        FaultCase{"[{\"Circle\": {\"x\": 1 \"y\": 2}}]", "expected `,` or `}`"}, FaultCase{"[", "EOF while parsing a list"},
        FaultCase{"", "EOF while parsing a value"}, FaultCase{"[{\"Circle\": {\"cx\": 1e999}}]", "number out of range"},
        FaultCase{"[{\"Circle\": {\"fill\": \"\\x\"}}]", "invalid escape"},
        FaultCase{"[{\"GradDef\": [\"g\", \"a\", \"b\", 0, 0, 1, 0]} {}]", "expected `,` or `]`"}, FaultCase{"[] []", "trailing characters"}));

// Kind names are case-sensitive, and the object and the bare string form give the same message.
// The name is checked first: the known "Rect" as a bare string gets the unit variant fault
// instead.
TEST(DashboardElementJson, BadKindListsEveryKind) {
    EXPECT_EQ(reason_of("[{\"rect\": {}}]"), std::string("unknown variant `rect`, expected ") + ALL_KINDS);
    EXPECT_EQ(reason_of("[\"rect\"]"), std::string("unknown variant `rect`, expected ") + ALL_KINDS);
}

TEST(DashboardElementJson, MissingFieldsAreNamedInDeclaredOrderAtTheClosingBrace) {
    // Without tip_idx the second line has eight blanks and 38 characters of members, so the brace
    // that closes the Circle body stands in column 47.
    EXPECT_EQ(fault_of(circle(", \"tip_idx\": -1", "")), "missing field `tip_idx` at line 2 column 47");
    EXPECT_EQ(reason_of(circle("\"cx\": 1, ", "")), "missing field `cx`");
    // Here cx is missing and name appears twice. The duplicate is reported because it is met at
    // the key, while missing fields are looked for only at the closing brace.
    EXPECT_EQ(reason_of(circle("\"cx\": 1, ", "\"name\": \"\", ")), "duplicate field `name`");
    EXPECT_EQ(reason_of("[{\"Circle\": {\"r\": 1}}]"), "missing field `cx`");
    // The unedited body reads without a fault, so the faults above come from the edits alone.
    EXPECT_EQ(reason_of(circle("", "")), "");
}

TEST(DashboardElementJson, OneBadElementFailsTheWholeList) {
    std::string text = "[";
    // The 49 complete elements put the fault in the fiftieth, when the reader already has good
    // elements that it must not hand over.
    for (int i = 0; i < 49; ++i) text += "{\"Image\": [\"\", 0, 0, 1, 1, 0, 1, \"\", \"\", \"\"]},";
    text += "{\"Image\": [\"\", 0]}]";
    // A list with one element makes a cleared or partly filled result visible in the size check at
    // the end.
    std::vector<El> out{El::Rect{}};
    EXPECT_EQ(reason_of(text), "invalid length 2, expected struct variant El::Image with 10 elements");
    json::Error error;
    EXPECT_FALSE(elements_from_text(text, out, error));
    EXPECT_EQ(out.size(), 1u);  // the caller's list is left as it was
}

TEST(DashboardElementJson, AHundredMegabyteListFailsAtItsLastElement) {
    // One MiB of zeros for each of the 100 elements gives a text of about 100 MiB. Its last
    // element has six values where RawPath needs seven, so the expected reason shows that the
    // reader got through everything before it.
    const std::string d(1 << 20, '0');
    std::string text = "[";
    for (int i = 0; i < 100; ++i) text += R"({"RawPath": ["M)" + d + R"(", "none", "red", 1, 1, "Fg", "p"]},)";
    text += R"({"RawPath": ["M", "none", "red", 1, 1, "Fg"]}])";
    EXPECT_EQ(reason_of(text), "invalid length 6, expected struct variant El::RawPath with 7 elements");
}

TEST(DashboardElementJson, NestingIsLimited) {
    // The element list, an element, its body and the point list leave room
    // for 123 more levels in an unknown member's value.
    auto nested = [](int levels) {
        return "[{\"Circle\": {\"skip\": " + std::string(levels, '[') + std::string(levels, ']') + "}}]";
    };
    // The text itself opens three levels (list, element, body), so 124 more make 127, which is
    // accepted, and 125 make 128, which is refused. The missing field in the accepted case shows
    // that the nested value was skipped and the closing brace reached.
    EXPECT_EQ(reason_of(nested(124)), "missing field `cx`");
    EXPECT_EQ(reason_of(nested(125)), "recursion limit exceeded");
}

}  // namespace
