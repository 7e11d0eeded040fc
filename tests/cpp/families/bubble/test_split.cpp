// The split chart: half-discs of two groups on a grid of categories.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "bubble_probe.h"
#include "services/plot/statistical/bubble/drawings.h"

namespace bubble = tarn::bubble;
using tarn_test::bubble_spec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::hover_json_of;

namespace {

std::string split(const std::string& fields) { return tarn_test::draw(&bubble::split::render, fields); }

// Three columns and three rows at 900 by 500; point 0 holds the largest size.
const std::string GRID =
    R"("x_categories":["a","b","c","a","b","c","a","b","c"],"y_categories":["r","r","r","s","s","s","t","t","t"],)"
    R"("categories":["g","h","g","h","g","h","g","h","g"],"sizes":[286,1,1,1,1,1,1,1,1])";

TEST(BubbleSplit, WorkedExample) {
    const std::string page = split(R"("title":"T",)" + GRID);
    EXPECT_EQ(tarn_test::data_tw(page), "90,50,660,406");
    const auto frame = elements(page, "rect", "stroke=\"#1f2937\"");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0]["x"] + " " + frame[0]["y"] + " " + frame[0]["width"] + " " + frame[0]["height"],
              "90 50 660 406");
    const auto grid = elements(page, "line", "stroke-dasharray=\"4,3\"");
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_EQ(column(grid, "x1"), (std::vector<std::string>{"200.00", "420.00", "640.00", "90", "90", "90"}));
    EXPECT_EQ(column(grid, "y1"), (std::vector<std::string>{"50", "50", "50", "117.67", "253.00", "388.33"}));
    EXPECT_EQ(grid[0]["y2"], "456");
    EXPECT_EQ(grid[3]["x2"], "750");
    const auto key = elements(page, "circle", "fill=\"#e040fb\"");
    // The largest disc (r 56.84) stands under the legend's last entry, whose
    // foot is at 50 + 24 + 20: its centre at 150.84, not over the entry.
    EXPECT_EQ(column(key, "cy"), (std::vector<std::string>{"446.00", "372.21", "298.42", "224.63", "150.84"}));
    EXPECT_EQ(key[4]["r"], "56.84");
    EXPECT_EQ(key[0]["cx"], "816");
    // The key's values in a dark ink: white reads at 2.58 : 1 on its discs.
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "fill=\"#1f2937\"")),
              (std::vector<std::string>{"57", "114", "172", "229", "286"}));
    EXPECT_TRUE(elements(page, "text", "fill=\"#ffffff\"").empty());
    EXPECT_EQ(elements(page, "text", "tw-ttl")[0]["x"], "450");
    // The largest point fills rmax in its cell: a left half in the first group's colour.
    const auto halves = elements(page, "path", "data-idx");
    ASSERT_EQ(halves.size(), 9u);
    EXPECT_EQ(halves[0]["d"], "M200.00,60.83 A56.84,56.84 0 0,0 200.00,174.51 Z");
    EXPECT_EQ(halves[0]["fill"], "#3b5bfd");
    EXPECT_EQ(halves[0]["data-v"], "286.00");
    EXPECT_EQ(halves[0]["stroke-width"], "1.50");
    EXPECT_NE(
        page.find(R"(<path data-idx="1" data-lbl="h" data-v="1.00" d="M420.00,114.31 A3.36,3.36 0 0,1 )"
                  R"(420.00,121.03 Z" fill="#fd5c4b" fill-opacity="0.72" stroke="#111827" stroke-width="1.50"/>)"),
        std::string::npos);
    EXPECT_EQ(hover_json_of(page), "[]");
}

TEST(BubbleSplit, LegendOfSplitCategories) {
    struct Case {
        std::string categories;
        std::vector<std::string> legend_fills;
        std::vector<std::string> half_fills;
    };
    for (const Case& c :
         {Case{R"(["one","one","one"])", {"#3b5bfd"}, {"#3b5bfd", "#3b5bfd", "#3b5bfd"}},
          Case{R"(["x","y","z"])", {"#3b5bfd", "#fd5c4b", "#fd5c4b"}, {"#3b5bfd", "#fd5c4b", "#fd5c4b"}}}) {
        const std::string page =
            split(R"("x_categories":["a","a","b"],"y_categories":["r","r","r"],"sizes":[1,2,3],"categories":)" +
                  c.categories);
        EXPECT_EQ(column(elements(page, "circle", "r=\"7\""), "fill"), c.legend_fills) << c.categories;
        EXPECT_EQ(column(elements(page, "path", "data-idx"), "fill"), c.half_fills) << c.categories;
    }
}

TEST(BubbleSplit, UntitledLayout) {
    const std::string page = split(GRID);
    EXPECT_TRUE(elements(page, "text", "tw-ttl").empty());
    EXPECT_EQ(tarn_test::data_tw(page), "90,20,660,436");
    EXPECT_EQ(elements(page, "text", "font-weight=\"700\" fill=\"#374151\"")[0]["y"], "16");
    EXPECT_EQ(elements(page, "circle", "r=\"7\"")[0]["cy"], "34");
    // Under the legend's foot (20 + 24 + 20) by the largest disc's radius.
    EXPECT_EQ(elements(page, "circle", "fill=\"#e040fb\"").back()["cy"], "125.04");
}

TEST(BubbleSplit, SizesWithoutAPositiveValue) {
    const std::string page = split(
        R"("x_categories":["a","b","c"],"y_categories":["r","r","r"],"categories":["g","g","g"],"sizes":[0,-4,0])");
    for (const auto& h : elements(page, "path", "data-idx")) EXPECT_NE(h["d"].find(" A1.50,1.50 "), std::string::npos);
    EXPECT_EQ(column(elements(page, "path", "data-idx"), "data-v"),
              (std::vector<std::string>{"0.00", "-4.00", "0.00"}));
    // The key keeps to the scale of the sizes (none above zero here): a key
    // from 1 up drew its discs tens of thousands of times the bubbles' size.
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "fill=\"#1f2937\"")),
              (std::vector<std::string>{"2.0e-10", "4.0e-10", "6.0e-10", "8.0e-10", "1.0e-9"}));
    for (const auto& key : elements(page, "circle", "fill=\"#e040fb\""))
        EXPECT_LT(std::stod(key["r"]), 1000.0) << key["r"];

    bubble::BubbleSpec nan =
        bubble_spec(R"({"x_categories":["a"],"y_categories":["r"],"categories":["g"],"sizes":[1]})");
    nan.sizes[0] = std::numeric_limits<double>::quiet_NaN();
    const auto half = elements(bubble::split::render(nan), "path", "data-idx")[0];
    EXPECT_EQ(half["data-v"], "0.00");
    EXPECT_NE(half["d"].find(" A1.50,1.50 "), std::string::npos);
}

TEST(BubbleSplit, NarrowPictureGivesTheSmallestRadii) {
    const std::string page = split(R"("width":200,)" + GRID);
    for (const auto& h : elements(page, "path", "data-idx")) EXPECT_NE(h["d"].find(" A1.50,1.50 "), std::string::npos);
    for (const auto& k : elements(page, "circle", "fill=\"#e040fb\"")) EXPECT_EQ(k["r"], "2.00");
}

TEST(BubbleSplit, ListsAndTexts) {
    // n is the shortest list; a category first met at or past n has no column.
    const std::string page =
        split(R"("x_categories":["a&b","a&b","late"],"y_categories":["<r>","'s'"],"categories":["\"q\"","\"q\"","z"],)"
              R"("sizes":[1,2,3,4],"hover_json":"[{\"title\":\"h\"}]")");
    EXPECT_EQ(elements(page, "path", "data-idx").size(), 2u);
    EXPECT_EQ(elements(page, "line", "stroke-dasharray").size(), 3u);  // one column, two rows
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "font-size=\"11\" fill=\"#374151\"")),
              (std::vector<std::string>{"a&amp;b", "&lt;r&gt;", "&#39;s&#39;", "&quot;q&quot;"}));
    EXPECT_EQ(elements(page, "path", "data-idx")[0]["data-lbl"], "&quot;q&quot;");
    EXPECT_EQ(hover_json_of(page), R"([{"title":"h","kv":[]}])");
    EXPECT_EQ(split(R"("x_categories":["a"],"y_categories":["r"],"categories":["g"],"sizes":[])"), "");
    EXPECT_EQ(split(R"("x_categories":["a"],"categories":["g"],"sizes":[1])"), "");
}

}  // namespace
