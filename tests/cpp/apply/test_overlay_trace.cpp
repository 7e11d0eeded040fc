/*
 * Runs apply_trace over a small page with different TraceLine settings and searches the returned
 * text for the script it adds. Each case pairs a line with the variable literals expected at the
 * script's start and with the included body text that must also appear. The bodies come from the
 * .inc texts, so the checks follow any edit to those scripts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "services/plot/apply/overlay_trace.h"

namespace {

#include "services/plot/apply/scripts/trace_polyline_js.inc"
#include "services/plot/apply/scripts/trace_rule_js.inc"
#include "services/plot/apply/scripts/trace_segment_js.inc"

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg></svg></body></html>";

// The literals a line's script starts with, and which body follows them.
TEST(OverlayTrace, ScriptLiterals) {
    // These vectors stand outside the cases because a line's values only view them, so they have
    // to outlive every apply_trace call below.
    const std::vector<double> two{1, 2.5};
    const std::vector<double> bad{std::numeric_limits<double>::infinity(), 0};
    struct Case {
        TraceLine line;
        std::string_view head;
        std::string_view body;  // the script of that kind's body
    };
    // Each line starts from the defaults.
    const auto line = [](auto&& set) {
        TraceLine l;
        set(l);
        return l;
    };
    // Values win over vertical, and vertical wins over the plain segment. Dash names are matched
    // by exact case, so "Dashed" gives D=null. Coordinates are written with four decimals: 1/3
    // becomes 0.3333, and -0.00004 rounds to zero but keeps its sign.
    const Case cases[] = {
        {{}, "var C=\"#ef4444\",W=2,D=null,x1=0.0000,y1=0.0000,x2=1.0000,y2=1.0000;", TRACE_SEGMENT_JS},
        {line([](TraceLine& l) { l.x1 = 0.25, l.y2 = 1.5, l.color = "</script>", l.dash = "dashed", l.width = 0.5; }),
         "var C=\"\\u003c/script>\",W=0.5,D=\"6,4\",x1=0.2500,y1=0.0000,x2=1.0000,y2=1.5000;", TRACE_SEGMENT_JS},
        {line([](TraceLine& l) { l.dash = "Dashed"; }), ",D=null,", TRACE_SEGMENT_JS},
        {line([](TraceLine& l) { l.dash = "dotted"; }), ",D=\"2,4\",", TRACE_SEGMENT_JS},
        {line([](TraceLine& l) { l.x1 = 0.25, l.x2 = 0.9, l.vertical = true; }),
         ",D=null,x1=0.2500,y1=0.0000,y2=1.0000;", TRACE_RULE_JS},
        {line([](TraceLine& l) { l.x1 = 1.0 / 3, l.y1 = -0.00004; }), "x1=0.3333,y1=-0.0000,", TRACE_SEGMENT_JS},
        {line([&](TraceLine& l) { l.vertical = true, l.values = two; }), ",D=null,V=[1,2.5];", TRACE_POLYLINE_JS},
        {line([&](TraceLine& l) { l.values = bad; }), ",V=[inf,0];", TRACE_POLYLINE_JS},
    };
    for (const Case& c : cases) {
        const std::string out = apply_trace(std::string(PAGE), c.line);
        EXPECT_NE(out.find("<script>(function(){var C="), std::string::npos) << c.head;
        EXPECT_NE(out.find(c.head), std::string::npos) << out;
        EXPECT_NE(out.find(c.body), std::string::npos) << c.head;
        // The expected tail is 29 characters long, which proves the script is closed and stands
        // last in the body.
        EXPECT_EQ(out.substr(out.size() - 29), "\n})();</script></body></html>");
    }
}

TEST(OverlayTrace, FewerThanTwoValuesDrawNothing) {
    const std::vector<double> one{4};
    TraceLine l;
    l.values = one;
    EXPECT_EQ(apply_trace(std::string(PAGE), l), PAGE);
    // An empty span that has been set is not the same as unset values: the default line above
    // draws a segment, this one leaves the page as it was.
    l.values = std::span<const double>();
    EXPECT_EQ(apply_trace(std::string(PAGE), l), PAGE);
}

}  // namespace
