// The matrix Sankey page: the dot grid, the hubs, the links.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sankey_page_probe.h"
#include "services/plot/statistical/sankey/matrix.h"

namespace matrix = tarn::sankey::matrix;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::sankey_spec;
using tarn_test::texts;

namespace {

// Renders the matrix page from small specs and reads its marks back by the attributes that tell
// them apart: dots by their opacity, hubs by their white edge, links by data-src. A node that
// receives an edge is a hub on the right, a node that only sends is a dot in the grid on the left,
// and links run from dot to hub. The first test pins exact coordinates for one graph; the later
// ones vary one rule at a time, such as grid size, colour, order or missing data.
TEST(SankeyMatrix, WorkedExample) {
    const std::string page = matrix::render(sankey_spec({"A", "B", "C", "D"}, {0, 1, 2}, {3, 3, 3}, {1, 2, 3}));
    const auto lines = elements(page, "line", "y1=\"66.00\"");
    // Six columns need seven lines. They span 315.04 pixels, from 34 to 349.04, so a cell is about
    // 52.51 wide.
    EXPECT_EQ(column(lines, "x1"),
              (std::vector<std::string>{"34.00", "86.51", "139.01", "191.52", "244.03", "296.53", "349.04"}));
    EXPECT_EQ(lines[0]["y2"], "462.00");
    const auto ticks = elements(page, "line", "y1=\"468.00\"");
    ASSERT_EQ(ticks.size(), 7u);
    EXPECT_EQ(ticks[6]["y2"], "474.00");

    const auto dots = elements(page, "circle", "fill-opacity=\"0.82\"");
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(column(dots, "data-idx"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(column(dots, "data-lbl"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(column(dots, "data-kv-total"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(column(dots, "cx"), (std::vector<std::string>{"58.78", "120.62", "176.46"}));
    EXPECT_EQ(column(dots, "cy"), (std::vector<std::string>{"233.93", "334.74", "289.49"}));
    // The radii fit 1.4 + 5 * sqrt(weight / largest weight): for weight 1 of 3 that is 1.4 + 5 *
    // 0.577 = 4.29, and the heaviest dot gets 6.40.
    EXPECT_EQ(column(dots, "r"), (std::vector<std::string>{"4.29", "5.48", "6.40"}));
    EXPECT_EQ(column(dots, "fill"), (std::vector<std::string>{"#636efa", "#636efa", "#636efa"}));

    const auto links = elements(page, "path", "data-src=");
    EXPECT_EQ(column(links, "data-src"), (std::vector<std::string>{"2", "1", "0"}));
    // The curve runs from the dot's centre to the hub's centre, and each control point keeps the
    // height of its own end, so the link leaves and arrives level.
    EXPECT_EQ(links[0]["d"], "M 176.46 289.49 C 387.27 289.49 517.78 264.00 678.40 264.00");
    EXPECT_EQ(links[0]["stroke-width"], "0.6");
    // The heaviest link is drawn first: edge 2, mark 4 + 2 after the nodes.
    EXPECT_EQ(links[0]["data-idx"], "6");
    EXPECT_FALSE(links[0].has("data-lbl"));
    EXPECT_EQ(links[0]["data-kv-weight"], "3");

    const auto hub = elements(page, "circle", "stroke=\"#ffffff\"");
    ASSERT_EQ(hub.size(), 1u);
    EXPECT_EQ(hub[0]["data-idx"], "3");
    EXPECT_EQ(hub[0]["data-kv-total"], "6");
    EXPECT_EQ(hub[0]["cx"], "678.40");
    EXPECT_EQ(hub[0]["cy"], "264.00");
    EXPECT_EQ(hub[0]["r"], "28.00");
    const auto label = elements(page, "text", "font-size=\"12\"");
    ASSERT_EQ(label.size(), 1u);
    // The name starts 10 pixels past the hub's edge: 678.40 + 28 + 10.
    EXPECT_EQ(label[0]["x"], "716.40");
    EXPECT_EQ(label[0]["y"], "261.00");
    const auto share = elements(page, "text", "font-size=\"10\"");
    EXPECT_EQ(texts(share), (std::vector<std::string>{"100.00% of total"}));
    EXPECT_EQ(share[0]["y"], "276.00");
    EXPECT_EQ(page.find("<text x=\"450\""), std::string::npos);  // no title
}

TEST(SankeyMatrix, GridSizeFollowsTheDotCount) {
    struct Case {
        int dots;
        std::size_t columns;
        std::size_t rows;
    };
    // One dot still gets six columns, and a last row that is only partly filled counts as a row:
    // 40 dots in 9 columns need 5.
    for (const Case& c : {Case{1, 6, 1}, Case{40, 9, 5}, Case{100, 14, 8}}) {
        std::vector<std::string> labels(c.dots + 1, "x");
        // The extra label is the hub, the last node, which takes every edge.
        std::vector<std::int32_t> sources, targets;
        for (int i = 0; i < c.dots; ++i) {
            sources.push_back(i);
            targets.push_back(c.dots);
        }
        const std::string page =
            matrix::render(sankey_spec(labels, sources, targets, std::vector<double>(c.dots, 1.0)));
        EXPECT_EQ(elements(page, "line", "y1=\"66.00\"").size(), c.columns + 1) << c.dots;
        // Every dot lies in the middle half of its cell.
        const double cw = 0.44 * 716 / c.columns;
        const double ch = 396.0 / c.rows;
        const auto dots = elements(page, "circle", "fill-opacity=\"0.82\"");
        for (std::size_t k = 0; k < dots.size(); ++k) {
            // Dots fill the grid row by row, so k % columns gives the column and k / columns the
            // row; with 9 columns, dot 9 opens the second row. Taking off the cell's corner leaves
            // the offset inside the cell, and 0.01 allows for coordinates written with two
            // decimals.
            const double x = std::stod(dots[k]["cx"]) - 34 - (k % c.columns) * cw;
            const double y = std::stod(dots[k]["cy"]) - 66 - (k / c.columns) * ch;
            EXPECT_TRUE(x >= cw / 4 - 0.01 && x <= 3 * cw / 4 + 0.01) << c.dots << " " << k;
            EXPECT_TRUE(y >= ch / 4 - 0.01 && y <= 3 * ch / 4 + 0.01) << c.dots << " " << k;
        }
    }
}

TEST(SankeyMatrix, HubSharesRadiiAndColours) {
    // Hubs 2, 3, 4 with totals 1, 3 and 0; a palette of two colours.
    auto spec = sankey_spec({"a", "b", "X", "Y", "Z", "c"}, {0, 1, 5}, {2, 3, 4}, {1, 3, 0});
    spec.palette = {0x112233, 0x445566};
    const std::string page = matrix::render(spec);
    const auto hubs = elements(page, "circle", "stroke=\"#ffffff\"");
    // The radii fit 6 + 22 * sqrt(total / largest total): for 1 of 3 that is 18.70, and a hub with
    // total 0 still shows at 6.
    EXPECT_EQ(column(hubs, "r"), (std::vector<std::string>{"18.70", "28.00", "6.00"}));
    // The third hub starts the two-colour palette again. Dots and links take the colour of the hub
    // they lead to, and the links are listed heaviest first, which is why their colours come in
    // another order.
    EXPECT_EQ(column(hubs, "fill"), (std::vector<std::string>{"#112233", "#445566", "#112233"}));
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"10\"")),
              (std::vector<std::string>{"25.00% of total", "75.00% of total", "0.00% of total"}));
    const auto dots = elements(page, "circle", "fill-opacity=\"0.82\"");
    EXPECT_EQ(column(dots, "fill"), (std::vector<std::string>{"#112233", "#445566", "#112233"}));
    EXPECT_EQ(column(elements(page, "path", "data-src="), "stroke"),
              (std::vector<std::string>{"#445566", "#112233", "#112233"}));
}

TEST(SankeyMatrix, ZeroWeights) {
    // Both the largest weight and the grand total are 0 here, so radii and shares must not turn
    // into 0 / 0; dots and hubs fall back to their smallest radius.
    const std::string page = matrix::render(sankey_spec({"a", "b", "H"}, {0, 1}, {2, 2}, {0, 0}));
    EXPECT_EQ(column(elements(page, "circle", "fill-opacity=\"0.82\""), "r"),
              (std::vector<std::string>{"1.40", "1.40"}));
    EXPECT_EQ(elements(page, "circle", "stroke=\"#ffffff\"")[0]["r"], "6.00");
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"10\"")), (std::vector<std::string>{"0.00% of total"}));
}

TEST(SankeyMatrix, FirstEdgeDecidesTheDot) {
    // Node 0 sends to the grey nowhere first, then to hub 2: grey, sized by
    // the first edge. Node 1 sends to hubs 3 then 2: hub 3's colour.
    const std::string page =
        matrix::render(sankey_spec({"a", "b", "H", "K"}, {0, 0, 1, 1}, {9, 2, 3, 2}, {4, 1, 1, 1}));
    const auto dots = elements(page, "circle", "fill-opacity=\"0.82\"");
    // Target 9 is outside the four nodes, so node 0's first edge has no hub to take a colour from.
    // That edge has no link either, which leaves three paths for four edges.
    EXPECT_EQ(column(dots, "fill"), (std::vector<std::string>{"#94a3b8", "#ef553b"}));
    EXPECT_EQ(dots[0]["r"], "6.40");
    EXPECT_EQ(elements(page, "path", "data-src=").size(), 3u);
}

TEST(SankeyMatrix, LinksFromAHubAreNotDrawn) {
    // Node 2 receives (a hub) and also sends to hub 3, and has a self-loop.
    const std::string page =
        matrix::render(sankey_spec({"a", "b", "H", "K"}, {0, 1, 2, 2}, {2, 3, 3, 2}, {1, 1, 5, 1}));
    const auto links = elements(page, "path", "data-src=");
    // Node 2 receives, so it is a hub and not a dot; neither its edge to hub 3 nor its loop gets a
    // path.
    EXPECT_EQ(column(links, "data-src"), (std::vector<std::string>{"0", "1"}));
    // The hub's sent weight still counts into hub 3's total: 1 + 5.
    EXPECT_EQ(column(elements(page, "circle", "stroke=\"#ffffff\""), "data-idx"), (std::vector<std::string>{"2", "3"}));
}

TEST(SankeyMatrix, EqualAndNanWeightsKeepEdgeOrder) {
    const std::string page =
        matrix::render(sankey_spec({"a", "b", "c", "d", "H"}, {0, 1, 2, 3}, {4, 4, 4, 4}, {2, std::nan(""), 2, 5}));
    // Heaviest first, equal weights in edge order, NaN last. NaN needs its own place in the
    // comparison: a plain "greater than" on it is not a consistent ordering, and std::sort then
    // has undefined behaviour.
    EXPECT_EQ(column(elements(page, "path", "data-src="), "data-src"), (std::vector<std::string>{"3", "0", "2", "1"}));
}

TEST(SankeyMatrix, CrowdedHubTextsAreFittedOnThePage) {
    // Hubs as many as a case's names, each fed by one dot, their names.
    auto page_of = [](int hubs, const std::string& name) {
        std::vector<std::string> labels;
        std::vector<std::int32_t> sources, targets;
        for (int i = 0; i < hubs; ++i) {
            labels.push_back("d" + std::to_string(i));
            sources.push_back(i);
            // Dots take node numbers 0 to hubs - 1 and hubs the numbers after them, so the labels
            // must be added in that same order.
            targets.push_back(hubs + i);
        }
        for (int i = 0; i < hubs; ++i) labels.push_back(name + std::to_string(i));
        return matrix::render(sankey_spec(labels, sources, targets, std::vector<double>(hubs, 1)));
    };
    const std::string script = "<script data-tw-names=\".tw-ms;.tw-mn\" data-tw-clear=\"text\">";
    // Four hubs of short names on 900 by 520 stand apart.
    const std::string plain = page_of(4, "H");
    EXPECT_EQ(plain.find(script), std::string::npos);
    // The unfinished class name matches both tw-ms and tw-mn.
    EXPECT_EQ(plain.find("class=\"tw-m"), std::string::npos);
    // A hub's share over the next hub's name; a name past the right edge.
    for (const auto& [hubs, name] : {std::pair{40, std::string("H")}, std::pair{2, std::string(80, 'n')}}) {
        const std::string page = page_of(hubs, name);
        EXPECT_NE(page.find(script), std::string::npos) << hubs;
        // Once fitting is needed, every hub's name and share carry the class, not only those that
        // collide.
        EXPECT_EQ(elements(page, "text", "class=\"tw-mn\"").size(), static_cast<std::size_t>(hubs));
        EXPECT_EQ(elements(page, "text", "class=\"tw-ms\"").size(), static_cast<std::size_t>(hubs));
    }
}

TEST(SankeyMatrix, NothingToDraw) {
    // In the first graph both nodes receive, so there are hubs but no dots; in the second no
    // target is a node, so there are no hubs. Either way the result is an empty string, not an
    // empty frame.
    EXPECT_EQ(matrix::render(sankey_spec({"a", "b"}, {0, 1}, {1, 0}, {1, 1})), "");
    EXPECT_EQ(matrix::render(sankey_spec({"a", "b"}, {0, 1}, {-1, 2}, {1, 1})), "");
    EXPECT_EQ(matrix::render(sankey_spec({"a", "b"}, {}, {}, {})), "");
    EXPECT_EQ(matrix::render(sankey_spec({}, {0}, {1}, {1})), "");
}

TEST(SankeyMatrix, TitleAndLabelsAreEscaped) {
    auto spec = sankey_spec({"a", "<H&'\">"}, {0}, {1}, {1});
    spec.title = "Visits & \"goals\"";
    const std::string page = matrix::render(spec);
    EXPECT_NE(page.find("<text x=\"450\" y=\"32\" text-anchor=\"middle\" "
                        "font-family=\"-apple-system,Arial,sans-serif\" font-size=\"16\" font-weight=\"700\" "
                        "fill=\"#1a202c\" class=\"tw-ttl\">Visits &amp; &quot;goals&quot;</text>"),
              std::string::npos);
    EXPECT_NE(page.find(">&lt;H&amp;&#39;&quot;&gt;</text>"), std::string::npos);
}

TEST(SankeyMatrix, TinySizesRunTheOtherWay) {
    auto spec = sankey_spec({"a", "H"}, {0}, {1}, {1});
    spec.width = 10;
    spec.height = -5;
    const std::string page = matrix::render(spec);
    // The hub's x fits 34 + 0.9 * (width - 184), which is 678.40 at width 900. At width 10 the
    // inner width is -174, so the hub lands at 34 - 156.6 = -122.60; the size is used as given and
    // the page is still written.
    EXPECT_EQ(elements(page, "circle", "stroke=\"#ffffff\"")[0]["cx"], "-122.60");
}

}  // namespace
