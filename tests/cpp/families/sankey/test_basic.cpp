// The column Sankey page: bars, labels, ribbons and their thickness.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sankey_page_probe.h"
#include "services/plot/statistical/sankey/basic.h"

namespace basic = tarn::sankey::basic;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::path_numbers;
using tarn_test::sankey_spec;

namespace {

TEST(SankeyBasic, TwoNodesOneEdge) {
    auto spec = sankey_spec({"A", "B"}, {0}, {1}, {1.0});
    const std::string page = basic::render_impl(spec, false, false);
    const auto bars = elements(page, "rect", "data-idx=");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]["x"], "8.00");
    EXPECT_EQ(bars[0]["y"], "50.00");
    EXPECT_EQ(bars[0]["width"], "18");
    EXPECT_EQ(bars[0]["height"], "448.00");
    EXPECT_EQ(bars[0]["fill"], "#636efa");
    EXPECT_EQ(bars[0]["rx"], "2");
    EXPECT_EQ(bars[1]["x"], "874.00");
    EXPECT_EQ(bars[1]["fill"], "#ef553b");
    const auto ribbons = elements(page, "path", "data-src=");
    ASSERT_EQ(ribbons.size(), 1u);
    EXPECT_EQ(ribbons[0]["fill"], "#636efa");
    EXPECT_EQ(ribbons[0]["fill-opacity"], "0.45");
    EXPECT_EQ(ribbons[0]["d"],
              "M26.00,50.00C450.00,50.00 450.00,50.00 874.00,50.00L874.00,498.00C450.00,498.00 450.00,498.00 "
              "26.00,498.00Z");
    EXPECT_EQ(ribbons[0]["data-tgt"], "1");
    // A ribbon is a mark of its own, after the nodes: its card holds its
    // weight (the page names it by its ends' marks), a node's its name and
    // the flow through it.
    EXPECT_EQ(ribbons[0]["data-idx"], "2");
    EXPECT_FALSE(ribbons[0].has("data-lbl"));
    EXPECT_EQ(ribbons[0]["data-kv-weight"], "1");
    EXPECT_EQ(column(bars, "data-lbl"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(column(bars, "data-kv-total"), (std::vector<std::string>{"1", "1"}));
    const auto labels = elements(page, "text", "font-size=\"10\"");
    // The right-hand column's name ends 4 before its bar, inside the picture.
    EXPECT_EQ(column(labels, "x"), (std::vector<std::string>{"30.00", "870.00"}));
    EXPECT_EQ(column(labels, "y"), (std::vector<std::string>{"278.00", "278.00"}));
    EXPECT_FALSE(labels[0].has("text-anchor"));
    EXPECT_EQ(labels[1]["text-anchor"], "end");
    EXPECT_NE(page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"group\" width=\"900\" height=\"520\" "
                        "viewBox=\"0 0 900 520\" data-tw-layout=\"none\"><rect class=\"tw-bg\""),
              std::string::npos);
    EXPECT_EQ(tarn_test::data_tw(page), "");
    // Ribbons first, then each bar followed by its label.
    EXPECT_LT(page.find("<path fill="), page.find("<rect x="));
}

TEST(SankeyBasic, TitleCentredAbovePicture) {
    auto spec = sankey_spec({"A", "B"}, {0}, {1}, {1.0});
    spec.title = "Flows & <more>";
    const std::string page = basic::render_impl(spec, false, false);
    const auto title = elements(page, "text", "tw-ttl");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "450");
    EXPECT_EQ(title[0]["y"], "24");
    EXPECT_EQ(title[0].text, "Flows &amp; &lt;more&gt;");
}

TEST(SankeyBasic, RibbonsStackIntoTheirTarget) {
    // Edges 0->2 and 1->2 of weights 1 and 3: a quarter of node 2, then three quarters.
    auto spec = sankey_spec({"a", "b", "c"}, {0, 1}, {2, 2}, {1, 3});
    const std::string page = basic::render_impl(spec, false, false);
    const auto bars = elements(page, "rect", "data-idx=");
    const double top = std::stod(bars[2]["y"]);
    const double height = std::stod(bars[2]["height"]);
    const auto ribbons = elements(page, "path", "data-src=");
    ASSERT_EQ(ribbons.size(), 2u);
    const auto first = path_numbers(ribbons[0]["d"]);
    const auto second = path_numbers(ribbons[1]["d"]);
    // Numbers 7 and 9: the target end's top and bottom.
    EXPECT_NEAR(first[7], top, 0.01);
    EXPECT_NEAR(first[9], top + height / 4, 0.01);
    EXPECT_NEAR(second[7], top + height / 4, 0.01);
    EXPECT_NEAR(second[9], top + height, 0.01);
}

TEST(SankeyBasic, TotalsBelowOneAndInvalidEdgesThinTheRibbons) {
    struct Case {
        std::vector<std::int32_t> targets;
        std::vector<double> weights;
        double covered;  // share of the source bar the drawn ribbons cover
    };
    for (const Case& c : {Case{{1, 2}, {0.2, 0.3}, 0.5}, Case{{1, 5}, {1, 1}, 0.5}, Case{{1, -1}, {3, 1}, 0.75}}) {
        auto spec = sankey_spec({"s", "t", "u"}, {0, 0}, c.targets, c.weights);
        const std::string page = basic::render_impl(spec, false, false);
        const double height = std::stod(elements(page, "rect", "data-idx=\"0\"")[0]["height"]);
        double covered = 0;
        for (const auto& r : elements(page, "path", "data-src=")) {
            const auto p = path_numbers(r["d"]);
            covered += p[15] - p[1];  // source end: bottom minus top
        }
        EXPECT_NEAR(covered, c.covered * height, 0.02) << c.weights[0];
    }
}

TEST(SankeyBasic, InvalidEdgesDrawNothing) {
    auto spec = sankey_spec({"a", "b"}, {0, 0, 0, -1}, {1, -1, 2, 1}, {1, 1, 1, 1});
    const auto ribbons = elements(basic::render_impl(spec, false, false), "path", "data-src=");
    ASSERT_EQ(ribbons.size(), 1u);
    EXPECT_EQ(ribbons[0]["data-tgt"], "1");
}

TEST(SankeyBasic, MinimalOutlinesTheRibbons) {
    auto spec = sankey_spec({"a", "b", "c"}, {0, 1}, {2, 2}, {1, 3});
    const std::string page = basic::render_impl(spec, true, false);
    const auto ribbons = elements(page, "path", "data-src=");
    ASSERT_EQ(ribbons.size(), 2u);
    for (const auto& r : ribbons) {
        EXPECT_EQ(r["fill-opacity"], "0.2");
        EXPECT_EQ(r["stroke"], r["fill"]);
        EXPECT_EQ(r["stroke-width"], "1.5");
    }
    EXPECT_EQ(ribbons[1]["fill"], "#ef553b");  // a ribbon takes its source's colour
    EXPECT_EQ(elements(page, "rect", "data-idx=").size(), 3u);
}

TEST(SankeyBasic, SortedPutsTheLargestOnTopButKeepsNodeOrder) {
    auto spec = sankey_spec({"small", "big", "sink"}, {0, 1}, {2, 2}, {1, 5});
    const std::string page = basic::render_impl(spec, false, true);
    const auto bars = elements(page, "rect", "data-idx=");
    EXPECT_EQ(column(bars, "data-idx"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_LT(std::stod(bars[1]["y"]), std::stod(bars[0]["y"]));
}

TEST(SankeyBasic, PaletteRepeatsAndLabelsAreEscaped) {
    std::vector<std::string> labels;
    std::vector<std::int32_t> sources, targets;
    for (int i = 0; i < 60; ++i) {
        labels.push_back(i == 0 ? "R&D <core>" : "n" + std::to_string(i));
        if (i > 0) {
            sources.push_back(0);
            targets.push_back(i);
        }
    }
    auto spec = sankey_spec(labels, sources, targets, std::vector<double>(59, 1.0));
    const std::string page = basic::render_impl(spec, false, false);
    const auto bars = elements(page, "rect", "data-idx=");
    ASSERT_EQ(bars.size(), 60u);
    for (std::size_t i = 10; i < 60; ++i) EXPECT_EQ(bars[i]["fill"], bars[i - 10]["fill"]) << i;
    EXPECT_NE(page.find(">R&amp;D &lt;core&gt;</text>"), std::string::npos);
}

TEST(SankeyBasic, NothingToDrawGivesTheEmptyText) {
    EXPECT_EQ(basic::render_impl(sankey_spec({}, {0}, {1}, {1}), false, false), "");
    EXPECT_EQ(basic::render_impl(sankey_spec({"a", "b"}, {0}, {}, {1}), false, false), "");
    EXPECT_EQ(basic::render_impl(sankey_spec({"a", "b"}, {0}, {1}, {}), false, false), "");
}

TEST(SankeyBasic, NegativeAndNanWeightsAreWrittenAsComputed) {
    auto spec = sankey_spec({"a", "b"}, {0, 0}, {1, 1}, {-2, std::nan("")});
    const std::string page = basic::render_impl(spec, false, false);
    EXPECT_EQ(elements(page, "path", "data-src=").size(), 2u);
    EXPECT_EQ(elements(page, "rect", "data-idx=")[0]["height"], "4.00");
}

}  // namespace
