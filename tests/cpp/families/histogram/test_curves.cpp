// The normalized, cumulative and step renderers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "families/histogram/hist_page_probe.h"
#include "services/plot/statistical/histogram/cumulative.h"
#include "services/plot/statistical/histogram/normalized.h"
#include "services/plot/statistical/histogram/step.h"

namespace hist = tarn::histogram;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::hist_spec;
using tarn_test::marks;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// Turns a renderer that writes into a caller's string into a function that returns a fresh page.
// The renderer is a template argument, so the instantiations are ordinary functions of one shared
// type, which lets CurvePages put all three in one braced list and loop over them.
template <void (*Render)(std::string&, const hist::HistogramSpec&)>
std::string draw(const hist::HistogramSpec& spec) {
    std::string page;
    Render(page, spec);
    return page;
}
constexpr auto normalized = draw<&hist::normalized::render>;
constexpr auto cumulative = draw<&hist::cumulative::render>;
constexpr auto step = draw<&hist::step::render>;

// `count[i]` copies of `at[i]`.
std::vector<double> repeated(const std::vector<double>& at, const std::vector<int>& count) {
    std::vector<double> v;
    // Reads count at each index of at, so count must be at least as long. Counts must not be
    // negative: the cast would turn one into a huge size.
    for (std::size_t i = 0; i < at.size(); ++i) v.insert(v.end(), static_cast<std::size_t>(count[i]), at[i]);
    return v;
}

TEST(HistNormalized, DensitiesAndFrame) {
    // Six bins of width 2 from 0 to 12 holding 3, 6, 9, 6, 3, 3 values.
    hist::HistogramSpec s = hist_spec(repeated({0, 1, 3, 5, 7, 9, 11, 12}, {1, 2, 6, 9, 6, 3, 2, 1}));
    s.bins = 6;
    // Neither this setting nor the next may show in the page: the columns expected below stay in
    // bin order and no value label is drawn.
    s.sort_order = "desc";
    s.show_counts = true;
    const std::string page = normalized(s);
    const auto bars = marks(page);
    // A density is count / (30 values * bin width 2): 3 / 60 = 0.05, 9 / 60 = 0.15. The areas of
    // the six bars therefore add up to 1.
    EXPECT_EQ(column(bars, "data-kv-Density"), (Strings{"0.05", "0.10", "0.15", "0.10", "0.05", "0.05"}));
    EXPECT_EQ(column(bars, "data-kv-Count"), (Strings{"3", "6", "9", "6", "3", "3"}));
    EXPECT_FALSE(bars[0].has("data-kv-Min"));
    EXPECT_TRUE(elements(page, "text", "class=\"tw-val\"").empty());
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-y\"")[0]["x1"], "56");
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-x\"")[0]["x2"], "840");
    const auto curve = elements(page, "path", "stroke=\"#f59e0b\"");
    ASSERT_EQ(curve.size(), 1u);
    const std::string& d = curve[0]["d"];
    EXPECT_EQ(d.rfind("M56 ", 0), 0u);
    // One M and 95 L commands make 96 points, running from the left end of the axis at 56 to its
    // right end at 840.
    EXPECT_EQ(tarn_test::count(d, " L"), 95u);
    EXPECT_NE(d.find(" L840 "), std::string::npos);
    // Y is at least the tallest density: the tallest bar is at most the plot height.
    const auto labels = texts(elements(page, "text", "class=\"tw-yt\""));
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[0], "0.00");
    EXPECT_GE(std::stod(labels[5]), 0.15);
}

TEST(HistNormalized, CurveOnThePoolIsBitForBitTheSerialCurve) {
    std::vector<double> v;
    for (int i = 0; i < 20'000; ++i) v.push_back(std::sin(i * 0.37) * 3 + (i % 11));
    v.push_back(std::numeric_limits<double>::quiet_NaN());
    // The largest size_t as the last argument gives the serial run, 0 the pooled one. Adding
    // floating-point terms in another grouping can change their last bits, so the pooled run has
    // to keep the serial grouping to match byte for byte.
    const auto serial = hist::normalized::density_curve(v, -3, 13, std::numeric_limits<std::size_t>::max());
    const auto pooled = hist::normalized::density_curve(v, -3, 13, 0);
    EXPECT_EQ(std::memcmp(serial.data(), pooled.data(), sizeof serial), 0);
    // Two curves of the same NaN bytes, or of zeros, would pass the byte comparison too; a
    // positive sample rules that out.
    EXPECT_GT(serial[48], 0.0);
}

TEST(HistNormalized, MissingValuesDoNotFlattenTheCurve) {
    const std::vector<double> clean = {1, 2, 2, 3, 3, 3, 4, 4, 5};
    std::vector<double> gappy = clean;
    gappy.insert(gappy.begin() + 3, std::numeric_limits<double>::quiet_NaN());
    // A NaN that reached the sums would spread to the densities, and NaN is not equal to itself,
    // so this comparison fails even if both curves were spoiled alike.
    EXPECT_EQ(hist::normalized::density_curve(clean, 1, 5), hist::normalized::density_curve(gappy, 1, 5));
}

TEST(HistCumulative, SharesStepsAndHitRectangles) {
    // Five bins of width 2 from 0 to 10 holding 1, 2, 4, 2, 1.
    hist::HistogramSpec s = hist_spec(repeated({0, 3, 5, 7, 10}, {1, 2, 4, 2, 1}));
    s.bins = 5;
    const std::string page = cumulative(s);
    const auto hits = marks(page);
    // Running totals 1, 3, 7, 9 and 10 out of 10 values.
    EXPECT_EQ(column(hits, "data-kv-Cumulative"), (Strings{"0.10", "0.30", "0.70", "0.90", "1.00"}));
    EXPECT_EQ(hits[0]["data-lbl"], "&#8804; 2.00");
    EXPECT_EQ(hits[4]["height"], "298");
    EXPECT_EQ(hits[4]["y"], "36");
    EXPECT_EQ(hits[0]["fill"], "transparent");
    EXPECT_EQ(hits[0]["width"], "156");  // slot 156.8
    const auto area = elements(page, "path", "stroke-width=\"1.6\"");
    ASSERT_EQ(area.size(), 1u);
    // The first share, 0.10 of 298 px, is 29.8, cut to 29, so the step lies at 334 - 29 = 305. The
    // first slot ends at 56 + 156.8, cut to 212.
    EXPECT_EQ(area[0]["d"].rfind("M 56 334 L 56 305 L 212 305 L ", 0), 0u);
    EXPECT_TRUE(area[0]["d"].ends_with(" L 840 334 Z"));
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")),
              (Strings{"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}));
}

TEST(HistCumulative, AnEmptyBinRepeatsTheShare) {
    hist::HistogramSpec s = hist_spec({0, 0.5, 2.5, 3});
    s.bins = 3;
    const auto hits = marks(cumulative(s));
    EXPECT_EQ(column(hits, "data-kv-Count"), (Strings{"2", "0", "2"}));
    // After the first bin and after the empty one the share is 2 / 4, so both rectangles are 149
    // px high in spirit of the same running total.
    EXPECT_EQ(hits[1]["height"], hits[0]["height"]);
}

TEST(HistStep, OutlineWidthAndShape) {
    struct Case {
        double stroke;
        std::string written;
    };
    // A stroke thinner than 1.5 is raised to 1.5; a wider one is written as given.
    for (const Case& c : {Case{1.0, "1.50"}, Case{3, "3.00"}, Case{0.5, "1.50"}}) {
        hist::HistogramSpec s = hist_spec({0, 0.5, 2, 2.5, 2.5, 2.5, 3});  // counts 2, 0, 5
        s.bins = 3;
        s.stroke_width = c.stroke;
        s.gap = 50;
        const std::string page = step(s);
        const auto outline = elements(page, "path", "fill-opacity=\"0.18\"");
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_EQ(outline[0]["stroke-width"], c.written);
        // Slots are 788 / 3 = 262.67 px wide, which puts the inner edges at 314 and 577. Count 2
        // of at most 5 is 119 px high, so y is 334 - 119 = 215. Over the empty bin the outline
        // runs along the baseline.
        EXPECT_EQ(outline[0]["d"], "M52 334 L52 215 L314 215 L314 334 L577 334 L577 36 L840 36 L840 334 Z");
        const auto hits = marks(page);
        EXPECT_EQ(column(hits, "height"), (Strings{"119", "0", "298"}));
        EXPECT_EQ(column(hits, "width"), Strings(3, "262"));  // the whole slot, gap or not
        EXPECT_FALSE(hits[0].has("stroke"));
    }
}

TEST(CurvePages, NothingToDrawGivesNoPage) {
    const double inf = std::numeric_limits<double>::infinity();
    for (auto render : {normalized, cumulative, step}) {
        EXPECT_EQ(render(hist_spec({})), "");
        // The range from 1 to infinity has no finite bin width.
        EXPECT_EQ(render(hist_spec({1, inf})), "");
    }
}

}  // namespace
