// The lollipop drawing kit: preparing marks, group colours, labels, the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lollipop_spec_of.h"
#include "services/plot/statistical/lollipop/common.h"
#include "support/page_probe.h"

namespace lc = tarn::lollipop::common;
using tarn_test::lollipop_spec;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Five labels meet three values, and count takes the shorter length, 3. Code that walks the marks
// must stop at count, since the unsorted label list stays longer.
TEST(LollipopKit, Prepare) {
    auto s = lollipop_spec({"a", "b", "c", "d", "e"}, {3, 1, 2});
    auto p = lc::prepare(s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->count, 3u);
    EXPECT_EQ(p->labels.size(), 5u);  // "none" keeps the whole lists
    EXPECT_EQ(p->min, 1);
    EXPECT_EQ(p->max, 3);
    EXPECT_TRUE(p->groups.empty());
    s.sort_order = "desc";
    p = lc::prepare(s);
    // Sorting pairs each label with its value before ordering, so 3, 1, 2 descending gives a, c,
    // b. Labels d and e have no value and fall away.
    EXPECT_EQ(p->labels, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_FALSE(lc::prepare(lollipop_spec({}, {1})));
    EXPECT_FALSE(lc::prepare(lollipop_spec({"a"}, {})));
    // Every value NaN: an empty range and data-y 0.00.
    p = lc::prepare(lollipop_spec({"a", "b"}, {NaN, NaN}));
    // A comparison with NaN is false, so no value replaces the starting bounds: min stays above
    // max. Callers have to expect this inverted range.
    EXPECT_EQ(p->min, std::numeric_limits<double>::infinity());
    EXPECT_EQ(p->max, -std::numeric_limits<double>::infinity());
    std::string page;
    lc::data_attrs(page, *p, 1);
    EXPECT_EQ(page, R"( data-idx="1" data-y="0.00" data-lbl="b")");
    // Groups travel with their marks; one short, they are dropped.
    s = lollipop_spec({"a", "b", "c"}, {1, 3, 2}, {"x", "y", "z"});
    s.sort_order = "asc";
    // Ascending order of 1, 3, 2 visits marks 0, 2, 1, which carries the groups x, y, z to x, z,
    // y.
    EXPECT_EQ(lc::prepare(s)->groups, (std::vector<std::string>{"x", "z", "y"}));
    s.groups.pop_back();
    EXPECT_TRUE(lc::prepare(s)->groups.empty());
}

TEST(LollipopKit, ColourForEachMark) {
    // Two entries for three marks force the palette to wrap: mark 2 takes entry 2 % 2 = 0.
    constexpr std::uint32_t P0 = 0x111111, P1 = 0x222222;
    struct Case {
        std::vector<std::uint32_t> palette;
        std::uint32_t color;
        std::vector<std::string> groups;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {{P0, P1}, 0, {"b", "a", "b"}, {P0, P1, P0}},
        {{P0, P1}, 0, {}, {P0, P1, P0}},
        {{P0, P1}, 0, {"a", "b", "c"}, {P0, P1, P0}},
        {{}, 0, {"b", "a", "b"}, {0, 0, 0}},
        {{}, 0xff0000, {}, {0xff0000, 0xff0000, 0xff0000}},
    };
    for (const Case& c : cases) {
        auto s = lollipop_spec({"1", "2", "3"}, {1, 2, 3}, c.groups);
        s.palette = c.palette;
        s.color = c.color;
        // Ranks follow first appearance, not the alphabet: in b, a, b the name b has rank 0 and a
        // has rank 1. The rank, or the mark's index when there are no groups, picks the palette
        // entry.
        const lc::GroupRanks ranks = lc::rank_groups(c.groups);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lc::color_for(s, ranks, i), c.expected[i]) << i;
    }
    EXPECT_EQ(lc::unique_groups(std::vector<std::string>{"b", "a", "b", "c", "a"}),
              (std::vector<std::string>{"b", "a", "c"}));
}

TEST(LollipopKit, TickLabelsCutOnCharactersThenEscape) {
    struct Case {
        std::string label;
        bool rotated;
        std::string text;
    };
    // Six characters in twelve bytes. With the leading "a" the label has 13 bytes, and a cut at 12
    // would split the last character, so the whole character goes and 11 bytes remain.
    const std::string six_two_byte = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
    const Case cases[] = {
        {"a" + six_two_byte, false, "a\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
        {"abcdefghijkl", false, "abcdefghijkl"},
        {"abcdefghijklmnopqrst", false, "abcdefghijkl"},
        {"abcdefghijklmnopqrst", true, "abcdefghijklmnop"},
        {"a<b&c", false, "a&lt;b&amp;c"},
        {"</script>", true, "&lt;/script&gt;"},
    };
    for (const Case& c : cases) {
        std::string page;
        if (c.rotated) {
            lc::x_tick_label_rotated(page, 10, -20, c.label);
            // The label turns about its own anchor point, so the pivot repeats x and y. The raw
            // string needs its x delimiter because the text itself contains a closing bracket
            // followed by a quote.
            EXPECT_NE(page.find(R"x(transform="rotate(-40 10 -20)")x"), std::string::npos);
        } else {
            lc::x_tick_label(page, 10, -20, c.label);
        }
        EXPECT_EQ(tarn_test::elements(page, "text")[0].text, c.text) << c.label;
    }
}

TEST(LollipopKit, OpenAndDot) {
    auto s = lollipop_spec({"<a>"}, {12.3456});
    s.title = "T";
    lc::LollipopCanvas c = lc::open(s, 56, 42, 20, 52);
    // The margins come in the order left, top, right, bottom: 900 - 56 - 20 = 824 wide and 480 -
    // 42 - 52 = 386 high.
    EXPECT_EQ(c.plot_w, 824);
    EXPECT_EQ(c.plot_h, 386);
    EXPECT_EQ(tarn_test::data_tw(c.page), "56,42,824,386");
    const auto title = tarn_test::elements(c.page, "text", "tw-ttl");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]["x"], "450");
    EXPECT_EQ(title[0]["y"], "26");
    // Sizes at the 32-bit limits give limited rectangles, no overflow.
    s.width = -2147483647 - 1;
    s.height = 2147483647;
    c = lc::open(s, 56, 42, 20, 52);
    // Taking 76 from the smallest int would overflow, so the width stays at that limit. The height
    // has room for its 42 + 52 = 94.
    EXPECT_EQ(c.plot_w, -2147483647 - 1);
    EXPECT_EQ(c.plot_h, 2147483647 - 94);
    std::string page;
    // The fill keeps the low 24 bits, so 0x1abcdef is written as #abcdef. The value is rounded to
    // two decimals and the label is escaped inside its attribute.
    lc::dot(page, *lc::prepare(s), 0, 3, -4, 5, 0x1abcdef);
    EXPECT_EQ(page, R"(<circle data-idx="0" data-y="12.35" data-lbl="&lt;a&gt;" cx="3" cy="-4" r="5" fill="#abcdef"/>)");
}

}  // namespace
