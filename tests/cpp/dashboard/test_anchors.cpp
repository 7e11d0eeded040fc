// Reading chart pages as text: one attribute, the natural size and plot
// rectangle of the first `<svg` tag, and the bars with their indices.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "services/plot/dashboard/anchors.h"

namespace {

using namespace tarn::dashboard::anchors;

struct AttrCase {
    const char* tag;
    const char* name;
    std::optional<std::string> value;
};

class DashboardAttr : public ::testing::TestWithParam<AttrCase> {};

TEST_P(DashboardAttr, FirstOccurrenceOfNameEquals) {
    const auto got = attr(GetParam().tag, GetParam().name);
    if (!GetParam().value) {
        EXPECT_FALSE(got.has_value()) << *got;
    } else {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, *GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DashboardAttr,
    ::testing::Values(AttrCase{" width=\"800\" height=\"450\"", "width", "800"},
                      AttrCase{" width=\"800\" height=\"450\"", "height", "450"},
                      AttrCase{" rx=\"3\" x=\"5\"", "x", "3"},  // a plain substring match
                      AttrCase{"width=800>", "width", "800"}, AttrCase{"width='8\"00'", "width", "8\"00"},
                      AttrCase{"width=\"800", "width", std::nullopt}, AttrCase{"a width=", "width", std::nullopt},
                      AttrCase{"Width=1", "width", std::nullopt}, AttrCase{"width =1", "width", std::nullopt},
                      AttrCase{"w=a\u00a0b", "w", "a"}, AttrCase{"w=a\u3000b", "w", "a"}, AttrCase{"w= x", "w", ""},
                      AttrCase{"w=&amp; ", "w", "&amp;"}));

TEST(DashboardAttrWhole, ReadsWholeNamesOnly) {
    EXPECT_EQ(attr_whole(" rx=\"3\" x=\"5\"", "x").value(), "5");
    EXPECT_EQ(attr_whole(" data-idx=\"2\" x=\"7\"", "x").value(), "7");
    EXPECT_EQ(attr_whole("x=1", "x").value(), "1");
    EXPECT_FALSE(attr_whole(" data-idx=\"2\"", "x").has_value());
}

struct FrameCase {
    const char* page;
    double fallback_w, fallback_h;
    double width, height;
    std::optional<std::array<double, 4>> frame;
};

class DashboardFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DashboardFrame, SizeAndPlotRectangle) {
    const FrameCase& c = GetParam();
    const ChartFrame f = chart_frame(c.page, c.fallback_w, c.fallback_h);
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.frame, c.frame);
}

using Box = std::array<double, 4>;

INSTANTIATE_TEST_SUITE_P(
    Pages, DashboardFrame,
    ::testing::Values(
        FrameCase{"<svg width=\"800\" height=\"450\" viewBox=\"0 0 1 1\">", 10, 10, 800, 450, std::nullopt},
        FrameCase{"<svg width=\"100%\" viewBox=\"0 0 640,480\">", 10, 10, 640, 480, std::nullopt},
        FrameCase{"<svg width=\"100%\" viewBox=\"0 0 640\">", 10, 20, 10, 20, std::nullopt},
        FrameCase{"<svg width=\"0\" height=\"450\">", 0.5, 10, 1, 450, std::nullopt},
        FrameCase{"<svg width=\"800px\" height=\"450\">", 300, 200, 300, 200, std::nullopt},
        FrameCase{"<svg width=\"800\" height=\"450\" data-tw=\"50,36,700,360\">", 1, 1, 800, 450, Box{50, 36, 700, 360}},
        FrameCase{"<svg width=\"8\" height=\"4\" data-tw=\"50, 36 ,700,360,9\">", 1, 1, 8, 4, Box{50, 36, 700, 360}},
        FrameCase{"<svg width=\"8\" height=\"4\" data-tw=\"50,36,0,360\">", 1, 1, 8, 4, std::nullopt},
        // A box is read by the one rule of every reader: a piece that is no
        // number states none, it is not skipped.
        FrameCase{"<svg width=\"8\" height=\"4\" data-tw=\"50,x,36,700,360\">", 1, 1, 8, 4, std::nullopt},
        FrameCase{"<svg width=\"8\" height=\"4\" data-tw=\"0,-5,700,360\">", 1, 1, 8, 4, Box{0, -5, 700, 360}},
        FrameCase{"<p>no picture</p>", 0, NAN, 1, 1, std::nullopt},
        FrameCase{"<svg width=\"8\" height=\"4\"", 30, 40, 30, 40, std::nullopt},
        FrameCase{"<svg data-width=\"9\" width=\"8\" height=\"4\">", 1, 1, 8, 4, std::nullopt},
        FrameCase{"<svg width=\"inf\" height=\"4\">", 30, INFINITY, 30, 4, std::nullopt}));

TEST(DashboardBarRects, EachBarKeepsItsOwnIndexAndRectangle) {
    const std::string page =
        "<svg><rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>"
        "<rect data-idx=\"2\" x=\"30\" y=\"5\" width=\"9\" height=\"40\"/>"
        "<rect data-idx=\"0\" x=\"10\" y=\"15\" width=\"9\" height=\"30\"/>"
        "<rect data-idx=\"1\" x=\"20\" y=\"25\" width=\"9\" height=\"20\" rx=\"2\"/></svg>";
    const std::vector<BarRect> bars = bar_rects(page);
    ASSERT_EQ(bars.size(), 3u);
    const double heights[] = {30, 20, 40};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bars[i].idx, i);
        EXPECT_EQ(bars[i].x, 10.0 + 10.0 * static_cast<double>(i));
        EXPECT_EQ(bars[i].h, heights[i]);
    }
}

TEST(DashboardBarRects, SkipsUnusableRectanglesAndKeepsPageOrderOfEqualIndices) {
    const std::string page =
        "<rect data-idx=\"0\" x=\"1\" y=\"1\" width=\"5\" height=\"0\"/>"   // no height to show
        "<rect data-idx=\"0\" x=\"1\" y=\"1\" width=\"5\"/>"                 // missing height
        "<rect data-idx=\"-1\" x=\"1\" y=\"1\" width=\"5\" height=\"5\"/>"   // not an index
        "<rect data-idx=\"+7\" x=\"2\" y=\"1\" width=\"5\" height=\"5\"/>"
        "<rect data-idx=\"7\" x=\"3\" y=\"1\" width=\"5\" height=\"5\"/>"
        "<rect data-idx=\"99999999999999999999\" x=\"1\" y=\"1\" width=\"5\" height=\"5\"/>"
        "<rect x=\"4\" y=\"1\" width=\"5\" height=\"5\"/><g data-idx=\"3\"></g>"  // index from the piece
        "<rect data-idx=\"1\" x=\"5\" y=\"1\" width=\"5\" height=\"5\"";         // no closing '>'
    const std::vector<BarRect> bars = bar_rects(page);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].idx, 3u);
    EXPECT_EQ(bars[0].x, 4.0);
    EXPECT_EQ(bars[1].x, 2.0);
    EXPECT_EQ(bars[2].x, 3.0);
    EXPECT_TRUE(bar_rects("<svg></svg>").empty());
}

TEST(DashboardBarRects, FiftyMegabytePagesWithUnclosedTags) {
    // An `<svg` tag that never closes, then 50 MB of rectangles whose last
    // one never closes either: the fallbacks, and the bars before it.
    std::string page = "<svg width=\"8\" height=\"4\" ";
    const std::string bar = "<rect data-idx=\"1\" x=\"0\" y=\"0\" width=\"2\" height=\"2\" title='>";
    std::size_t bars = 0;
    for (; page.size() < (50u << 20); ++bars) page += bar;
    page += "<rect data-idx=\"2\" x=\"0\" y=\"0\" width=\"2\" height=\"2\"";
    const ChartFrame frame = chart_frame(page, 30, 20);
    EXPECT_EQ(frame.width, 8.0);  // the tag ends at the first '>', inside the first bar
    EXPECT_EQ(bar_rects(page).size(), bars);
    EXPECT_EQ(chart_frame("<svg width=\"8\" height=\"4\"" + std::string(50u << 20, ' '), 30, 20).width, 30.0);
}

TEST(DashboardBarRects, UnclosedQuotesEndWithTheirPiece) {
    // A quote that never closes within its rectangle's piece gives no index;
    // the search stops at the next rectangle, so each piece is read once.
    std::string page;
    for (int i = 0; i < 100000; ++i) page += "<rect data-idx=\"5 x=1 y=1 width=2 height=2>";
    EXPECT_TRUE(bar_rects(page).empty());
}

}  // namespace
