// The cluster canvas pages and the three cluster chart builders: geometry,
// packed groups, de-duplication, names and colours, escapes, the builders'
// defaults and their post-passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/default/kmeans/kmeans_chart.h"
#include "services/plot/default/scatter/dbscan_chart.h"
#include "services/plot/html/page.h"
#include "services/plot/utils/style_defaults.h"
#include "support/canvas_page_probe.h"

namespace {

using tarn_test::decode_i16;
using tarn_test::quoted_items;
using tarn_test::script_value;
using Values = std::vector<double>;
using Labels = std::vector<std::int32_t>;
using Ints = std::vector<int>;

// The labels need not match the points in number or range, and a page that cannot be drawn comes
// back as an empty string. The fixed arguments leave both axis titles empty, so any drawn title
// text comes from the title parameter.
std::string dbscan_page(const Values& x, const Values& y, const Labels& labels, std::size_t clusters,
                        std::int32_t width = 900, std::int32_t height = 540, std::string_view title = "T") {
    return tarn::scatter::render_dbscan_canvas(title, x, y, labels, clusters, {}, "", "", width, height, false);
}

// GD holds one quoted string per group, and decoding it gives a flat list x0, y0, x1, y1 and so
// on. A group's size is therefore twice its number of points. The pixels count from the plot's top
// left corner, not from the canvas's.
std::vector<Ints> groups_of(const std::string& page) {
    std::vector<Ints> out;
    for (const std::string& g : quoted_items(script_value(page, "GD", ']'))) out.push_back(decode_i16(g));
    return out;
}

// A pixel is the value's share of the range times the plot size: x = 2 is halfway, 0.5 × 654 =
// 327. The y axis is flipped, and its smallest value would land on 456, one row below the plot, so
// it is held at 455. Were the third x left out of the extents, x = 2 would move to the right edge.
TEST(ClusterPage, GeometryAndPixels) {
    // x = [1, 2, 3], y = [4, 5]: two points, extents from all three x values.
    const std::string page = dbscan_page({1, 2, 3}, {4, 5}, {0, 0, 0}, 1);
    EXPECT_EQ(script_value(page, "rX", ','), "2.00");
    EXPECT_EQ(script_value(page, "N"), "2");
    EXPECT_EQ(script_value(page, "pW", ','), "654");
    EXPECT_EQ(script_value(page, "pH", ','), "456");
    // The smallest y on the bottom row (pH − 1), the largest on the top.
    EXPECT_EQ(groups_of(page)[0], (Ints{0, 455, 327, 0}));

    // Equal x values make the range zero. Both points then take column 0 instead of the result of
    // a division by zero, while y still spreads over rows 455 and 0.
    const std::string flat = dbscan_page({7, 7}, {1, 2}, {0, 0}, 1);
    EXPECT_EQ(script_value(flat, "rX", ','), "0.00");
    EXPECT_EQ(script_value(flat, "minX", ','), "7.00");
    EXPECT_EQ(groups_of(flat)[0], (Ints{0, 455, 0, 0}));
}

TEST(ClusterPage, GroupsNamesAndColours) {
    // With two clusters the valid labels are 0 and 1. Label 5 falls outside that range and joins
    // -1 in the noise group, which stands after the clusters.
    const std::string page = dbscan_page({0, 1, 2}, {0, 1, 2}, {-1, 0, 5}, 2);
    EXPECT_EQ(quoted_items(script_value(page, "GN")), (std::vector<std::string>{"Cluster 0", "Cluster 1", "Bruit (Noise)"}));
    const std::vector<Ints> groups = groups_of(page);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].size(), 2u);
    EXPECT_TRUE(groups[1].empty());  // an empty group still has its legend row
    EXPECT_EQ(groups[2].size(), 4u);
    EXPECT_NE(page.find("ctx.fillText(GN[1]||''"), std::string::npos);

    // Noise takes the palette colour that follows the clusters' colours: position 3 after three
    // clusters, position 0 when there are none. Its colour therefore shifts with the cluster
    // count.
    const std::string three = dbscan_page({0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, -1}, 3);
    EXPECT_EQ(quoted_items(script_value(three, "GC")).back(), "#ab63fa");
    const std::string none = dbscan_page({0, 1}, {0, 1}, {-1, -1}, 0);
    EXPECT_EQ(quoted_items(script_value(none, "GC")), std::vector<std::string>{"#636efa"});
    EXPECT_EQ(quoted_items(script_value(none, "GN")), std::vector<std::string>{"Bruit (Noise)"});
    // Points without labels give no page, unlike the call above, where labels of -1 and zero
    // clusters still draw the noise group.
    EXPECT_TRUE(dbscan_page({0, 1}, {0, 1}, {}, 0).empty());
}

TEST(ClusterPage, DuplicatePixelsAbove50000Points) {
    // 60,000 points on 100 distinct pixels: one point per pixel and group.
    for (const std::size_t n : {std::size_t{60'000}, std::size_t{50'000}}) {
        Values x(n), y(n);
        Labels one(n, 0), two(n);
        for (std::size_t i = 0; i < n; ++i) {
            // x repeats every 10 points and y moves on every 10, so any 100 consecutive indices
            // visit the full 10 by 10 grid.
            x[i] = static_cast<double>(i % 10);
            y[i] = static_cast<double>((i / 10) % 10);
            // Labels alternate in blocks of 1,000, which is ten laps of the grid, so both groups
            // cover the same 100 pixels. De-duplicating across groups would leave one of them
            // short of its 200 numbers.
            two[i] = static_cast<std::int32_t>(i % 2000 < 1000);
        }
        // The limit is strict: 50,000 points keep their duplicates and give 100,000 numbers, while
        // 60,000 shrink to 200.
        const std::size_t kept = n > 50'000 ? 100 : n;
        EXPECT_EQ(groups_of(dbscan_page(x, y, one, 1))[0].size(), 2 * kept) << n;
        if (n > 50'000) {
            const std::vector<Ints> split = groups_of(dbscan_page(x, y, two, 2));
            EXPECT_EQ(split[0].size(), 200u);
            EXPECT_EQ(split[1].size(), 200u);
        }
    }
}

TEST(ClusterPage, OddCanvasSizesClampThePixels) {
    // Pixels are stored as signed 16-bit numbers, which end at 32,767, so a billion-pixel canvas
    // would overflow them without a clamp. The value 1e39 is also beyond the largest 32-bit float,
    // about 3.4e38.
    for (const std::int32_t size : {0, -5, 1'000'000'000}) {
        const std::string page = dbscan_page({0, 1e39, -3}, {0, 5, 1}, {0, 0, 0}, 1, size, size);
        // ASSERT leaves the test here, because groups[0] below would read past the end of an empty
        // list.
        ASSERT_FALSE(page.empty()) << size;
        const std::vector<Ints> groups = groups_of(page);
        for (int v : groups[0]) {
            EXPECT_GE(v, 0) << size;
            EXPECT_LE(v, 32'767) << size;
        }
    }
}

TEST(ClusterPage, TextsStayInsideTheScript) {
    const std::string title = "it's a \\ line\nbreak </script><b>";
    const std::string page = dbscan_page({0, 1}, {0, 1}, {0, 0}, 1, 900, 540, title);
    EXPECT_NE(page.find(R"(ctx.fillText('it\'s a \\ line\nbreak \u003c/script>\u003cb>',W/2,22);)"), std::string::npos);
    EXPECT_EQ(page.find("</script><b>"), std::string::npos);
    // An empty title and axis titles draw nothing.
    const std::string plain = dbscan_page({0, 1}, {0, 1}, {0, 0}, 1, 900, 540, "");
    EXPECT_EQ(plain.find("W/2,22"), std::string::npos);
    EXPECT_EQ(plain.find("ctx.rotate(-Math.PI/2)"), std::string::npos);
}

std::string kmeans_page(std::string_view request) { return tarn::html::page_text(&tarn::kmeans::build_kmeans_chart, request); }
std::string dbscan_chart(std::string_view request) { return tarn::html::page_text(&tarn::scatter::build_dbscan_chart, request); }

TEST(KMeansChart, WorkedExample) {
    const std::string page = kmeans_page(R"({"x":[0,0.1,5,5.1],"y":[0,0.1,5,5],"k":2})");
    // Names count from 1 here, while the DBSCAN canvas page counts from 0.
    EXPECT_EQ(quoted_items(script_value(page, "GN", ']')), (std::vector<std::string>{"Cluster 1", "Cluster 2"}));
    // The inertia is 0.015: 2 × 0.0025 for the pair near 5 and 4 × 0.0025 for the pair near 0. The
    // page shows it as 0.
    EXPECT_NE(page.find("ctx.fillText('inertia: 0',pL+4,pT+pH-8);"), std::string::npos);
    // The two points near (5, 5) are group 0; its centre cross sits there.
    const std::vector<Ints> groups = groups_of(page);
    // 5 / 5.1 × 754 = 739.2 gives column 739, and 5.1 would give 754, so it is held at the last
    // column, 753.
    EXPECT_EQ(groups[0], (Ints{739, 0, 753, 0}));
    // The centres lie at x = 5.05 and 0.05. The second is 7.4 pixels into the plot yet listed as
    // 63, so CPX includes the left margin, unlike GD.
    EXPECT_EQ(script_value(page, "CPX", ']'), "[802,63");
    // Default size 1000 x 580: legend circles at x = 828, click boxes 822 to 972.
    EXPECT_EQ(script_value(page, "pW", ','), "754");
    EXPECT_EQ(script_value(page, "pH", ','), "496");
    EXPECT_NE(page.find("ctx.arc(828,50,6,0,2*Math.PI)"), std::string::npos);
    // The box starts at the circle's left edge, 828 - 6 = 822, and is 150 wide. Circle and box
    // must move together or clicks miss the legend row.
    EXPECT_NE(page.find("if(mx>=822&&mx<=972&&"), std::string::npos);
    EXPECT_EQ(page.find("<svg"), std::string::npos);
    EXPECT_EQ(page.find("data-tw=\""), std::string::npos);
}

TEST(KMeansChart, RequestsAndDefaults) {
    struct Case {
        const char* request;
        bool empty;
        std::size_t groups;
    };
    // k = 10 on three points is cut to three clusters, and three pairs without a k also end up as
    // three.
    const Case cases[] = {
        {R"({"x":[0,1,2],"y":[0,1,2],"k":0})", true, 0},
        {R"({"y":[0,1,2]})", true, 0},
        {"not json", true, 0},
        {R"({"x":[0,1,2],"y":[5,6,7],"k":10})", false, 3},
        {R"({"x":[0,1,2,3,4],"y":[5,6,7]})", false, 3},
    };
    for (const Case& c : cases) {
        const std::string page = kmeans_page(c.request);
        EXPECT_EQ(page.empty(), c.empty) << c.request;
        if (!c.empty) EXPECT_EQ(quoted_items(script_value(page, "GN", ']')).size(), c.groups) << c.request;
    }
    const std::string five = kmeans_page(R"({"x":[0,1,2,3,4],"y":[5,6,7]})");
    std::size_t points = 0;
    for (const Ints& g : groups_of(five)) points += g.size() / 2;
    EXPECT_EQ(points, 3u);
}

TEST(ClusterCharts, GridLinesAndBackground) {
    // This default is shared by the whole process, so it is set before the pages are built. A
    // request's false does not override a default of true.
    tarn::utils::GLOBAL_GRID = true;
    EXPECT_EQ(script_value(kmeans_page(R"({"x":[0,1],"y":[0,1],"gridlines":false})"), "GL"), "1");
    EXPECT_EQ(script_value(dbscan_chart(R"({"x":[0,1],"y":[0,1],"gridlines":false})"), "GL"), "1");
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_EQ(script_value(kmeans_page(R"({"x":[0,1],"y":[0,1]})"), "GL"), "0");
    // A background key that is present but empty still wins over bg_color, so red appears once
    // that key is gone.
    for (auto build : {&kmeans_page, &dbscan_chart}) {
        // "red" is the page colour #e63946.
        EXPECT_EQ(build(R"({"x":[0,1],"y":[0,1],"background":"","bg_color":"red"})").find("#e63946"), std::string::npos);
        EXPECT_NE(build(R"({"x":[0,1],"y":[0,1],"bg_color":"red"})").find("#e63946"), std::string::npos);
    }
}

TEST(DbscanChart, CaptionAndClustering) {
    struct Case {
        const char* request;
        const char* title;  // the page title: the caption
        std::size_t groups;
    };
    // The noise group is listed even when it holds no points, so two clusters give 3 names and
    // none give 1. A null title marks a request that must give no page, such as an eps of zero or
    // below.
    const Case cases[] = {
        {R"({"x":[0,0.1,0.2,5,5.1],"y":[0,0.1,0,5,5],"min_samples":2})",
         " \u2014 2 clusters, 0 pts bruit (5 total)", 3},
        {R"({"title":"T","x":[1,2,3],"y":[1,2]})", "T \u2014 0 clusters, 2 pts bruit (2 total)", 1},
        // Clustering sees (0, 0) and (1, 1): two clusters, though the page keeps 0 and 1000.
        {R"({"x":[0,1000],"y":[0,1],"normalize":true,"eps":0.1,"min_samples":1})",
         " \u2014 2 clusters, 0 pts bruit (2 total)", 3},
        {R"({"x":[0,1],"y":[0,1],"eps":0})", nullptr, 0},
        {R"({"x":[0,1],"y":[0,1],"eps":-1})", nullptr, 0},
        {"{}", nullptr, 0},
    };
    for (const Case& c : cases) {
        const std::string page = dbscan_chart(c.request);
        if (!c.title) {
            EXPECT_TRUE(page.empty()) << c.request;
            continue;
        }
        EXPECT_NE(page.find(std::string("<title>") + c.title + "</title>"), std::string::npos) << c.request;
        EXPECT_EQ(quoted_items(script_value(page, "GN")).size(), c.groups) << c.request;
    }
    const std::string wide = dbscan_chart(R"({"x":[0,1000],"y":[0,1],"normalize":true,"eps":0.1,"min_samples":1})");
    // A range of 1.00 here would mean that the scaled copy made for clustering had reached the
    // axes.
    EXPECT_EQ(script_value(wide, "rX", ','), "1000.00");
}

TEST(KMeansChart, MiniBatchAbove100000Points) {
    // 100,000 points take the driver and 100,001 the mini-batch path: both
    // find the two spots (the first half at 0, the rest at 9).
    for (const std::size_t n : {std::size_t{100'000}, std::size_t{100'001}}) {
        // Both lists grow in one loop, so they stay equally long. For 100,001 points, n / 2 gives
        // 50,000 zeros and 50,001 nines.
        std::string request = R"({"k":2,"max_iter":5,"x":[)";
        std::string ys = R"(],"y":[)";
        for (std::size_t i = 0; i < n; ++i) {
            request += i == 0 ? "" : ",";
            request += i < n / 2 ? "0" : "9";
            ys += i == 0 ? "0" : ",0";
        }
        request += ys + "]}";
        const std::string page = kmeans_page(request);
        // The points lie exactly on the two spots, so a centre just 1 away from its spot would
        // already add about 50,000.
        EXPECT_NE(page.find("ctx.fillText('inertia: 0',"), std::string::npos) << n;
        const std::vector<Ints> groups = groups_of(page);
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_EQ(groups[0].size(), 2u) << n;  // one pixel per group after de-duplication
        EXPECT_EQ(groups[1].size(), 2u) << n;
    }
}

TEST(Dbscan3dChart, ClassesNamesAndDefaults) {
    const auto page = [](std::string_view request) {
        return tarn::html::page_text(&tarn::scatter::build_dbscan_chart_3d, request);
    };
    // A request without z gives no page.
    EXPECT_TRUE(page(R"({"x":[0,1],"y":[0,1]})").empty());
    // Three triples with steps of 0.1 lie 4.8 apart, and 30 and 40 stand alone. With two points
    // enough for a cluster, that makes three clusters and two noise points.
    const std::string p = page(
        R"({"x":[0,0.1,0.2,5,5.1,5.2,10,10.1,10.2,30,40],"y":[0,0,0,0,0,0,0,0,0,0,0],"z":[0,0,0,0,0,0,0,0,0,0,0],)"
        R"("min_samples":2})");
    ASSERT_FALSE(p.empty());
    EXPECT_NE(p.find("var CL=['Cluster 1','Cluster 2','Cluster 3','Noise'];"), std::string::npos);
    // Both points belong to the one cluster, yet Noise still closes the class list.
    const std::string clean = page(R"({"x":[0,0.1],"y":[0,0],"z":[0,0],"min_samples":2})");
    EXPECT_NE(clean.find("var CL=['Cluster 1','Noise'];"), std::string::npos);
}

}  // namespace
