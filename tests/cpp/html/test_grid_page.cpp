/*
 * Builds grid pages and slideshows from tiny charts and searches the resulting HTML. Grids are
 * made both by calling build_grid_page directly and by passing JSON text through page_text to the
 * request builders, which adds defaults and fallbacks. Chart sizes travel in tw-size markers:
 * sized() writes one into a chart, the grid computes its own from them, and size_marker() reads
 * that back. The global background is shared state, so the tests that depend on it run under a
 * fixture that clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/html/chart_iframe.h"
#include "services/plot/html/grid_page.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/utils/grid_pages.h"
#include "services/plot/utils/style_defaults.h"
#include "support/page_probe.h"

namespace {

using namespace tarn;

// A page whose frame size is (w, h): a size marker does that exactly.
std::string sized(std::uint32_t w, std::uint32_t h) {
    return "<html><head><meta name=\"tw-size\" content=\"" + std::to_string(w) + "x" + std::to_string(h) +
           "\"></head><body></body></html>";
}

// Finds the first marker written with plain quotes. In a grid that is the host's own, because the
// markers of embedded charts sit in srcdoc values with their quotes encoded. A page without a
// marker gives an empty string.
std::string size_marker(const std::string& page) {
    const std::string key = "name=\"tw-size\" content=\"";
    std::size_t at = page.find(key);
    if (at == std::string::npos) return "";
    at += key.size();
    return page.substr(at, page.find('"', at) - at);
}

using tarn_test::count;

// One grid to build and what its page must say. An absent title and an empty one are separate
// inputs that must give the same size.
struct GridCase {
    const char* what;
    std::vector<std::string> charts;
    std::uint64_t cols;
    std::optional<std::string> title;
    std::uint32_t gap;
    const char* marker;
    const char* columns;  // "repeat(k,"
};

TEST(GridPage, SizeFromTheCharts) {
    // Two 800 wide columns and a gap of 12 make 1612. The 400x360 chart is stretched to 800 wide,
    // so its row is 720 high, and 640 + 12 + 720 plus 8 of body padding is 1380. A title adds 26,
    // as 508 becomes 534. Columns never outnumber charts, yet stay at one when there are none. In
    // the 900 wide column 300x200 grows to 600 high: 600 + 301 + 8 = 909. The largest gap pins the
    // width at the 32-bit maximum instead of wrapping, and leaves the height of a single row
    // alone.
    const GridCase cases[] = {
        {"worked example",
         {sized(800, 640), sized(800, 640), sized(400, 360)},
         2,
         std::nullopt,
         12,
         "1612x1380",
         "repeat(2,"},
        {"more columns than charts", {sized(800, 600), sized(800, 600)}, 4, std::nullopt, 12, "1612x608", "repeat(2,"},
        {"single chart", {sized(700, 500)}, 2, std::nullopt, 12, "700x508", "repeat(1,"},
        {"single chart titled", {sized(700, 500)}, 2, "T", 12, "700x534", "repeat(1,"},
        {"empty title is no title", {sized(700, 500)}, 2, "", 12, "700x508", "repeat(1,"},
        {"no charts", {}, 3, std::nullopt, 12, "900x8", "repeat(1,"},
        {"rounding up", {sized(300, 200), sized(900, 301)}, 1, std::nullopt, 0, "900x909", "repeat(1,"},
        {"gap saturates",
         {sized(800, 600), sized(800, 600)},
         2,
         std::nullopt,
         0xFFFFFFFFu,
         "4294967295x608",
         "repeat(2,"},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string page = pages::build_grid_page(c.charts, c.cols, c.title, c.gap, "transparent");
        EXPECT_EQ(size_marker(page), c.marker);
        EXPECT_NE(page.find(std::string("grid-template-columns:") + c.columns + "minmax(0,1fr))"), std::string::npos);
        // Embedded pages are encoded, so only the host's own frames match.
        EXPECT_EQ(count(page, "<iframe "), c.charts.size());
    }
}

// Pins the whole opening of the page. The body padding of 4px above and below is the 8 that turns
// a chart height of 600 into 608, so the style and the size sum must change together.
TEST(GridPage, PageText) {
    const std::string page = pages::build_grid_page({sized(800, 600)}, 2, std::nullopt, 12, "#fff");
    EXPECT_TRUE(page.starts_with(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"tw-size\" content=\"800x608\">"
        "<style>*{box-sizing:border-box;margin:0;padding:0}html,body{background:#fff;font-family:system-ui,"
        "sans-serif;padding:0;overflow:hidden}body{padding:4px 0}iframe{overflow:hidden}</style></head><body>"
        "<div role=\"region\" aria-label=\"Chart grid\" style=\"display:grid;grid-template-columns:repeat(1,"
        "minmax(0,1fr));gap:12px;align-items:start\"><div style='min-width:0' role=\"group\" aria-label=\"Chart 1\">"
        "<iframe srcdoc=\""));
    EXPECT_TRUE(page.ends_with("</iframe></div></div></body></html>"));
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

// The same title is escaped in two ways. As element text it encodes the ampersand and the
// less-than sign; as a quoted attribute it encodes the ampersand and the double quote.
TEST(GridPage, TitleEscapes) {
    const std::string page = pages::build_grid_page({}, 2, "A & B <x> \"q\"", 12, "transparent");
    EXPECT_NE(page.find("color:#64748b\">A &amp; B &lt;x> \"q\"</div>"), std::string::npos);
    EXPECT_NE(page.find("aria-label=\"A &amp; B <x> &quot;q&quot;\""), std::string::npos);
}

// The less-than sign becomes the CSS escape 3c, whose trailing space ends the hex digits. Without
// it the HTML parser would close the style element at that point, whatever the CSS around it says.
TEST(GridPage, BackgroundCannotLeaveTheStyle) {
    const std::string page = pages::build_grid_page({}, 2, std::nullopt, 12, "red</style><script>x()</script>");
    EXPECT_EQ(page.find("</style><script>"), std::string::npos);
    EXPECT_NE(page.find("background:red\\3c /style>"), std::string::npos);
}

// frame_dims reads the size the grid wrote, 2 * 800 + 12 by 640 + 8, so a grid can itself be
// framed like a chart.
TEST(GridPage, GridPageEmbedsAtItsMarker) {
    const std::string page = pages::build_grid_page({sized(800, 640), sized(800, 640)}, 2, std::nullopt, 12, "x");
    EXPECT_EQ(pages::frame_dims(page), (pages::FrameSize{1612, 648}));
}

// Clears the global background on both sides of each test: before, so that an earlier setting
// cannot leak in, and after, because BackgroundChoice leaves one set.
class GridBuilder : public ::testing::Test {
protected:
    void SetUp() override { utils::set_global_bg(std::nullopt); }
    void TearDown() override { utils::set_global_bg(std::nullopt); }
};

// Makes a request with two 800x600 charts. The extra text is raw JSON members without a leading
// comma; the comma is added only when there is something to follow it, since JSON allows no
// trailing one.
std::string grid_request(const std::string& extra) {
    std::string charts =
        "\"charts\":[\"<html><head><meta name=\\\"tw-size\\\" content=\\\"800x600\\\"></head></html>\","
        "\"<html><head><meta name=\\\"tw-size\\\" content=\\\"800x600\\\"></head></html>\"]";
    return "{" + charts + (extra.empty() ? "" : "," + extra) + "}";
}

// Without a gap the request gets 16, a negative gap becomes 0, and zero columns become one. With
// two charts a default above two columns would also show as two, because columns are capped at the
// chart count.
TEST_F(GridBuilder, RequestDefaults) {
    struct Case {
        const char* extra;
        const char* columns;
        const char* gap;
    } cases[] = {
        {"", "repeat(2,", "gap:16px"},
        {"\"cols\":0", "repeat(1,", "gap:16px"},
        {"\"gap\":-4", "repeat(2,", "gap:0px"},
        {"\"gap\":0", "repeat(2,", "gap:0px"},
        {"\"cols\":1,\"gap\":5", "repeat(1,", "gap:5px"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        const std::string page = tarn::html::page_text(&utils::build_grid, grid_request(c.extra));
        EXPECT_NE(page.find(c.columns), std::string::npos);
        EXPECT_NE(page.find(c.gap), std::string::npos);
    }
}

// The request's own background wins over the global one, and transparent is the last resort. The
// last two requests run with the global colour still set, so they show that even an empty
// background counts as given and is not replaced.
TEST_F(GridBuilder, BackgroundChoice) {
    EXPECT_NE(tarn::html::page_text(&utils::build_grid, grid_request("")).find("background:transparent;"),
              std::string::npos);
    utils::set_global_bg("#0f172a");
    EXPECT_NE(tarn::html::page_text(&utils::build_grid, grid_request("")).find("background:#0f172a;"),
              std::string::npos);
    EXPECT_NE(
        tarn::html::page_text(&utils::build_grid, grid_request("\"background\":\"\"")).find("html,body{background:;"),
        std::string::npos);
    EXPECT_NE(
        tarn::html::page_text(&utils::build_grid, grid_request("\"background\":\"#abc\"")).find("background:#abc;"),
        std::string::npos);
}

TEST_F(GridBuilder, TitleAndUnreadableRequest) {
    const std::string titled = tarn::html::page_text(&utils::build_grid, grid_request("\"title\":\"Sales\""));
    EXPECT_NE(titled.find(">Sales</div>"), std::string::npos);
    // Text that does not parse is handled like a request without charts: the result is the same
    // 900x8 page, not an error.
    const std::string broken = tarn::html::page_text(&utils::build_grid, "{not json");
    EXPECT_EQ(size_marker(broken), "900x8");
    EXPECT_EQ(count(broken, "<iframe"), 0u);
}

// Unlike a grid, a slideshow with nothing to show is an empty string, whether the list is missing,
// empty or unreadable.
TEST(Slideshow, NoChartsGiveNothing) {
    EXPECT_EQ(tarn::html::page_text(&utils::build_slideshow, "{}"), "");
    EXPECT_EQ(tarn::html::page_text(&utils::build_slideshow, "{\"charts\":[]}"), "");
    EXPECT_EQ(tarn::html::page_text(&utils::build_slideshow, "nonsense"), "");
}

TEST(Slideshow, SlidesAndControls) {
    // A negative width passes through unchanged, to the slides and the progress bar alike. The
    // first slide is visible and later ones start hidden. An entity already in the chart is
    // encoded again, so decoding the attribute once gives the chart's own text back.
    const std::string page = tarn::html::page_text(
        &utils::build_slideshow,
        "{\"charts\":[\"<p class=\\\"a\\\">A&amp;B</p>\",\"two\"],\"interval_ms\":1500,\"width\":-5}");
    EXPECT_NE(page.find("<iframe id=\"tw-s-0\" title=\"Slide 1 of 2\" style=\"width:-5px;height:520px;border:none;"
                        "border-radius:12px;overflow:hidden;box-shadow:0 2px 12px rgba(0,0,0,.1)\" "
                        "srcdoc=\"&lt;p class=&quot;a&quot;&gt;A&amp;amp;B&lt;/p&gt;\"></iframe>"
                        "<iframe id=\"tw-s-1\" title=\"Slide 2 of 2\" style=\"display:none;width:-5px;"),
              std::string::npos);
    EXPECT_NE(page.find(".tw-prog{width:-5px;height:4px;"), std::string::npos);
    EXPECT_NE(page.find("<div class=\"tw-ctr\" id=\"tw-c\" role=\"status\" aria-live=\"polite\">1 / 2</div>"),
              std::string::npos);
    EXPECT_NE(page.find("var T=1500;"), std::string::npos);  // one period for the timer and the bar
    EXPECT_NE(page.find("'width '+T+'ms linear'"), std::string::npos);
    EXPECT_NE(page.find("setInterval(function(){show(idx+1);},T)"), std::string::npos);
    EXPECT_NE(page.find("(prefers-reduced-motion: reduce)"), std::string::npos);
    EXPECT_NE(page.find("aria-label=\"Slideshow\""), std::string::npos);
    EXPECT_EQ(page.find("font-size:22px"), std::string::npos);  // no heading
}

// An empty title falls back to the label, while a title with text takes precedence over it. The
// chosen text serves as both the heading and the accessible name, each with its own escaping.
TEST(Slideshow, Heading) {
    const std::string labelled =
        tarn::html::page_text(&utils::build_slideshow, "{\"charts\":[\"x\"],\"title\":\"\",\"label\":\"Q & A\"}");
    EXPECT_NE(labelled.find("margin-bottom:16px\">Q &amp; A</div>"), std::string::npos);
    EXPECT_NE(labelled.find("aria-label=\"Q &amp; A\""), std::string::npos);
    EXPECT_NE(labelled.find("1 / 1"), std::string::npos);
    const std::string titled =
        tarn::html::page_text(&utils::build_slideshow, "{\"charts\":[\"x\"],\"title\":\"<b>\",\"label\":\"L\"}");
    EXPECT_NE(titled.find("margin-bottom:16px\">&lt;b></div>"), std::string::npos);
    EXPECT_NE(titled.find("aria-label=\"<b>\""), std::string::npos);  // harmless inside the quoted value
}

}  // namespace

namespace {

TEST(GridPage, AnEditWithQuotesReachesTheHostAndEveryChartIntact) {
    // The host's first closing body tag is its own, not one inside a frame:
    // a fragment holding double quotes lands in the host and, encoded, in
    // each embedded chart, and every frame attribute stays whole.
    const std::string chart = "<html><head></head><body><svg width=\"800\" height=\"500\"></svg></body></html>";
    const std::string grid = tarn::pages::build_grid_page({chart, chart}, 2, std::nullopt, 12, "transparent");
    const std::string edited =
        tarn::hover::inject_before_body(grid, "<script>window.__tw_x__=\"a\";</script></body>");
    std::size_t frames = 0;
    // Quotes inside a chart are encoded, so the first plain quote after the 8 characters of the
    // attribute opening is the end of its value.
    for (std::size_t at = edited.find("srcdoc=\""); at != std::string::npos; at = edited.find("srcdoc=\"", at + 1)) {
        const std::size_t close = edited.find('"', at + 8);
        ASSERT_NE(close, std::string::npos);
        const std::string_view value = std::string_view(edited).substr(at + 8, close - at - 8);
        EXPECT_NE(value.find("window.__tw_x__=&quot;a&quot;;&lt;/script&gt;&lt;/body&gt;"), std::string::npos);
        EXPECT_EQ(value.find_first_of("<>"), std::string::npos);
        ++frames;
    }
    // Without this count the checks in the loop would pass on a page that has no frames.
    EXPECT_EQ(frames, 2u);
    // The unencoded fragment can only match in the host, and it has to come after the last frame
    // to be in the host's body.
    const std::size_t host = edited.rfind("<script>window.__tw_x__=\"a\";</script></body>");
    EXPECT_NE(host, std::string::npos);
    EXPECT_GT(host, edited.rfind("</iframe>"));
}

}  // namespace
