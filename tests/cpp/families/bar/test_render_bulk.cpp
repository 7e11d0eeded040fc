// Bar pages of many marks, and marks larger than the page writer's buffer:
// every bar keeps its own texts and numbers wherever the writer hands its
// buffer to the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "kit/numfmt.h"
#include "services/plot/statistical/bar/render_bars_html.h"

namespace bar = tarn::bar;
using tarn_test::bars;
using tarn_test::elements;

namespace {

// Title, size and the remaining options stay fixed, so a difference between two pages comes from
// the labels, the values or the orientation.
std::string render(const std::vector<std::string>& labels, const std::vector<double>& values, char orientation) {
    return bar::render_bars_html("bulk", labels, values, 900, 480, {}, orientation, {}, true, "", "", {}, 0, false,
                                 "none", "none");
}

std::string repeat(std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

struct LongLabelCase {
    char orientation;
    const char* axis_class;
    // Counts bytes of the label before escaping: 12 kept ampersands fill 60 bytes of page text.
    std::size_t axis_bytes;
};

class LongLabel : public ::testing::TestWithParam<LongLabelCase> {};

TEST_P(LongLabel, IsWrittenWholeAndTheNextBarFollows) {
    const LongLabelCase& c = GetParam();
    // Each ampersand is escaped to five bytes, so the first label alone puts 100000 bytes into one
    // attribute. The short second bar shows that writing resumes correctly after it.
    const std::string page = render({std::string(20000, '&'), "b"}, {1.0, 2.0}, c.orientation);
    const auto marks = bars(page);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]["data-lbl"], repeat("&amp;", 20000));
    EXPECT_EQ(marks[1]["data-lbl"], "b");
    // The category labels on the axis, cut to a number of bytes and ended by
    // an ellipsis.
    const auto axis = elements(page, "text", c.axis_class);
    ASSERT_EQ(axis.size(), 2u);
    EXPECT_EQ(axis[0].text, repeat("&amp;", c.axis_bytes) + "&#8230;");
    EXPECT_EQ(axis[1].text, "b");
}

INSTANTIATE_TEST_SUITE_P(Orientations, LongLabel,
                         ::testing::Values(LongLabelCase{'v', "tw-xt", 12}, LongLabelCase{'h', "tw-yt", 18}));

TEST(BarRenderBulk, ManyBarsKeepTheirOwnTextsAndNumbers) {
    std::vector<std::string> labels;
    std::vector<double> values;
    for (int i = 0; i < 5000; ++i) {
        // Label lengths cycle through 0 to 39 letters, so that bars differ in size and their texts
        // fall at shifting offsets in the output. Bar 0 is "<0" and bar 41 is "p<41".
        labels.push_back(std::string(static_cast<std::size_t>(i % 40), 'a' + i % 26) + "<" + std::to_string(i));
        // Multiples of seven are negative from 7 on: bar 7 holds -10.5 and bar 8 holds 2.
        values.push_back(i % 7 == 0 ? -1.5 * i : 0.25 * i);
    }
    for (char orientation : {'v', 'h'}) {
        const auto marks = bars(render(labels, values, orientation));
        ASSERT_EQ(marks.size(), labels.size()) << orientation;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            ASSERT_EQ(marks[i]["data-idx"], std::to_string(i)) << orientation;
            ASSERT_EQ(marks[i]["data-series"], std::to_string(i)) << orientation;
            ASSERT_EQ(marks[i]["data-v"], tarn::kit::fmt_f2(values[i])) << orientation << " " << i;
            const std::string& label = labels[i];
            // The filler is letters only, so the first '<' is the one added before the number. Bar
            // 41 must read "p&lt;41".
            ASSERT_EQ(marks[i]["data-lbl"], label.substr(0, label.find('<')) + "&lt;" + std::to_string(i))
                << orientation << " " << i;
        }
    }
}

}  // namespace
