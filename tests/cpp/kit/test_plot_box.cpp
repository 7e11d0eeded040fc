#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

namespace {

#include "services/plot/html/scripts/kit/box_js.inc"

using tarn::kit::BarKind;

constexpr BarKind BAR_KINDS[] = {BarKind::Bar, BarKind::Value, BarKind::Histogram, BarKind::Mark};

// One line of the shared table (tests/data/bars_rule.tsv): an element as a
// builder writes it, and the words of the kinds of bar it is.
struct BarCase {
    std::string element;
    std::string kinds;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.element; }

std::vector<BarCase> bar_cases() {
    std::vector<BarCase> cases;
    for (const auto& [element, kinds] : tarn::test::table_rows(TARN_BARS_RULE)) cases.push_back({element, kinds});
    return cases;
}

// The element's tag and its attributes' names in lower case, as a page
// reads them.
std::pair<std::string, std::vector<std::string>> read_element(const std::string& element) {
    const std::size_t name_end = element.find_first_of(" />", 1);
    std::vector<std::string> names;
    for (std::size_t eq = element.find("=\""); eq != std::string::npos; eq = element.find("=\"", eq + 2)) {
        std::size_t begin = eq;
        while (begin > 0 && element[begin - 1] != ' ') --begin;
        std::string name = element.substr(begin, eq - begin);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(name);
        eq = element.find('"', eq + 2);
    }
    return {element.substr(1, name_end - 1), names};
}

class BarRule : public ::testing::TestWithParam<BarCase> {};

// The C++ rule answers the table as the page scripts' rule does in the
// browser (tests/browser/test_browser_page_rules.py).
TEST_P(BarRule, KindsAreTheTables) {
    const auto [tag, names] = read_element(GetParam().element);
    std::string kinds;
    for (const BarKind kind : BAR_KINDS) {
        const auto has = [&](std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); };
        if (!tarn::kit::is_bar(kind, tag, has)) continue;
        if (!kinds.empty()) kinds += ' ';
        kinds += tarn::kit::bar_kind_word(kind);
    }
    EXPECT_EQ(kinds.empty() ? "none" : kinds, GetParam().kinds);
}

INSTANTIATE_TEST_SUITE_P(Table, BarRule, ::testing::ValuesIn(bar_cases()));

TEST(BarRule, TableIsRead) { EXPECT_GT(bar_cases().size(), 10u); }

// The page scripts' rule, as embedded, gives each kind's word the C++ rule's
// selector: the C++ writers that query bars by twBarRule and the C++
// readers judge the same elements.
TEST(BarRule, PageRuleStatesTheSameSelectors) {
    for (const BarKind kind : BAR_KINDS) {
        const std::string word(tarn::kit::bar_kind_word(kind)), rule(tarn::kit::bar_rule(kind));
        EXPECT_TRUE(KIT_BOX_JS.find(word + ":\"" + rule + "\"") != std::string_view::npos ||
                    KIT_BOX_JS.find(word + ":'" + rule + "'") != std::string_view::npos)
            << word;
    }
}

}  // namespace
