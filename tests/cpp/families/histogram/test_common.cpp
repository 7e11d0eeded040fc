// Binning, bin counting against fixed edges, groups and the number forms the
// histogram pages are written in.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/histogram/common.h"

namespace hist = tarn::histogram;
using Counts = std::vector<std::uint64_t>;

namespace {

// Checks the numeric layer under the histogram pages without rendering any: values go into
// compute_bins or bin_to_edges and come back as counts with one more edge than bins. Both skip
// NaN, but an infinity leaves compute_bins no extent and gives an empty record. The remaining
// tests cover grouping by text, counting integer keys by two routes that must agree, and turning
// numbers into page text and pixels.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Edges are described by their width alone and checked relative to the first edge. Their absolute
// positions are pinned by the ComputeBinsEdges tests.
struct BinCase {
    std::vector<double> values;
    std::uint64_t bins;
    Counts counts;
    double width;
};

class ComputeBins : public ::testing::TestWithParam<BinCase> {};

TEST_P(ComputeBins, CountsAndEdges) {
    const BinCase& c = GetParam();
    const hist::HistogramBins b = hist::compute_bins(c.values, c.bins);
    EXPECT_EQ(b.counts, c.counts);
    // This has to stop the test on a mismatch, because the loop reads edges[0].
    ASSERT_EQ(b.edges.size(), c.counts.size() + 1);
    for (std::size_t j = 0; j < b.edges.size(); ++j) {
        // The tolerance scales with the bin width, so the same check serves widths from 0.2 to
        // 4e7.
        EXPECT_NEAR(b.edges[j], b.edges[0] + static_cast<double>(j) * c.width, 1e-9 * c.width);
    }
}

// Five bins is the automatic minimum, and a request for 1 is raised to 2. Near 2e17 neighbouring
// doubles are 32 apart, so a span of one unit would vanish; the span there grows to 5 * 4e7 = 2e8.
// A value on the top edge, like 10 in the second case, belongs to the last bin.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeBins,
    ::testing::Values(BinCase{{1, 2, 3, 4}, 0, {1, 1, 0, 1, 1}, 0.6},  //
                      BinCase{{0, 10}, 0, {1, 0, 0, 0, 1}, 2.0},       //
                      // Equal values: the unit around them, the value in the middle bin.
                      BinCase{{5}, 0, {0, 0, 1, 0, 0}, 0.2},        //
                      BinCase{{3, 3, 3}, 0, {0, 0, 3, 0, 0}, 0.2},  //
                      BinCase{{-2e17, -2e17}, 0, {0, 0, 2, 0, 0}, 4e7},  //
                      BinCase{{1, NOT_A_NUMBER, 3}, 0, {1, 0, 0, 0, 1}, 0.4},
                      BinCase{{0, 1}, 1, {1, 1}, 0.5}));

TEST(ComputeBinsEdges, FirstExampleEdges) {
    const hist::HistogramBins b = hist::compute_bins(std::vector<double>{1, 2, 3, 4}, 0);
    const std::vector<double> want = {1, 1.6, 2.2, 2.8, 3.4, 4.0};
    ASSERT_EQ(b.edges.size(), want.size());
    for (std::size_t j = 0; j < want.size(); ++j) EXPECT_NEAR(b.edges[j], want[j], 1e-12);
}

TEST(ComputeBinsEdges, EqualValuesReadApartInTwoDecimals) {
    const hist::HistogramBins b = hist::compute_bins(std::vector<double>{7, 7}, 0);
    // Equal values are centred in a span of 1, giving edges 0.2 apart. A much narrower span would
    // print the same two-decimal label on every edge.
    const std::vector<double> want = {6.5, 6.7, 6.9, 7.1, 7.3, 7.5};
    ASSERT_EQ(b.edges.size(), want.size());
    for (std::size_t j = 0; j < want.size(); ++j) EXPECT_NEAR(b.edges[j], want[j], 1e-12);
}

TEST(ComputeBinsEdges, NoFiniteExtentGivesTheEmptyRecord) {
    // A single infinity is enough to empty the record, whereas NaN does so only when no other
    // value is left.
    for (const std::vector<double>& v : {std::vector<double>{1, INF}, std::vector<double>{},
                                         std::vector<double>{NOT_A_NUMBER, NOT_A_NUMBER},
                                         std::vector<double>{-INF, 2}}) {
        const hist::HistogramBins b = hist::compute_bins(v, 0);
        EXPECT_TRUE(b.counts.empty());
        EXPECT_TRUE(b.edges.empty());
    }
}

TEST(ComputeBinsCount, RequestedAndAutomatic) {
    struct Case {
        std::size_t values;
        std::uint64_t bins;
        std::size_t want;
    };
    // Converting -1 to unsigned gives 2^64 - 1, the form in which a negative request arrives, so
    // it meets the upper limit and not the lower.
    const std::uint64_t negative_one = static_cast<std::uint64_t>(std::int64_t{-1});
    // Requested counts are held between 2 and 512, and 0 means automatic. The automatic cases
    // match 1 + log2(n) rounded up: 16 values give 5, 17 give 6, and a million, just under 2^20,
    // give 21.
    for (const Case& c : {Case{10, 1, 2}, Case{10, 7, 7}, Case{10, 600, 512}, Case{10, negative_one, 512},
                          Case{16, 0, 5}, Case{17, 0, 6}, Case{100, 0, 8}, Case{1000, 0, 11}, Case{1'000'000, 0, 21}}) {
        std::vector<double> v(c.values);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>(i);
        EXPECT_EQ(hist::compute_bins(v, c.bins).counts.size(), c.want) << c.values << " values, bins " << c.bins;
    }
}

TEST(ComputeBinsCount, LongSeriesCountedInChunksGiveTheExactCounts) {
    // The digits 0..9 a hundred thousand times each, and NaN every 7th value
    // in between: ten bins of width 0.9 hold one digit each.
    std::vector<double> v;
    for (std::size_t i = 0; i < 1'000'000; ++i) {
        v.push_back(static_cast<double>(i % 10));
        // The extra NaN entries shift the digits against any fixed chunk length, so chunk borders
        // do not fall at the same digit each time.
        if (i % 7 == 0) v.push_back(NOT_A_NUMBER);
    }
    // Digit 8 lands at 8 / 0.9 = 8.89, bin 8, and 9 lies on the top edge and joins bin 9. A value
    // lost or counted twice where chunks meet would break the equality.
    EXPECT_EQ(hist::compute_bins(v, 10).counts, Counts(10, 100'000));
}

TEST(BinToEdges, OutsideValuesGoToTheEndBins) {
    const hist::HistogramBins b =
        hist::bin_to_edges(std::vector<double>{-5, 0.5, 1.5, 9, NOT_A_NUMBER}, std::vector<double>{0, 1, 2});
    // -5 joins 0.5 in the first bin and 9 joins 1.5 in the last, while NaN is dropped, so the
    // counts add up to 4 of 5 values.
    EXPECT_EQ(b.counts, (Counts{2, 2}));
    EXPECT_EQ(b.edges, (std::vector<double>{0, 1, 2}));

    // One edge bounds no bin, so nothing is counted, but the edge itself is handed back unchanged.
    const hist::HistogramBins one = hist::bin_to_edges(std::vector<double>{1, 2}, std::vector<double>{4});
    EXPECT_TRUE(one.counts.empty());
    EXPECT_EQ(one.edges, std::vector<double>{4});

    const hist::HistogramBins none = hist::bin_to_edges(std::vector<double>{1, 2}, {});
    EXPECT_TRUE(none.counts.empty());
    EXPECT_TRUE(none.edges.empty());
}

TEST(GroupIndices, FirstAppearanceOrderAndTheEmptyGroup) {
    const std::vector<std::string> groups = {"b", "a", "b"};
    // There are four values but three texts, so the last value falls into a group with an empty
    // name, numbered 2 after b and a.
    const hist::GroupIndex g = hist::group_indices(groups, 4);
    EXPECT_EQ(g.names, (std::vector<std::string>{"b", "a", ""}));
    EXPECT_EQ(g.of, (std::vector<std::size_t>{0, 1, 0, 2}));
    // Texts past the values are ignored.
    EXPECT_EQ(hist::group_indices(groups, 1).names, std::vector<std::string>{"b"});
}

TEST(GroupIndices, AMillionDistinctTexts) {
    std::vector<std::string> groups;
    // Comparing each text with all names found so far would take about 5e11 comparisons here, so
    // this size is practical only with a fast lookup.
    for (std::size_t i = 0; i < 1'000'000; ++i) groups.push_back(std::to_string(i));
    const hist::GroupIndex g = hist::group_indices(groups, groups.size());
    ASSERT_EQ(g.names.size(), groups.size());
    EXPECT_EQ(g.names[123'456], "123456");
    EXPECT_EQ(g.of[999'999], 999'999u);
}

TEST(CountKeys, DenseAndSortedCountsAgree) {
    const std::vector<std::uint64_t> keys = {7, 3, 7, 0, 99, 3, 7};
    // The second argument is an upper bound that the keys stay below. With 100, one counter per
    // possible key is cheap; with 2^40, such a table would need terabytes, so the keys have to be
    // counted another way.
    const auto dense = hist::count_keys(keys, 100);
    const auto sparse = hist::count_keys(keys, std::uint64_t{1} << 40);
    ASSERT_EQ(dense.size(), 4u);
    ASSERT_EQ(sparse.size(), dense.size());
    // Both routes return keys in ascending order and leave out those never seen, so seven keys
    // shrink to four entries.
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> want = {{0, 1}, {3, 2}, {7, 3}, {99, 1}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(dense[i].key, want[i].first);
        EXPECT_EQ(dense[i].count, want[i].second);
        EXPECT_EQ(sparse[i].key, want[i].first);
        EXPECT_EQ(sparse[i].count, want[i].second);
    }
}

// The kit's forms are the page's number forms.
TEST(NumberForms, TwoDecimalIntegerAndColour) {
    // 0.125 is exact in binary and so a true tie; it rounds away from zero to 0.13, where printf
    // would usually give 0.12. Small negatives keep their sign as -0.00, and NaN is written as
    // 0.00.
    const std::vector<std::pair<double, std::string>> f2 = {
        {0, "0.00"},     {-0.004, "-0.00"},   {99.995, "100.00"},        {NOT_A_NUMBER, "0.00"},
        {2.5, "2.50"},   {0.125, "0.13"},     {-0.001, "-0.00"},         {1234.567, "1234.57"},
    };
    for (const auto& [v, text] : f2) EXPECT_EQ(tarn::kit::fmt_f2(v), text) << v;
    EXPECT_EQ(tarn::kit::fmt_i(-7), "-7");
    EXPECT_EQ(tarn::kit::hex_color(0x636efa), "#636efa");
    // Short values are padded to six digits; #ff would not be a valid colour.
    EXPECT_EQ(tarn::kit::hex_color(0xff), "#0000ff");
    // Pixels are cut toward zero on both sides. NaN becomes 0 and 5e9 stops at the int32 maximum,
    // since a plain cast of either would be undefined behaviour.
    EXPECT_EQ(hist::to_px(3.99), 3);
    EXPECT_EQ(hist::to_px(-3.99), -3);
    EXPECT_EQ(hist::to_px(NOT_A_NUMBER), 0);
    EXPECT_EQ(hist::to_px(5e9), 2147483647);
    std::string opacity;
    // Opacity comes in as a byte from 0 to 255: 204 / 255 = 0.8, written with two decimals.
    hist::put_opacity(opacity, 204);
    EXPECT_EQ(opacity, "0.80");
}

}  // namespace
