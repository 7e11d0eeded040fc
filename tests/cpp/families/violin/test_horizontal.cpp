// The horizontal violin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "families/violin/violin_page_probe.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/violin/horizontal.h"

namespace violin = tarn::violin;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using tarn_test::violin_groups;
using Strings = std::vector<std::string>;

namespace {

// Renders horizontal violins through one helper and checks the resulting markup. The helper turns
// names and value lists into a spec of the horizontal variant; tests that need other settings
// build the spec themselves and change it before rendering. The page then goes through small
// selectors that pick elements by a distinctive piece of their attributes, and the tests compare
// coordinates, texts and attributes as strings. Outline shapes are checked as distances from a
// group's centre line, which the caller has to supply because the path does not state it.
std::string render(const std::vector<std::string>& names, const std::vector<std::vector<double>>& groups) {
    return violin::horizontal::render(violin_groups(names, groups, violin::ViolinVariant::Horizontal));
}

std::vector<tarn_test::Element> outlines(const std::string& page) { return elements(page, "path", "data-idx="); }
std::vector<tarn_test::Element> bars(const std::string& page) { return elements(page, "line", "stroke-linecap="); }
std::vector<tarn_test::Element> labels(const std::string& page) {
    return elements(page, "text", "text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"10\"");
}

// Distances of the outline's lower edge from the centre line.
std::vector<int> lower_edge(const std::string& d, int cy) {
    std::vector<int> out;
    const auto pts = tarn_test::path_points(d);
    // The first half of the points is the lower edge, running left to right, and the rest is the
    // upper edge coming back. Page y grows downwards, so these distances are positive.
    for (std::size_t k = 0; k < pts.size() / 2; ++k) out.push_back(pts[k].y - cy);
    return out;
}

TEST(ViolinHorizontal, NoGroupGivesNoPage) {
    // The counter is compared with its earlier value because other tests in the process may have
    // advanced it; an empty result must not use up an id.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(render({}, {}), "");
    EXPECT_EQ(render({"a"}, {{std::numeric_limits<double>::quiet_NaN()}}), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(ViolinHorizontal, ThreeGroupsAtTheDefaultSize) {
    const std::string page = render({"A", "B", "C"}, {{1, 2, 3}, {2, 3, 4}, {3, 4, 6}});
    const auto ticks = elements(page, "text", "class=\"tw-xt\"");
    // Six ticks divide the 708 pixels from 62 to 770 into fifths, and fractions are cut: 62 +
    // 141.6 becomes 203.
    EXPECT_EQ(column(ticks, "x"), (Strings{"62", "203", "345", "486", "628", "770"}));
    EXPECT_EQ(column(ticks, "y"), Strings(6, "458"));
    // The first tick has no grid line, so there are five lines for six ticks.
    EXPECT_EQ(column(elements(page, "line", "class=\"tw-gl\""), "x1"), (Strings{"203", "345", "486", "628", "770"}));
    EXPECT_EQ(column(bars(page), "y1"), (Strings{"99", "232", "364"}));  // centre lines 112, 245, 377
    EXPECT_EQ(column(elements(page, "circle", "r=\"2.4\""), "cy"), (Strings{"99", "232", "364"}));
    EXPECT_EQ(column(labels(page), "x"), Strings(3, "56"));
    EXPECT_EQ(column(labels(page), "y"), (Strings{"116", "249", "381"}));
    const auto legend = elements(page, "rect", "width=\"12\"");
    EXPECT_EQ(column(legend, "x"), Strings(3, "782"));
    EXPECT_EQ(column(legend, "y"), (Strings{"46", "68", "90"}));
    const auto pts = tarn_test::path_points(outlines(page)[0]["d"]);
    // 33 grid points on each edge, 708 / 32 = 22.125 pixels apart.
    ASSERT_EQ(pts.size(), 66u);
    EXPECT_EQ(pts[0].x, 62);
    EXPECT_EQ(pts[1].x, 84);
    EXPECT_EQ(pts[2].x, 106);
    EXPECT_EQ(pts[32].x, 770);
    EXPECT_EQ(pts[33].x, 770);  // the rightmost grid point, lower then upper
    EXPECT_EQ(pts[65].x, 62);
    const std::vector<int> edge = lower_edge(outlines(page)[0]["d"], 112);
    EXPECT_EQ(*std::max_element(edge.begin(), edge.end()), 55);
}

TEST(ViolinHorizontal, OutlineCarriesOnlyItsName) {
    const std::string page = render({"a<&\"'b"}, {{1, 2, 3}});
    EXPECT_NE(page.find("<path data-idx=\"0\" data-lbl=\"a&lt;&amp;&quot;&#39;b\" d=\"M 62 "), std::string::npos);
    const auto path = outlines(page)[0];
    EXPECT_EQ(path.attrs.size(), 7u);  // data-idx, data-lbl, d, fill, fill-opacity, stroke, stroke-width
    const auto dot = elements(page, "circle", "r=\"2.4\"")[0];
    EXPECT_EQ(dot["data-kv-Median"], "2.00");
    EXPECT_EQ(dot["data-lbl"], "a&lt;&amp;&quot;&#39;b");
    EXPECT_FALSE(dot.has("data-idx"));
    EXPECT_EQ(labels(page)[0].text, "a&lt;&amp;&quot;&#39;b");
}

TEST(ViolinHorizontal, OneGroupFillsThePlot) {
    const std::string page = render({"A"}, {{7}});
    EXPECT_TRUE(elements(page, "rect", "width=\"12\"").empty());
    // The plot is 398 high, so a single group is centred at 46 + 199 = 245.
    EXPECT_EQ(bars(page)[0]["y1"], "204");  // centre 245, H2 167, lifted by 41
    EXPECT_EQ(bars(page)[0]["x1"], bars(page)[0]["x2"]);
    EXPECT_EQ(labels(page)[0]["y"], "249");
    const std::vector<int> edge = lower_edge(outlines(page)[0]["d"], 245);
    // The bandwidth is 1 while the axis spans only 0.16, so the density hardly falls towards the
    // ends and the edge stays within a pixel.
    for (int h : edge) {
        EXPECT_GE(h, 166);
        EXPECT_LE(h, 167);
    }
}

TEST(ViolinHorizontal, RepeatedValuesSpikeOrLieFlat) {
    const std::vector<int> spike = lower_edge(outlines(render({"A"}, {{2, 2, 2}}))[0]["d"], 245);
    // The axis runs from 1.92 to 2.08, which puts grid point 16 exactly on the value 2. Its
    // neighbours are 0.005 away, far outside the reach of a bandwidth of 1e-6.
    for (std::size_t k = 0; k < spike.size(); ++k) EXPECT_EQ(spike[k], k == 16 ? 167 : 0) << k;
    // Here the axis runs from 2.88 to 4.62 in steps of 0.054375. Neither 3 nor 4.5 falls on a grid
    // point, so every density is zero and both outlines collapse onto their centre lines.
    const std::string two = render({"A", "B"}, {{3, 3}, {4.5, 4.5}});
    for (const auto& path : outlines(two)) {
        const auto pts = tarn_test::path_points(path["d"]);
        for (const auto& p : pts) EXPECT_EQ(p.y, pts[0].y);
    }
}

TEST(ViolinHorizontal, ValueAxisAndNumberForms) {
    // The padding is 0.08 on each side, not 8% of the small span 0.2, so the axis goes from 0.12
    // to 0.48 in steps of 0.072.
    const std::string narrow = render({"A"}, {{0.2, 0.3, 0.4}});
    EXPECT_EQ(texts(elements(narrow, "text", "class=\"tw-xt\"")),
              (Strings{"0.12", "0.19", "0.26", "0.34", "0.41", "0.48"}));
    EXPECT_LE(std::abs(std::stoi(elements(narrow, "circle", "r=\"2.4\"")[0]["cx"]) - (62 + 818 / 2)), 1);

    auto spec = violin_groups({"A"}, {{-1.127}}, violin::ViolinVariant::Horizontal);
    // Two-decimal output keeps the sign of a value that rounds to zero, and the tie 0.125 goes
    // away from zero to 0.13.
    spec.fill_opacity_real = -0.004;
    spec.box_stroke_width = 0.125;
    const std::string page = violin::horizontal::render(spec);
    EXPECT_EQ(elements(page, "circle", "r=\"2.4\"")[0]["data-kv-Median"], "-1.13");
    EXPECT_EQ(outlines(page)[0]["fill-opacity"], "-0.00");
    EXPECT_EQ(outlines(page)[0]["stroke-width"], "0.13");
    EXPECT_EQ(column(elements(page, "line", "class=\"tw-gl\""), "style"), Strings(5, "display:none"));
}

TEST(ViolinHorizontal, NamesCutInTheLabelOnly) {
    const std::string eighteen = "abcdefghijklmnopqr";
    // The two-byte letter occupies bytes 14 and 15. A cut after 14 bytes would split it and leave
    // invalid UTF-8, so the visible name stops at 13.
    const std::string split = "abcdefghijklm\xc3\xa9xyz";
    const std::string page = render({eighteen, split}, {{1}, {2}});
    EXPECT_EQ(texts(labels(page)), (Strings{"abcdefghijklmn", "abcdefghijklm"}));
    EXPECT_EQ(column(outlines(page), "data-lbl"), (Strings{eighteen, split}));
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\"")), (Strings{"abcdefghijklmn", "abcdefghijklm"}));
}

TEST(ViolinHorizontal, OrderAndColours) {
    auto spec = violin_groups({"a", "b", "c"}, {{1}, {3}, {2}}, violin::ViolinVariant::Horizontal);
    spec.sort_order = "desc";
    // Colours and indices follow the sorted order, and the third group wraps round to the first
    // colour.
    spec.palette = {0x111111, 0x222222};
    const auto paths = outlines(violin::horizontal::render(spec));
    EXPECT_EQ(column(paths, "data-lbl"), (Strings{"b", "c", "a"}));
    EXPECT_EQ(column(paths, "data-idx"), (Strings{"0", "1", "2"}));
    EXPECT_EQ(column(paths, "fill"), (Strings{"#111111", "#222222", "#111111"}));
}

}  // namespace
