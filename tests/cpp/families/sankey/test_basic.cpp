// The column Sankey page: bars, labels, ribbons and their thickness.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <string>
#include <vector>

#include "sankey_page_probe.h"
#include "services/plot/statistical/sankey/basic.h"
#include "support/scaled_pages.h"

namespace basic = tarn::sankey::basic;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::path_numbers;
using tarn_test::sankey_spec;
using tarn_test::texts;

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

TEST(SankeyBasic, NanWeightsAreWrittenAsComputedNegativeOnesLeftOut) {
    // A flow below 0 has no width to draw (its ribbon ran far past the
    // picture): it is left out, and the page says so under the bars.
    auto spec = sankey_spec({"a", "b"}, {0, 0}, {1, 1}, {-2, std::nan("")});
    const std::string page = basic::render_impl(spec, false, false);
    const auto ribbons = elements(page, "path", "data-src=");
    ASSERT_EQ(ribbons.size(), 1u);
    EXPECT_EQ(ribbons[0]["data-idx"], "3");  // the NaN edge, mark n + 1
    EXPECT_EQ(elements(page, "rect", "data-idx=")[0]["height"], "4.00");
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-note\"")), (std::vector<std::string>{"1 of 2 links left out: a weight below 0"}));
    EXPECT_EQ(elements(page, "text", "class=\"tw-note\"")[0]["y"], "46.00");
}

TEST(SankeyBasic, NegativeFlowsLeaveTheRestAsDrawnWithoutThem) {
    // The picture of the flows that stay is the picture of a request that
    // held only them, 14 px lower, in a band that leaves the note its line;
    // each ribbon keeps its own mark number.
    auto mixed = sankey_spec({"a", "b", "c"}, {0, 0, 1}, {1, 2, 2}, {5, -3, 4});
    auto kept = sankey_spec({"a", "b", "c"}, {0, 1}, {1, 2}, {5, 4});
    mixed.height = 534;
    kept.height = 520;
    const std::string with = basic::render_impl(mixed, false, false);
    const std::string without = basic::render_impl(kept, false, false);
    EXPECT_EQ(column(elements(with, "rect", "data-idx="), "height"), column(elements(without, "rect", "data-idx="), "height"));
    const auto with_bars = elements(with, "rect", "data-idx="), without_bars = elements(without, "rect", "data-idx=");
    for (std::size_t i = 0; i < with_bars.size(); ++i)
        EXPECT_DOUBLE_EQ(std::stod(with_bars[i]["y"]), std::stod(without_bars[i]["y"]) + 14) << i;
    const auto with_paths = elements(with, "path", "data-src="), without_paths = elements(without, "path", "data-src=");
    ASSERT_EQ(with_paths.size(), without_paths.size());
    for (std::size_t k = 0; k < with_paths.size(); ++k) {
        const std::vector<double> a = path_numbers(with_paths[k]["d"]), b = path_numbers(without_paths[k]["d"]);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t j = 0; j < a.size(); ++j) EXPECT_NEAR(a[j], b[j] + (j % 2 ? 14 : 0), 0.011) << k << " " << j;
    }
    EXPECT_EQ(column(elements(with, "path", "data-src="), "data-idx"), (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(texts(elements(with, "text", "class=\"tw-note\"")), (std::vector<std::string>{"1 of 3 links left out: a weight below 0"}));
    EXPECT_EQ(count(without, "tw-note"), 0u);
}

TEST(SankeyBasic, NodesOfOnlyLeftOutFlowsStandInTheirColumnsInsideTheBand) {
    // Every link of Freelance, Housing, Food and Rent weighs below 0. They
    // fell to the first column as nodes of no link, and stacked at their
    // 4 px floor under the band, the last past the picture; they stand in
    // the columns their links give them, as nodes of no flow, in the band.
    const std::vector<std::string> labels{"Salary", "Freelance", "Budget", "Housing", "Food", "Rent"};
    auto spec = sankey_spec(labels, {0, 1, 2, 2, 2}, {2, 2, 3, 4, 5}, {100, -5, -3, -2, -1});
    for (bool sorted : {false, true}) {
        const std::string page = basic::render_impl(spec, false, sorted);
        const auto bars = elements(page, "rect", "data-idx=");
        ASSERT_EQ(bars.size(), 6u);
        const auto x = [&](std::size_t i) { return std::stod(bars[i]["x"]); };
        EXPECT_EQ(x(1), x(0)) << sorted;  // a source beside Salary
        EXPECT_GT(x(2), x(0)) << sorted;
        for (std::size_t i : {3, 4, 5}) {
            EXPECT_GT(x(i), x(2)) << sorted << " " << i;  // after Budget
            EXPECT_EQ(bars[i]["height"], "4.00");
            EXPECT_EQ(bars[i]["data-kv-total"], "0");
        }
        for (const auto& bar : bars)
            EXPECT_LE(std::stod(bar["y"]) + std::stod(bar["height"]), spec.height - 12.0) << sorted << bar["data-lbl"];
        EXPECT_EQ(elements(page, "path", "data-src=").size(), 1u);
        EXPECT_EQ(texts(elements(page, "text", "class=\"tw-note\"")),
                  (std::vector<std::string>{"4 of 5 links left out: a weight below 0"}));
    }
}

TEST(SankeyBasic, ALeftOutLinkClosesNoCycleOfTheFlowsThatStay) {
    // b -> a weighs below 0: counted for the columns, it would close a cycle
    // with a -> b and stand both in one column, the ribbon from a bar to
    // itself. Nodes with a flow that stays are placed by those flows alone;
    // c, reached only by left-out links, by the first of them (after b).
    struct Case {
        std::vector<std::int32_t> from, to;
        std::vector<double> weights;
        std::vector<std::size_t> columns;  // of a, b and c
    };
    for (const Case& c : std::vector<Case>{{{0, 1}, {1, 0}, {5, -3}, {0, 1, 0}},
                                           {{0, 1, 2}, {1, 2, 0}, {5, 4, -3}, {0, 1, 2}},
                                           {{0, 1, 2}, {1, 2, 0}, {5, -1, -1}, {0, 1, 2}}}) {
        const std::string page = basic::render_impl(sankey_spec({"a", "b", "c"}, c.from, c.to, c.weights), false, false);
        const auto bars = elements(page, "rect", "data-idx=");
        ASSERT_EQ(bars.size(), 3u);
        std::vector<double> xs;
        for (const auto& bar : bars) xs.push_back(std::stod(bar["x"]));
        std::vector<double> sorted_xs = xs;
        std::sort(sorted_xs.begin(), sorted_xs.end());
        sorted_xs.erase(std::unique(sorted_xs.begin(), sorted_xs.end()), sorted_xs.end());
        std::vector<std::size_t> columns;
        for (double x : xs)
            columns.push_back(static_cast<std::size_t>(std::find(sorted_xs.begin(), sorted_xs.end(), x) - sorted_xs.begin()));
        EXPECT_EQ(columns, c.columns) << c.weights.back();
    }
}

TEST(SankeyBasic, FlowsFarBelowAUnitFillTheirBars) {
    // A flow's share of its bar divides by at least 1, and the bars' scale
    // too: flows near 1e-9 would be lines on bars of 4 px. They take their
    // own totals there, and stand as the same flows a billion times larger.
    const std::vector<double> weights{42, 8, 16, 9, 4.5, 20.5};
    const std::vector<std::string> labels{"a", "b", "c", "d", "e", "f", "g"};
    const std::vector<std::int32_t> from{0, 1, 2, 2, 2, 2}, to{2, 2, 3, 4, 5, 6};
    const auto large = sankey_spec(labels, from, to, weights);
    const auto small = sankey_spec(labels, from, to, tarn_test::scaled(weights, 1e-9));
    for (bool sorted : {false, true}) {
        EXPECT_EQ(tarn_test::marks_differ(basic::render_impl(small, false, sorted), basic::render_impl(large, false, sorted)), "");
    }
    // A flow of half a unit, pixels thick on its bar, still covers half of
    // it, by the rule.
    const std::string half = basic::render_impl(sankey_spec({"a", "b"}, {0}, {1}, {0.5}), false, false);
    const std::vector<double> d = path_numbers(elements(half, "path", "data-src=")[0]["d"]);
    const double bar = std::stod(elements(half, "rect", "data-idx=")[0]["height"]);
    EXPECT_NEAR(d[15] - d[1], bar / 2, 0.01);
}

}  // namespace
