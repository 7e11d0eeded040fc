// The rose chart on its worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/pie/nightingale.h"
#include "support/page_probe.h"

namespace pie = tarn::pie;
using tarn_test::elements;
using tarn_test::texts;

namespace {

pie::PieSpec rose(std::vector<double> values, std::vector<std::string> labels) {
    pie::PieSpec s;
    s.variant = pie::PieVariant::Nightingale;
    s.values = std::move(values);
    s.labels = std::move(labels);
    s.gridlines = true;
    return s;
}

TEST(Nightingale, WorkedExample) {
    const std::string svg = pie::nightingale::render(rose({4, 2}, {"A", "B"}));
    const auto rings = elements(svg, "circle");
    ASSERT_EQ(rings.size(), 5u);
    EXPECT_EQ(rings[4]["cx"] + " " + rings[4]["cy"] + " " + rings[4]["r"], "360.00 220.00 164.00");
    EXPECT_EQ(rings[0]["r"], "32.80");
    const auto ring_labels = elements(svg, "text", "class=\"tw-gl\"");
    EXPECT_EQ(ring_labels[4]["x"] + " " + ring_labels[4]["y"] + " " + ring_labels[4].text, "364.00 54.00 4.00");
    EXPECT_EQ(ring_labels[0]["y"] + " " + ring_labels[0].text, "185.20 0.80");
    const auto sectors = elements(svg, "path", "data-idx");
    ASSERT_EQ(sectors.size(), 2u);
    EXPECT_EQ(sectors[0]["d"], "M360.00,220.00 L360.00,56.00 A164.00,164.00 0 0,1 360.00,384.00 Z");
    EXPECT_EQ(sectors[0]["fill"], "#636efa");
    EXPECT_EQ(sectors[1]["d"], "M360.00,220.00 L360.00,302.00 A82.00,82.00 0 0,1 360.00,138.00 Z");
    EXPECT_EQ(sectors[1]["fill"], "#ef553b");
    const auto names = elements(svg, "text", "font-size=\"11\"");
    // The longest wedge's value stands where its name would: the name moves
    // outward along its ray past it; the shorter wedge's name keeps the ring.
    EXPECT_EQ(names[0]["x"] + "," + names[0]["y"] + " " + names[0].text, "555.00,223.00 A");
    EXPECT_EQ(names[1]["x"] + "," + names[1]["y"] + " " + names[1].text, "180.00,223.00 B");
    const auto vals = elements(svg, "text", "class=\"tw-val\"");
    EXPECT_EQ(vals[0]["x"] + "," + vals[0]["y"] + " " + vals[0].text, "536.00,223.00 4.00");
    EXPECT_EQ(vals[1]["x"] + "," + vals[1]["y"] + " " + vals[1].text, "266.00,223.00 2.00");
}

struct SizeCase {
    std::string title;
    std::int32_t width, height;
    const char* outer_ring;  // cx cy r of the fifth ring
    const char* first_ring;
};

class NightingaleSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(NightingaleSize, CentreAndRadius) {
    auto s = rose({1}, {"a"});
    s.title = GetParam().title;
    s.width = GetParam().width;
    s.height = GetParam().height;
    const auto rings = elements(pie::nightingale::render(s), "circle");
    EXPECT_EQ(rings[4]["cx"] + " " + rings[4]["cy"] + " " + rings[4]["r"], GetParam().outer_ring);
    EXPECT_EQ(rings[0]["r"], GetParam().first_ring);
}

INSTANTIATE_TEST_SUITE_P(Pictures, NightingaleSize,
                         ::testing::Values(SizeCase{"T", 400, 300, "200.00 165.00 85.00", "17.00"},
                                           // Drawn smaller than its floor so that the name
                                           // and value below it stay inside the picture.
                                           SizeCase{"", 100, 100, "50.00 50.00 19.00", "3.80"}));

TEST(Nightingale, EdgeValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string svg = pie::nightingale::render(rose({3, nan, -1, 0}, {"a", "b", "c", "d"}));
    const auto sectors = elements(svg, "path", "data-idx");
    EXPECT_EQ(tarn_test::column(sectors, "data-v"), (std::vector<std::string>{"3.00", "0.00", "-1.00", "0.00"}));
    EXPECT_EQ(sectors[1]["d"], "M360.00,220.00 L0.00,0.00 A0.00,0.00 0 0,1 0.00,0.00 Z");
    EXPECT_NE(sectors[2]["d"].find("A0.00,0.00"), std::string::npos);
    const auto vals = elements(svg, "text", "class=\"tw-val\"");
    EXPECT_EQ(vals[1]["x"] + "," + vals[1]["y"], "0.00,0.00");
    // All values zero or negative: the scale is 1e-9 and every ring reads 0.00.
    const std::string flat = pie::nightingale::render(rose({0, -2}, {"a", "b"}));
    for (const auto& t : elements(flat, "text", "class=\"tw-gl\"")) EXPECT_EQ(t.text, "0.00");
}

TEST(Nightingale, OneSectorIsAWholeTurnInTwoHalves) {
    const auto sector = elements(pie::nightingale::render(rose({5}, {"solo"})), "path").at(0);
    EXPECT_EQ(sector["d"], "M360.00,220.00 L360.00,56.00 A164.00,164.00 0 0,1 360.00,384.00 "
                           "A164.00,164.00 0 0,1 360.00,56.00 Z");
    const auto name = elements(pie::nightingale::render(rose({5}, {"solo"})), "text", "font-size=\"11\"").at(0);
    EXPECT_EQ(name["x"] + "," + name["y"], "360.00,412.00");  // below the centre, past its value
}

TEST(Nightingale, OptionsAndLabels) {
    auto s = rose({1, 2, 3, 4, 5}, {"a&b", "0123456789\xc3\xa9", "c", "d", "e"});
    s.palette = {0x112233, 0x445566, 0x778899};
    s.gridlines = false;
    s.show_pct = false;
    s.sort_order = "desc";
    const std::string svg = pie::nightingale::render(s);
    // The five rings and their five values hidden, the values on a halo
    // over a wedge with the halo's style and the hiding in one attribute.
    EXPECT_EQ(tarn_test::count(svg, R"(display:none")"), 10u);
    EXPECT_EQ(tarn_test::count(svg, R"(style=")"), 10u);
    EXPECT_TRUE(elements(svg, "text", "tw-val").empty());
    const auto sectors = elements(svg, "path", "data-idx");
    EXPECT_EQ(tarn_test::column(sectors, "fill"),
              (std::vector<std::string>{"#112233", "#445566", "#778899", "#112233", "#445566"}));
    EXPECT_EQ(sectors[0]["data-v"], "5.00");  // the largest first, at twelve o'clock
    EXPECT_EQ(sectors[3]["data-lbl"], "0123456789\xc3\xa9");
    const auto names = texts(elements(svg, "text", "font-size=\"11\""));
    EXPECT_EQ(names[3], "0123456789");
    EXPECT_EQ(names[4], "a&amp;b");
    EXPECT_EQ(pie::nightingale::render(rose({1, 2}, {})), "");
    EXPECT_EQ(elements(pie::nightingale::render(rose({1, 2, 3, 4, 5}, {"a", "b", "c"})), "path").size(), 3u);
}

// Names round a rose too crowded to stand apart are left to the page's
// fitting (the script after the picture names them); a rose whose names
// stand apart carries neither.
TEST(Nightingale, CrowdedNamesAreFittedByThePage) {
    for (const std::size_t n : {12u, 200u}) {
        std::vector<double> values(n);
        std::vector<std::string> labels(n);
        for (std::size_t i = 0; i < n; ++i) {
            values[i] = static_cast<double>(1 + i % 7);
            labels[i] = "C" + std::to_string(1000 + i);
        }
        const std::string page = pie::nightingale::render(rose(values, labels));
        const std::size_t fitted = elements(page, "text", "class=\"tw-nm\"").size();
        SCOPED_TRACE(n);
        EXPECT_EQ(fitted, n == 200 ? n : 0u);
        EXPECT_EQ(page.find(R"(data-tw-names=".tw-nm")") != std::string::npos, n == 200);
        EXPECT_EQ(page.find("data-tw-names"), n == 200 ? page.find("</svg>") + 14 : std::string::npos);
    }
}

// A short wedge's value between long ones stands over their fill: it is
// written on a halo of the card; the long wedges' values, past every tip,
// on the card itself.
TEST(Nightingale, ValueOverANeighbouringWedgeStandsOnAHalo) {
    std::vector<double> values(24, 10.0);
    values[1] = 1;
    std::vector<std::string> labels;
    for (char c = 'a'; c < 'a' + 24; ++c) labels.emplace_back(1, c);
    auto s = rose(values, labels);
    s.show_pct = true;
    const auto vals = elements(pie::nightingale::render(s), "text", "class=\"tw-val\"");
    ASSERT_EQ(vals.size(), 24u);
    std::vector<std::string> halos(24, "<missing>");
    halos[1] = "#ffffff";
    EXPECT_EQ(tarn_test::column(vals, "stroke"), halos);
    EXPECT_EQ(vals[1]["paint-order"], "stroke");
}

}  // namespace
