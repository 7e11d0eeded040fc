// The sparkline page: card grid and picture size, card texts and lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/line/line_probe.h"

using tarn_test::column;
using tarn_test::elements;
using tarn_test::line_page;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// The width of 716 fits three cards of 220 with four gaps of 14, so a single card still gets a
// grid of three columns. The height is 42 + 60 + 14 = 116. The three texts are the page title,
// centred at 716 / 2, then the card's name and its last value.
TEST(LineSparkline, SingleCardFromValues) {
    const std::string page = line_page(R"({"variant":"sparkline","title":"Sales","values":[12,19,15,22,28,24]})");
    const auto root = elements(page, "svg", "role=\"group\"");
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root[0]["width"], "716");
    EXPECT_EQ(root[0]["height"], "116");
    EXPECT_FALSE(root[0].has("data-tw"));
    const auto all = texts(elements(page, "text"));
    EXPECT_EQ(all, (Strings{"Sales", "Sales", "24.00"}));
    EXPECT_EQ(elements(page, "text")[0]["x"], "358");
    const auto card = elements(page, "rect", "rx=\"4\"");
    EXPECT_EQ((Strings{card[0]["x"], card[0]["y"], card[0]["width"], card[0]["height"]}),
              (Strings{"14", "42", "220", "60"}));
    const auto line = elements(page, "polyline");
    // The line is scaled to its own lowest and highest value, not to zero: 12 sits at 96 and 28 at
    // 60. The value 19 gives 96 - 36 * 7 / 16 = 80.25, written as 80. In x the line keeps 6 inside
    // the card on both sides, from 20 to 228.
    EXPECT_EQ(line[0]["points"], "20,96 61,80 103,89 144,73 186,60 228,69");
    EXPECT_EQ(line[0]["stroke-width"], "2.00");
}

// The last text of the page is the card's last value. Small non-zero values switch to an exponent
// with two decimals, for negative numbers too, while an exact zero stays 0.00.
TEST(LineSparkline, ALastValueFarBelowAUnitReadsAsItself) {
    for (const auto& [values, last] : std::vector<std::pair<std::string, std::string>>{
             {"[1e-9,3e-9,2.5e-8]", "2.50e-8"}, {"[0.5,-0.004]", "-4.00e-3"}, {"[3,0]", "0.00"}}) {
        const auto all = texts(elements(line_page(R"({"variant":"sparkline","title":"s","values":)" + values + "}"), "text"));
        ASSERT_FALSE(all.empty()) << values;
        EXPECT_EQ(all.back(), last) << values;
    }
}

// Five cards in two columns need three rows: 42 + 3 * 60 + 2 * 14 + 14 = 264. A column count of 0
// acts as one column, which gives five rows and a height of 412. A cell of 50 by 20 is raised to
// 80 by 40, as the width of 484 and the height of 96 show.
TEST(LineSparkline, Grid) {
    struct Case {
        std::string extra;
        std::string width;
        std::string height;
        std::string card_w;
    };
    const std::string five = R"("series":[[1,2],[1,2],[1,2],[1,2],[1,2]])";
    for (const Case& c :
         {Case{R"(,"spark_cols":2)", "482", "264", "220"}, Case{R"(,"spark_cols":0)", "248", "412", "220"},
          Case{R"(,"spark_cell_w":50,"spark_cell_h":20,"spark_cols":5)", "484", "96", "80"}}) {
        const std::string page = line_page(R"({"variant":"sparkline",)" + five + c.extra + "}");
        const auto root = elements(page, "svg", "role=\"group\"")[0];
        EXPECT_EQ(root["width"], c.width) << c.extra;
        EXPECT_EQ(root["height"], c.height) << c.extra;
        EXPECT_EQ(elements(page, "rect", "rx=\"4\"")[0]["width"], c.card_w) << c.extra;
    }
    const auto cards = elements(line_page(R"({"variant":"sparkline",)" + five + R"(,"spark_cols":2})"), "rect", "rx");
    // The fifth card opens the third row, so its y is 42 + 2 * (60 + 14) = 190.
    EXPECT_EQ((Strings{cards[4]["x"], cards[4]["y"]}), (Strings{"14", "190"}));
}

// Series win over values, so the two nines never appear. The card with one value shows its name
// but neither a number nor a line, and the card with an empty name shows only its number.
TEST(LineSparkline, Cards) {
    const std::string page =
        line_page(R"({"variant":"sparkline","series":[[7],[3,3,3],[1,-3.456]],"series_names":["one","","<b>"],)"
                  R"("values":[9,9],"color_hex":16711680,"stroke_width":1.5})");
    EXPECT_EQ(texts(elements(page, "text")), (Strings{"one", "3.00", "&lt;b&gt;", "-3.46"}));
    const auto lines = elements(page, "polyline");
    ASSERT_EQ(lines.size(), 2u);  // a card of one value has no line
    EXPECT_EQ(column(lines, "stroke"), (Strings{"#ff0000", "#ff0000"}));
    // The line belongs to the second card, which starts at 14 + 220 + 14 = 248, and keeps 6 free
    // at both ends. Equal values have a range of zero.
    EXPECT_EQ(lines[0]["points"], "254,96 358,96 462,96");  // flat along the bottom of the line's area
    EXPECT_EQ(lines[0]["stroke-width"], "1.50");
    // Each line carries its values for the page's overlays.
    EXPECT_EQ(column(lines, "data-pts"), (Strings{"3.00,3.00,3.00", "1.00,-3.46"}));
    EXPECT_EQ(line_page(R"({"variant":"sparkline"})"), "");
}

// Two cells of 2147483647 do not fit a 32-bit sum, and the column count is the largest 64-bit
// number. The test pins no coordinates, only that both lines are still written.
TEST(LineSparkline, HugeGridsWrapInsteadOfOverflowing) {
    const std::string page =
        line_page(R"({"variant":"sparkline","series":[[1,2],[3,4]],"spark_cols":18446744073709551615,)"
                  R"("spark_cell_w":2147483647,"spark_cell_h":2147483647})");
    EXPECT_EQ(elements(page, "polyline").size(), 2u);
}

}  // namespace
