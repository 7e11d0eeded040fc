/*
 * Checks the edit that thins out a chart with many points, and the scan that finds those points in
 * the markup. The scan collects tags carrying an index, an x and a y; the edit then writes the
 * indices to keep into a script, which the tests read back. Because the scan jumps between
 * candidates instead of visiting each tag, random pages compare it with a slow loop that does
 * visit each one. The last test holds its fast number reading to the general reader's results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/numread.h"
#include "services/plot/apply/overlay_downsample.h"

namespace {

using namespace tarn::apply;

// Index and x both run from 0 to n - 1, and y is a wave with a small sawtooth on top, so the
// points differ enough for a selection to have something to choose.
std::string points_page(std::size_t n) {
    std::string page = "<html><body><svg data-tw=\"50,36,700,360\">";
    for (std::size_t i = 0; i < n; ++i)
        page += "<circle cx=\"1\" cy=\"2\" r=\"3\" data-idx=\"" + std::to_string(i) + "\" data-x=\"" +
                std::to_string(i) + "\" data-y=\"" + std::to_string(std::sin(i * 0.37) * 100 + (i % 7)) + "\"/>";
    return page + "</svg></body></html>";
}

// The keep set written into the script.
std::string keep_of(const std::string& page) {
    // Returns the bare comma separated list; 18 is the length of the text searched for. A page
    // without the script gives "none", which no list of numbers can equal.
    const std::size_t at = page.find("var keep=new Set([");
    if (at == std::string::npos) return "none";
    return page.substr(at + 18, page.find("])", at) - at - 18);
}

TEST(OverlayDownsample, WhichTagsAreCollected) {
    struct Case {
        std::string_view tag;
        bool collected;
        std::int64_t idx;
        double y;
    };
    // The index must be a whole number that fits 64 signed bits, with at most one sign and no
    // spaces, so one above the maximum is refused. The x attribute has to be present but its value
    // is not judged: "a" and an empty one both pass. The y value must be a number, infinity
    // included. Attributes may come in any order but need double quotes, and the tag needs its
    // closing ">".
    const Case cases[] = {
        {R"(<circle data-idx="4" data-x="a" data-y="2.5"/>)", true, 4, 2.5},
        {R"(<g data-y="-1e3" data-x="" data-idx="+7">)", true, 7, -1000},
        {R"(<path data-idx="-9223372036854775808" data-x="0" data-y="INF">)", true, INT64_MIN, INFINITY},
        {R"(<circle data-idx="3.0" data-x="0" data-y="1"/>)", false, 0, 0},
        {R"(<circle data-idx="9223372036854775808" data-x="0" data-y="1"/>)", false, 0, 0},
        {R"(<circle data-idx="+-5" data-x="0" data-y="1"/>)", false, 0, 0},
        {R"(<circle data-idx=" 5" data-x="0" data-y="1"/>)", false, 0, 0},
        {R"(<circle data-idx="5" data-x="0" data-y="1 "/>)", false, 0, 0},
        {R"(<circle data-idx='5' data-x="0" data-y="1"/>)", false, 0, 0},
        {R"(<circle data-idx="5" data-y="1"/>)", false, 0, 0},
        {R"(<rect data-idx="5" data-v="1"/>)", false, 0, 0},
        {R"(<circle data-idx="5" data-x="0" data-y="1)", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<PointMark> got = collect_point_marks(c.tag);
        // This has to stop the test on a mismatch, since the lines below read the first element.
        ASSERT_EQ(got.size(), c.collected ? 1u : 0u) << c.tag;
        if (!c.collected) continue;
        EXPECT_EQ(got[0].idx, c.idx);
        EXPECT_EQ(got[0].y, c.y);
    }
    // NaN is unequal even to itself, so it cannot go through the equality check of the table.
    const std::vector<PointMark> nan = collect_point_marks(R"(<c data-idx="1" data-x="0" data-y="nan">)");
    ASSERT_EQ(nan.size(), 1u);
    EXPECT_TRUE(std::isnan(nan[0].y));
}

TEST(OverlayDownsample, KeepsTheTargetCountWithBothEnds) {
    const std::string out = apply_downsample(points_page(10000), 2000);
    const std::string keep = keep_of(out);
    // Starts at 1 because a list has one entry more than it has commas.
    std::size_t count = 1;
    for (char c : keep) count += c == ',';
    EXPECT_EQ(count, 2000u);
    // The first and the last point are kept, so the thinned line still spans the full range.
    EXPECT_EQ(keep.substr(0, 2), "0,");
    EXPECT_EQ(keep.substr(keep.size() - 5), ",9999");
    EXPECT_EQ(out.substr(out.size() - 29), "\n})();</script></body></html>");
}

TEST(OverlayDownsample, SmallTargetsKeepEveryCollectedMark) {
    const std::string page = points_page(5);
    // Targets below 3 leave no room for a choice between the two ends, and targets of 5 or more
    // cover all five marks; both cases keep everything.
    for (std::uint64_t n : {0u, 1u, 2u, 5u, 6u}) EXPECT_EQ(keep_of(apply_downsample(page, n)), "0,1,2,3,4") << n;
    // A bar has no x and y, so nothing is collected and no script is added.
    const std::string bars = "<body><svg><rect data-idx=\"0\" data-v=\"1\"/></svg></body>";
    EXPECT_EQ(apply_downsample(bars, 2), bars);
}

TEST(OverlayDownsample, NonFiniteValuesCountAsZero) {
    // Two pages that differ only in their non-finite values, written as they are in one and as 0
    // in the other, must lead to the same selection.
    std::string odd = "<body><svg>", zero = "<body><svg>";
    const char* ys[] = {"1", "nan", "5", "inf", "2", "-infinity", "7", "0", "3"};
    for (int i = 0; i < 9; ++i) {
        // Indices go up in tens, so the list shows that data-idx is written and not the position
        // of the mark.
        const std::string head = "<circle data-idx=\"" + std::to_string(i * 10) + "\" data-x=\"0\" data-y=\"";
        odd += head + ys[i] + "\"/>";
        const bool finite = std::isfinite(std::stod(ys[i]));
        zero += head + (finite ? ys[i] : "0") + "\"/>";
    }
    EXPECT_EQ(keep_of(apply_downsample(odd + "</svg></body>", 5)),
              keep_of(apply_downsample(zero + "</svg></body>", 5)));
    // Without this the comparison above would also hold if both pages gave "none".
    EXPECT_EQ(keep_of(apply_downsample(odd + "</svg></body>", 5)).substr(0, 2), "0,");
}

}  // namespace

namespace {

// Tags are what a scan from each "<" to the next ">" finds, whatever the
// text around them: marks after text holding "<" or ">" or a bare attribute
// text are found exactly when that scan finds them.
TEST(OverlayDownsample, TagsAsTheForwardScanSeesThem) {
    const std::string mark = R"(<c data-idx="1" data-x="0" data-y="2">)";
    // A tag runs from "<" to the very next ">", without regard to quotes or script text. Attribute
    // text outside a tag therefore does not count, the mark inside the script string does, and a
    // last mark that is never closed is dropped.
    const std::pair<std::string, std::size_t> pages[] = {
        {"a > b " + mark, 1},
        {"data-idx=\"9\" data-x=\"0\" data-y=\"1\" text" + mark, 1},
        {"x data-idx=\"9\"" + mark + mark, 2},
        {"<p title=\"a<b\">" + mark, 1},
        {"<b " + mark, 1},  // "<b <c data-idx=...>" is one tag holding the mark
        {"<b >" + mark + "<c data-idx=\"2\" data-x=\"0\" data-y=\"3\"", 1},
        {"<script>if(a<b&&c>d)x='<g data-idx=\"5\" data-x=\"0\" data-y=\"1\">'</script>", 1},
    };
    for (const auto& [page, count] : pages) EXPECT_EQ(collect_point_marks(page).size(), count) << page;
}

}  // namespace

namespace {

// The plain reading: visit every tag from "<" to the next ">" in turn.
std::vector<std::int64_t> visit_every_tag(std::string_view page) {
    // Each tag is handed to the collector on its own, so there is nothing to jump over. What this
    // checks is the way from tag to tag, not the reading of a single one.
    std::vector<std::int64_t> out;
    std::size_t i = 0;
    for (;;) {
        const std::size_t open = page.find('<', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = page.find('>', open);
        if (close == std::string_view::npos) break;
        const std::string_view tag = page.substr(open, close - open + 1);
        for (const PointMark& m : collect_point_marks(std::string(tag))) out.push_back(m.idx);
        // Going on after the ">" means that a "<" inside the tag just read never starts another.
        i = close + 1;
    }
    return out;
}

TEST(OverlayDownsample, JumpingFindsWhatVisitingEveryTagFinds) {
    // Whole marks are mixed with broken pieces of them, so attributes get split across tags,
    // doubled or left without an end.
    const std::string_view pieces[] = {"<",
                                       ">",
                                       " ",
                                       "<c ",
                                       "data-idx=\"",
                                       "data-x=\"",
                                       "data-y=\"",
                                       "1",
                                       "\"",
                                       "x",
                                       "/>",
                                       "data-idx=\"3\" data-x=\"0\" data-y=\"4\" ",
                                       " data-x=\"",
                                       " data-y=\"",
                                       "=",
                                       "-2.5",
                                       "<c data-idx=\"7\" data-x=\"1\" data-y=\"2.25\"/>"};
    // The fixed seed gives the same pages on each run, so a failure can be repeated.
    std::uint64_t seed = 0x9e3779b97f4a7c15ULL;
    std::size_t found = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string page;
        const int length = 5 + round % 40;
        for (int k = 0; k < length; ++k) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            // The upper bits choose the piece because the low bits of such a generator repeat
            // after short cycles.
            page += pieces[(seed >> 33) % std::size(pieces)];
        }
        std::vector<std::int64_t> got;
        for (const PointMark& m : collect_point_marks(page)) got.push_back(m.idx);
        ASSERT_EQ(got, visit_every_tag(page)) << page;
        found += got.size();
    }
    // Comparing empty lists proves nothing, so a fair number of marks must have turned up over all
    // rounds.
    EXPECT_GT(found, 100u);
}

TEST(OverlayDownsample, LargePagesScannedInPiecesFindWhatVisitingEveryTagFinds) {
    // Several megabytes of random markup: scanned in pieces at once, and the
    // marks must come out as one visit of every tag finds them, in order.
    const std::string_view pieces[] = {"<c data-idx=\"", "5\" data-x=\"0\" data-y=\"1.5\"/>", "<g>", "</g>", "x>",
                                       "<c data-idx=\"9\" data-x=\"1\" data-y=\"-2\"/>", " data-idx=\"4\" ", "<p "};
    std::uint64_t seed = 42;
    std::string page;
    // Grows the page to at least 5 MiB, enough to reach the scan in pieces.
    while (page.size() < (std::size_t{5} << 20)) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        page += pieces[(seed >> 33) % std::size(pieces)];
    }
    std::vector<std::int64_t> got;
    for (const PointMark& m : collect_point_marks(page)) got.push_back(m.idx);
    const std::vector<std::int64_t> expected = visit_every_tag(page);
    EXPECT_GT(expected.size(), 10000u);
    // The lists are compared in order, so results of the pieces must be joined in page order, and
    // a tag lying across a boundary must be found exactly once.
    EXPECT_EQ(got, expected);
    // Ending in a "<" without ">": the scan stops there in every piece layout.
    page += "<c data-idx=\"1\" data-x=\"0\" data-y=\"1\"";
    // The list still holds the marks of the first scan and would otherwise contain them twice.
    got.clear();
    for (const PointMark& m : collect_point_marks(page)) got.push_back(m.idx);
    EXPECT_EQ(got, visit_every_tag(page));
}

}  // namespace

namespace {

// Values read by the shortcut for plain decimals equal the general reading's.
TEST(OverlayDownsample, ValuesReadAsTheGeneralReadingDoes) {
    // The texts sit at the edges of what a shortcut can take: 15 and 16 digits, a point at either
    // end, lone signs, two points, exponents and fractions that have no exact binary form.
    const char* texts[] = {
        "5.", ".5", "-0", "+0.1", "007", "1.2.3", "123456789012345", "1234567890123456",  "0.1", "-1e3", "",
        "-",  "+",  ".",  "-.",   "0.3", "2.675", "99999.999999999", "-123.456000000001", "+-1", "1_0"};
    for (const char* t : texts) {
        const std::string mark = std::string("<c data-idx=\"1\" data-x=\"0\" data-y=\"") + t + "\">";
        const std::vector<PointMark> got = collect_point_marks(mark);
        const std::optional<double> want = tarn::kit::read_decimal(t);
        // Where the general reader finds no number, the mark must not be collected at all.
        ASSERT_EQ(got.size(), want ? 1u : 0u) << t;
        if (!want) continue;
        EXPECT_EQ(got[0].y, *want) << t;
        // Equality treats -0 and 0 as the same value, so the sign is compared separately.
        EXPECT_EQ(std::signbit(got[0].y), std::signbit(*want)) << t;
    }
}

}  // namespace
