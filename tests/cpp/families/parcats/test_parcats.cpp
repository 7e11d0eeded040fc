// The parallel-categories family: nodes and links from records, the page on
// the flow layout, and the highlight rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/parcats/basic.h"
#include "services/plot/statistical/parcats/build.h"
#include "services/plot/statistical/parcats/common.h"
#include "services/plot/statistical/parcats/variant.h"
#include "support/page_probe.h"

namespace parcats = tarn::parcats;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

// Turns a JSON request into a filled spec in two steps: parse_all splits it into arguments, title
// and options, then fill_spec builds the spec from them. The arguments and title are moved because
// nothing here reads them again.
parcats::ParcatsSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return parcats::fill_spec(std::move(args), std::move(title), opts);
}

// Goes through spec_of, so a page check also covers parsing and filling. Data without a flow comes
// back as an empty string, which NodesAndLinks checks beside prepare.
std::string page_of(std::string_view request, bool highlight = false) {
    return parcats::basic::render_impl(spec_of(request), highlight);
}

// Three records over two axes: x counts 2 and y 1 on the left, p 2 and q 1 on the right, so both
// columns split their height 2:1.
constexpr std::string_view SMALL = R"({"axes":["A","B"],"category_series":[["x","p"],["y","p"],["x","q"]]})";

TEST(ParcatsFlows, NodesAndLinks) {
    // The records combine several edge cases: a short one, one with a surplus fourth entry, a
    // repeat, an empty one, and X beside x. The short record gives y a node but no link; "extra"
    // gets neither.
    const parcats::ParcatsSpec spec = spec_of(
        R"({"axes":["A","B","C"],"category_series":[["x","p","u"],["y","p"],["x","q","u","extra"],["X","p","v"],)"
        R"(["x","p","u"],[],["", "p", "u"]]})");
    const auto flows = parcats::common::prepare(spec);
    // The dereferences below need a result, so a missing one must end the test here. The labels
    // are string views, which own no text; spec stays in scope while they are read.
    ASSERT_TRUE(flows);
    // Axis by axis, in order of first appearance; case counts; "" is a category.
    const std::vector<std::string_view> want{"x", "y", "X", "", "p", "q", "u", "v"};
    EXPECT_EQ(flows->labels, want);
    // Links are ordered by source, then by target, over one index range for all axes. Reading the
    // three lists together, 0 to 4 with count 2 is x-p from the first and fifth records, and 4 to
    // 6 with count 3 is p-u from the first, fifth and last.
    EXPECT_EQ(flows->sources, (std::vector<std::int32_t>{0, 0, 2, 3, 4, 4, 5}));
    EXPECT_EQ(flows->targets, (std::vector<std::int32_t>{4, 5, 4, 4, 6, 7, 6}));
    EXPECT_EQ(flows->counts, (std::vector<double>{2, 1, 1, 1, 3, 1, 1}));

    // Inputs without a flow: no axes, one axis, no records, empty records, records that stop after
    // one category, and a category that is a number.
    for (const std::string request :
         {R"({})", R"({"axes":["A"],"category_series":[["x"]]})", R"({"axes":["A","B"],"category_series":[]})",
          R"({"axes":["A","B"],"category_series":[[],[]]})", R"({"axes":["A","B"],"category_series":[["x"],["y"]]})",
          R"({"axes":["A","B"],"category_series":[["x",1]]})"}) {
        EXPECT_FALSE(parcats::common::prepare(spec_of(request))) << request;
        EXPECT_EQ(page_of(request), "") << request;
    }
}

TEST(ParcatsPage, WorkedExample) {
    const std::string page = page_of(SMALL);
    const auto bars = elements(page, "rect", "rx=\"3\"");
    EXPECT_EQ(column(bars, "x"), (Texts{"10.00", "10.00", "800.00", "800.00"}));
    // The band from 40 to 508 is 468 high; less a gap of 16, three cases share 452, or 150.67
    // each. x has two cases, so it is 301.33 tall and ends at 341.33, and y starts at 357.33.
    EXPECT_EQ(column(bars, "y"), (Texts{"40.00", "357.33", "40.00", "357.33"}));
    EXPECT_EQ(column(bars, "height"), (Texts{"301.33", "150.67", "301.33", "150.67"}));
    EXPECT_EQ(column(bars, "fill"), (Texts{"#636efa", "#ef553b", "#00cc96", "#ab63fa"}));
    EXPECT_EQ(column(bars, "data-idx"), (Texts{"0", "1", "2", "3"}));
    EXPECT_EQ(texts(elements(page, "text", "pointer-events")), (Texts{"x", "y", "p", "q"}));
    const auto ribbons = elements(page, "path", "data-y");
    ASSERT_EQ(ribbons.size(), 3u);
    // x-p holds one case, so its ribbon is 150.67 thick, from 40 to 190.67 at both ends. It spans
    // the inner edges of the bars, 100 to 800, with the control points halfway at 450.
    EXPECT_EQ(ribbons[0]["d"],
              "M100.00,40.00C450.00,40.00 450.00,40.00 800.00,40.00L800.00,190.67C450.00,190.67 450.00,190.67 "
              "100.00,190.67Z");
    // Ribbons stack inside a node: x-q leaves x at 190.67, where x-p ended, and enters q at its
    // top, 357.33.
    EXPECT_EQ(ribbons[1]["d"].substr(0, 14), "M100.00,190.67");
    EXPECT_NE(ribbons[1]["d"].find("800.00,357.33L"), std::string::npos);
    EXPECT_EQ(column(ribbons, "data-y"), Texts(3, "1.00"));
    // A ribbon takes the colour of its source node: two leave x and one leaves y.
    EXPECT_EQ(column(ribbons, "fill"), (Texts{"#636efa", "#636efa", "#ef553b"}));
    EXPECT_EQ(column(ribbons, "fill-opacity"), Texts(3, "0.45"));
    // The root scales to a narrower window by its viewBox; the empty title
    // writes no visible title; the hover list is empty whatever the request
    // says.
    EXPECT_NE(page.find(R"(<svg xmlns="http://www.w3.org/2000/svg" role="group" width="900" height="520" viewBox="0 0 900 520" data-tw-layout="none">)"),
              std::string::npos);
    EXPECT_NE(page.find("<title>Chart</title>"), std::string::npos);
    EXPECT_EQ(count(page, "tw-ttl\">"), 0u);
    EXPECT_NE(page.find("var data=[]"), std::string::npos);
    const std::string with_hover = page_of(
        R"({"axes":["A","B"],"category_series":[["x","p"]],"hover_json":"[{\"title\":\"t\"}]"})");
    EXPECT_NE(with_hover.find("var data=[]"), std::string::npos);
}

TEST(ParcatsPage, HighlightRule) {
    const std::string request =
        R"({"axes":["A","B","C"],"category_series":[["x","p","u"],["x","p","u"],["x","q","v"],["y","q","v"],)"
        R"(["y","p","v"],["z","q","u"],["z","q","v"]]})";
    const auto ribbons = elements(page_of(request, true), "path", "data-y");
    // Links: x-p 2, x-q 1, y-p 1, y-q 1, z-q 2, p-u 2, p-v 1, q-u 1, q-v 3.
    EXPECT_EQ(column(ribbons, "data-y"),
              (Texts{"2.00", "1.00", "1.00", "1.00", "2.00", "2.00", "1.00", "1.00", "3.00"}));
    // The comparison is made within one source: x keeps x-p (2) and fades x-q (1), p keeps p-u, q
    // keeps q-v. The links of y tie at 1 and both stay strong, which a page-wide threshold would
    // not give.
    EXPECT_EQ(column(ribbons, "fill-opacity"),
              (Texts{"0.78", "0.10", "0.78", "0.78", "0.78", "0.78", "0.10", "0.10", "0.78"}));
    EXPECT_EQ(ribbons[0]["stroke"], "#fff");
    EXPECT_FALSE(ribbons[1].has("stroke"));

    // Matching is case-sensitive and accepts an "en_" prefix; "Highlight", "flat" and the empty
    // word resolve to Basic.
    for (const auto& [word, code] : std::vector<std::pair<std::string, parcats::ParcatsVariant::Code>>{
             {"highlight", parcats::ParcatsVariant::Highlight}, {"en_focus_flow", parcats::ParcatsVariant::Highlight},
             {"dominant", parcats::ParcatsVariant::Highlight}, {"flat", parcats::ParcatsVariant::Basic},
             {"Highlight", parcats::ParcatsVariant::Basic}, {"", parcats::ParcatsVariant::Basic}}) {
        EXPECT_EQ(parcats::ParcatsVariant::from_str(word), code) << word;
    }
}

TEST(ParcatsPage, LabelsShortNodesAndPalette) {
    // 15 letters show 14; a cut inside a two-byte character drops it; a node
    // of 13 pixels or less has no label.
    const std::string page = page_of(
        R"({"axes":["A","B"],"category_series":[["abcdefghijklmno","abcdefghijklm\u00e9"],)"
        R"(["<&>","q"]],"palette":[1193046,6636321]})");
    // The accented label is 13 letters plus a two-byte character, 15 bytes in all, so a cut at 14
    // bytes would split that character and 13 letters remain.
    EXPECT_EQ(texts(elements(page, "text", "pointer-events")),
              (Texts{"abcdefghijklmn", "&lt;&amp;&gt;", "abcdefghijklm", "q"}));
    // Palette entries are decimal RGB values: 1193046 is 0x123456. Two colours serve four nodes,
    // so the third node starts the palette again.
    EXPECT_EQ(column(elements(page, "rect", "rx=\"3\""), "fill"), (Texts{"#123456", "#654321", "#123456", "#654321"}));
    const std::string tiny = page_of(R"({"axes":["A","B"],"category_series":[["x","p"]],"height":60})");
    EXPECT_EQ(count(tiny, "pointer-events=\"none\""), 0u);
    // A node that no complete record uses stands in the first column.
    const auto bars = elements(page_of(R"({"axes":["A","B"],"category_series":[["x","p"],["y"],["z"]]})"), "rect",
                               "rx=\"3\"");
    EXPECT_EQ(column(bars, "x"), (Texts{"10.00", "10.00", "10.00", "800.00"}));
}

TEST(ParcatsPage, ManyAxesKeepEveryNodeInsideTheBand) {
    // Axes of six records, each record its own category on every axis: 200
    // axes make 1,200 nodes, whose gaps alone would pass the band's height.
    struct Case {
        int axes;
        // Whether the bars are wide enough to show a label: 8 axes have roughly 110 of the 900
        // pixels each, 40 axes only about 22.
        bool named;
    };
    for (const Case& c : {Case{200, false}, Case{40, false}, Case{8, true}}) {
        std::string request = R"({"axes":[)";
        for (int a = 0; a < c.axes; ++a) request += (a ? ",\"A" : "\"A") + std::to_string(a) + '"';
        request += R"(],"category_series":[)";
        for (int r = 0; r < 6; ++r) {
            request += r ? ",[" : "[";
            for (int a = 0; a < c.axes; ++a) request += (a ? ",\"c" : "\"c") + std::to_string(r) + '"';
            request += ']';
        }
        request += "]}";
        const std::string page = page_of(request);
        const auto bars = elements(page, "rect", "rx=\"3\"");
        // The words c0 to c5 recur on every axis but make separate nodes there, hence six bars per
        // axis.
        ASSERT_EQ(bars.size(), static_cast<std::size_t>(6 * c.axes)) << c.axes;
        for (const auto& bar : bars) {
            const double y = std::stod(bar["y"]), h = std::stod(bar["height"]);
            // Inside the band from 40 to 508, and as tall as its share (not
            // the least height a node is drawn at).
            EXPECT_GE(y, 40) << c.axes;
            // The y and height are printed to two decimals, so their sum can pass the true edge by
            // up to 0.01.
            EXPECT_LE(y + h, 508.01) << c.axes;
            EXPECT_GT(h, 20) << c.axes;
        }
        // Nodes too narrow for a letter name themselves in their tooltips.
        EXPECT_EQ(count(page, "pointer-events=\"none\""), c.named ? bars.size() : 0u) << c.axes;
        EXPECT_EQ(count(page, "data-lbl=\"c"), c.named ? 0u : bars.size()) << c.axes;
    }
}

TEST(ParcatsRequest, DefaultsAndSizes) {
    // Filling does not need drawable data: the defaults are readable here although prepare would
    // refuse a request without records.
    const parcats::ParcatsSpec d = spec_of(R"({"axes":["a","b"]})");
    EXPECT_EQ(d.width, 900);
    EXPECT_EQ(d.height, 520);
    EXPECT_EQ(d.node_width, 90);
    EXPECT_EQ(d.node_padding, 4);
    // Extreme sizes draw without fault.
    for (const std::string size : {R"("width":0,"height":0)", R"("width":-2147483648,"height":2147483647)",
                                   R"("width":2147483647,"height":-2147483648)", R"("width":100,"height":52)"}) {
        const std::string page =
            page_of(R"({"axes":["a","b"],"category_series":[["x","p"],["y","q"]],)" + size + "}");
        // The sizes reach both ends of the 32-bit range, where plain 32-bit arithmetic could
        // overflow, and a height of 52, the sum of the 40 above and 12 below the band at the
        // default height. The links a x-p and y-q must still give two paths.
        EXPECT_EQ(count(page, "<path data-idx"), 2u) << size;
    }
}

}  // namespace
