#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/common/svg_legend.h"

namespace common = tarn::common;

namespace {

TEST(SvgLegend, EmptyLabelWritesNothing) {
    std::string out;
    common::svg_legend_item(out, 0, "", 0x636efa, 10, 20, 14);
    EXPECT_EQ(out, "");
}

TEST(SvgLegend, EntryForm) {
    std::string out;
    common::svg_legend_item(out, 2, "A<B", 0x636efa, 764, 44, 14);
    EXPECT_EQ(out,
              "<g data-legend=\"1\" tabindex=\"0\" role=\"button\" aria-label=\"A&lt;B\" "
              "data-series=\"2\"><rect x=\"764\" y=\"44\" width=\"12\" height=\"12\" rx=\"2\" "
              "fill=\"#636efa\"/><text x=\"780\" y=\"54\" font-family=\"Arial,sans-serif\" "
              "font-size=\"10\" fill=\"#374151\">A&lt;B</text></g>");
}

TEST(SvgLegend, HighColourBitsIgnored) {
    std::string out;
    common::svg_legend_item(out, 0, "x", 0x1FF0000u, 0, 0, 14);
    EXPECT_NE(out.find("fill=\"#ff0000\""), std::string::npos);
}

struct CutCase {
    std::string label;
    std::string shown;
};

class LegendCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(LegendCut, CutOnCharacterBoundaryWithoutEllipsis) {
    std::string out;
    common::svg_legend_item(out, 0, GetParam().label, 0, 0, 0, 14);
    EXPECT_NE(out.find("aria-label=\"" + GetParam().shown + "\""), std::string::npos);
    EXPECT_NE(out.find(">" + GetParam().shown + "</text>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, LegendCut,
                         ::testing::Values(
                             // 13 ASCII bytes, then a two-byte character over bytes 14 and 15.
                             CutCase{std::string(13, 'a') + "\xC3\xA9" + std::string(6, 'b'), std::string(13, 'a')},
                             CutCase{std::string(17, 'q'), std::string(14, 'q')},
                             CutCase{std::string(14, 'z'), std::string(14, 'z')}));

// A legend of `count` names in a room of 100 px down from y 40, 22 apart.
std::string column_of(std::size_t count, double right) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back("Series " + std::to_string(i + 1));
    const common::LegendRoom room{600, 40, right, 140, 22, 14};
    std::string out;
    common::svg_legend_column(
        out, count, room, [&](std::size_t i) { return std::string_view(names[i]); },
        [](std::size_t) { return 0x636efau; });
    return out;
}

TEST(SvgLegendColumn, AColumnThatFitsIsWrittenEntryByEntry) {
    std::string want;
    for (int i = 0; i < 4; ++i)
        common::svg_legend_item(want, i, "Series " + std::to_string(i + 1), 0x636efa, 600, 40 + 22 * i, 14);
    EXPECT_EQ(column_of(4, 740), want);
}

TEST(SvgLegendColumn, AColumnThatWouldPassItsFootStandsInColumnsWithinItsRoom) {
    // 12 entries in 100 px: 7 rows 14 apart would hold them in 2 columns of
    // 50 px, which then need 6 rows each.
    const std::string out = column_of(12, 700);
    EXPECT_NE(out.find("<rect x=\"600\" y=\"40\""), std::string::npos);
    EXPECT_NE(out.find("<rect x=\"600\" y=\"110\""), std::string::npos);
    EXPECT_NE(out.find("<rect x=\"650\" y=\"40\""), std::string::npos);
    EXPECT_EQ(out.find("y=\"124\""), std::string::npos);
    // 30 px of room beside each swatch: "Series 12" shortened, whole in its
    // tooltip and label.
    EXPECT_NE(out.find("aria-label=\"Series 12\" data-series=\"11\"><title>Series 12</title><rect x=\"650\""),
              std::string::npos);
    EXPECT_NE(out.find(">Ser&#8230;</text>"), std::string::npos);
}

TEST(SvgLegendColumn, AColumnTooNarrowForALetterKeepsItsSwatchesAndTooltips) {
    const std::string out = column_of(40, 700);
    EXPECT_EQ(out.find("<text"), std::string::npos);
    EXPECT_NE(out.find("<title>Series 40</title>"), std::string::npos);
}

struct FitCase {
    std::string label;
    std::size_t bytes;
    double room;
    std::string name;
    bool cut;
};

class LegendNameFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LegendNameFit, ShortenedUntilItAndAnEllipsisFit) {
    const FitCase& c = GetParam();
    const common::FittedName f = common::fit_legend_name(c.label, c.bytes, c.room, 10);
    EXPECT_EQ(std::string(f.name), c.name);
    EXPECT_EQ(f.cut, c.cut);
}

INSTANTIATE_TEST_SUITE_P(Table, LegendNameFit,
                         ::testing::Values(FitCase{"North", 14, 200, "North", false},
                                           FitCase{std::string(20, 'q'), 14, 400, std::string(14, 'q'), true},
                                           FitCase{"Series 12", 14, 50, "Series 12", false},
                                           FitCase{"Series 12", 14, 40, "Serie", true},
                                           FitCase{"Series 12", 14, 5, "", true}, FitCase{"", 14, 50, "", false}));

// A name written whole where it fits its room, else shortened to it with an
// ellipsis and its whole text (escaped) as its tooltip.
TEST(LegendNameFit, NameWithinItsRoom) {
    struct Case {
        std::string name;
        double room;
        std::string written;
    };
    for (const Case& c : {Case{"Series 12", 50, "Series 12"}, Case{"a<b", 50, "a&lt;b"},
                          Case{"Series 12", 40, "Serie&#8230;<title>Series 12</title>"},
                          Case{"Series 12", 5, "&#8230;<title>Series 12</title>"}, Case{"", 0, ""}}) {
        std::string out;
        common::put_name_within(out, c.name, c.room, 10);
        EXPECT_EQ(out, c.written) << c.name << " " << c.room;
    }
}

// Entries of 10 + 6 a byte, 10 apart, from 0 to 100.
common::RowKey key_of(std::vector<std::string_view> names, std::size_t rows_most) {
    std::vector<common::RowKeyEntry> entries;
    for (std::string_view n : names) entries.push_back({0, 0, n, n});
    return common::row_key(std::move(entries), {0, 100, 10, 6, 10, rows_most});
}

TEST(RowKey, OneRowThatFitsStandsAsWritten) {
    const common::RowKey k = key_of({"abc", "defg"}, 1);
    EXPECT_EQ(k.rows, 1u);
    EXPECT_DOUBLE_EQ(k.at[1].x, 38);
    EXPECT_EQ(k.at[1].name, "defg");
}

TEST(RowKey, ARowThatWouldPassTheEdgeBreaksAndCutsNamesToARow) {
    // A row holds 15 bytes of name: the long one keeps 14 and an ellipsis.
    const common::RowKey k = key_of({"abc", std::string_view("0123456789abcdefghij"), "xy"}, 4);
    // It takes a row of its own, the next name the row after.
    EXPECT_EQ(k.rows, 3u);
    EXPECT_EQ(k.at[1].name, "0123456789abcd");
    EXPECT_EQ(k.at[1].row, 1u);
    EXPECT_DOUBLE_EQ(k.at[1].x, 0);
    EXPECT_EQ(k.at[2].row, 2u);
}

TEST(RowKey, MoreRowsThanItsRoomMakeAGridOfCells) {
    // Twelve names of 10 bytes: one a row, but two rows at most: 6 cells of
    // 16.67 px, too narrow for a letter, so each shows its ellipsis alone.
    const common::RowKey k = key_of(std::vector<std::string_view>(12, "abcdefghij"), 2);
    EXPECT_EQ(k.rows, 2u);
    EXPECT_EQ(k.at[7].row, 1u);
    EXPECT_NEAR(k.at[7].x, 100.0 / 6, 1e-9);
    EXPECT_EQ(k.at[7].name, "");
    EXPECT_EQ(k.at[7].whole, "abcdefghij");
}

TEST(RowKey, ANameShowsItsEllipsisAndTooltipOnlyWhereCut) {
    struct Case {
        std::string_view name, whole, written;
    };
    for (const Case& c : {Case{"Fix 2", "Fix 2", "Fix 2"}, Case{"A&B", "A&B", "A&amp;B"},
                          Case{"Cat\xc3\xa9", "Cat\xc3\xa9gorie <4>", "Cat\xc3\xa9&#8230;<title>Cat\xc3\xa9gorie &lt;4&gt;</title>"},
                          Case{"", "abc", "&#8230;<title>abc</title>"}}) {
        std::string out;
        common::put_row_key_name(out, {0, 0, c.name, c.whole});
        EXPECT_EQ(out, c.written) << c.whole;
    }
}

}  // namespace
