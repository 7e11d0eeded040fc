// The event plot: request reading, the rows by category with the range over
// every event, and the three variants on the worked example.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "services/plot/statistical/eventplot/build.h"
#include "services/plot/statistical/eventplot/common.h"
#include "services/plot/statistical/eventplot/render_eventplot_html.h"
#include "support/page_probe.h"
#include "support/request_spec.h"

namespace eventplot = tarn::eventplot;
using Code = eventplot::EventplotVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

// Stands in for an event without a usable time. NaN compares unequal even to itself, so no result
// here is compared with it directly.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Goes from request text to a filled spec without drawing, so defaults and variant words can be
// checked on their own.
eventplot::EventplotSpec spec_of(std::string_view request) {
    return tarn_test::spec_from_request(request, &eventplot::fill_spec);
}

// The worked example: five events in A, then five in B. B's times are out of order (5.5, 6, 2, 3,
// 7), which is what lets the connected test tell sorted points from request order.
eventplot::EventplotSpec events(Code variant = Code::Basic) {
    eventplot::EventplotSpec s;
    s.x = {1, 2, 2.5, 4, 5, 5.5, 6, 2, 3, 7};
    s.categories = {"A", "A", "A", "A", "A", "B", "B", "B", "B", "B"};
    s.variant = variant;
    return s;
}

// Event ticks are picked out by their data-idx attribute, in page order: row by row, and within a
// row as the request gave them.
std::vector<tarn_test::Element> ticks(const std::string& page) { return elements(page, "line", "data-idx"); }

}  // namespace

TEST(EventplotRequest, VariantWordsAndDefaults) {
    // A language prefix ending in "_" or "-" is dropped before the word is looked up. The lookup
    // is case-sensitive, and a word it doesn't know, or a bare prefix, falls back to Basic instead
    // of failing.
    for (const auto& [word, code] : std::vector<std::pair<std::string, Code>>{{"fr_kde", Code::Density},
                                                                              {"smoothed", Code::Density},
                                                                              {"en-path", Code::Connected},
                                                                              {"trajectory", Code::Connected},
                                                                              {"Density", Code::Basic},
                                                                              {"fr_", Code::Basic},
                                                                              {"fr", Code::Basic}}) {
        EXPECT_EQ(spec_of(R"({"variant":")" + word + "\"}").variant, code) << word;
    }
    const auto d = spec_of(R"({"x_values":[1,2]})");
    EXPECT_EQ(d.x, (std::vector<double>{1, 2}));
    EXPECT_EQ(d.width, 900);
    EXPECT_EQ(d.height, 500);
    EXPECT_EQ(eventplot::render_eventplot_html(d), "");  // no categories
}

TEST(EventplotPrepare, RowsAndRange) {
    const auto p = eventplot::common::prepare(events());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->names, (Texts{"A", "B"}));
    // The times run from 1 to 7 and the range gains 5% of that span on each side: 0.05 * 6 = 0.3,
    // hence 0.7 to 7.3.
    EXPECT_DOUBLE_EQ(p->lo, 0.7);
    EXPECT_DOUBLE_EQ(p->hi, 7.3);
    eventplot::EventplotSpec s = events();
    s.x.push_back(100);  // no category: not drawn, but it widens the range
    const auto wide = eventplot::common::prepare(s);
    EXPECT_DOUBLE_EQ(wide->lo, -3.95);
    EXPECT_DOUBLE_EQ(wide->hi, 104.95);
    // The eleventh value must not slip into the last row, which keeps its five events.
    EXPECT_EQ(wide->rows[1].size(), 5u);
    s.x = {3, NaN, 1};
    // Rows stand in order of first appearance, so B comes before A. The fourth category has no
    // value beside it and makes no row, and the NaN leaves the range at 1 to 3, padded by 0.1.
    s.categories = {"B", "A", "B", "a"};
    const auto q = eventplot::common::prepare(s);
    EXPECT_EQ(q->names, (Texts{"B", "A"}));
    EXPECT_EQ(q->rows[0], (std::vector<double>{3, 1}));
    EXPECT_DOUBLE_EQ(q->lo, 1 - 0.1);
    // Events at one time: a unit about it, or a tenth of the time's size.
    for (const auto& [x, lo, hi] : {std::tuple{3.0, 2.5, 3.5}, std::tuple{-1e12, -1.05e12, -0.95e12}}) {
        // Both values are equal, so 5% of the span would be zero and the axis would have no width.
        // For -1e12 a tenth of the size is 1e11, half of it on each side.
        s.x = {x, x};
        s.categories = {"A", "B"};
        const auto one = eventplot::common::prepare(s);
        EXPECT_DOUBLE_EQ(one->lo, lo) << x;
        EXPECT_DOUBLE_EQ(one->hi, hi) << x;
    }
}

TEST(EventplotPage, BasicAndConnected) {
    const std::string page = eventplot::render_eventplot_html(events());
    EXPECT_EQ(tarn_test::data_tw(page), "100,38,780,410");
    // Seven labels split the padded range into six equal steps of 1.1, so they fall on round times
    // only by chance.
    EXPECT_EQ(texts(elements(page, "text", "tw-xt")), (Texts{"0.70", "1.80", "2.90", "4.00", "5.10", "6.20", "7.30"}));
    const auto t = ticks(page);
    // An ASSERT, since the lines below index up to t[5] and must not run on a shorter list.
    ASSERT_EQ(t.size(), 10u);
    // Time 1 lands at 100 + (1 - 0.7) / 6.6 * 780 = 135.45.
    EXPECT_EQ(column(t, "x1"), (Texts{"135.45", "253.64", "312.73", "490.00", "608.18", "667.27", "726.36", "253.64",
                                      "371.82", "844.55"}));
    // The index counts within a row and starts again at 0 for the second category.
    EXPECT_EQ(column(t, "data-idx"), (Texts{"0", "1", "2", "3", "4", "0", "1", "2", "3", "4"}));
    // Two rows share the height of 410, 205 each. A tick covers the middle 60% of its row: 38 + 41
    // = 79 down to 202.
    EXPECT_EQ(t[0]["y1"] + " " + t[0]["y2"] + " " + t[0]["stroke"], "79.00 202.00 #636efa");
    EXPECT_EQ(t[5]["y1"] + " " + t[5]["y2"] + " " + t[5]["stroke"], "284.00 407.00 #ef553b");
    EXPECT_EQ(column(elements(page, "text", "tw-yt"), "y"), (Texts{"143.50", "348.50"}));

    const std::string connected = eventplot::render_eventplot_html(events(Code::Connected));
    const auto lines = elements(connected, "polyline");
    ASSERT_EQ(lines.size(), 2u);
    // The points are sorted by time, 2, 3, 5.5, 6, 7, and run along the middle of the second row:
    // 243 + 102.5 = 345.5.
    EXPECT_EQ(lines[1]["points"], "253.64,345.50 371.82,345.50 667.27,345.50 726.36,345.50 844.55,345.50");
    // The line comes earlier in the page than the first B tick, so the ticks are painted over it.
    EXPECT_LT(connected.find(lines[1]["points"]), connected.find("data-y=\"5.50\""));
    EXPECT_EQ(column(ticks(connected), "data-y")[5], "5.50");  // ticks keep the request order

    eventplot::EventplotSpec odd;
    odd.variant = Code::Connected;
    // Three rows: "one" with a single event, "n" with a NaN listed before a real time, and "two"
    // with the same time twice. A repeated time still gives a line, of two equal points.
    odd.x = {3, NaN, 1, 2, 2};
    odd.categories = {"one", "n", "n", "two", "two"};
    const auto joined = elements(eventplot::render_eventplot_html(odd), "polyline");
    ASSERT_EQ(joined.size(), 2u);                                 // no line for a single event
    EXPECT_EQ(joined[0]["points"], "135.45,243.00 0.00,243.00");  // a NaN value last, at no position
    EXPECT_EQ(joined[1]["points"], "490.00,379.67 490.00,379.67");
}

TEST(EventplotPage, Density) {
    const std::string page = eventplot::render_eventplot_html(events(Code::Density));
    const auto curves = elements(page, "polyline");
    ASSERT_EQ(curves.size(), 2u);
    const std::string& a = curves[0]["points"];
    // Each point is written as "x,y", so 64 commas mean 64 samples along the axis.
    EXPECT_EQ(tarn_test::count(a, ","), 64u);
    EXPECT_EQ(a.substr(0, 13), "100.00,167.19");
    EXPECT_EQ(a.substr(a.size() - 13), "880.00,231.49");
    // The highest sample rises 55% of the row height above a foot 4 units over the row's bottom:
    // 239 - 0.55 * 205 = 126.25.
    EXPECT_NE(a.find("298.10,126.25"), std::string::npos);
    const auto rug = ticks(page);
    // In this variant the ticks shrink to the bottom 35% of the row: 243 - 0.35 * 205 = 171.25.
    EXPECT_EQ(rug[0]["y1"] + " " + rug[0]["y2"], "171.25 243.00");
    EXPECT_EQ(rug[5]["y1"] + " " + rug[5]["y2"], "376.25 448.00");
    EXPECT_EQ(rug[0]["stroke-opacity"], "0.7");

    struct Case {
        std::vector<double> x;
        Texts categories;
        std::string first_point;
        std::string tick_x;
    };
    // Three equal events give a peak so narrow that the curve is at the foot, 444, by the axis
    // edge. A lone event gives a wide one: at the edge, half a unit away, it still has about 88%
    // of its full height, as exp(-0.125) does.
    for (const Case& c : std::vector<Case>{
             // Events at one time stand in the middle of an axis a unit wide
             // about it, their density rising to it from the row's foot.
             {{3, 3, 3}, {"A", "A", "A"}, "100.00,444.00", "490.00"},
             {{3}, {"A"}, "100.00,244.99", "490.00"},
         }) {
        eventplot::EventplotSpec s;
        s.variant = Code::Density;
        s.x = c.x;
        s.categories = c.categories;
        const std::string one = eventplot::render_eventplot_html(s);
        const std::string points = elements(one, "polyline")[0]["points"];
        EXPECT_EQ(points.substr(0, 13), c.first_point);
        EXPECT_EQ(ticks(one)[0]["x1"], c.tick_x);
    }
    eventplot::EventplotSpec far;
    far.variant = Code::Density;
    // The curve is much narrower than the sample step of 1098.9 / 63, about 17.4. One sample, at
    // time 3.4, is near enough to the event at 1 to rise; it is scaled to the full height although
    // it misses the event itself, and the other 63 stay at the foot.
    far.x = {1, 1000};
    far.categories = {"A", "B"};
    const std::string pts = elements(eventplot::render_eventplot_html(far), "polyline")[0]["points"];
    EXPECT_EQ(tarn_test::count(pts, ",239.00"), 63u);
    EXPECT_NE(pts.find("137.14,126.25"), std::string::npos);
}

TEST(EventplotPage, ColoursNegativesAndSizes) {
    eventplot::EventplotSpec s;
    // Eleven rows are one more than the ten colours, so the last row starts the colours again.
    for (int r = 0; r < 11; ++r) {
        s.x.push_back(-0.001 * r);
        s.categories.push_back("r" + std::to_string(r));
    }
    const auto t = ticks(eventplot::render_eventplot_html(s));
    EXPECT_EQ(t[10]["stroke"], "#636efa");
    // The sign survives rounding: -0.001 to two decimals is written "-0.00".
    EXPECT_EQ(t[1]["data-y"], "-0.00");
    for (const Code v : {Code::Basic, Code::Density, Code::Connected}) {
        for (const std::int32_t size :
             {0, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
            eventplot::EventplotSpec e = events(v);
            e.width = size;
            e.height = size;
            // The span of 2e308 is beyond the largest double, so the range arithmetic overflows.
            // Together with zero, negative and extreme sizes this must still end in a complete
            // svg.
            e.x[0] = -1e308;
            e.x[1] = 1e308;
            EXPECT_NE(eventplot::render_eventplot_html(e).find("</svg>"), std::string::npos);
        }
    }
}
