// The beacon Sankey: time-scale marks, label reading, the dial, the flows and
// destination marks, the legend.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sankey_page_probe.h"
#include "services/plot/statistical/sankey/beacon.h"
#include "services/plot/statistical/sankey/beacon_data.h"
#include "services/plot/statistical/sankey/beacon_scale.h"

namespace beacon = tarn::sankey::beacon;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::sankey_spec;
using tarn_test::texts;

namespace {

// tick appends to the string it is given, so after two calls one search returns both discs in call
// order. The hour is cut towards zero, not rounded: 12.9 reads 12 and -3.7 reads -3. Coordinates
// are written to two decimals and keep the sign of a rounded zero, so -0.004 becomes -0.00. The
// number's baseline stands 2.8 below the disc's centre, 120.5 to 123.30.
TEST(SankeyBeaconScale, TickAndBadges) {
    std::string out;
    beacon::tick(out, 390, 120.5, 12.9);
    beacon::tick(out, -0.004, 5, -3.7);
    const auto discs = elements(out, "circle");
    EXPECT_EQ(column(discs, "cx"), (std::vector<std::string>{"390.00", "-0.00"}));
    EXPECT_EQ(discs[0]["cy"], "120.50");
    const auto hours = elements(out, "text");
    EXPECT_EQ(texts(hours), (std::vector<std::string>{"12", "-3"}));
    EXPECT_EQ(hours[0]["y"], "123.30");

    // The field d is the side the badge points to, -1 up and 1 down. The arrow's tip lies at y +
    // 5.5d, its base at y - 3d with 4 to each side, and the word's baseline at y + 22d. With y 50
    // and d -1 that gives 44.50, 53.00 and 28.00.
    struct Case {
        double x, y, d;
        std::string path;
        std::string word_y;
        std::string disc_cx;
    };
    // The last two cases pin two number formats that differ within one badge. The exact half
    // 300.125 goes to the even digit in the path, 300.12, but up in the disc's cx, 300.13. A NaN
    // stays NaN in the path and becomes 0.00 in cx. Writing both through one formatter would
    // change one of them.
    for (const Case& c : {Case{100, 50, -1, "M 100.00 44.50 L 96.00 53.00 L 104.00 53.00 Z", "28.00", "100.00"},
                          Case{100, 50, 1, "M 100.00 55.50 L 96.00 47.00 L 104.00 47.00 Z", "72.00", "100.00"},
                          Case{390, 74.64, -1, "M 390.00 69.14 L 386.00 77.64 L 394.00 77.64 Z", "52.64", "390.00"},
                          Case{390, 445.36, 1, "M 390.00 450.86 L 386.00 442.36 L 394.00 442.36 Z", "467.36", "390.00"},
                          Case{300.125, 10, 1, "M 300.12 15.50 L 296.12 7.00 L 304.12 7.00 Z", "32.00", "300.13"},
                          Case{std::nan(""), 10, 1, "M NaN 15.50 L NaN 7.00 L NaN 7.00 Z", "32.00", "0.00"}}) {
        std::string badge;
        beacon::time_badge(badge, c.x, c.y, c.d);
        EXPECT_EQ(elements(badge, "path")[0]["d"], c.path);
        EXPECT_EQ(elements(badge, "text")[0]["y"], c.word_y);
        EXPECT_EQ(elements(badge, "text")[0].text, "TIME");
        EXPECT_EQ(elements(badge, "circle")[0]["cx"], c.disc_cx);
        EXPECT_EQ(elements(badge, "circle")[0]["filter"], "url(#twshadow)");
    }
}

// The label is cut at its first space: what stands before it is the code, all the rest the time
// text. A second space therefore stays in the time, as in CD 08:30, a label without a space has an
// empty time, and a leading space leaves the code empty.
TEST(SankeyBeaconData, SplitLabel) {
    const std::vector<std::string> labels{"MSP 06:10", "AB CD 08:30", "HUB", "", " 7"};
    using Pair = std::pair<std::string_view, std::string_view>;
    EXPECT_EQ(beacon::split_label(labels, 0), (Pair{"MSP", "06:10"}));
    EXPECT_EQ(beacon::split_label(labels, 1), (Pair{"AB", "CD 08:30"}));
    EXPECT_EQ(beacon::split_label(labels, 2), (Pair{"HUB", ""}));
    EXPECT_EQ(beacon::split_label(labels, 3), (Pair{"", ""}));
    EXPECT_EQ(beacon::split_label(labels, 4), (Pair{"", "7"}));
}

// The text is read as hours, then minutes after the first colon divided by 60, and the sum is held
// to 0 to 24. An unreadable hour counts as 12 and unreadable minutes as 0, so CD 08:30 gives 12 +
// 30/60 = 12.5 and 7:3:0 gives 7. A leading space makes the hour unreadable, a leading plus does
// not. Infinities end at the limits, 24 or 0.
TEST(SankeyBeaconData, ParseHours) {
    struct Case {
        std::string text;
        double hours;
    };
    for (const Case& c : {Case{"7", 7}, Case{"7:30", 7.5}, Case{"06:10", 6 + 10 / 60.0}, Case{"7:3:0", 7},
                          Case{"25:00", 24}, Case{"-1:30", 0}, Case{"+2:30", 2.5}, Case{"", 12}, Case{" 7", 12},
                          Case{" 7:30", 12.5}, Case{"CD 08:30", 12.5}, Case{"x:15", 12.25}, Case{"inf", 24},
                          Case{"-INFINITY", 0}, Case{"1e3", 24}, Case{"7:xx", 7}, Case{"nan(1)", 12}}) {
        EXPECT_DOUBLE_EQ(beacon::parse_hours(c.text), c.hours) << "'" << c.text << "'";
    }
    // NaN equals nothing, itself included, so these two texts can't stand in the table above. A
    // plain nan is read as a number and passes through the limits unchanged, whether it comes from
    // the hours or the minutes, while nan(1) counts as unreadable and gives 12.
    EXPECT_TRUE(std::isnan(beacon::parse_hours("nan")));
    EXPECT_TRUE(std::isnan(beacon::parse_hours("7:NaN")));
}

// The first example picture: a hub and two destinations on 900 by 520.
tarn::sankey::SankeySpec two_destinations() {
    // Each call builds a new spec, so a test may set its title or size without touching the
    // others. The weights 100 and 200 are also the two ends of the duration scale, which the
    // legend tests read back as 100m and 200m.
    return sankey_spec({"HUB", "AAA 06:00", "BBB 18:30"}, {0, 0}, {1, 2}, {100, 200});
}

TEST(SankeyBeacon, FrameOfTheFirstExample) {
    const std::string page = beacon::render(two_destinations());
    EXPECT_NE(page.find("width=\"900\" height=\"520\" viewBox=\"0 0 900 520\" data-tw-layout=\"none\">"), std::string::npos);
    // The centre is (390, 260): half of the width less 120, and half the height. The expected
    // outer radii in these tests fit 0.86 times (half the free height - 84), here 0.86 * 176 =
    // 151.36, and the atmosphere reaches 1.28 times that, 193.74.
    const auto atmosphere = elements(page, "circle", "url(#twatmo)");
    ASSERT_EQ(atmosphere.size(), 1u);
    EXPECT_EQ(atmosphere[0]["cx"], "390.00");
    EXPECT_EQ(atmosphere[0]["cy"], "260.00");
    EXPECT_EQ(atmosphere[0]["r"], "193.74");
    const auto rings = elements(page, "circle", "stroke-opacity=");
    // Seven rings run from the inner radius 60 to the outer 151.36 in six equal steps of 15.23,
    // each one 0.1 fainter than the one inside it.
    EXPECT_EQ(column(rings, "r"),
              (std::vector<std::string>{"60.00", "75.23", "90.45", "105.68", "120.91", "136.13", "151.36"}));
    EXPECT_EQ(column(rings, "stroke-opacity"),
              (std::vector<std::string>{"0.85", "0.75", "0.65", "0.55", "0.45", "0.35", "0.25"}));
    // The time scale is two lines, one up and one down from the centre at y 260. Each starts on
    // the inner ring, 60 away, and ends 20 past the outer one: 260 - 171.36 = 88.64 and 260 +
    // 171.36 = 431.36.
    const auto scale = elements(page, "line", "stroke-dasharray=\"1,3\"");
    ASSERT_EQ(scale.size(), 2u);
    EXPECT_EQ(scale[0]["y1"], "200.00");
    EXPECT_EQ(scale[0]["y2"], "88.64");
    EXPECT_EQ(scale[1]["y1"], "320.00");
    EXPECT_EQ(scale[1]["y2"], "431.36");
    // Hour rings 11.42 apart would stack the ticks' discs (9 wide each way)
    // over each other's numbers: every sixth hour stands.
    EXPECT_EQ(column(elements(page, "circle", "r=\"9\""), "cy"),
              (std::vector<std::string>{"177.16", "154.32", "388.52", "411.36"}));
    // Hours up to 12 stand on the upper line and later ones on the lower, at radius 60 + hour / 24
    // * 91.36. Hour 6 is at 260 - 82.84 = 177.16, hour 18 at 260 + 128.52 = 388.52.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"7.5\"")), (std::vector<std::string>{"6", "12", "18", "24"}));
    // The badges sit 34 past the outer ring at both ends of the scale, clear of the lines, which
    // stop at 20.
    EXPECT_EQ(column(elements(page, "circle", "r=\"12\""), "cy"), (std::vector<std::string>{"74.64", "445.36"}));
    // The hub colour is the turbo colour at 0.5: the mean of 0 and 1.
    EXPECT_NE(page.find("<stop offset=\"0%\" stop-color=\"#"), std::string::npos);
    EXPECT_EQ(tarn_test::data_tw(page), "");
}

// A title takes 30 off the top. The centre drops by half of that, from 260 to 275, and the half
// height left is 245, so the outer ring shrinks to 0.86 * (245 - 84) = 138.46. The legend bar
// moves down by the same 15. The title is centred on the dial at 390, not on the picture's middle
// at 450.
TEST(SankeyBeacon, TitleMovesTheDial) {
    auto spec = two_destinations();
    spec.title = "Departures <today>";
    const std::string page = beacon::render(spec);
    EXPECT_EQ(elements(page, "circle", "url(#twatmo)")[0]["cy"], "275.00");
    EXPECT_EQ(elements(page, "circle", "stroke-opacity=\"0.25\"")[0]["r"], "138.46");
    const auto title = elements(page, "text", "font-size=\"16\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "390.00");
    EXPECT_EQ(title[0]["y"], "26");
    EXPECT_EQ(title[0].text, "Departures &lt;today&gt;");
    EXPECT_EQ(elements(page, "rect", "url(#twbeacon)")[0]["y"], "205.00");
}

// At 200 high the usual sum gives 0.86 * (100 - 84) = 13.76, which is inside the inner ring of 60.
// The value before the factor is held at 80 instead, giving 68.80, so that the hours still have a
// span to run over.
TEST(SankeyBeacon, SmallPictureKeepsTheSmallestRadius) {
    auto spec = two_destinations();
    spec.width = 300;
    spec.height = 200;
    const std::string page = beacon::render(spec);
    EXPECT_EQ(elements(page, "circle", "stroke-opacity=\"0.25\"")[0]["r"], "68.80");
}

// 1150 by 1000 puts the centre at (515, 500) with an outer radius of 357.76.
tarn::sankey::SankeySpec big_dial(std::vector<std::string> labels, std::vector<std::int32_t> targets,
                                  std::vector<double> weights) {
    // Each target gets its own edge from node 0, which makes that node the hub. The count has to
    // be read here, before targets is moved from in the next statement.
    std::vector<std::int32_t> sources(targets.size(), 0);
    auto spec = sankey_spec(std::move(labels), std::move(sources), std::move(targets), std::move(weights));
    spec.width = 1150;
    spec.height = 1000;
    return spec;
}

// A single code has the whole dial as its sector, centred straight down. 06:00 is a quarter of the
// way from 60 to 357.76, radius 134.44, so the destination lies at (515, 634.44). The flow leaves
// the hub 22 below the centre and ends there.
TEST(SankeyBeacon, OneDestinationBelowTheCentre) {
    const std::string page = beacon::render(big_dial({"ORIGIN", "MSP 06:00"}, {1}, {45}));
    const auto flows = elements(page, "path", "stroke-linecap=\"round\"");
    // One destination makes two paths on the same curve, a solid one and a dashed one over it,
    // hence the equal d below.
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(flows[0]["d"], "M 515.00 522.00 Q 525.71 566.36 515.00 634.44");
    EXPECT_EQ(flows[0]["stroke-width"], "3");
    EXPECT_EQ(flows[1]["stroke-dasharray"], "1,3");
    EXPECT_EQ(flows[1]["d"], flows[0]["d"]);
    const auto bar = elements(page, "rect", "data-idx=");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0]["data-idx"], "1");
    // The bar is 6 wide and centred on the destination, 515 - 3 and 634.44 - 6. A lone weight is
    // both smallest and largest, and it gets the low end of the scale: the shortest bar, 12, and
    // the first colour.
    EXPECT_EQ(bar[0]["x"], "512.00");
    EXPECT_EQ(bar[0]["y"], "628.44");
    EXPECT_EQ(bar[0]["height"], "12.00");
    EXPECT_EQ(bar[0]["fill"], "#30123b");
    EXPECT_EQ(bar[0]["data-lbl"], "MSP 06:00");
    EXPECT_EQ(bar[0]["data-kv-Duration"], "45 min");
    const auto time = elements(page, "text", "font-size=\"8\" fill=");
    ASSERT_EQ(time.size(), 1u);
    EXPECT_EQ(time[0]["x"], "515.00");
    EXPECT_EQ(time[0]["y"], "649.44");
    EXPECT_EQ(time[0]["text-anchor"], "middle");
    EXPECT_EQ(time[0].text, "06:00");
    const auto code = elements(page, "text", "font-size=\"9.5\"");
    EXPECT_EQ(code[0]["y"], "660.44");
    EXPECT_EQ(code[0].text, "MSP");
    const auto origin = elements(page, "text", "font-size=\"10\"");
    ASSERT_EQ(origin.size(), 1u);
    EXPECT_EQ(origin[0]["y"], "538.00");
    EXPECT_EQ(origin[0].text, "ORIGIN");
    EXPECT_EQ(elements(page, "path", "fill=\"#ffffff\"")[0]["d"],
              "M 515.00 491.00 L 521.50 507.00 L 515.00 503.00 L 508.50 507.00 Z");
}

TEST(SankeyBeacon, CodesShareSectorsInNodeOrder) {
    // Code A (sector 0, at angle 0) at 12 h with the top weight; three B
    // destinations at 0 h spread over 0.7, 1.0 and 1.3 pi.
    const std::string page =
        beacon::render(big_dial({"O", "B 00:00", "A 12:00", "B 00:00", "B 00:00"}, {1, 2, 3, 4}, {10, 20, 10, 10}));
    const auto bars = elements(page, "rect", "data-idx=");
    EXPECT_EQ(column(bars, "data-idx"), (std::vector<std::string>{"1", "2", "3", "4"}));
    const double pi = 3.141592653589793;
    // Both lists follow node order, while sectors follow the codes: A comes first though a B is
    // node 1. With n codes, sector i is centred at -pi/2 + (i + 0.5) * 2pi/n, here 0 for A and pi
    // for B. The three B nodes spread over 0.6 of their sector's width of pi.
    const std::vector<double> angles{0.7 * pi, 0.0, pi, 1.3 * pi};
    const std::vector<double> radii{60, 60 + 0.5 * (357.76 - 60), 60, 60};
    for (std::size_t i = 0; i < 4; ++i) {
        // Adding 3, half the bar's width, gives back the centre. The tolerance is just over the
        // 0.005 that writing two decimals can cost.
        EXPECT_NEAR(std::stod(bars[i]["x"]) + 3, 515 + radii[i] * std::cos(angles[i]), 0.006) << i;
    }
    // The largest weight takes the high end of the scale, 44 high and in the last colour.
    EXPECT_EQ(bars[1]["height"], "44.00");
    EXPECT_EQ(bars[1]["fill"], "#7a0403");
    const auto codes = elements(page, "text", "font-size=\"9.5\"");
    // Codes grow away from the dial: those left of the centre end at their point and those right
    // of it start there. One straight below is centred, as the single destination shows.
    EXPECT_EQ(column(codes, "text-anchor"), (std::vector<std::string>{"end", "start", "end", "end"}));
    const auto legend = elements(page, "text", "font-size=\"13\"");
    // The first figure counts destination nodes, the second distinct codes: four nodes share A and
    // B.
    EXPECT_EQ(texts(legend), (std::vector<std::string>{"4", "2"}));
}

TEST(SankeyBeacon, LegendOfTheFirstExample) {
    const std::string page = beacon::render(two_destinations());
    // The search matches offsets that begin with 0 and a point, which leaves out the gradients
    // written in percent. It also leaves out a stop at 1, so the list ends before the last colour,
    // #7a0403.
    const auto stops = elements(page, "stop", "offset=\"0.");
    EXPECT_EQ(column(stops, "stop-color"),
              (std::vector<std::string>{"#30123b", "#456ee4", "#24c2df", "#47f582", "#b7f339", "#f6ba36", "#ed5b12"}));
    const auto duration = elements(page, "text", "letter-spacing=\"0.5\"");
    EXPECT_EQ(texts(duration), (std::vector<std::string>{"DURATION", "FLIGHTS", "DESTINATIONS"}));
    // The legend's left edge is 96 from the picture's right. Going down, the bar runs from 190 to
    // 330, the lower captions follow at 356 and 392, and each figure stands 16 under its caption.
    EXPECT_EQ(column(duration, "x"), (std::vector<std::string>{"804.00", "804.00", "804.00"}));
    EXPECT_EQ(column(duration, "y"), (std::vector<std::string>{"180.00", "356.00", "392.00"}));
    const auto bar = elements(page, "rect", "url(#twbeacon)");
    EXPECT_EQ(bar[0]["x"], "804.00");
    EXPECT_EQ(bar[0]["y"], "190.00");
    const auto values = elements(page, "text", "font-size=\"9\" fill=\"#1a202c\"");
    EXPECT_EQ(texts(values), (std::vector<std::string>{"200m", "100m"}));
    EXPECT_EQ(column(values, "x"), (std::vector<std::string>{"821.00", "821.00"}));
    EXPECT_EQ(column(values, "y"), (std::vector<std::string>{"198.00", "330.00"}));
    const auto figures = elements(page, "text", "font-size=\"13\"");
    EXPECT_EQ(texts(figures), (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(column(figures, "y"), (std::vector<std::string>{"372.00", "408.00"}));
    EXPECT_NE(page.find("var data=[]"), std::string::npos);
}

TEST(SankeyBeacon, LegendEndValues) {
    struct Case {
        std::vector<double> weights;
        std::vector<std::string> values;  // top, bottom
    };
    const double nan = std::nan("");
    // The cases fix the edges of the scale. With weights all below 0 the top stays at 0 while the
    // bottom is the true least. The two ends round halves differently: 2.5 is 3 at the top but 2
    // at the bottom, while 137.5 is 138 by either rule. A lone NaN leaves both ends infinite.
    for (const Case& c : {Case{{60, 60}, {"60m", "60m"}}, Case{{-5, -3}, {"0m", "-5m"}},
                          Case{{137.5}, {"138m", "138m"}}, Case{{2.5}, {"3m", "2m"}}, Case{{nan}, {"infm", "infm"}}}) {
        std::vector<std::string> labels{"O"};
        std::vector<std::int32_t> targets;
        for (std::size_t i = 0; i < c.weights.size(); ++i) {
            labels.push_back("D" + std::to_string(i) + " 08:00");
            targets.push_back(static_cast<std::int32_t>(i + 1));
        }
        const std::string page = beacon::render(big_dial(labels, targets, c.weights));
        EXPECT_EQ(texts(elements(page, "text", "font-size=\"9\" fill=\"#1a202c\"")), c.values) << c.weights[0];
    }
}

// A bar's duration keeps its fraction, 92.5 min, where the legend rounds to whole minutes. A label
// without a time, even an empty one, still gets its bar and a code text, but no time text.
TEST(SankeyBeacon, DurationsAndEscapedLabels) {
    const std::string page = beacon::render(
        sankey_spec({"H<Q>", "A&B 08:15", "C 09:00", "nospace", ""}, {0, 0, 0, 0}, {1, 2, 3, 4}, {90, 92.5, 1, 1}));
    const auto bars = elements(page, "rect", "data-idx=");
    EXPECT_EQ(column(bars, "data-kv-Duration"), (std::vector<std::string>{"90 min", "92.5 min", "1 min", "1 min"}));
    EXPECT_EQ(bars[0]["data-lbl"], "A&amp;B 08:15");
    EXPECT_EQ(bars[3]["data-lbl"], "");
    const auto codes = elements(page, "text", "font-size=\"9.5\"");
    EXPECT_EQ(texts(codes), (std::vector<std::string>{"A&amp;B", "C", "nospace", ""}));
    // Time labels only for the labels with a time text.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"8\" fill=")), (std::vector<std::string>{"08:15", "09:00"}));
    EXPECT_NE(page.find(">H&lt;Q&gt;</text>"), std::string::npos);
}

TEST(SankeyBeacon, RoutesThroughAnotherNodeStillStartAtTheHub) {
    // 0 -> 1 -> 2: both are destinations, node 2 weighed by its first edge.
    const std::string page = beacon::render(sankey_spec({"O", "A 01:00", "B 02:00"}, {0, 1}, {1, 2}, {5, 9}));
    // Width 3 picks the solid path of each flow, so the count equals the number of destinations.
    const auto flows = elements(page, "path", "stroke-width=\"3\"");
    ASSERT_EQ(flows.size(), 2u);
    // Each node is weighed by its own incoming edge. The route's weights are not added up: node 2
    // shows 9, not 14.
    EXPECT_EQ(column(elements(page, "rect", "data-idx="), "data-kv-Duration"),
              (std::vector<std::string>{"5 min", "9 min"}));
}

TEST(SankeyBeacon, TicksStandWhereTheirDiscsClearEachOther) {
    struct Case {
        int width, height;
        std::vector<std::string> hours;
    };
    // Discs of radius 9 need 18 between neighbours on one line. The large dial has 37.22 for three
    // hours. At 520 high three hours give 11.42 and six give 22.84. On the smallest dial even
    // twelve hours are 4.40, but 12 stands on the upper line and 24 on the lower, so they don't
    // meet.
    for (const Case& c : {Case{1150, 1000, {"3", "6", "9", "12", "15", "18", "21", "24"}},
                          Case{900, 520, {"6", "12", "18", "24"}}, Case{300, 200, {"12", "24"}}}) {
        auto spec = two_destinations();
        spec.width = c.width;
        spec.height = c.height;
        EXPECT_EQ(texts(elements(beacon::render(spec), "text", "font-size=\"7.5\"")), c.hours) << c.width;
    }
}

TEST(SankeyBeacon, CrowdedNamesAreFittedOnThePage) {
    // Two destinations apart, short names: nothing more is written.
    const std::string plain = beacon::render(two_destinations());
    EXPECT_EQ(plain.find("data-tw-names"), std::string::npos);
    EXPECT_EQ(plain.find("tw-bc"), std::string::npos);
    // Names past the picture's edge, codes of one sector over each other, a long
    // origin's name.
    const std::string long_time(120, 'x');
    std::vector<std::string> one_code{"HUB"};
    for (int i = 0; i < 40; ++i) one_code.push_back("AAA 06:00");
    // The first list relies on the cut at the first space: the long run of x belongs to the time
    // text, and the code stays AAA.
    for (const auto& labels : {std::vector<std::string>{"HUB", "AAA 06:00 " + long_time, "BBB 18:30"}, one_code,
                               std::vector<std::string>{"Hub of every long-haul departure of the week", "AAA 06:00",
                                                        "BBB 18:30"}}) {
        std::vector<std::int32_t> sources(labels.size() - 1, 0), targets;
        for (std::size_t i = 1; i < labels.size(); ++i) targets.push_back(static_cast<std::int32_t>(i));
        const std::string page =
            beacon::render(sankey_spec(labels, sources, targets, std::vector<double>(targets.size(), 100)));
        EXPECT_NE(page.find("<script data-tw-names=\".tw-bh;.tw-bt;.tw-bc\" data-tw-clear=\"text\">"),
                  std::string::npos)
            << labels[1];
        EXPECT_EQ(elements(page, "text", "class=\"tw-bc\"").size(), labels.size() - 1);
        // The room given to the hub's name equals the inner ring's diameter, 2 * 60.
        EXPECT_EQ(elements(page, "text", "class=\"tw-bh\"")[0]["data-tw-room"], "120.00");
    }
}

TEST(SankeyBeacon, ScaleDrawnOverWhatCrossesIt) {
    // A destination at 20 h straight below the hub (one code's sector is the
    // whole dial, centred on the bottom): its flow crosses the lower ticks,
    // which are then drawn after it and its bar.
    const std::string above = beacon::render(big_dial({"O", "A 20:00"}, {1}, {10}));
    // Position in the page is drawing order in SVG, later over earlier, so comparing where the two
    // texts are found tells which one lies on top.
    EXPECT_LT(above.find("data-idx=\"1\""), above.find("<g><line"));
    // Two destinations at the sides leave the scale under the flows.
    const std::string beside = beacon::render(two_destinations());
    EXPECT_GT(beside.find("stroke-linecap=\"round\""), beside.find("<g><line"));
}

TEST(SankeyBeacon, LegendFitsALowPicture) {
    struct Case {
        int height;
        std::string bar_y, bar_height, last_figure_y, bottom_value;
    };
    // 520 high: as it always stood. Lower: raised under the title band, then
    // its bar shortened, its last figure above the picture's foot.
    for (const Case& c : {Case{520, "190.00", "140.00", "408.00", "100m"}, Case{400, "130.00", "140.00", "348.00", "100m"},
                          Case{300, "74.00", "140.00", "292.00", "100m"}, Case{250, "24.00", "140.00", "242.00", "100m"},
                          Case{200, "24.00", "90.00", "192.00", "100m"}}) {
        // The bar is centred on the dial, then raised until the last figure, 218 below its top, is
        // 8 above the foot. At 300 high, 80 becomes 300 - 8 - 218 = 74. It stops at 24: at 200
        // high the sum gives -26, so the bar stays at 24 and loses the missing 50, from 140 to 90.
        auto spec = two_destinations();
        spec.height = c.height;
        const std::string page = beacon::render(spec);
        const auto bar = elements(page, "rect", "url(#twbeacon)");
        EXPECT_EQ(bar[0]["y"], c.bar_y) << c.height;
        EXPECT_EQ(bar[0]["height"], c.bar_height) << c.height;
        EXPECT_EQ(elements(page, "text", "font-size=\"13\"")[1]["y"], c.last_figure_y) << c.height;
        EXPECT_EQ(elements(page, "text", "font-size=\"9\" fill=\"#1a202c\"")[1].text, c.bottom_value) << c.height;
    }
    // Minutes too wide for the column are written short.
    const std::string huge = beacon::render(
        sankey_spec({"O", "A 06:00", "B 07:00"}, {0, 0}, {1, 2}, {2.6e14, 5e14}));
    EXPECT_EQ(texts(elements(huge, "text", "font-size=\"9\" fill=\"#1a202c\"")),
              (std::vector<std::string>{"500.00Tm", "260.00Tm"}));
}

TEST(SankeyBeacon, NothingToDraw) {
    // Here both nodes are targets, so none is left as the hub. The next cases have a target
    // outside the nodes, a node linked only to itself, no nodes, and no weights. Each gives the
    // empty text, not a page with a bare dial.
    EXPECT_EQ(beacon::render(sankey_spec({"A", "B"}, {0, 1}, {1, 0}, {1, 1})), "");
    EXPECT_EQ(beacon::render(sankey_spec({"A", "B", "C"}, {0}, {99}, {1})), "");
    EXPECT_EQ(beacon::render(sankey_spec({"A"}, {0}, {0}, {1})), "");
    EXPECT_EQ(beacon::render(sankey_spec({}, {0}, {1}, {1})), "");
    EXPECT_EQ(beacon::render(sankey_spec({"A", "B"}, {0}, {1}, {})), "");
}

}  // namespace
