// The correlogram entry: variant words, what each variant draws, the request
// keys only the default variant reads, and the post-pass over every answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/html/page.h"
#include "services/plot/statistical/correlogram/build.h"
#include "support/page_probe.h"

namespace correlogram = tarn::correlogram;
using Code = correlogram::CorrelogramVariant::Code;
using tarn_test::count;
using tarn_test::elements;

namespace {

struct WordCase {
    std::string word;
    Code variant;
};

class CorrelogramVariantOf : public ::testing::TestWithParam<WordCase> {};

TEST_P(CorrelogramVariantOf, Word) {
    // gtest numbers these tests by row, so the word is streamed to show which row failed.
    EXPECT_EQ(correlogram::CorrelogramVariant::from_str(GetParam().word), GetParam().variant) << GetParam().word;
}

// Several words share one code: "both" and "fr_mixed" give Mixed. The rows "fr_mixed" and
// "en_oval" resolve as if the part up to the underscore were absent, while a bare "fr_" or "en-",
// an empty word and the capitalised "Mixed" end at Circle.
INSTANTIATE_TEST_SUITE_P(Table, CorrelogramVariantOf,
                         ::testing::Values(WordCase{"circle", Code::Circle}, WordCase{"classic", Code::Circle},
                                           WordCase{"fr_mixed", Code::Mixed}, WordCase{"Mixed", Code::Circle},
                                           WordCase{"pie", Code::PieSquare}, WordCase{"square", Code::Heatmap},
                                           WordCase{"legend", Code::CircleLegend}, WordCase{"en-", Code::Circle},
                                           WordCase{"fr_", Code::Circle}, WordCase{"", Code::Circle},
                                           WordCase{"en_oval", Code::Ellipse}, WordCase{"value", Code::Text},
                                           WordCase{"both", Code::Mixed}, WordCase{"mixed_pie", Code::PieSquare},
                                           WordCase{"scale", Code::CircleLegend}));

constexpr const char* PAIR = R"("labels":["a","b"],"matrix":[[1,0.5],[0.5,1]])";

// The extra keys must be empty or begin with a comma: ,"width":800 lands straight after the
// matrix, before the closing brace. The request goes in as text, so these tests cover the reading
// of keys as well as the drawing.
std::string page_of(const std::string& keys) {
    return tarn::html::page_text(&correlogram::build, "{" + std::string(PAIR) + keys + "}");
}

// What a page draws: (circles, squares, ellipses, pie wedges, value texts, legend bands).
struct Drawn {
    // Table rows fill these by position and drawn() returns them in the same order. All six have
    // one type, so a swapped pair would still compile and compare the wrong counts.
    std::size_t circles, squares, ellipses, wedges, values, bands;
    bool operator==(const Drawn&) const = default;
};

Drawn drawn(const std::string& page) {
    // Cell marks are told from other shapes by data-idx: the ring around a pie wedge is a circle
    // without it and is not counted. Legend rectangles are found by the exact text width="14",
    // which cell squares cannot match because they write two decimals. A count of 41 is 40 bands
    // plus their frame.
    return {elements(page, "circle", "data-idx=").size(),      elements(page, "rect", "data-idx=").size(),
            elements(page, "ellipse", "data-idx=").size(),     elements(page, "path", "data-idx=").size(),
            elements(page, "text", "class=\"tw-val\"").size(), elements(page, "rect", "width=\"14\"").size()};
}

struct VariantCase {
    std::string keys;
    Drawn expected;
};

// The pair has one cell above the diagonal, index 1, and one below, index 2. A mixed layout skips
// the diagonal, so {1, 0, 0, 0, 1, 0} means one circle above and one value below, whereas the full
// layout draws all 4 cells.
class CorrelogramVariantPage : public ::testing::TestWithParam<VariantCase> {};

TEST_P(CorrelogramVariantPage, Draws) {
    EXPECT_EQ(drawn(page_of(GetParam().keys)), GetParam().expected) << GetParam().keys;
}

// A 2 x 2 matrix [[1, 0.5], [0.5, 1]]: in the "mixed" layouts the upper cell
// takes the first shape and the lower the second; the pie of r = 1 is a disc.
INSTANTIATE_TEST_SUITE_P(
    Table, CorrelogramVariantPage,
    ::testing::Values(VariantCase{"", {4, 0, 0, 0, 0, 0}}, VariantCase{R"(,"variant":"heatmap")", {0, 4, 0, 0, 0, 0}},
                      VariantCase{R"(,"variant":"text")", {0, 0, 0, 0, 4, 0}},
                      VariantCase{R"(,"variant":"ellipse")", {0, 0, 4, 0, 0, 0}},
                      VariantCase{R"(,"variant":"mixed")", {1, 0, 0, 0, 1, 0}},
                      VariantCase{R"(,"variant":"pie_square")", {0, 1, 0, 1, 0, 0}},
                      VariantCase{R"(,"variant":"circle_legend")", {1, 0, 0, 0, 0, 41}},
                      // Shape and layout keys act in the default variant only.
                      VariantCase{R"(,"variant":"heatmap","cell_shape":"pie","layout":"upper")", {0, 4, 0, 0, 0, 0}},
                      VariantCase{R"(,"cell_shape":"ellipse","layout":"upper")", {0, 0, 1, 0, 0, 0}},
                      VariantCase{R"(,"cell_shape2":"number","layout":"mixed")", {1, 0, 0, 0, 1, 0}},
                      VariantCase{R"(,"cell_shape":"","layout":"")", {4, 0, 0, 0, 0, 0}},
                      VariantCase{R"(,"show_values":true)", {4, 0, 0, 0, 4, 0}},
                      VariantCase{R"(,"show_values":false)", {4, 0, 0, 0, 0, 0}},
                      VariantCase{R"(,"variant":"nothing")", {4, 0, 0, 0, 0, 0}}));

TEST(CorrelogramEntry, SizesAndDefaults) {
    const auto root = elements(page_of(R"(,"width":800)"), "svg", "role=\"group\"");
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root[0]["width"], "800");
    // Only the width was sent, so the height keeps its default.
    EXPECT_EQ(root[0]["height"], "520");
    const std::string plain = page_of("");
    EXPECT_EQ(elements(plain, "text", "class=\"tw-ttl\"").size(), 0u);
    EXPECT_EQ(count(plain, "<svg "), 1u);
}

// The labels set the grid size and the values are read as one flat row-major list. Two labels need
// four values, so the lower row shows 0.30 and 0.40, not the 0.40 and 0.50 that start the matrix's
// second row.
TEST(CorrelogramEntry, TwoLabelsOverAThreeByThreeMatrixReadTheFirstFourValues) {
    const std::string page = tarn::html::page_text(
        &correlogram::build, R"({"labels":["a","b"],"matrix":[[0.1,0.2,0.3],[0.4,0.5,0.6],[0.7,0.8,0.9]],)"
                             R"("variant":"text"})");
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "class=\"tw-val\"")),
              (std::vector<std::string>{"0.10", "0.20", "0.30", "0.40"}));
}

TEST(CorrelogramEntry, UnusableRequestsGiveTheEmptyText) {
    // Each request fails for its own reason: three labels need nine values but get four, the
    // labels are absent, the text is not JSON, the labels are a string, or the top level is an
    // array.
    for (const char* request : {R"({"labels":["a","b","c"],"matrix":[[1,0.5],[0.5,1]]})", R"({"matrix":[[1]]})",
                                "{not json", R"({"labels":"a","matrix":[[1]]})", "[]"}) {
        EXPECT_EQ(tarn::html::page_text(&correlogram::build, request), "") << request;
    }
}

TEST(CorrelogramEntry, MarkupInEveryTextIsEscaped) {
    const std::string page = tarn::html::page_text(
        &correlogram::build, R"({"title":"</script><i>","labels":["<b>","x\"y"],"matrix":[[1,0],[0,1]],)"
                             R"("cell_shape":"<svg onload=1>","layout":"</script>"})");
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // The shape word only selects a mark and must not reach the page even in escaped form:
    // escaping would leave "onload" readable.
    EXPECT_EQ(page.find("onload"), std::string::npos);
    EXPECT_EQ(elements(page, "circle", "data-idx=").size(), 4u);  // unknown words: circles, every cell
}

}  // namespace
