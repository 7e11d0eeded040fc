// The family entry: request to render input, variant and theme resolution,
// the choice of renderer and post-pass, and bad requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/histogram/hist_page_probe.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/histogram/build.h"
#include "services/plot/statistical/histogram/deluxe.h"
#include "services/plot/utils/style_defaults.h"

namespace hist = tarn::histogram;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::marks;
using tarn_test::texts;
using tarn_test::without_ids;
using Strings = std::vector<std::string>;
using Variant = hist::HistogramVariant;

namespace {

// Runs JSON request text through the histogram family at two depths. spec_of() stops after parsing
// and fill_spec, so variant, colour and option rules can be read straight from the spec; page_text
// with hist::build goes on to the finished page, where only the markup shows which renderer ran.
// The grid default is state outside the request that changes what a request yields, and page ids
// differ between renders, so whole pages are compared only after without_ids.
hist::HistogramSpec spec_of(const std::string& request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return hist::fill_spec(std::move(args), std::move(title), opts);
}

// The tail is pasted inside the object right after the values, so it begins with a comma, or is
// empty to test a request without a variant.
struct VariantCase {
    std::string request_tail;
    Variant::Code want;
};

class HistVariantResolution : public ::testing::TestWithParam<VariantCase> {};

TEST_P(HistVariantResolution, NameAndOrientation) {
    EXPECT_EQ(spec_of("{\"values\":[1]" + GetParam().request_tail + "}").variant, GetParam().want);
}

// A leading fr_ or en- is dropped before the name is looked up, so fr_cdf is read as cdf, and fr_
// alone leaves no name and gives Basic. Orientation matters only when the name comes out as Basic:
// vertical or an unknown name with h turns Horizontal, while normalized with h stays Normalized.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistVariantResolution,
    ::testing::Values(VariantCase{"", Variant::Basic}, VariantCase{R"(,"variant":"fr_cdf")", Variant::Cumulative},
                      VariantCase{R"(,"variant":"fr_")", Variant::Basic},
                      VariantCase{R"(,"variant":"en-h")", Variant::Horizontal},
                      VariantCase{R"(,"variant":"Basic")", Variant::Basic},
                      VariantCase{R"(,"variant":"pdf")", Variant::Normalized},
                      VariantCase{R"(,"variant":"stack_by")", Variant::Stacked},
                      VariantCase{R"(,"variant":"ab")", Variant::Overlay},
                      VariantCase{R"(,"variant":"stair")", Variant::Step},
                      VariantCase{R"(,"variant":"vertical","orientation":"horizontal")", Variant::Horizontal},
                      VariantCase{R"(,"variant":"nonsense","orientation":"h")", Variant::Horizontal},
                      VariantCase{R"(,"variant":"normalized","orientation":"h")", Variant::Normalized}));

TEST(HistFillSpec, DefaultsAndOptions) {
    const hist::HistogramSpec d = spec_of("{}");
    EXPECT_EQ(d.width, 860);
    EXPECT_EQ(d.height, 380);
    EXPECT_EQ(d.gap, 2);
    EXPECT_EQ(d.color, 0x636efau);
    EXPECT_EQ(d.overlay_color, 0xf43f5eu);
    EXPECT_EQ(d.orientation, 'v');
    EXPECT_EQ(d.sort_order, "none");
    EXPECT_FALSE(d.overlay.has_value());

    // A colour of 0 counts as not given, so the first palette entry is used; 1193046 is 0x123456.
    // Any other colour, such as 255, beats the palette.
    EXPECT_EQ(spec_of(R"({"color_hex":0,"palette":[1193046]})").color, 0x123456u);
    EXPECT_EQ(spec_of(R"({"color_hex":255,"palette":[1193046]})").color, 0xffu);
    // An empty second series is the same as none, so it cannot turn a basic request into an
    // overlay.
    EXPECT_EQ(spec_of(R"({"overlay":[]})").overlay, std::nullopt);
    // The negative count wraps to the largest unsigned 64-bit value here. The limit is applied
    // later, when the bins are computed.
    EXPECT_EQ(spec_of(R"({"bins":-1})").bins, ~std::uint64_t{0});

    // Names are taken as a pair: a single one sets neither label, and those after the second are
    // ignored.
    const hist::HistogramSpec one = spec_of(R"({"series_names":["a"]})");
    EXPECT_FALSE(one.label_a.has_value());
    const hist::HistogramSpec three = spec_of(R"({"series_names":["a","b","c"]})");
    EXPECT_EQ(three.label_a, "a");
    EXPECT_EQ(three.label_b, "b");
    // The orientation is stored even when the variant makes no use of it in choosing the renderer.
    EXPECT_EQ(spec_of(R"({"orientation":"barh","variant":"step"})").orientation, 'h');
}

TEST(HistFillSpec, AThreadGridDefaultThatIsOnWins) {
    // The two settings combine as a logical or, so a request can switch the grid on but not off.
    tarn::utils::GLOBAL_GRID = true;
    EXPECT_TRUE(spec_of(R"({"gridlines":false})").gridlines);
    // This also restores the state for tests that run later in the same process. EXPECT does not
    // leave the test on failure, so the line is reached either way.
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_FALSE(spec_of(R"({"gridlines":false})").gridlines);
    EXPECT_TRUE(spec_of(R"({"gridlines":true})").gridlines);
}

TEST(HistDispatch, ThemeVariantAndSecondSeries) {
    const std::string values = R"("values":[1,2,2,3,3,3,4])";
    // The deluxe theme draws every variant as one vertical histogram of the values.
    const std::string deluxe_basic =
        without_ids(tarn::html::page_text(&hist::build, "{" + values + R"(,"theme":"dark"})"));
    for (const char* v : {"horizontal", "stacked", "overlay", "step"}) {
        // The spec is rendered directly here, with groups and a second series both set, so each
        // variant has the data that would otherwise bring up a legend.
        hist::HistogramSpec s = spec_of("{" + values + R"(,"theme":"dark","variant":")" + v +
                                        R"(","color_groups":["a","b"],"overlay":[9]})");
        std::string page;
        hist::render_histogram_html(page, s);
        EXPECT_NE(page.find("url(#dlxhg0)"), std::string::npos) << v;
        EXPECT_EQ(elements(page, "g", "data-legend=").size(), 0u) << v;
    }
    EXPECT_NE(deluxe_basic.find("id=\"dlxhf\""), std::string::npos);

    // A basic request with a second series is an overlay; lying down, it is a
    // horizontal histogram and the second series is left out.
    const std::string with_overlay = tarn::html::page_text(&hist::build, "{" + values + R"(,"overlay":[9,9]})");
    // No series names were given, so the legend falls back to A and B.
    EXPECT_EQ(column(elements(with_overlay, "g", "data-legend="), "aria-label"), (Strings{"A", "B"}));
    const std::string lying =
        tarn::html::page_text(&hist::build, "{" + values + R"(,"overlay":[9,9],"orientation":"h"})");
    EXPECT_TRUE(elements(lying, "g", "data-legend=").empty());
    // Lying bars start at x 78, not at the 52 of the upright frame, which shows that the
    // horizontal renderer drew the page.
    EXPECT_EQ(marks(lying)[0]["x"], "78");
}

TEST(HistBuild, BadRequestsRenderTheDefaults) {
    const std::string empty = tarn::html::page_text(&hist::build, "{}");
    // One bad field discards the whole request: with bins as text, the valid values 1 and 2 are
    // dropped too. A repeated key is rejected in the same way.
    for (const char* request : {"{", "[1,2]", R"({"values":"abc"})", R"({"values":[1,2],"bins":"x"})", "",
                                R"({"values":[1],"values":[2]})"}) {
        EXPECT_EQ(without_ids(tarn::html::page_text(&hist::build, request)), without_ids(empty)) << request;
    }
    // Every bad value the request can hold still gives a page of bounded size.
    for (const char* request :
         {R"({"values":[1e308,-1e308]})", R"({"values":[NaN,Infinity]})", R"({"values":[5,5,5],"bins":2147483647})",
          R"({"values":[1,2],"gap":-2147483648,"stroke_width":1e300,"variant":"step"})",
          R"({"values":[1,2],"width":2147483647,"height":-2147483648})",
          R"({"values":[1,2],"overlay":[1e300,-1e300,NaN],"variant":"overlay"})",
          R"({"values":[1,2],"hover_json":"{\"a\":1}"})", R"({"values":[1,2],"hover_json":"not json"})"}) {
        const std::string page = tarn::html::page_text(&hist::build, request);
        EXPECT_LT(page.size(), std::size_t{400'000}) << request;
    }
}

TEST(HistBuild, HoverSlotsFromTheRequest) {
    // The hover data is JSON inside a JSON string, hence the escaped quotes. The text searched for
    // stops before the closing brace, so the slot may carry further fields.
    const std::string page = tarn::html::page_text(
        &hist::build, R"({"values":[1,2,3],"hover_json":"[{\"title\":\"first bin\"}]","variant":"step"})");
    EXPECT_NE(page.find("var data=[{\"title\":\"first bin\""), std::string::npos);
}

}  // namespace
