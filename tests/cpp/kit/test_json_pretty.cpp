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
    EXPECT_EQ(out,
              "{\n  \"a\": [\n    1.0,\n    [],\n    {}\n  ],\n  \"k\\\"\\n\": \"\\u0001/\u00e9\\b\\f\",\n"
              "  \"n\": null,\n  \"i\": -3,\n  \"u\": 18446744073709551615,\n  \"f\": null\n}");
}

TEST(PrettyWriter, ContinuesTheIndentationOfItsDepth) {
    std::string out;
    PrettyWriter w(out, 1);
    w.begin_array();
    w.string("x");
    w.end_array();
    EXPECT_EQ(out, "[\n    \"x\"\n  ]");
}

}  // namespace
