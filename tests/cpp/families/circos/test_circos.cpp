// The circos page: the render input, the model (clusters, angles, ages, ratios,
// ranks, degrees, radii), the colour ramps, the hover records and the page's
// rings, tracks and key panel.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/circos/basic.h"
#include "services/plot/statistical/circos/build.h"
#include "services/plot/statistical/circos/model.h"
#include "support/page_probe.h"

namespace circos = tarn::circos;
using tarn_test::column;
using tarn_test::elements;

namespace {

constexpr double PI = std::numbers::pi;

circos::CircosSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return circos::fill_spec(std::move(args), std::move(title), opts);
}

std::string kv(const tarn::hover::HoverSlot& slot, std::size_t row) { return slot.kv.at(row).second; }

TEST(CircosBuild, SeriesPairing) {
    struct Case {
        std::string request;
        std::vector<std::string> names;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"series":[[1],[2],[3]]})", {"", "", ""}},
             {R"({"series":[[1],[2],[3]],"series_names":["a","b"]})", {"a", "b"}},
             {R"({"series":[[1],[2]],"series_names":["a","b","c"]})", {"a", "b"}},
             {R"({"series_names":["a"]})", {}},
         }) {
        std::vector<std::string> names;
        for (const auto& s : spec_of(c.request).bar_series) names.push_back(s.first);
        EXPECT_EQ(names, c.names) << c.request;
    }
    const auto plain = spec_of(R"({"labels":["a"],"edges_w":[5]})");
    EXPECT_EQ(plain.w, 960);
    EXPECT_EQ(plain.h, 960);
}

TEST(CircosModel, ClustersAndAngles) {
    const auto m = circos::make_model(spec_of(R"({"labels":["x","y","z"],"categories":["b","a","b"]})"));
    EXPECT_EQ(m.cluster_names, (std::vector<std::string_view>{"b", "a"}));
    EXPECT_EQ(m.cluster_sizes, (std::vector<std::size_t>{2, 1}));
    const double usable = 2 * PI - 2 * PI / 600;
    EXPECT_DOUBLE_EQ(m.cluster_arcs[0].first, -PI / 2);
    EXPECT_DOUBLE_EQ(m.cluster_arcs[1].first, -PI / 2 + 2 * usable / 3 + PI / 600);
    // Items 0 and 2 share cluster b in label order.
    const double step = 2 * usable / 3 / 2;
    EXPECT_DOUBLE_EQ(m.item_angle[0], -PI / 2 + 0.5 * step);
    EXPECT_DOUBLE_EQ(m.item_angle[2], -PI / 2 + 1.5 * step);
    EXPECT_DOUBLE_EQ(m.item_width[0], step - PI / 1500);

    const auto one = circos::make_model(spec_of(R"({"labels":["x"],"categories":["c"]})"));
    EXPECT_DOUBLE_EQ(one.item_angle[0], -PI / 2 + (2 * PI - PI / 600) / 2);
    EXPECT_DOUBLE_EQ(one.item_width[0], 2 * PI - PI / 600 - PI / 1500);
    EXPECT_EQ(one.rank_pos[0], 0.0);

    // Without categories: one nameless cluster of every item.
    const auto bare = circos::make_model(spec_of(R"({"labels":["x","y"]})"));
    EXPECT_EQ(bare.clusters, 1u);
    EXPECT_EQ(bare.cluster_names[0], "");
    EXPECT_EQ(bare.cluster_sizes[0], 2u);
    EXPECT_DOUBLE_EQ(bare.item_angle[1], -PI / 2 + 1.5 * (2 * PI - PI / 600) / 2);
    EXPECT_EQ(kv(bare.slots[bare.cluster_slots(0)], 0), "2");
    // Fewer categories than labels: the extra items go on past cluster 0's end.
    const auto short_cats = circos::make_model(spec_of(R"({"labels":["x","y"],"categories":["c"]})"));
    EXPECT_GT(short_cats.item_angle[1], short_cats.cluster_arcs[0].second);
}

TEST(CircosModel, AgesRatiosRanksDegrees) {
    const auto m = circos::make_model(spec_of(
        R"({"labels":["p","q","r","s"],"categories":["c","c","c","c"],"axes":["y","m","o"],)"
        R"("matrix":[[1,0,1],[0,0,4],[0,0,0],[-1,3]],"series":[[10,30,30,5],[5,0,3]],)"
        R"("edges_i":[0,0,9,1],"edges_j":[1,0,2]})"));
    EXPECT_DOUBLE_EQ(m.age_mean[0], 1.0);
    EXPECT_DOUBLE_EQ(m.age_spread[0], 1.0);
    EXPECT_DOUBLE_EQ(m.age_mean_norm[0], 0.5);
    EXPECT_DOUBLE_EQ(m.age_mean[1], 2.0);
    EXPECT_DOUBLE_EQ(m.age_spread[1], 0.0);
    EXPECT_EQ(m.age_mean[2], 0.0);  // a row summing to 0
    EXPECT_DOUBLE_EQ(m.age_mean[3], 1.5);
    EXPECT_TRUE(std::isnan(m.age_spread[3]));  // the root of a negative: kept, written as NaN
    EXPECT_EQ(m.listen_ratio, (std::vector<double>{2.0, 30.0 / 1e-9, 10.0, 5.0 / 1e-9}));
    EXPECT_DOUBLE_EQ(m.listen_ratio_norm[0], 2.0 / (30.0 / 1e-9));
    EXPECT_EQ(m.rank_order, (std::vector<std::size_t>{1, 2, 0, 3}));  // equal plays keep label order
    EXPECT_EQ(m.rank_of, (std::vector<std::size_t>{2, 0, 1, 3}));
    EXPECT_DOUBLE_EQ(m.rank_pos[0], 2.0 / 3.0);
    EXPECT_EQ(m.degree, (std::vector<std::int64_t>{3, 1, 1, 0}));  // a self-link counts twice
    EXPECT_EQ(m.max_degree, 3);
    EXPECT_EQ(m.links, 3u);
    // Records: sectors, clusters, profiles, 2 series, ratios, ranks, 3 age groups, links.
    EXPECT_EQ(m.slots.size(), 4u + 1 + 4 + 8 + 4 + 4 + 12 + 3);
    const auto& profile = m.slots[m.profile_slots(0)];
    EXPECT_EQ(kv(profile, 0), "m");
    EXPECT_EQ(kv(profile, 1), "1.00");
    EXPECT_EQ(kv(profile, 2), "3");
    EXPECT_EQ(kv(m.slots[m.profile_slots(1)], 0), "o");
    EXPECT_EQ(kv(m.slots[m.profile_slots(3)], 0), "o");    // mean 1.5 rounds away from zero
    EXPECT_EQ(kv(m.slots[m.profile_slots(3)], 1), "NaN");
    EXPECT_EQ(kv(m.slots[m.series_slots(1, 3)], 0), "0.0");  // no value there
    EXPECT_EQ(m.slots[m.series_slots(0, 0)].kv[0].first, "");
    EXPECT_EQ(kv(m.slots[m.ratio_slots(0)], 0), "2.00");
    EXPECT_EQ(kv(m.slots[m.rank_slots(0)], 0), "#3 of 4");
    EXPECT_EQ(m.slots[m.age_slots(2, 1)].kv, (std::vector<tarn::hover::KvRow>{{"o", "4.0 plays"},
                                                                              {"Share of Artist Total", "100%"}}));
    EXPECT_EQ(kv(m.slots[m.age_slots(0, 2)], 1), "0%");
    EXPECT_EQ(m.slots[m.link_slots(1)].title, "p <-> p");
    EXPECT_EQ(m.slots[m.link_slots(2)].title, " <-> r");
    EXPECT_EQ(kv(m.slots[m.link_slots(2)], 0), "Co-occurrence");
}

TEST(CircosModel, SkewOutsideTheGroups) {
    // Negative values move the mean below 0 or past the last group: no group named.
    const auto m = circos::make_model(
        spec_of(R"({"labels":["p","q"],"axes":["a","b"],"matrix":[[3,-2],[-5,1,0,9]]})"));
    EXPECT_LT(m.age_mean[0], -0.5);
    EXPECT_GT(m.age_mean[1], 1.5);
    EXPECT_EQ(kv(m.slots[m.profile_slots(0)], 0), "");
    EXPECT_EQ(kv(m.slots[m.profile_slots(1)], 0), "");
    const auto single = circos::make_model(spec_of(R"({"labels":["p"],"axes":["a"],"matrix":[[1]]})"));
    EXPECT_EQ(kv(single.slots[single.profile_slots(0)], 0), "a");
    EXPECT_EQ(kv(single.slots[single.profile_slots(0)], 1), "0.00");
}

TEST(CircosModel, NotANumberFromFiniteInput) {
    // Plays over a listener count held at 1e-9 overflow to infinity; their
    // share of the largest ratio is inf / inf. Ages summing past the largest
    // double give a mean of inf / inf. Neither is turned into an index or a
    // colour channel: the ramp takes them as 0 and no age group is named.
    const auto spec = spec_of(R"({"labels":["p"],"axes":["a","b","c"],"matrix":[[1e308,1e308,1e308]],)"
                              R"("series":[[1e308],[1e-300]]})");
    const auto m = circos::make_model(spec);
    EXPECT_TRUE(std::isinf(m.listen_ratio[0]));
    EXPECT_TRUE(std::isnan(m.listen_ratio_norm[0]));
    EXPECT_TRUE(std::isnan(m.age_mean[0]));
    EXPECT_EQ(kv(m.slots[m.profile_slots(0)], 0), "");
    EXPECT_EQ(kv(m.slots[m.ratio_slots(0)], 0), "inf");
    const std::string page = circos::basic::render(spec);
    EXPECT_EQ(elements(page, "path", "data-idx=\"" + std::to_string(m.ratio_slots(0)) + "\"")[0]["fill"], "#e8f1fb");
    EXPECT_EQ(elements(page, "circle", "r=\"3.4\"")[0]["fill"], "#fff6d6");
}

TEST(CircosModel, Geometry) {
    struct Case {
        std::string request;
        double ratio, rank, intensity, composition, link;
    };
    const double r = 345.6;
    for (const Case& c : std::vector<Case>{
             {R"({"labels":["p"]})", r - 54, r - 54, r - 54, r - 54 - 64 - 6, r - 54 - 64 - 4},
             {R"({"labels":["p"],"series":[[1]]})", r - 162, r - 162, r - 183, r - 183 - 64 - 6, r - 183 - 64 - 4},
             {R"({"labels":["p"],"series":[[1],[2]],"axes":["a","b"],"matrix":[[1,1]]})", r - 162, r - 178, r - 199,
              84.0, 64.0},  // the age band narrows to 56.6 px
         }) {
        const auto m = circos::make_model(spec_of(c.request));
        EXPECT_DOUBLE_EQ(m.cx, 384.0);
        EXPECT_DOUBLE_EQ(m.cy, 518.4);
        EXPECT_DOUBLE_EQ(m.radius, r);
        EXPECT_NEAR(m.ratio_outer, c.ratio, 1e-9) << c.request;
        EXPECT_NEAR(m.rank_outer, c.rank, 1e-9) << c.request;
        EXPECT_NEAR(m.intensity_outer, c.intensity, 1e-9) << c.request;
        EXPECT_NEAR(m.composition_outer, c.composition, 1e-9) << c.request;
        EXPECT_NEAR(m.link_radius, c.link, 1e-9) << c.request;
    }
    const auto two = circos::make_model(spec_of(R"({"labels":["p"],"series":[[1],[2]]})"));
    EXPECT_DOUBLE_EQ(two.track_width, 47.5);
    EXPECT_NEAR(two.track_rings[1].second, r - 54 - 52.5, 1e-9);
}

TEST(CircosRamp, Colours) {
    std::vector<std::string> swatches;
    for (int j = 0; j < 10; ++j) swatches.push_back(circos::ramp_colour(j / 9.0, circos::INTENSITY_RAMP));
    EXPECT_EQ(swatches, (std::vector<std::string>{"#fff6d6", "#fdd7a7", "#fcb879", "#fb9a4b", "#ea7344", "#d94d3d",
                                                   "#c92737", "#a41d34", "#801331", "#5c0a2e"}));
    EXPECT_EQ(circos::ramp_colour(0.5, circos::INTENSITY_RAMP), "#e26041");
    EXPECT_EQ(circos::ramp_colour(-4, circos::INTENSITY_RAMP), "#fff6d6");
    EXPECT_EQ(circos::ramp_colour(9, circos::RANK_RAMP), "#1a1d22");
    EXPECT_EQ(circos::ramp_colour(std::nan(""), circos::RATIO_RAMP), "#e8f1fb");
}

TEST(CircosPage, KeyLabel) {
    std::string out;
    const circos::basic::key_label label{812.5, "#1f2530"};
    label(out, "A&B<", -3);
    EXPECT_EQ(out,
              "<text x=\"812.50\" y=\"-3.00\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"10.5\" "
              "font-weight=\"800\" fill=\"#1f2530\">A&amp;B&lt;</text>");
}

TEST(CircosPage, NoLabels) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(circos::basic::render(spec_of(R"({"categories":["a"],"axes":["x"]})")), "");
    EXPECT_EQ(circos::basic::render(spec_of("[")), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

// Where the key stands by the picture's size: where it fits beside the ring
// (a picture as large as the gallery's) the ring keeps its place; a smaller
// picture moves the ring over; one too small for a ring that holds its
// tracks shows the drawing laid out larger, in the picture's proportions.
TEST(CircosPage, KeyPlacedByThePicturesSize) {
    const struct {
        const char* size;
        const char* root;    // the picture's size and its viewBox
        const char* key_x;   // the key's titles
    } cases[] = {
        {R"("width":1400,"height":1300)", R"(width="1400" height="1300" viewBox="0 0 1400 1300")", "1130.00"},
        {R"("width":960,"height":960)", R"(width="960" height="960" viewBox="0 0 960 960")", "755.04"},
        {R"("width":300,"height":200)", R"(width="300" height="200" viewBox="0 0 1066.70 711.13")", "724.28"},
    };
    for (const auto& c : cases) {
        const std::string page = circos::basic::render(spec_of(std::string(R"({"labels":["p"],)") + c.size + "}"));
        EXPECT_NE(page.find(c.root), std::string::npos) << c.size;
        EXPECT_EQ(elements(page, "text", "font-size=\"10.5\"").at(0)["x"], c.key_x) << c.size;
    }
}

TEST(CircosPage, KeyPanel) {
    const std::string bare = circos::basic::render(spec_of(R"({"labels":["p"]})"));
    const auto titles = elements(bare, "text", "font-size=\"10.5\"");
    EXPECT_EQ(tarn_test::texts(titles), (std::vector<std::string>{"ITEM NAME", "CO-OCCURRENCE DEGREE",
                                                                   "AVERAGE AGE INDEX + SPREAD",
                                                                   "CLUSTER BOUNDARIES"}));
    // At the default 960 x 960 the key would start at 919.60 and run off the
    // picture: the ring moves left and shrinks, the key stands beside it.
    EXPECT_EQ(column(titles, "y"), (std::vector<std::string>{"184.28", "206.28", "228.28", "250.28"}));
    EXPECT_EQ(column(titles, "x"), std::vector<std::string>(4, "755.04"));
    EXPECT_EQ(elements(bare, "rect", "fill-opacity=\"0.75\"")[0]["y"], "197.28");
    EXPECT_NE(bare.find("<g fill=\"none\" stroke=\"#334155\" stroke-opacity=\"0.30\" stroke-width=\"0.8\"></g>"),
              std::string::npos);

    const std::string full = circos::basic::render(spec_of(
        R"({"labels":["p","q"],"series":[[3,1],[1,1]],"series_names":["straße","b"],"axes":["x","y"],)"
        R"("edges_i":[0],"edges_j":[1]})"));
    EXPECT_EQ(tarn_test::texts(elements(full, "text", "font-size=\"10.5\"")),
              (std::vector<std::string>{"ITEM NAME", "CO-OCCURRENCE DEGREE", "AVERAGE AGE INDEX + SPREAD",
                                        "CLUSTER BOUNDARIES", "STRASSE", "B", "PLAYS PER LISTENER", "PLAY RANK",
                                        "AGE GROUP INTENSITY", "CO-OCCURRENCE"}));
    // Axes without a matrix: intensity swatches but no composition rows.
    EXPECT_EQ(elements(full, "rect", "width=\"11\"").size(), 10u);
    EXPECT_TRUE(elements(full, "text", "font-size=\"9\"").empty());
}

TEST(CircosPage, MarksCarryTheirRecords) {
    const std::string page = circos::basic::render(spec_of(
        R"({"labels":["p","q"],"categories":["c","d"],"axes":["x"],"matrix":[[2,1,1]],"series":[[4,0]],)"
        R"("edges_i":[0,5],"edges_j":[1,0]})"));
    // 2 sectors, 2 clusters, 2 profiles, 2 series, 2 ratios, 2 ranks, 2 age, 2 links.
    std::vector<std::string> ids;
    for (const auto& e : elements(page, "path", "data-idx=")) ids.push_back(e["data-idx"]);
    // The link, then composition pieces of item 0 (position 0 its record, the
    // surplus positions the item's profile), intensity, rank, series, clusters,
    // then each item's degree bar.
    EXPECT_EQ(ids, (std::vector<std::string>{"14", "12", "4", "4", "12", "13", "10", "11", "6", "7", "2", "3", "4",
                                             "5"}));
    const auto dots = elements(page, "circle", "r=\"3.4\"");
    EXPECT_EQ(column(dots, "data-idx"), (std::vector<std::string>{"4", "5"}));
    const auto names = elements(page, "text", "dominant-baseline=");
    EXPECT_EQ(column(names, "data-idx"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(column(names, "text-anchor"), (std::vector<std::string>{"start", "end"}));
}

TEST(CircosKey, AManyGroupListStandsInColumnsAboveThePicturesFoot) {
    // Age groups of long names, as many as 4, 40 and 80, on a 300 by 200
    // picture (laid out larger, in proportion).
    for (const int groups : {4, 40, 80}) {
        std::string axes, row;
        for (int j = 0; j < groups; ++j) {
            axes += (j ? "," : "") + std::string("\"Age group number ") + std::to_string(j + 1) + " of the panel\"";
            row += (j ? "," : "") + std::to_string(j % 7 + 1);
        }
        const std::string page = circos::basic::render(spec_of(
            R"({"labels":["p","q","r"],"width":300,"height":200,"axes":[)" + axes + R"(],"matrix":[[)" + row +
            "],[" + row + "],[" + row + "]]}"));
        const auto svg = elements(page, "svg");
        const double view_h = std::stod(svg[0]["viewBox"].substr(svg[0]["viewBox"].rfind(' ') + 1));
        const auto names = elements(page, "text", "font-size=\"9\" fill=\"#6b7280\"");
        ASSERT_EQ(names.size(), static_cast<std::size_t>(groups));
        double lowest = 0;
        for (const auto& name : names) lowest = std::max(lowest, std::stod(name["y"]));
        EXPECT_LE(lowest, view_h - 16) << groups;
        // A picture grown for its ring holds 40 in one column; 80 stand in
        // columns, their names shortened (whole in the tooltip).
        EXPECT_EQ(page.find("Age group number 1 of the panel</title>") != std::string::npos, groups > 40) << groups;
    }
}

}  // namespace
