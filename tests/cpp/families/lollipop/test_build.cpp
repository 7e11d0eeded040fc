// The lollipop entry: variant words, the render input, down-sampling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/lollipop/build.h"
#include "services/plot/utils/style_defaults.h"
#include "support/page_probe.h"

namespace lollipop = tarn::lollipop;
using Code = lollipop::LollipopVariant::Code;

namespace {

// Stops after the spec is filled and draws nothing, so the tests below can check the fields
// themselves. The arguments and the title are moved out of the parse result, while the options are
// passed on unmoved.
lollipop::LollipopSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return lollipop::fill_spec(std::move(args), std::move(title), opts);
}

// A language prefix such as fr_ or en- is dropped before the word is looked up, but prefix and
// word are case-sensitive, so Fr_cleveland falls back to Basic. The orientation is read without
// regard to case and counts only when no variant is given: hbar beside basic stays Basic. Words
// are matched whole, since radial_diverging leads to Duel although radial alone means Circular.
TEST(LollipopBuild, VariantFromWordAndOrientation) {
    struct Case {
        std::string request;  // the options beside the data
        Code variant;
    };
    const Case cases[] = {
        {"", Code::Basic},
        {R"("variant":"fr_cleveland")", Code::Cleveland},
        {R"("variant":"en-div")", Code::Diverging},
        {R"("variant":"h")", Code::Cleveland},
        {R"("variant":"en_h")", Code::Cleveland},
        {R"("variant":"Fr_cleveland")", Code::Basic},
        {R"("variant":"fr_Cleveland")", Code::Basic},
        {R"("variant":"fr_")", Code::Basic},
        {R"("variant":"radial_diverging")", Code::Duel},
        {R"("variant":"radial")", Code::Circular},
        {R"("variant":"season")", Code::Office},
        {R"("variant":"threshold_color")", Code::ConditionalColor},
        {R"("variant":"arrow")", Code::Trend},
        {R"("variant":"diamond")", Code::Custom},
        {R"("variant":"versus")", Code::Duel},
        {R"("variant":"nothing")", Code::Basic},
        {R"("orientation":"hBaR")", Code::Cleveland},
        {R"("orientation":"HORIZONTAL")", Code::Cleveland},
        {R"("orientation":"hbar","variant":"basic")", Code::Basic},
        {R"("orientation":"vertical")", Code::Basic},
    };
    for (const Case& c : cases) {
        // The requests carry no data at all; the variant is settled without labels or values.
        const std::string request = "{" + c.request + "}";
        EXPECT_EQ(spec_of(request).variant, c.variant) << request;
    }
}

TEST(LollipopBuild, RenderInputDefaultsAndOptions) {
    const auto plain = spec_of(R"({"labels":["a"],"values":[1]})");
    EXPECT_EQ(plain.width, 900);
    EXPECT_EQ(plain.height, 480);
    EXPECT_EQ(plain.sort_order, "none");
    EXPECT_EQ(plain.color, 0u);
    EXPECT_FALSE(plain.gridlines);
    EXPECT_FALSE(plain.show_values);
    const auto given = spec_of(
        R"({"labels":["a"],"values":[1],"width":-2147483648,"height":2147483647,"color_hex":16711680,)"
        R"("sort_order":"desc","y_label":"y","show_values":true,"gridlines":true,"palette":[1,2]})");
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
    // direct literal.
    EXPECT_EQ(given.width, -2147483647 - 1);
    EXPECT_EQ(given.height, 2147483647);
    EXPECT_EQ(given.color, 0xff0000u);
    EXPECT_EQ(given.sort_order, "desc");
    EXPECT_EQ(given.y_label, "y");
    EXPECT_TRUE(given.show_values);
    EXPECT_TRUE(given.gridlines);
    EXPECT_EQ(given.palette, (std::vector<std::uint32_t>{1, 2}));
    // A thread default that is on is not switched off by the request.
    tarn::utils::GLOBAL_GRID = true;
    EXPECT_TRUE(spec_of(R"({"gridlines":false})").gridlines);
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_FALSE(spec_of(R"({"gridlines":false})").gridlines);
}

// Leaves the JSON object open so that a test can append options and the closing brace. Each value
// follows from its index as i * 37 % 101, which lets a test recompute it from the label. Values
// and labels have separate counts, so the lists can differ in length.
std::string numbers(std::size_t n, std::size_t labels) {
    std::string r = R"({"values":[)";
    for (std::size_t i = 0; i < n; ++i) r += (i ? "," : "") + std::to_string((i * 37) % 101);
    r += R"(],"labels":[)";
    for (std::size_t i = 0; i < labels; ++i) r += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    return r + "]";
}

// Limits of 0, 1 and 2 leave the data alone; 3 is the smallest limit here that reduces it, from 50
// marks to 3. A limit equal to or above the mark count changes nothing. Each list is reduced by
// its own length: with 1000 values and 5 labels the values drop to 10 and the labels stay at 5.
TEST(LollipopBuild, DownSampling) {
    struct Case {
        std::string extra;
        std::size_t values, labels;
        std::size_t kept_values, kept_labels;
    };
    const Case cases[] = {
        {R"(,"max_points":0)", 1000, 1000, 1000, 1000},
        {R"(,"max_points":1000)", 1000, 1000, 1000, 1000},
        {R"(,"max_points":18446744073709551615)", 50, 50, 50, 50},
        {R"(,"max_points":1)", 50, 50, 50, 50},
        {R"(,"max_points":2)", 50, 50, 50, 50},
        {R"(,"max_points":3)", 50, 50, 3, 3},
        {R"(,"max_points":10)", 1000, 1000, 10, 10},
        {R"(,"max_points":10)", 1000, 5, 10, 5},
    };
    for (const Case& c : cases) {
        const std::string request = numbers(c.values, c.labels) + c.extra + "}";
        const auto s = spec_of(request);
        EXPECT_EQ(s.values.size(), c.kept_values) << request;
        EXPECT_EQ(s.labels.size(), c.kept_labels) << request;
    }
    // Each kept mark keeps its own label, the first and the last among them.
    const auto s = spec_of(numbers(1000, 1000) + R"(,"max_points":10,"color_groups":["g"]})");
    ASSERT_EQ(s.labels.size(), 10u);
    EXPECT_EQ(s.labels.front(), "0");
    EXPECT_EQ(s.labels.back(), "999");
    for (std::size_t i = 0; i < s.labels.size(); ++i) {
        // The label is the original index, so the value can be worked out again: label 999 must go
        // with 999 * 37 % 101 = 98. A value list thinned at other positions than the labels would
        // fail here.
        EXPECT_EQ(s.values[i], static_cast<double>((std::stoul(s.labels[i]) * 37) % 101));
    }
    EXPECT_EQ(s.groups, std::vector<std::string>{"g"});  // too short to be reduced
}

// Goes through the page helper with the build function as its entry, not through the spec. The
// four requests fail in different ways: text that is no JSON, no data, labels that are empty, and
// values that are missing. In each case a page without a drawing is expected, not an exception.
TEST(LollipopBuild, EntryAnswersEveryRequest) {
    // Unreadable or empty requests give the post-passed empty page; a request
    // with marks gives a chart page.
    for (const char* request : {"not json", "{}", R"({"labels":[],"values":[1]})", R"({"labels":["a"]})"}) {
        const std::string page = tarn::html::page_text(&lollipop::build, request);
        EXPECT_EQ(page.find("<svg"), std::string::npos) << request;
    }
    const std::string page = tarn::html::page_text(&lollipop::build, R"({"labels":["a"],"values":[1]})");
    EXPECT_NE(page.find("data-lbl=\"a\""), std::string::npos);
    EXPECT_NE(page.find("max-width:100%"), std::string::npos);
}

}  // namespace
