/*
 * Renders pictograms, where each group of a spec becomes a block of square icons, and checks the
 * icons, names, value labels and key read back from the page. The expected positions follow one
 * grid: an icon of 24 takes a pitch of 28, columns fill from the bottom up, and a group is as wide
 * as its columns plus one pitch. Table tests cover how a value becomes a count of icons and how
 * groups break into rows. The remaining tests cover the limits on icons, groups and picture size,
 * and the last one goes through the family's JSON entry instead of calling the renderer directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/bar/pictogram.h"

namespace bar = tarn::bar;
using tarn_test::bar_spec;
using tarn_test::column;
using tarn_test::data_tw;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

namespace {

std::vector<tarn_test::Element> icons(const std::string& page) { return elements(page, "rect", "data-group="); }
std::vector<tarn_test::Element> icons_of(const std::string& page, const std::string& group) {
    return elements(page, "rect", "data-group=\"" + group + "\"");
}
// Value labels are recognised by their height alone, 4 pixels above the plot's top at 60, so this
// finds those of the first row of groups and not of rows further down.
std::vector<tarn_test::Element> value_labels(const std::string& page) { return elements(page, "text", "y=\"56\""); }

// Drops a string equal to the one just before it, not every repeat. Counting columns this way
// works because the icons of a group are listed column by column; in another order the same x
// would be kept several times.
Strings distinct(const Strings& xs) {
    Strings out;
    for (const auto& x : xs) {
        if (out.empty() || out.back() != x) out.push_back(x);
    }
    return out;
}

TEST(BarPictogram, WorkedExample) {
    const std::string page = bar::pictogram::render(bar_spec({"A", "B"}, {25, 7}));
    EXPECT_EQ(data_tw(page), "60,60,780,360");
    EXPECT_NE(page.find("width=\"900\" height=\"480\""), std::string::npos);

    const auto a = icons_of(page, "A");
    ASSERT_EQ(a.size(), 25u);
    // Half a pitch is left free on each side of a group, so A starts at 60 + 14 = 74. Its three
    // columns and the spare pitch take 4 * 28 = 112 pixels, so B begins at 172 and its icons at
    // 172 + 14 = 186.
    EXPECT_EQ(distinct(column(a, "x")), (Strings{"74", "102", "130"}));
    Strings first_column_y;
    for (std::size_t k = 0; k < 10; ++k) first_column_y.push_back(a[k]["y"]);
    // A full column is 10 * 28 + 4 = 284 high, which puts the lowest icon at 60 + 284 - 28 = 316
    // and the tenth at 64.
    EXPECT_EQ(first_column_y, (Strings{"316", "288", "260", "232", "204", "176", "148", "120", "92", "64"}));
    EXPECT_EQ(a[0]["data-idx"], "0");
    EXPECT_EQ(a[0]["data-lbl"], "A");
    EXPECT_EQ(a[0]["width"], "24");
    EXPECT_EQ(a[0]["fill"], "#636efa");
    EXPECT_FALSE(a[0].has("data-v"));

    const auto b = icons_of(page, "B");
    ASSERT_EQ(b.size(), 7u);
    EXPECT_EQ(distinct(column(b, "x")), (Strings{"186"}));
    // The index belongs to the group and not to the icon: the first icon of B carries 1 although
    // 25 icons precede it.
    EXPECT_EQ(b[0]["data-idx"], "1");

    const auto labels = elements(page, "text", "fill=\"#475569\"");
    EXPECT_EQ(texts(labels), (Strings{"A", "B"}));
    // Names are centred on the whole width of their group, 60 + 112 / 2 = 116 and 172 + 56 / 2 =
    // 200, and stand 18 pixels under the column height: 60 + 284 + 18 = 362.
    EXPECT_EQ(column(labels, "x"), (Strings{"116", "200"}));
    EXPECT_EQ(column(labels, "y"), Strings(2, "362"));
    EXPECT_TRUE(value_labels(page).empty());
    EXPECT_EQ(page.find("Each icon"), std::string::npos);
}

struct IconCase {
    const char* name;
    double value;
    double units_per_icon;
    std::int32_t icon_size;
    std::int32_t per_column;
    std::size_t icons;
    std::size_t columns;
};

class PictogramIcons : public ::testing::TestWithParam<IconCase> {};

// The count is the value divided by the units per icon, rounded: 7 / 2 = 3.5 gives 4 icons, while
// 0.49 gives none. Units below 1 and column lengths below 1 are both raised to 1, so 3 at half a
// unit gives 3 icons instead of 6. A group without icons has no x values, hence zero columns.
TEST_P(PictogramIcons, CountAndColumns) {
    const IconCase& c = GetParam();
    bar::BarSpec s = bar_spec({"g"}, {c.value});
    s.units_per_icon = c.units_per_icon;
    s.icon_size = c.icon_size;
    s.max_icons_per_column = c.per_column;
    const auto i = icons(bar::pictogram::render(s));
    EXPECT_EQ(i.size(), c.icons);
    EXPECT_EQ(distinct(column(i, "x")).size(), c.columns);
}

// The capped row divides the limit by 10 in whole numbers, so it holds as long as that limit is a
// multiple of 10; otherwise a last, partly filled column would make the count one higher.
INSTANTIATE_TEST_SUITE_P(Cases, PictogramIcons,
                         ::testing::Values(IconCase{"half_rounds_up", 7, 2, 24, 10, 4, 1},
                                           IconCase{"units_below_one_count_as_one", 3, 0.5, 24, 10, 3, 1},
                                           IconCase{"one_per_column", 3, 1, 24, 0, 3, 3},
                                           IconCase{"negative_per_column", 3, 1, 24, -5, 3, 3},
                                           IconCase{"below_half_a_unit", 0.49, 1, 24, 10, 0, 0},
                                           IconCase{"negative", -3, 1, 24, 10, 0, 0},
                                           IconCase{"capped", 1e9, 1, 24, 10, bar::pictogram::MAX_ICONS_PER_GROUP,
                                                    bar::pictogram::MAX_ICONS_PER_GROUP / 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarPictogram, SmallIconsAndShortColumns) {
    bar::BarSpec s = bar_spec({"g"}, {1});
    s.icon_size = 4;  // drawn as 8
    s.max_icons_per_column = 1;
    const std::string page = bar::pictogram::render(s);
    EXPECT_EQ(icons(page)[0]["width"], "8");
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#475569\"")), Strings{"g"});
    // One icon of 8 needs far less than 80 pixels, but the column height does not go below that,
    // so the name stands at 60 + 80 + 18 = 158.
    EXPECT_EQ(elements(page, "text", "fill=\"#475569\"")[0]["y"], "158");  // column height 80
    EXPECT_NE(page.find("height=\"480\""), std::string::npos);
}

// The picture widens to hold its groups in one row up to twice its asked
// width; past that the groups stand in rows one under another, each group
// whole in one row, and the picture grows downward (a row of 12,440 px was
// shown at 3 % in a phone, its texts a pixel apart).
struct RowsCase {
    const char* name;
    std::size_t groups;
    double value;
    std::int32_t width;
    const char* plot_box;
    std::size_t rows;
};

class PictogramRows : public ::testing::TestWithParam<RowsCase> {};

// The case values have to be whole and below the icon limit, because the test takes value icons
// per group for granted, both in the total and when it matches an icon to its name.
TEST_P(PictogramRows, GroupsStandInRowsWithinTheirBound) {
    const RowsCase& c = GetParam();
    bar::BarSpec s = bar_spec(Strings(c.groups, "g"), Doubles(c.groups, c.value));
    s.width = c.width;
    s.unit_description = "crates";
    const std::string page = bar::pictogram::render(s);
    EXPECT_EQ(data_tw(page), c.plot_box);
    EXPECT_EQ(icons(page).size(), c.groups * static_cast<std::size_t>(c.value));
    const auto names = elements(page, "text", "fill=\"#475569\"");
    ASSERT_EQ(names.size(), c.groups);
    Strings name_rows;
    for (const auto& t : names)
        if (std::find(name_rows.begin(), name_rows.end(), t["y"]) == name_rows.end()) name_rows.push_back(t["y"]);
    // Names in one row share a y, so the number of different y values is the number of rows.
    EXPECT_EQ(name_rows.size(), c.rows);
    // Every icon inside the picture, above the names of its own row and
    // below those of the row before; the key under the last row's names.
    const int width = std::stoi(elements(page, "svg", "role=")[0]["width"]);
    const int height = std::stoi(elements(page, "svg", "role=")[0]["height"]);
    const auto all = icons(page);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int x = std::stoi(all[i]["x"]), y = std::stoi(all[i]["y"]);
        // Icons are listed group by group, so dividing the position by the value gives the group:
        // with 25 per group, icon 30 belongs to name 1.
        const int name_y = std::stoi(names[i / static_cast<std::size_t>(c.value)]["y"]);
        ASSERT_GE(x, 0);
        ASSERT_LE(x + 24, width);
        ASSERT_LT(y + 24, name_y - 10) << i;
        // Rows are 284 + 60 = 344 apart, so this bound is the y of the names one row up. An icon
        // at or above it would run into the previous row.
        ASSERT_GT(y, name_y - 284 - 60) << i;
    }
    const auto key = elements(page, "text", "fill=\"#6b7280\"");
    ASSERT_EQ(key.size(), 1u);
    EXPECT_EQ(std::stoi(key[0]["y"]), std::stoi(name_rows.back()) + 22);
    EXPECT_LE(std::stoi(key[0]["y"]), height - 10);
    // A picture grown downward lets its window scroll down to it.
    EXPECT_EQ(page.find("html{overflow:auto!important}") != std::string::npos, c.rows > 1);
}

// The box sizes follow from the row bound: twice 900 less the margins of 120 is 1,680, which holds
// five groups of 308, or 1,540. Eight rows then need 7 * 344 + 284 = 2,692. Asking for 1,200
// allows 2,280, so seven groups fit, 2,156 wide, and six rows need 5 * 344 + 284 = 2,004.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictogramRows,
    ::testing::Values(RowsCase{"fits_the_asked_width", 2, 25, 900, "60,60,780,360", 1},
                      // Ten groups of four columns: 10 x 5 x 28 + 120 = 1,520 px, one row.
                      RowsCase{"widens_within_twice_the_width", 10, 40, 900, "60,60,1400,360", 1},
                      // Forty groups of 308 px: five to a row of at most 1,680 px, eight rows
                      // 344 px apart.
                      RowsCase{"stacks_past_twice_the_width", 40, 100, 900, "60,60,1540,2692", 8},
                      RowsCase{"a_wider_ask_holds_more_to_a_row", 40, 100, 1200, "60,60,2156,2004", 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarPictogram, CaptionColourAndValueLabels) {
    bar::BarSpec s = bar_spec({"a", "b"}, {-3, 2});
    s.unit_description = "crates & <boxes>";
    s.units_per_icon = 0.5;
    s.color_hex = 0x112233;
    s.palette = {0xff0000};
    s.show_values = true;
    const std::string page = bar::pictogram::render(s);
    // The key states the units after they are raised to 1, so it agrees with the icons drawn, and
    // the description is escaped because it goes into markup.
    EXPECT_NE(page.find(">Each icon = 1.00 crates &amp; &lt;boxes&gt;</text>"), std::string::npos);
    // The single colour wins over the palette. Both icons found belong to b: the negative group
    // draws none, yet its value label is still written.
    EXPECT_EQ(column(icons(page), "fill"), Strings(2, "#112233"));
    EXPECT_EQ(texts(value_labels(page)), (Strings{"-3.00", "2.00"}));
}

TEST(BarPictogram, CappedGroupKeepsItsTrueValue) {
    const std::string page = bar::pictogram::render(bar_spec({"many", "few"}, {1e9, 3}));
    EXPECT_EQ(icons_of(page, "many").size(), bar::pictogram::MAX_ICONS_PER_GROUP);
    EXPECT_EQ(icons_of(page, "few").size(), 3u);
    // Value labels are off, but the capped group still says what it stands for.
    EXPECT_EQ(texts(value_labels(page)), (Strings{"1000000000.00"}));
    // The size bound checks that the cap holds down the output itself, as a billion icons could
    // not be written in a page this small.
    EXPECT_LT(page.size(), 400'000u);
}

TEST(BarPictogram, HugeGeometryStaysIn64Bits) {
    bar::BarSpec s = bar_spec({"a", "b"}, {5, 5});
    s.icon_size = std::numeric_limits<std::int32_t>::max();
    s.max_icons_per_column = std::numeric_limits<std::int32_t>::max();
    const std::string page = bar::pictogram::render(s);
    EXPECT_EQ(icons(page).size(), 10u);
    // The side is the largest 32-bit value less the two margins of 60: 2147483647 - 120. A column
    // of that many icons of that size comes to about 4.6e18 pixels, which fits in 64 bits but not
    // in 32, so the layout has to be worked out in the wider type before the picture is held to
    // its limit.
    EXPECT_EQ(data_tw(page), "60,60,2147483527,2147483527");
}

TEST(BarPictogram, ManyGroupsAreLimited) {
    const std::size_t n = bar::pictogram::MAX_GROUPS + 5;
    const std::string page = bar::pictogram::render(bar_spec(Strings(n, "g"), Doubles(n, 1)));
    // With one icon per group, the number of icons equals the number of groups drawn, so the five
    // groups past the limit are dropped.
    EXPECT_EQ(icons(page).size(), bar::pictogram::MAX_GROUPS);
}

TEST(BarPictogram, EmptyInput) {
    EXPECT_EQ(bar::pictogram::render(bar_spec({}, {1})), "");
    EXPECT_EQ(bar::pictogram::render(bar_spec({"a"}, {})), "");
}

TEST(BarPictogram, ReachedThroughTheFamilyEntry) {
    // Three variant words lead to the same renderer. The closing quote and brace are added after
    // the word to complete the JSON, and the word is printed on failure to show which one broke.
    for (const char* word : {"pictogram", "icon", "fr_icon"}) {
        const std::string page = tarn::html::page_text(
            &bar::build, std::string(R"({"labels":["a"],"values":[3],"variant":")") + word + "\"}");
        EXPECT_EQ(icons(page).size(), 3u) << word;
    }
}

}  // namespace
