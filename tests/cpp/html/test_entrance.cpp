// The entrance animation of a page is decided by its marks: more than a
// thousand `rect`, `circle`, `path`, `polygon` and `line` marks with `data-idx`
// and the page holds the still rules; otherwise the shell as written.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "kit/text.h"
#include "services/plot/html/chart_iframe.h"
#include "services/plot/html/entrance.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"

namespace {

using namespace tarn;

// `n` marks of one kind, `data-idx` after other attributes as renderers write it.
std::string marks(std::string_view kind, std::size_t n, std::size_t first = 0) {
    std::string out;
    for (std::size_t i = first; i < first + n; ++i)
        out += "<" + std::string(kind) + " x=\"1\" y=\"2\" data-idx=\"" + std::to_string(i) + "\" fill=\"#abc\"/>";
    return out;
}

std::string picture(std::string_view content) {
    return "<svg width=\"900\" height=\"480\">" + std::string(content) + "</svg>";
}

std::string one_call(std::string_view content) { return hover::build_chart_html("T", picture(content), "[]"); }

std::string halves(std::string_view content) {
    const std::uint64_t id = hover::next_chart_id();
    std::string page;
    hover::html_prefix(page, "T", id);
    page += picture(content);
    hover::html_suffix(page, id, "[]");
    return page;
}

enum class Rules { Moving, Still };

// Which rules the page holds; fails when it holds neither or both.
Rules rules_of(std::string_view page) {
    const bool moving = page.find(hover::ENTRANCE_RULES) != std::string_view::npos;
    const bool still = page.find(hover::STILL_RULES) != std::string_view::npos;
    EXPECT_NE(moving, still) << "a page holds one form of the mark rules";
    return still ? Rules::Still : Rules::Moving;
}

// The page as built, with the still rules in place of the entrance rules.
std::string stilled(std::string page) {
    page.replace(page.find(hover::ENTRANCE_RULES), hover::ENTRANCE_RULES.size(), hover::STILL_RULES);
    return page;
}

// The documents of a page's frames, unescaped.
std::vector<std::string> frames(std::string_view page) {
    std::vector<std::string> out;
    constexpr std::string_view OPEN = "srcdoc=\"";
    for (std::size_t at = page.find(OPEN); at != std::string_view::npos; at = page.find(OPEN, at)) {
        const std::size_t close = page.find('"', at + OPEN.size());
        out.push_back(kit::unescape_xml(page.substr(at + OPEN.size(), close - at - OPEN.size())));
        at = close;
    }
    return out;
}

// Frames as the grid page writes them: only `&` and `"` escaped.
std::string light_frame(std::string_view doc) {
    std::string out = "<iframe srcdoc=\"";
    for (char c : doc) {
        if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out + "\"></iframe>";
}

std::string frame(std::string_view doc) {
    std::string out = "<iframe srcdoc=\"";
    pages::put_srcdoc(out, doc);
    return out + "\"></iframe>";
}

std::string host(std::string_view body) {
    return "<!DOCTYPE html><html><head><title>grid</title></head><body>" + std::string(body) + "</body></html>";
}

struct MarkCase {
    const char* name;
    std::string content;
    Rules expected;
};

class EntranceMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(EntranceMarks, DecideTheRulesOfBothShellForms) {
    const MarkCase& c = GetParam();
    for (const std::string& built : {one_call(c.content), halves(c.content)}) {
        const std::string fitted = hover::fit_entrance(built);
        EXPECT_EQ(rules_of(fitted), c.expected);
        // A page that keeps its entrance is the shell as written, byte for byte;
        // a still one differs in the rules only.
        EXPECT_EQ(fitted, c.expected == Rules::Moving ? built : stilled(built));
        // The decision is the same through the page buffer of a chart call.
        EXPECT_EQ(hover::fit_entrance(html::Page(built)).finish(), fitted);
    }
}

std::string mixed_kinds(std::size_t each) {
    std::string out;
    std::size_t i = 0;
    for (std::string_view kind : {"rect", "circle", "path", "polygon", "line"}) {
        out += marks(kind, each, i);
        i += each;
    }
    return out;
}

// Marks between runs of dashes (negative numbers, style rules) of every
// length, some longer than the stretches the search takes by pairs.
std::string marks_among_dashes(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += marks("circle", 1, i);
        std::string run;
        for (std::size_t k = 0; k < (i % 100 == 0 ? 20000 : i * 37 % 600); ++k) run += "-1";
        out += "<path d=\"M0" + run + "\"/>";
    }
    return out;
}

// Marks among dashes that stand apart by more and less than a short reach
// (numbers in a list, rules between long texts), so the search changes from
// one dash at a time to pairs and back again many times.
std::string marks_among_spaced_dashes(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += marks("rect", 1, i);
        std::string run;
        for (std::size_t k = 0; k < i % 13; ++k) run += " -1" + std::string(i * 53 % 300, ' ');
        out += "<path d=\"M0" + run + "\"/>";
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntranceMarks,
    ::testing::Values(
        MarkCase{"no_marks", "", Rules::Moving}, MarkCase{"thousand_circles", marks("circle", 1000), Rules::Moving},
        MarkCase{"thousand_and_one_circles", marks("circle", 1001), Rules::Still},
        MarkCase{"every_animated_kind_counts", mixed_kinds(200) + marks("rect", 1, 1000), Rules::Still},
        // Only the kinds the entrance rules animate count.
        MarkCase{"other_elements_with_data_idx",
                 marks("circle", 1000) + marks("text", 500, 1000) + marks("g", 500, 1500) +
                     marks("polyline", 500, 2000) + marks("ellipse", 500, 2500) + marks("lineargradient", 10),
                 Rules::Moving},
        // Selectors naming marks by index, and attribute text that merely
        // reads like a mark, are no marks.
        MarkCase{"selectors_and_texts",
                 marks("circle", 1000) +
                     "<style>svg [data-idx=\"1\"],svg [data-idx=\"2\"],svg [data-idx=\"3\"]{opacity:.5}</style>"
                     "<text x=\"0\"> data-idx=\"7\" </text><circle data-lbl=\"a data-idx=&quot;8&quot;\" x=\"1\"/>"
                     "<circle xdata-idx=\"9\"/>",
                 Rules::Moving},
        MarkCase{"thousand_among_dashes", marks_among_dashes(1000), Rules::Moving},
        MarkCase{"thousand_and_one_among_dashes", marks_among_dashes(1001), Rules::Still},
        MarkCase{"thousand_among_spaced_dashes", marks_among_spaced_dashes(1000), Rules::Moving},
        MarkCase{"thousand_and_one_among_spaced_dashes", marks_among_spaced_dashes(1001), Rules::Still},
        MarkCase{"tens_of_thousands", marks("rect", 40000), Rules::Still}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// A page that stands still keeps every hover effect of the marks.
TEST(Entrance, StillRulesAreTheEntranceRulesWithoutTheirAnimations) {
    std::string expected = std::regex_replace(std::string(hover::ENTRANCE_RULES), std::regex(";?animation:[^;}]*"), "");
    expected = std::regex_replace(expected, std::regex(R"(svg line\[data-idx\]\{\})"), "");
    EXPECT_EQ(hover::STILL_RULES, expected);
}

TEST(Entrance, ComesBackWhenTheMarksFallToTheLimit) {
    const std::string many = one_call(marks("circle", 1001));
    std::string fewer = hover::fit_entrance(many);
    ASSERT_EQ(rules_of(fewer), Rules::Still);
    // A step takes the last mark away.
    const std::string last = marks("circle", 1, 1000);
    fewer.erase(fewer.find(last), last.size());
    std::string expected = many;
    expected.erase(expected.find(last), last.size());
    EXPECT_EQ(hover::fit_entrance(fewer), expected);
    EXPECT_EQ(hover::fit_entrance(html::Page::of_text(fewer)).finish(), expected);
}

TEST(Entrance, MarksAStepAddsCountWithTheBuildersOwn) {
    const std::string built = halves(marks("circle", 800));
    html::Page page(built);
    page = hover::apply_bg(std::move(page), "#123456");
    page.insert_before_head("<style>.x{}</style>");
    page.insert_after_svg_open("<g>" + marks("circle", 500, 800) + "</g>");
    ASSERT_TRUE(page.records());
    const std::string fitted = hover::fit_entrance(std::move(page)).finish();
    EXPECT_EQ(rules_of(fitted), Rules::Still);

    html::Page unfitted(built);
    unfitted = hover::apply_bg(std::move(unfitted), "#123456");
    unfitted.insert_before_head("<style>.x{}</style>");
    unfitted.insert_after_svg_open("<g>" + marks("circle", 500, 800) + "</g>");
    EXPECT_EQ(fitted, hover::fit_entrance(std::move(unfitted).finish()));
}

// Marks count from the rules on, on the page buffer as on the page's text:
// marks in front of the rules (here a picture before the shell) count on
// neither, those after on both; a page whose step replaced bytes of the
// builder's text after the rules counts the same.
TEST(Entrance, MarksInFrontOfTheRulesCountOnNeitherPath) {
    const std::string in_front = picture(marks("rect", 1001));
    for (const auto& [name, built, expected] :
         {std::tuple<const char*, std::string, Rules>{"marks in front", in_front + one_call(""), Rules::Moving},
          {"marks on both sides", in_front + one_call(marks("rect", 1001, 2000)), Rules::Still},
          {"the marks of the picture only", in_front + one_call(marks("rect", 1000, 2000)), Rules::Moving}}) {
        const std::string as_text = hover::fit_entrance(built);
        EXPECT_EQ(rules_of(as_text), expected) << name;
        EXPECT_EQ(hover::fit_entrance(html::Page(built)).finish(), as_text) << name;
        html::Page edited(built);
        edited = hover::apply_bg(std::move(edited), "#123456");
        edited.insert_before_head("<style>.x{}</style>");
        EXPECT_EQ(rules_of(hover::fit_entrance(std::move(edited)).finish()), expected) << name;
    }
}

TEST(Entrance, PagesCutShortOrWithoutTheShell) {
    std::string no_head = one_call(marks("circle", 1001));
    no_head.erase(no_head.find("</head>"), 7);
    EXPECT_EQ(rules_of(hover::fit_entrance(no_head)), Rules::Still);

    const std::string whole = one_call(marks("path", 1200));
    const std::string no_svg_end = whole.substr(0, whole.find("</svg>"));
    EXPECT_EQ(rules_of(hover::fit_entrance(no_svg_end)), Rules::Still);
    EXPECT_EQ(rules_of(hover::fit_entrance(html::Page(no_svg_end)).finish()), Rules::Still);

    // Nothing to decide: no shell rules, or rules a step has rewritten.
    const std::string bare = host(picture(marks("circle", 2000)));
    EXPECT_EQ(hover::fit_entrance(bare), bare);
    EXPECT_EQ(hover::fit_entrance(std::string()), "");
    std::string edited = one_call(marks("circle", 2000));
    edited.replace(edited.find("tw-pop .42s"), 11, "tw-pop 2s");
    EXPECT_EQ(hover::fit_entrance(edited), edited);
}

TEST(Entrance, EachFrameCountsItsOwnMarks) {
    const std::string six = one_call(marks("circle", 600));
    const std::string twelve = one_call(marks("rect", 1200));

    // Two frames of 600 marks each, in a page that itself holds 600: all move.
    const std::string shell_host = one_call(marks("circle", 600) + "</svg>" + frame(six) + frame(six) + "<svg>");
    EXPECT_EQ(hover::fit_entrance(shell_host), shell_host);

    const std::string grid = host(frame(six) + light_frame(twelve));
    const std::vector<std::string> docs = frames(hover::fit_entrance(grid));
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0], six);
    EXPECT_EQ(docs[1], stilled(twelve));

    // Two levels deep, each form of escape: the inner document stands still,
    // the one holding it (300 marks of its own) moves.
    const std::string middle = one_call(marks("line", 300) + "</svg>" + frame(twelve) + "<svg>");
    const std::string outer = host(light_frame(middle) + frame(middle));
    const std::string fitted = hover::fit_entrance(outer);
    for (const std::string& doc : frames(fitted)) {
        EXPECT_EQ(rules_of(doc.substr(0, doc.find("srcdoc="))), Rules::Moving);
        const std::vector<std::string> inner = frames(doc);
        ASSERT_EQ(inner.size(), 1u);
        EXPECT_EQ(inner[0], stilled(twelve));
    }
    // A page of frames goes through the page buffer as text.
    EXPECT_EQ(hover::fit_entrance(html::Page(outer, {.frames = true})).finish(), fitted);
}

TEST(Entrance, LargePagesOnEitherSideOfTheLine) {
    // Twenty megabytes of path data around a thousand marks keep the entrance.
    const std::string data = "<path d=\"M0 0" + std::string(20'000'000, 'L') + "\"/>";
    const std::string long_page = one_call(data + marks("circle", 1000));
    EXPECT_EQ(hover::fit_entrance(long_page), long_page);
    const std::string many = one_call(marks("circle", 300'000));
    EXPECT_EQ(rules_of(hover::fit_entrance(html::Page(many)).finish()), Rules::Still);
}

}  // namespace
