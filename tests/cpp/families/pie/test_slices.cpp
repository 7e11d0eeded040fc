// The slice drawing and its text layer, on the worked examples: wedges and
// ring sectors, inside and outside labels, centre texts, legend and patterns.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "services/plot/statistical/pie/basic.h"
#include "services/plot/statistical/pie/common.h"
#include "support/page_probe.h"

namespace pie = tarn::pie;
using tarn_test::elements;

namespace {

// The values add up to 100, so each value is also its percentage and angles are easy to work out:
// 40 is 144 degrees. Tests that need the full height clear the title.
pie::PieSpec five_slices() {
    pie::PieSpec s;
    s.title = "Fruit";
    s.labels = {"Apple", "Pear", "Plum", "Fig", "Kiwi"};
    s.values = {40, 25, 20, 10, 5};
    return s;
}

// The title band leaves a box 410 high from y = 30: centre (0.31 x 720, 30 + 0.52 x 410) =
// (223.20, 243.20), R = 0.42 x min(446.4, 369) = 154.98. Slices run clockwise from the top, so the
// first ends at 144 degrees: x = 223.20 + 154.98 x sin 144 = 314.29.
TEST(PieSlices, BasicWorkedExample) {
    const std::string svg = pie::basic::render(five_slices());
    const auto paths = elements(svg, "path", "data-idx");
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[0]["d"], "M223.20,243.20 L223.20,88.22 A154.98,154.98 0 0,1 314.29,368.58 Z");
    EXPECT_EQ(paths[0]["data-kv-Part"], "40.00%");
    EXPECT_EQ(paths[0]["data-v"], "40.00");
    EXPECT_EQ(paths[0]["stroke-width"], "1.8");
    EXPECT_EQ(paths[0]["fill"], "#636efa");
    // The last slice has to end where the first began, at the top; an error in the running angle
    // would show here as a gap.
    EXPECT_EQ(paths[4]["d"].substr(paths[4]["d"].size() - 14), "223.20,88.22 Z");
    const auto inside = elements(svg, "text", "dominant-baseline=\"central\"");
    ASSERT_FALSE(inside.empty());
    // Share texts stand at 0.66 R on the slice's middle angle. For the first slice that is 72
    // degrees from the top: 223.20 + 102.29 x sin 72 = 320.48.
    EXPECT_EQ(inside[0]["x"], "320.48");
    EXPECT_EQ(inside[0]["y"], "211.59");
    EXPECT_EQ(inside[0].text, "40%");
    const auto swatches = elements(svg, "rect", "rx=\"3\"");
    ASSERT_EQ(swatches.size(), 5u);
    EXPECT_EQ(swatches[0]["x"], "475");
    EXPECT_EQ(swatches[0]["y"], "180");
    const auto legend = elements(svg, "text", "fill=\"#374151\"");
    EXPECT_EQ(legend[0]["x"], "492");
    EXPECT_EQ(legend[0]["y"], "191");
    EXPECT_EQ(legend[0].text, "Apple (40.00%)");
    const auto title = elements(svg, "text", "font-size=\"15\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "360");
    EXPECT_EQ(title[0]["y"], "22");
}

TEST(PieSlices, OutsideLabelsWithLeaderLines) {
    auto s = five_slices();
    s.labeled = true;
    const std::string svg = pie::basic::render(s);
    const auto lines = elements(svg, "line");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["x1"] + "," + lines[0]["y1"] + " " + lines[0]["x2"] + "," + lines[0]["y2"],
              "374.40,194.07 402.93,184.80");
    const auto pct = elements(svg, "text", "font-size=\"12\"");
    EXPECT_EQ(pct[0]["x"], "408.93");
    EXPECT_EQ(pct[0]["y"], "181.80");
    EXPECT_EQ(pct[0]["text-anchor"], "start");
    EXPECT_EQ(pct[0].text, "40%");
    // Its middle is at 65 + 10 = 75 % of the turn, which points straight left, so the text has to
    // end at the leader line instead of starting there.
    EXPECT_EQ(pct[2]["text-anchor"], "end");  // the third slice lies on the left half
    const auto names = elements(svg, "text", "fill=\"#64748b\"");
    EXPECT_EQ(names[0]["y"], "195.80");
    EXPECT_EQ(names[0].text, "Apple");
}

// The inner arc has radius 0.5 x 154.98 = 77.49 and sweep flag 0, since it runs back against the
// outer arc to close the sector. Rings also take the thinner outline of 1.5.
TEST(PieSlices, RingSectorsAndCentreText) {
    auto s = five_slices();
    s.inner_radius_ratio = 0.5;
    s.center_text = "Total";
    s.center_subtext = "fruit";
    const std::string svg = pie::basic::render(s);
    const auto paths = elements(svg, "path", "data-idx");
    EXPECT_NE(paths[0]["d"].find("A77.49,77.49 0 0,0"), std::string::npos) << paths[0]["d"];
    EXPECT_EQ(paths[0]["stroke-width"], "1.5");
    const auto centre = elements(svg, "text", "font-weight=\"800\"");
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_EQ(centre[0]["font-size"], "36.00");
    EXPECT_EQ(centre[0].text, "Total");
    EXPECT_EQ(elements(svg, "text", "letter-spacing").at(0).text, "fruit");
}

struct SweepCase {
    std::vector<double> values;
    std::vector<std::string> parts;  // data-kv-Part per slice; empty: nothing drawn
};

class PieSweep : public ::testing::TestWithParam<SweepCase> {};

// Shares are taken of the signed sum, so they can pass 100 % or fall below zero while still adding
// up to 100 %.
TEST_P(PieSweep, SharesOfTheTotal) {
    pie::PieSpec s;
    s.values = GetParam().values;
    for (std::size_t i = 0; i < s.values.size(); ++i) s.labels.push_back("L" + std::to_string(i));
    const std::string svg = pie::basic::render(s);
    EXPECT_EQ(tarn_test::column(elements(svg, "path", "data-idx"), "data-kv-Part"), GetParam().parts);
    // A picture without slices would also give an empty column, so the text itself is compared: a
    // total of 0 has to give no SVG at all.
    if (GetParam().parts.empty()) EXPECT_EQ(svg, "");
}

// 30 and -10 sum to 20, giving 150 % and -50 %. A zero beside a positive value keeps its slice at
// 0 %, whereas 10 and -10 cancel and leave nothing to divide by.
INSTANTIATE_TEST_SUITE_P(Values, PieSweep,
                         ::testing::Values(SweepCase{{5, 0}, {"100.00%", "0.00%"}},
                                           SweepCase{{30, -10}, {"150.00%", "-50.00%"}}, SweepCase{{10, -10}, {}},
                                           SweepCase{{}, {}}, SweepCase{{0, 0}, {}}));

// SVG leaves out an arc whose start and end points coincide, so a single slice of 100 % would
// vanish if written as one arc.
TEST(PieSlices, AWholeTurnIsWrittenAsTwoHalfArcs) {
    pie::PieSpec s;
    s.labels = {"All"};
    s.values = {7};
    s.width = 400;
    s.height = 300;
    const auto wedge = elements(pie::basic::render(s), "path", "data-idx").at(0)["d"];
    // Centre (124, 156), R = 0.42 x min(248, 270) = 104.16: top, bottom, top.
    EXPECT_EQ(wedge, "M124.00,156.00 L124.00,51.84 A104.16,104.16 0 0,1 124.00,260.16 A104.16,104.16 0 0,1 "
                     "124.00,51.84 Z");
    s.inner_radius_ratio = 0.5;
    const auto ring = elements(pie::basic::render(s), "path", "data-idx").at(0)["d"];
    // The ring needs the split on both rims: the outer half arcs run with flag 1, the inner ones,
    // radius 0.5 x 104.16 = 52.08, back with flag 0.
    EXPECT_EQ(ring, "M124.00,51.84 A104.16,104.16 0 0,1 124.00,260.16 A104.16,104.16 0 0,1 124.00,51.84 "
                    "L124.00,103.92 A52.08,52.08 0 0,0 124.00,208.08 A52.08,52.08 0 0,0 124.00,103.92 Z");
}

// Only a slice of one whole turn is split: a larger sweep, which a negative
// value gives its neighbour, keeps the one arc of any slice.
TEST(PieSlices, ASweepBeyondAWholeTurnIsOneArc) {
    pie::PieSpec s;
    s.labels = {"Gain", "Loss"};
    s.values = {30, -10};
    s.width = 400;
    s.height = 300;
    const auto wedges = tarn_test::column(elements(pie::basic::render(s), "path", "data-idx"), "d");
    // 150 % of the turn runs from the top round to the bottom, large; the
    // -50 % slice runs back to the top.
    EXPECT_EQ(wedges, (std::vector<std::string>{"M124.00,156.00 L124.00,51.84 A104.16,104.16 0 1,1 124.00,260.16 Z",
                                                "M124.00,156.00 L124.00,260.16 A104.16,104.16 0 0,1 124.00,51.84 Z"}));
    s.inner_radius_ratio = 0.5;
    // The inner arc carries the large flag as well, so that both rims of the sector describe the
    // same sweep.
    EXPECT_EQ(tarn_test::column(elements(pie::basic::render(s), "path", "data-idx"), "d").at(0),
              "M124.00,51.84 A104.16,104.16 0 1,1 124.00,260.16 L124.00,208.08 A52.08,52.08 0 1,0 124.00,103.92 Z");
}

TEST(PieSlices, SemiCircleLayout) {
    auto s = five_slices();
    // The box is what remains under a title band of 30 in a 720 x 440 picture. Angles are in
    // radians, and a start and span of pi each make the upper half.
    pie::PiePiece piece;
    piece.y = 30;
    piece.width = 720;
    piece.height = 410;
    piece.inner_radius_ratio = 0.45;
    piece.start_angle = std::numbers::pi;
    piece.span = std::numbers::pi;
    piece.legend = true;
    std::string svg;
    pie::common::render_pie_svg(svg, s, s.labels, s.values, {}, piece);
    // Centre (223.20, 366.20), R = 205.34: from the leftmost point over the
    // top, the first 40 % ending at 252 degrees.
    EXPECT_EQ(elements(svg, "path", "data-idx").at(0)["d"].substr(0, 42), "M17.86,366.20 A205.34,205.34 0 0,1 159.75,");
}

TEST(PieSlices, PullAndPatterns) {
    auto s = five_slices();
    s.title.clear();
    s.pattern = "cross";
    s.pull = {2.0};  // drawn as 0.6
    const std::string svg = pie::basic::render(s);
    const auto patterns = elements(svg, "pattern");
    ASSERT_EQ(patterns.size(), 5u);
    EXPECT_EQ(patterns[3]["id"], "tw-pat-3");
    EXPECT_NE(svg.find(R"(<path d="M0,5 L10,5 M5,0 L5,10")"), std::string::npos);
    const auto paths = elements(svg, "path", "data-idx");
    EXPECT_EQ(paths[1]["fill"], "url(#tw-pat-1)");
    // No title: R = 0.42 x min(446.4, 396) = 166.32 around (223.20, 228.80); the
    // first slice moves 0.6 R out along its middle angle, 18 degrees above
    // the horizontal.
    EXPECT_EQ(paths[0]["d"].substr(0, 15), "M318.11,197.96 ");
    // A dark share would cross the hatch's dark lines: it stands on a halo
    // of its slice's own colour; a white one needs none.
    const auto shares = elements(svg, "text", "dominant-baseline");
    // All five shares must be drawn, the 5 % one included, because the loop uses the text's
    // position as the slice's index into the colours.
    ASSERT_EQ(shares.size(), 5u);
    const std::vector<std::string> colours{"#636efa", "#ef553b", "#00cc96", "#ab63fa", "#ffa15a"};
    // Counts the dark texts, since the loop would pass without testing a single halo if all of
    // them were white.
    std::size_t haloed = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const auto& share = shares[i];
        if (share["fill"] == "#fff") {
            EXPECT_FALSE(share.has("stroke")) << i;
            continue;
        }
        EXPECT_EQ(share["stroke"], colours[i]) << i;
        EXPECT_EQ(share["paint-order"], "stroke") << i;
        ++haloed;
    }
    EXPECT_GT(haloed, 0u);
    // Pattern names are matched by case: the capital makes this an unknown name, which falls back
    // to stripes.
    s.pattern = "Cross";
    EXPECT_NE(pie::basic::render(s).find(R"(<path d="M0,3 L10,3 M0,7 L10,7")"), std::string::npos);
}

// 3 of 103 is 2.9 %, under the default limit, so only 100 / 103 = 97 % is written. A limit of 0
// lets both in, and switching shares off wins over the limit.
TEST(PieSlices, LabelFractionThreshold) {
    pie::PieSpec s;
    s.labels = {"Big", "Small"};
    s.values = {100, 3};
    auto inside = [&] { return tarn_test::texts(elements(pie::basic::render(s), "text", "dominant-baseline")); };
    EXPECT_EQ(inside(), (std::vector<std::string>{"97%"}));
    s.min_label_frac = 0;
    EXPECT_EQ(inside(), (std::vector<std::string>{"97%", "3%"}));
    s.show_pct = false;
    EXPECT_TRUE(inside().empty());
}

TEST(PieSlices, TitlesAndLabelsAreEscapedAndCut) {
    pie::PieSpec s;
    s.title = "A&B";
    // An odd width: half of 721 is 360.5, and the title is placed at the whole pixel 360.
    s.width = 721;
    s.labels = {"<b>" + std::string(20, 'x'), std::string(15, 'y') + "\xc3\xa9z"};
    s.values = {1, 1};
    s.labeled = true;
    const std::string svg = pie::basic::render(s);
    const auto title = elements(svg, "text", "font-size=\"15\"").at(0);
    EXPECT_EQ(title["x"], "360");
    EXPECT_EQ(title.text, "A&amp;B");
    const auto names = tarn_test::texts(elements(svg, "text", "fill=\"#64748b\""));
    // Names are cut to 16 bytes before escaping: the three of the tag plus 13 x. In the second,
    // byte 16 would split the two-byte character, so it is dropped whole and 15 remain. The data
    // attribute keeps the full label.
    EXPECT_EQ(names, (std::vector<std::string>{"&lt;b&gt;" + std::string(13, 'x'), std::string(15, 'y')}));
    EXPECT_EQ(elements(svg, "path", "data-idx").at(0)["data-lbl"], "&lt;b&gt;" + std::string(20, 'x'));
}

TEST(PieSlices, RadiusScaleAndTinyBoxes) {
    pie::PieSpec s;
    s.labels = {"a"};
    s.values = {1};
    // No legend is asked for, so the radius is measured from the full box width: min(10, 0.9 x 10)
    // = 9.
    pie::PiePiece piece;
    piece.width = 10;
    piece.height = 10;
    piece.radius_scale = 0.01;  // drawn as 0.05 of max(1, 0.42 x 9) = 3.78
    std::string svg;
    pie::common::render_pie_svg(svg, s, s.labels, s.values, {}, piece);
    EXPECT_NE(elements(svg, "path").at(0)["d"].find("A0.19,0.19"), std::string::npos);
    piece.width = 1;
    piece.radius_scale = 3;  // drawn as 1 of max(1, 0.42)
    // The first path in the string is read, so the earlier drawing has to go or its radius would
    // be checked again.
    svg.clear();
    pie::common::render_pie_svg(svg, s, s.labels, s.values, {}, piece);
    EXPECT_NE(elements(svg, "path").at(0)["d"].find("A1.00,1.00"), std::string::npos);
}

}  // namespace
