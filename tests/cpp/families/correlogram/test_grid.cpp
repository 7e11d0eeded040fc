// The correlogram grid: geometry, cell selection by layout, labels, legend and
// hover data, on the worked examples.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/correlogram/common.h"
#include "support/page_probe.h"

namespace correlogram = tarn::correlogram;
using correlogram::CorrelogramSpec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

CorrelogramSpec square(std::size_t n, double value = 0.5) {
    CorrelogramSpec s;
    for (std::size_t i = 0; i < n; ++i) s.labels.push_back("v" + std::to_string(i));
    s.matrix.assign(n * n, value);
    return s;
}

std::string draw(const CorrelogramSpec& s, std::string_view shape = "circle", std::string_view shape2 = "",
                 std::string_view layout = "full", bool legend = false) {
    return correlogram::common::render_impl(s, shape, shape2, layout, legend);
}

// The marks of the page: every element carrying a cell index.
std::vector<tarn_test::Element> marks(const std::string& page, std::string_view tag = "circle") {
    return elements(page, tag, "data-idx=\"");
}

TEST(CorrelogramGrid, EightLabelsOnTheDefaultPicture) {
    const std::string page = draw(square(8));
    const auto root = elements(page, "svg", "role=\"group\"");
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root[0]["width"], "560");
    EXPECT_EQ(root[0]["height"], "520");
    EXPECT_EQ(root[0]["viewBox"], "0 0 560 520");  // scaled whole into a narrower window
    EXPECT_FALSE(root[0].has("data-tw"));
    const auto cells = marks(page);
    ASSERT_EQ(cells.size(), 64u);
    EXPECT_EQ(cells[0]["cx"], "80.50");
    EXPECT_EQ(cells[0]["cy"], "40.50");
    EXPECT_EQ(cells[63]["cx"], "479.50");  // the grid runs to (508, 468)
    EXPECT_EQ(cells[63]["cy"], "439.50");
    const auto rows = elements(page, "text", "class=\"tw-yt\"");
    const auto cols = elements(page, "text", "class=\"tw-xt\"");
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0]["y"], "44.00");
    EXPECT_EQ(rows[0]["x"], "48.00");
    EXPECT_EQ(rows[0]["font-size"], "10.50");
    EXPECT_EQ(cols[7]["y"], "482.00");
    EXPECT_EQ(cols[7]["x"], "479.50");
    EXPECT_EQ(elements(page, "text", "class=\"tw-ttl\"").size(), 0u);
    // Element order: cells, then each label's row and column text.
    EXPECT_LT(page.rfind("data-idx=\"63\""), page.find("class=\"tw-yt\""));
    EXPECT_LT(page.find(">v0</text><text"), page.find(">v1</text>"));
}

TEST(CorrelogramGrid, LegendVariantWorkedExample) {
    const std::string page = draw(square(8), "circle", "", "upper", true);
    EXPECT_EQ(marks(page).size(), 28u);
    EXPECT_EQ(marks(page)[0]["data-idx"], "1");
    const auto bands = elements(page, "rect", "width=\"14\"");
    ASSERT_EQ(bands.size(), 41u);  // 40 bands and the frame
    EXPECT_EQ(bands[0]["x"], "522.00");
    EXPECT_EQ(bands[0]["y"], "16.00");
    EXPECT_EQ(bands[0]["height"], "11.70");
    EXPECT_EQ(bands[0]["fill"], "#ff5959");
    EXPECT_EQ(bands[39]["y"], "452.80");
    EXPECT_EQ(bands[39]["fill"], "#598cff");
    EXPECT_EQ(bands[40]["height"], "448.00");
    EXPECT_EQ(bands[40]["stroke"], "#94a3b8");
    const auto ticks = elements(page, "text", "fill=\"#64748b\"");
    EXPECT_EQ(texts(ticks), (Strings{"1", "0", "-1"}));
    EXPECT_EQ(column(ticks, "y"), (Strings{"19.50", "243.50", "467.50"}));
    EXPECT_EQ(ticks[0]["x"], "541.00");
}

TEST(CorrelogramGrid, SmallCellsTitleAndSize) {
    const auto small = elements(draw(square(30)), "text", "class=\"tw-yt\"");
    EXPECT_EQ(small[0]["font-size"], "7.50");
    EXPECT_EQ(small[0]["y"], "23.10");  // 12 + 7.6 + 3.5: cell 15.2

    CorrelogramSpec titled = square(2);
    titled.title = "R & <D>";
    const std::string page = draw(titled);
    const auto title = elements(page, "text", "class=\"tw-ttl\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "280.00");
    EXPECT_EQ(title[0]["y"], "18");
    EXPECT_EQ(title[0].text, "R &amp; &lt;D&gt;");
    EXPECT_EQ(marks(page)[0]["cy"], "142.50");  // the grid starts at 34: cell 217 (the height bounds it)

    // Tiny pictures: sizes written as computed, fonts at their floors.
    CorrelogramSpec tiny = square(2);
    tiny.w = 0;
    tiny.h = -2147483647 - 1;
    const std::string cramped = draw(tiny, "square");
    const auto rect = elements(cramped, "rect", "data-idx=\"0\"");
    ASSERT_EQ(rect.size(), 1u);
    EXPECT_EQ(rect[0]["width"].front(), '-');
    EXPECT_EQ(elements(cramped, "svg", "role=")[0]["height"], "-2147483648");
    EXPECT_EQ(elements(cramped, "text", "class=\"tw-yt\"")[0]["font-size"], "7.50");
}

struct LayoutCase {
    std::string layout;
    std::size_t n;
    Strings drawn;  // data-idx of the drawn cells, in order
};

class CorrelogramLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CorrelogramLayout, SelectsCells) {
    const LayoutCase& c = GetParam();
    const std::string page = draw(square(c.n), "circle", "", c.layout);
    EXPECT_EQ(column(marks(page), "data-idx"), c.drawn) << c.layout;
    EXPECT_EQ(elements(page, "text", "class=\"tw-yt\"").size(), c.n);  // labels in every layout
}

INSTANTIATE_TEST_SUITE_P(
    Table, CorrelogramLayout,
    ::testing::Values(LayoutCase{"upper", 3, {"1", "2", "5"}}, LayoutCase{"lower", 3, {"3", "6", "7"}},
                      LayoutCase{"mixed", 3, {"1", "2", "3", "5", "6", "7"}},
                      LayoutCase{"full", 2, {"0", "1", "2", "3"}}, LayoutCase{"", 2, {"0", "1", "2", "3"}},
                      LayoutCase{"Upper", 2, {"0", "1", "2", "3"}}, LayoutCase{"upperx", 2, {"0", "1", "2", "3"}},
                      LayoutCase{"other", 2, {"0", "1", "2", "3"}}, LayoutCase{"full", 1, {"0"}},
                      LayoutCase{"upper", 1, {}}, LayoutCase{"lower", 1, {}}, LayoutCase{"mixed", 1, {}}));

TEST(CorrelogramGrid, MixedLayoutDrawsTheSecondShapeBelow) {
    const std::string page = draw(square(3, 0.7), "circle", "number", "mixed");
    EXPECT_EQ(column(marks(page), "data-idx"), (Strings{"1", "2", "5"}));
    EXPECT_EQ(elements(page, "text", "class=\"tw-val\"").size(), 3u);
    // No second shape: both triangles alike.
    EXPECT_EQ(marks(draw(square(3), "ellipse", "", "mixed"), "ellipse").size(), 6u);
}

TEST(CorrelogramGrid, UnusableInputTakesNoPageId) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    CorrelogramSpec none;
    none.matrix = {1, 2, 3};
    EXPECT_EQ(draw(none), "");
    CorrelogramSpec short_matrix = square(3);
    short_matrix.matrix.resize(8);
    EXPECT_EQ(draw(short_matrix), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(CorrelogramGrid, ValuesAreReadRowMajorFromTheJoinedList) {
    CorrelogramSpec s = square(2);
    s.matrix = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};  // more than n * n: the rest is unused
    s.show_values = true;
    EXPECT_EQ(texts(elements(draw(s), "text", "class=\"tw-val\"")), (Strings{"0.10", "0.20", "0.30", "0.40"}));
    // A cell that is not a number stays blank; the others keep their indices.
    s.matrix[1] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(column(marks(draw(s)), "data-idx"), (Strings{"0", "2", "3"}));
}

TEST(CorrelogramGrid, HoverSlotsComeFromTheRequestOnly) {
    CorrelogramSpec s = square(2);
    for (const char* t : {"a", "b", "c"}) s.hj.emplace_back().title = t;
    const std::string page = draw(s);
    EXPECT_NE(page.find(R"(var data=[{"title":"a","kv":[]},{"title":"b","kv":[]},{"title":"c","kv":[]}])"),
              std::string::npos);
    EXPECT_NE(draw(square(2)).find("var data=[]"), std::string::npos);
}

TEST(CorrelogramGrid, LabelsEscapedNeverCut) {
    CorrelogramSpec s = square(1);
    s.labels[0] = "</script><b a='1'>" + std::string(200, 'x');
    const std::string page = draw(s);
    EXPECT_EQ(page.find("</script><b"), std::string::npos);
    const auto rows = elements(page, "text", "class=\"tw-yt\"");
    EXPECT_EQ(rows[0].text, "&lt;/script&gt;&lt;b a=&#39;1&#39;&gt;" + std::string(200, 'x'));
}

}  // namespace

// Values stand in their cells only where every one of them fits: a grid of
// many variables (or of wide numbers) leaves them to the cells' hover cards,
// and a cell that shows nothing but its value shows its colour instead, so
// no cell goes blank and none loses its card.
struct ValueFitCase {
    std::size_t n;
    double value;
    std::string shape, shape2, layout;
    bool show_values;
    std::size_t value_texts, squares, circles;
    std::size_t carded;  // marks carrying their cell's names and value for its card
};

class CorrelogramValueFit : public ::testing::TestWithParam<ValueFitCase> {};

TEST_P(CorrelogramValueFit, ValuesStandOnlyWhereTheyFit) {
    const ValueFitCase& c = GetParam();
    CorrelogramSpec s = square(c.n, c.value);
    s.show_values = c.show_values;
    const std::string page = draw(s, c.shape, c.shape2, c.layout);
    EXPECT_EQ(elements(page, "text", "class=\"tw-val\"").size(), c.value_texts);
    EXPECT_EQ(marks(page, "rect").size(), c.squares);
    EXPECT_EQ(marks(page, "circle").size(), c.circles);
    std::size_t carded = 0;
    for (const std::string_view tag : {"rect", "circle"})
        for (const auto& mark : marks(page, tag)) carded += mark.has("data-v") && mark.has("data-r") && mark.has("data-c");
    EXPECT_EQ(carded, c.carded);
}

TEST(CorrelogramGrid, ACellLeftToItsCardCarriesItsNamesAndValue) {
    CorrelogramSpec s = square(40);
    s.labels[1] = "R & <D>";
    s.matrix[1 * 40 + 5] = -0.875;
    const auto cell = elements(draw(s, "number"), "rect", "data-idx=\"45\"");
    ASSERT_EQ(cell.size(), 1u);
    EXPECT_EQ(cell[0]["data-v"], "-0.88");
    EXPECT_EQ(cell[0]["data-r"], "R &amp; &lt;D&gt;");
    EXPECT_EQ(cell[0]["data-c"], "v5");
}

INSTANTIATE_TEST_SUITE_P(Table, CorrelogramValueFit,
                         ::testing::Values(
                             // Eight variables: cells of 57 px hold "0.50" and "-0.50".
                             ValueFitCase{8, 0.5, "number", "", "full", false, 64, 0, 0, 0},
                             ValueFitCase{8, -0.5, "square", "", "full", true, 64, 64, 0, 0},
                             // Forty: cells of 11 px hold no value.
                             ValueFitCase{40, 0.5, "number", "", "full", false, 0, 1600, 0, 1600},
                             ValueFitCase{40, 0.5, "circle", "number", "mixed", false, 0, 780, 780, 780},
                             ValueFitCase{40, 0.5, "square", "", "full", true, 0, 1600, 0, 1600},
                             // Numbers of nine characters are wider than cells of 57 px.
                             ValueFitCase{8, 123456.78, "number", "", "full", false, 0, 64, 0, 64}));
