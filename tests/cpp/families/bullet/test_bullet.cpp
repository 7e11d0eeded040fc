// The bullet family: request reading, the prepared rows with their layout and
// per-row scale, the shared writers, and the eight variants on the worked
// example.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/bullet/build.h"
#include "services/plot/statistical/bullet/common.h"
#include "services/plot/statistical/bullet/render_bullet_html.h"
#include "support/page_probe.h"
#include "support/request_spec.h"

namespace bullet = tarn::bullet;
using Code = bullet::BulletVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

// Checks the bullet chart on three levels: the spec read from a JSON request, the geometry that
// prepare derives from a spec, and the SVG text written by the shared writers and
// render_bullet_html. Requests enter through spec_of, while most other tests start from demo, a
// fixed three-row spec that they alter and then prepare or render. Rendered pages are searched by
// tag and a piece of text, and attributes are compared as strings, so expected positions are whole
// pixels with the fraction dropped. The tests share no mutable state of their own.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bullet::BulletSpec spec_of(std::string_view request) {
    return tarn_test::spec_from_request(request, &bullet::fill_spec);
}

// Gives the three rows different scales, so a pixel result shows which maximum was used: 80 of
// 120, 65 of 100 and 4.2 of 5 fill 66.67%, 65% and 84% of the track. Title, ranges and comparisons
// stay unset, and the size keeps the spec's defaults, 800 by 300. A changed number here shifts the
// expected pixels in the page tests below.
bullet::BulletSpec demo(Code variant = Code::Basic) {
    bullet::BulletSpec s;
    s.labels = {"Revenue", "Profit", "CSAT"};
    s.values = {80, 65, 4.2};
    s.targets = {90, 70, 4.5};
    s.max_vals = {120, 100, 5};
    s.variant = variant;
    return s;
}

// Picks data marks by their data-idx attribute, which tells value bars from the bands that are
// rects too. The dot variant draws circles and needs the tag passed in.
std::vector<tarn_test::Element> values_of(const std::string& page, std::string_view tag = "rect") {
    return elements(page, tag, "data-idx");
}

// "x,y,width,height" of each element.
Texts boxes(const std::vector<tarn_test::Element>& es) {
    Texts out;
    for (const auto& e : es) out.push_back(e["x"] + "," + e["y"] + "," + e["width"] + "," + e["height"]);
    return out;
}

// The search text has no closing quote, so a stroke width of 2.5 matches as well as 2. Another
// kind of line with such a width would be taken for a target.
std::vector<tarn_test::Element> target_lines(const std::string& page) {
    return elements(page, "line", "stroke-width=\"2");
}

}  // namespace

// A language prefix joined by _ or - is dropped before the lookup, so fr_stacked and en-zones both
// reach Stacked. The lookup respects case, and unknown words fall back to Basic: Stacked with a
// capital, fr alone, and fr_ with nothing after it.
TEST(BulletRequest, VariantWordsAndDefaults) {
    for (const auto& [word, code] : std::vector<std::pair<std::string, Code>>{{"fr_stacked", Code::Stacked},
                                                                              {"en-zones", Code::Stacked},
                                                                              {"vs", Code::Compare},
                                                                              {"Stacked", Code::Basic},
                                                                              {"fr", Code::Basic},
                                                                              {"fr_", Code::Basic},
                                                                              {"column", Code::Thermo},
                                                                              {"rag", Code::Segmented},
                                                                              {"naked", Code::Minimal},
                                                                              {"pip", Code::Dot},
                                                                              {"pill", Code::Progress}}) {
        EXPECT_EQ(spec_of(R"({"variant":")" + word + "\"}").variant, code) << word;
    }
    // The four lists hold 1, 2, 3 and 4, hence the sum of 10 below. Size, text and sort order are
    // left out of the request to bring out their defaults.
    const auto d = spec_of(R"({"targets":[1],"ranges":[2],"comparisons":[3],"max_vals":[4]})");
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.height, 300);
    EXPECT_FALSE(d.show_text);
    EXPECT_EQ(d.sort_order, "none");
    EXPECT_EQ(d.targets[0] + d.ranges[0] + d.comparisons[0] + d.max_vals[0], 10);
}

TEST(BulletPrepare, LayoutAndScale) {
    auto p = bullet::common::prepare(demo());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->svg_h, 300);
    EXPECT_EQ(p->top, 20);
    // Rows share the height between the margins and the remainder is dropped: 3 x 86 = 258, with
    // 20 above, leaves 22 below.
    EXPECT_EQ(p->row_h, 86);
    EXPECT_EQ(p->plot_w, 640);
    EXPECT_EQ(p->scale_max(0) + p->scale_max(1) + p->scale_max(2), 225);
    // A value is scaled onto the 640-pixel plot and cut to whole pixels: 80 / 120 x 640 = 426.67
    // gives 426. The result stops at 640 above the maximum but goes negative below zero, so
    // drawing code has to hold the lower end itself.
    EXPECT_EQ(p->track(80, 120), 426);
    EXPECT_EQ(p->track(200, 120), 640);
    EXPECT_EQ(p->track(-60, 120), -320);
    bullet::BulletSpec titled = demo();
    titled.title = "T";
    // A title takes its room out of the rows: each loses 8 pixels, 24 over the three.
    EXPECT_EQ(bullet::common::prepare(titled)->row_h, 78);

    struct Case {
        std::size_t rows;
        std::int32_t height;
        std::int32_t svg_h;
    };
    // The height is the larger of the one asked for and 50 per row plus 60. Eight rows need 460
    // and override 300, three need 210 and leave 1000 alone, and one row needs 110, which also
    // replaces the negative height.
    for (const Case& c : std::vector<Case>{{8, 300, 460}, {3, 1000, 1000}, {1, -5, 110}}) {
        bullet::BulletSpec s;
        s.labels = Texts(c.rows, "x");
        s.values.assign(c.rows, 1);
        s.height = c.height;
        EXPECT_EQ(bullet::common::prepare(s)->svg_h, c.svg_h);
    }
    struct Scale {
        double value, target, comparison, max_val;
        double m;
    };
    // A maximum above zero is used as given (7). Otherwise the scale is 1.2 times the largest of
    // value, target and comparison, but at least 1: 20 gives 24, while 0.5 gives 0.6 and so 1. NaN
    // entries are passed over, and if nothing else is left the scale is 1, so dividing by it stays
    // defined.
    for (const Scale& c : std::vector<Scale>{{10, 20, 0, 0, 24},
                                             {10, 20, 0, -5, 24},
                                             {-1, 0, -3, 0, 1},
                                             {0.5, 0, 0, 0, 1},
                                             {NaN, 10, NaN, 0, 12},
                                             {NaN, NaN, NaN, 0, 1},
                                             {1, 2, 3, 7, 7}}) {
        bullet::BulletSpec s;
        s.labels = {"a"};
        s.values = {c.value};
        s.targets = {c.target};
        s.comparisons = {c.comparison};
        s.max_vals = {c.max_val};
        // 1.2 has no exact binary form, so the product is compared within a few units in the last
        // place, not bit for bit.
        EXPECT_DOUBLE_EQ(bullet::common::prepare(s)->scale_max(0), c.m);
    }
    bullet::BulletSpec short_lists = demo();
    // The shorter of labels and values, here 4 and 3, sets the row count. A target list shorter
    // than that is filled up with zeros, so row 2 can still be read.
    short_lists.labels.push_back("extra");
    short_lists.targets = {5};
    p = bullet::common::prepare(short_lists);
    EXPECT_EQ(p->n, 3u);
    EXPECT_EQ(p->targets, (std::vector<double>{5, 0, 0}));
    short_lists.values.clear();
    // Without values there is no row, and the result is empty; callers have to test it before they
    // dereference it.
    EXPECT_FALSE(bullet::common::prepare(short_lists));
}

TEST(BulletWriters, ShortFormLabelAndValueBar) {
    struct Case {
        double v;
        std::string text;
    };
    // The suffix is chosen before rounding, so 999.996 gets no k and prints as 1000.00, and
    // 999999.999 prints as 1000.00k, not 1.00M. Non-zero sizes under 0.005 switch to exponent
    // form, as two decimals would show them as 0.00. The tie 0.125, exact in binary, rounds away
    // from zero.
    for (const Case& c : std::vector<Case>{{80, "80.00"},
                                           {4.2, "4.20"},
                                           {0.125, "0.13"},
                                           {1500, "1.50k"},
                                           {-2500, "-2.50k"},
                                           {2500000, "2.50M"},
                                           {-0.001, "-1.00e-3"},
                                           {0.004, "4.00e-3"},
                                           {0.005, "0.01"},
                                           {0, "0.00"},
                                           {999.996, "1000.00"},
                                           {999999.999, "1000.00k"}}) {
        std::string out;
        tarn::kit::put_compact(out, c.v);
        EXPECT_EQ(out, c.text) << c.v;
    }
    bullet::BulletSpec s = demo();
    // Fifteen letters and an accented one of two UTF-8 bytes make sixteen characters. The drawn
    // label stops after fifteen, with no stray half of the last letter, while data-lbl keeps the
    // whole name.
    s.labels[0] = "ABCDEFGHIJKLMNO\xC3\xA9";
    s.labels[1] = "R&D";
    s.values[0] = 1500;
    const auto p = bullet::common::prepare(s);
    std::string svg;
    bullet::common::label_left(svg, *p, 0, 47, 32);
    bullet::common::label_left(svg, *p, 1, 47, 32);
    EXPECT_EQ(texts(elements(svg, "text")), (Texts{"ABCDEFGHIJKLMNO", "R&amp;D"}));
    // The baseline lies 4 pixels under the middle of the bar: 47 + 32 / 2 + 4 = 67.
    EXPECT_EQ(elements(svg, "text")[0]["y"], "67");
    svg.clear();
    // A width of 0 is drawn as 2, so the bar stays visible. data-y holds the value in plain two
    // decimals, 1500.00, where put_compact would write 1.50k.
    bullet::common::data_value_rect(svg, *p, 0, 130, 47, 0, 0.9f, 32, 0x636efa, 2);
    EXPECT_EQ(svg,
              "<rect data-idx=\"0\" data-y=\"1500.00\" data-lbl=\"ABCDEFGHIJKLMNO\xC3\xA9\" x=\"130\" y=\"47\" "
              "width=\"2\" height=\"32\" fill=\"#636efa\" rx=\"2\" opacity=\"0.90\"/>");
    svg.clear();
    bullet::BulletSpec titled = demo();
    titled.title = "T";
    // The odd width shows that the title's centre is an integer half: 801 / 2 = 400.
    titled.width = 801;
    bullet::common::open_svg(svg, titled, 300);
    EXPECT_EQ(elements(svg, "text")[0]["x"], "400");
    EXPECT_EQ(svg.find("data-tw="), std::string::npos);
}

TEST(BulletPage, BandedVariants) {
    bullet::BulletSpec s = demo(Code::Basic);
    s.show_text = true;
    std::string page = bullet::render_bullet_html(s);
    // Bars start at the left margin of 130 and follow one another by the row height of 86. The
    // first row's middle is 20 + 43 = 63, so a bar 32 high has its top at 47.
    EXPECT_EQ(boxes(values_of(page)), (Texts{"130,47,426,32", "130,133,416,32", "130,219,537,32"}));
    EXPECT_EQ(boxes(elements(page, "rect", "c7d2fe"))[0], "130,37,480,51");
    // A target stands at the margin plus its length on the track: 130 + 90 / 120 x 640 = 610.
    EXPECT_EQ(column(target_lines(page), "x1"), (Texts{"610", "578", "706"}));
    EXPECT_EQ(target_lines(page)[0]["y2"], "88");
    EXPECT_EQ(texts(elements(page, "text", "tw-val")), (Texts{"80.00", "65.00", "4.20"}));
    // The value text begins 5 pixels after the bar's end: 130 + 426 + 5 = 561.
    EXPECT_EQ(column(elements(page, "text", "tw-val"), "x"), (Texts{"561", "551", "672"}));
    // Given ranges set the band widths on each row's own scale: 60 of 120 is 320, 150 over a
    // maximum of 100 is held at 640, and 2 of 5 is 256.
    s.ranges = {60, 150, 2};
    EXPECT_EQ(column(elements(bullet::render_bullet_html(s), "rect", "c7d2fe"), "width"), (Texts{"320", "640", "256"}));

    page = bullet::render_bullet_html(demo(Code::Stacked));
    const auto zones = elements(page, "rect", "height=\"53\"");
    // The zones take 40, 35 and 25 percent of the track, and each starts where the one before it
    // ends: 130 + 256 = 386, 386 + 224 = 610. The last ends at 770, the track's end.
    EXPECT_EQ(boxes(zones)[0] + " " + boxes(zones)[1] + " " + boxes(zones)[2],
              "130,36,256,53 386,36,224,53 610,36,160,53");
    EXPECT_EQ(values_of(page)[0]["y"] + " " + values_of(page)[0]["height"], "48 29");
    EXPECT_EQ(target_lines(page)[0]["y1"] + " " + target_lines(page)[0]["y2"], "34 91");

    page = bullet::render_bullet_html(demo(Code::Segmented));
    // The third zone is inset by a pixel on either side: it starts at 611 instead of 610 and is
    // 158 wide instead of 160. at() throws when there are fewer than three boxes, where [] would
    // read past the end.
    EXPECT_EQ(boxes(elements(page, "rect", "rx=\"3\"")).at(2), "611,37,158,51");
    EXPECT_EQ(values_of(page)[0]["fill"] + " " + values_of(page)[0]["y"], "#111827 49");
    EXPECT_EQ(target_lines(page)[0]["y1"] + " " + target_lines(page)[0]["y2"], "34 91");

    page = bullet::render_bullet_html(demo(Code::Minimal));
    EXPECT_EQ(values_of(page)[0]["y"] + " " + values_of(page)[0]["height"] + " " + values_of(page)[0]["rx"], "55 15 7");
    EXPECT_EQ(values_of(page)[0]["opacity"], "1.00");
    EXPECT_EQ(target_lines(page)[0]["y1"] + " " + target_lines(page)[0]["y2"], "49 76");
    EXPECT_EQ(elements(page, "line", "#e2e8f0")[0]["y1"], "62");
}

TEST(BulletPage, DotProgressAndCompare) {
    bullet::BulletSpec s = demo(Code::Dot);
    s.show_text = true;
    std::string page = bullet::render_bullet_html(s);
    const auto dots = values_of(page, "circle");
    // The centre of the dot marks the value, 130 + 426 = 556, so its left half reaches back over
    // the track.
    EXPECT_EQ(column(dots, "cx"), (Texts{"556", "546", "667"}));
    EXPECT_EQ(column(dots, "cy"), (Texts{"63", "149", "235"}));
    EXPECT_EQ(dots[0]["r"], "18");
    EXPECT_EQ(target_lines(page)[0]["y1"] + " " + target_lines(page)[0]["y2"], "43 83");
    // The text has to clear the dot's radius as well: 556 + 18 + 5 = 579.
    EXPECT_EQ(column(elements(page, "text", "tw-val"), "x"), (Texts{"579", "569", "690"}));
    // Each value's baseline stands above its track (6 high about the dot's
    // middle): the digits stand on the page's ground alone.
    const auto values = elements(page, "text", "tw-val");
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_LT(std::stoi(values[i]["y"]), std::stoi(dots[i]["cy"]) - 3) << i;

    s.variant = Code::Progress;
    page = bullet::render_bullet_html(s);
    // Ids must be unique within a document, so one gradient definition has to serve the three
    // bars.
    EXPECT_EQ(tarn_test::count(page, "<linearGradient id=\"tw-bp-grad\""), 1u);
    EXPECT_EQ(column(values_of(page), "width"), (Texts{"426", "416", "537"}));
    EXPECT_EQ(values_of(page)[0]["rx"] + " " + values_of(page)[0]["y"], "21 41");
    // The percentage comes from value and scale, not from the cut pixels: 80 / 120 gives 66.67%,
    // while 426 / 640 would give 66.56%.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"12\"")), (Texts{"66.67%", "65.00%", "84.00%"}));
    EXPECT_EQ(target_lines(page)[0]["y1"] + " " + target_lines(page)[0]["y2"], "38 87");

    s.variant = Code::Compare;
    s.comparisons = {70, 55, 3.8};
    page = bullet::render_bullet_html(s);
    EXPECT_EQ(column(elements(page, "rect", "#cbd5e1"), "width"), (Texts{"373", "352", "486"}));
    EXPECT_EQ(boxes(values_of(page))[0], "130,49,426,27");
    EXPECT_EQ(column(elements(page, "text", "tw-val"), "x"), (Texts{"561", "551", "672"}));

    struct Ghost {
        std::vector<double> comparisons, ranges;
        Texts widths;
    };
    // A comparison that is 0 or absent gives way to the row's range, and without either no ghost
    // bar is drawn. In the second case row 0 falls back to 60 of 120 (320), row 1 uses its 55 of
    // 100 (352), and row 2 lies beyond the comparisons, so its range of 60 on a scale of 5 is held
    // at 640.
    for (const Ghost& g : std::vector<Ghost>{
             {{}, {60, 150, 2}, {"320", "640", "256"}},
             {{0, 55}, {60, 60, 60}, {"320", "352", "640"}},
             {{}, {}, {}},
         }) {
        bullet::BulletSpec c = demo(Code::Compare);
        c.comparisons = g.comparisons;
        c.ranges = g.ranges;
        EXPECT_EQ(column(elements(bullet::render_bullet_html(c), "rect", "#cbd5e1"), "width"), g.widths);
    }
}

TEST(BulletPage, OddValuesAndTargets) {
    for (const Code v : {Code::Basic, Code::Dot, Code::Progress, Code::Compare, Code::Thermo}) {
        bullet::BulletSpec s = demo(v);
        // One row below zero, one at zero, and one at a hundred times its maximum of 5.
        s.values = {-60, 0, 500};
        s.targets = {0, -3, 50};
        s.show_text = true;
        const std::string page = bullet::render_bullet_html(s);
        const auto marks = values_of(page, v == Code::Dot ? "circle" : "rect");
        EXPECT_EQ(column(marks, "data-y"), (Texts{"-60.00", "0.00", "500.00"})) << v;
        // A value below zero stands at the track's start, its value text
        // beside it, not left of the picture.
        if (v == Code::Dot) EXPECT_EQ(marks[0]["cx"], "130");
        if (v == Code::Dot) EXPECT_EQ(elements(page, "text", "tw-val")[0]["x"], "153");
        // The text is placed from the length held at 0, not from the 2-pixel minimum width: 130 +
        // 0 + 5 = 135.
        if (v == Code::Compare || v == Code::Basic) EXPECT_EQ(elements(page, "text", "tw-val")[0]["x"], "135");
        if (v == Code::Progress) EXPECT_EQ(column(marks, "width"), (Texts{"0", "0", "640"}));
        if (v == Code::Compare || v == Code::Basic) EXPECT_EQ(column(marks, "width"), (Texts{"2", "2", "640"}));
        if (v == Code::Thermo) EXPECT_EQ(column(marks, "height"), (Texts{"0", "0", "183"}));
    }
    bullet::BulletSpec p = demo(Code::Progress);
    // Without maxima each row makes its own scale: 90 x 1.2 = 108 gives 80 / 108 = 74.07%, 0.5 is
    // measured against the floor of 1, and 3 / 3.6 gives 83.33%.
    p.max_vals.clear();
    p.show_text = true;
    p.values = {80, 0.5, 3};
    p.targets = {90};
    EXPECT_EQ(texts(elements(bullet::render_bullet_html(p), "text", "font-size=\"12\"")),
              (Texts{"74.07%", "50.00%", "83.33%"}));
}

TEST(BulletPage, Thermo) {
    std::string page = bullet::render_bullet_html(demo(Code::Thermo));
    EXPECT_NE(page.find("width=\"800\" height=\"300\" viewBox=\"0 0 800 300\""), std::string::npos);
    const auto fills = values_of(page);
    // Fills rise from a shared base, so y + height is 209 in each column: 87 + 122, 91 + 118, 56 +
    // 153. The height is the value's share of the 183-pixel tube, 80 / 120 x 183 = 122.
    EXPECT_EQ(boxes(fills), (Texts{"118,87,83,122", "364,91,83,118", "610,56,83,153"}));
    EXPECT_EQ(elements(page, "rect", "#e5e7eb")[0]["height"], "183");
    EXPECT_EQ(column(elements(page, "circle"), "cx"), (Texts{"159", "405", "651"}));
    EXPECT_EQ(elements(page, "circle")[0]["r"] + " " + elements(page, "circle")[0]["cy"], "47 254");
    const auto bars = elements(page, "line");
    EXPECT_EQ(bars[0]["y1"] + " " + bars[0]["x1"] + " " + bars[0]["x2"], "72 76 242");
    // Targets are measured up from the same base: 90 / 120 x 183 = 137, and 209 - 137 = 72.
    EXPECT_EQ(column(bars, "y1"), (Texts{"72", "81", "45"}));
    EXPECT_EQ(column(elements(page, "text", "font-size=\"11\""), "y"), (Texts{"274", "274", "274"}));

    bullet::BulletSpec wide = demo(Code::Thermo);
    wide.labels = Texts(9, "Customer satisfaction");
    wide.values.assign(9, 1);
    wide.height = 120;
    wide.title = "T";
    page = bullet::render_bullet_html(wide);
    // Nine columns of 90 pixels plus 60 need 870 and widen the picture past 800, while the height
    // of 120 is kept.
    EXPECT_NE(page.find("width=\"870\" height=\"120\" viewBox=\"0 0 870 120\""), std::string::npos);
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"11\""))[0], "Customer sat");
    EXPECT_EQ(values_of(page)[0]["data-lbl"], "Customer satisfaction");
    EXPECT_EQ(elements(page, "rect", "#e5e7eb")[0]["y"], "50");
}

TEST(BulletPage, ExtremeSizesAndRows) {
    // Counting up to COUNT brings a new variant into this test without an edit, as long as the
    // codes run from 0 without gaps.
    for (std::size_t v = 0; v < bullet::BulletVariant::COUNT; ++v) {
        for (const std::int32_t size :
             {0, -1, -2, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
            bullet::BulletSpec s = demo(static_cast<Code>(v));
            s.width = size;
            s.height = size;
            // A double outside the int32 range has no defined conversion to int32, and sums near
            // the int32 limits overflow, so these values and sizes press on both. Only the closing
            // tag is checked: the page must be written to its end, whatever its pixels.
            s.values = {1e308, -1e308, NaN};
            s.targets = {-1e308, 1e308, 1};
            s.show_text = true;
            EXPECT_NE(bullet::render_bullet_html(s).find("</svg>"), std::string::npos) << v << " " << size;
        }
    }
    EXPECT_EQ(bullet::render_bullet_html(spec_of("{}")), "");
}

// Rows keep their height, so a picture grown past the height asked for lets
// the window scroll down to its last rows; a picture of that height does not.
TEST(BulletPage, GrownPicturesScroll) {
    struct Case {
        std::size_t rows;
        std::int32_t height;
        Code variant;
        bool scrolls;
    };
    for (const Case& c : std::vector<Case>{
             {3, 300, Code::Basic, false},
             {4, 300, Code::Dot, false},       // 4 x 50 + 60 = 260
             {5, 300, Code::Compare, true},    // 310
             {200, 300, Code::Progress, true},
             {12, 1000, Code::Stacked, false},  // 660
             {200, 300, Code::Thermo, false},  // columns grow across, the picture keeps the window's width
         }) {
        bullet::BulletSpec s = demo(c.variant);
        s.labels.assign(c.rows, "Row");
        s.values.assign(c.rows, 5);
        s.height = c.height;
        const std::string page = bullet::render_bullet_html(s);
        // The rule is matched as one exact string. If its wording changes in the renderer, the
        // scrolling cases fail here while the others still pass.
        const std::size_t rule = page.find("<style>html{overflow:auto!important}</style>");
        EXPECT_EQ(rule != std::string::npos, c.scrolls) << c.rows << " " << c.height;
        if (c.scrolls) EXPECT_LT(rule, page.find("</head>"));
    }
}

// A thermometer's name stands on its bulb where the bulb holds it, under it
// where the picture has room there, else on the bulb shortened to it (the
// whole name its tooltip); never on the bulb in the page's grey.
TEST(BulletPage, ThermoNamesOnOrUnderTheirBulbs) {
    struct Case {
        std::size_t rows;
        std::string label;
        std::string shown, y, fill;
    };
    for (const Case& c : std::vector<Case>{
             {3, "Revenue", "Revenue", "274", "#000000"},            // bulb r 47 holds it
             {12, "Revenue", "Revenue", "287", "#374151"},           // bulb r 21: under it
             {4, "Customer satisfaction", "Customer &#8230;", "274", "#000000"},  // r 37: no room under it
         }) {
        bullet::BulletSpec s = demo(Code::Thermo);
        s.labels.assign(c.rows, c.label);
        s.values.assign(c.rows, 5);
        const std::string page = bullet::render_bullet_html(s);
        const auto names = elements(page, "text", "font-size=\"11\"");
        // Stops the test on a wrong count, as names[0] would read past the end of an empty list.
        ASSERT_EQ(names.size(), c.rows);
        EXPECT_EQ(names[0]["y"] + " " + names[0]["fill"], c.y + " " + c.fill) << c.rows;
        // The enclosing > and </text> make the match cover the whole text, so a name that merely
        // contains the expected one does not pass.
        EXPECT_NE(page.find(">" + c.shown + "</text>"), std::string::npos) << c.rows;
    }
}
