/*
 * Pins the text of the page that wraps a chart picture, because other code finds its places in
 * that page by searching for fixed strings. A page can be made by one call, which draws its own
 * id, or from a prefix and a suffix around the picture, with an id from the caller. The tests
 * compare both forms, after replacing the running ids by a fixed mark where whole texts are
 * matched. They also check the order of the style rules and that the searched anchors are the
 * first of their kind.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "services/plot/html/page_shell.h"
#include "services/plot/html/plot_box_kit.h"

namespace {

using namespace tarn;

// Ids depend on how many charts were made earlier in the process, so exact comparisons need them
// replaced: 'twp12' becomes 'twp{N}'. The pattern is compiled once and kept.
std::string normalise_ids(const std::string& page) {
    static const std::regex ID("twp[0-9]+");
    return std::regex_replace(page, ID, "twp{N}");
}

// The same id must go to both halves, since the suffix script looks up the element that the prefix
// wrote. The parameter named hover does not hide the namespace, because a name before '::' is
// looked up among namespaces and types and not among variables.
std::string halves_page(std::string_view title, std::string_view svg, std::string_view hover, std::uint64_t id) {
    std::string page;
    hover::html_prefix(page, title, id);
    page += svg;
    hover::html_suffix(page, id, hover);
    return page;
}

std::size_t count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The picture holds one closing svg tag, which lets a later test demand exactly one in the
// finished page.
constexpr std::string_view SVG = "<svg width=\"900\" height=\"480\"><rect data-idx=\"0\"/></svg>";

TEST(PageShell, IdsComeFromOneCounterForBothForms) {
    // The first id is drawn by hand and the second inside build_chart_html, so they must be
    // consecutive. The last check expects id + 2, which shows that each page used up one id. It
    // holds only while nothing else draws an id in between.
    std::uint64_t id = hover::next_chart_id();
    std::string a = halves_page("T", SVG, "[]", id);
    std::string b = hover::build_chart_html("T", SVG, "[]");
    EXPECT_NE(a.find("<div id=\"twp" + std::to_string(id) + "\" style="), std::string::npos);
    EXPECT_NE(a.find("getElementById('twp" + std::to_string(id) + "')"), std::string::npos);
    EXPECT_NE(b.find("<div id=\"twp" + std::to_string(id + 1) + "\" style="), std::string::npos);
    EXPECT_NE(b.find("getElementById('twp" + std::to_string(id + 1) + "')"), std::string::npos);
    EXPECT_EQ(hover::next_chart_id(), id + 2);
}

TEST(PageShell, FixedPiecesAreWrittenExactly) {
    std::string page = normalise_ids(hover::build_chart_html("Sales", SVG, "[]"));
    EXPECT_TRUE(page.starts_with(
        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Sales</title><style>#tw-tip{"));
    // The head ends with the picture kit's plot box section, which the page
    // script reads the box by.
    const std::string wrapper =
        "</style>" + std::string(hover::plot_box_kit().text) +
        "</head><body><div role=\"main\"><h1 class=\"tw-sr-only\">Sales</h1>"
        "<div id=\"twp{N}\" style=\"position:relative;display:inline-block;border-radius:12px;overflow:hidden;"
        "box-shadow:0 2px 8px rgba(0,0,0,.07),0 0 0 1px rgba(0,0,0,.04)\">";
    // Wrapper, picture, overlay, panel and script start are searched as one joined string, so text
    // slipped in between any two of them fails the test. The '[]' after 'var data=' is the hover
    // data handed in above.
    EXPECT_NE(page.find(wrapper + std::string(SVG) +
                        "<div class=\"tw-sel-ov\" style=\"display:none\"></div><div class=\"tw-cpanel\"></div>"
                        "<script>(function(){\nvar wrap=document.getElementById('twp{N}');if(!wrap)return;"
                        "wrap.removeAttribute('id');\nvar svg=wrap.querySelector('svg:last-of-type')||"
                        "wrap.querySelector('svg');if(!svg)return;var data=[];\n\n"),
              std::string::npos);
    EXPECT_TRUE(page.ends_with("})();</script></div></div></body></html>"));
}

// An edit that searches for the first match relies on these texts not occurring earlier, for
// instance in the styles or the script. Where the count is checked as well, a second match is
// ruled out.
TEST(PageShell, AnchorsAreTheFirstOccurrences) {
    const std::string hover_json = R"([{"title":"A","kv":[["k","v;"]]}])";
    std::string page = hover::build_chart_html("T", SVG, hover_json);
    EXPECT_EQ(page.find("</head>"), page.find("</head><body>"));
    EXPECT_EQ(count(page, "</head>"), 1u);
    // The first closing body tag must be the one that starts the last 14 characters, so text put
    // before it ends up at the end of the body.
    EXPECT_EQ(page.find("</body>"), page.size() - std::string_view("</body></html>").size());
    // Both searches must give the same position, so the first background rule on the page is the
    // white default.
    EXPECT_EQ(page.find(".tw-bg{fill:"), page.find(".tw-bg{fill:#ffffff}"));
    EXPECT_EQ(count(page, ".tw-bg{fill:"), 1u);
    EXPECT_LT(page.find(".tw-bg{fill:"), page.find("</head>"));
    EXPECT_EQ(count(page, "<div class=\"tw-sel-ov\""), 1u);
    EXPECT_EQ(count(page, "border-radius:12px;overflow:hidden;"), 1u);
    EXPECT_EQ(count(page, "</svg>"), 1u);
    // The hover data is cut out between `var data=` and the first `;` LF LF.
    std::size_t start = page.find("var data=") + 9;
    // The hover text contains 'v;' on purpose: a semicolon alone must not end the data, only one
    // followed by two line feeds. The 9 above is the length of 'var data=', so the cut starts at
    // the first character of the data.
    std::size_t end = page.find(";\n\n", start);
    EXPECT_EQ(page.substr(start, end - start), hover_json);
}

TEST(PageShell, EmptyTitleUsesTheDefaultInBothPlaces) {
    std::string page = hover::build_chart_html("", SVG, "[]");
    EXPECT_NE(page.find("<title>TarnWick Chart</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1 class=\"tw-sr-only\">TarnWick Chart</h1>"), std::string::npos);
    // Here the id is given directly, as its value plays no part. The count of 2 stands for the
    // title element and the heading.
    std::string halves = halves_page("", SVG, "[]", 7);
    EXPECT_EQ(count(halves, "TarnWick Chart"), 2u);
}

// The raw title and the text expected wherever it is written into the page.
struct TitleCase {
    const char* title;
    const char* written;
};

class PageTitle : public ::testing::TestWithParam<TitleCase> {};

// The title element, the heading and html_attr_esc itself must agree, so one expected text serves
// all three checks.
TEST_P(PageTitle, IsEscapedInTitleAndHeading) {
    const auto& c = GetParam();
    std::string page = hover::build_chart_html(c.title, SVG, "[]");
    EXPECT_NE(page.find(std::string("<title>") + c.written + "</title>"), std::string::npos);
    EXPECT_NE(page.find(std::string("<h1 class=\"tw-sr-only\">") + c.written + "</h1>"), std::string::npos);
    EXPECT_EQ(hover::html_attr_esc(c.title), c.written);
}

// Text that already looks like an entity is escaped again, so '&amp;' becomes '&amp;amp;' and
// shows on the page as typed. The apostrophe and non-ASCII letters are left alone.
INSTANTIATE_TEST_SUITE_P(Cases, PageTitle,
                         ::testing::Values(TitleCase{"a < b & \"c\"", "a &lt; b &amp; &quot;c&quot;"},
                                           TitleCase{"it's", "it's"}, TitleCase{"x > y", "x &gt; y"},
                                           TitleCase{"&amp;", "&amp;amp;"}, TitleCase{"Café", "Café"}));

TEST(PageShell, HalvesAndOneCallDifferOnlyInIdAndAccessibilityRules) {
    const std::string svg(SVG);
    std::string one = normalise_ids(hover::build_chart_html("T", svg, "[]"));
    std::string two = normalise_ids(halves_page("T", svg, "[]", 99));
    ASSERT_NE(one, two);

    // Removes the stretch from the contrast rule to the end of the screen-reader rule and reports
    // where it began. The end is the first '}' after the screen-reader selector, so that rule must
    // not contain nested braces.
    auto cut_access = [](std::string page, std::size_t& at) {
        std::size_t from = page.find("@media (prefers-contrast: more)");
        std::size_t sr = page.find(".tw-sr-only{", from);
        std::size_t to = page.find('}', sr) + 1;
        at = from;
        page.erase(from, to - from);
        return page;
    };
    // The positions are still valid after the cut, because they mark its start: the text before
    // stays put and the text after moves up to it.
    std::size_t at_one = 0, at_two = 0;
    std::string a = cut_access(one, at_one);
    std::string b = cut_access(two, at_two);
    EXPECT_EQ(a, b);
    // One call: the rules close block A; halves: they follow the background rule in block B.
    EXPECT_EQ(a.substr(at_one, 15), "</style><style>");
    // The background rule is 20 characters long and the closing style tag 8. Going back 20 and
    // reading 28 therefore shows the rule directly before the cut and the end of the block
    // directly after it.
    EXPECT_EQ(b.substr(at_two - 20, 28), ".tw-bg{fill:#ffffff}</style>");
}

// Each search begins where the previous rule was found, so a rule that moved ahead of its
// neighbour is not found and the test stops with its name.
TEST(PageShell, StyleBlocksHoldTheirRulesInTableOrder) {
    std::string page = hover::build_chart_html("T", SVG, "[]");
    std::size_t b_start = page.find("</style><style>");
    const char* block_a[] = {"#tw-tip{",       "#tw-tip.tw-vis{", ".tw-nav{",
                             ".tw-nav-btn{",   ".tw-nav-dis{",    ".tw-nav-ctr{",
                             ".tw-head{",      ".tw-head-av{",    "#tw-tip .tw-avatar{",
                             ".tw-subtitle{",  ".tw-body{",       ".tw-row{",
                             ".tw-key{",       ".tw-val{",        "#tw-tip img{",
                             "#tw-tip video{", ".tw-html{",       "[data-idx]{",
                             ".tw-cpanel{",    ".tw-cls-x{",      "@media (prefers-contrast: more){",
                             ".tw-sr-only{"};
    std::size_t last = 0;
    for (const char* sel : block_a) {
        std::size_t at = page.find(sel, last);
        ASSERT_NE(at, std::string::npos) << sel;
        // Without this bound, a rule missing from the first block would still pass if it turned up
        // in the second.
        EXPECT_LT(at, b_start) << sel;
        last = at;
    }
    const char* block_b[] = {"body{",
                             "@keyframes tw-i{",
                             "@keyframes tw-bar{",
                             "@keyframes tw-pop{",
                             "@keyframes tw-arc{",
                             "@keyframes tw-fn{",
                             "svg rect[data-idx]{",
                             "svg circle[data-idx]{",
                             "svg path[data-idx]{",
                             "svg polygon[data-idx]{",
                             "svg line[data-idx]{",
                             ".tw-bg{fill:#ffffff}"};
    // The search restarts at the border between the blocks, so a rule of the second block cannot
    // be satisfied by text in the first.
    last = b_start;
    for (const char* sel : block_b) {
        std::size_t at = page.find(sel, last);
        ASSERT_NE(at, std::string::npos) << sel;
        EXPECT_LT(at, page.find("</head>")) << sel;
        last = at;
    }
}

}  // namespace
