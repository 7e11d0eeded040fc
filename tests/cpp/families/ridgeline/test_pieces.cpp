// The drawing pieces every ridgeline variant shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ridgeline_page_probe.h"
#include "services/plot/statistical/ridgeline/pieces.h"

namespace ridgeline = tarn::ridgeline;
namespace pieces = tarn::ridgeline::common;
using namespace tarn_test;

namespace {

// Fixed numbers, so the pieces are tested without prepare(). Margins and plot add up to 900
// across, four rows of 119 fill the 476 of plot height, and a ridge is one and a half rows high:
// 178.5, cut to 178.
ridgeline::RidgeLayout four_groups() {
    ridgeline::RidgeLayout l;
    l.top = 0;
    l.left = 130;
    l.right = 130;
    l.plot_w = 640;
    l.plot_h = 476;
    l.row_h = 119;
    l.ridge_h = 178;
    l.axis_y = 476;
    return l;
}

// The last argument is the width of the range, not its upper end: -1.28 + 23.56 = 22.28, the last
// tick. Six equal steps give seven labels, the second at -1.28 + 23.56 / 6 = 2.65.
TEST(RidgePieces, OpenSvg) {
    ridgeline::RidgelineSpec spec;
    for (bool grid : {false, true}) {
        spec.grid = grid;
        std::string svg;
        pieces::open_svg(svg, spec, four_groups(), -1.28, 23.56);
        EXPECT_TRUE(svg.starts_with("<svg "));
        EXPECT_EQ(data_tw(svg), "");
        const std::vector<Element> axis = elements(svg, "line", "class=\"tw-ax-x\"");
        ASSERT_EQ(axis.size(), 1u);
        EXPECT_EQ(axis[0]["x1"] + "," + axis[0]["y1"] + "," + axis[0]["x2"] + "," + axis[0]["y2"], "130,476,770,476");
        const std::vector<Element> lines = elements(svg, "line", "class=\"tw-gl\"");
        // Positions are cut to whole pixels, not rounded: 130 + 640 / 6 = 236.67 is written as
        // 236.
        EXPECT_EQ(column(lines, "x1"), (std::vector<std::string>{"130", "236", "343", "450", "556", "663", "770"}));
        for (const Element& line : lines) {
            EXPECT_EQ(line["y1"], "0");
            EXPECT_EQ(line["y2"], "476");
            // The lines are written either way; with the grid off they carry a style attribute
            // instead of being left out.
            EXPECT_EQ(line.has("style"), !grid);
        }
        const std::vector<Element> ticks = elements(svg, "text", "class=\"tw-xt\"");
        EXPECT_EQ(texts(ticks), (std::vector<std::string>{"-1.28", "2.65", "6.57", "10.50", "14.43", "18.35", "22.28"}));
        EXPECT_EQ(column(ticks, "y"), std::vector<std::string>(7, "490"));
    }
}

// The area starts and ends on the baseline, 60, beneath its first and last points. Its tag stays
// open, so the caller adds the fill and closes it; the polyline is a finished element.
TEST(RidgePieces, AreaPathAndPolyline) {
    const std::vector<pieces::Point> points{{10, 50}, {20, 40}};
    std::string svg;
    pieces::area_path(svg, points, 60);
    EXPECT_EQ(svg, R"(<path d="M10.00,60.00 L10.00,50.00 L20.00,40.00 L20.00,60.00 Z")");
    svg.clear();
    pieces::polyline(svg, points, "636efa", 2);
    EXPECT_EQ(svg, R"(<polyline points="10.00,50.00 20.00,40.00" fill="none" stroke="#636efa" stroke-width="2.00" )"
                   R"(stroke-linejoin="round"/>)");
    svg.clear();
    pieces::polyline(svg, {}, "000000", 1.234);
    EXPECT_NE(svg.find(R"(points="" )"), std::string::npos);
    EXPECT_NE(svg.find(R"(stroke-width="1.23")"), std::string::npos);
}

TEST(RidgePieces, RidgeLabel) {
    ridgeline::RidgeLayout l = four_groups();
    l.row_h = 110;
    struct Case {
        std::string name;
        std::string written;
    };
    // Names are cut to 14 bytes without splitting a character: the two-byte letter at bytes 14 and
    // 15 is dropped whole, leaving 13. The cut comes before escaping, since the third name is
    // longer than 14 once escaped and still complete.
    for (const Case& c : {Case{"Twenty byte name xyz", "Twenty byte na"}, Case{"abcdefghijklm\xc3\xa9z", "abcdefghijklm"},
                          Case{"R&D <east>", "R&amp;D &lt;east&gt;"}, Case{"", ""}}) {
        std::string svg;
        pieces::ridge_label(svg, l, 110, c.name);
        EXPECT_EQ(elements(svg, "line")[0]["x1"], "126");
        EXPECT_EQ(elements(svg, "line")[0]["x2"], "770");
        EXPECT_EQ(elements(svg, "line")[0]["y1"], "110");
        const Element label = elements(svg, "text")[0];
        EXPECT_EQ(label["x"], "122");
        // Half a row above the baseline, plus 4: 110 - 55 + 4.
        EXPECT_EQ(label["y"], "59");
        EXPECT_NE(svg.find(">" + c.written + "</text>"), std::string::npos) << c.name;
    }
}

TEST(RidgePieces, CloseSvgDrawsTheLegendForTwoOrMoreRidges) {
    ridgeline::RidgelineSpec spec;
    spec.xl = "Value";
    spec.yl = "Group";
    ridgeline::Prepared p;
    p.layout = four_groups();
    p.names = {"only"};
    std::string one;
    pieces::close_svg(one, spec, p);
    EXPECT_TRUE(elements(one, "g", "data-legend").empty());
    EXPECT_TRUE(one.ends_with("</svg>"));
    p.names = {"first", "a name past twelve bytes"};
    std::string two;
    pieces::close_svg(two, spec, p);
    const std::vector<Element> swatches = elements(two, "rect");
    EXPECT_EQ(column(swatches, "x"), (std::vector<std::string>{"778", "778"}));
    // One legend row every 22 pixels, 8 to the right of the plot's edge at 770. Names here are cut
    // to 12 bytes, shorter than the ridge labels' 14.
    EXPECT_EQ(column(swatches, "y"), (std::vector<std::string>{"10", "32"}));
    EXPECT_EQ(column(swatches, "fill"), (std::vector<std::string>{"#636efa", "#ef553b"}));
    EXPECT_NE(two.find(">a name past </text>"), std::string::npos);
    EXPECT_EQ(elements(two, "text", "class=\"tw-xl\"")[0]["y"], "516");
    EXPECT_EQ(elements(two, "text", "class=\"tw-xl\"")[0]["x"], "450");
}

}  // namespace
