#include <gtest/gtest.h>

#include <cmath>

#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace common = tarn::common;

namespace {

// The width bound, in em at 1 px: capitals 0.67 (W and M 0.94), spaces
// 0.28, small letters, digits and signs 0.55, wide characters 1.
struct WidthCase {
    std::string name;
    double em;
};

class NameWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(NameWidth, BoundFromCharacters) {
    EXPECT_NEAR(common::name_width_bound(GetParam().name, 10), 10 * GetParam().em, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, NameWidth,
                         ::testing::Values(WidthCase{"", 0}, WidthCase{"abc", 1.65}, WidthCase{"A b", 1.5},
                                           WidthCase{"WM", 1.88}, WidthCase{"2024-03-15", 5.5},
                                           WidthCase{"Caf\u00e9", 2.32}, WidthCase{"\u05e9\u05dc", 1.1},
                                           WidthCase{"\U0001F600!", 1.55}, WidthCase{"\u4e2d\u6587", 2.0}));

// Names side by side crowd when one, 3 px apart from the next, is wider
// than the pitch; one name never crowds.
struct AcrossCase {
    std::vector<std::string> names;
    double pitch;
    bool crowd;
};

class NamesAcross : public ::testing::TestWithParam<AcrossCase> {};

TEST_P(NamesAcross, CrowdWhenWiderThanTheirPitch) {
    EXPECT_EQ(common::names_crowd_across(GetParam().names, GetParam().pitch, 10), GetParam().crowd);
}

INSTANTIATE_TEST_SUITE_P(Table, NamesAcross,
                         ::testing::Values(AcrossCase{{"abcdefghij"}, 1, false},            // one name
                                           AcrossCase{{"ab", "abcd"}, 25.0, false},         // 22 + 3 = 25
                                           AcrossCase{{"ab", "abcd"}, 24.9, true},          // the longer one
                                           AcrossCase{{"2024-03-15", "x"}, 58.0, false},    // dates at 54 px
                                           AcrossCase{{"2024-03-15", "x"}, 57.9, true}));

TEST(NamesAcross, WrittenCutAsTheirBuilderCutsThem) {
    const std::vector<std::string> names{"abcdefghij", "k"};
    const auto first_two = [](std::string_view s) { return s.substr(0, 2); };
    EXPECT_TRUE(common::names_crowd_across(names, 20, 10));
    EXPECT_FALSE(common::names_crowd_across(names, 20, 10, first_two));
}

// Names one under another crowd when their pitch is under 1.15 lines.
TEST(NamesDown, CrowdUnderALineApart) {
    EXPECT_FALSE(common::names_crowd_down(1, 1, 10));
    EXPECT_FALSE(common::names_crowd_down(40, 11.5, 10));
    EXPECT_TRUE(common::names_crowd_down(40, 11.4, 10));
}

// Of names one under another, every how many stand a line apart: all of
// them from 1.15 lines on; the first alone where there is no room at all.
TEST(NamesDown, KeptEveryLineApart) {
    constexpr std::size_t FIRST_ALONE = std::numeric_limits<std::size_t>::max();
    struct Case {
        double pitch;
        std::size_t every;
    };
    for (const Case& c : {Case{11.5, 1}, Case{40, 1}, Case{11.4, 2}, Case{5.75, 2}, Case{5.7, 3}, Case{2.07, 6},
                          Case{1e-300, FIRST_ALONE}, Case{0, FIRST_ALONE}, Case{-3, FIRST_ALONE},
                          Case{std::numeric_limits<double>::quiet_NaN(), FIRST_ALONE},
                          Case{std::numeric_limits<double>::infinity(), 1}})
        EXPECT_EQ(common::names_kept_every_down(c.pitch, 10), c.every) << c.pitch;
}

// The room a name needs at least (its first three letters and an ellipsis,
// or its whole width if less, and the gap), and every how many names of a
// row a builder keeps at least: half the share of the row that room takes.
TEST(NamesKept, LeastRoomAndShare) {
    EXPECT_DOUBLE_EQ(common::name_least_room("ab", 10), 14);
    EXPECT_DOUBLE_EQ(common::name_least_room("item 1234", 9), 26.85);
    EXPECT_DOUBLE_EQ(common::name_least_room("i", 9), 7.95);
    // Wide and unreadable characters count whole wherever the three kept ones end.
    EXPECT_DOUBLE_EQ(common::name_least_room("\u4e2d\u6587\u5b57\u5e55", 10), 43);
    EXPECT_DOUBLE_EQ(common::name_least_room("ab\xFF" "cd", 10), 34);
    EXPECT_DOUBLE_EQ(common::name_least_room("Caf\u00e9s", 10), 30.7);
    // The most a row needs, name by name: the same, whether a name is read
    // whole or left at its first letters.
    for (const char* name : {"ab", "item 1234", "i", "\u4e2d\u6587\u5b57\u5e55", "ab\xFF" "cd", "Caf\u00e9s", ""})
        for (double need : {0.0, 7.95, 26.85, 30.0, 100.0})
            EXPECT_EQ(common::names_least_room(need, name, 9), std::max(need, common::name_least_room(name, 9)))
                << name << " " << need;
    struct Case {
        double need, pitch;
        std::size_t every;
    };
    for (const Case& c : {Case{10, 20, 1}, Case{30, 10, 1}, Case{50, 10, 2}, Case{26.85, 0.0812, 165},
                          Case{0, 5, 1}, Case{50, 0, 1}, Case{50, -1, 1}})
        EXPECT_EQ(common::names_kept_every(c.need, c.pitch), c.every) << c.need << " " << c.pitch;
}

TEST(NameBox, ByAnchor) {
    const common::NameBox end = common::name_box("ab", 100, 50, -1, 10);
    const common::NameBox middle = common::name_box("ab", 100, 50, 0, 10);
    const common::NameBox start = common::name_box("ab", 100, 50, 1, 10);
    EXPECT_DOUBLE_EQ(end.x0, 89);
    EXPECT_DOUBLE_EQ(end.x1, 100);
    EXPECT_DOUBLE_EQ(middle.x0, 94.5);
    EXPECT_DOUBLE_EQ(start.x1, 111);
    EXPECT_DOUBLE_EQ(start.y0, 41.5);
    EXPECT_DOUBLE_EQ(start.y1, 53);
}

// Boxes crowd when one leaves the room or two share any area.
struct BoxesCase {
    std::vector<common::NameBox> boxes;
    bool crowd;
};

class BoxesCrowd : public ::testing::TestWithParam<BoxesCase> {};

TEST_P(BoxesCrowd, OutOfRoomOrOverEachOther) {
    EXPECT_EQ(common::boxes_crowd(GetParam().boxes, {0, 0, 100, 100}), GetParam().crowd);
}

INSTANTIATE_TEST_SUITE_P(Table, BoxesCrowd,
                         ::testing::Values(BoxesCase{{}, false}, BoxesCase{{{0, 0, 100, 100}}, false},
                                           BoxesCase{{{-1, 0, 10, 10}}, true}, BoxesCase{{{0, 0, 10, 101}}, true},
                                           BoxesCase{{{0, 0, 10, 10}, {10, 0, 20, 10}}, false},
                                           BoxesCase{{{0, 0, 10, 10}, {9, 9, 20, 20}}, true}));

// Names along rays: "ab" at 10 px is at most 11 wide and a line 11.5 tall;
// a name crowds when its far end leaves the room or its start comes nearer
// than a line to its neighbour's round the circle (the last's to the first's).
struct RayCase {
    std::vector<common::RayName> names;
    bool crowd;
};

class RayNames : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayNames, OutOfRoomOrNearerThanALine) {
    EXPECT_EQ(common::ray_names_crowd(GetParam().names, 10, {0, 0, 100, 100}), GetParam().crowd);
}

constexpr double DOWN = 1.5707963267948966;
INSTANTIATE_TEST_SUITE_P(Table, RayNames,
                         ::testing::Values(RayCase{{}, false}, RayCase{{{"ab", 50, 50, 0}}, false},
                                           RayCase{{{"ab", 95, 50, 0}}, true}, RayCase{{{"ab", 50, 95, DOWN}}, true},
                                           RayCase{{{"ab", 50, 50, 0}, {"ab", 50, 60, 0}}, true},
                                           RayCase{{{"ab", 50, 50, 0}, {"ab", 50, 62, 0}}, false},
                                           RayCase{{{"ab", 20, 50, 0}, {"ab", 50, 50, 0}, {"ab", 21, 50, 0}}, true}));

// Names centred on their columns: "ab" at 10 px takes 5.5 each side; it
// crowds past the room's sides or nearer than 3 px to the name before it.
struct CentredCase {
    std::vector<double> centres;
    double right;
    bool crowd;
};

class CentredNames : public ::testing::TestWithParam<CentredCase> {};

TEST_P(CentredNames, PastTheSidesOrIntoTheNameBefore) {
    const std::vector<std::string> names(GetParam().centres.size(), "ab");
    EXPECT_EQ(common::centred_names_crowd(names, GetParam().centres, 10, 0, GetParam().right), GetParam().crowd);
}

INSTANTIATE_TEST_SUITE_P(Table, CentredNames,
                         ::testing::Values(CentredCase{{}, 100, false}, CentredCase{{50}, 100, false},
                                           CentredCase{{3}, 100, true}, CentredCase{{20}, 24, true},
                                           CentredCase{{20, 35}, 100, false}, CentredCase{{20, 33}, 100, true}));

TEST(NameFit, ScriptNamesTheTextsItsNamesKeepClearOf) {
    std::string page = "<svg></svg>";
    common::put_name_fit(page, ".tw-nm", "text[font-size='18']");
    EXPECT_TRUE(page.starts_with("<svg></svg><script data-tw-names=\".tw-nm\" data-tw-clear=\"text[font-size='18']\">"));
}

TEST(NameFit, ScriptFollowsThePictureNamingItsRows) {
    std::string page = "<svg></svg>";
    common::put_name_fit(page, ".tw-yt;.tw-xt[y='80']");
    EXPECT_TRUE(page.starts_with("<svg></svg><script data-tw-names=\".tw-yt;.tw-xt[y='80']\">"));
    EXPECT_TRUE(page.ends_with("</script>"));
    for (const char c : page) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

// Of a picture's rows, those its builder judged may crowd, in their order;
// no script where none may.
TEST(NameFit, ScriptNamesOnlyTheRowsThatMayCrowd) {
    const auto names = [](bool a, bool b) {
        std::string page = "<svg></svg>";
        common::put_name_fit(page, {{".tw-a", a}, {".tw-b", b}});
        return page;
    };
    EXPECT_EQ(names(false, false), "<svg></svg>");
    EXPECT_TRUE(names(true, false).starts_with("<svg></svg><script data-tw-names=\".tw-a\">"));
    EXPECT_TRUE(names(false, true).starts_with("<svg></svg><script data-tw-names=\".tw-b\">"));
    EXPECT_TRUE(names(true, true).starts_with("<svg></svg><script data-tw-names=\".tw-a;.tw-b\">"));
}

// A legend that fits keeps its column and pitch; one that does not stands
// closer, then in even columns across its room.
struct GridCase {
    std::size_t count;
    std::size_t rows, columns;
    double pitch, column_width;
    bool wrapped;
};

class LegendGridTable : public ::testing::TestWithParam<GridCase> {};

TEST_P(LegendGridTable, RowsColumnsAndPitch) {
    const GridCase& c = GetParam();
    // 400 px down, 240 across, 22 apart at most, 16 at least.
    const common::LegendGrid g = common::legend_grid(c.count, 30, 430, 500, 740, 22, 16);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.columns, c.columns);
    EXPECT_DOUBLE_EQ(g.pitch, c.pitch);
    EXPECT_DOUBLE_EQ(g.column_width, c.column_width);
    EXPECT_EQ(g.wrapped, c.wrapped);
}

INSTANTIATE_TEST_SUITE_P(Table, LegendGridTable,
                         ::testing::Values(GridCase{1, 1, 1, 22, 240, false}, GridCase{18, 18, 1, 22, 240, false},
                                           GridCase{20, 20, 1, 20, 240, true}, GridCase{25, 25, 1, 16, 240, true},
                                           GridCase{40, 20, 2, 16, 120, true}, GridCase{200, 25, 8, 16, 30, true}));

TEST(LegendGridTable, AnyRoomGivesAtLeastOneRowAndColumn) {
    for (const double bottom : {-1e300, 1e300, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()}) {
        const common::LegendGrid g = common::legend_grid(40, 30, bottom, 500, 740, 22, 16);
        EXPECT_GE(g.rows, 1u);
        EXPECT_GE(g.columns, 1u);
        EXPECT_GE(g.rows * g.columns, 40u);
    }
}

TEST(LegendGridTable, EntriesRunDownThenAcross) {
    const common::LegendGrid g = common::legend_grid(40, 30, 430, 500, 740, 22, 16);
    EXPECT_DOUBLE_EQ(g.x(19, 500), 500);
    EXPECT_DOUBLE_EQ(g.y(19, 30), 30 + 19 * 16);
    EXPECT_DOUBLE_EQ(g.x(20, 500), 620);
    EXPECT_DOUBLE_EQ(g.y(20, 30), 30);
}

}  // namespace

// Names beside their marks: one is written while it meets none written
// before it, wherever in the picture (across the grid's squares, past its
// sides) the two stand.
TEST(NamesKeptClear, KeepsANameOnlyClearOfThoseKeptBefore) {
    common::NamesKeptClear clear(900, 500);
    const auto at = [](double x, double y) { return common::name_box("Zurich", x, y, 0, 10); };
    EXPECT_TRUE(clear.keep(at(100, 100)));
    EXPECT_FALSE(clear.keep(at(104, 102)));  // on the first
    EXPECT_TRUE(clear.keep(at(100, 130)));   // a line under it
    EXPECT_TRUE(clear.keep(at(160, 100)));   // beside it, apart
    // Across a square's edge (64 px) the neighbour is still read.
    EXPECT_TRUE(clear.keep(at(400, 60)));
    EXPECT_FALSE(clear.keep(at(400, 66)));
    // Past the picture's sides the names are read at its edge.
    EXPECT_TRUE(clear.keep(at(-500, -500)));
    EXPECT_FALSE(clear.keep(at(-498, -499)));
    EXPECT_TRUE(clear.keep(at(5000, 5000)));
    // A mark at no place writes no name.
    EXPECT_FALSE(clear.keep(at(std::nan(""), 10)));
}

// On a picture of absurd size (or of no number for one) the grid takes
// larger squares, and keeps and refuses the same names.
TEST(NamesKeptClear, AnyPictureSizeKeepsTheSameNames) {
    for (const double side : {2e9, 1e300, std::nan("")}) {
        common::NamesKeptClear clear(side, side);
        const auto at = [](double x, double y) { return common::name_box("Zurich", x, y, 0, 10); };
        EXPECT_TRUE(clear.keep(at(100, 100))) << side;
        EXPECT_FALSE(clear.keep(at(104, 102))) << side;
        EXPECT_TRUE(clear.keep(at(100, 130))) << side;
        EXPECT_TRUE(clear.keep(at(1.5e9, 1.5e9))) << side;
        EXPECT_FALSE(clear.keep(at(1.5e9 + 3, 1.5e9 + 1))) << side;
    }
}
