// Steps that used to rewrite the whole page (turning it, the 3D viewer's
// settings) record their text on a builder's page: the finished page is the
// one the whole-text edit gives, and the page keeps recording unless a step's
// text stands where the edit reads.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "services/plot/apply/bars.h"
#include "services/plot/apply/titles.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_script_helpers.h"
#include "services/plot/post_pass/annotate.h"

namespace {

using namespace tarn;

// The inline style is part of the test data: a later test inserts text in the middle of it, at
// 'overflow:hidden', to hit a stretch that the rotation reads.
constexpr std::string_view WRAP =
    "<div class=\"chart-container\" style=\"position:relative;border-radius:12px;overflow:hidden;box-shadow:0 2px "
    "8px rgba(0,0,0,.07),0 0 0 1px rgba(0,0,0,.04)\">";

// A small stand-alone page with the places the flat steps work on: a head, a background rule, the
// wrapper, a picture with its size, and the overlay element after it.
std::string flat_page() {
    std::string p = "<html><head><style>.tw-bg{fill:#fff}</style></head><body>";
    p += WRAP;
    p += "<svg width=\"640\" height=\"300\"><rect data-idx=\"0\"/></svg><div class=\"tw-sel-ov\"></div></div></body></html>";
    return p;
}

// The container's id comes before its class, and the view angles stand in a script of their own.
// There is no svg and no background rule here, so the flat-only steps are not run on it.
constexpr std::string_view PAGE_3D =
    "<html><head></head><body><div id=\"s7\" class=\"c3w\"><button>x</button></div>"
    "<script>var yaw=0.785,pitch=0.6,zoom=1.0;</script></body></html>";

// A step before the one tested: its text goes in first, recorded or written.
using Before = void (*)(html::Page&);
void nothing(html::Page&) {}
// This puts an id attribute text into the head, ahead of the container. A search that took the
// first id on the page would pick 'q' instead of 's7'.
void style_with_id(html::Page& page) { page.insert_before_head("<style>#x[id=\"q\"]{}</style>"); }
// The child has a width of its own, so a step that measures the picture must not take 9 for the
// 640 of the svg tag.
void svg_child(html::Page& page) { page.insert_after_svg_open("<g class=\"k\" width=\"9\"></g>"); }
void body_script(html::Page& page) { page.insert_before_body("<script>id=\"z\"</script>"); }
// apply_bg takes the page by value and returns it, so the page is moved through and assigned back
// to keep what it has recorded.
void background(html::Page& page) { page = hover::apply_bg(std::move(page), "#123456"); }

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. keeps_recording is what records() has to return right after the step.
struct StepCase {
    const char* name;
    bool scene3d;
    Before before;
    html::Page (*step)(html::Page);
    bool keeps_recording;
};

// These wrappers bind the extra arguments, so that steps with different parameter lists fit the
// one function pointer type in StepCase.
html::Page turn_90(html::Page p) { return hover::apply_rotation(std::move(p), 90); }
html::Page turn_180(html::Page p) { return hover::apply_rotation(std::move(p), 180); }
html::Page legend_cfg(html::Page p) { return apply_3d_cfg(std::move(p), "{\"legend\":true}"); }
html::Page title_red(html::Page p) { return apply::apply_title_color(std::move(p), "#f00"); }
html::Page camera_top(html::Page p) { return apply::apply_orient3d(std::move(p), "fr_top"); }
// apply_annotations changes the page in place and needs a whole options object, so this wrapper
// builds one with a single horizontal line at 3 and returns the page itself.
html::Page annotated(html::Page p) {
    chart_input::ChartOpts opts;
    chart_input::Annotation a;
    a.kind = "hline";
    a.y = 3;
    opts.annotations = std::vector<chart_input::Annotation>{a};
    annotate::apply_annotations(p, opts);
    return p;
}
// The closing svg text sits in a script string near the end of the body. A search for the last
// closing tag would land there and not on the picture's own.
void script_closing_svg(html::Page& page) { page.insert_before_body("<script>var s='<svg></svg>';</script>"); }
// The inserted text ends in '</s' and is followed by '<rect', so the joined text does not form a
// closing svg tag across the seam, and recording can go on.
void script_ending_in_half_a_close(html::Page& page) { page.insert_after_svg_open("<g></g></s"); }

class RecordedSteps : public ::testing::TestWithParam<StepCase> {};

// The same two steps run on a recording page and on one made from plain text, and the finished
// pages must be equal byte for byte. That makes the whole-text edit the reference, so no expected
// page has to be written out.
TEST_P(RecordedSteps, GiveTheWholeTextEditsPage) {
    const StepCase& c = GetParam();
    const std::string text = c.scene3d ? std::string(PAGE_3D) : flat_page();
    html::Page recorded(text, {.scene3d = c.scene3d});
    c.before(recorded);
    recorded = c.step(std::move(recorded));
    // This has to be asked before finish(), which consumes the page.
    EXPECT_EQ(recorded.records(), c.keeps_recording);

    html::Page written = html::Page::of_text(text);
    c.before(written);
    written = c.step(std::move(written));
    const std::string expected = std::move(written).finish();
    EXPECT_EQ(std::move(recorded).finish(), expected);
    // Two pages that were both left alone would also be equal. This makes sure the steps changed
    // something.
    EXPECT_NE(expected, text);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RecordedSteps,
    ::testing::Values(StepCase{"turn", false, &nothing, &turn_90, true},
                      StepCase{"turn_after_background", false, &background, &turn_180, true},
                      StepCase{"turn_after_svg_child", false, &svg_child, &turn_90, true},
                      StepCase{"turn_after_body_script", false, &body_script, &turn_90, true},
                      StepCase{"config", true, &nothing, &legend_cfg, true},
                      StepCase{"config_after_body_script", true, &body_script, &legend_cfg, true},
                      // A step's `id="` ahead of the container's own id changes nothing.
                      StepCase{"config_after_style_with_id", true, &style_with_id, &legend_cfg, true},
                      StepCase{"title_colour", true, &nothing, &title_red, true},
                      StepCase{"flat_title_colour", false, &nothing, &title_red, true},
                      StepCase{"camera", true, &nothing, &camera_top, true},
                      StepCase{"camera_after_body_script", true, &body_script, &camera_top, true},
                      StepCase{"annotations", false, &nothing, &annotated, true},
                      StepCase{"annotations_after_svg_child", false, &svg_child, &annotated, true},
                      // A `</svg>` in a step's text after the picture's own: the whole text.
                      StepCase{"annotations_after_script_closing_svg", false, &script_closing_svg, &annotated, false},
                      StepCase{"annotations_after_half_a_close", false, &script_ending_in_half_a_close, &annotated, true}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Where a step's text stands inside what the edit reads, the page is edited
// as a whole, with the same result.
TEST(RecordedSteps, AStepInsideTheWrapperTailFallsBackToTheWholeText) {
    // A replaced length of 0 makes replace_built a pure insertion at an offset of the original
    // text. The expected page is made by the same insertion in a plain string, followed by the
    // string form of the rotation.
    const std::string text = flat_page();
    html::Page recorded(text);
    const std::size_t tail = text.find("overflow:hidden");
    ASSERT_TRUE(recorded.replace_built(tail, 0, "outline:0;"));
    recorded = hover::apply_rotation(std::move(recorded), 270);
    std::string expected = text;
    expected.insert(tail, "outline:0;");
    expected = hover::apply_rotation(std::move(expected), 270);
    EXPECT_EQ(std::move(recorded).finish(), expected);
}

// With no svg to measure, the quarter turn gives a box 480 wide and 900 high. The settings step
// finds no container, and the recorded page must still match the plain-text route.
TEST(RecordedSteps, PageWithoutSvgOrContainerTurnsWithDefaultSize) {
    const std::string text = "<html><head></head><body><p>x</p></body></html>";
    html::Page recorded(text);
    recorded = hover::apply_rotation(std::move(recorded), 90);
    recorded = apply_3d_cfg(std::move(recorded), "{}");
    const std::string out = std::move(recorded).finish();
    EXPECT_EQ(out, apply_3d_cfg(hover::apply_rotation(text, 90), "{}"));
    EXPECT_NE(out.find("width:480px;height:900px"), std::string::npos);
}

}  // namespace
