/*
 * Tests reading a saved chart state and storing it under a key. ChartState::from_json accepts an
 * object or an array of fields and refuses malformed or out-of-range input, with an optional
 * reason. StateStorage takes the same text in save and gives back a reduced text in load, with
 * labels, values and hover data. The tables start from one accepted state and change a single
 * spot, so a refusal can be traced to that change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/plot/html/state_export.h"

namespace state_export = tarn::state_export;
using state_export::ChartState;

namespace {

// The accepted object, with `replace` swapped for `with` when given.
std::string state_text(const std::string& replace = "", const std::string& with = "") {
    std::string s =
        R"({"labels":["a"],"values":[1.5],"title":"t","hover_data":[{"k":"v"}],"tooltip_bg_color":[0,0,0,255],)"
        R"("tooltip_text_color":[255,255,255,255],"orientation":false,"sort_mode":-1,"current_chart_kind":2,)"
        R"("is_3d_mode":false,"zoom":1,"filter_threshold":0,"visible_elements":[true],"limit_value":10,)"
        R"("images_base64":[]})";
    if (!replace.empty()) {
        const auto at = s.find(replace);
        EXPECT_NE(at, std::string::npos) << replace;
        s.replace(at, replace.size(), with);
    }
    return s;
}

// The same 15 fields without names, in the order the object lists them. Position alone decides the
// meaning, so the length has to be exact.
const std::string ARRAY_FORM =
    R"([["a"],[1.5],"t",[{"k":"v"}],[0,0,0,255],[255,255,255,255],false,-1,2,false,1,0,[true],10,[]])";

struct ReadCase {
    std::string text;
    bool accepted;
};

class FromJson : public ::testing::TestWithParam<ReadCase> {};

// The input and the reason are printed on failure, because the numbered cases of the table have no
// names.
TEST_P(FromJson, AcceptsOrRefuses) {
    std::string reason;
    const auto state = ChartState::from_json(GetParam().text, &reason);
    EXPECT_EQ(state.has_value(), GetParam().accepted) << GetParam().text << " -> " << reason;
}

// Gives balanced empty arrays: nested(3) is '[[[]]]'. The state object around the value adds one
// level, so 126 arrays make 127 levels and are accepted, while 127 make 128 and are refused.
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A missing or repeated known field is refused, an unknown one is skipped. Integer fields take no
// fraction or exponent, so 1.0, 1e3 and -0.0 fail while -0 passes. Their limits are tested on both
// sides: sort_mode stops at the 32-bit signed range, limit_value at 18446744073709551615, and a
// colour has exactly four parts up to 255. Cutting the last 4 characters of the array and closing
// it leaves 14 fields; adding ',1' makes 16. Surrogate escapes are accepted only as a pair.
INSTANTIATE_TEST_SUITE_P(
    Table, FromJson,
    ::testing::Values(ReadCase{state_text(), true}, ReadCase{state_text("\"zoom\":1,", ""), false},
                      ReadCase{state_text("\"zoom\":1,", "\"zoom\":1,\"zoom\":1,"), false},
                      ReadCase{state_text("\"zoom\":1,", "\"zoom\":1,\"theme\":{\"a\":[1,null,\"x\"]},"), true},
                      ReadCase{ARRAY_FORM, true}, ReadCase{ARRAY_FORM.substr(0, ARRAY_FORM.size() - 4) + "]", false},
                      ReadCase{ARRAY_FORM.substr(0, ARRAY_FORM.size() - 1) + ",1]", false},
                      ReadCase{state_text("\"sort_mode\":-1", "\"sort_mode\":1.0"), false},
                      ReadCase{state_text("\"sort_mode\":-1", "\"sort_mode\":-2147483648"), true},
                      ReadCase{state_text("\"sort_mode\":-1", "\"sort_mode\":2147483648"), false},
                      ReadCase{state_text("\"sort_mode\":-1", "\"sort_mode\": -0 "), true},
                      ReadCase{state_text("\"sort_mode\":-1", "\"sort_mode\":-0.0"), false},
                      ReadCase{state_text("\"sort_mode\":-1", "\"sort_mode\":-0e0"), false},
                      ReadCase{state_text("[0,0,0,255]", "[0, -0 ,0,255]"), true},
                      ReadCase{state_text("[0,0,0,255]", "[0,-0.0,0,255]"), false},
                      ReadCase{ARRAY_FORM.substr(0, ARRAY_FORM.size() - 1) + " ", false},
                      ReadCase{state_text("\"current_chart_kind\":2", "\"current_chart_kind\":256"), false},
                      ReadCase{state_text("\"limit_value\":10", "\"limit_value\":-1"), false},
                      ReadCase{state_text("\"limit_value\":10", "\"limit_value\":18446744073709551615"), true},
                      ReadCase{state_text("\"limit_value\":10", "\"limit_value\":18446744073709551616"), false},
                      ReadCase{state_text("\"limit_value\":10", "\"limit_value\":1e3"), false},
                      ReadCase{state_text("\"zoom\":1", "\"zoom\":2"), true},
                      ReadCase{state_text("\"zoom\":1", "\"zoom\":1e300"), true},
                      ReadCase{state_text("\"filter_threshold\":0", "\"filter_threshold\":1e-3"), true},
                      ReadCase{state_text("\"filter_threshold\":0", "\"filter_threshold\":1e400"), false},
                      ReadCase{state_text("[0,0,0,255]", "[0,0,0]"), false},
                      ReadCase{state_text("[0,0,0,255]", "[0,0,0,255,1]"), false},
                      ReadCase{state_text("[0,0,0,255]", "[0,0,0,256]"), false},
                      ReadCase{state_text("\"values\":[1.5]", "\"values\":[1,null]"), false},
                      ReadCase{state_text("{\"k\":\"v\"}", "{\"k\":1}"), false},
                      ReadCase{state_text("\"orientation\":false", "\"orientation\":0"), false},
                      ReadCase{state_text("\"title\":\"t\"", "\"title\":null"), false},
                      ReadCase{state_text("\"title\":\"t\"", "\"title\":\"\\ud800\""), false},
                      ReadCase{state_text("\"title\":\"t\"", "\"title\":\"\\udc00\""), false},
                      ReadCase{state_text("\"title\":\"t\"", "\"title\":\"\\ud83d\\ude00\""), true},
                      ReadCase{state_text("\"title\":\"t\"", "\"title\":\"a\tb\""), false},
                      ReadCase{state_text("\"title\":\"t\"", "\"title\":\"\\q\""), false},
                      ReadCase{state_text("\"labels\":[\"a\"]", "\"labels\":[\"a\",\"b\",\"c\"]"), true},
                      ReadCase{state_text() + " \n\t\r", true}, ReadCase{state_text() + "x", false},
                      ReadCase{state_text().substr(0, 40), false}, ReadCase{"", false}, ReadCase{"\"text\"", false},
                      ReadCase{"null", false}, ReadCase{"{}", false},
                      ReadCase{state_text("\"zoom\":1,", "\"x\":" + nested(126) + ",\"zoom\":1,"), true},
                      ReadCase{state_text("\"zoom\":1,", "\"x\":" + nested(127) + ",\"zoom\":1,"), false},
                      ReadCase{std::string(100'000, '['), false}));

// Inside a hover entry a repeated key is allowed and the later value stays, unlike a repeated
// field of the state itself.
TEST(FromJson, FieldsAndLaterHoverKeyWins) {
    const auto s = ChartState::from_json(state_text("{\"k\":\"v\"}", "{\"k\":\"v\",\"k\":\"w\"}"));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->labels, std::vector<std::string>{"a"});
    EXPECT_EQ(s->hover_data.at(0).at("k"), "w");
    EXPECT_EQ(s->sort_mode, -1);
    EXPECT_EQ(s->current_chart_kind, 2);
    EXPECT_EQ(s->limit_value, 10u);
    EXPECT_EQ(s->tooltip_bg_color[3], 255);
    const auto big = ChartState::from_json(state_text("\"zoom\":1", "\"zoom\":1e300"));
    // The text 1e300 is a valid double but too large for the float that zoom is kept in, so it is
    // accepted and becomes infinite.
    EXPECT_TRUE(std::isinf(big->zoom));
    const auto third = ChartState::from_json(state_text("\"zoom\":1", "\"zoom\":0.1"));
    // The comparison is with 0.1F because the stored value is the float nearest to 0.1, which
    // differs from the double 0.1.
    EXPECT_EQ(third->zoom, 0.1F);
}

// The first two members are passed to state_text, and loaded is the complete text expected back.
struct LoadCase {
    std::string replace, with;
    std::string loaded;
};

class StorageLoad : public ::testing::TestWithParam<LoadCase> {};

// The text is saved and loaded through a fresh storage, so the result comes from the parsed state
// and not from another case. value() throws if the key is missing, which also fails the test.
TEST_P(StorageLoad, Text) {
    state_export::StateStorage storage;
    ASSERT_TRUE(storage.save("key", state_text(GetParam().replace, GetParam().with)));
    EXPECT_EQ(storage.load("key").value(), GetParam().loaded);
}

// The hover list comes back as an object keyed by position. Its keys follow the number of hover
// entries and not of labels: three entries with one label give '0', '1' and '2'. An empty entry is
// kept as '{}', while an empty list drops the whole member. Numbers are written without an
// exponent, so 1e6 becomes 1000000 and 1e-7 becomes 0.0000001, and negative zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, StorageLoad,
    ::testing::Values(LoadCase{"\"labels\":[\"a\"],\"values\":[1.5]", "\"labels\":[\"a\",\"b\"],\"values\":[1,2.5]",
                               R"({"labels":["a","b"],"values":[1,2.5],"hover_data":{"0":{"k":"v"}}})"},
                      LoadCase{"\"hover_data\":[{\"k\":\"v\"}]", "\"hover_data\":[{\"k\":\"v\"},{}]",
                               R"({"labels":["a"],"values":[1.5],"hover_data":{"0":{"k":"v"},"1":{}}})"},
                      LoadCase{"\"labels\":[\"a\"],\"values\":[1.5],\"title\":\"t\",\"hover_data\":[{\"k\":\"v\"}]",
                               "\"labels\":[],\"values\":[],\"title\":\"t\",\"hover_data\":[]",
                               R"({"labels":[],"values":[]})"},
                      LoadCase{"\"values\":[1.5]", "\"values\":[1e6,1e-7,-0.0]",
                               R"({"labels":["a"],"values":[1000000,0.0000001,-0],"hover_data":{"0":{"k":"v"}}})"},
                      LoadCase{"\"labels\":[\"a\"]", "\"labels\":[\"x\\ny\\u0007\"]",
                               R"({"labels":["x\ny\u0007"],"values":[1.5],"hover_data":{"0":{"k":"v"}}})"},
                      LoadCase{"{\"k\":\"v\"}", "{\"k\\\\\":\"q\\\"b\\\\\"}",
                               R"({"labels":["a"],"values":[1.5],"hover_data":{"0":{"k\\":"q\"b\\"}}})"},
                      LoadCase{"[{\"k\":\"v\"}]", "[{},{},{}]",
                               R"({"labels":["a"],"values":[1.5],"hover_data":{"0":{},"1":{},"2":{}}})"}));

// One key is used throughout, so each step shows what the one before left behind. A refused save
// creates no entry when there was none and leaves an existing one untouched. An accepted save
// replaces the earlier state.
TEST(Storage, RefusedSaveKeepsTheEarlierState) {
    state_export::StateStorage storage;
    EXPECT_FALSE(storage.load("").has_value());
    EXPECT_FALSE(storage.save("", "{}"));
    EXPECT_FALSE(storage.load("").has_value());
    ASSERT_TRUE(storage.save("", state_text()));
    // This state lacks its zoom field and is refused, so the next load must still give the label
    // 'a' from the save before.
    EXPECT_FALSE(storage.save("", state_text("\"zoom\":1,", "")));
    EXPECT_NE(storage.load("")->find("\"a\""), std::string::npos);
    ASSERT_TRUE(storage.save("", state_text("\"labels\":[\"a\"]", "\"labels\":[\"second\"]")));
    EXPECT_NE(storage.load("")->find("second"), std::string::npos);
}

}  // namespace
