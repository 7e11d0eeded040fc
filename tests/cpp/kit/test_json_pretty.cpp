/*
 * Drives PrettyWriter through nested begin, key, value and end calls and compares the whole text
 * left in the caller's string, which is read only after finish() or the writer's destructor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/json_pretty.h"

namespace {

using tarn::kit::json::PrettyWriter;

TEST(PrettyWriter, OneMemberPerLineAndEmptyContainersInline) {
    std::string out;
    PrettyWriter w(out);
    w.begin_object();
    w.key("a");
    w.begin_array();
    w.number(1.0);
    w.begin_array();
    w.end_array();
    w.begin_object();
    w.end_object();
    w.end_array();
    w.key("k\"\n");
    // The slash is not a hex digit, so it ends the \x01 escape; it also shows that a slash is
    // written unescaped.
    w.string("\x01/\u00e9\b\f");
    w.key("n");
    w.null();
    w.key("i");
    w.integer(-3);
    w.key("u");
    w.uinteger(18446744073709551615ull);
    w.key("f");
    w.number(NAN);
    w.end_object();
    w.finish();
    EXPECT_EQ(out,
              "{\n  \"a\": [\n    1.0,\n    [],\n    {}\n  ],\n  \"k\\\"\\n\": \"\\u0001/\u00e9\\b\\f\",\n"
              "  \"n\": null,\n  \"i\": -3,\n  \"u\": 18446744073709551615,\n  \"f\": null\n}");
}

TEST(PrettyWriter, ContinuesTheIndentationOfItsDepth) {
    std::string out = "before ";
    // Depth 1 means two spaces before the closing bracket and four before the items; the opening
    // bracket follows the caller's text unindented.
    PrettyWriter w(out, 1);
    w.begin_array();
    w.string("x");
    w.end_array();
    w.finish();
    EXPECT_EQ(out, "before [\n    \"x\"\n  ]");
}

TEST(PrettyWriter, DeepAndLongDocuments) {
    // Deeper than the ready-made indentation, and a text longer than the
    // writer's first room, with an escape.
    std::string out;
    {
        PrettyWriter w(out);
        for (int i = 0; i < 70; ++i) w.begin_array();
        w.string(std::string(100000, 'a') + "\"");
        for (int i = 0; i < 70; ++i) w.end_array();
    }  // the destructor finishes too
    std::string expected = "[";
    // Array i opens at 2 * i spaces, so the string inside all 70 stands at 140.
    for (int i = 1; i < 70; ++i) expected += "\n" + std::string(2 * i, ' ') + "[";
    expected += "\n" + std::string(140, ' ') + "\"" + std::string(100000, 'a') + "\\\"\"";
    for (int d = 69; d >= 0; --d) expected += "\n" + std::string(2 * d, ' ') + "]";
    EXPECT_EQ(out, expected);
}

}  // namespace
