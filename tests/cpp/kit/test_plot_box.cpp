#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/plot_box.h"
#include "services/plot/apply/page_text.h"
#include "support/table_file.h"

namespace {

using tarn::kit::PlotBox;

// One line of the shared table (tests/data/plot_boxes.tsv): the attribute's
// value, or none for a picture without it, and the box it states.
struct BoxCase {
    std::optional<std::string> value;
    std::optional<PlotBox> box;
};

std::optional<PlotBox> box_of(const std::string& text) {
    if (text == "none") return std::nullopt;
    PlotBox b{};
    double* parts[] = {&b.left, &b.top, &b.width, &b.height};
    std::size_t at = 0;
    for (double* part : parts) {
        const std::size_t comma = text.find(',', at);
        *part = std::stod(text.substr(at, comma - at));
        at = comma + 1;
    }
    return b;
}

std::vector<BoxCase> box_cases() {
    std::vector<BoxCase> cases;
    for (const auto& [value, box] : tarn::test::table_rows(TARN_PLOT_BOXES))
        cases.push_back({value == "(absent)" ? std::nullopt : std::optional(value), box_of(box)});
    return cases;
}

void PrintTo(const BoxCase& c, std::ostream* os) { *os << (c.value ? '"' + *c.value + '"' : "(absent)"); }

class PlotBoxRule : public ::testing::TestWithParam<BoxCase> {};

// The C++ reader of a page finds the first picture's attribute and reads it
// by the kit's rule; the page scripts' readers answer the same table in the
// browser (tests/browser/test_browser_plot_box.py).
TEST_P(PlotBoxRule, PageReaderStatesTheTablesBox) {
    const BoxCase& c = GetParam();
    const std::string page = c.value ? "<svg width=\"900\" data-tw=\"" + *c.value + "\"><rect/></svg>" : "<svg></svg>";
    const std::optional<PlotBox> got = tarn::apply::parse_plot_rect(page);
    ASSERT_EQ(got.has_value(), c.box.has_value());
    if (!got) return;
    EXPECT_EQ(got->left, c.box->left);
    EXPECT_EQ(got->top, c.box->top);
    EXPECT_EQ(got->width, c.box->width);
    EXPECT_EQ(got->height, c.box->height);
}

INSTANTIATE_TEST_SUITE_P(Table, PlotBoxRule, ::testing::ValuesIn(box_cases()));

TEST(PlotBox, TableIsRead) { EXPECT_GT(box_cases().size(), 20u); }

// What the one writer puts on a picture reads back as the box it was given;
// an unterminated attribute states none.
TEST(PlotBox, WrittenBoxReadsBack) {
    std::string tag = "<svg";
    tarn::kit::put_plot_box(tag, 0, -4, 684, 426);
    EXPECT_EQ(tag, "<svg data-tw=\"0,-4,684,426\"");
    const auto back = tarn::apply::parse_plot_rect(tag + ">");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->left, 0);
    EXPECT_EQ(back->top, -4);
    EXPECT_EQ(back->width, 684);
    EXPECT_EQ(back->height, 426);
    EXPECT_FALSE(tarn::apply::parse_plot_rect("<svg data-tw=\"1,2,3,4"));
}

}  // namespace
