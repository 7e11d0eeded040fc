// The bubble entry: variant words, the render input it fills, down-sampling
// and the bubble layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bubble_probe.h"
#include "services/plot/statistical/bubble/common.h"
#include "services/plot/utils/style_defaults.h"

namespace bubble = tarn::bubble;
using Code = bubble::BubbleVariant::Code;
using tarn_test::bubble_spec;

namespace {

// Pins how a JSON request becomes a bubble spec and how that spec becomes a layout. The tests run
// along the same path: variant words, default and alternative field names, the cut to a point
// limit, and then the padded ranges and draw order that `compute_layout` derives. Most specs come
// from `bubble_spec` with request text. The layout tests that need NaN or bare vectors fill a
// `BubbleSpec` directly, which skips the request step. One test changes a global flag and has to
// put it back.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A word that is not known gives Basic instead of an error, and so does a bare prefix such as
// "fr_". The enumerator's own name is no guide to its word: "labels" selects Labeled while
// "Labeled" falls back to Basic.
TEST(BubbleVariant, Words) {
    struct Case {
        std::string word;
        Code variant;
    };
    for (const Case& c : {
             Case{"", Code::Basic},
             Case{"simple", Code::Basic},
             Case{"Basic", Code::Basic},
             Case{"Labeled", Code::Basic},
             Case{"fr_", Code::Basic},
             Case{"nothing", Code::Basic},
             Case{"labels", Code::Labeled},
             Case{"fr_labels", Code::Labeled},
             Case{"en-ring", Code::Outlined},
             Case{"groups", Code::Categorical},
             Case{"diverging", Code::Negative},
             Case{"categorical_split", Code::Split},
             Case{"en_topic_burst", Code::Burst},
             Case{"fastest", Code::RadialRows},
             Case{"fr-record_wheel", Code::RadialRows},
         }) {
        EXPECT_EQ(bubble::BubbleVariant::from_str(c.word), c.variant) << c.word;
    }
    EXPECT_EQ(bubble_spec("{}").variant, Code::Basic);
    EXPECT_EQ(bubble_spec(R"({"variant":"fr_labels"})").variant, Code::Labeled);
}

// Other charts lean on these values. With `color_hex` left at 0 the burst paints its comparison
// group #ff7a45, and the radial rows answer exactly this low and high pair with their own grey and
// red, so a new default here changes those pictures too.
TEST(BubbleSpec, Defaults) {
    const bubble::BubbleSpec s = bubble_spec("{}");
    EXPECT_EQ(s.width, 900);
    EXPECT_EQ(s.height, 500);
    EXPECT_EQ(s.min_size, 4.0);
    EXPECT_EQ(s.max_size, 40.0);
    EXPECT_EQ(s.stroke_width, 1.5);
    EXPECT_EQ(s.color_hex, 0u);
    EXPECT_EQ(s.color_low, 0x636efau);
    EXPECT_EQ(s.color_high, 0xf43f5eu);
    EXPECT_EQ(s.sort_order, "none");
    EXPECT_EQ(s.theme, tarn::theme::ChartTheme::None);
    EXPECT_FALSE(s.gridlines);
    // An empty string that was sent is kept and not replaced by "none"; the layout orders both
    // alike, largest first.
    EXPECT_EQ(bubble_spec(R"({"sort_order":""})").sort_order, "");
}

TEST(BubbleSpec, SecondNamesAndThemes) {
    // `size` stands in for an absent `sizes`; the colour groups for absent categories.
    EXPECT_EQ(bubble_spec(R"({"size":[1,2]})").sizes, (std::vector<double>{1, 2}));
    EXPECT_EQ(bubble_spec(R"({"size":[1,2],"sizes":[3]})").sizes, (std::vector<double>{3}));
    EXPECT_EQ(bubble_spec(R"({"color_groups":["a"]})").categories, (std::vector<std::string>{"a"}));
    EXPECT_EQ(bubble_spec(R"({"color_groups":["a"],"categories":["b"]})").categories, (std::vector<std::string>{"b"}));
    // `x_values` fills x when `x` itself is absent.
    EXPECT_EQ(bubble_spec(R"({"x_values":[5],"y_values":[6]})").x, (std::vector<double>{5}));
    EXPECT_EQ(bubble_spec(R"({"theme":"dark"})").theme, tarn::theme::ChartTheme::Deluxe);
    EXPECT_EQ(bubble_spec(R"({"theme":"fr_crystal"})").theme, tarn::theme::ChartTheme::Prism);
    EXPECT_EQ(bubble_spec(R"({"theme":"nope"})").theme, tarn::theme::ChartTheme::None);
}

TEST(BubbleSpec, GridLinesFromRequestOrThreadDefault) {
    EXPECT_TRUE(bubble_spec(R"({"gridlines":true})").gridlines);
    // The flag outlives this test, so it is read into a local and reset before the check; left on,
    // it would turn on gridlines in later specs that expect them off. A request's false does not
    // override it: either source alone is enough.
    tarn::utils::GLOBAL_GRID = true;
    const bool kept_on = bubble_spec(R"({"gridlines":false})").gridlines;
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_TRUE(kept_on);
}

TEST(BubbleSpec, DownSampling) {
    // A run of fields without braces and without x, so that each case can add its own x and limit.
    // Sizes are the index plus 10 and colour values the index itself, which ties a kept value to
    // its point: size 10 belongs to point 0.
    const std::string ten =
        R"("y":[0,5,1,9,2,8,3,7,4,6],"sizes":[10,11,12,13,14,15,16,17,18,19],)"
        R"("labels":["a","b","c","d","e","f","g","h","i","j"],"color_values":[0,1,2,3,4,5,6,7,8,9],)"
        R"("categories":["p","q","p","q","p","q","p","q","p","q"],"x_categories":["u","v"])";
    // Not given, 0, or not below the count of y values: nothing changes.
    for (const std::string max : {"", R"(,"max_points":0)", R"(,"max_points":10)", R"(,"max_points":50)"}) {
        const auto s = bubble_spec("{" + ten + R"(,"x":[1,2,3,4,5,6,7,8,9,10])" + max + "}");
        EXPECT_EQ(s.y.size(), 10u) << max;
        EXPECT_EQ(s.labels.size(), 10u) << max;
    }
    // Three of ten: first and last kept, x of five values passed on whole.
    const auto three = bubble_spec("{" + ten + R"(,"x":[1,2,3,4,5],"max_points":3})");
    // Has to stop the test on a wrong count, since `front` and `back` on an empty vector are
    // undefined.
    ASSERT_EQ(three.y.size(), 3u);
    EXPECT_EQ(three.y.front(), 0.0);
    EXPECT_EQ(three.y.back(), 6.0);
    // Five x values do not match the ten y values, so x is not thinned along with them.
    EXPECT_EQ(three.x, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(three.sizes.size(), 3u);
    EXPECT_EQ(three.sizes.front(), 10.0);
    EXPECT_EQ(three.labels.size(), 3u);
    EXPECT_EQ(three.categories.size(), 3u);
    EXPECT_EQ(three.color_values.size(), 3u);
    EXPECT_EQ(three.x_categories.size(), 2u);  // never down-sampled
    // The point count is the shortest of the lists: x has 5 values, y and sizes have 3 each, so n
    // is 3.
    EXPECT_EQ(bubble::compute_layout(three)->n, 3u);
    // One or two: y whole, longer lists cut to its length.
    for (const char* max : {R"(,"max_points":1)", R"(,"max_points":2)"}) {
        // Twelve x values against ten y values: the limit is not met, as all ten points stay, but
        // x still loses its last two.
        const auto s = bubble_spec("{" + ten + R"(,"x":[1,2,3,4,5,6,7,8,9,10,11,12])" + max + "}");
        EXPECT_EQ(s.y.size(), 10u);
        EXPECT_EQ(s.x.size(), 10u);
        EXPECT_EQ(s.labels.size(), 10u);
    }
}

TEST(BubbleLayout, PaddingAndSizeRange) {
    // Without sizes, or with an empty list, there is no point to lay out and the result tests
    // false; callers have to check it before reading a field.
    EXPECT_FALSE(bubble::compute_layout(bubble_spec(R"({"x":[1],"y":[1]})")));
    EXPECT_FALSE(bubble::compute_layout(bubble_spec(R"({"x":[1],"y":[1],"sizes":[]})")));

    const auto one = bubble::compute_layout(bubble_spec(R"({"x":[3],"y":[7],"sizes":[5]})"));
    ASSERT_TRUE(one);
    // One point stands in the middle of the unit around it, so that the
    // ticks read apart in a few decimals.
    EXPECT_EQ(one->x_lo, 2.5);
    EXPECT_EQ(one->x_hi, 3.5);
    EXPECT_EQ(one->y_lo, 6.5);
    EXPECT_EQ(one->y_hi, 7.5);

    // Each range grows by 8 % of its span at both ends: x 0..10 by 0.8, y 0..100 by 8, which makes
    // the y span 116. Sizes count by magnitude, so -30 and 20 give the limits 20 and 30.
    const auto two = bubble::compute_layout(bubble_spec(R"({"x":[0,10],"y":[0,100],"sizes":[-30,20]})"));
    EXPECT_DOUBLE_EQ(two->x_lo, -0.8);
    EXPECT_DOUBLE_EQ(two->x_hi, 10.8);
    EXPECT_DOUBLE_EQ(two->y_span, 116.0);
    EXPECT_EQ(two->size_min, 20.0);
    EXPECT_EQ(two->size_max, 30.0);
    EXPECT_EQ(two->order, (std::vector<std::size_t>{0, 1}));  // -30 is the larger bubble
}

TEST(BubbleLayout, NaNTakesNoPartInTheExtremes) {
    // Filled by hand because JSON has no way to write NaN.
    bubble::BubbleSpec s;
    s.x = {NaN, 1, 5};
    s.y = {2, NaN, 4};
    s.sizes = {NaN, 3, -9};
    // The extremes skip NaN list by list: x spans 1..5 and is padded by 0.32, y spans 2..4 and is
    // padded by 0.16. Point 0 still keeps its place in the order although its x and size are NaN.
    const auto l = bubble::compute_layout(s);
    EXPECT_DOUBLE_EQ(l->x_lo, 1 - 0.32);
    EXPECT_DOUBLE_EQ(l->y_hi, 4 + 0.16);
    EXPECT_EQ(l->size_min, 3.0);
    EXPECT_EQ(l->size_max, 9.0);
    EXPECT_EQ(l->order, (std::vector<std::size_t>{2, 1, 0}));  // NaN last
    s.sort_order = "asc";
    // Reversing the descending order would put the NaN first; it has to stay last in both
    // directions.
    EXPECT_EQ(bubble::compute_layout(s)->order, (std::vector<std::size_t>{1, 2, 0}));
}

// Large bubbles come first because SVG paints later elements over earlier ones, so small bubbles
// stay visible on top. Only the lower-case "asc" and "ascending" turn this round here; "ASC" is
// treated like any other word and sorts descending.
TEST(BubbleLayout, DrawOrder) {
    struct Case {
        std::string sort_order;
        std::vector<std::size_t> order;
    };
    // Sizes 5, -40, 5, 20: equal sizes keep their input order in both directions.
    for (const Case& c : {Case{"none", {1, 3, 0, 2}}, Case{"", {1, 3, 0, 2}}, Case{"desc", {1, 3, 0, 2}},
                          Case{"ASC", {1, 3, 0, 2}}, Case{"asc", {0, 2, 3, 1}}, Case{"ascending", {0, 2, 3, 1}}}) {
        bubble::BubbleSpec s;
        s.x = s.y = {1, 2, 3, 4};
        // The magnitudes are 5, 40, 5 and 20, so descending gives 1, 3, 0, 2. Points 0 and 2 tie,
        // and ascending is 0, 2, 3, 1 and not the mirror image, which would swap them.
        s.sizes = {5, -40, 5, 20};
        s.sort_order = c.sort_order;
        EXPECT_EQ(bubble::compute_layout(s)->order, c.order) << c.sort_order;
    }
}

}  // namespace
