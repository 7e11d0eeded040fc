// The fast page of large heatmaps: grid geometry, row labels, packed values
// and the script that colours the cells.
#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "heatmap_probe.h"
#include "services/plot/canvas_points/pack.h"
#include "services/plot/statistical/heatmap/native.h"

namespace heatmap = tarn::heatmap;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// Holds the strings that the renderer sees as views. labels points into owned, so a copied Fast
// would still view the strings of the object it was copied from.
struct Fast {
    std::vector<std::string> owned;
    std::vector<std::string_view> labels;
    std::vector<double> values;
    tarn::records::NativeChartOpts opts;

    // The views are taken after owned has its final size. Adding a name later could move the
    // strings and leave the earlier views dangling.
    Fast(std::vector<std::string> names, std::vector<double> vals, std::uint32_t cols) : owned(std::move(names)),
                                                                                          values(std::move(vals)) {
        for (const std::string& s : owned) labels.push_back(s);
        opts.cols = cols;
    }
    std::string page(std::string_view title = "") const {
        return heatmap::render_heatmap_family_native(title, labels, values, opts);
    }
};

std::vector<tarn_test::Element> cells(const std::string& page) { return elements(page, "rect", "class=\"cell\""); }

TEST(FastHeatmapPage, LaysOutTheWorkedExample) {
    const Fast f({"a", "b", "c"}, tarn_test::counting(12), 4);
    const std::string page = f.page("Big");
    const auto rects = cells(page);
    ASSERT_EQ(rects.size(), 12u);
    // The grid runs from 70 to 880 and from 36 to 480. Four columns have a pitch of 202.5 and
    // three rows a pitch of 148, and a cell is 0.5 smaller than its pitch both ways. Cell 5 is row
    // 1, column 1: 70 + 202.5 and 36 + 148.
    EXPECT_EQ(rects[0]["x"], "70.00");
    EXPECT_EQ(rects[0]["y"], "36.00");
    EXPECT_EQ(rects[0]["width"], "202.00");
    EXPECT_EQ(rects[0]["height"], "147.50");
    EXPECT_EQ(rects[0]["fill"], "#eeeeee");
    EXPECT_EQ(rects[5]["x"], "272.50");
    EXPECT_EQ(rects[5]["y"], "184.00");
    EXPECT_FALSE(rects[0].has("data-idx"));
    const auto labels = elements(page, "text", "x=\"64\"");
    EXPECT_EQ(column(labels, "y"), (Strings{"113.00", "261.00", "409.00"}));
    EXPECT_EQ(texts(labels), (Strings{"a", "b", "c"}));
    EXPECT_EQ(texts(elements(page, "text", "y=\"22\"")), (Strings{"Big"}));
    // The id is read from the page because its number is not fixed here; the script must then use
    // that same number. The match holds iterators into page, which is why page is a named string
    // that outlives it.
    const std::smatch id = [&] {
        std::smatch m;
        std::regex_search(page, m, std::regex("id=\"twhmsvg(\\d+)\" width=\"900\" height=\"500\""));
        return m;
    }();
    ASSERT_FALSE(id.empty());
    // The last two arguments are the low end and the span of the values. The expected text comes
    // from the same packer, so this checks what the page passes to it, not the packing itself.
    const std::string packed = tarn::canvas_points::pack_scalar_i16(f.values, 1000, 1, 11);
    EXPECT_NE(page.find("var V=b64('" + packed + "');"), std::string::npos);
    EXPECT_NE(page.find("window['tw_apply_" + id[1].str() + "']=function(idx,vals)"), std::string::npos);
    // The script first defines the colouring function on window and then calls it itself over the
    // whole length of V. That first call is what replaces the #eeeeee fill of the cells.
    EXPECT_NE(page.find("window['tw_apply_" + id[1].str() + "'](Array.from({length:V.length}"), std::string::npos);
    EXPECT_NE(page.find("var svg=document.getElementById('twhmsvg" + id[1].str() + "');"), std::string::npos);
}

TEST(FastHeatmapPage, GridShapesAndLabelRows) {
    struct Case {
        std::size_t labels;
        std::size_t values;
        std::uint32_t cols;
        Strings label_texts;
    };
    const std::vector<Case> cases = {
        {1, 10, 4, {"r0"}},                  // 3 rows, the last of 2 cells
        {3, 3, 0, {"r0", "r1", "r2"}},       // one column
        {2, 3, 1, {"r0"}},                   // rows 0 and 2 asked, row 2 has no label
    };
    for (const Case& c : cases) {
        const Fast f(tarn_test::names(c.labels), tarn_test::counting(c.values), c.cols);
        const std::string page = f.page();
        EXPECT_EQ(texts(elements(page, "text", "x=\"64\"")), c.label_texts) << c.values;
        EXPECT_EQ(cells(page).size(), c.values);
    }
    const Fast one_column({"a"}, {1, 2}, 0);
    EXPECT_EQ(cells(one_column.page())[0]["width"], "809.50");
    // A hundred rows get ten labels, spread evenly from the first row to the last: 99 / 9 = 11
    // rows apart. Without a title there is no heading text at all.
    const Fast hundred(tarn_test::names(100), tarn_test::counting(100), 0);
    EXPECT_EQ(texts(elements(hundred.page(), "text", "x=\"64\"")),
              (Strings{"r0", "r11", "r22", "r33", "r44", "r55", "r66", "r77", "r88", "r99"}));
    EXPECT_EQ(elements(hundred.page(), "text", "y=\"22\"").size(), 0u);
}

// 50 by 40 is less than the margins, so the grid falls back to 10 by 10: two columns with a pitch
// of 5 give cells of 4.50, the second at 75. In the wide page the pitch is 810 / 2000 = 0.405,
// less than the gap, and the width is held at 0.50.
TEST(FastHeatmapPage, SmallPicturesEscapedLabelsAndNarrowCells) {
    Fast small({"<a&b>"}, {1, 2, 3, 4}, 2);
    small.opts.width = 50;
    small.opts.height = 40;
    const std::string page = small.page();
    const auto rects = cells(page);
    EXPECT_EQ(rects[0]["width"], "4.50");
    EXPECT_EQ(rects[3]["x"], "75.00");
    EXPECT_EQ(rects[3]["y"], "41.00");
    EXPECT_NE(page.find(">&lt;a&amp;b&gt;<"), std::string::npos);
    const Fast wide({"a"}, tarn_test::counting(4000), 2000);
    EXPECT_EQ(cells(wide.page())[0]["width"], "0.50");
}

TEST(FastHeatmapPage, ConstantNaNAndInfiniteValuesStayInRange) {
    // Equal values have no span, so the page packs with 1e-12 in its place; a span of zero would
    // mean dividing by zero when the values are scaled.
    const Fast constant({"a"}, std::vector<double>(3000, 7.0), 0);
    const std::string packed = tarn::canvas_points::pack_scalar_i16(constant.values, 1000, 7, 1e-12);
    EXPECT_NE(constant.page().find("var V=b64('" + packed), std::string::npos);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Fast odd({"a"}, {nan, inf, -inf, 1}, 2);
    EXPECT_EQ(cells(odd.page()).size(), 4u);
    // No values give no cells and no label group, but the call must still return normally.
    const Fast empty({}, {}, 0);
    EXPECT_EQ(cells(empty.page()).size(), 0u);
    EXPECT_EQ(elements(empty.page(), "g", "fill=\"#6b7280\"").size(), 0u);
}

}  // namespace
