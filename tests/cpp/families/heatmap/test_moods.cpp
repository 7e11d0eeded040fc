// The mood matrix: the split of its row labels into levels, and its page on
// the worked examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heatmap_probe.h"
#include "services/plot/statistical/heatmap/moods.h"

namespace moods = tarn::heatmap::moods;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::Matrix;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// One label and the outer, inner and own levels expected from it, in that order.
struct SplitCase {
    std::string label;
    Strings levels;
};

class MoodLabelLevels : public ::testing::TestWithParam<SplitCase> {};

TEST_P(MoodLabelLevels, Split) {
    // The label under test stands at index 1, behind a plain one, so a split that ignored the
    // index and took the first label would fail.
    const std::vector<std::string> labels{"first", GetParam().label};
    const moods::LabelLevels l = moods::split_label_levels(labels, 1);
    EXPECT_EQ((Strings{std::string(l.outer), std::string(l.inner), std::string(l.own)}), GetParam().levels)
        << GetParam().label;
}

// The cut falls at the first two "::", and what follows the second stays whole, so "G::S::N::M"
// ends in "N::M". With one separator the parts are outer and inner, and own is empty. A separator
// with nothing after it counts as none: "G::" gives own "G". The search runs from the left, so
// ":::x" leaves ":x" as inner.
INSTANTIATE_TEST_SUITE_P(Table, MoodLabelLevels,
                         ::testing::Values(SplitCase{"G::S::N", {"G", "S", "N"}}, SplitCase{"Solo", {"", "", "Solo"}},
                                           SplitCase{"G::S", {"G", "S", ""}}, SplitCase{"G::", {"", "", "G"}},
                                           SplitCase{"::S", {"", "S", ""}}, SplitCase{"G::::N", {"G", "", "N"}},
                                           SplitCase{"G::S::N::M", {"G", "S", "N::M"}},
                                           SplitCase{":::x", {"", ":x", ""}}, SplitCase{"", {"", "", ""}},
                                           SplitCase{"a:b::c:d", {"a:b", "c:d", ""}}));

// Values run row by row: 0.2 and 1.0 belong to x, 0.5 and 0.0 to y, 0.8 and 0.4 to z. The labels
// give two genres, two artists and three albums.
const Matrix WORKED{{"Rock::A::x", "Rock::A::y", "Jazz::B::z"}, {"c0", "c1"}, {0.2, 1.0, 0.5, 0.0, 0.8, 0.4}};

TEST(MoodMatrix, WorkedExample) {
    tarn::heatmap::HeatmapSpec s = WORKED.spec();
    s.title = "Moods";
    const std::string page = moods::render(s);
    EXPECT_TRUE(elements(page, "svg", "role=\"group\"")[0].has("viewBox"));
    const auto title = elements(page, "text", "font-size=\"17\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["class"], "tw-ttl");
    const auto names = elements(page, "text", "rotate(-42,");
    EXPECT_EQ(column(names, "x"), (Strings{"322.00", "502.00"}));
    // The column names in their palette colours, each a shade of it that
    // reads on the card (#636efa reads 4.4 : 1 there, #ef553b 3.5 : 1).
    EXPECT_EQ(column(names, "fill"), (Strings{"#5c66e9", "#cc4832"}));
    // Two columns of 180 have three rules, at 232, 412 and 592; the turned names above stand at
    // the column middles, 322 and 502. The rules run from 92 to 396, which leaves three rows of
    // 101.33.
    const auto rules = elements(page, "line", "y1=\"92\"");
    EXPECT_EQ(column(rules, "x1"), (Strings{"232.00", "412.00", "592.00"}));
    EXPECT_EQ(rules[0]["y2"], "396");
    const auto circles = elements(page, "circle", "data-idx=");
    ASSERT_EQ(circles.size(), 6u);
    // The largest disc is as large as the side panel holds its key: the
    // key's "100%" ends inside the picture.
    EXPECT_EQ(column(circles, "r"), (Strings{"14.23", "30.33", "21.80", "1.20", "27.26", "19.63"}));
    // Radius and opacity follow the value by different rules. The radius goes with the square
    // root, 1.2 + 29.13 * sqrt(v), so 0.5 gives 21.80. The opacity is linear, 0.28 + 0.64 * v, so
    // 0.5 gives 0.60. A zero still shows as a faint disc of 1.20.
    EXPECT_EQ(column(circles, "fill-opacity"), (Strings{"0.41", "0.92", "0.60", "0.28", "0.79", "0.54"}));
    EXPECT_EQ(column(circles, "cy"), (Strings{"142.67", "142.67", "244.00", "244.00", "345.33", "345.33"}));
    EXPECT_EQ(circles[0]["data-r"], "A - x");
    EXPECT_EQ(circles[5]["data-c"], "c1");
    EXPECT_EQ(circles[1]["data-v"], "1.00");
    // An artist is named once per run, 7 above the middle of the run's first row: 142.67 - 7 =
    // 135.67 for A, although A covers two rows.
    const auto artists = elements(page, "text", "font-size=\"8.5\"");
    EXPECT_EQ(texts(artists), (Strings{"A", "B"}));
    EXPECT_EQ(column(artists, "y"), (Strings{"135.67", "338.33"}));
    // The genre changes after two rows, at 92 + 2 * 101.33 = 294.67. The band names stand at the
    // middle of their whole band, so Rock is at (92 + 294.67) / 2 = 193.33.
    const auto separators = elements(page, "line", "x1=\"18\" y1=\"294.67\"");
    ASSERT_EQ(separators.size(), 1u);
    EXPECT_EQ(separators[0]["x2"], "592");
    const auto bands = elements(page, "text", "rotate(-90,14,");
    EXPECT_EQ(texts(bands), (Strings{"Rock", "Jazz"}));
    EXPECT_EQ(column(bands, "y"), (Strings{"193.33", "345.33"}));
    const auto legend = elements(page, "circle", "fill=\"none\" stroke=\"#6b7280\"");
    EXPECT_EQ(column(legend, "cx"), Strings(3, "652.33"));
    EXPECT_EQ(column(legend, "cy"), (Strings{"114.00", "188.67", "263.33"}));
    // The key uses the radius rule of the discs: 15.77, 23.77 and 30.33 are what it gives for
    // 0.25, 0.6 and 1. Changing the rule for the discs alone would make the key misstate them.
    EXPECT_EQ(column(legend, "r"), (Strings{"15.77", "23.77", "30.33"}));
    EXPECT_EQ(column(elements(page, "text", "x=\"690.67\""), "y"), (Strings{"117.00", "191.67", "266.33"}));
    const auto headings = elements(page, "text", "letter-spacing=\"0.5\"");
    EXPECT_EQ(texts(headings), (Strings{"INTENSITY", "ALBUMS", "ARTISTS", "GENRES"}));
    EXPECT_EQ(column(headings, "y"), (Strings{"92.00", "352.00", "386.00", "420.00"}));
    EXPECT_EQ(headings[0]["x"], "622.00");
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"14\"")), (Strings{"3", "2", "2"}));
    EXPECT_NE(page.find("var data=[]"), std::string::npos);
}

// Labels without "::" have an empty outer and inner level. Two equal empty artists form one run,
// which is counted as 1 and written as an empty text, and data-r keeps its " - " joint in front of
// the name. The empty genre gets no band name.
TEST(MoodMatrix, LabelsWithoutLevels) {
    const Matrix m{{"one", "two"}, {"c"}, {1, 2}};
    const std::string page = moods::render(m.spec());
    EXPECT_EQ(elements(page, "line", "stroke-opacity=\"0.15\"").size(), 1u);  // the bottom rule only
    EXPECT_EQ(elements(page, "text", "rotate(-90,").size(), 0u);
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"14\"")), (Strings{"2", "1", "1"}));
    EXPECT_EQ(column(elements(page, "circle", "data-idx="), "data-r"), (Strings{" - one", " - two"}));
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"8.5\"")), (Strings{""}));
}

TEST(MoodMatrix, RunsBandsAndCuts) {
    // A genre that comes back is a second band; an artist across two bands is
    // one run but two names; names are cut at 20 and 22 bytes, never inside a
    // character, while data-r keeps them whole.
    const std::string album = std::string(19, 'a') + "\xC3\xA9" + "tail";
    // The three-byte character fills bytes 22 to 24, so a cut at 22 would split it and the name
    // falls back to 21 letters. In the album name a two-byte character sits across byte 20 in the
    // same way and leaves 19.
    const std::string artist = std::string(21, 'b') + "\xE2\x82\xAC";
    const Matrix m{{"Jazz::" + artist + "::" + album, "Rock::" + artist + "::y", "Jazz::C::z"}, {"c"}, {1, 2, 3}};
    const std::string page = moods::render(m.spec());
    EXPECT_EQ(texts(elements(page, "text", "rotate(-90,")), (Strings{"Jazz", "Rock", "Jazz"}));
    // Albums, artists, genres: the last figure counts bands, so Jazz, Rock, Jazz gives 3 for two
    // distinct names. The artist figure counts runs, so it is 2 although three names are written.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"14\"")), (Strings{"3", "2", "3"}));
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"8.5\"")),
              (Strings{std::string(21, 'b'), std::string(21, 'b'), "C"}));
    EXPECT_EQ(elements(page, "text", "font-size=\"9\" fill=\"#6b7280\"")[0].text, std::string(19, 'a'));
    EXPECT_EQ(elements(page, "circle", "data-idx=\"0\"")[0]["data-r"], artist + " - " + album);
}

TEST(MoodMatrix, ValuesSizesAndPalette) {
    // Four columns take the first four values. Negative values are drawn like zero, with radius
    // 1.20 and opacity 0.28, while data-v keeps the true number. Three palette colours for four
    // columns show the wrap: the last column takes the first colour again.
    Matrix m{{"r"}, {"a", "b", "c", "d"}, {-1, 0, -2.5, 0, 99}};
    m.palette = {0x111111, 0x222222, 0x333333};
    tarn::heatmap::HeatmapSpec s = m.spec();
    s.width = 300;
    s.height = 100;
    const std::string page = moods::render(s);
    const auto circles = elements(page, "circle", "data-idx=");
    ASSERT_EQ(circles.size(), 4u);  // the fifth value is drawn nowhere
    EXPECT_EQ(column(circles, "r"), Strings(4, "1.20"));
    EXPECT_EQ(column(circles, "fill-opacity"), Strings(4, "0.28"));
    EXPECT_EQ(column(circles, "data-v"), (Strings{"-1.00", "0.00", "-2.50", "0.00"}));
    EXPECT_EQ(column(circles, "fill"), (Strings{"#111111", "#222222", "#333333", "#111111"}));
    EXPECT_EQ(elements(page, "text", "letter-spacing=\"0.5\"")[0]["x"], "302.00");  // pw and ph at 40
    // Three values cannot fill one row of four, and the page is then an empty string, as it is
    // without columns or without rows.
    m.values.resize(3);
    EXPECT_EQ(moods::render(m.spec()), "");
    EXPECT_EQ(moods::render(Matrix{{"r"}, {}, {1}}.spec()), "");
    EXPECT_EQ(moods::render(Matrix{{}, {"c"}, {1}}.spec()), "");
}

TEST(MoodMatrix, ExtremeSizesAndMarkup) {
    // Each level of the label and the column name carries characters that mean something in
    // markup. elements gives attributes as they are written in the page, so the expected data-c is
    // the escaped form.
    Matrix m{{"<g>::</script>::&"}, {"\"c\""}, {1}};
    // The smallest 32-bit value is written as a difference because 2147483648 does not fit an int.
    // Zero and both extremes must still give a page with its one disc.
    for (std::int32_t size : {0, -2147483647 - 1, 2147483647}) {
        tarn::heatmap::HeatmapSpec s = m.spec();
        s.width = size;
        s.height = size;
        const std::string page = moods::render(s);
        EXPECT_EQ(elements(page, "circle", "data-idx=").size(), 1u) << size;
        EXPECT_EQ(page.find("<g>"), std::string::npos);
        EXPECT_EQ(elements(page, "circle", "data-idx=")[0]["data-c"], "&quot;c&quot;");
    }
}

}  // namespace
