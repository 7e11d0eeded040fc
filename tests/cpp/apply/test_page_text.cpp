/*
 * Checks the text helpers that read and edit a page's markup as plain strings. The readers return
 * an empty optional or an empty list when nothing usable is found, and the editors are checked for
 * leaving incomplete or unmatched markup alone. Each test mixes valid input with near misses such
 * as unclosed attributes, words that are not numbers and look-alike classes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/plot/apply/page_text.h"

namespace {

using namespace tarn::apply;
using Range = std::optional<std::pair<double, double>>;

// Quotes pass through unchanged, so this escaping suits element content rather than attribute
// values. An entity already in the input is escaped once more, since the input counts as plain
// text.
TEST(PageText, EscapeTextEscapesMarkupOnly) {
    EXPECT_EQ(escape_text("a<b & c>d \"q\" 'a'"), "a&lt;b &amp; c&gt;d \"q\" 'a'");
    EXPECT_EQ(escape_text("&amp;"), "&amp;amp;");
}

TEST(PageText, ReplaceAttrChangesFirstValueOnly) {
    EXPECT_EQ(replace_attr("<svg width=\"800\" height=\"400\">", "width", "1000"),
              "<svg width=\"1000\" height=\"400\">");
    EXPECT_EQ(replace_attr("<svg height=\"400\">", "width", "1"), "<svg height=\"400\">");
    // A value with no closing quote has no known end, so the text comes back unchanged.
    EXPECT_EQ(replace_attr("<svg width=\"80", "width", "1"), "<svg width=\"80");
}

TEST(PageText, PlotRect) {
    const auto r = parse_plot_rect("<svg data-tw=\"60, 40,680,350\">");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->left, 60);
    EXPECT_EQ(r->top, 40);
    EXPECT_EQ(r->width, 680);
    EXPECT_EQ(r->height, 350);
    // Values after the fourth are ignored, even when they are not numbers; fewer than four, or a
    // bad one among the first four, give no rectangle.
    const auto five = parse_plot_rect("data-tw=\"1,2,3,4,x\"");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->height, 4);
    for (const char* bad : {"data-tw=\"1,2,3\"", "data-tw=\"1,2,x,4\"", "data-tw=\"1,2,3,4", "<svg>", "data-tw=\"\""})
        EXPECT_FALSE(parse_plot_rect(bad)) << bad;
}

TEST(PageText, AttrRange) {
    // The word abc is skipped, leaving 3, -2 and 10, hence the range from -2 to 10.
    const std::string marks = "<rect data-v=\"3\"/><rect data-v=\"-2\"/><rect data-v=\"abc\"/><rect data-v=\"10\"/>";
    EXPECT_EQ(extract_attr_range(marks, "data-v=\""), Range(std::pair{-2.0, 10.0}));
    EXPECT_EQ(extract_attr_range("<svg></svg>", "data-v=\""), Range());
    // One unclosed value at the end discards the whole range, although the marks before it are
    // readable.
    EXPECT_EQ(extract_attr_range(marks + "<rect data-v=\"4", "data-v=\""), Range());
    // Infinity and NaN differ: an infinite bound voids the result, while NaN is skipped and the
    // remaining 1 becomes both ends.
    EXPECT_EQ(extract_attr_range("data-v=\"inf\" data-v=\"1\"", "data-v=\""), Range());
    EXPECT_EQ(extract_attr_range("data-v=\"nan\" data-v=\"1\"", "data-v=\""), Range(std::pair{1.0, 1.0}));
}

TEST(PageText, ReplaceTextClass) {
    const std::string page =
        "<text class=\"tw-ttl x\">no</text><text x=\"1\" class=\"tw-ttl\">Old <tspan>t</tspan></text>";
    EXPECT_EQ(replace_text_class(page, "tw-ttl", "A<B"),
              "<text class=\"tw-ttl x\">no</text><text x=\"1\" class=\"tw-ttl\">A&lt;B</text>");
    // In a text element the class must be the whole attribute value, so an extra word after it
    // prevents the match. The result is then empty, which lets a caller tell "not found" from
    // "replaced".
    EXPECT_FALSE(replace_text_class("<text class=\"tw-ttl x\">no</text>", "tw-ttl", "y"));
    EXPECT_FALSE(replace_text_class("<text class=\"tw-ttl\">no", "tw-ttl", "y"));
    // A page's own heading holds the class as its last word and ends at its own
    // closing tag, not at the next picture's text.
    EXPECT_EQ(replace_text_class("<p class=\"tw-facet-title tw-ttl\">Old</p><svg><text>a</text></svg>", "tw-ttl", "New"),
              "<p class=\"tw-facet-title tw-ttl\">New</p><svg><text>a</text></svg>");
    // Content that already reads as the text keeps the escaping it was written with.
    const std::string heading = "<p class=\"tw-joint-title tw-ttl\">a&amp;&lt;&gt;&quot;&#39;</p>";
    EXPECT_EQ(replace_text_class(heading, "tw-ttl", "a&<>\"'"), heading);
    // Without the apostrophe the text differs from the content, so it is written anew, and the
    // double quote now stands plain instead of as an entity.
    EXPECT_EQ(replace_text_class(heading, "tw-ttl", "a&<>\""),
              "<p class=\"tw-joint-title tw-ttl\">a&amp;&lt;&gt;\"</p>");
    // The class word counts only inside the class attribute, not at the end of some other
    // attribute's value.
    EXPECT_FALSE(replace_text_class("<p data-x=\"a tw-ttl\">no</p>", "tw-ttl", "y"));
    EXPECT_FALSE(replace_text_class("<p class=\"x\" title=\"a tw-ttl\">no</p>", "tw-ttl", "y"));
}

TEST(PageText, SeriesColours) {
    using Pairs = std::vector<std::pair<std::uint64_t, std::string>>;
    const std::string page =
        "<rect data-series=\"1\" fill=\"#f00\"/><rect fill=\"#0f0\" data-series=\"0\"/>"
        "<rect data-series=\"1\" fill=\"#f00\"/><path data-series=\"2\" fill=\"#00f\" "
        "stroke=\"#111\"/><rect data-series=\"x\" fill=\"#999\"/><rect data-series=\"+3\" "
        "fill=\"red\"/><rect data-series=\"-1\" fill=\"#888\"/>";
    // The pairs come out ordered by series number with duplicates dropped: series 1 appears twice
    // but is listed once. Series 2 gives two pairs, one for its fill and one for its stroke. The
    // indices x, +3 and -1 are not plain digits and are skipped.
    EXPECT_EQ(collect_series_colors(page), (Pairs{{0, "#0f0"}, {1, "#f00"}, {2, "#00f"}, {2, "#111"}}));
    EXPECT_TRUE(collect_series_colors("<svg></svg>").empty());
    // This index is larger than 64 bits can hold, so the mark is skipped rather than wrapped to
    // another series.
    EXPECT_EQ(collect_series_colors("<rect data-series=\"99999999999999999999\" fill=\"#1\"/>"), Pairs{});
}

TEST(PageText, BracketRange) {
    // Only the Z list is read; the 1 in X plays no part. Here 1, 5 and -3 count and abc is
    // skipped.
    EXPECT_EQ(extract_bracket_range("var X=[1],Z=[1, 5,-3,abc];"), Range(std::pair{-3.0, 5.0}));
    EXPECT_EQ(extract_bracket_range("var X=[1],Z=[];"), Range());
    EXPECT_EQ(extract_bracket_range("var X=[1],Z=[1,2"), Range());
    EXPECT_EQ(extract_bracket_range("no heights"), Range());
}

}  // namespace
