// The choropleth, the bubble map and the globe: worked examples of their pages.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <thread>

#include "kit/numfmt.h"
#include "services/plot/html/page.h"
#include "services/plot/map/_3d/globe.h"
#include "services/plot/map/bubble_map.h"
#include "services/plot/map/choropleth.h"
#include "services/plot/map/map_svg.h"
#include "services/plot/map/world_data.h"
#include "support/page_probe.h"

namespace world_data = tarn::map::world_data;
using tarn_test::Element;
using tarn_test::elements;

namespace {

// The builder is handed to page_text together with the request, and the finished page comes back
// as one string, so the tests below search what a reader of the page would receive. The two
// wrappers after this one differ only in the builder they pass.
std::string choropleth(const std::string& request) {
    return tarn::html::page_text(&tarn::map::choropleth::build_choropleth, request);
}
std::string bubble_map(const std::string& request) {
    return tarn::html::page_text(&tarn::map::bubble_map::build_bubble_map, request);
}
std::string globe(const std::string& request) {
    return tarn::html::page_text(&tarn::_3d::build_globe3d_chart, request);
}

// Counted from the built-in map rather than written as a number, so the tests that expect one base
// path per ring, or one bracket per ring in the globe's array, follow the map when its data
// changes.
std::size_t map_rings() {
    std::size_t n = 0;
    for (const auto& shape : world_data::get_countries()) n += shape.polygons.size();
    return n;
}

// The paths of the page carrying `data-idx="i"`.
std::vector<Element> labelled(const std::string& page, std::size_t i) {
    // The closing quote is part of the search text: without it, index 1 would also match the paths
    // of index 12.
    return elements(page, "path", "data-idx=\"" + std::to_string(i) + "\"");
}

TEST(Choropleth, ScaleFromBlueToRed) {
    struct Case {
        double value, top;
        const char* colour;
    };
    // The share value / top picks the colour: 0 is blue, 2.5/10 a quarter of the way, 5/10 half,
    // 7.5/10 three quarters, 1 red. A half-strength channel is written 127, not 128. Shares
    // outside 0 to 1 are held to the ends, so -3 is blue and 25 of 10 is red. A share that is not
    // a number, from a NaN on either side or from infinity over infinity, must come out as blue.
    const Case cases[] = {
        {0, 10, "rgb(0,0,255)"},  {2.5, 10, "rgb(0,127,127)"}, {5, 10, "rgb(127,255,0)"}, {7.5, 10, "rgb(255,127,0)"},
        {10, 10, "rgb(255,0,0)"}, {-3, 10, "rgb(0,0,255)"},    {25, 10, "rgb(255,0,0)"},  {0.5, 1, "rgb(127,255,0)"},
        {std::nan(""), 10, "rgb(0,0,255)"}, {5, std::nan(""), "rgb(0,0,255)"},
        {INFINITY, INFINITY, "rgb(0,0,255)"},
    };
    for (const Case& c : cases) EXPECT_EQ(tarn::map::choropleth::scale_colour(c.value, c.top), c.colour) << c.value;
}

TEST(Choropleth, ColoursNamedCountriesByValue) {
    struct Case {
        const char* request;
        std::vector<std::pair<std::size_t, std::string>> painted;  // data-idx, fill
        std::vector<std::size_t> unpainted;
    };
    // Colours are relative to the largest value, but the top of the scale is at least 1. In the
    // first case US has 10 of 10 and is red, fr has 5 of 10 and takes the middle colour, and
    // Atlantis names no country, so index 2 has no path. Equal values are all at the top. A lone
    // 0.5 is measured against 1, not against itself, and takes the middle colour; -4 and 0 stay at
    // the blue end.
    const Case cases[] = {
        {R"({"labels":["US","fr","Atlantis"],"values":[10,5,7]})", {{0, "rgb(255,0,0)"}, {1, "rgb(127,255,0)"}}, {2}},
        {R"({"labels":["FR","DE","IT"],"values":[5,5,5]})", {{0, "rgb(255,0,0)"}, {2, "rgb(255,0,0)"}}, {}},
        {R"({"labels":["FR","DE"],"values":[-4,0]})", {{0, "rgb(0,0,255)"}, {1, "rgb(0,0,255)"}}, {}},
        {R"({"labels":["FR"],"values":[0.5]})", {{0, "rgb(127,255,0)"}}, {}},
        // Values past the labels still raise the top of the scale.
        {R"({"labels":["FR"],"values":[5,10]})", {{0, "rgb(127,255,0)"}}, {1}},
        // Labels past the values take no part.
        {R"({"labels":["FR","DE"],"values":[1]})", {{0, "rgb(255,0,0)"}}, {1}},
        // A country named twice is drawn twice, the later on top.
        {R"({"labels":["FR","France"],"values":[10,0]})", {{0, "rgb(255,0,0)"}, {1, "rgb(0,0,255)"}}, {}},
    };
    for (const Case& c : cases) {
        const std::string page = choropleth(c.request);
        for (const auto& [i, fill] : c.painted) {
            const auto paths = labelled(page, i);
            // A label that lost its paths would let the loop below pass without checking anything,
            // so an empty list stops the test here.
            ASSERT_FALSE(paths.empty()) << c.request << " " << i;
            for (const Element& p : paths) {
                EXPECT_EQ(p["fill"], fill) << c.request;
                EXPECT_EQ(p["fill-opacity"], "0.85");
            }
        }
        for (std::size_t i : c.unpainted) EXPECT_TRUE(labelled(page, i).empty()) << c.request << " " << i;
    }
    const std::string twice = choropleth(R"({"labels":["FR","France"],"values":[10,0]})");
    // SVG paints in document order, so the path written later covers the earlier one. Both labels
    // name France, and the second must be the one left visible.
    EXPECT_LT(twice.find("data-idx=\"0\""), twice.find("data-idx=\"1\""));
}

TEST(Choropleth, PictureBaseMapAndTooltips) {
    const std::string page = choropleth(R"({"labels":["US","fr","Atlantis"],"values":[10,5,7]})");
    const auto roots = elements(page, "svg", "viewBox=");
    // The lines below index the first root, which needs the match to exist and to be the only one.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]["width"], "1200");
    EXPECT_EQ(roots[0]["height"], "600");
    EXPECT_EQ(roots[0]["viewBox"], "0 0 1200 600");
    // The base map draws one path per ring, in its own fill; the coloured countries are further
    // paths on top and do not count here.
    EXPECT_EQ(elements(page, "path", "fill=\"#1a1a2e\"").size(), map_rings());
    EXPECT_NE(page.find(R"(<rect width="100%" height="100%" fill="#0f0f1e"/>)"), std::string::npos);
    // Every slot, also the one of a label that names no country.
    EXPECT_NE(page.find(R"({"title":"US","kv":[["Valeur","10.00"]]},{"title":"fr","kv":[["Valeur","5.00"]]},)"
                        R"({"title":"Atlantis","kv":[["Valeur","7.00"]]})"),
              std::string::npos);
    // One decimal per coordinate: the first point of France's first ring.
    const auto& france = *world_data::lookup_country("FR");
    // The expected text is rebuilt from the map: the first point, in unit coordinates, is scaled
    // by the picture's 1200 by 600 and written with one decimal. Index 1 is the label "fr", so its
    // first path has to begin with that point and close with Z.
    const auto unit = world_data::normalized_polygons(france.polygons);
    std::string first = "M";
    tarn::kit::put_f1(first, unit[0][0].first * 1200.0f);
    first += ',';
    tarn::kit::put_f1(first, unit[0][0].second * 600.0f);
    EXPECT_TRUE(labelled(page, 1)[0]["d"].starts_with(first + " L")) << first;
    EXPECT_TRUE(labelled(page, 1)[0]["d"].ends_with(" Z"));
}

TEST(MapCharts, RequestsThatDrawNothing) {
    // Either list missing or empty is enough to draw nothing, and text that is not JSON must end
    // the same way instead of failing.
    for (const char* request : {R"({})", R"({"labels":["FR"]})", R"({"values":[1]})", R"({"labels":[],"values":[1]})",
                                R"({"labels":["FR"],"values":[]})", "not json"}) {
        EXPECT_EQ(choropleth(request).find("<svg"), std::string::npos) << request;
        EXPECT_EQ(bubble_map(request).find("<svg"), std::string::npos) << request;
    }
}

TEST(MapCharts, OwnTooltipsReplaceTheValueCards) {
    // hover_json is JSON carried inside a JSON string, hence the escaped quotes. The backslashes
    // are literal in the raw string and go away when the request is read, which is why the page is
    // searched for the plain form.
    const std::string request =
        R"({"labels":["FR","DE"],"values":[1,2],"hover_json":"[{\"title\":\"Mine\",\"kv\":[[\"k\",\"v\"]]}]"})";
    for (const std::string& page : {choropleth(request), bubble_map(request)}) {
        EXPECT_NE(page.find(R"([{"title":"Mine","kv":[["k","v"]]}])"), std::string::npos);
        // The request's own cards take the place of the value cards; having both on the page would
        // be wrong too.
        EXPECT_EQ(page.find(R"([["Valeur",)"), std::string::npos);
    }
}

TEST(BubbleMap, PaletteByLabelIndexAndCodes) {
    // Index 0 names nothing, so France takes palette colour 1; index 12 wraps to 0.
    const std::string page =
        bubble_map(R"({"labels":["Atlantis","FR","DE","IT","ES","PT","BE","NL","PL","CZ","AT","CH","se"],)"
                   R"("values":[1,2,3,4,5,6,7,8,9,10,11,12,1234.567],"width":800,"height":400})");
    EXPECT_TRUE(labelled(page, 0).empty());
    for (const Element& p : labelled(page, 1)) {
        EXPECT_EQ(p["fill"], "rgb(244,63,94)");
        EXPECT_EQ(p["stroke"], "rgb(244,63,94)");
        EXPECT_EQ(p["fill-opacity"], "0.7");
        EXPECT_EQ(p["stroke-width"], "0.8");
    }
    ASSERT_FALSE(labelled(page, 12).empty());
    EXPECT_EQ(labelled(page, 12)[0]["fill"], "rgb(99,102,241)");
    EXPECT_EQ(elements(page, "path", "fill=\"#151b23\"").size(), map_rings());
    EXPECT_NE(page.find(R"(<rect width="100%" height="100%" fill="#0d1117"/>)"), std::string::npos);
    // The card keeps the label as it was written, "se", while the code drawn on the map is the
    // country's own "SE". The value is rounded to two decimals, with no thousands separator.
    EXPECT_NE(page.find(R"({"title":"se","kv":[["Valeur","1234.57"]]})"), std::string::npos);
    EXPECT_EQ(elements(page, "svg", "viewBox=")[0]["viewBox"], "0 0 800 400");

    // One code per matched label, at the anchor scaled to the picture.
    const auto codes = elements(page, "text", "dominant-baseline");
    // Thirteen labels, one of which matches no country, give twelve codes. The unmatched slot
    // leaves no gap in this list, so a code stands one place before its label: label 1 is codes[0]
    // and label 12 is codes[11].
    ASSERT_EQ(codes.size(), 12u);
    EXPECT_EQ(codes[0].text, "FR");
    EXPECT_EQ(codes[11].text, "SE");
    // The anchor is in map units. Dividing by the map's size and multiplying by the picture's 800
    // by 400 places it, and the page writes whole pixels.
    const auto [ax, ay] = tarn::map::bubble_map::code_anchor(*world_data::lookup_country("FR"));
    EXPECT_EQ(codes[0]["x"], tarn::kit::fmt_fixed(ax / world_data::MAP_WIDTH * 800.0f, 0));
    EXPECT_EQ(codes[0]["y"], tarn::kit::fmt_fixed(ay / world_data::MAP_HEIGHT * 400.0f, 0));
    EXPECT_EQ(codes[0]["fill"], "white");
    EXPECT_EQ(codes[0]["font-size"], "8");
}

TEST(BubbleMap, AnchorIsTheMeanOfTheLongestRing) {
    // Longest means most points, not largest area: the first ring encloses more than the second
    // but has only three points. The second and third tie at four and the earlier wins, giving
    // (10+12+12+10)/4 = 11 on both axes; the third ring would have given 0.5.
    tarn::map::svg_parser::CountryShape shape{
        "AB",
        "",
        {{{0, 0}, {4, 0}, {4, 4}}, {{10, 10}, {12, 10}, {12, 12}, {10, 12}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}};
    EXPECT_EQ(tarn::map::bubble_map::code_anchor(shape), (tarn::map::svg_parser::Point{11, 11}));
    // A shape without rings has no points to average and yields the origin instead of dividing by
    // zero.
    EXPECT_EQ(tarn::map::bubble_map::code_anchor({"AB", "", {}}), (tarn::map::svg_parser::Point{0, 0}));
}

TEST(MapCharts, ReserveHeldToTheOutput) {
    // A million labels reserve no more than the base map and the matched countries can take.
    const std::vector<const world_data::CountryShape*> none(1'000'000, nullptr);
    // The null entries stand for labels that matched no country. They must add almost nothing, so
    // a long request cannot make the page reserve memory in proportion to its label count: the
    // bound below is under two bytes a label.
    const std::size_t bytes = tarn::map::reserve_bytes(1'000'000, none);
    EXPECT_LT(bytes, 2'000'000u);
    EXPECT_EQ(tarn::map::reserve_bytes(1, {nullptr}), 6096u);
}

TEST(Globe, KeptPointsOfARing) {
    struct Case {
        std::size_t count, kept, second, last_two_apart;
    };
    // count, points kept, the second kept index, gap between the last two kept
    const Case cases[] = {{30, 30, 1, 1},  {31, 16, 2, 2},  {80, 41, 2, 1}, {81, 28, 3, 2},
                          {200, 68, 3, 1}, {201, 41, 5, 5}, {3, 3, 1, 1}};
    for (const Case& c : cases) {
        const auto kept = tarn::_3d::kept_points(c.count);
        EXPECT_EQ(kept.size(), c.kept) << c.count;
        EXPECT_EQ(kept[1], c.second) << c.count;
        EXPECT_EQ(kept.back(), c.count - 1);
        EXPECT_EQ(kept.back() - kept[kept.size() - 2], c.last_two_apart) << c.count;
    }
}

TEST(Globe, OutlineArrayInTenThousandths) {
    const std::string& script = tarn::_3d::outline_script();
    EXPECT_TRUE(script.starts_with("var MAP=[["));
    EXPECT_TRUE(script.ends_with("]];\n"));
    // One bracket opens the whole array and one opens each ring; points have no brackets of their
    // own, their numbers follow one another flat.
    EXPECT_EQ(tarn_test::count(script, "["), map_rings() + 1);
    // Every number within the map.
    std::size_t numbers = 0;
    // Index 9 is the second bracket of "var MAP=[[", so the scan starts at the first ring. A run
    // of digits is read as one number and skipped whole.
    for (std::size_t i = 9; i < script.size();) {
        if (script[i] >= '0' && script[i] <= '9') {
            std::size_t end = i;
            while (end < script.size() && script[end] >= '0' && script[end] <= '9') ++end;
            EXPECT_LE(std::stol(script.substr(i, end - i)), 10000);
            ++numbers;
            i = end;
        } else {
            // The digit scan would read -5 as 5 and accept it, so a minus sign has to be caught
            // here.
            EXPECT_NE(script[i], '-');
            ++i;
        }
    }
    // A ring has at least three points of two numbers each, so a total above that minimum shows
    // that the rings really carry their points.
    EXPECT_GT(numbers, 2 * map_rings() * 3);
}

TEST(Globe, PointsLabelsAndScene) {
    struct Case {
        const char* request;
        const char* expect;  // a fragment of the page; empty: no page drawn
    };
    // The first case has three places but two values, and only two points are written; longitudes
    // go to X, latitudes to Y and values to Z. An absent or empty point_labels gives numbered
    // names counting from 1, while a list shorter than the points is written as it is, without
    // filling up. A scene called "mountain" is drawn as "terrain", and x_label does not replace
    // the fixed axis titles.
    const Case cases[] = {
        {R"({"lats":[1,2,3],"lons":[4,5,6],"values":[7,8]})", "var X=[4.00,5.00],Y=[1.00,2.00],Z=[7.00,8.00],C=[0,1]"},
        {R"({"lats":[1],"lons":[4],"values":[7]})", "CL=['Point 1']"},
        {R"({"lats":[1,2],"lons":[4,5],"values":[7,8],"point_labels":[]})", "CL=['Point 1','Point 2']"},
        {R"({"lats":[1,2,3,4,5],"lons":[1,2,3,4,5],"values":[1,2,3,4,5],"point_labels":["a","b"]})", "CL=['a','b']"},
        {R"({"lats":[1],"lons":[4],"values":[7]})", "var W=800,H=600"},
        {R"({"lats":[1],"lons":[4],"values":[7]})", "SCENE='default'"},
        {R"({"lats":[1],"lons":[4],"values":[7],"scene":"mountain"})", "SCENE='terrain'"},
        {R"({"lats":[1],"lons":[4],"values":[7],"x_label":"no"})", "var xl='Longitude',yl='Latitude',zl='Value'"},
        {R"({"lats":[1],"lons":[4],"values":[7]})", "var MAP=[["},
        {R"({"lats":[1],"lons":[4]})", ""},
        {R"(nonsense)", ""},
    };
    for (const Case& c : cases) {
        const std::string page = globe(c.request);
        if (*c.expect == 0) {
            EXPECT_EQ(page.find("c3w"), std::string::npos) << c.request;
        } else {
            EXPECT_NE(page.find(c.expect), std::string::npos) << c.request;
        }
    }
    const std::string page =
        globe(R"({"lats":[1,2],"lons":[4,5],"values":[7,8],"background":"","bg_color":"#123456"})");
    // With background present but empty, the colour given as bg_color must not reach the page.
    EXPECT_EQ(page.find("#123456"), std::string::npos);
}

}  // namespace

namespace {

// The number after these two prefixes differs between pages, so two drawings of the same request
// would not compare equal. Only the digits go; $1 puts the prefix back. The pattern is a local
// static, whose construction is thread-safe, as the threads below need.
std::string without_page_ids(std::string page) {
    static const std::regex IDS(R"((twp|tw-chart-)\d+)");
    return std::regex_replace(page, IDS, "$1");
}

// The ring texts of the size drawn last are kept; pages of other sizes, drawn
// in turn or at the same time, each get their own size's text.
TEST(MapCharts, PagesOfManySizesInTurnAndAtOnce) {
    const auto request = [](int w) {
        return R"({"labels":["FR","BR"],"values":[1,2],"width":)" + std::to_string(w) + R"(,"height":300})";
    };
    // Drawing 1200, then 640, then 1200 again makes the kept texts change size twice. Texts left
    // over from the other size would show in one of the two comparisons that follow.
    const std::string first = without_page_ids(choropleth(request(1200)));
    EXPECT_NE(without_page_ids(choropleth(request(640))), first);
    EXPECT_EQ(without_page_ids(choropleth(request(1200))), first);
    std::vector<std::string> pages(8);
    std::vector<std::thread> threads;
    // The vector has its full size before a thread starts, so each thread writes its own element
    // and nothing is moved. The index is captured by value because the loop goes on changing it.
    // Odd places draw 640 wide and even ones 1200.
    for (std::size_t i = 0; i < pages.size(); ++i)
        threads.emplace_back([&, i] { pages[i] = without_page_ids(choropleth(request(i % 2 ? 640 : 1200))); });
    for (auto& t : threads) t.join();
    // Only the even places share the width of the first page; the odd ones are there to compete
    // for the kept texts.
    for (std::size_t i = 0; i < pages.size(); i += 2) EXPECT_EQ(pages[i], first);
    const auto texts = tarn::map::ring_texts(640, 300);
    const auto& france = *world_data::lookup_country("FR");
    std::string d;
    tarn::map::put_ring(d, world_data::normalized_polygons(france.polygons)[0], 640.0f, 300.0f);
    // The kept text has to equal what put_ring writes directly for the same ring and size, so
    // keeping it cannot change the page.
    EXPECT_EQ(texts->of(france)[0], d);
}

}  // namespace
