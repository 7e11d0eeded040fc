// The dumbbell family: request reading, the prepared rows with their axis and
// colours, the end dot, and the seven variants on the worked example.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/dumbbell/build.h"
#include "services/plot/statistical/dumbbell/common.h"
#include "services/plot/statistical/dumbbell/render_dumbbell_html.h"
#include "support/page_probe.h"
#include "support/scaled_pages.h"
#include "support/request_spec.h"

namespace dumbbell = tarn::dumbbell;
using Code = dumbbell::DumbbellVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

// NaN compares unequal to itself, so the tests below check where such a row lands or how it is
// coloured, not the value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Goes through the family's own fill_spec, so defaults, word matching and down-sampling apply
// here, unlike in specs built by hand with rows().
dumbbell::DumbbellSpec spec_of(std::string_view request) {
    return tarn_test::spec_from_request(request, &dumbbell::fill_spec);
}

// The worked example behind the pixel numbers below. Its values run from 15 to 68, so the axis
// goes from 0 to 68; changing a number here moves the expected positions in several tests.
dumbbell::DumbbellSpec rows(Code variant = Code::Basic) {
    dumbbell::DumbbellSpec s;
    s.labels = {"A", "B", "C", "D", "E"};
    s.starts = {20, 35, 15, 42, 28};
    s.ends = {60, 52, 38, 68, 55};
    s.variant = variant;
    return s;
}

// Dots come in pairs, start before end, so row i owns the entries 2i and 2i+1. The data-idx filter
// keeps out circles that stand for no value.
std::vector<tarn_test::Element> dots(const std::string& page) { return elements(page, "circle", "data-idx"); }

}  // namespace

// A prefix ending in "_" or "-" is passed over, even when it is itself a variant word, as in
// delta_arrow. Matching is case-sensitive, and an unknown word or nothing after the prefix falls
// back to Basic instead of failing.
TEST(DumbbellRequest, VariantWordsNamesAndDownSampling) {
    for (const auto& [word, code] : std::vector<std::pair<std::string, Code>>{{"fr_arrow", Code::Arrow},
                                                                              {"en-arrow", Code::Arrow},
                                                                              {"Arrow", Code::Basic},
                                                                              {"fr_", Code::Basic},
                                                                              {"delta_arrow", Code::Arrow},
                                                                              {"thin", Code::Dotted},
                                                                              {"editorial", Code::Barbell},
                                                                              {"numbered", Code::Ranked},
                                                                              {"neon", Code::Glow},
                                                                              {"signed", Code::Delta}}) {
        EXPECT_EQ(spec_of(R"({"variant":")" + word + "\"}").variant, code) << word;
    }
    const auto d = spec_of("{}");
    EXPECT_EQ(d.start_name + "|" + d.end_name, "Start|End");
    EXPECT_EQ(d.width, 1000);
    EXPECT_EQ(d.height, 500);
    EXPECT_FALSE(d.show_text);
    // Labels and starts are cut to three together, so they still pair by index. The two ends are
    // already below the limit and stay as they are.
    const auto cut = spec_of(R"({"labels":["a","b","c","d","e"],"start":[1,9,2,8,3],"end":[5,6],"max_points":3})");
    EXPECT_EQ(cut.starts.size(), 3u);
    EXPECT_EQ(cut.labels.size(), 3u);
    EXPECT_EQ(cut.ends, (std::vector<double>{5, 6}));  // fewer ends: unchanged
}

TEST(DumbbellPrepare, AxisHoldsZeroAndColours) {
    struct Case {
        std::vector<double> starts, ends;
        double lo, span;
    };
    // The axis starts at the lesser of 0 and the smallest value and ends at the largest value, so
    // the all-negative case runs from -10 to -2. NaN takes no part in either bound. A span of 0
    // becomes 1, which keeps the later division by the span defined.
    for (const Case& c : std::vector<Case>{
             {{20, 35, 15, 42, 28}, {60, 52, 38, 68, 55}, 0, 68},
             {{0, 0}, {0, 0}, 0, 1},
             {{-10, -4}, {-2, -6}, -10, 8},
             {{5}, {5}, 0, 5},
             {{NaN, 4}, {NaN, NaN}, 0, 4},
             {{NaN}, {NaN}, 0, 1},  // no number at all
         }) {
        dumbbell::DumbbellSpec s;
        s.starts = c.starts;
        s.ends = c.ends;
        s.labels = Texts(c.starts.size(), "x");
        const auto p = dumbbell::common::prepare(s);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->lo, c.lo);
        EXPECT_EQ(p->span, c.span);
        EXPECT_EQ(p->hi, c.lo + c.span);
    }
    // The first palette entry colours the starts and the second the ends. Each falls back to its
    // own default when missing, and further entries are not used.
    struct Colours {
        std::vector<std::uint32_t> palette;
        std::uint32_t start, end;
    };
    for (const Colours& c :
         std::vector<Colours>{{{}, 0x636efa, 0x22d3ee}, {{0x112233}, 0x112233, 0x22d3ee}, {{1, 2, 3}, 1, 2}}) {
        dumbbell::DumbbellSpec s = rows();
        s.palette = c.palette;
        const auto p = dumbbell::common::prepare(s);
        EXPECT_EQ(p->start_colour, c.start);
        EXPECT_EQ(p->end_colour, c.end);
    }
    dumbbell::DumbbellSpec sorted = rows();
    // Rows are ordered by their start values. A and E tie at 20 and keep their input order even
    // when descending, and B, whose start is NaN, goes last.
    sorted.starts = {20, NaN, 15, 42, 20};
    sorted.sort_order = "desc";
    EXPECT_EQ(dumbbell::common::prepare(sorted)->labels, (Texts{"D", "A", "E", "C", "B"}));
    sorted.sort_order = "alpha_desc";
    EXPECT_EQ(dumbbell::common::prepare(sorted)->labels, (Texts{"E", "D", "C", "B", "A"}));
    // Without labels there are no rows to pair, so prepare returns nothing although starts and
    // ends are still filled.
    sorted.labels.clear();
    EXPECT_FALSE(dumbbell::common::prepare(sorted));
}

TEST(DumbbellPage, RowsOfEveryVariant) {
    for (std::size_t v = 0; v < dumbbell::DumbbellVariant::COUNT; ++v) {
        const std::string page = dumbbell::render_dumbbell_html(rows(static_cast<Code>(v)));
        // Left, top, width and height of the plot, the same for every variant. The dot positions
        // below follow from these four numbers.
        EXPECT_EQ(tarn_test::data_tw(page), "132,38,848,410") << v;
        const auto legend = elements(page, "g", "data-legend");
        EXPECT_EQ(column(legend, "aria-label"), (Texts{"Start", "End"}));
        // Barbell draws rectangles in place of circles, so it is checked here and skips the dot
        // checks. Its first plate begins at 374, which is 7 pixels left of the start position 381.
        if (v == Code::Barbell) {
            const auto plates = elements(page, "rect", "data-idx");
            EXPECT_EQ(column(plates, "data-idx")[4], "4");
            EXPECT_EQ(plates[0]["x"], "374");
            EXPECT_FALSE(plates[0].has("data-y"));
            EXPECT_FALSE(plates[0].has("data-lbl"));
            continue;
        }
        const auto d = dots(page);
        ASSERT_EQ(d.size(), 10u) << v;
        // Five rows share 410 pixels, 82 each, and a dot sits in the middle of its band: 38 + 41 =
        // 79, then 161 and so on.
        EXPECT_EQ(column(d, "cy"), (Texts{"79", "79", "161", "161", "243", "243", "325", "325", "407", "407"}));
        // A value v stands at 132 + v / 68 * 848, rounded: 20 gives 381, 60 gives 880, and the
        // largest value, 68, reaches the right edge at 980.
        EXPECT_EQ(column(d, "cx"), (Texts{"381", "880", "568", "780", "319", "605", "655", "980", "481", "817"}));
        // Entry 7 is the end of row 3, because 7 = 2 * 3 + 1; the series number tells starts (0)
        // from ends (1).
        EXPECT_EQ(d[7]["data-idx"], "7");
        EXPECT_EQ(d[7]["data-series"], "1");
        EXPECT_EQ(d[0]["data-lbl"] + "|" + d[1]["data-lbl"], "A (Start)|A (End)");
        EXPECT_EQ(d[0]["fill"] + d[1]["fill"], "#636efa#22d3ee");
    }
    const std::string arrow = dumbbell::render_dumbbell_html(rows(Code::Arrow));
    // The arrow head is defined once and shared by all five rows, since an id must be unique
    // within a page.
    EXPECT_EQ(tarn_test::count(arrow, "<marker id=\"tw-db-arr\""), 1u);
    // Two radii joined as text, 5 for the start dot and 6 for the end dot, not the number 56.
    EXPECT_EQ(column(dots(arrow), "r")[0] + column(dots(arrow), "r")[1], "56");
    const auto delta = elements(dumbbell::render_dumbbell_html(rows(Code::Delta)), "rect", "fill-opacity=\"0.55\"");
    // The bar spans the two dots of the first row, 880 - 381 = 499, in the colour of a rise.
    EXPECT_EQ(delta[0]["x"] + " " + delta[0]["width"] + " " + delta[0]["fill"], "381 499 #10b981");
}

// The three rows are a fall, a tie and a comparison with NaN, so each branch of the bar's colour
// and width is reached.
TEST(DumbbellPage, FallsTiesAndRanks) {
    dumbbell::DumbbellSpec s = rows(Code::Delta);
    s.starts = {60, 5, NaN};
    s.ends = {20, 5, 10};
    s.labels = {"R&D", "b", "c"};
    std::string page = dumbbell::render_dumbbell_html(s);
    const auto bars = elements(page, "rect", "fill-opacity");
    // A tie counts as a rise. The NaN row gets the colour of a fall, because an ordered comparison
    // with NaN is false.
    EXPECT_EQ(column(bars, "fill"), (Texts{"#ef4444", "#10b981", "#ef4444"}));
    // A tie has no length of its own, and the minimum of one pixel keeps its bar visible.
    EXPECT_EQ(column(bars, "width")[1], "1");
    EXPECT_EQ(dots(page)[0]["data-lbl"], "R&amp;D (Start)");
    EXPECT_EQ(dots(page)[4]["cx"], "132");  // a NaN value sits at the left edge

    s.variant = Code::Ranked;
    // Names are cut to 16 bytes without splitting a character. The first keeps 16 of its 20
    // letters. In the second, the two-byte character would fill bytes 16 and 17, so it is dropped
    // whole and 15 letters remain.
    s.labels = {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO\xC3\xA9", "c"};
    page = dumbbell::render_dumbbell_html(s);
    // Rank badges depend on show_text, which is off by default, while the row names are written
    // either way.
    EXPECT_TRUE(elements(page, "text", "tw-val").empty());
    const auto own = elements(page, "text", "text-anchor=\"end\"");
    EXPECT_EQ(texts(own), (Texts{"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO", "c"}));
    EXPECT_FALSE(own[0].has("class"));
    s.show_text = true;
    s.sort_order = "asc";
    const auto badges = elements(dumbbell::render_dumbbell_html(s), "text", "tw-val");
    // In ascending order the ranks count down from the number of rows, so the last row written
    // carries #1.
    EXPECT_EQ(texts(badges), (Texts{"#3", "#2", "#1"}));
    EXPECT_EQ(badges[0]["x"], "22");
    // The ranks in the accent, a shade of it that reads on the card.
    EXPECT_EQ(badges[0]["fill"], "#6264ed");

    s = rows();
    s.start_name = "";
    // A series with an empty name gets no entry in the key; the other one keeps its own.
    EXPECT_EQ(column(elements(dumbbell::render_dumbbell_html(s), "g", "data-legend"), "aria-label"), (Texts{"End"}));
    s.labels.clear();
    EXPECT_EQ(dumbbell::render_dumbbell_html(s), "");
}

// The largest minus the smallest value is 2e308, beyond the largest double of about 1.8e308, so
// the span overflows to infinity. The sizes include both ends of int32, where adding or
// subtracting a margin can leave the type's range. Each variant must still write its page through
// to the closing tag.
TEST(DumbbellPage, ExtremeSizesAndValues) {
    for (std::size_t v = 0; v < dumbbell::DumbbellVariant::COUNT; ++v) {
        for (const std::int32_t size :
             {0, -1, -2, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
            dumbbell::DumbbellSpec s = rows(static_cast<Code>(v));
            s.width = size;
            s.height = size;
            s.starts = {-1e308, 1e308, 0, 1, 2};
            s.ends = {1e308, -1e308, 0, 1, 2};
            const std::string page = dumbbell::render_dumbbell_html(s);
            EXPECT_NE(page.find("</svg>"), std::string::npos) << v << " " << size;
        }
    }
}

// The key stands at the plot's top right: where rows of marks run under it
// its names stand on halos of the picture's ground; where none reaches it
// the entries are written as they always were.
TEST(DumbbellPage, KeyNamesStandOnTheGroundWhereRowsRunUnderThem) {
    // Counts the key names whose own opening tag asks for a stroke painted under the letters. It
    // searches back from the name to the nearest "<text", so attributes of other elements do not
    // count. A name that is not on the page adds nothing.
    const auto haloed = [](const std::string& page) {
        std::size_t n = 0;
        for (const std::string name : {">Start</text>", ">End</text>"}) {
            const std::size_t at = page.find(name);
            if (at == std::string::npos) continue;
            const std::size_t open = page.rfind("<text", at);
            if (page.substr(open, at - open).find("paint-order=\"stroke\"") != std::string::npos) ++n;
        }
        return n;
    };
    struct Case {
        Code variant;
        std::vector<double> starts, ends;
        std::size_t haloed;
    };
    // In the first case the axis ends at 55, so the top row's end of 40 stands near x = 749, well
    // left of the key. In the second the top row holds the largest value, 68, and its end reaches
    // the right edge.
    for (const Case& c : std::vector<Case>{
             // Five rows, the first far below the key and left of it.
             {Code::Basic, {20, 35, 15, 42, 28}, {40, 52, 38, 48, 55}, 0},
             // The first row's end dot sits right under "End".
             {Code::Barbell, {20, 35, 15, 42, 28}, {68, 52, 38, 48, 55}, 2},
         }) {
        dumbbell::DumbbellSpec s = rows(c.variant);
        s.starts = c.starts;
        s.ends = c.ends;
        EXPECT_EQ(haloed(dumbbell::render_dumbbell_html(s)), c.haloed) << static_cast<int>(c.variant);
    }
    // Two hundred rows fill the plot up to its top edge.
    dumbbell::DumbbellSpec many = rows(Code::Barbell);
    many.labels.clear();
    many.starts.clear();
    many.ends.clear();
    // At the example's plot height of 410, each row gets about 2 pixels, so the first ones lie
    // right at the top. The ends stay between 60 and 68 on an axis ending at 68, which brings them
    // under the key at the right.
    for (int i = 0; i < 200; ++i) {
        many.labels.push_back("C" + std::to_string(i));
        many.starts.push_back(10 + i % 7);
        many.ends.push_back(60 + i % 9);
    }
    EXPECT_EQ(haloed(dumbbell::render_dumbbell_html(many)), 2u);
}

// The replacement of a zero span by 1 must not catch spans that are merely small: here the span is
// 68e-9, and dividing by it has to give the same positions as 68 does for the unscaled rows.
TEST(DumbbellPage, ValuesFarBelowAUnitFillThePlot) {
    // Ends near 1e-9 would all stand at the axis's start on a unit's axis:
    // the axis runs to their own top, and every variant draws them as the
    // same ends a billion times larger.
    for (int v = 0; v < static_cast<int>(dumbbell::DumbbellVariant::COUNT); ++v) {
        dumbbell::DumbbellSpec small = rows(static_cast<Code>(v));
        small.starts = tarn_test::scaled(small.starts, 1e-9);
        small.ends = tarn_test::scaled(small.ends, 1e-9);
        const std::string page = dumbbell::render_dumbbell_html(small);
        EXPECT_EQ(tarn_test::marks_differ(page, dumbbell::render_dumbbell_html(rows(static_cast<Code>(v)))), "") << v;
        // Tick labels must keep enough digits to differ; with a fixed number of decimals, all of
        // them would read as zero at this scale.
        EXPECT_TRUE(tarn_test::all_differ(texts(elements(page, "text", "tw-xt")))) << v;
    }
}
