// The circle-packing entry: variant words, the render input, the post-pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/circle_pack/build.h"
#include "support/page_probe.h"

namespace circle_pack = tarn::circle_pack;
using Code = circle_pack::CirclePackVariant::Code;
using tarn_test::count;
using tarn_test::elements;

namespace {

// Matching is case-sensitive and takes off a single language prefix, joined by an underscore or a
// hyphen. "en-flat" becomes "flat", but "fr_en_flat" still holds "en_flat", which is no known
// word. Unknown, empty and prefix-only words all fall back to Basic instead of failing, so a
// misspelt word shows up as a basic chart.
TEST(CirclePackBuild, VariantWords) {
    struct Case {
        const char* word;
        Code variant;
    };
    for (const Case& c : {Case{"basic", Code::Basic}, Case{"classic", Code::Basic}, Case{"flat", Code::Flat},
                          Case{"fr_flat", Code::Flat}, Case{"en-flat", Code::Flat}, Case{"single", Code::Flat},
                          Case{"packed", Code::Flat}, Case{"Flat", Code::Basic}, Case{"fr_en_flat", Code::Basic},
                          Case{"fr_", Code::Basic}, Case{"", Code::Basic}, Case{"stroke", Code::Outlined},
                          Case{"plain", Code::Bubble}, Case{"leaves_only", Code::LeafFocus},
                          Case{"orca", Code::Swarm}, Case{"en_commit_history", Code::Swarm},
                          Case{"space_wars", Code::Matrix}, Case{"fr-grid", Code::Matrix}}) {
        EXPECT_EQ(circle_pack::CirclePackVariant::from_str(c.word), c.variant) << c.word;
    }
    // The cases above use seven different codes, and this count matches them; a variant added to
    // the table has to raise it.
    EXPECT_EQ(circle_pack::CirclePackVariant::keys_and_aliases().size(), 7u);
    EXPECT_EQ(circle_pack::CirclePackVariant::default_key(), "basic");
}

// Runs the parse and fill steps without drawing, so a test can look at the defaults and overrides
// directly.
circle_pack::CirclePackSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return circle_pack::fill_spec(std::move(args), std::move(title), opts);
}

// The request asks for a padding of 9 and the spec still holds 2.0: padding is not read from the
// request. Width and height default separately, so the second request's width of 900 leaves its
// height at 700.
TEST(CirclePackBuild, RenderInput) {
    const auto plain = spec_of(R"({"labels":["A"],"values":[1],"padding":9})");
    EXPECT_EQ(plain.width, 700);
    EXPECT_EQ(plain.height, 700);
    EXPECT_TRUE(plain.show_text);
    EXPECT_EQ(plain.padding, 2.0);
    EXPECT_EQ(plain.variant, Code::Basic);
    const auto wide = spec_of(
        R"({"width":900,"show_text":false,"variant":"fr_bubbles","symbols":["star"],"color_values":[3],)"
        R"("categories":["x"],"categories2":["y"]})");
    EXPECT_EQ(wide.width, 900);
    EXPECT_EQ(wide.height, 700);
    EXPECT_FALSE(wide.show_text);
    EXPECT_EQ(wide.variant, Code::Bubble);
    EXPECT_EQ(wide.symbols, std::vector<std::string>{"star"});
    EXPECT_EQ(wide.color_values, std::vector<double>{3});
    EXPECT_EQ(wide.categories, std::vector<std::string>{"x"});
    EXPECT_EQ(wide.categories2, std::vector<std::string>{"y"});
}

// One data set has to suit all seven variants, so it carries a root with value 0, three children
// and one category per label. The words mix main names, aliases and a prefixed form.
TEST(CirclePackBuild, EveryVariantThroughTheEntry) {
    const std::string data =
        R"("labels":["R","A","B","feat::1::h::d::ann::msg"],"parents":["","R","R","R"],"values":[0,3,2,5],)"
        R"("categories":["x","y","x","x"])";
    struct Case {
        const char* word;
        const char* marker;  // a piece only that variant's page holds
    };
    for (const Case& c : {Case{"basic", "fill-opacity=\"0.25\""}, Case{"single", "fill-opacity=\"0.75\""},
                          Case{"outline", "stroke-width=\"2\""}, Case{"bubbles", "fill-opacity=\"0.82\""},
                          Case{"focus", "stroke-dasharray=\"3,3\""}, Case{"dev_swarm", "COMMITS"},
                          Case{"swarm_matrix", "data-legend=\"matrix\""}}) {
        // The data string has no outer braces, because the variant is spliced in ahead of it:
        // {"variant":"basic","labels":[...],...}.
        const std::string page =
            tarn::html::page_text(&circle_pack::build, R"({"variant":")" + std::string(c.word) + "\"," + data + "}");
        EXPECT_NE(page.find(c.marker), std::string::npos) << c.word;
        EXPECT_NE(page.find("</html>"), std::string::npos) << c.word;
    }
}

// The first three requests fall to the basic variant. An exception escaping the entry would fail
// the test too, so text that is not JSON must come through as a page without marks.
TEST(CirclePackBuild, NothingToDrawStillRunsThePostPass) {
    for (const char* request : {"{}", "not json", R"({"labels":["A"],"values":[1]})",
                                R"({"variant":"flat","labels":["A"]})", R"({"variant":"swarm","labels":["a::b"],)"
                                                                        R"("parents":["g"],"values":[1]})"}) {
        const std::string page = tarn::html::page_text(&circle_pack::build, request);
        EXPECT_EQ(count(page, "data-idx="), 0u) << request;
    }
}

TEST(CirclePackBuild, HoverSlotsOfTheRequest) {
    const std::string page = tarn::html::page_text(
        &circle_pack::build, R"({"labels":["A"],"parents":[""],"values":[1],"hover_json":"[{\"title\":\"Top\"}]"})");
    // hover_json is a JSON string inside the JSON request. The quotes searched for are unescaped,
    // so the text must have been decoded on its way into the page.
    EXPECT_NE(page.find("\"title\":\"Top\""), std::string::npos);
}

}  // namespace
