// Stacking into bands (from zero, centred, normalised), the page frame, the
// label row and the outline of one band.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "families/stackplot/stackplot_fixture.h"
#include "services/plot/statistical/common/finalize.h"
#include "services/plot/statistical/stackplot/common.h"
#include "services/plot/statistical/stackplot/normalized.h"
#include "support/page_probe.h"

namespace stackplot = tarn::stackplot;
using stackplot::Prepared;
using tarn_test::elements;
using tarn_test::stackplot_spec;
using tarn_test::texts;
using Strings = std::vector<std::string>;
using Values = std::vector<double>;

namespace {

// Checks how stackplot data is stacked and placed on the page. A spec from stackplot_spec goes
// through a prepare function to a Prepared, whose low and high edges are compared band by band.
// open_frame then makes a frame from the spec and the Prepared, and finalize turns it into page
// text whose attributes are read back. The label row is tried on bare frames, without data or
// finalize.
struct Band {
    Values lower;
    Values upper;
};

std::vector<Band> bands_of(const Prepared& p) {
    std::vector<Band> out(p.n_series);
    for (std::size_t k = 0; k < p.n_series; ++k) {
        for (std::size_t j = 0; j < p.n_points; ++j) {
            out[k].lower.push_back(p.low(k, j));
            out[k].upper.push_back(p.high(k, j));
        }
    }
    return out;
}

struct StackCase {
    const char* name;
    std::vector<std::vector<double>> values;
    int how;  // 0 from zero, 1 centred, 2 normalised
    std::vector<Band> bands;
    double y_min;
    double y_max;
};

class Stacking : public ::testing::TestWithParam<StackCase> {};

TEST_P(Stacking, Bands) {
    const StackCase& c = GetParam();
    // Three labels fix the number of points at 3, however long or short a series is.
    const auto spec = stackplot_spec({"a", "b", "c"}, c.values);
    const std::optional<Prepared> p =
        c.how == 2 ? stackplot::normalized::prepare(spec) : stackplot::common::prepare(spec, c.how == 1);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->n_points, 3u);
    EXPECT_EQ(p->n_series, c.values.size());
    const std::vector<Band> bands = bands_of(*p);
    ASSERT_EQ(bands.size(), c.bands.size());
    for (std::size_t k = 0; k < bands.size(); ++k) {
        // Exact comparison works because the expected edges are whole numbers, halves or quarters,
        // and -0.0 equals 0.
        EXPECT_EQ(bands[k].lower, c.bands[k].lower) << c.name << " band " << k;
        EXPECT_EQ(bands[k].upper, c.bands[k].upper) << c.name << " band " << k;
    }
    EXPECT_EQ(p->y_min, c.y_min) << c.name;
    EXPECT_EQ(p->y_max, c.y_max) << c.name;
}

// Used as input only: NaN equals nothing, itself included, so an expected NaN could not match.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Negative values count as 0, so the centred case has column totals 3, 7 and 1 and starts half of
// each below zero: -1.5, -3.5, -0.5. Normalising divides by the column total, 1 / 4 = 0.25, and a
// column with total 0 stays at 0. When all values are zero the range is 0 to 1, so the axis is not
// flat.
INSTANTIATE_TEST_SUITE_P(
    Table, Stacking,
    ::testing::Values(
        StackCase{"from_zero", {{3, 5, 1}, {-1, 2, 0}}, 0, {{{0, 0, 0}, {3, 5, 1}}, {{3, 5, 1}, {3, 7, 1}}}, 0, 7},
        StackCase{"centred",
                  {{3, 5, 1}, {-1, 2, 0}},
                  1,
                  {{{-1.5, -3.5, -0.5}, {1.5, 1.5, 0.5}}, {{1.5, 1.5, 0.5}, {1.5, 3.5, 0.5}}},
                  -3.5,
                  3.5},
        // Missing points count 0, values past the labels change nothing, NaN counts 0.
        StackCase{"short_long_nan", {{2, 4, 6, 100}, {1}, {NOT_A_NUMBER, 1, 1}}, 0,
                  {{{0, 0, 0}, {2, 4, 6}}, {{2, 4, 6}, {3, 4, 6}}, {{3, 4, 6}, {3, 5, 7}}}, 0, 7},
        StackCase{"all_zero_or_negative", {{0, -1, 0}}, 0, {{{0, 0, 0}, {0, 0, 0}}}, 0, 1},
        StackCase{"centred_zeros", {{0, 0, 0}}, 1, {{{-0.0, -0.0, -0.0}, {0, 0, 0}}}, 0, 1},
        StackCase{"normalised", {{1, 0, 2}, {3, 0, 2}}, 2,
                  {{{0, 0, 0}, {0.25, 0, 0.5}}, {{0.25, 0, 0.5}, {1, 0, 1}}}, 0, 1},
        StackCase{"normalised_negative", {{-5, 1, 1}}, 2, {{{0, 0, 0}, {0, 1, 1}}}, 0, 1}),
    [](const testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

// One label, no series, and no labels are each too little for a stack, in all three ways of
// preparing it.
TEST(Stacking, NothingToStack) {
    for (const auto& spec : {stackplot_spec({"a"}, {{1}}), stackplot_spec({"a", "b"}, {}), stackplot_spec({}, {{1}})}) {
        EXPECT_FALSE(stackplot::common::prepare(spec, false));
        EXPECT_FALSE(stackplot::common::prepare(spec, true));
        EXPECT_FALSE(stackplot::normalized::prepare(spec));
    }
}

TEST(StackplotFrame, DefaultSizePathAndAxes) {
    auto spec = stackplot_spec({"a", "b"}, {{3, 5}});
    spec.title = "T";
    spec.x_label = "X";
    spec.y_label = "Y";
    const Prepared p = *stackplot::common::prepare(spec, false);
    tarn::common::Frame frame = stackplot::common::open_frame(spec, p);
    EXPECT_EQ(frame.left, 56);
    EXPECT_EQ(frame.top, 42);
    // The default 1100 by 480 page loses 216 px across and 94 px down to its margins. With two
    // points, the step is the whole plot width.
    EXPECT_EQ(frame.plot_width, 884);
    EXPECT_EQ(frame.plot_height, 386);
    EXPECT_EQ(stackplot::common::point_step(frame, p), 884);
    std::string d;
    stackplot::common::area_path(d, p, 0, frame.left, frame.top, frame.plot_height, 884);
    // The outline runs along the upper edge from left to right and back along the lower one. For 3
    // out of 5, y = 42 + 386 * (1 - 3 / 5) = 196.40.
    EXPECT_EQ(d, "M56.00,196.40L940.00,42.00L940.00,428.00L56.00,428.00Z");

    // finalize takes the frame over, so its fields are read before this line.
    const std::string page = tarn::common::finalize(std::move(frame), {});
    EXPECT_EQ(tarn_test::data_tw(page), "56,42,884,386");
    const auto title = elements(page, "text", "class=\"tw-ttl\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "498");
    EXPECT_EQ(title[0]["y"], "26");
    EXPECT_EQ(elements(page, "text", "class=\"tw-xl\"")[0]["x"], "498");
    EXPECT_EQ(elements(page, "text", "class=\"tw-xl\"")[0]["y"], "476");
    EXPECT_EQ(elements(page, "text", "class=\"tw-yl\"")[0]["x"], "14");
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")),
              (Strings{"0.00", "0.83", "1.67", "2.50", "3.33", "4.17", "5.00"}));
    // 0 to 5 in six steps gives seven tick labels but six grid lines.
    EXPECT_EQ(elements(page, "line", "class=\"tw-gl\"").size(), 6u);
}

// Sizes far outside the ordinary are drawn as computed, without overflow.
TEST(StackplotFrame, ExtremeSizes) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        std::string data_tw;
        std::string title_x;
    };
    // Results stop at the 32-bit limits: the smallest width less 216 stays at -2147483648. The
    // title's x is the left margin plus half the plot width, cut to a whole number: 2147483431 / 2
    // gives 1073741715, and 56 more is 1073741771.
    for (const Case& c : {Case{100, 50, "56,42,-116,-44", "-2"},
                          Case{-2147483647 - 1, 0, "56,42,-2147483648,-94", "-1073741768"},
                          Case{2147483647, 2147483647, "56,42,2147483431,2147483553", "1073741771"}}) {
        auto spec = stackplot_spec({"a", "b"}, {{3, 5}});
        spec.title = "T";
        spec.width = c.width;
        spec.height = c.height;
        const Prepared p = *stackplot::common::prepare(spec, false);
        const std::string page = tarn::common::finalize(stackplot::common::open_frame(spec, p), {});
        EXPECT_EQ(tarn_test::data_tw(page), c.data_tw) << c.width;
        EXPECT_EQ(elements(page, "text", "class=\"tw-ttl\"")[0]["x"], c.title_x) << c.width;
    }
}

TEST(StackplotFrame, LabelRowIsThinnedToTwelve) {
    struct Case {
        std::size_t labels;
        Strings shown;
    };
    const auto numbered = [](std::size_t n) {
        Strings out;
        for (std::size_t i = 0; i < n; ++i) out.push_back(std::to_string(i));
        return out;
    };
    // The step is the label count over 12, rounded up: 13 gives 2, while 25 and 26 both give 3 and
    // so end at label 24.
    for (const Case& c : {Case{12, numbered(12)}, Case{13, {"0", "2", "4", "6", "8", "10", "12"}},
                          Case{25, {"0", "3", "6", "9", "12", "15", "18", "21", "24"}},
                          Case{26, {"0", "3", "6", "9", "12", "15", "18", "21", "24"}}, Case{2, {"0", "1"}}}) {
        tarn::common::Frame frame;
        frame.left = 56;
        frame.top = 42;
        frame.plot_height = 386;
        stackplot::common::x_labels_row(frame, numbered(c.labels), 10.7);
        const auto row = elements(frame.page, "text");
        EXPECT_EQ(texts(row), c.shown) << c.labels;
        // The offset is cut to whole pixels: label 2 stands at 56 + 21 = 77, from 21.4.
        EXPECT_EQ(row[1]["x"], std::to_string(56 + static_cast<int>(std::stoi(c.shown[1]) * 10.7))) << c.labels;
        EXPECT_EQ(row[1]["y"], "442");
        EXPECT_EQ(row[1]["class"], "tw-xt");
    }
    tarn::common::Frame frame;
    // Labels are cut at 12 bytes without splitting a letter: the second is 11 letters and a
    // two-byte one, 13 bytes, so its last letter goes entirely.
    stackplot::common::x_labels_row(frame, {"abcdefghijklmno", "abcdefghijk\xc3\xa9", "a&b<c"}, NAN);
    EXPECT_EQ(texts(elements(frame.page, "text")), (Strings{"abcdefghijkl", "abcdefghijk", "a&amp;b&lt;c"}));
    EXPECT_EQ(elements(frame.page, "text")[2]["x"], "0");  // NaN positions count 0
    // Emptied so that the next search sees the new row alone.
    frame.page.clear();
    frame.left = 2147483000;
    // 2147483000 + 1e12 is past the 32-bit range and is held at its maximum.
    stackplot::common::x_labels_row(frame, {"a", "b"}, 1e12);
    EXPECT_EQ(elements(frame.page, "text")[1]["x"], "2147483647");
}

}  // namespace
