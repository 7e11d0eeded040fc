#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "services/plot/apply/dev_panel.h"
#include "services/plot/apply/frames_anim.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/apply/quick_tools.h"
#include "services/plot/apply/secondary_axis.h"
#include "services/plot/html/plot_box_kit.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg width=\"9\"></svg></body></html>";

// The page with everything from `<script>` to `</script>` of the first
// inserted script cut down to its first `len` bytes.
std::string head_of_script(const std::string& page, std::size_t len) {
    const std::size_t at = page.find("<script>");
    const std::size_t end = page.find("</script>", at);
    if (at == std::string::npos || end == std::string::npos) return page;
    return page.substr(0, at) + page.substr(at, std::min(len, end - at)) + "|" + page.substr(end);
}

// The page without the picture kit's sections a tool's script takes (which a
// page lacking them takes before the script).
std::string without_kit(std::string page) {
    constexpr std::string_view KIT = "<script>/*tw-picture-kit:";
    for (std::size_t at = page.find(KIT); at != std::string::npos; at = page.find(KIT, at))
        page.erase(at, page.find("</script>", at) + 9 - at);
    return page;
}

TEST(ChartTools, ScriptNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    std::string out;
    const std::vector<double> values{2.0, 0.25, -3.5, 1e21, 1e-7, std::nan(""), inf, -inf};
    put_script_nums(out, values);
    EXPECT_EQ(out, "[2,0.25,-3.5,1000000000000000000000,0.0000001,NaN,Infinity,-Infinity]");
    out.clear();
    put_script_nums(out, {});
    EXPECT_EQ(out, "[]");
}

TEST(ChartTools, ConfigurationsStandBeforeTheBodyEnd) {
    const std::vector<double> values{1, 2.5};
    const std::vector<std::vector<double>> frames{{1, 2}, {}, {3}};
    const std::vector<std::string> labels{"a", "b\"</script>"};
    const std::pair<std::string, std::string> cases[] = {
        {apply_secondary_y(std::string(PAGE), values, std::nullopt, std::nullopt),
         "<script>window.__tw_sec_y__={v:[1,2.5],c:\"#f59e0b\",l:null,own:false};"},
        {apply_secondary_y(std::string(PAGE), {}, "red", ""), "<script>window.__tw_sec_y__={v:[],c:\"red\",l:\"\",own:true};"},
        {apply_frames(std::string(PAGE), frames, 600, {}),
         "<script>window.__tw_frames__={f:[[1,2],[],[3]],s:600,l:[]};"},
        {apply_frames(std::string(PAGE), {}, std::numeric_limits<std::int64_t>::min(), labels),
         "<script>window.__tw_frames__={f:[],s:50,l:[\"a\",\"b\\\"\\u003c/script>\"]};"},
    };
    for (const auto& [page, config] : cases) {
        // The secondary axis takes the overlay kit (its script first) to ink its texts.
        const std::size_t at = page.find("<script>window.");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(page.substr(0, page.find("<script>")), "<html><head></head><body><svg width=\"9\"></svg>");
        EXPECT_EQ(page.substr(at, config.size()), config);
        constexpr std::string_view END = "})();\n</script></body></html>";
        ASSERT_GT(page.size(), END.size());
        EXPECT_EQ(page.substr(page.size() - END.size()), END);
        EXPECT_EQ(page.find("</script>", at), page.size() - END.size() + 6);
    }
}

TEST(ChartTools, FixedScriptsAreInsertedOncePerCallAndNeedABodyEnd) {
    using Apply = std::string (*)(std::string);
    const std::pair<Apply, std::string_view> tools[] = {
        {&apply_png_button, "window.__twpng__"},
        {&apply_lasso, "window.__twlasso__"},
        {&apply_dev, "window.__twdev__"},
    };
    for (const auto& [apply, guard] : tools) {
        const std::string with_kit = apply(std::string(PAGE));
        const std::string once = without_kit(with_kit);
        const std::string start = "<script>\n(function(){if(";
        EXPECT_EQ(head_of_script(once, start.size()),
                  "<html><head></head><body><svg width=\"9\"></svg>" + start + "|</script></body></html>")
            << guard;
        // The script's first test is its guard, which it then sets.
        const std::size_t test = once.find("<script>") + start.size();
        EXPECT_LE(once.find(guard), test + 1) << guard;
        // A second call inserts a second copy, which the guard stops in the page.
        const std::string twice = apply(with_kit);
        const std::string check = std::string(guard) + "=1;";
        EXPECT_EQ(twice.find(check, twice.find(check) + 1) - twice.find(check), once.size() - PAGE.size()) << guard;
        for (std::string_view bare : {"", "<html><body>", "</bodY>", "<svg></svg>"})
            EXPECT_EQ(apply(std::string(bare)), bare);
    }
}

// The range tools lay themselves along the plot as the picture is drawn,
// which they read by the picture kit's sections: the plot box, the picture's
// view (with the ink it takes) and the strip's own section go before the
// first call's script, and not again.
TEST(ChartTools, RangeToolsBringTheirKitSectionsOnce) {
    using Apply = std::string (*)(std::string);
    const std::pair<Apply, std::string_view> tools[] = {
        {&apply_range_slider, "window.__twrs__"},
        {&apply_range_buttons, "window.__twrb__"},
    };
    tarn::hover::OncePiece pieces[8];
    const std::size_t n = tarn::apply::kit_pieces(
        tarn::apply::kit_section("box") | tarn::apply::kit_section("picture") | tarn::apply::kit_section("ink") |
            tarn::apply::kit_section("strip"),
        pieces);
    ASSERT_EQ(n, 4u);
    EXPECT_EQ(pieces[0].text, tarn::hover::plot_box_kit().text);
    std::string kit;
    for (std::size_t i = 0; i < n; ++i) kit += pieces[i].text;
    for (const auto& [apply, guard] : tools) {
        const std::string once = apply(std::string(PAGE));
        const std::string start = "<script>\n(function(){if(";
        const std::size_t own = once.find(start);
        ASSERT_NE(own, std::string::npos) << guard;
        EXPECT_EQ(once.substr(0, own), "<html><head></head><body><svg width=\"9\"></svg>" + kit) << guard;
        const std::string twice = apply(once);
        const std::string check = std::string(guard) + "=1;";
        EXPECT_EQ(twice.find(check, twice.find(check) + 1) - twice.find(check), once.size() - PAGE.size() - kit.size())
            << guard;
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(twice.find(pieces[i].text), twice.rfind(pieces[i].text)) << guard;
        for (std::string_view bare : {"", "<html><body>", "</bodY>", "<svg></svg>"})
            EXPECT_EQ(apply(std::string(bare)), bare);
    }
}

}  // namespace
