/*
 * Runs a small chart page through the passes apply, apply_h and apply_bg3d and searches the
 * resulting HTML text for the blocks each one adds. The helper post performs one pass, and small
 * readers such as page_background and turn_of cut a single value out of the result. The default
 * background belongs to the calling thread and outlives a test, so the fixture saves and restores
 * it. Tests that compare whole pages or exact head content clear that default first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/plot/chart_input/types.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/utils/style_defaults.h"

namespace {

// `page` after one of the post-passes.
std::string post(tarn::html::PostPass pass, std::string page, const tarn::chart_input::ChartOpts& opts) {
    return tarn::html::finished(std::move(page), opts, pass).finish();
}

using namespace tarn;
using chart_input::ChartOpts;

// Must match the inserted style block byte for byte, because one test builds its expected page by
// inserting this text.
constexpr std::string_view RESPONSIVE =
    "<style>html,body{max-width:100%;overflow:hidden}body>div{max-width:100%;min-width:0}svg{max-width:100%;"
    "width:100%;height:auto;display:block}canvas,.c3w,.tw-wrap,.chart-container{max-width:100%;overflow:hidden}"
    "</style>";

std::string chart_page() {
    return hover::build_chart_html("T", "<svg width=\"900\" height=\"480\"><rect data-idx=\"0\"/></svg>", "[]");
}

bool has(const std::string& page, std::string_view what) { return page.find(what) != std::string::npos; }

// Sets the calling thread's default background for one test and restores it.
class PostPass : public ::testing::Test {
protected:
    // Saves the default but does not clear it, so a test that needs no default has to set
    // std::nullopt itself.
    void SetUp() override { saved_ = utils::global_bg(); }
    void TearDown() override { utils::set_global_bg(saved_); }
    std::optional<std::string> saved_;
};

// Returns the colour of the first background block, so
// "<style>html,body{background:#ffffff!important}" gives "#ffffff". The search text includes
// "background:" because the responsive style also opens with "<style>html,body{".
std::string page_background(const std::string& page) {
    constexpr std::string_view OPEN = "<style>html,body{background:";
    std::size_t at = page.find(OPEN);
    if (at == std::string::npos) return "<none>";
    at += OPEN.size();
    return page.substr(at, page.find("!important", at) - at);
}

struct BgCase {
    const char* name;
    // std::nullopt means the option was not given, while "" means it was given empty; the two lead
    // to different choices.
    std::optional<std::string> background;
    std::optional<std::string> bg_color;
    std::optional<std::string> thread_default;
    const char* written;
};

// WithParamInterface adds only the parameter, since PostPass already brings in ::testing::Test;
// TestWithParam would bring it in a second time.
class BackgroundChoice : public PostPass, public ::testing::WithParamInterface<BgCase> {};

// A background that is present decides alone, even when empty: with "" and bg_color "red" the red
// is skipped and the thread default "#abcdef" is written. bg_color counts only when background is
// absent. All three passes must agree.
TEST_P(BackgroundChoice, PicksRequestThenThreadDefault) {
    const auto& c = GetParam();
    utils::set_global_bg(c.thread_default);
    ChartOpts opts;
    opts.background = c.background;
    opts.bg_color = c.bg_color;
    EXPECT_EQ(page_background(post(&html::apply, chart_page(), opts)), c.written);
    EXPECT_EQ(page_background(post(&html::apply_h, chart_page(), opts)), c.written);
    EXPECT_EQ(page_background(post(&html::apply_bg3d, chart_page(), opts)), c.written);
}

// Colour names are written as hex values, so "red" becomes #e63946, and an empty thread default
// counts as no colour. The lambda makes each name part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundChoice,
    ::testing::Values(BgCase{"empty_background_skips_bg_color", "", "red", "#abcdef", "#abcdef"},
                      BgCase{"empty_background_no_default", "", "red", std::nullopt, "<none>"},
                      BgCase{"bg_color_alone", std::nullopt, "red", std::nullopt, "#e63946"},
                      BgCase{"background_wins", "blue", "red", "#abcdef", "#1d7ce7"},
                      BgCase{"nothing_uses_default", std::nullopt, std::nullopt, "black", "#1a1a2e"},
                      BgCase{"empty_default_is_no_colour", std::nullopt, std::nullopt, "", "<none>"},
                      BgCase{"nothing_at_all", std::nullopt, std::nullopt, std::nullopt, "<none>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostPass, NoOptionsAddsResponsiveStyleOnly) {
    // A leftover default would add a background block and break the exact comparisons below.
    utils::set_global_bg(std::nullopt);
    std::string page = chart_page();
    std::string expected = page;
    expected.insert(expected.find("</head>"), RESPONSIVE);
    EXPECT_EQ(post(&html::apply, page, ChartOpts{}), expected);
    EXPECT_EQ(post(&html::apply_h, page, ChartOpts{}), expected);
    // The 3D pass adds no responsive style, so without options the page comes back unchanged.
    EXPECT_EQ(post(&html::apply_bg3d, page, ChartOpts{}), page);
}

TEST_F(PostPass, HeadBlocksComeInStepOrder) {
    utils::set_global_bg(std::nullopt);
    ChartOpts opts;
    opts.background = "white";
    opts.no_x_axis = true;
    opts.no_y_axis = true;
    opts.orientation = "h";
    std::string out = post(&html::apply, chart_page(), opts);
    std::size_t responsive = out.find(RESPONSIVE);
    std::size_t bg = out.find("<style>html,body{background:#ffffff!important}");
    std::size_t x = out.find("<style>.tw-ax-x,.tw-xt,.tw-xl{display:none}</style>");
    std::size_t y = out.find("<style>.tw-ax-y,.tw-yt,.tw-yl{display:none}</style>");
    std::size_t rot = out.find("<style>.tw-rot-wrap{");
    // A missing text gives npos, the largest position. Once rot is known to be found, the chain of
    // comparisons below also proves that the earlier blocks are present, since npos is less than
    // nothing.
    ASSERT_NE(rot, std::string::npos);
    EXPECT_LT(responsive, bg);
    EXPECT_LT(bg, x);
    EXPECT_LT(x, y);
    EXPECT_LT(y, rot);
    EXPECT_LT(rot, out.find("</head>"));
}

struct TurnCase {
    const char* name;
    std::optional<std::string> orientation;
    // When present, this takes precedence over orientation, whatever its value.
    std::optional<std::uint8_t> code;
    int apply_angle;  // 0: not turned
    int apply_h_angle;
};

class Rotation : public PostPass, public ::testing::WithParamInterface<TurnCase> {};

// Gives the digits between "rotate(" and "deg", or "0" for a page without a turn, so the result
// compares directly with std::to_string of an expected angle.
std::string turn_of(const std::string& page) {
    constexpr std::string_view TURN = "translate(-50%,-50%) rotate(";
    std::size_t at = page.find(TURN);
    if (at == std::string::npos) return "0";
    at += TURN.size();
    return page.substr(at, page.find("deg", at) - at);
}

// Codes 2, 3 and 4 turn by 90, 180 and 270 degrees, and the other codes tried turn nothing, even
// next to orientation "h". Without a code, apply turns "h" and "Horizontal" by 90, while apply_h
// ignores the orientation text. The 3D pass turns nothing in either case.
TEST_P(Rotation, AngleFromCodeOrOrientation) {
    const auto& c = GetParam();
    ChartOpts opts;
    opts.orientation = c.orientation;
    opts.orientation_option = c.code;
    EXPECT_EQ(turn_of(post(&html::apply, chart_page(), opts)), std::to_string(c.apply_angle));
    EXPECT_EQ(turn_of(post(&html::apply_h, chart_page(), opts)), std::to_string(c.apply_h_angle));
    EXPECT_EQ(turn_of(post(&html::apply_bg3d, chart_page(), opts)), "0");
}

INSTANTIATE_TEST_SUITE_P(Cases, Rotation,
                         ::testing::Values(TurnCase{"orientation_h", "h", std::nullopt, 90, 0},
                                           TurnCase{"orientation_Horizontal", "Horizontal", std::nullopt, 90, 0},
                                           TurnCase{"orientation_v", "v", std::nullopt, 0, 0},
                                           TurnCase{"code_zero_wins", "h", std::uint8_t{0}, 0, 0},
                                           TurnCase{"code_2", std::nullopt, std::uint8_t{2}, 90, 90},
                                           TurnCase{"code_3", std::nullopt, std::uint8_t{3}, 180, 180},
                                           TurnCase{"code_4", std::nullopt, std::uint8_t{4}, 270, 270},
                                           TurnCase{"code_5", "h", std::uint8_t{5}, 0, 0},
                                           TurnCase{"code_255", std::nullopt, std::uint8_t{255}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An explicit false behaves like an unset option. The thread default can stay as it is here,
// because a background block contains none of the searched texts.
TEST_F(PostPass, AxisHidingOnlyOnExplicitTrueAndNotOn3d) {
    ChartOpts keep;
    keep.no_x_axis = false;
    EXPECT_FALSE(has(post(&html::apply, chart_page(), keep), ".tw-ax-x,.tw-xt,.tw-xl{display:none}"));
    ChartOpts hide;
    hide.no_x_axis = true;
    EXPECT_TRUE(has(post(&html::apply, chart_page(), hide), ".tw-ax-x,.tw-xt,.tw-xl{display:none}"));
    EXPECT_FALSE(has(post(&html::apply, chart_page(), hide), ".tw-ax-y,.tw-yt,.tw-yl{display:none}"));
    // The shorter search text would match the block of either axis.
    EXPECT_FALSE(has(post(&html::apply_bg3d, chart_page(), hide), "{display:none}</style>"));
}

// The style blocks go in front of "</head>", so a page without one gets no responsive style, yet
// the annotation step must still run and write its line.
TEST_F(PostPass, PageWithoutHeadStillGetsLaterSteps) {
    utils::set_global_bg(std::nullopt);
    ChartOpts opts;
    chart_input::Annotation a;
    a.kind = "line";
    opts.annotations = std::vector<chart_input::Annotation>{a};
    std::string out = post(&html::apply, "<body><svg></svg></body>", opts);
    EXPECT_FALSE(has(out, "max-width:100%"));
    EXPECT_TRUE(has(out, "<g class=\"tw-annotations\" pointer-events=\"none\"><line "));
}

TEST_F(PostPass, AnnotationsAlsoOn3dPages) {
    ChartOpts opts;
    chart_input::Annotation a;
    a.kind = "text";
    a.text = "hi";
    opts.annotations = std::vector<chart_input::Annotation>{a};
    // The closing tags in the searched text pin the annotation group as the last child of the
    // picture.
    EXPECT_TRUE(has(post(&html::apply_bg3d, chart_page(), opts), ">hi</text></g></svg>"));
}

// An empty theme is a value that is present but must change nothing compared with no theme at all.
TEST_F(PostPass, EmptyThemeLeavesPageAsStepSevenLeftIt) {
    utils::set_global_bg(std::nullopt);
    ChartOpts with_theme;
    with_theme.theme = "";
    // One page for both: every new page takes the next chart id, whose digits
    // may grow by one between two pages.
    const std::string page = chart_page();
    EXPECT_EQ(post(&html::apply, page, with_theme), post(&html::apply, page, ChartOpts{}));
}

}  // namespace
