// The deluxe and plasma pages that the deluxe and prism chart themes draw
// for every bubble variant.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bubble_probe.h"
#include "services/plot/statistical/bubble/drawings.h"

namespace bubble = tarn::bubble;
using tarn_test::bubble_spec;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;

namespace {

// Checks the SVG text of the two themed pages, calling each renderer directly with a parsed spec.
// One-point pages pin the exact circles of a bubble, pages of several points pin gradients,
// colours and draw order, and a last test feeds both renderers a NaN and a negative radius.
// `points` supplies the larger requests: x and y both run 0..n-1 and sizes run 1..n, so the
// highest index is the largest bubble. It leaves the JSON object open, so a caller must append the
// closing brace, after further fields if it has some.
std::string points(int n) {
    std::string xs, sizes;
    for (int i = 0; i < n; ++i) {
        xs += (i ? "," : "") + std::to_string(i);
        sizes += (i ? "," : "") + std::to_string(i + 1);
    }
    return R"({"x":[)" + xs + R"(],"y":[)" + xs + R"(],"sizes":[)" + sizes + "]";
}

TEST(BubbleDeluxe, OnePointSphere) {
    // A single point sits in the middle of its padded ranges, hence the centre 468, 243. With one
    // size there is no range to scale over and the radius is the default `min_size`, 4. The label
    // holds a quote, a less-than sign and an ampersand to show that all three are escaped in the
    // attribute.
    const std::string page = bubble::deluxe::render(bubble_spec(R"({"x":[1],"y":[2],"sizes":[3],"labels":["a\"<&"]})"));
    EXPECT_NE(
        page.find(R"(<g data-idx="0" data-y="2.00" data-lbl="a&quot;&lt;&amp;">)"
                  R"~(<circle cx="468" cy="243" r="4.80" fill="#3b82f6" fill-opacity="0.12" filter="url(#irdsf)"/>)~"
                  R"~(<circle cx="468" cy="243" r="4.00" fill="url(#irdrg0)" stroke="#3b82f6" stroke-width="0.8" )~"
                  R"~(stroke-opacity="0.45"/><circle cx="468" cy="243" r="4.00" fill="url(#irdsh0)"/></g>)~"),
        std::string::npos);
    // The definitions stand before the first grid line, the highlight
    // gradient has no focus point.
    EXPECT_LT(page.find("<defs><filter id=\"irdsf\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\">"),
              page.find("<line", page.find("<svg")));
    EXPECT_NE(page.find(R"(<radialGradient id="irdsh0" cx="38%" cy="30%" r="35%"><stop offset="0" )"
                        R"(stop-color="#ffffff" stop-opacity="0.7"/>)"),
              std::string::npos);
}

TEST(BubbleDeluxe, ShadesCycleBySevenOverThePointIndex) {
    const std::string page = bubble::deluxe::render(bubble_spec(points(8) + "}"));
    // Each point has its own pair of gradients, numbered by its index, so eight points need eight
    // of either kind.
    EXPECT_EQ(count(page, "<radialGradient id=\"irdrg"), 8u);
    EXPECT_EQ(count(page, "<radialGradient id=\"irdsh"), 8u);
    for (const char* id : {"irdrg0", "irdrg7"}) {
        const std::size_t at = page.find(std::string("id=\"") + id + "\"");
        // Has to end the test when the id is missing, because `substr` throws for a start past the
        // end of the page.
        ASSERT_NE(at, std::string::npos) << id;
        EXPECT_EQ(page.substr(at, 270).find(R"(<stop offset="0" stop-color="#dbeafe" stop-opacity="0.98"/>)"
                                            R"(<stop offset="0.3" stop-color="#93c5fd" stop-opacity="0.82"/>)"
                                            R"(<stop offset="0.65" stop-color="#3b82f6" stop-opacity="0.55"/>)"
                                            R"(<stop offset="1" stop-color="#0d2a4a" stop-opacity="0.22"/>)"),
                  std::string::npos)
            << id;
    }
    EXPECT_NE(page.find(R"(id="irdrg6" cx="32%" cy="28%" r="72%" fx="32%" fy="28%"><stop offset="0" )"
                        R"(stop-color="#f3e8ff")"),
              std::string::npos);
    // Largest first by default; the smallest first with "asc".
    EXPECT_EQ(column(elements(page, "g", "data-idx"), "data-idx").front(), "7");
    // `points` left the object open, so the sort order can be added before the brace. Size 1
    // belongs to point 0, which is therefore drawn first.
    const std::string asc = bubble::deluxe::render(bubble_spec(points(8) + R"(,"sort_order":"asc"})"));
    EXPECT_EQ(column(elements(asc, "g", "data-idx"), "data-idx").front(), "0");
}

TEST(BubblePlasma, OnePointGlow) {
    // The same centre and base radius 4 as on the deluxe page. The four circles, from the outside
    // in, have 2.2, 1.6, 1.15 and 0.55 times that radius: 8.80, 6.40, 4.60 and 2.20. No label was
    // given, so the group has no `data-lbl` attribute at all.
    const std::string page = bubble::plasma::render(bubble_spec(R"({"x":[1],"y":[2],"sizes":[3]})"));
    EXPECT_NE(page.find(R"(<g data-idx="0" data-y="2.00">)"
                        R"(<circle cx="468" cy="243" r="8.80" fill="none" stroke="#00e5ff" stroke-width="1" )"
                        R"~(stroke-opacity="0.12" filter="url(#plsf)"/>)~"
                        R"(<circle cx="468" cy="243" r="6.40" fill="none" stroke="#00e5ff" stroke-width="1.5" )"
                        R"~(stroke-opacity="0.25" filter="url(#plsf)"/>)~"
                        R"(<circle cx="468" cy="243" r="4.60" fill="#00e5ff" fill-opacity="0.06" stroke="#00e5ff" )"
                        R"~(stroke-width="2" stroke-opacity="0.55" filter="url(#plsf)"/>)~"
                        R"(<circle cx="468" cy="243" r="2.20" fill="#00e5ff" fill-opacity="0.9" )"
                        R"~(filter="url(#plscore)"/></g>)~"),
              std::string::npos);
    // The definitions follow the axis titles, once, whatever the points.
    const std::size_t defs = page.find(R"(<defs><filter id="plsf" x="-80%" y="-80%" width="360%" height="360%">)");
    // Without this stop a missing block would pass the next check, as `npos` is greater than every
    // position found.
    ASSERT_NE(defs, std::string::npos);
    // `rfind` takes the last mention of the x axis class, so the block must follow all of them;
    // the check after it places the block before the first bubble, whose circles refer to the
    // filters.
    EXPECT_GT(defs, page.rfind("tw-ax-x"));
    EXPECT_LT(defs, page.find("<g data-idx"));
    EXPECT_NE(page.find(R"(<filter id="plscore" x="-100%" y="-100%" width="400%" height="400%">)"
                        R"(<feGaussianBlur stdDeviation="2.5" result="b"/>)"),
              std::string::npos);
}

TEST(BubblePlasma, ColoursCycleByEightOverThePointIndex) {
    const std::string page = bubble::plasma::render(bubble_spec(points(9) + R"(,"labels":["a"]})"));
    // The filters are shared by all bubbles and do not grow with the points, unlike the gradients
    // of the deluxe page.
    EXPECT_EQ(count(page, "<defs>"), 1u);
    const auto cores = elements(page, "circle", "plscore");
    std::map<std::string, std::string> fill_of;
    const auto groups = elements(page, "g", "data-idx");
    ASSERT_EQ(groups.size(), 9u);
    // Bubbles are drawn largest first, so group k is not point k. Each point has one core circle,
    // in the same order as the groups, and pairing them by position while keying by `data-idx`
    // gives the colour of each point.
    for (std::size_t k = 0; k < groups.size(); ++k) fill_of[groups[k]["data-idx"]] = cores[k]["fill"];
    EXPECT_EQ(fill_of["0"], "#00e5ff");
    EXPECT_EQ(fill_of["7"], "#ff0055");
    // Index 8 wraps round to the first of the eight colours (8 mod 8 = 0), while index 7 still has
    // the last one.
    EXPECT_EQ(fill_of["8"], "#00e5ff");
    // Nine points but one label: points past the end of the list get no attribute, not an empty
    // one.
    EXPECT_EQ(elements(page, "g", "data-lbl").size(), 1u);
}

TEST(BubbleThemePages, NaNValuesAndInvertedSizes) {
    bubble::BubbleSpec s = bubble_spec(R"({"x":[1,2],"y":[1,2],"sizes":[1,2],"min_size":10,"max_size":-10})");
    // Set after parsing, since JSON text cannot carry a NaN. The page must write it as 0.00 and
    // still draw the point.
    s.y[0] = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string (*render)(const bubble::BubbleSpec&);
        const char* smallest_radius;  // of the larger size's innermost circle
    };
    // Point 1 has the larger size and so the radius `max_size`, -10. The deluxe highlight uses it
    // as it is, -10.00; the plasma core takes 0.55 of it, -5.50. Point 0 has radius 10, so neither
    // text can come from it.
    for (const Case& c : {Case{&bubble::deluxe::render, "r=\"-10.00\" fill=\"url(#irdsh1)\""},
                          Case{&bubble::plasma::render, "r=\"-5.50\""}}) {
        const std::string page = c.render(s);
        const auto g0 = elements(page, "g", "data-idx=\"0\"");
        ASSERT_EQ(g0.size(), 1u);
        EXPECT_EQ(g0[0]["data-y"], "0.00");
        // A radius below zero is written with its sign; nothing is clamped.
        EXPECT_NE(page.find(c.smallest_radius), std::string::npos) << c.smallest_radius;
    }
}

}  // namespace
