// The radial-rows chart: a half ring per category, normal and record bubbles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubble_probe.h"
#include "services/plot/statistical/bubble/drawings.h"

namespace bubble = tarn::bubble;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::hover_json_of;

namespace {

using tarn_test::bubbles;

std::string rows(const std::string& fields) { return tarn_test::draw(&bubble::radial_rows::render, fields); }

TEST(BubbleRadialRows, DefaultGeometry) {
    const std::string page = rows(R"("x":[0,10,20],"sizes":[1,2,3],"categories":["a","b","c"])");
    EXPECT_NE(page.find(R"(<line x1="174.00" y1="34.00" x2="174.00" y2="478.00" stroke="#cbd5e1" stroke-width="1"/>)"),
              std::string::npos);
    // The frame arcs: the outer half ring (R 222) and the inner one (0.09 R).
    EXPECT_NE(page.find(R"(<g fill="none" stroke="#94a3b8" stroke-width="1.4"><path fill="none" )"
                        R"(d="M174.00,34.00 A222.00,222.00 0 0,1 396.00,256.00 A222.00,222.00 0 0,1 174.00,478.00"/>)"
                        R"(<path fill="none" d="M174.00,236.02 A19.98,19.98 0 0,1 193.98,256.00 A19.98,19.98 0 0,1 )"
                        R"(174.00,275.98"/></g>)"),
              std::string::npos);
    // Three rows: the first and last on the outer ring, the middle one on the
    // smallest ring (0.02 R).
    const auto ring_paths = elements(page.substr(0, page.find("stroke=\"#eef1f6\"")), "path");
    EXPECT_EQ(column(ring_paths, "d")[1],
              "M174.00,251.56 A4.44,4.44 0 0,1 178.44,256.00 A4.44,4.44 0 0,1 174.00,260.44");
    // Numeric columns: 31 spokes, labels at columns 0, 3, ..., 30.
    EXPECT_EQ(elements(page, "line").size(), 1u + 31u + 3u);
    const auto labels = elements(page, "text", "transform");
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels[0].text, "0");
    EXPECT_EQ(labels[1].text, "2");  // 3 × 20 / 30
    EXPECT_EQ(labels[10].text, "20");
    EXPECT_EQ(labels[0]["x"] + " " + labels[0]["y"] + " " + labels[0]["transform"],
              "174.00 25.00 rotate(-90.00 174.00 25.00)");
    // Keys: the size legend and the colour legend.
    const auto size_text = elements(page, "text", "font-size=\"8.5\"");
    EXPECT_EQ(size_text[0]["x"] + "," + size_text[0]["y"] + "," + size_text[0].text, "750,402,SIZE");
    const auto key = elements(page, "circle", "stroke-opacity=\"0.7\"");
    EXPECT_EQ(column(key, "cx"), (std::vector<std::string>{"750", "784", "818"}));
    EXPECT_EQ(column(key, "cy"), (std::vector<std::string>{"412", "394", "376"}));
    EXPECT_EQ(column(key, "r"), (std::vector<std::string>{"4.00", "22.00", "40.00"}));
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "y=\"428\"")), (std::vector<std::string>{"4", "22", "40"}));
    EXPECT_EQ(column(elements(page, "circle", "r=\"5\""), "cy"), (std::vector<std::string>{"442", "442"}));
    EXPECT_EQ(column(elements(page, "circle", "r=\"5\""), "fill"), (std::vector<std::string>{"#94a3b8", "#e03131"}));
    // Row labels: tick, dot and name; font size 0.82 × row step (222) capped at 9.
    const auto names = elements(page, "text", "x=\"140.00\"");
    EXPECT_EQ(tarn_test::texts(names), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(column(names, "y"), (std::vector<std::string>{"37.00", "259.00", "481.00"}));
    EXPECT_EQ(names[0]["font-size"], "9.00");
    EXPECT_EQ(elements(page, "text", "letter-spacing=\"2\"").size(), 1u);  // even for an empty title
    EXPECT_EQ(tarn_test::data_tw(page), "");                               // no plot rectangle on the root
}

TEST(BubbleRadialRows, BubblesOnTheirRings) {
    const std::string page =
        rows(R"("x":[0,5,10],"sizes":[-2,4,-6],"categories":["a","a","a"],"min_size":10,"max_size":2)");
    const auto marks = bubbles(page);
    ASSERT_EQ(marks.size(), 3u);
    // One row: at the top, ring radius R; angles from x, top to bottom.
    EXPECT_EQ(marks[0]["cx"] + " " + marks[0]["cy"], "174.00 34.00");
    EXPECT_EQ(marks[1]["cx"] + " " + marks[1]["cy"], "396.00 256.00");
    EXPECT_EQ(marks[2]["cx"] + " " + marks[2]["cy"], "174.00 478.00");
    // Radii fall as sizes grow when min_size is above max_size.
    EXPECT_EQ(column(marks, "r"), (std::vector<std::string>{"10.00", "6.00", "2.00"}));
    EXPECT_EQ(elements(page, "text", "x=\"140.00\"")[0]["font-size"], "5.50");
}

TEST(BubbleRadialRows, CategoryColumns) {
    const std::string page =
        rows(R"("x":[9,9,9],"sizes":[1,1,1],"categories":["a","b","a"],"x_categories":["p<","q","p<","never"])");
    // One spoke per column, every column labelled with its escaped name.
    EXPECT_EQ(elements(page, "line").size(), 1u + 2u + 2u);
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "transform")), (std::vector<std::string>{"p&lt;", "q"}));
    // Two rows share the outer ring; column q is at the bottom end.
    const auto marks = bubbles(page);
    EXPECT_EQ(marks[1]["cx"] + " " + marks[1]["cy"], "174.00 478.00");
    EXPECT_EQ(marks[0]["cx"] + " " + marks[0]["cy"], "174.00 34.00");
    EXPECT_NE(hover_json_of(page).find(R"(["Column","q"])"), std::string::npos);

    // A single column: every bubble at the top of its ring.
    const auto single = bubbles(rows(R"("x":[1,2],"sizes":[1,1],"categories":["a","a"],"x_categories":["k","k"])"));
    EXPECT_EQ(single[1]["cx"] + " " + single[1]["cy"], "174.00 34.00");
    // Fewer x categories than points: numeric columns.
    EXPECT_EQ(elements(rows(R"("x":[1,2],"sizes":[1,1],"categories":["a","a"],"x_categories":["k"])"), "line").size(),
              1u + 31u + 1u);
}

TEST(BubbleRadialRows, RecordsAndTooltips) {
    const std::string page =
        rows(R"("x":[2.5,3.5,0],"sizes":[-0.04,1,2],"categories":["a","b","c"],"labels":["","Named"],)"
             R"("color_values":[0.5,0.49])");
    const auto marks = bubbles(page);
    EXPECT_EQ(marks[0]["fill"], "#e03131");
    EXPECT_EQ(marks[0]["fill-opacity"], "0.92");
    EXPECT_EQ(marks[0]["stroke-width"], "1.4");
    EXPECT_EQ(marks[1]["fill"], "#94a3b8");
    EXPECT_EQ(marks[1]["fill-opacity"], "0.62");
    EXPECT_FALSE(marks[1].has("stroke"));
    EXPECT_EQ(marks[2]["fill"], "#94a3b8");  // past the colour values
    EXPECT_EQ(hover_json_of(page),
              R"([{"title":"a","kv":[["Row","a"],["Position","2"],["Size","-0.0"],["Record","yes"]]},)"
              R"({"title":"Named","kv":[["Row","b"],["Position","4"],["Size","1.0"]]},)"
              R"({"title":"c","kv":[["Row","c"],["Position","0"],["Size","2.0"]]}])");
}

TEST(BubbleRadialRows, ColoursAndSizes) {
    struct Case {
        std::string options;
        std::string normal, record;
    };
    for (const Case& c : {Case{R"("color_low":6516474,"color_high":16007006)", "#94a3b8", "#e03131"},
                          Case{R"("color_low":255,"color_high":65280)", "#0000ff", "#00ff00"}}) {
        const auto marks =
            bubbles(rows(R"("x":[1,2],"sizes":[1,2],"categories":["a","a"],"color_values":[0,1],)" + c.options));
        EXPECT_EQ(marks[0]["fill"], c.normal) << c.options;
        EXPECT_EQ(marks[1]["fill"], c.record) << c.options;
    }
    // A narrow picture: R = W − 210, never below 10.
    EXPECT_NE(rows(R"("width":300,"x":[1],"sizes":[1],"categories":["a"])").find(" A90.00,90.00 "), std::string::npos);
    EXPECT_NE(rows(R"("width":100,"x":[1],"sizes":[1],"categories":["a"])").find(" A10.00,10.00 "), std::string::npos);
    EXPECT_EQ(rows(R"("x":[1],"sizes":[1])"), "");
    EXPECT_EQ(rows(R"("x":[],"sizes":[1],"categories":["a"])"), "");
}

}  // namespace
