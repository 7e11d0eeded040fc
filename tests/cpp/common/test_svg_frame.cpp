/*
 * Checks what a frame writes for legends and grids, and how it wraps the finished picture in HTML.
 * Most tests take a bare frame, call a writer on it and then pull single attributes out of its
 * page text with a regular expression, so they pin positions, labels and colours without fixing
 * the whole markup. The last test goes the full way from opening a frame to the finished page.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "services/plot/statistical/common/frame.h"

namespace common = tarn::common;
using Strings = std::vector<std::string>;

namespace {

// A frame laid out as in the examples: plot 684 x 426 at (56, 42).
common::Frame bare_frame() {
    // The frame is filled in by hand, not through Frame::open, so its page starts empty and holds
    // just what the tested call wrote. Tests that expect no output rely on this.
    common::Frame f;
    f.width = 900;
    f.height = 520;
    f.left = 56;
    f.top = 42;
    f.plot_width = 684;
    f.plot_height = 426;
    return f;
}

// Returns the first capture group of each match, in document order. The pattern needs a group:
// without one the entries would be empty strings.
std::vector<std::string> all(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    // The iterator keeps a pointer to the expression, so it has to be a named object that outlives
    // the loop.
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1].str());
    }
    return found;
}

// An empty first_x marks a position at which no legend is drawn.
struct PositionCase {
    const char* position;
    const char* first_x;
    const char* first_y;
};

// With the plot at (56, 42) and its right edge at 740, 64 stands 8 inside the left edge, 46 stands
// 4 below the top, and 754 stands 14 outside the right edge. Names are matched by case, so "Top"
// lands where "right" does.
class LegendPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(LegendPosition, FirstEntry) {
    common::Frame f = bare_frame();
    f.legend_pos(Strings{"a", "b", "c"}, {}, GetParam().position);
    const auto xs = all(f.page, "<rect x=\"(-?\\d+)\"");
    const auto ys = all(f.page, "<rect x=\"-?\\d+\" y=\"(-?\\d+)\"");
    if (std::string(GetParam().first_x).empty()) {
        EXPECT_EQ(f.page, "");
        return;
    }
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_EQ(xs[0], GetParam().first_x);
    EXPECT_EQ(ys[0], GetParam().first_y);
    // The rows are 22 apart, the step that the bottom positions multiply by the number of entries.
    EXPECT_EQ(std::stoi(ys[1]) - std::stoi(ys[0]), 22);
}

// bottom: top + plot height - 22 * 3 = 42 + 426 - 66 = 402.
INSTANTIATE_TEST_SUITE_P(Table, LegendPosition,
                         ::testing::Values(PositionCase{"", "", ""}, PositionCase{"none", "", ""},
                                           PositionCase{"left", "64", "46"}, PositionCase{"top-left", "64", "46"},
                                           PositionCase{"top", "736", "46"}, PositionCase{"top-right", "736", "46"},
                                           PositionCase{"bottom", "736", "402"},
                                           PositionCase{"bottom-right", "736", "402"},
                                           PositionCase{"bottom-left", "64", "402"}, PositionCase{"right", "754", "42"},
                                           PositionCase{"Top", "754", "42"}));

TEST(FrameLegend, PaletteCycles) {
    common::Frame f = bare_frame();
    f.legend(Strings{"a", "b", "c", "d", "e"}, std::vector<std::uint32_t>{0x111111, 0x222222, 0x333333}, 700);
    // The rx attribute in the pattern picks out the swatches and keeps the fill of the label texts
    // out of the list.
    EXPECT_EQ(all(f.page, "rx=\"2\" fill=\"#([0-9a-f]{6})\""),
              (Strings{"111111", "222222", "333333", "111111", "222222"}));
}

TEST(FrameLegend, EmptyPaletteUsesDefaultColours) {
    common::Frame f = bare_frame();
    Strings labels;
    // Twelve labels pass the end of the ten default colours, so entries 10 and 11 must repeat the
    // first and second.
    for (int i = 0; i < 12; ++i) labels.push_back("s" + std::to_string(i));
    f.legend(labels, {}, 700);
    const auto fills = all(f.page, "rx=\"2\" fill=\"#([0-9a-f]{6})\"");
    ASSERT_EQ(fills.size(), 12u);
    EXPECT_EQ(fills[0], "636efa");
    EXPECT_EQ(fills[9], "fecb52");
    EXPECT_EQ(fills[10], "636efa");
    EXPECT_EQ(fills[11], "ef553b");
}

TEST(FrameLegend, EmptyLabelListWritesNothing) {
    common::Frame f = bare_frame();
    f.legend({}, {}, 700);
    f.legend_pos({}, {}, "top");
    EXPECT_EQ(f.page, "");
}

struct GridIntCase {
    double max;
    Strings labels;
};

class GridInt : public ::testing::TestWithParam<GridIntCase> {};

TEST_P(GridInt, LevelsAndLabels) {
    common::Frame f = bare_frame();
    f.y_grid_int(true, GetParam().max);
    // For a maximum of 7 the levels are 1.4 apart, and 1.4, 2.8, 4.2 and 5.6 show as 1, 3, 4 and
    // 6. For 2.5 whole numbers would repeat, so two decimals are used.
    EXPECT_EQ(all(f.page, "class=\"tw-yt\">([^<]*)</text>"), GetParam().labels);
    // Label baselines lie 3 below their level: 468 + 3 = 471 for zero, then 85.2 less a step, cut
    // to whole pixels (385.8 gives 385).
    EXPECT_EQ(all(f.page, "<text x=\"-?\\d+\" y=\"(-?\\d+)\""), (Strings{"471", "385", "300", "215", "130", "45"}));
    // Six labels but five lines: the zero level gets no grid line.
    EXPECT_EQ(all(f.page, "<line [^>]*y1=\"(\\d+)\"").size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GridInt,
    ::testing::Values(GridIntCase{7, {"0", "1", "3", "4", "6", "7"}}, GridIntCase{2.5, {"0.00", "0.50", "1.00", "1.50", "2.00", "2.50"}},
                      GridIntCase{1e30, {"0", "0.20e30", "0.40e30", "0.60e30", "0.80e30", "1.00e30"}}));

TEST(GridInt, LevelPositions) {
    common::Frame f = bare_frame();
    f.y_grid_int(false, 5);
    EXPECT_EQ(all(f.page, "<line x1=\"56\" y1=\"(\\d+)\""), (Strings{"382", "297", "212", "127", "42"}));
    // A hidden grid is still written, with a style that hides it, so the number of lines does not
    // change.
    EXPECT_EQ(all(f.page, "(style=\"display:none\")").size(), 5u);
}

TEST(GridRc, LevelsAndLabels) {
    common::Frame f = bare_frame();
    f.y_grid_rc(true, 0, 1);
    EXPECT_EQ(all(f.page, "class=\"tw-yt\">([^<]*)</text>"),
              (Strings{"0.00", "0.17", "0.33", "0.50", "0.67", "0.83", "1.00"}));
    // Six steps of 426 / 6 = 71 pixels. Even steps would put the fifth line at 113, so the
    // expected 112 also pins how the position is rounded.
    EXPECT_EQ(all(f.page, "<line x1=\"56\" y1=\"(\\d+)\" x2=\"740\""),
              (Strings{"397", "326", "255", "184", "112", "42"}));
    EXPECT_NE(f.page.find("stroke=\"#e2e8f0\" stroke-width=\".5\" class=\"tw-gl\"/>"), std::string::npos);

    common::Frame g = bare_frame();
    // The range may start below zero: -10 to 50 in six steps gives labels 10 apart.
    g.y_grid_rc(false, -10, 50);
    EXPECT_EQ(all(g.page, "class=\"tw-yt\">([^<]*)</text>"),
              (Strings{"-10.00", "0.00", "10.00", "20.00", "30.00", "40.00", "50.00"}));
    EXPECT_EQ(all(g.page, "(style=\"display:none\")").size(), 6u);
}

TEST(FrameHtml, OpenAndFinishWrapThePicture) {
    common::Frame f = common::Frame::open("T", 900, 520, 56, 42, 684, 426, "plot");
    // Read before html() is called, because that call takes the frame as an rvalue and the frame
    // is not to be used after it.
    const std::uint64_t id = f.id;
    const std::string page = std::move(f).html("[]");
    const std::string wrapper = "id=\"twp" + std::to_string(id) + "\"";
    ASSERT_NE(page.find(wrapper), std::string::npos);
    const auto svg = page.find("<svg ");
    EXPECT_LT(page.find(wrapper), svg);
    // The search starts at the svg tag, so a match in the wrapper before it does not count.
    EXPECT_NE(page.find("data-tw=\"56,42,684,426\"", svg), std::string::npos);
    const auto close = page.find("</svg>");
    ASSERT_NE(close, std::string::npos);
    // "</svg>" is 6 characters long, so the overlay must follow the picture with nothing between
    // them.
    EXPECT_EQ(page.find("<div class=\"tw-sel-ov\""), close + 6);
    EXPECT_NE(page.find("var data=[]"), std::string::npos);
}

}  // namespace
