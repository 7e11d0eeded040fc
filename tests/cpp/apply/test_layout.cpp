#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "services/plot/apply/layout.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE =
    "<html><head></head><body><svg width=\"900\" height=\"480\" viewBox=\"0 0 900 480\" data-tw=\"50,36,700,360\">"
    "<rect stroke-width=\"2\"/></svg></body></html>";

std::string head_block(const std::string& page) {
    const std::size_t a = page.find("<style>");
    const std::size_t b = page.find("</style>");
    return a == std::string::npos ? std::string() : page.substr(a + 7, b - a - 7);
}

TEST(Layout, LabelAngles) {
    // Each label turns about its own box, the texts of a labelled group too;
    // a first x label whose raised end reaches back over the value axis then
    // hangs from its row (half its width along the slant, and that shift's
    // horizontal part back). The last one goes back by what its turned box
    // reaches out past its upright one (a share of its width less a share of
    // its font size), never forward.
    EXPECT_EQ(head_block(apply_axis_label_angle(std::string(PAGE), -45, std::nullopt)),
              ".tw-xt:where(:not(g)),:where(g.tw-xt)>text"
              "{transform-box:fill-box;transform-origin:center;transform:rotate(-45deg)}"
              ".tw-xt:where(:not(g)):where(:nth-last-child(1 of .tw-xt)):where(:not(:nth-child(1 of .tw-xt))),"
              ":where(g.tw-xt)>text:where(:last-of-type):where(:not(:first-of-type))"
              "{transform:translateX(min(0px,calc(14.64% - 0.41em))) rotate(-45deg)}");
    EXPECT_EQ(head_block(apply_axis_label_angle(std::string(PAGE), 30, 0)),
              ".tw-xt:where(:not(g)),:where(g.tw-xt)>text"
              "{transform-box:fill-box;transform-origin:center;transform:rotate(30deg)}"
              ".tw-xt:where(:not(g)):where(:nth-last-child(1 of .tw-xt)):where(:not(:nth-child(1 of .tw-xt))),"
              ":where(g.tw-xt)>text:where(:last-of-type):where(:not(:first-of-type))"
              "{transform:translateX(min(0px,calc(6.70% - 0.29em))) rotate(30deg)}"
              ".tw-xt:where(:not(g)):where(:nth-child(1 of .tw-xt)):where(:not([data-tw-label-rows] *)),"
              ":where(g.tw-xt)>text:where(:first-of-type):where(:not([data-tw-label-rows] *))"
              "{transform:translateX(-43.30%) rotate(30deg) translateX(50.00%)}"
              ".tw-yt:where(:not(g)),:where(g.tw-yt)>text"
              "{transform-box:fill-box;transform-origin:center;transform:rotate(0deg)}");
    EXPECT_EQ(head_block(apply_axis_label_angle(std::string(PAGE), std::nullopt, std::nullopt)), "");
}

TEST(Layout, OnlyASlantedXTurnHangsItsLabels) {
    // A label turned upright or upside down stands in its row as it is; a
    // slanted one reaches over the row and is hung from it once laid out.
    const struct {
        std::string page;
        bool hangs;
    } cases[] = {
        {apply_rotate_labels(std::string(PAGE), 45), true},
        {apply_rotate_labels(std::string(PAGE), -90), true},
        {apply_rotate_labels(std::string(PAGE), 0), false},
        {apply_rotate_labels(std::string(PAGE), 180), false},
        {apply_axis_label_angle(std::string(PAGE), -30, std::nullopt), true},
        {apply_axis_label_angle(std::string(PAGE), std::nullopt, 45), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.page.find("__twHang__") != std::string::npos, c.hangs) << c.page.substr(0, 200);
        EXPECT_NE(c.page.find("</body>"), std::string::npos);
    }
}

TEST(Layout, SizeRewritesTheFirstSvgTagOnly) {
    // The page's own document then scrolls down to the picture, once.
    const std::string resized = std::string(PAGE)
                                    .replace(PAGE.find("900\" height"), 3, "800")
                                    .replace(PAGE.find("</head>"), 0, "<style>html{overflow:auto!important}</style>");
    EXPECT_EQ(apply_set_size(std::string(PAGE), 800, std::nullopt), resized);
    EXPECT_EQ(apply_set_size(apply_set_size(std::string(PAGE), 700, 300), 800, 480), resized);
    EXPECT_EQ(apply_set_size(std::string(PAGE), std::nullopt, std::nullopt), PAGE);
    EXPECT_EQ(apply_set_size("<svg width=\"9\"><rect height=\"2\"/></svg>", -5, 300),
              "<svg width=\"-5\"><rect height=\"2\"/></svg>");
    EXPECT_EQ(apply_set_size("no picture", 1, 1), "no picture");
}

TEST(Layout, APictureMadeWiderThanItWasDrawnStartsAtTheWindowsLeftEdge) {
    // Only a width past the drawn one (the viewBox's, else the attribute's)
    // moves a picture off the window's middle.
    const std::string across = "<style>body{justify-content:safe center!important}</style>";
    const struct {
        std::string page;
        std::optional<std::int32_t> width, height;
        bool across;
    } cases[] = {
        {std::string(PAGE), 1100, std::nullopt, true},
        {std::string(PAGE), 900, 640, false},
        {std::string(PAGE), std::nullopt, 1400, false},
        {apply_set_size(std::string(PAGE), 600, std::nullopt), 800, std::nullopt, false},
        {"<html><head></head><body><svg width=\"400\" height=\"300\"></svg></body></html>", 500, std::nullopt, true},
        {"<html><head></head><body><svg width=\"400\" viewBox=\"0,0,1200,300\"></svg></body></html>", 800, 200, false},
    };
    for (const auto& c : cases) {
        const std::string out = apply_set_size(c.page, c.width, c.height);
        EXPECT_EQ(out.find(across) != std::string::npos, c.across) << c.page;
        EXPECT_NE(out.find("<style>html{overflow:auto!important}</style>"), std::string::npos) << c.page;
    }
    // A later call that widens again adds the rule once.
    const std::string twice = apply_set_size(apply_set_size(std::string(PAGE), 1100, std::nullopt), 1200, 700);
    EXPECT_EQ(twice.find(across), twice.rfind(across));
}

TEST(Layout, SizeKeepsADrawingWithoutViewBoxWhole) {
    // The viewBox of the size the picture was drawn at shows it whole at the
    // new size; a layer that is not its card's picture, or a call that
    // changes nothing, leaves the page as it is.
    const std::string card = "<body><div id=\"twp3\" style=\"x\">\n";
    const struct {
        std::string page;
        std::optional<std::int32_t> width, height;
        std::string want;
    } cases[] = {
        {card + "<svg role=\"group\" width=\"900\" height=\"400\"><g/></svg>", 760, 420,
         card + "<svg role=\"group\" width=\"760\" height=\"420\" viewBox=\"0 0 900 400\"><g/></svg>"},
        {"<svg width=\"700\" height=\"700\">", std::nullopt, 640,
         "<svg width=\"700\" height=\"640\" viewBox=\"0 0 700 700\">"},
        {"<svg width=\"700\" height=\"700\">", 700, 700, "<svg width=\"700\" height=\"700\">"},
        {"<svg width=\"70.5\" height=\"700\">", 60, std::nullopt, "<svg width=\"60\" height=\"700\">"},
        {"<body><div id=\"twp4\" style=\"display:contents\"><div id=\"root\"><svg width=\"1400\" height=\"900\">",
         760, 420, "<body><div id=\"twp4\" style=\"display:contents\"><div id=\"root\"><svg width=\"1400\" height=\"900\">"},
    };
    for (const auto& c : cases) EXPECT_EQ(apply_set_size(c.page, c.width, c.height), c.want) << c.page;
}

TEST(Layout, PaddingLetsOnlyThePagesOwnDocumentScroll) {
    const std::string scroll = "<style>html{overflow:auto!important}"
                               "body{overflow:visible!important;justify-content:safe center!important}</style></head>";
    const std::string padded = apply_set_padding(std::string(PAGE), 12);
    EXPECT_NE(padded.find(scroll), std::string::npos);
    const std::string framed = "<html><head></head><body><iframe srcdoc=\"&lt;html&gt;&lt;head&gt;&lt;/head&gt;"
                               "&lt;body&gt;&lt;svg&gt;&lt;/svg&gt;&lt;/body&gt;&lt;/html&gt;\"></iframe></body></html>";
    const std::string padded_frames = apply_set_padding(framed, 12);
    EXPECT_NE(padded_frames.find(scroll), std::string::npos);
    EXPECT_EQ(padded_frames.find("overflow:auto", padded_frames.find("<iframe")), std::string::npos);
    EXPECT_NE(padded_frames.find("padding:12px", padded_frames.find("<iframe")), std::string::npos);
}

TEST(Layout, ADashboardFittedToItsWindowNeverScrolls) {
    // Its layers and panels are fitted to the window about its middle: a
    // scrolling window would align it to the left edge first.
    const std::string dashboard = "<html><head></head><body><div id=\"twp4\" style=\"display:contents\">"
                                  "<div id=\"tw-canvas-root\"><svg width=\"1400\" height=\"900\"></svg>";
    for (const std::string& page : {apply_set_padding(dashboard, 12), apply_scale(dashboard, 2),
                                    apply_set_size(dashboard, 700, 300)})
        EXPECT_EQ(page.find("overflow:auto"), std::string::npos) << page;
}

TEST(Layout, PaddingGivesADrawingWithoutViewBoxItsOwn) {
    const std::string page = "<html><head></head><body><div id=\"twp1\"><svg width=\"1440\" height=\"580\"></svg>";
    const std::string padded = apply_set_padding(page, 24);
    EXPECT_NE(padded.find("<svg width=\"1440\" height=\"580\" viewBox=\"0 0 1440 580\">"), std::string::npos);
    EXPECT_EQ(apply_set_padding(std::string(PAGE), 24).find("<svg width=\"900\" height=\"480\" viewBox=\"0 0 900 480\" data-tw"),
              apply_set_padding(std::string(PAGE), 24).find("<svg"));
}

TEST(Layout, StyleBlocksAndGaps) {
    EXPECT_EQ(head_block(apply_set_padding(std::string(PAGE), 12)),
              "[id^='twp'],[role='main']>h1+div,.c3w{padding:12px!important;box-sizing:border-box}");
    EXPECT_EQ(head_block(apply_border_radius(std::string(PAGE), 8)),
              "[id^='twp'],[role='main']>h1+div,.c3w{border-radius:8px!important;overflow:hidden}");
    const std::pair<int, const char*> margins[] = {{20, "0.2500"}, {100, "0.7000"}, {0, "0.0000"}, {-5, "0.0000"}};
    for (const auto& [px, gap] : margins)
        EXPECT_NE(apply_set_margin(std::string(PAGE), px)
                      .find("<script>window.__tw_margin_px__=" + std::to_string(px) + ";window.__tw_bar_gap__=" + gap +
                            ";{"),
                  std::string::npos);
    const std::pair<double, const char*> ratios[] = {
        {0.3, "0.3000"}, {-1, "0.0000"}, {2, "0.9500"}, {std::nan(""), "NaN"}};
    for (const auto& [ratio, text] : ratios)
        EXPECT_NE(apply_bar_gap(std::string(PAGE), ratio).find(std::string("window.__tw_bar_gap__=") + text + ";"),
                  std::string::npos);
}

TEST(Layout, MarginLeavesThePageAroundThePicture) {
    // Room inside the picture only: no style for the body or the card.
    for (const int px : {20, 0, -5}) EXPECT_EQ(head_block(apply_set_margin(std::string(PAGE), px)), "");
}

TEST(Layout, ScaleZoomsWithinBoundsOrLeavesThePage) {
    // The card's picture zooms; one grown larger keeps its own size and the
    // window scrolls to it.
    const std::string card = "[id^='twp']>svg,[role='main']>h1+div>svg";
    const std::string grown = card + "{width:auto!important;height:auto!important;max-width:none!important}" +
                              "html{overflow:auto!important}" +
                              "body{overflow:visible!important;justify-content:safe center!important}";
    const std::pair<double, std::string> zooms[] = {
        {0.5, card + "{zoom:0.5}"},          {1, card + "{zoom:1}"},     {2, card + "{zoom:2}" + grown},
        {1e9, card + "{zoom:100}" + grown}, {1e-9, card + "{zoom:0.01}"}, {0.01, card + "{zoom:0.01}"}};
    for (const auto& [factor, text] : zooms) EXPECT_EQ(head_block(apply_scale(std::string(PAGE), factor)), text) << factor;
    const double invalid[] = {0.0, -1.0, -0.0, std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (const double factor : invalid) EXPECT_EQ(apply_scale(std::string(PAGE), factor), PAGE) << factor;
    // A page of frames: only its own document takes the rule.
    const std::string framed = "<html><head></head><body><iframe srcdoc=\"&lt;html&gt;&lt;head&gt;&lt;/head&gt;"
                               "&lt;body&gt;&lt;svg&gt;&lt;/svg&gt;&lt;/body&gt;&lt;/html&gt;\"></iframe></body></html>";
    const std::string scaled = apply_scale(framed, 2);
    EXPECT_EQ(scaled.substr(scaled.find("</style>")), "</style>" + framed.substr(framed.find("</head>")));
    EXPECT_EQ(apply_scale("<svg></svg>", 2), "<svg></svg>");
}

}  // namespace
