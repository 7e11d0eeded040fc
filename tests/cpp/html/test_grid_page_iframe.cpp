/*
 * Checks how a frame size is found for a page and how the page is wrapped for embedding.
 * frame_dims takes a plausible tw-size marker first and otherwise estimates from width and height
 * attributes plus room for controls. chart_iframe uses that size as its aspect ratio, adds a reset
 * style to the page and encodes the result into srcdoc. The functions are tested as plain text in,
 * text or numbers out, with no setup between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/html/chart_iframe.h"
#include "services/plot/html/page_edit.h"

namespace {

using namespace tarn;

// Takes the content as raw text, so malformed sizes can be written too.
std::string marker(std::string_view content) {
    return "<meta name=\"tw-size\" content=\"" + std::string(content) + "\">";
}

struct DimsCase {
    const char* what;
    std::string page;
    std::uint32_t w;
    std::uint32_t h;
};

TEST(FrameDims, MarkerAndAttributeGuess) {
    const std::string svg = "<svg width=\"800\" height=\"500\"></svg>";
    // A marker that is malformed or out of range is ignored as a whole, and the svg decides. The
    // estimate adds 80 to the height found: 500 gives 580. A caption adds 36, and a slider or
    // frames control 52, so caption and slider give 668. The total is held between 360 and 1240: a
    // height of 200 would give 280 and is raised. Unusable widths are passed over for the next
    // one; when none is left the width is 900, and a page with no sizes gets 900x640.
    const DimsCase cases[] = {
        {"marker wins", marker("1200x800") + svg, 1200, 800},
        {"marker with plus", marker("+1200x800") + svg, 1200, 800},
        {"marker too small", marker("100x800") + svg, 800, 580},
        {"marker too large", marker("1200x9000") + svg, 800, 580},
        {"marker with spaces", marker("1200 x 800") + svg, 800, 580},
        {"marker with two x", marker("1200x800x2") + svg, 800, 580},
        {"negative marker", marker("-5x300") + svg, 800, 580},
        {"nothing after x", marker("1200x") + svg, 800, 580},
        {"no sizes at all", "<div></div>", 900, 640},
        {"svg sizes", svg, 800, 580},
        {"caption", svg + "<div class=\"tw-caption\"></div>", 800, 616},
        {"caption and slider", svg + "__tw_caption__ __twrs__", 800, 668},
        {"frames control", svg + "__tw_frames__", 800, 632},
        {"implausible widths skipped",
         "<div width=\"100%\"></div><path stroke-width=\"2\"/><svg width=\"720\" height=\"400\"></svg>", 720, 480},
        {"too wide skipped", "<svg width=\"3000\"></svg><svg width=\"1000\" height=\"400\">", 1000, 480},
        {"short raised", "<svg width=\"800\" height=\"200\">", 800, 360},
        {"tall lowered", "<svg width=\"800\" height=\"2000\"> tw-caption __twrs__", 800, 1240},
        {"huge number", "<svg width=\"99999999999\" height=\"400\">", 900, 480},
    };
    for (const DimsCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pages::frame_dims(c.page), (pages::FrameSize{c.w, c.h}));
    }
}

// The last argument is what comes back when no usable value is found, including one whose closing
// quote is missing.
TEST(FrameDims, SniffAttrMatchesInsideLongerNames) {
    // `stroke-width="300"` ends in the pattern and is plausible: it counts.
    EXPECT_EQ(pages::sniff_attr("<path stroke-width=\"300\"/><svg width=\"800\">", "width", 2400, 900), 300u);
    EXPECT_EQ(pages::sniff_attr("<svg width=\"800", "width", 2400, 900), 900u);  // no closing quote
    EXPECT_EQ(pages::sniff_attr("", "height", 2200, 560), 560u);
}

TEST(ChartIframe, ElementShapeAndRatio) {
    const std::string page = "<html><head></head><body><svg width=\"800\" height=\"500\"></svg></body></html>";
    const std::string frame = pages::chart_iframe(page);
    EXPECT_TRUE(frame.starts_with("<iframe srcdoc=\""));
    EXPECT_TRUE(frame.ends_with(
        "\" scrolling=\"no\" style=\"width:100%;max-width:100%;aspect-ratio:800/580;border:none;display:block;"
        "border-radius:8px;overflow:hidden\" frameborder=\"0\" loading=\"lazy\"></iframe>"));
    // The reset style goes in right before the closing head tag, after any style the page already
    // has there, and is encoded together with the page.
    EXPECT_NE(frame.find("&lt;style&gt;html,body{margin:0!important;padding:0!important;overflow:hidden!important;"
                         "background:transparent}body&gt;div{max-width:100%!important;min-width:0!important}"
                         "svg{max-width:100%!important;width:100%!important;height:auto!important;display:block}"
                         "canvas,.c3w,.tw-wrap,.chart-container{max-width:100%!important;overflow:hidden!important}"
                         "&lt;/style&gt;&lt;/head&gt;"),
              std::string::npos);
    EXPECT_EQ(frame, pages::chart_iframe(page));  // no counters, no random parts
}

// The empty page (a chart its data gave nothing to draw) shows as a note
// saying so, not as a blank frame; a page of one blank is still a page.
TEST(ChartIframe, EmptyPageShowsANote) {
    const std::string note = pages::chart_iframe("");
    EXPECT_TRUE(note.starts_with("<div role=\"note\"")) << note;
    EXPECT_NE(note.find(">This chart is empty: its data gives it nothing to draw"), std::string::npos);
    EXPECT_EQ(note.find("<iframe"), std::string::npos);
    EXPECT_TRUE(pages::chart_iframe(" ").starts_with("<iframe srcdoc=\" \""));
}

// Single quotes stay as they are because the attribute is delimited by double quotes. The
// ampersand must be encoded as well, or an entity in the page would be decoded once too often.
TEST(ChartIframe, EscapesAmpersandQuoteAndAngleBrackets) {
    const std::string page = "<html><head></head><body><p title=\"a&amp;b\">x < y & 'z'</p></body></html>";
    const std::string frame = pages::chart_iframe(page);
    const std::size_t start = std::string_view("<iframe srcdoc=\"").size();
    const std::string value = frame.substr(start, frame.find("\" scrolling=") - start);
    EXPECT_EQ(value.find('"'), std::string::npos);
    EXPECT_NE(value.find("title=&quot;a&amp;amp;b&quot;"), std::string::npos);
    EXPECT_NE(value.find("x &lt; y &amp; 'z'"), std::string::npos);
    EXPECT_EQ(value.find_first_of("<>"), std::string::npos);
    // Reading the attribute back gives the page with the reset style added.
    std::string decoded;
    // Decodes in one pass, left to right, and never looks again at what it has produced. That way
    // a doubly encoded ampersand loses one level, not two.
    for (std::size_t i = 0; i < value.size();) {
        if (value.compare(i, 5, "&amp;") == 0) {
            decoded += '&';
            i += 5;
        } else if (value.compare(i, 6, "&quot;") == 0) {
            decoded += '"';
            i += 6;
        } else if (value.compare(i, 4, "&lt;") == 0 || value.compare(i, 4, "&gt;") == 0) {
            decoded += value[i + 1] == 'l' ? '<' : '>';
            i += 4;
        } else decoded += value[i++];
    }
    // Equal positions mean that the first paragraph is the original one, unchanged; the next check
    // makes sure that a paragraph is there at all.
    EXPECT_EQ(decoded.find("<p title=\"a&amp;b\">x < y & 'z'</p>"), decoded.find("<p"));
    EXPECT_NE(decoded.find("</style></head><body><p"), std::string::npos);
}

// The page's card look is flattened at each place it occurs, not just the first. The frame's own
// style has a radius of 8px, so it does not add to the count.
TEST(ChartIframe, CardStyleReplaced) {
    const std::string card =
        "border-radius:12px;overflow:hidden;box-shadow:0 2px 8px rgba(0,0,0,.07),0 0 0 1px rgba(0,0,0,.04)";
    const std::string page =
        "<html><head></head><body><div style=\"" + card + "\"></div><div style=\"" + card + "\"></div></body></html>";
    const std::string frame = pages::chart_iframe(page);
    EXPECT_EQ(frame.find("box-shadow"), std::string::npos);
    std::size_t n = 0;
    for (std::size_t at = frame.find("border-radius:0;overflow:hidden"); at != std::string::npos;
         at = frame.find("border-radius:0;overflow:hidden", at + 1))
        ++n;
    EXPECT_EQ(n, 2u);
}

// The text searched for holds no character that gets encoded, so it reads the same at either depth
// and one search counts both copies.
TEST(ChartIframe, NestedPagesGetTheResetStyleToo) {
    const std::string outer =
        "<html><head></head><body><iframe srcdoc=\"<html><head></head><body>inner</body></html>\"></iframe>"
        "</body></html>";
    const std::string frame = pages::chart_iframe(outer);
    std::size_t n = 0;
    for (std::size_t at = frame.find("background:transparent}"); at != std::string::npos;
         at = frame.find("background:transparent}", at + 1))
        ++n;
    EXPECT_EQ(n, 2u);  // the outer page and the page embedded in it
}

}  // namespace
