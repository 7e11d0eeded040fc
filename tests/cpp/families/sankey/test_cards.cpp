// What a Sankey mark's hover card says: the flow through a node and the
// attributes of a node's and a ribbon's card.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sankey_page_probe.h"
#include "services/plot/statistical/sankey/cards.h"

namespace sankey = tarn::sankey;
using tarn_test::sankey_spec;

namespace {

// Checks the numbers and attributes that hover cards carry. The table sends small graphs through
// node_totals and reads each total back out of the card written by put_node_card, so the sum and
// its formatting are tested together. A node's total is the larger of what flows in and what flows
// out: with 5 in and 3 out, it is 5.
struct TotalCase {
    const char* what;
    std::vector<std::int32_t> sources, targets;
    std::vector<double> weights;
    std::vector<std::string> totals;  // as the card writes them
};

class SankeyNodeTotals : public ::testing::TestWithParam<TotalCase> {};

TEST_P(SankeyNodeTotals, LargerOfInAndOut) {
    const TotalCase& c = GetParam();
    const auto spec = sankey_spec({"a", "b", "c"}, c.sources, c.targets, c.weights);
    std::vector<std::string> written;
    for (double t : sankey::node_totals(spec)) {
        std::string card;
        sankey::put_node_card(card, "n", t);
        // The 7 is the length of total=" and the last quote closes the value, so only the number's
        // text is kept.
        written.push_back(card.substr(card.find("total=\"") + 7, card.rfind('"') - card.find("total=\"") - 7));
    }
    EXPECT_EQ(written, c.totals) << c.what;
}

// NaN never equals itself, but the totals are compared as text, so "NaN" can be expected like any
// other value.
const double NaN = std::nan("");

INSTANTIATE_TEST_SUITE_P(Table, SankeyNodeTotals, ::testing::Values(
    TotalCase{"a chain: the middle node passes on less than it takes", {0, 1}, {1, 2}, {5, 3}, {"5", "5", "3"}},
    TotalCase{"a node that sends more than it takes", {0, 1, 1}, {1, 2, 2}, {1, 2, 2.5}, {"1", "4.5", "4.5"}},
    TotalCase{"an edge end outside the nodes still counts at its other end", {0, 7}, {-1, 2}, {2, 3}, {"2", "0", "3"}},
    TotalCase{"far-apart flows keep their digits", {0, 0}, {1, 2}, {1e12, 0.25}, {"1000000000000.25", "1000000000000", "0.25"}},
    TotalCase{"a weight that is no number makes both ends unknown", {0}, {1}, {NaN}, {"NaN", "NaN", "0"}},
    TotalCase{"only the edges that exist: the shortest list counts", {0, 1}, {1}, {4, 9}, {"4", "4", "0"}}));

TEST(SankeyCards, EscapeTheNamesAndKeepThePageAscii) {
    std::string node;
    sankey::put_node_card(node, "R&D \"lab\"", -2.5);
    EXPECT_EQ(node, R"( data-lbl="R&amp;D &quot;lab&quot;" data-kv-total="-2.5")");
    std::string ribbon;
    // A tiny weight is written out in plain decimals, without an exponent.
    sankey::put_ribbon_card(ribbon, 7, 1e-9);
    EXPECT_EQ(ribbon, R"( data-idx="7" data-kv-weight="0.000000001")");
    std::string named;
    sankey::put_named_ribbon_card(named, 7, "<a>", "b", 1e-9);
    EXPECT_EQ(named, R"( data-idx="7" data-lbl="&lt;a&gt; &#8594; b" data-kv-weight="0.000000001")");
    const auto spec = sankey_spec({"a", "b", "c"}, {0}, {1}, {1});
    // Ribbons are numbered after the nodes, so with three nodes edge 0 gets index 3.
    EXPECT_EQ(sankey::ribbon_index(spec, 0), 3u);
}

}  // namespace
