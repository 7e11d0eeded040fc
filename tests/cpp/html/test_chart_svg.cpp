#include <gtest/gtest.h>

#include <string>

#include "services/plot/html/chart_svg.h"

namespace {

using namespace tarn;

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
        if (c.kind == html::SvgSpan::Found) {
            EXPECT_EQ(span, c.span);
        }
    }
}

TEST(ChartSvg, HeadStylesMoveIntoThePicture) {
    const std::string page =
        "<html><head><style>.a{fill:red}</style><style id=\"x\">.b{}</style></head><body>"
        "<style>.body-only{}</style><svg width=\"10\"><rect/></svg></body></html>";
    EXPECT_EQ(html::chart_to_svg(page), "<svg width=\"10\"><style>.a{fill:red}.b{}</style><rect/></svg>");
    EXPECT_EQ(html::chart_to_svg("<svg><g/></svg>"), "<svg><g/></svg>");
    EXPECT_EQ(html::chart_to_svg("<html></html>"), std::nullopt);
}

TEST(ChartSvg, PngPictureCarriesOnlyTheBackgroundRule) {
    struct Case {
        std::string page;
        std::string png;
    };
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
        ASSERT_EQ(html::find_svg_span(c.page, span), html::SvgSpan::Found);
        EXPECT_EQ(html::png_svg(c.page, span), c.png);
    }
}

}  // namespace
