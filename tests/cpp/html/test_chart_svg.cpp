/*
 * Checks how the picture is cut out of a chart page and which pages count as changing their
 * picture after it is built. `find_svg_span` locates the picture, and `png_svg` takes that span
 * together with the page to carry over the background rule, whereas `chart_to_svg` works from the
 * page alone and brings all the head's styles. The remaining functions look for scripts, added
 * styles and frames in the page text, and `export_settles` is true when at least one of the three
 * applies.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/html/baked_scripts.h"
#include "services/plot/html/chart_svg.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"

namespace {

using namespace tarn;

// The span runs from the first opening tag to the last closing one, so two pictures come out as
// one span with the `b` between them, and only `a` and `c` fall away. A closing tag that stands
// only before the opening one makes the page malformed.
TEST(ChartSvg, Span) {
    struct Case {
        const char* page;
        html::SvgSpan kind;
        const char* span;
    } cases[] = {
        {"<p>no picture</p>", html::SvgSpan::NoSvg, ""},
        {"<svg width=\"1\">", html::SvgSpan::Malformed, ""},
        {"</svg><svg>", html::SvgSpan::Malformed, ""},
        {"a<svg>1</svg>b<svg>2</svg>c", html::SvgSpan::Found, "<svg>1</svg>b<svg>2</svg>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        std::string_view span;
        EXPECT_EQ(html::find_svg_span(c.page, span), c.kind);
        // The span is compared only when a picture was found; the empty texts in the other rows
        // are placeholders.
        if (c.kind == html::SvgSpan::Found) {
            EXPECT_EQ(span, c.span);
        }
    }
}

TEST(ChartSvg, HeadStylesMoveIntoThePicture) {
    const std::string page =
        "<html><head><style>.a{fill:red}</style><style id=\"x\">.b{}</style></head><body>"
        "<style>.body-only{}</style><svg width=\"10\"><rect/></svg></body></html>";
    // The contents of both head blocks are joined in page order into one `style` element right
    // after the opening `svg` tag. The `id` of the second block is lost, and the block in the body
    // is not taken.
    EXPECT_EQ(html::chart_to_svg(page), "<svg width=\"10\"><style>.a{fill:red}.b{}</style><rect/></svg>");
    // Without head styles no empty `style` element is added.
    EXPECT_EQ(html::chart_to_svg("<svg><g/></svg>"), "<svg><g/></svg>");
    EXPECT_EQ(html::chart_to_svg("<html></html>"), std::nullopt);
}

TEST(ChartSvg, PngPictureCarriesOnlyTheBackgroundRule) {
    struct Case {
        std::string page;
        std::string png;
    };
    // In the first case `#0b0e18` replaces `#ffffff`, its trailing semicolon is dropped, and the
    // `.x` rule is not carried along.
    const Case cases[] = {
        // The last rule before the picture wins, as it does in the page.
        {"<style>.tw-bg{fill:#ffffff}.x{opacity:0}</style><style>.tw-bg{fill:#0b0e18;}</style>"
         "<svg w=\"1\"><rect class=\"tw-bg\"/></svg>",
         "<svg w=\"1\"><style>.tw-bg{fill:#0b0e18}</style><rect class=\"tw-bg\"/></svg>"},
        // No rule: the picture as it stands.
        {"<style>.a{}</style><svg><g/></svg>", "<svg><g/></svg>"},
        // A rule inside the picture itself is left where it is.
        {"<svg><style>.tw-bg{fill:red}</style></svg>", "<svg><style>.tw-bg{fill:red}</style></svg>"},
        // An empty value is not carried.
        {"<style>.tw-bg{fill:}</style><svg></svg>", "<svg></svg>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        std::string_view span;
        // `png_svg` needs the span found in this same page, so a failed search ends the test here.
        ASSERT_EQ(html::find_svg_span(c.page, span), html::SvgSpan::Found);
        EXPECT_EQ(html::png_svg(c.page, span), c.png);
    }
}

}  // namespace

namespace {

using namespace tarn;

// A page of the shell's form with the given scripts and styles.
std::string page_with(std::string_view head, std::string_view scripts) {
    std::string page = "<html><head><style>.tw-bg{fill:#ffffff}</style>";
    page += head;
    page += "</head><body><svg><rect class=\"tw-bg\"/></svg>";
    page += hover::PAGE_SCRIPT_OPEN;
    // The opening constant stops inside a quoted argument; this closes the quote, the call, the
    // function and the element.
    page += "1');})();</script>";
    page += scripts;
    page += "</body></html>";
    return page;
}

TEST(ChartSvg, PictureDrawnByPage) {
    // The stagger script ends with its own semicolon, the other two do not. Without the added `;`
    // JavaScript would take the next bracketed function as the argument of a call on the previous
    // result.
    const std::string baked = "<script>" + std::string(html::STAGGER_SCRIPT) + std::string(html::ZOOM_SCRIPT) +
                              ";" + std::string(html::AXIS_TICK_CLASSIFIER_SCRIPT) + ";</script>";
    // The value label text is only a function expression, so `();` is what calls it.
    const std::string labels = "<script>" + html::value_label_config({.format = ".0f"}) +
                               std::string(html::VALUE_LABEL_SCRIPT) + "();" +
                               std::string(html::AXIS_TICK_CLASSIFIER_SCRIPT) + ";</script>";
    // Scripts the check recognises leave the answer false, and one it does not know turns it true.
    // Recognition covers the whole element: the zoom script alone is accepted, but with `draw();`
    // behind it the page counts as drawing its picture. The caller's style rules do not count
    // here; `picture_styled_by_page` looks at those.
    struct Case {
        const char* what;
        std::string page;
        bool drawn;
    } cases[] = {
        {"the page script alone", page_with("", ""), false},
        {"filter pills", page_with("", std::string(html::FILTER_PILLS_SCRIPT_OPEN) + "\"bottom\";})();</script>"),
         false},
        {"the baked entrance, zoom and tick classes", page_with("", baked), false},
        {"a section of the layout methods' helpers",
         page_with("", "<script>" + std::string(html::PICTURE_KIT_MARK) + "labels*/\n(function(){})();</script>"),
         false},
        {"the caller's style rules", page_with("<style>.tw-ttl{fill:red}</style>", ""), false},
        {"no script at all", "<svg><text>a</text></svg>", false},
        {"a method's script", page_with("", "<script>window.__tw_subtitle__=\"s\";(function(){})();</script>"),
         true},
        {"baked value labels", page_with("", labels), true},
        {"a baked script with more after its pieces", page_with("", "<script>" + std::string(html::ZOOM_SCRIPT) +
                                                                        ";draw();</script>"),
         true},
        {"a script with attributes", page_with("", "<script type=\"module\">draw()</script>"), true},
        {"light text on a dark background", page_with(hover::LIGHT_TEXT_STYLE, ""), true},
        // Its script only marks the texts standing on marks.
        {"the text colours of a light grey", page_with(hover::text_ink_style("#e6e6e6"), ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(html::picture_drawn_by_page(c.page), c.drawn);
    }
}

}  // namespace

namespace {

using namespace tarn;

// A built page's head: the builder's styles, the post pass's last block, then `after`.
std::string built_page(std::string_view after, std::string_view body = "<svg><rect class=\"tw-bg\"/></svg>") {
    std::string page = "<html><head><style>.tw-bg{fill:#ffffff}</style>";
    // The responsive style marks the end of the built head. Style rules count as added only when
    // they come after it, which is why `after` goes here.
    page += hover::RESPONSIVE_STYLE;
    page += after;
    page += "</head><body>";
    page += body;
    page += "</body></html>";
    return page;
}

// The same `.tw-ttl` kind of rule counts as styling in a built page but not in one from
// `page_with`, which lacks the responsive style. A `style` inside the picture does not count
// either.
TEST(ChartSvg, ExportSettles) {
    struct Case {
        const char* what;
        std::string page;
        bool styled;
        bool frames;
    } cases[] = {
        {"a page as built", built_page(""), false, false},
        {"a method's style rules", built_page("<style>.tw-ttl{fill:red!important}</style>"), true, false},
        {"style rules of the picture itself", built_page("", "<svg><style>.a{fill:red}</style></svg>"), false, false},
        {"style rules without the built page's head", page_with("<style>.tw-ttl{fill:red}</style>", ""), false,
         false},
        {"a page of frames", "<html><head><style>body{margin:0}</style></head><body><iframe srcdoc=\"&lt;svg&gt;\">"
                             "</iframe></body></html>",
         false, true},
        {"a frame's styled page", built_page("", "<iframe srcdoc=\"x\"></iframe>"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(html::picture_styled_by_page(c.page), c.styled);
        EXPECT_EQ(html::pictures_in_frames(c.page), c.frames);
        // Ties the combined answer to its three parts, so a new reason to settle has to be added
        // to this line too.
        EXPECT_EQ(html::export_settles(c.page), c.styled || c.frames || html::picture_drawn_by_page(c.page));
    }
    // The rows above add no script of their own, so the way through `picture_drawn_by_page` is
    // tested here.
    EXPECT_TRUE(html::export_settles(page_with("", "<script>draw()</script>")));
    EXPECT_FALSE(html::export_settles(built_page("")));
}

}  // namespace
