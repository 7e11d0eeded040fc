/*
 * Exercises the edits made to finished HTML chart pages: inserting fragments at anchors, painting
 * backgrounds, hiding axes, rotating the chart and turning media sources into attribute values.
 * Most tests build a small page, run one edit and compare the result with exact text, so the
 * wording of the inserted CSS is part of what is checked. Documents embedded in srcdoc attributes
 * matter throughout, since an edit decodes them, applies itself inside and encodes them again. The
 * background tests also repeat edits on one page, because a later colour has to replace the text
 * colours an earlier one brought.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/css_colour.h"
#include "services/plot/html/media_overlay.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/html/picture_ink.h"
#include "services/plot/html/plot_box_kit.h"

namespace {

using namespace tarn;

// Width and height differ so that a swapped box shows up in the rotation tests. They also equal
// the 900 by 480 that extract_svg_dims falls back to, so a test that must prove the size is read
// from the tag needs other numbers.
constexpr std::string_view SVG = "<svg width=\"900\" height=\"480\"><rect data-idx=\"0\"/></svg>";

std::string chart_page() { return hover::build_chart_html("T", SVG, "[]"); }

// The search resumes one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa". An empty search text would match at every position, giving size() + 1.
std::size_t count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// An attribute value as the comparison pages write it.
std::string encode(std::string_view doc) {
    // Each character is looked at once, so the ampersands written here are not encoded again
    // within the same call. A second call does encode them: a less-than sign becomes &lt; and then
    // &amp;lt;, which is how a frame inside a frame is stored.
    std::string out;
    for (char c : doc) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

TEST(ApplyDeep, EditsOuterPageAndEveryEmbeddedChart) {
    std::string inner = "<html><head></head><body><svg></svg></body></html>";
    std::string page = "<html><head></head><body><iframe srcdoc=\"" + encode(inner) + "\"></iframe><iframe srcdoc=\"" +
                       encode(inner) + "\"></iframe></body></html>";
    // The fragment repeats the closing head tag at its end because it replaces the anchor instead
    // of being placed in front of it.
    std::string out = hover::inject_before_head(page, "<style>X</style></head>");
    EXPECT_TRUE(out.starts_with("<html><head><style>X</style></head>"));
    EXPECT_EQ(count(out, "&lt;style&gt;X&lt;/style&gt;&lt;/head&gt;"), 2u);
    std::string edited_inner = "<html><head><style>X</style></head><body><svg></svg></body></html>";
    EXPECT_NE(out.find("srcdoc=\"" + encode(edited_inner) + "\""), std::string::npos);
}

// Numeric references are not decoded. The characters &#34; count as plain text of the embedded
// document, so writing it back encodes their ampersand and yields &amp;#34;.
TEST(ApplyDeep, NumericReferenceStaysText) {
    std::string page = "<iframe srcdoc=\"&lt;head&gt;&lt;/head&gt;a&#34;b\"></iframe>";
    std::string out = hover::inject_before_head(page, "<i></i></head>");
    EXPECT_EQ(out, "<iframe srcdoc=\"&lt;head&gt;&lt;i&gt;&lt;/i&gt;&lt;/head&gt;a&amp;#34;b\"></iframe>");
}

// Both pages hold the anchor only in encoded form, so the outer edit has nothing to match either.
// An unchanged page therefore shows that the attribute was not opened as a document.
TEST(ApplyDeep, OnlyDoubleQuotedLowerCaseSrcdocIsADocument) {
    for (std::string page : {std::string("<iframe srcdoc='&lt;/head&gt;'></iframe>"),
                             std::string("<iframe SRCDOC=\"&lt;/head&gt;\"></iframe>")}) {
        EXPECT_EQ(hover::inject_before_head(page, "<b></b></head>"), page);
    }
}

TEST(ApplyDeep, NestedDocumentsAreEditedAtEveryDepth) {
    std::string doc = "<head></head>";
    // Three wraps around the starting document make four levels. Each wrap encodes everything so
    // far once more, so the innermost text carries three layers.
    for (int depth = 0; depth < 3; ++depth) doc = "<head></head><iframe srcdoc=\"" + encode(doc) + "\"></iframe>";
    std::string out = hover::apply_deep(doc, [](std::string d) {
        std::size_t at = d.find("<head>");
        // The 6 is the length of the opening head tag, which puts the mark directly behind it.
        if (at != std::string::npos) d.insert(at + 6, "!");
        return d;
    });
    // Decode each level and find the mark at every one of the four depths.
    std::string level = out;
    for (int depth = 0; depth < 4; ++depth) {
        EXPECT_TRUE(level.starts_with("<head>!</head>")) << depth << ": " << level;
        // The innermost document has no srcdoc, so the search there ends the loop.
        std::size_t open = level.find("srcdoc=\"");
        if (open == std::string::npos) break;
        // The next raw quote is the end of the value, because quotes inside it are stored as
        // &quot;. The 8 skips the attribute name, the equals sign and the opening quote.
        std::size_t close = level.find('"', open + 8);
        std::string v = level.substr(open + 8, close - open - 8);
        std::string dec;
        // Removes exactly one layer in a single pass from left to right. From &amp;lt; it makes
        // &lt; and moves on, leaving the deeper level encoded; replacing one entity after another
        // over the whole text could decode it twice.
        for (std::size_t i = 0; i < v.size();) {
            if (v.compare(i, 5, "&amp;") == 0) {
                dec += '&';
                i += 5;
            } else if (v.compare(i, 4, "&lt;") == 0) {
                dec += '<';
                i += 4;
            } else if (v.compare(i, 4, "&gt;") == 0) {
                dec += '>';
                i += 4;
            } else if (v.compare(i, 6, "&quot;") == 0) {
                dec += '"';
                i += 6;
            } else if (v.compare(i, 5, "&#39;") == 0) {
                dec += '\'';
                i += 5;
            } else dec += v[i++];
        }
        level = dec;
    }
}

// An edit that changes nothing must return the same bytes, so decoding and encoding have to be
// exact inverses at all 200 levels. Each wrap adds six characters that need encoding, and every
// further wrap lengthens each of them by four, so the text grows with the square of the depth.
TEST(ApplyDeep, DeepNestingRoundTrips) {
    std::string doc = "x";
    for (int depth = 0; depth < 200; ++depth) {
        std::string enc = "<i srcdoc=\"";
        enc += encode(doc);
        enc += "\"></i>";
        doc.swap(enc);
    }
    std::string out = hover::apply_deep(doc, [](std::string d) { return d; });
    EXPECT_EQ(out, doc);
}

// Without a closing quote there is no complete value to decode, so the tail is kept byte for byte
// while the outer head is still edited.
TEST(ApplyDeep, UnclosedSrcdocIsCopied) {
    std::string page = "<head></head><iframe srcdoc=\"&lt;head&gt;";
    EXPECT_EQ(hover::inject_before_head(page, "<b></b></head>"), "<head><b></b></head><iframe srcdoc=\"&lt;head&gt;");
}

// The page has two svg elements and two closing body tags, so an edit that took the last match or
// all matches would give a different string. The inject functions swap the anchor for the
// fragment, which must therefore end with that anchor; insert_after_svg_open adds behind the tag
// and its fragment has none.
TEST(InsertionPoints, EachReplacesOnlyTheFirstAnchor) {
    std::string page = "<head></head><body><svg a=\"1\"><g></g></svg><svg></svg></body></body>";
    EXPECT_EQ(hover::inject_before_body(page, "<s></s></body>"),
              "<head></head><body><svg a=\"1\"><g></g></svg><svg></svg><s></s></body></body>");
    EXPECT_EQ(hover::inject_before_svg_close(page, "<x/></svg>"),
              "<head></head><body><svg a=\"1\"><g></g><x/></svg><svg></svg></body></body>");
    EXPECT_EQ(hover::insert_after_svg_open(page, "<y/>"),
              "<head></head><body><svg a=\"1\"><y/><g></g></svg><svg></svg></body></body>");
    // An svg tag that is never closed offers no insertion point, and a missing anchor works the
    // same way: the page comes back as given, without an error.
    EXPECT_EQ(hover::insert_after_svg_open("<svg no end", "<y/>"), "<svg no end");
    EXPECT_EQ(hover::inject_before_head("<body></body>", "<s></s></head>"), "<body></body>");
}

// The embedded document has a closing body tag of its own, which inject_before_body would also
// edit. Here its encoded text has to stay identical.
TEST(InsertionPoints, OwnBodyLeavesEmbeddedDocumentsAsWritten) {
    const std::string inner = encode("<html><head></head><body><svg></svg></body></html>");
    const std::string page = "<html><body><iframe srcdoc=\"" + inner + "\"></iframe></body></html>";
    EXPECT_EQ(hover::inject_before_own_body(page, "<s></s></body>"),
              "<html><body><iframe srcdoc=\"" + inner + "\"></iframe><s></s></body></html>");
    EXPECT_EQ(hover::inject_before_own_body("<html></html>", "<s></s></body>"), "<html></html>");
}

struct BgCase {
    const char* given;
    const char* written;
};

class ApplyBg : public ::testing::TestWithParam<BgCase> {};

// A background lands in two places: the chart's own rule is rewritten, and a block for html and
// body is added as the last thing in the head. Checking that the white rule is gone shows that it
// was replaced, not merely followed by another.
TEST_P(ApplyBg, RewritesRuleAndAddsPageBlock) {
    const auto& c = GetParam();
    std::string out = hover::apply_bg(chart_page(), std::string_view(c.given));
    EXPECT_NE(out.find(std::string(".tw-bg{fill:") + c.written + "}"), std::string::npos);
    EXPECT_EQ(count(out, ".tw-bg{fill:#ffffff}"), 0u);
    EXPECT_NE(out.find(std::string("<style>html,body{background:") + c.written + "!important}</style></head>"),
              std::string::npos);
}

// Palette names are matched by exact case: "green" becomes #2a9d8f while "Green" is passed on as
// written. "none" becomes transparent, and hex and rgb() values are kept unchanged.
INSTANTIATE_TEST_SUITE_P(Colours, ApplyBg,
                         ::testing::Values(BgCase{"green", "#2a9d8f"}, BgCase{"Green", "Green"},
                                           BgCase{"none", "transparent"}, BgCase{"black", "#1a1a2e"},
                                           BgCase{"#123456", "#123456"}, BgCase{"rgb(1, 2, 3)", "rgb(1, 2, 3)"},
                                           BgCase{"gray", "#6c757d"}));

// An empty string means no change, just like an absent colour. It differs from "none", which does
// paint the page transparent.
TEST(ApplyBgEdge, EmptyOrAbsentLeavesPageAlone) {
    std::string page = chart_page();
    EXPECT_EQ(hover::apply_bg(page, std::string_view("")), page);
    EXPECT_EQ(hover::apply_bg(page, std::nullopt), page);
}

// The rule is cut off before its brace. The edit treats everything up to the end of the page as
// the rule's body and writes the brace itself, so the old #fff does not survive behind the new
// colour.
TEST(ApplyBgEdge, RuleWithoutClosingBraceRunsToTheEnd) {
    // Red is light, yet the library's grey text would not read on it: its
    // text colours come first, led by the ink their marking script measures
    // with and the plot box section (what draws nothing), which the page lacks.
    EXPECT_EQ(hover::apply_bg("<head></head>.tw-bg{fill:#fff", std::string_view("red")),
              "<head>" + std::string(hover::plot_box_kit().text) + std::string(hover::picture_ink().text) +
                  hover::text_ink_style("#e63946") +
                  "<style>html,body{background:#e63946!important}</style></head>.tw-bg{fill:#e63946}");
}

// The colour text goes into both the rewritten rule and the added style block, so a raw closing
// style tag in it would end the element and let the rest be parsed as markup.
TEST(ApplyBgEdge, ColourCannotLeaveTheStyleElement) {
    std::string out = hover::apply_bg(chart_page(), std::string_view("red}</style><script>alert(1)</script>"));
    EXPECT_EQ(out.find("<script>alert"), std::string::npos);
    // No script but the page's own follows a style element (the shell's
    // head ends with the picture kit's plot box section).
    EXPECT_EQ(count(out, "</style><script>"), count(chart_page(), "</style><script>"));
}

// Backgrounds painted one after the other: the page holds the light text of a
// dark background once, only while its last background is dark, whether the
// page records its steps, is edited as text, or embeds a chart page; the
// picture kit's ink it brings stays, once, ahead of the script that uses it.
struct BgSequence {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* name;
    std::vector<std::string_view> colours;
    // Describes the state after the last colour, whatever the earlier ones were.
    bool light_text;
};

class ApplyBgText : public ::testing::TestWithParam<BgSequence> {};

TEST_P(ApplyBgText, LightTextFollowsTheLastBackground) {
    const BgSequence& c = GetParam();
    const std::string page = chart_page();
    std::string text = page;
    // The inner copy keeps page usable for the other forms, and the braces keep this from being
    // parsed as a function declaration.
    html::Page recorded{std::string(page)};
    std::string framed = "<html><head></head><body><iframe srcdoc=\"" + encode(page) + "\"></iframe></body></html>";
    for (std::string_view colour : c.colours) {
        text = hover::apply_bg(std::move(text), colour);
        recorded = hover::apply_bg(std::move(recorded), colour);
        framed = hover::apply_bg(std::move(framed), colour);
    }
    const std::size_t expected = c.light_text ? 1 : 0;
    EXPECT_EQ(count(text, hover::LIGHT_TEXT_STYLE), expected);
    // finish() is called on an rvalue, so this is the last use of recorded. Its result must equal
    // the plain text edit byte for byte.
    EXPECT_EQ(std::move(recorded).finish(), text);
    // Encoding changes the style text, so the raw search sees the outer document and the encoded
    // search sees the framed one. Together they show that both levels hold the same number.
    EXPECT_EQ(count(framed, hover::LIGHT_TEXT_STYLE), expected);
    EXPECT_EQ(count(framed, encode(hover::LIGHT_TEXT_STYLE)), expected);
    if (c.light_text) {
        const std::string last = std::string(hover::LIGHT_TEXT_STYLE) + "<style>html,body{background:";
        // The last background block must begin exactly where the light text ends. A stale block
        // left further down the head would move the rfind result and fail here.
        EXPECT_EQ(text.rfind("<style>html,body{background:"), text.find(last) + hover::LIGHT_TEXT_STYLE.size());
    }
    const std::string_view ink = hover::picture_ink().mark;
    // At most one, not exactly one: a sequence that was never dark may have no ink, while one that
    // turned light again may keep the ink it was given.
    EXPECT_LE(count(text, ink), 1u);
    EXPECT_EQ(count(framed, ink), count(text, ink));
    EXPECT_EQ(count(framed, encode(ink)), count(text, ink));
    if (c.light_text) {
        EXPECT_EQ(count(text, ink), 1u);
        EXPECT_LT(text.find(ink), text.find(hover::LIGHT_TEXT_STYLE));
    }
}

// An empty colour after a dark one leaves the dark page as it was, so its light text stays. A
// value such as var(--bg) does repaint the page but gives no colour to measure, so the light text
// goes.
INSTANTIATE_TEST_SUITE_P(Sequences, ApplyBgText,
                         ::testing::Values(BgSequence{"light", {"#fafafa"}, false},
                                           BgSequence{"dark", {"#0f172a"}, true},
                                           BgSequence{"named_dark", {"black"}, true},
                                           BgSequence{"dark_twice", {"#0f172a", "#000"}, true},
                                           BgSequence{"dark_then_light", {"#0f172a", "white"}, false},
                                           BgSequence{"light_then_dark", {"#ffffff", "rgb(0 0 0)"}, true},
                                           BgSequence{"dark_then_no_colour", {"#0f172a", "var(--bg)"}, false},
                                           BgSequence{"dark_then_empty", {"#0f172a", ""}, true}),
                         [](const ::testing::TestParamInfo<BgSequence>& info) { return std::string(info.param.name); });

// The text colours a background brings: the light text on a dark one, none
// on white, and on a grey every colour of the block reading 4.5 : 1 against
// it, whichever way the page records its steps.
struct InkBlock {
    const char* background;
    // The background again as a number, so the contrast below is worked out without relying on how
    // the edit reads colour text.
    std::uint32_t rgb;
    const char* kind;  // "light", "none" or "inked"
};

class TextInkStyle : public ::testing::TestWithParam<InkBlock> {};

TEST_P(TextInkStyle, EveryColourReads) {
    const InkBlock& c = GetParam();
    const std::string block = hover::text_ink_style(c.background);
    if (std::string_view(c.kind) == "light") {
        EXPECT_EQ(block, hover::LIGHT_TEXT_STYLE);
        for (std::string_view rule :
             {":where(body){color:#e2e8f0}",
              ":where(svg:has(.tw-bg) .tw-ttl:not([data-tw-own-ink],[data-tw-ink])){fill:#f8fafc}",
              ":where(svg:has(.tw-bg) :is(.tw-subtitle,.tw-xl,.tw-yl,.tw-leg-tx):not([data-tw-own-ink],[data-tw-ink]))"
              "{fill:#e2e8f0}",
              ":where(svg:has(.tw-bg) :is(.tw-xt,.tw-yt):not([data-tw-own-ink],[data-tw-ink])){fill:#cbd5e1}",
              "[fill='#374151']",
              "(prefers-contrast: more){:where(svg:has(.tw-bg)) :is(.tw-xt,.tw-yt,.tw-xl,.tw-yl)"
              ":not([data-tw-own-ink],[data-tw-ink]){fill:#ffffff!important}}"})
            EXPECT_NE(block.find(rule), std::string::npos) << rule;
    }
    if (std::string_view(c.kind) == "none") EXPECT_EQ(block, "");
    if (std::string_view(c.kind) != "inked") return;
    // rfind with position 0 can match only at the start, which makes this a prefix test. It is an
    // ASSERT because the scan below makes sense only for this kind of block.
    ASSERT_EQ(block.rfind(hover::TEXT_INK_HEAD, 0), 0u) << block;
    std::size_t colours = 0;
    // Walks over the hash signs and takes the six characters after each. Where these are not all
    // lower-case hex digits, the hash does not start a colour of the form checked here.
    for (std::size_t at = block.find('#'); at != std::string::npos; at = block.find('#', at + 1)) {
        const std::string hex = block.substr(at + 1, 6);
        if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        ++colours;
        const auto rgb = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
        // The grey fills the rules select are no colour the block writes.
        if (block.compare(at - 7, 7, "[fill='") == 0) continue;
        EXPECT_GE(kit::contrast_ratio(rgb, c.rgb), kit::LEAST_TEXT_CONTRAST) << c.background << " #" << hex;
    }
    // Keeps the loop from passing because it found nothing: more than five hex codes must have
    // turned up, those in selectors included.
    EXPECT_GT(colours, 5u);
    // A page painted with the grey holds the block once, as text and recorded.
    const std::string page = chart_page();
    const std::string text = hover::apply_bg(page, std::string_view(c.background));
    html::Page recorded{std::string(page)};
    recorded = hover::apply_bg(std::move(recorded), std::string_view(c.background));
    EXPECT_EQ(count(text, block), 1u);
    EXPECT_EQ(std::move(recorded).finish(), text);
    // Painted white again, it holds none of it.
    const std::string white = hover::apply_bg(text, std::string_view("#ffffff"));
    // Searches for the block's head instead of the whole block, so that a remnant with other
    // colours would be noticed as well.
    EXPECT_EQ(count(white, hover::TEXT_INK_HEAD), 0u);
}

// The cases lie on both sides of each change of kind: #fafafa needs no block but #e6e6e6 does, and
// #0f172a takes the light text while #646464 gets computed inks. The last one is the palette's red
// in decimal, since 230, 57 and 70 are e6, 39 and 46.
INSTANTIATE_TEST_SUITE_P(Backgrounds, TextInkStyle,
                         ::testing::Values(InkBlock{"#0f172a", 0x0f172a, "light"},
                                           InkBlock{"#000000", 0x000000, "light"},
                                           InkBlock{"#ffffff", 0xffffff, "none"}, InkBlock{"#fafafa", 0xfafafa, "none"},
                                           InkBlock{"#646464", 0x646464, "inked"},
                                           InkBlock{"#777777", 0x777777, "inked"},
                                           InkBlock{"#8c8c8c", 0x8c8c8c, "inked"},
                                           InkBlock{"#e6e6e6", 0xe6e6e6, "inked"},
                                           InkBlock{"rgb(230 57 70)", 0xe63946, "inked"}));

// Builds the expected page by hand from the two known changes. Comparing the whole page then
// proves that no text colours or scripts came along with a light background.
TEST(ApplyBgText, LightBackgroundWritesOnlyTheBackground) {
    const std::string page = chart_page();
    std::string expected = page;
    const std::string_view rule = ".tw-bg{fill:#ffffff}";
    expected.replace(expected.find(rule), rule.size(), ".tw-bg{fill:#fafafa}");
    expected.insert(expected.find("</head>"), "<style>html,body{background:#fafafa!important}</style>");
    EXPECT_EQ(hover::apply_bg(page, std::string_view("#fafafa")), expected);
}

TEST(ApplyOpts, HidesBothAxesXFirstAndNothingElse) {
    std::string page = chart_page();
    std::string out = hover::apply_opts(page, std::nullopt, false, false);
    std::string expected = page;
    // The 7 is the length of the closing head tag, which the replacement text puts back at its
    // end.
    expected.replace(expected.find("</head>"), 7,
                     "<style>.tw-ax-x,.tw-xt,.tw-xl{display:none}</style>"
                     "<style>.tw-ax-y,.tw-yt,.tw-yl{display:none}</style></head>");
    EXPECT_EQ(out, expected);
    // With no background and both axes shown there is nothing to write, so not even an empty style
    // element may appear.
    EXPECT_EQ(hover::apply_opts(page, std::nullopt, true, true), page);
}

// The outer box takes the turned size, 480 by 900, so the layout reserves the right space, while
// the inner box keeps 900 by 480 and is turned about its centre. Text gets the opposite turn, -90
// degrees, and so stays upright.
TEST(ApplyRotation, QuarterTurnSwapsOuterBox) {
    std::string out = hover::apply_rotation(chart_page(), 90);
    EXPECT_NE(out.find("<style>.tw-rot-wrap{display:inline-block;position:relative;width:480px;height:900px;"
                       "overflow:visible}.tw-rot-inner{position:absolute;top:50%;left:50%;width:900px;height:480px;"
                       "transform:translate(-50%,-50%) rotate(90deg);transform-origin:center center}"
                       ".tw-rot-inner > svg{display:block}.tw-rot-inner svg text{transform-box:fill-box;"
                       "transform-origin:center;transform:rotate(-90deg)}</style></head>"),
              std::string::npos);
    // The two wrapper elements close directly after the svg, so the overlay that follows is not
    // turned with the chart.
    EXPECT_NE(out.find("border-radius:12px;overflow:visible;box-shadow:0 2px 8px rgba(0,0,0,.07),0 0 0 1px "
                       "rgba(0,0,0,.04)\"><div class=\"tw-rot-wrap\"><div class=\"tw-rot-inner\">" +
                       std::string(SVG) + "</div></div><div class=\"tw-sel-ov\""),
              std::string::npos);
}

struct TurnCase {
    std::int32_t angle;
    const char* outer;
    const char* inner_turn;
};

class ApplyRotationBox : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ApplyRotationBox, OuterBoxAndTextTurn) {
    const auto& c = GetParam();
    std::string out = hover::apply_rotation(chart_page(), c.angle);
    EXPECT_NE(out.find(c.outer), std::string::npos);
    EXPECT_NE(out.find(c.inner_turn), std::string::npos);
}

// The angle is written as given and not reduced to one full turn: 450 appears as 450deg, and both
// it and -90 keep the unswapped box, unlike 270. The text turn is the negated angle, so -90 gives
// 90deg; the longer search text in that case tells it apart from the box's own transform, which
// begins with a translate.
INSTANTIATE_TEST_SUITE_P(
    Angles, ApplyRotationBox,
    ::testing::Values(TurnCase{180, "width:900px;height:480px;overflow:visible", "rotate(180deg)"},
                      TurnCase{270, "width:480px;height:900px;overflow:visible", "rotate(-270deg)"},
                      TurnCase{-90, "width:900px;height:480px;overflow:visible", "transform:rotate(90deg)"},
                      TurnCase{450, "width:900px;height:480px;overflow:visible", "rotate(450deg)"}));

// A second rotation adds its own style element but finds the wrapper already in place, so the
// styles number two and the wrapper one.
TEST(ApplyRotationEdge, ZeroIsUnchangedAndTwiceWrapsOnce) {
    std::string page = chart_page();
    EXPECT_EQ(hover::apply_rotation(page, 0), page);
    std::string twice = hover::apply_rotation(hover::apply_rotation(page, 90), 180);
    EXPECT_EQ(count(twice, "<style>.tw-rot-wrap{"), 2u);
    EXPECT_EQ(count(twice, "<div class=\"tw-rot-wrap\">"), 1u);
    // Overlay and control panel stay inside the wrapper: still before its closing tags.
    EXPECT_NE(twice.find("</div></div><div class=\"tw-sel-ov\""), std::string::npos);
    EXPECT_LT(twice.find("<div class=\"tw-cpanel\">"), twice.find("</div></div></body>"));
}

// The overlay is there but not the chart's usual container, so no wrapper is added. The box comes
// out as 20 by 10 from a 10 by 20 svg, which shows that the size was read from the tag and did not
// come from the fallback.
TEST(ApplyRotationEdge, PageWithoutWrapperGetsStyleOnly) {
    std::string out =
        hover::apply_rotation("<head></head><svg width=\"10\" height=\"20\"></svg><div class=\"tw-sel-ov\"", 90);
    EXPECT_NE(out.find("width:20px;height:10px;overflow:visible"), std::string::npos);
    EXPECT_EQ(out.find("</div></div>"), std::string::npos);
}

// Sizes go through whole-number parsing, where 100% counts as 0, so the first tag is passed over
// and the second supplies 640 by 360. When no tag has two positive values the result is 900 by
// 480. A tag that lacks its closing bracket is still read.
TEST(SvgDims, FirstTagWithBothPositive) {
    EXPECT_EQ(hover::extract_svg_dims("<svg width=\"100%\" height=\"5\"></svg><svg width=\"640\" height=\"360\">"),
              std::make_pair(640, 360));
    EXPECT_EQ(hover::extract_svg_dims("<div></div>"), std::make_pair(900, 480));
    EXPECT_EQ(hover::extract_svg_dims("<svg width=\"0\" height=\"3\">"), std::make_pair(900, 480));
    EXPECT_EQ(hover::extract_svg_dims("<svg stroke-width=\"2\" width=\"640\" height=\"360\">"), std::make_pair(2, 360));
    EXPECT_EQ(hover::extract_svg_dims("<svg width=\"64\" height=\"36\""), std::make_pair(64, 36));
}

struct IntCase {
    const char* text;
    std::int32_t value;
};

class ParseAttrInt : public ::testing::TestWithParam<IntCase> {};

// Zero stands both for a real zero and for text that cannot be read, so callers cannot tell the
// two apart.
TEST_P(ParseAttrInt, ReadsPlainSignedIntegers) {
    EXPECT_EQ(hover::parse_attr_int(GetParam().text, "x=\""), GetParam().value) << GetParam().text;
}

// The whole value up to the closing quote must be one integer that fits 32 bits; a unit, a space,
// a fraction or a missing quote gives 0. At the limits 2147483647 is kept and one more gives 0.
// The lowest value is spelled as a subtraction because 2147483648 without its minus does not fit
// an int.
INSTANTIATE_TEST_SUITE_P(Values, ParseAttrInt,
                         ::testing::Values(IntCase{"x=\"-5\"", -5}, IntCase{"x=\"+\"", 0}, IntCase{"x=\"12px\"", 0},
                                           IntCase{"x=\"2147483648\"", 0}, IntCase{"x=\"2147483647\"", 2147483647},
                                           IntCase{"x=\"-2147483648\"", -2147483647 - 1}, IntCase{"x=\"+7\"", 7},
                                           IntCase{"x=\"\"", 0}, IntCase{"x=\"1.5\"", 0}, IntCase{"x=\" 1\"", 0},
                                           IntCase{"x=\"12", 0}, IntCase{"y=\"3\"", 0},
                                           IntCase{"x=\"99999999999999999999999\"", 0}));

// Gives each test its own directory under the system's temporary path, named after the fixture's
// address and removed with its contents afterwards.
class MediaSource : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tw_media_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string write(const char* name, std::string_view bytes) {
        auto p = dir_ / name;
        // Binary mode keeps the bytes exact, which the base64 comparisons depend on. The stream is
        // a temporary, so it is flushed and closed at the end of this statement, before the path
        // is handed out.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::filesystem::path dir_;
};

TEST_F(MediaSource, WebAndDataSourcesPassThrough) {
    EXPECT_EQ(media_overlay::resolve_src("image", "https://x.org/a.png"), "https://x.org/a.png");
    EXPECT_EQ(media_overlay::resolve_src("video", "http://x.org/a.mp4"), "http://x.org/a.mp4");
    EXPECT_EQ(media_overlay::resolve_src("image", "data:image/png;base64,AAAA"), "data:image/png;base64,AAAA");
}

// The type comes from the extension, ignoring case, not from the content; an unknown extension
// falls back to image/png or video/mp4 by kind. Three, two and one bytes cover the three base64
// endings: abc gives YWJj, ab gives YWI= and a gives YQ==. An empty file still becomes a data URI,
// with nothing after the comma.
TEST_F(MediaSource, LocalFilesBecomeDataUris) {
    EXPECT_EQ(media_overlay::resolve_src("video", write("clip.WEBM", "abc")), "data:video/webm;base64,YWJj");
    EXPECT_EQ(media_overlay::resolve_src("image", write("picture.JPEG", "ab")), "data:image/jpeg;base64,YWI=");
    EXPECT_EQ(media_overlay::resolve_src("image", write("notes.txt", "a")), "data:image/png;base64,YQ==");
    EXPECT_EQ(media_overlay::resolve_src("video", write("m.ogv", "")), "data:video/ogg;base64,");
    EXPECT_EQ(media_overlay::resolve_src("video", write("m.xyz", "")), "data:video/mp4;base64,");
    EXPECT_EQ(media_overlay::resolve_src("image", write("s.Svg", "")), "data:image/svg+xml;base64,");
}

TEST_F(MediaSource, MissingFileKeepsItsPath) {
    std::string missing = (dir_ / "gone.png").string();
    EXPECT_EQ(media_overlay::resolve_src("image", missing), missing);
    // A directory exists but cannot be embedded as a file, so it is treated like a missing one.
    EXPECT_EQ(media_overlay::resolve_src("image", dir_.string()), dir_.string());
}

// Quotes and angle brackets are percent-encoded both in web addresses and in paths that could not
// be read, since either is given back as text for an attribute. The single quote is covered too,
// as %27, while slashes and dots stay as they are.
TEST_F(MediaSource, SourcesGivenBackCannotCloseTheirAttribute) {
    EXPECT_EQ(media_overlay::resolve_src("image", "https://x.org/a\"><script>.png"),
              "https://x.org/a%22%3E%3Cscript%3E.png");
    EXPECT_EQ(media_overlay::resolve_src("image", "/no/such/it's.png"), "/no/such/it%27s.png");
}

}  // namespace
