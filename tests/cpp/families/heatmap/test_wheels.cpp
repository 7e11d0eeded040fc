// The two circular heatmaps, polar and radial cluster, on worked examples.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "heatmap_probe.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/heatmap/polar.h"
#include "services/plot/statistical/heatmap/radial_cluster.h"

namespace heatmap = tarn::heatmap;
using heatmap::HeatmapSpec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::Matrix;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// ---- polar ---------------------------------------------------------------------

const Matrix CARBON{{"r0", "r1", "r2", "r3"},
                    tarn_test::names(8, "h"),
                    {210, 190, 180, 220, 260, 240, 230, 215, 150, 140, 135, 160, 190, 175, 165, 155,
                     300, 280, 260, 310, 340, 320, 300, 290, 120, 110, 105, 130, 150, 145, 140, 125}};

// The wheel leaves room for its legend row and colour scale inside the 440
// pixels: its rim stands at 440 - 230 - 66 = 144 from the centre (230 down),
// the rings 28.08 apart from the hub at 31.68; the row 34 under the rim, the
// scale 22 under the row with its numbers beside it.
TEST(PolarWheel, WorkedExampleOnTheDefaultPicture) {
    const std::string page = heatmap::polar::render(CARBON.spec());
    const auto root = elements(page, "svg", "role=\"group\"");
    // ASSERT, not EXPECT, because the next line indexes root[0]: an empty result has to end the
    // test here rather than be read out of bounds. The later ASSERTs on a size do the same work.
    ASSERT_EQ(root.size(), 1u);
    // Scaled down, not cut, in a window narrower than the picture.
    EXPECT_EQ(root[0]["viewBox"], "0 0 720 440");
    const auto cells = elements(page, "path", "data-idx=");
    // Four rings of eight sectors. Cells come out row by row from the hub, so index row * 8 +
    // column finds one: 0 is r0 at h0, and 31 is r3 at h7 in the outermost ring.
    ASSERT_EQ(cells.size(), 32u);
    // A cell is drawn 0.8 short of its ring on both sides. The first ring runs from 31.68 to
    // 59.76, which gives the radii 32.48 and 58.96. The path follows the inner arc clockwise from
    // the top, steps out, then returns along the outer arc with the sweep flag turned to 0.
    EXPECT_EQ(cells[0]["d"],
              "M 360.20 197.52 A 32.48 32.48 0 0 1 382.83 206.89 L 401.44 188.06 "
              "A 58.96 58.96 0 0 0 360.36 171.04 Z");
    // The last ring starts at 31.68 + 3 * 28.08 = 115.92, so the arcs stand at 116.72 and at 144 -
    // 0.8 = 143.20.
    EXPECT_EQ(cells[31]["d"],
              "M 277.97 146.96 A 116.72 116.72 0 0 1 359.29 113.28 L 359.13 86.80 "
              "A 143.20 143.20 0 0 0 259.36 128.13 Z");
    // Separators stand only between rings, so four rings give three: 31.68 plus one, two and three
    // times 28.08. The rim and the hub are circles of their own, checked next.
    EXPECT_EQ(column(elements(page, "circle", "stroke=\"#060a14\""), "r"), (Strings{"59.76", "87.84", "115.92"}));
    EXPECT_EQ(elements(page, "circle", "stroke=\"#1e293b\" stroke-width=\"1\"")[0]["r"], "144.00");
    EXPECT_EQ(elements(page, "circle", "fill=\"#060a14\"")[0]["r"], "31.68");
    EXPECT_EQ(elements(page, "circle", "fill=\"#6366f133\"")[0]["r"], "3");
    EXPECT_EQ(elements(page, "line", "stroke-width=\"0.6\"").size(), 8u);
    // A name is written at each third sector, starting with the first: 0, 3 and 6 out of eight.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"7.5\" fill=\"#334155\"")), (Strings{"h0", "h3", "h6"}));
    const auto swatches = elements(page, "rect", "width=\"8\"");
    // Four legend entries 120 apart take 480 of the 720 pixels, and centring them leaves 120 on
    // the left.
    EXPECT_EQ(column(swatches, "x"), (Strings{"120", "240", "360", "480"}));
    EXPECT_EQ(swatches[0]["y"], "403");
    const auto bar = elements(page, "rect", "url(#ph-cscale)");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0]["x"], "260");
    EXPECT_EQ(bar[0]["y"], "430");
    const auto ends = elements(page, "text", "font-size=\"6.5\"");
    EXPECT_EQ(texts(ends), (Strings{"105", "340 gCO2e/kWh"}));
    EXPECT_EQ(column(ends, "y"), (Strings{"435", "435"}));
    // The scale is 200 wide and centred, from 260 to 460. Its numbers stand 4 clear of it on
    // either side, hence the anchors: the left one ends at 256 and the right one starts at 464.
    EXPECT_EQ(column(ends, "x"), (Strings{"256", "464"}));
    EXPECT_EQ(column(ends, "text-anchor"), (Strings{"end", "start"}));
    EXPECT_NE(page.find(R"({"title":"r0 · h0","kv":[["Intensite","210 gCO2e/kWh"],["Region","r0"],)"
                        R"(["Heure locale","h0"]]})"),
              std::string::npos);
    EXPECT_EQ(elements(page, "text", "class=\"tw-ttl\"").size(), 0u);
}

TEST(PolarWheel, TwentyFourHoursWithoutColumnLabels) {
    // With no column labels the wheel takes 24 sectors, so two rows need exactly these 48 values.
    // Labels are still written at each third sector, which makes eight text elements.
    Matrix m{{"north", "south"}, {}, tarn_test::counting(48)};
    const std::string page = heatmap::polar::render(m.spec());
    EXPECT_EQ(elements(page, "path", "data-idx=").size(), 48u);
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"7.5\" fill=\"#334155\"")), Strings(8, ""));
    EXPECT_NE(page.find(R"({"title":"north · ","kv":[["Intensite","1 gCO2e/kWh"],["Region","north"],)"
                        R"(["Heure locale",""]]})"),
              std::string::npos);
    // 47 values no longer fill two rows of 24, and the whole page is refused rather than drawn
    // with a gap.
    m.values.pop_back();
    EXPECT_EQ(heatmap::polar::render(m.spec()), "");
}

TEST(PolarWheel, UnusableInputTakesNoPage) {
    // The counter is read before and after: input that is refused must be turned away before a
    // chart number is taken from it, so the numbers of later pages do not shift.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    Matrix no_rows{{}, {"a"}, {1, 2, 3}};
    EXPECT_EQ(heatmap::polar::render(no_rows.spec()), "");
    // Two rows of two columns need four values; one too few is enough to refuse.
    Matrix short_values{{"a", "b"}, {"x", "y"}, {1, 2, 3}};
    EXPECT_EQ(heatmap::polar::render(short_values.spec()), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(PolarWheel, RangeLegendAndOddValues) {
    // Extra values move lo and hi; infinities colour as the ends of the scale
    // and enter their ring's mean, outside the range.
    Matrix m{{"Île-de-France Nord", "b"}, {"x", "y"}, {1, 2, INF, -INF, 100, -50}};
    const std::string page = heatmap::polar::render(m.spec());
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"6.5\"")), (Strings{"-50", "100 gCO2e/kWh"}));
    const auto cells = elements(page, "path", "data-idx=");
    // Cells 2 and 3 are row b, holding INF and -INF. They take the colours of the high and low
    // ends, though the range itself comes from the finite values, -50 to 100.
    EXPECT_EQ(cells[2]["fill"], "#f43f5e");
    EXPECT_EQ(cells[3]["fill"], "#636efa");
    // The legend keeps 13 characters of a ring name; the tooltip keeps it whole.
    const auto names = elements(page, "text", "fill=\"#475569\"");
    // The cut counts characters, not bytes: the first letter takes two bytes in UTF-8, so a cut at
    // 13 bytes would lose the final e.
    EXPECT_EQ(names[0].text, "Île-de-France");
    EXPECT_NE(page.find("Île-de-France Nord · x"), std::string::npos);
    // All values equal: every cell the colour of the middle, both ends one number.
    Matrix flat{{"a"}, {"x", "y", "z"}, {7, 7, 7}};
    // Here lo equals hi, so a position on the scale worked out as (v - lo) / (hi - lo) would be 0
    // / 0. This case must give the middle colour instead.
    const std::string even = heatmap::polar::render(flat.spec());
    EXPECT_EQ(column(elements(even, "path", "data-idx="), "fill"), Strings(3, "#fafbfc"));
    EXPECT_EQ(texts(elements(even, "text", "font-size=\"6.5\"")), (Strings{"7", "7 gCO2e/kWh"}));
    EXPECT_EQ(elements(even, "circle", "stroke=\"#060a14\"").size(), 0u);  // one ring: no separator
}

TEST(PolarWheel, OneSectorCoversTheTurn) {
    Matrix m{{"a", "b"}, {"all day"}, {1, 2}};
    const auto cells = elements(heatmap::polar::render(m.spec()), "path", "data-idx=");
    ASSERT_EQ(cells.size(), 2u);
    // The three flags are rotation, large arc and sweep. A sector of more than half a turn needs
    // the large-arc flag at 1, on the inner arc (sweep 1) and on the outer one coming back (sweep
    // 0); with 0, SVG would draw the short way round.
    EXPECT_NE(cells[0]["d"].find(" 0 1 1 "), std::string::npos);
    EXPECT_NE(cells[0]["d"].find(" 0 1 0 "), std::string::npos);
}

// bar_x is the left edge of the 200 wide scale: width / 2 - 100 in integer division, which
// truncates toward zero. For -5 that is -2 - 100 = -102.
struct SizeCase {
    std::int32_t width;
    std::int32_t height;
    const char* bar_x;
};

class PolarSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PolarSizes, AnySizeDrawsAPage) {
    // The sizes are changed on a local spec; CARBON is const and shared with the worked example.
    HeatmapSpec s = CARBON.spec();
    s.width = GetParam().width;
    s.height = GetParam().height;
    const std::string page = heatmap::polar::render(s);
    EXPECT_EQ(elements(page, "path", "data-idx=").size(), 32u);
    EXPECT_EQ(elements(page, "rect", "url(#ph-cscale)")[0]["x"], GetParam().bar_x);
}

// The extremes guard the arithmetic: the smallest width gives -1073741824 - 100, which still fits
// in 32 bits. It is written as -2147483647 - 1 because the literal 2147483648 does not fit in a
// 32-bit int.
INSTANTIATE_TEST_SUITE_P(Table, PolarSizes,
                         ::testing::Values(SizeCase{0, 0, "-100"}, SizeCase{-5, 440, "-102"},
                                           SizeCase{-2147483647 - 1, -2147483647 - 1, "-1073741924"},
                                           SizeCase{2147483647, 2147483647, "1073741723"}));

// ---- radial cluster -------------------------------------------------------------

TEST(RadialCluster, DefaultPictureGeometry) {
    Matrix m{{"A", "B", "C", "D"}, {"x", "y", "z"}, {1, 2, 3, 1.1, 2.1, 2.9, 5, 4, 1, 4.8, 4.2, 1.1}};
    const std::string page = heatmap::radial_cluster::render(m.spec());
    EXPECT_EQ(elements(page, "svg", "role=\"group\"")[0]["viewBox"], "0 0 720 440");
    EXPECT_EQ(elements(page, "path", "data-idx=").size(), 12u);
    const auto outer = elements(page, "circle", "stroke=\"#1e293b\"");
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0]["cx"], "360.00");
    EXPECT_EQ(outer[0]["cy"], "230.00");
    EXPECT_EQ(outer[0]["r"], "169.40");
    // Four rows share the band between 63.8 and 169.4, so each is 26.4 deep and the first inner
    // border falls at 90.20.
    EXPECT_EQ(elements(page, "circle", "stroke=\"#0f172a\"")[0]["r"], "90.20");  // 63.8 + 26.4
    const auto bar = elements(page, "rect", "url(#rc-cscale)");
    EXPECT_EQ(bar[0]["x"], "260");
    EXPECT_EQ(bar[0]["y"], "429");
    const auto ends = elements(page, "text", "font-size=\"6.5\"");
    EXPECT_EQ(texts(ends), (Strings{"1", "5"}));
    // Beside the scale's ends, on its line: under it they would leave the
    // 440 pixels.
    EXPECT_EQ(column(ends, "y"), (Strings{"434", "434"}));
    EXPECT_EQ(column(ends, "x"), (Strings{"256", "464"}));
    EXPECT_NE(page.find(R"(<stop offset="0" stop-color="#636efa"/><stop offset="1" stop-color="#f43f5e"/>)"),
              std::string::npos);
}

TEST(RadialCluster, TwoColumnsOneMerge) {
    // Without column labels the row labels serve for both, so this is a two by two matrix with the
    // columns (0, 0) and (1, 3). Two columns make a single merge: two spokes and one arc.
    Matrix m{{"p", "q"}, {}, {0, 1, 0, 3}};
    const std::string page = heatmap::radial_cluster::render(m.spec());
    const auto spokes = elements(page, "line", "stroke=\"#64748b\"");
    ASSERT_EQ(spokes.size(), 2u);
    EXPECT_EQ(spokes[0]["x1"], "418.70");  // from the leaves' radius b = 58.70
    EXPECT_EQ(spokes[0]["y1"], "230.00");
    EXPECT_EQ(spokes[0]["x2"], "366.38");  // in to the root's radius 6.38
    const auto arcs = elements(page, "path", "stroke=\"#64748b\"");
    ASSERT_EQ(arcs.size(), 1u);
    // The leaves lie at angles 0 and pi, so the arc joining them is half a turn at the root's
    // radius: from 360 + 6.38 to 360 - 6.38, both at the height of the centre.
    EXPECT_EQ(arcs[0]["d"], "M 366.38 230.00 A 6.38 6.38 0 0 1 353.62 230.00");
    // The row labels name the columns; tooltips in the page's words.
    EXPECT_EQ(texts(elements(page, "text", "dominant-baseline=\"middle\"")), (Strings{"p", "q"}));
    EXPECT_NE(page.find(R"j({"title":"p · p","kv":[["Valeur","0.00"],["Ligne","p"],["Colonne (regroupee)","p"]]})j"),
              std::string::npos);
    // Labels on the left half turn half a turn and end at the wheel.
    const auto right = elements(page, "text", "text-anchor=\"start\" dominant-baseline");
    const auto left = elements(page, "text", "text-anchor=\"end\" dominant-baseline");
    ASSERT_EQ(left.size(), 1u);
    // Labels stand 9 outside the rim: 360 + 169.40 + 9 = 538.40 on the right and 360 - 178.40 =
    // 181.60 on the left. The left one lies at 180 degrees and is turned by another 180 to stay
    // upright, hence 360.
    EXPECT_EQ(right[0]["transform"], "rotate(0.00 538.40 230.00)");
    EXPECT_EQ(left[0]["transform"], "rotate(360.00 181.60 230.00)");
}

TEST(RadialCluster, IdenticalColumnsAndEqualValues) {
    Matrix m{{"a"}, {"x", "y"}, {0.125, 0.125}};
    const std::string page = heatmap::radial_cluster::render(m.spec());
    const auto spokes = elements(page, "line", "stroke=\"#64748b\"");
    ASSERT_EQ(spokes.size(), 2u);
    // The first spoke runs along angle 0, where y does not change, so equal x values are enough to
    // show that it has no length. The only merge height is 0, so it cannot serve as a divisor when
    // heights are scaled to radii.
    EXPECT_EQ(spokes[0]["x1"], spokes[0]["x2"]);  // merge height 0: zero-length spokes
    EXPECT_EQ(column(elements(page, "path", "data-idx="), "fill"), Strings(2, "#fafbfc"));
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"6.5\"")), (Strings{"0", "0"}));
    // 0.125 is exact in binary, so this is a true tie and rounds to 0.12, not 0.13. The scale's
    // ends above carry no decimals and show 0.
    EXPECT_NE(page.find(R"(["Valeur","0.12"])"), std::string::npos);       // ties to even
    EXPECT_EQ(elements(page, "circle", "stroke=\"#0f172a\"").size(), 0u);  // one ring: no border inside
}

TEST(RadialCluster, UnusableInputTakesNoPage) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    // In turn: no rows; a single column, which leaves nothing to cluster; a single column again,
    // counted from the one row label; and three values where four are needed.
    for (const Matrix& m : {Matrix{{}, {"x", "y"}, {1, 2}}, Matrix{{"a"}, {"x"}, {1}}, Matrix{{"a"}, {}, {1}},
                            Matrix{{"a", "b"}, {"x", "y"}, {1, 2, 3}}}) {
        EXPECT_EQ(heatmap::radial_cluster::render(m.spec()), "");
    }
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(RadialCluster, ManyColumnsKeepTheirOrderWithoutLinks) {
    Matrix m{{"a", "b"}, tarn_test::names(600, "c"), tarn_test::counting(1200)};
    const std::string page = heatmap::radial_cluster::render(m.spec());
    EXPECT_EQ(elements(page, "path", "data-idx=").size(), 1200u);
    // At 600 columns no tree is drawn and the columns stay in input order, so c0 comes first and
    // c599 last. The cells and all the labels are still written.
    EXPECT_EQ(elements(page, "line", "stroke=\"#64748b\"").size(), 0u);
    const auto labels = texts(elements(page, "text", "dominant-baseline=\"middle\""));
    ASSERT_EQ(labels.size(), 600u);
    EXPECT_EQ(labels[0], "c0");
    EXPECT_EQ(labels[599], "c599");
    // Row b starts at index 600, and the values count up from 1, so its first cell holds 601.
    EXPECT_NE(page.find(R"j(["Valeur","601.00"],["Ligne","b"],["Colonne (regroupee)","c0"])j"), std::string::npos);
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"6.5\"")), (Strings{"1", "1200"}));
}

TEST(RadialCluster, MarkupEscapedAndSizesSaturated) {
    Matrix m{{"<r>"}, {"</script>", "a&b"}, {1, 2}};
    HeatmapSpec s = m.spec();
    s.title = "<t>";
    s.width = 150;
    s.height = 2147483647;
    const std::string page = heatmap::radial_cluster::render(s);
    // The search covers the whole page, tooltip data included, so the row name may not appear raw
    // anywhere. A raw column name such as this one would also close a script element early.
    EXPECT_EQ(page.find("<r>"), std::string::npos);
    EXPECT_EQ(texts(elements(page, "text", "dominant-baseline=\"middle\"")), (Strings{"&lt;/script&gt;", "a&amp;b"}));
    EXPECT_EQ(elements(page, "text", "class=\"tw-ttl\"")[0].text, "&lt;t&gt;");
    EXPECT_EQ(elements(page, "rect", "url(#rc-cscale)")[0]["x"], "-25");  // narrower than the bar
    // The same spec is drawn again at the smallest sizes; only the number of cells is checked, one
    // row by two columns.
    s.width = -2147483647 - 1;
    s.height = -2147483647 - 1;
    EXPECT_EQ(elements(heatmap::radial_cluster::render(s), "path", "data-idx=").size(), 2u);
}

}  // namespace
