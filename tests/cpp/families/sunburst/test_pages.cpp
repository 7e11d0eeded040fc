// The sunburst pages: the static variants' rings, paints and centres, and the
// zoomable page's node arrays and script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/sunburst/render_sunburst_html.h"
#include "services/plot/statistical/sunburst/zoomable.h"
#include "support/page_probe.h"

namespace sunburst = tarn::sunburst;
using tarn::sunburst::SunburstSpec;
using tarn::sunburst::SunburstVariant;
using Strings = std::vector<std::string>;

namespace {

// Root's 0 is replaced by the sum of its children, 40 + 30 = 70, which is the total the
// percentages refer to.
SunburstSpec tree(SunburstVariant::Code variant) {
    SunburstSpec s;
    s.labels = {"Root", "A", "B", "A1", "A2", "B1", "B2"};
    s.parents = {"", "Root", "Root", "A", "A", "B", "B"};
    s.values = {0, 40, 30, 20, 20, 15, 15};
    s.variant = variant;
    return s;
}

std::vector<tarn_test::Element> slices(const std::string& page) {
    return tarn_test::elements(page, "path", "data-idx=");
}

TEST(SunburstStatic, BasicRingsAndCentre) {
    std::string page;
    sunburst::render_sunburst_html(page, tree(SunburstVariant::Basic));
    const auto paths = slices(page);
    ASSERT_EQ(paths.size(), 7u);
    EXPECT_EQ(tarn_test::column(paths, "opacity"), (Strings{"0.92", "0.76", "0.76", "0.66", "0.66", "0.66", "0.66"}));
    // The hole has radius 63 and a ring is 86 wide. Slices stop 1 px short of the ring's outer
    // edge: 63 + 86 - 1 = 148, then 234 and 320. A1's share is 20 / 70 = 28.57%.
    EXPECT_NE(paths[0]["d"].find("A 148 148"), std::string::npos);
    EXPECT_NE(paths[1]["d"].find("A 234 234"), std::string::npos);
    EXPECT_NE(paths[3]["d"].find("A 320 320"), std::string::npos);
    EXPECT_EQ(paths[3]["data-kv-pct"], "28.57%");
    EXPECT_EQ(tarn_test::elements(page, "circle").at(0)["r"], "62");
}

TEST(SunburstStatic, DonutCentreAndTotals) {
    std::string page;
    sunburst::render_sunburst_html(page, tree(SunburstVariant::Donut));
    EXPECT_NE(slices(page)[0]["d"].find("A 199 199"), std::string::npos);
    const auto texts = tarn_test::texts(tarn_test::elements(page, "text", R"(font-family="-apple-system)"));
    EXPECT_EQ(texts, (Strings{"TOTAL", "70.00"}));
    // The unit is picked before rounding: 999.999 is below 1000, so it gets no k, and its two
    // decimals then round it up to 1000.00.
    for (const auto& [value, shown] :
         std::vector<std::pair<double, std::string>>{{1234, "1.23k"}, {2'500'000, "2.50M"}, {999.999, "1000.00"}}) {
        SunburstSpec s = tree(SunburstVariant::Donut);
        s.labels = {"x"};
        s.parents = {""};
        s.values = {value};
        sunburst::render_sunburst_html(page, s);
        EXPECT_EQ(tarn_test::elements(page, "text", R"(font-size="15" font-weight="700" fill="#1a202c")").at(0).text,
                  shown);
    }
}

TEST(SunburstStatic, VariantPaints) {
    std::string page;
    sunburst::render_sunburst_html(page, tree(SunburstVariant::DepthFade));
    EXPECT_EQ(tarn_test::column(slices(page), "opacity"),
              (Strings{"1.00", "0.82", "0.82", "0.64", "0.64", "0.64", "0.64"}));
    const auto labels = tarn_test::elements(page, "text", "pointer-events");
    // White reads 4.08 : 1 on the centre's indigo: the fill rule's dark ink.
    EXPECT_EQ(labels.at(0)["fill"], "#0d1218");
    EXPECT_EQ(labels.at(1)["fill"], "#1f2937");
    sunburst::render_sunburst_html(page, tree(SunburstVariant::Outlined));
    EXPECT_EQ(tarn_test::column(slices(page), "stroke-width"),
              (Strings{"3", "2.4", "2.4", "1.8", "1.8", "1.8", "1.8"}));
    sunburst::render_sunburst_html(page, tree(SunburstVariant::Mono));
    EXPECT_EQ(tarn_test::column(slices(page), "opacity")[2], "0.79");
    SunburstSpec thin = tree(SunburstVariant::Gapped);
    thin.values = {0, 1000, 5, 1, 1, 1, 1};  // B spans 5/1005 of the turn, about 0.031 radians
    sunburst::render_sunburst_html(page, thin);
    // A1 and A2 are worth 1 against A's 1000 and still appear: siblings divide their parent's
    // whole span by their own sum, so they get half of A each. B1 and B2 would get half of B,
    // narrower still, and go with it.
    EXPECT_EQ(tarn_test::column(slices(page), "data-lbl"), (Strings{"Root", "A", "A1", "A2"}));
    thin.variant = SunburstVariant::Basic;
    sunburst::render_sunburst_html(page, thin);
    EXPECT_EQ(slices(page).size(), 7u);
}

TEST(SunburstStatic, NoHierarchyNoPage) {
    // One parent for seven labels is no hierarchy. The render must clear the stale text and leave
    // the id counter alone, so an empty result uses up no id.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    SunburstSpec s = tree(SunburstVariant::Zoomable);
    s.parents = {"x"};
    std::string page = "stale";
    sunburst::render_sunburst_html(page, s);
    EXPECT_EQ(page, "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

TEST(SunburstZoomable, WorkedExampleArrays) {
    const SunburstSpec s = tree(SunburstVariant::Zoomable);
    const auto p = sunburst::common::prepare_with_hole(s, 0.09);
    const auto a = sunburst::zoomable::node_arrays(s, *p);
    // Angles start at the top, -pi/2. A takes 4/7 of the turn, about 3.5904, so it ends at 2.0196,
    // where B begins.
    EXPECT_TRUE(a.x0.starts_with("[-1.57080,-1.57080,2.01960,"));
    EXPECT_TRUE(a.x1.starts_with("[4.71239,2.01960,"));
    EXPECT_EQ(a.y, "[0,1,1,2,2,2,2]");
    EXPECT_EQ(a.hc, "[1,1,1,0,0,0,0]");
    // The outer ring takes the branch colour at 0.78 per channel: fa, which is 250, becomes 195,
    // or c3. The ink array below holds indexes into inks, one per node.
    EXPECT_EQ(a.col, R"(["#636efa","#636efa","#636efa","#4d55c3","#4d55c3","#4d55c3","#4d55c3"])");
    // The labels' see-through white reads on neither colour at 0.88 over the
    // white picture: the darker one takes it whole (4.77 : 1), the first a
    // dark ink.
    EXPECT_EQ(a.inks, R"(["#1c2431","#ffffff"])");
    EXPECT_EQ(a.ink, "[0,0,0,1,1,1,1]");
    const std::string script = sunburst::zoomable::fill_script(*p, a);
    EXPECT_NE(script.find("var HOLE=63,RW=86,CX=350,CY=350,RMAX=322;"), std::string::npos);
    // It reads no page global but the picture kit, whose writer turns its names.
    std::string rest = script;
    // The 16 characters erased are the kit's name itself. A double underscore left after that
    // would be another global or a placeholder not filled in.
    for (std::size_t at = rest.find("window.__twKit__"); at != std::string::npos; at = rest.find("window.__twKit__"))
        rest.erase(at, 16);
    EXPECT_EQ(rest.find("__"), std::string::npos);
}

TEST(SunburstZoomable, LabelLiteralsCannotEndTheScript) {
    std::string lit;
    // A script element ends at its closing tag even inside a string, so the less-than sign is
    // written as an escape. Control characters are escaped too, since a raw line break would cut
    // the literal short.
    sunburst::zoomable::push_label_literal(lit, "a\"b\\c\nd</script>\x01");
    EXPECT_EQ(lit, R"("a\"b\\c\u000ad\u003c/script>\u0001")");
    // A label spelling a placeholder stays as written: the template is filled in one pass.
    SunburstSpec s = tree(SunburstVariant::Zoomable);
    // Replacing placeholders one after another could turn this label into the array meant for the
    // placeholder.
    s.labels[3] = "__HC__";
    const auto p = sunburst::common::prepare_with_hole(s, 0.09);
    const std::string script = sunburst::zoomable::fill_script(*p, sunburst::zoomable::node_arrays(s, *p));
    EXPECT_NE(script.find(R"("__HC__")"), std::string::npos);
}

TEST(SunburstZoomable, NarrowNodesLeftOut) {
    SunburstSpec s = tree(SunburstVariant::Zoomable);
    // B holds 1e-6 beside A's 1e9, about 1e-15 of the turn, so B and its children drop out of the
    // arrays. A1 and A2 halve A's span and stay.
    s.values = {0, 1e9, 1e-6, 1, 1, 1e-6, 1e-6};
    const auto p = sunburst::common::prepare_with_hole(s, 0.09);
    EXPECT_EQ(sunburst::zoomable::node_arrays(s, *p).y, "[0,1,2,2]");
}

}  // namespace
