/*
 * Checks the text that the emphasis calls write into a page for highlights, group highlights,
 * dimming, desaturation and thresholds. Each test passes a small page through a call and looks in
 * the returned string for the style rule or for the settings at the start of the script. No script
 * is run, so what is pinned is wording, escaping and clamping, not the look in a browser.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/apply/overlay_emphasis.h"
#include "services/plot/apply/overlay_kit.h"
#include "services/plot/html/picture_ink.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg></svg></body></html>";
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool has(const std::string& out, std::string_view part) { return out.find(part) != std::string::npos; }

TEST(OverlayEmphasis, HighlightIsOneStyleRuleForTheMarksAndAScriptForAThinnedLinePoint) {
    const std::string out = apply_highlight(std::string(PAGE), 3, HIGHLIGHT_COLOR);
    // Comparing everything before <body> shows that the head gains exactly this one rule; a plain
    // search would miss extra text.
    EXPECT_EQ(out.substr(0, out.find("<body>")),
              "<html><head><style>svg [data-idx=\"3\"]:not([data-pts]){fill:#f59e0b!important;"
              "stroke:#f59e0b!important;filter:drop-shadow(0 0 6px #f59e0b)}</style></head>");
    EXPECT_TRUE(has(out, "<body><svg></svg>" + std::string(tarn::hover::picture_ink().text) +
                             std::string(tarn::apply::overlay::kit().text) +
                             "<script>window.__tw_highlight__={\"i\":3,\"c\":\"#f59e0b\"};"));
    // A colour cannot end the style element.
    EXPECT_TRUE(has(apply_highlight(std::string(PAGE), 0, "red</style><script>"),
                    "{fill:red&lt;/style>&lt;script>!important;"));
}

TEST(OverlayEmphasis, HighlightGroupConfiguration) {
    const std::vector<std::string> labels{"a\"b", "</script>", "x\\", "l\nm"};
    EXPECT_TRUE(has(apply_highlight_group(std::string(PAGE), labels, 0.15),
                    "<script>window.__tw_hl_grp__={g:[\"a\\\"b\",\"\\u003c/script>\",\"x\\\\\",\"l\\nm\"],d:0.15};"));
    // The dimming is clamped to 0..1 and written with two decimals: 2 gives 1.00 and -1 gives
    // 0.00. 0.125 is exact in binary, so it is a true tie and rounds to the even digit, 0.12. NaN
    // passes through the clamp. The closing brace in each text also catches surplus digits.
    const std::pair<double, std::string_view> dims[] = {
        {2, "d:1.00}"}, {-1, "d:0.00}"}, {0.2, "d:0.20}"}, {0.125, "d:0.12}"}, {NaN, "d:NaN}"}};
    for (const auto& [dim, text] : dims)
        EXPECT_TRUE(has(apply_highlight_group(std::string(PAGE), {}, dim), text)) << text;
}

TEST(OverlayEmphasis, DimOthersAndDesaturate) {
    const std::vector<std::uint64_t> keep{0, 2};
    EXPECT_TRUE(
        has(apply_dim_others(std::string(PAGE), keep, std::nullopt), "<script>(function(){var keep=[0,2],op=0.2;"));
    EXPECT_TRUE(has(apply_dim_others(std::string(PAGE), {}, 7), "var keep=[],op=1;"));
    // No list is written as null, while an empty list stays [], so the script can tell the two
    // apart.
    EXPECT_TRUE(has(apply_desaturate(std::string(PAGE), std::nullopt, 0.15), "window.__tw_desat__={i:null,f:0.15};"));
    EXPECT_TRUE(has(apply_desaturate(std::string(PAGE), std::span<const std::uint64_t>(), 0.5),
                    "window.__tw_desat__={i:[],f:0.50};"));
    EXPECT_TRUE(has(apply_desaturate(std::string(PAGE), keep, -2), "window.__tw_desat__={i:[0,2],f:0.00};"));
}

TEST(OverlayEmphasis, ThresholdDimmingWritesItsNumbers) {
    struct Case {
        bool below;
        double thr;
        std::optional<double> opacity;
        std::string_view head;
    };
    // The threshold is written as given, even when negative or infinite; only the opacity is
    // clamped, so 1.5 becomes 1 and -1 becomes 0. A missing opacity becomes 0.2.
    const Case cases[] = {
        {false, 50, std::nullopt, "var thr=50,dim=0.2,below=false;"},
        {true, 10, 1.5, "var thr=10,dim=1,below=true;"},
        {true, -0.25, -1, "var thr=-0.25,dim=0,below=true;"},
        {false, INF, 0.3, "var thr=inf,dim=0.3,below=false;"},
        {false, NaN, NaN, "var thr=NaN,dim=NaN,below=false;"},
    };
    for (const Case& c : cases) {
        const std::string out = c.below ? apply_dim_below(std::string(PAGE), c.thr, c.opacity)
                                        : apply_dim_above(std::string(PAGE), c.thr, c.opacity);
        EXPECT_TRUE(has(out, "<script>(function(){" + std::string(c.head))) << c.head;
    }
    // Text without a body element comes back unchanged.
    EXPECT_EQ(apply_dim_above("<svg></svg>", 1, std::nullopt), "<svg></svg>");
}

}  // namespace
