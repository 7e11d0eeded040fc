/*
 * Pins the SVG text that annotate::apply_annotations writes for several annotation kinds, byte for
 * byte, and the escaping of the texts inside it. Most tests go through markup(), which puts a list
 * into ChartOpts, runs the pass over a small page and cuts out what landed inside the annotation
 * group, so expected strings hold just the drawn elements. The tests on placement and on absent
 * lists call the pass directly, since there the surrounding page is what matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/types.h"
#include "services/plot/post_pass/annotate.h"

namespace {

using namespace tarn;
using chart_input::Annotation;
using chart_input::ChartOpts;

constexpr std::string_view PAGE = "<html><body><svg width=\"900\" height=\"480\"><rect/></svg></body></html>";
constexpr std::string_view GROUP_OPEN = "<g class=\"tw-annotations\" pointer-events=\"none\">";

Annotation of_kind(std::string kind) {
    Annotation a;
    a.kind = std::move(kind);
    return a;
}

// The markup inside the annotation group, or "<none>" when no group was added.
std::string markup(const std::vector<Annotation>& list, std::string_view page = PAGE) {
    ChartOpts opts;
    opts.annotations = list;
    std::string out = annotate::apply_annotations(std::string(page), opts);
    std::size_t open = out.find(GROUP_OPEN);
    if (open == std::string::npos) return "<none>";
    std::size_t from = open + GROUP_OPEN.size();
    // The closing tag is searched together with </svg>, because the group is the last child of its
    // svg; a </g> further inside would not end the cut early. If the pair is missing, to is npos
    // and substr runs to the end of the page, so the comparison fails instead of the call.
    std::size_t to = out.find("</g></svg>", from);
    return out.substr(from, to - from);
}

// A default ChartOpts and an assigned empty list are separate inputs; both must give back the page
// without an empty group.
TEST(Annotate, AbsentOrEmptyListLeavesPageUnchanged) {
    ChartOpts opts;
    EXPECT_EQ(annotate::apply_annotations(std::string(PAGE), opts), PAGE);
    opts.annotations = std::vector<Annotation>{};
    EXPECT_EQ(annotate::apply_annotations(std::string(PAGE), opts), PAGE);
}

// Two svg elements show that the last one gets the group, just before its closing tag. A page with
// no svg comes back unchanged although there is a line to draw.
TEST(Annotate, GroupIsLastChildOfLastSvg) {
    ChartOpts opts;
    opts.annotations = std::vector<Annotation>{of_kind("line")};
    std::string page = "<svg></svg><svg><rect/></svg>";
    EXPECT_EQ(annotate::apply_annotations(page, opts),
              "<svg></svg><svg><rect/><g class=\"tw-annotations\" pointer-events=\"none\">"
              "<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" stroke=\"#ef4444\" stroke-width=\"1.5\"/></g></svg>");
    EXPECT_EQ(annotate::apply_annotations("<div></div>", opts), "<div></div>");
}

// Kinds match case-sensitively: "Line" is not "line". The group is left out when nothing was
// drawn, not just when the list is empty.
TEST(Annotate, UnknownKindsDrawNothingAndAddNoGroup) {
    EXPECT_EQ(markup({of_kind("Line"), of_kind("circle")}), "<none>");
}

// Works on its own copy and returns it, so a case can be built as one expression inside the Values
// list.
Annotation with(Annotation a, auto&& set) {
    set(a);
    return a;
}

// The name becomes part of the gtest case name, so it must be unique and use just letters, digits
// and underscores. The expected text is the whole group content, not a fragment.
struct DrawCase {
    const char* name;
    Annotation annotation;
    const char* expected;
};

class AnnotationMarkup : public ::testing::TestWithParam<DrawCase> {};

TEST_P(AnnotationMarkup, Draws) { EXPECT_EQ(markup({GetParam().annotation}), GetParam().expected); }

// Defaults depend on the kind: a bare line runs from 0,0 to 1,1, while text and the level of an
// hline start at 0.5. An opacity of 0.9999999 and an empty dash both leave their attribute out.
// The arrow case needs the raw-string delimiter ~ because its markup contains a closing
// parenthesis followed by a quote, which would end a plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnnotationMarkup,
    ::testing::Values(
        DrawCase{"line_defaults", of_kind("line"),
                 R"(<line x1="0" y1="0" x2="1" y2="1" stroke="#ef4444" stroke-width="1.5"/>)"},
        DrawCase{"line_frac", with(of_kind("line"), [](Annotation& a) { a.frac = true; }),
                 R"(<line x1="0.00%" y1="0.00%" x2="100.00%" y2="100.00%" stroke="#ef4444" stroke-width="1.5"/>)"},
        DrawCase{
            "line_style",
            with(of_kind("line"),
                 [](Annotation& a) {
                     // Without frac, coordinates are written as given, 0.125 and -3 included.
                     // Opacity gets two decimals, so 0.5 becomes 0.50.
                     a.x = 0.125;
                     a.y = 120;
                     a.x2 = 0.5;
                     a.y2 = -3;
                     a.color = "#00ff00";
                     a.stroke_width = 2;
                     a.dash = "4,2";
                     a.opacity = 0.5;
                 }),
            R"(<line x1="0.125" y1="120" x2="0.5" y2="-3" stroke="#00ff00" stroke-width="2" stroke-dasharray="4,2" opacity="0.50"/>)"},
        DrawCase{"opacity_near_one", with(of_kind("line"), [](Annotation& a) { a.opacity = 0.9999999; }),
                 R"(<line x1="0" y1="0" x2="1" y2="1" stroke="#ef4444" stroke-width="1.5"/>)"},
        DrawCase{"empty_dash", with(of_kind("line"), [](Annotation& a) { a.dash = ""; }),
                 R"(<line x1="0" y1="0" x2="1" y2="1" stroke="#ef4444" stroke-width="1.5"/>)"},
        DrawCase{
            "arrow_first", of_kind("arrow"),
            R"(<defs><marker id="tw-ar-0" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="6" markerHeight="6" orient="auto">)"
            R"(<path d="M0,0 L10,5 L0,10 z" fill="#ef4444"/></marker></defs>)"
            R"~(<line x1="0" y1="0" x2="1" y2="1" stroke="#ef4444" stroke-width="1.5" marker-end="url(#tw-ar-0)"/>)~"},
        DrawCase{"rect_reversed",
                 with(of_kind("rect"),
                      [](Annotation& a) {
                          // Corners are not swapped: the width 4 - 10 = -6 is held at 0 and x
                          // stays at 10, while the height is 6 - 1 = 5.
                          a.x = 10;
                          a.x2 = 4;
                          a.y = 1;
                          a.y2 = 6;
                          a.fill = "#eeeeee";
                      }),
                 R"(<rect x="10" y="1" width="0" height="5" fill="#eeeeee" stroke="#ef4444" stroke-width="1.5"/>)"},
        DrawCase{
            "rect_frac",
            with(of_kind("rect"),
                 [](Annotation& a) {
                     // With frac, sizes are differences of fractions written as percentages: 1 -
                     // 0.25 gives 75.00%. y and y2 keep their defaults 0 and 1, hence the height
                     // of 100.00%.
                     a.x = 0.25;
                     a.frac = true;
                     a.opacity = 0.3;
                 }),
            R"(<rect x="25.00%" y="0.00%" width="75.00%" height="100.00%" fill="none" stroke="#ef4444" stroke-width="1.5" opacity="0.30"/>)"},
        DrawCase{
            "text_escaped", with(of_kind("text"), [](Annotation& a) { a.text = "a < b & \"c\" 'd'"; }),
            R"(<text x="0.5" y="0.5" font-size="13" font-family="Arial,sans-serif" fill="#ef4444">a &lt; b &amp; &quot;c&quot; 'd'</text>)"},
        DrawCase{
            "text_absent",
            with(of_kind("text"),
                 [](Annotation& a) {
                     // A dash has no effect on text, while opacity does. With no text set, the
                     // element is still written, with empty content.
                     a.dash = "1";
                     a.opacity = 0.25;
                 }),
            R"(<text x="0.5" y="0.5" font-size="13" font-family="Arial,sans-serif" fill="#ef4444" opacity="0.25"></text>)"},
        DrawCase{
            "hline_target",
            with(of_kind("hline"),
                 [](Annotation& a) {
                     // The line spans the full width through x2="100%" even though frac is not
                     // set; the label takes the same y as the line.
                     a.y = 120;
                     a.text = "Target";
                 }),
            R"(<line x1="0" x2="100%" y1="120" y2="120" stroke="#ef4444" stroke-width="1.5"/>)"
            R"(<text x="6" y="120" dy="-3" font-size="11" fill="#ef4444" font-family="Arial,sans-serif">Target</text>)"},
        DrawCase{"hline_no_text", of_kind("hline"),
                 R"(<line x1="0" x2="100%" y1="0.5" y2="0.5" stroke="#ef4444" stroke-width="1.5"/>)"},
        DrawCase{
            "vline_empty_text",
            with(of_kind("vline"),
                 [](Annotation& a) {
                     a.x = 0.5;
                     a.frac = true;
                     // An empty text that is set still writes the label element, whereas
                     // hline_no_text, where it is unset, gets none.
                     a.text = "";
                     a.font_size = 9.5;
                 }),
            R"(<line y1="0" y2="100%" x1="50.00%" x2="50.00%" stroke="#ef4444" stroke-width="1.5"/>)"
            R"(<text x="50.00%" y="14" dx="4" font-size="9.5" fill="#ef4444" font-family="Arial,sans-serif"></text>)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Annotate, ArrowMarkerIdsAreUniquePerPage) {
    std::string line = markup({of_kind("line")});
    std::string m = markup({of_kind("arrow"), of_kind("line"), of_kind("arrow")});
    EXPECT_NE(m.find("id=\"tw-ar-0\""), std::string::npos);
    // The first <defs> sits at offset 0 of the group, so a search from 1 finds the second arrow's.
    // Its marker id is that offset, the number of characters already in the group, which grows
    // with each arrow and is 0 for the first.
    std::size_t second = m.find("<defs>", 1);
    std::string second_id = "tw-ar-" + std::to_string(second);
    EXPECT_NE(m.find("id=\"" + second_id + "\""), std::string::npos);
    EXPECT_NE(m.find("marker-end=\"url(#" + second_id + ")\""), std::string::npos);
    EXPECT_NE(second_id, "tw-ar-0");
    EXPECT_NE(line, "<none>");
}

// The values hold quotes and tags. Escaped, the quote in color appears as &quot;, so the onload
// text stays inside the stroke value.
TEST(Annotate, RequestTextsCannotLeaveTheirAttribute) {
    Annotation a = of_kind("rect");
    a.color = "red\" onload=\"x";
    a.fill = "<script>";
    a.dash = "1\"/><script>";
    std::string m = markup({a});
    EXPECT_EQ(m.find("<script"), std::string::npos);
    EXPECT_EQ(m.find("\" onload"), std::string::npos);
    EXPECT_NE(m.find("stroke=\"red&quot; onload=&quot;x\""), std::string::npos);
}

// The apostrophe stays as it is: the attributes are written in double quotes, so it cannot end
// one.
TEST(AnnEscape, EntitiesForMarkupCharacters) {
    EXPECT_EQ(annotate::ann_escape("a < b & \"c\""), "a &lt; b &amp; &quot;c&quot;");
    EXPECT_EQ(annotate::ann_escape("it's > 1"), "it's &gt; 1");
    EXPECT_EQ(annotate::ann_escape("plain"), "plain");
}

}  // namespace
