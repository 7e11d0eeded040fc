// The word-cloud entry: variant and shape words, the render input with its
// defaults, every variant through the entry, requests with nothing to draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/wordcloud/build.h"
#include "services/plot/statistical/wordcloud/variant.h"
#include "support/page_probe.h"

namespace wc = tarn::wordcloud;
using Code = wc::WordCloudVariant::Code;
using tarn_test::elements;

namespace {

// Parses the request and fills the spec without drawing, so tests can check defaults and
// precedence on the fields themselves. Args and title are moved into the spec and must not be read
// afterwards.
wc::WordCloudSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return wc::fill_spec(std::move(args), std::move(title), opts);
}

TEST(WordCloudEntry, VariantWords) {
    struct Case {
        const char* word;
        Code variant;
    };
    // Matching is case-sensitive, and a word that matches nothing gives Basic instead of an error:
    // "image" is Image but "Image" is Basic. A leading "fr_", "en_" or "en-" does not change the
    // match, so "en_stars" is Cosmos, while "fr_" with nothing after it is Basic.
    for (const Case& c : {Case{"basic", Code::Basic}, Case{"shaped", Code::Basic}, Case{"image", Code::Image},
                          Case{"fr_image", Code::Image}, Case{"en-image", Code::Image}, Case{"mask", Code::Image},
                          Case{"Image", Code::Basic}, Case{"fr_", Code::Basic}, Case{"nonsense", Code::Basic},
                          Case{"", Code::Basic}, Case{"scatter_labels", Code::Labelmap},
                          Case{"knowledge_graph", Code::Network}, Case{"pack", Code::Bubble},
                          Case{"force_directed", Code::Context}, Case{"network_glow", Code::Neuron},
                          Case{"phyllotaxis", Code::Cosmos}, Case{"en_stars", Code::Cosmos}}) {
        EXPECT_EQ(wc::WordCloudVariant::from_str(c.word), c.variant) << c.word;
    }
    EXPECT_EQ(wc::WordCloudVariant::default_key(), "basic");
    // Eight entries, as many as the words EveryVariantThroughTheEntry renders. That list is
    // written by hand, so a new variant changes this count and is only drawn there once its word
    // is added.
    EXPECT_EQ(wc::WordCloudVariant::keys_and_aliases().size(), 8u);
}

TEST(WordCloudEntry, ShapeWords) {
    using S = wc::MaskShape;
    struct Case {
        const char* word;
        S shape;
    };
    // Rectangle doubles as the fallback: "unknown" lands there, and so does "Star" for its capital
    // letter, although "celestial" gives Star.
    for (const Case& c : {Case{"rect", S::Rectangle}, Case{"box", S::Rectangle}, Case{"rectangle", S::Rectangle},
                          Case{"unknown", S::Rectangle}, Case{"ball", S::Circle}, Case{"en_heart", S::Heart},
                          Case{"valentine", S::Heart}, Case{"swallow", S::Bird}, Case{"shades", S::Glasses},
                          Case{"kite", S::Diamond}, Case{"celestial", S::Star}, Case{"Star", S::Rectangle}}) {
        EXPECT_EQ(wc::mask_shape_of(c.word), c.shape) << c.word;
    }
}

TEST(WordCloudEntry, RenderInputDefaults) {
    const auto s = spec_of(R"({"words":["a"],"values":[3]})");
    EXPECT_EQ(s.width, 900);
    EXPECT_EQ(s.height, 500);
    EXPECT_EQ(s.min_font, 12);
    EXPECT_EQ(s.max_font, 72);
    EXPECT_EQ(s.sort_order, "none");
    // The request has no "frequencies", so "values" fills them.
    EXPECT_EQ(s.frequencies, std::vector<double>{3});
    EXPECT_FALSE(s.background.has_value());
    EXPECT_EQ(s.shape, wc::MaskShape::Rectangle);
    EXPECT_EQ(s.variant, Code::Basic);

    // Each default on its own; crossed fonts and sizes pass unchanged.
    const auto w = spec_of(R"({"width":600,"min_font":40,"max_font":10,"sort_order":""})");
    EXPECT_EQ(w.width, 600);
    EXPECT_EQ(w.height, 500);
    EXPECT_EQ(w.min_font, 40);
    EXPECT_EQ(w.max_font, 10);
    // An empty string that the request gives is kept; "none" stands in only for a missing key.
    EXPECT_EQ(w.sort_order, "");

    // `labels` never gives words; an empty `frequencies` wins over `values`.
    EXPECT_TRUE(spec_of(R"({"labels":["a"],"values":[1]})").words.empty());
    EXPECT_TRUE(spec_of(R"({"words":["a"],"frequencies":[],"values":[1]})").frequencies.empty());
}

TEST(WordCloudEntry, BackgroundRule) {
    struct Case {
        const char* request;
        std::optional<std::string> background;
    };
    // The presence of "background" decides, not its content: given as "", it still hides
    // "bg_color":"red" and the result is no background at all. "bg_color" counts only when
    // "background" is missing, and an empty string from either key becomes nullopt.
    for (const Case& c : {Case{R"({"background":"black"})", "black"}, Case{R"({"bg_color":"#123456"})", "#123456"},
                          Case{R"({"background":"","bg_color":"red"})", std::nullopt},
                          Case{R"({"background":"navy","bg_color":"red"})", "navy"},
                          Case{R"({"bg_color":""})", std::nullopt}, Case{R"({})", std::nullopt}}) {
        EXPECT_EQ(spec_of(c.request).background, c.background) << c.request;
    }
}

TEST(WordCloudEntry, EveryVariantThroughTheEntry) {
    // One set of fields serves all variants: three words with a point each, two groups and the
    // links 0-1 and 1-2. The outer braces are left off so that each request can put its own
    // "variant" in front.
    const std::string data = R"("words":["alpha","beta","gamma"],"frequencies":[5,3,1],)"
                             R"("points_x":[0,1,2],"points_y":[0,1,2],"category_indices":[0,1,1],)"
                             R"("cluster_labels":["one","two"],"edges_i":[0,1],"edges_j":[1,2])";
    for (const char* word : {"basic", "image", "labelmap", "network", "bubble", "context", "neuron", "cosmos"}) {
        const std::string page =
            tarn::html::page_text(&wc::build, R"({"variant":")" + std::string(word) + "\"," + data + "}");
        EXPECT_NE(page.find("</html>"), std::string::npos) << word;
        EXPECT_NE(page.find("<svg"), std::string::npos) << word;
    }
    // The label map draws its category labels, not the words.
    const std::string map = tarn::html::page_text(&wc::build, R"({"variant":"datamap",)" + data + "}");
    // Three circles for the three points, then two bold texts for the labels "one" and "two".
    EXPECT_EQ(elements(map, "circle").size(), 3u);
    EXPECT_EQ(elements(map, "text", "font-weight=\"700\"").size(), 2u);
}

TEST(WordCloudEntry, NothingToDraw) {
    // The last request has a drawable word and frequency, but its "edges_i" is a string where a
    // list belongs, and that alone leaves the page without words.
    for (const char* request : {R"({})", R"({"labels":["a"],"values":[1]})", R"({"words":["a"]})",
                                R"({"words":["a"],"frequencies":[],"values":[1]})", "not json",
                                R"({"words":["a"],"frequencies":[1],"variant":"cosmos","edges_i":"x"})"}) {
        const std::string page = tarn::html::page_text(&wc::build, request);
        // Word marks carry data-idx, so other text on the page does not count here.
        EXPECT_EQ(elements(page, "text", "data-idx=").size(), 0u) << request;
    }
}

TEST(WordCloudEntry, HostileBackgroundCannotLeaveItsRule) {
    const std::string page = tarn::html::page_text(
        &wc::build, R"({"words":["a"],"frequencies":[1],"background":"red}</style><script>alert(1)</script>"})");
    EXPECT_EQ(page.find("<script>alert(1)"), std::string::npos);
    // The closing brace would end the CSS rule, so it is written as the escape \7d, whose trailing
    // space ends the hex digits. This check also shows that the colour was escaped and not
    // dropped, which the search for the script tag alone could not tell.
    EXPECT_NE(page.find(".tw-bg{fill:red\\7d "), std::string::npos);
}

}  // namespace
