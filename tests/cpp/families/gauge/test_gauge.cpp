// The gauge family: request reading, the shared layout and writers, and the
// nine styles drawn on the demonstration request.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/gauge/build.h"
#include "services/plot/statistical/gauge/common.h"
#include "support/page_probe.h"

namespace gauge = tarn::gauge;
namespace common = tarn::gauge::common;
using Code = gauge::GaugeVariant::Code;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

constexpr double PI = std::numbers::pi;

// Follows the two steps a request takes: parse_all splits the JSON text into arguments, title and
// options, and fill_input turns them into a GaugeInput. The arguments and the title are moved, so
// they must not be read after that call. Tests that only need a drawing set the fields directly
// and skip this path.
gauge::GaugeInput input_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return gauge::fill_input(std::move(args), std::move(title), opts);
}

// Only value, label and style are set, so the range stays 0 to 100 and the picture 400 by 300. The
// coordinates in the style table below follow from these numbers, and a change here moves them.
gauge::GaugeInput demo(Code style) {
    gauge::GaugeInput in;
    in.value = 72;
    in.label = "Score";
    in.style = style;
    return in;
}

// Every fragment appears in the page, each after the one before it.
void expect_in_order(const std::string& page, const Texts& fragments) {
    // The search resumes where the last match ended, so a fragment listed twice needs two separate
    // occurrences. The segmented style relies on this: its repeated stroke fragments stand for one
    // further arc each.
    std::size_t at = 0;
    for (const std::string& f : fragments) {
        const std::size_t found = page.find(f, at);
        // ASSERT_NE leaves only this helper, not the calling test, and it needs a function that
        // returns void. Stopping matters, since npos plus the fragment's size would be a
        // meaningless start for the next search.
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << f;
        at = found + f.size();
    }
}

// A style word is matched exactly after an optional lead such as en_ or fr-. So en_radial and
// fr-ring both give Radial, while capitals, a leading space or a lead with nothing behind it fall
// back to Basic without an error. Several words may share one style: history and with_trend both
// give Sparkline.
TEST(GaugeRequest, StyleWordsAndDefaults) {
    for (const auto& [word, code] : std::vector<std::pair<std::string, Code>>{
             {"en_radial", Code::Radial}, {"fr-ring", Code::Radial}, {"fr_", Code::Basic}, {"EN_radial", Code::Basic},
             {"history", Code::Sparkline}, {"Radial", Code::Basic}, {" radial", Code::Basic}, {"wide", Code::Arc270},
             {"flat", Code::Sleek}, {"ruler", Code::Tick}, {"battery", Code::Segmented}, {"luminous", Code::Glow},
             {"dual", Code::Concentric}, {"with_trend", Code::Sparkline}}) {
        EXPECT_EQ(input_of(R"({"variant":")" + word + "\"}").style, code) << word;
    }
    const gauge::GaugeInput d = input_of("{}");
    EXPECT_EQ(d.style, Code::Basic);
    EXPECT_EQ(d.value, 0);
    EXPECT_EQ(d.min_val, 0);
    EXPECT_EQ(d.max_val, 100);
    EXPECT_EQ(d.width, 400);
    EXPECT_EQ(d.height, 300);
    EXPECT_EQ(d.base_style, "basic");
    // Fields are defaulted one by one: a width of 600 does not scale the height, which stays 300,
    // and a max_val of 5 leaves min_val at 0.
    const gauge::GaugeInput w = input_of(R"({"width":600,"max_val":5,"history":[1,2],"base_style":"tick"})");
    EXPECT_EQ(w.width, 600);
    EXPECT_EQ(w.height, 300);
    EXPECT_EQ(w.min_val, 0);
    EXPECT_EQ(w.history, (std::vector<double>{1, 2}));
    EXPECT_EQ(w.base_style, "tick");
}

TEST(GaugeLayout, Fractions) {
    struct Case {
        double value, min, max;
        double fraction;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Equal or reversed ends do not go through the plain quotient. For 3 in 10..0 that would be -7
    // / -10 = 0.7, yet 0 is expected; for 11 it would be 1 / -10 = -0.1, clamped to 0, yet 1 is
    // expected. In such a range a value above min_val counts as full and one at or below it as
    // empty, as 5.1 and 5 in 5..5 show.
    for (const Case& c : {Case{72, 0, 100, 0.72}, Case{150, 0, 100, 1}, Case{-5, 0, 100, 0}, Case{5, 5, 5, 0},
                          Case{5.1, 5, 5, 1}, Case{3, 10, 0, 0}, Case{11, 10, 0, 1},
                          Case{5, -1e308, 1e308, 0},  // an infinite range: not a number, counted as 0
                          Case{inf, 0, 100, 1}, Case{std::nan(""), 0, 100, 0}}) {
        gauge::GaugeInput in;
        in.value = c.value;
        in.min_val = c.min;
        in.max_val = c.max;
        const common::GaugeGeometry g = common::prepare_with(in, 0.65, 0.38);
        // Compared exactly, without a tolerance: 72 / 100 rounds to the same double as the literal
        // 0.72, and the clamped ends are exact. Reordering the arithmetic in prepare_with can
        // break this.
        EXPECT_EQ(g.fraction, c.fraction) << c.value << " in " << c.min << ".." << c.max;
    }
    gauge::GaugeInput in;
    // An odd width keeps its half pixel in the centre, 401 / 2 = 200.5. The radius is 0.38 of 300,
    // the shorter side here.
    in.width = 401;
    const common::GaugeGeometry g = common::prepare_with(in, 0.65, 0.38);
    EXPECT_EQ(g.cx, 200.5);
    EXPECT_EQ(g.r, 0.38 * 300);
    // Each band includes its lower limit: 0.6 already has the second colour and 0.8 the third,
    // while 0.5999 still has the first. The basic style's background changes colour at the same
    // fractions: 0.6 of the half circle leaves 72 degrees, and 200 + 114 * cos 72° = 235.23.
    for (const auto& [f, colour] : std::vector<std::pair<double, std::uint32_t>>{
             {0, 0x10b981}, {0.5999, 0x10b981}, {0.6, 0xf59e0b}, {0.8, 0xef4444}, {1, 0xef4444}}) {
        EXPECT_EQ(g.band_colour(f), colour) << f;
    }
}

// A figure of fifteen digits is written short where the picture cannot hold
// it whole beside the dial (the ends) or across it (the value); one it holds,
// and any below a million, stays whole.
struct FigureCase {
    std::int32_t width;
    double value, min_val, max_val;
    // In writing order, the minimum first.
    Texts ends;
    std::string value_text;
};
class GaugeFigures : public ::testing::TestWithParam<FigureCase> {};

// The ends and the value are checked against one geometry because they have different room. At
// width 400 the ends of plus and minus 5e13 are shortened, while the value, with the full width to
// itself, stays whole.
TEST_P(GaugeFigures, WholeWhereTheyFitShortWhereNot) {
    const FigureCase& c = GetParam();
    gauge::GaugeInput in;
    in.width = c.width;
    in.value = c.value;
    in.min_val = c.min_val;
    in.max_val = c.max_val;
    const common::GaugeGeometry g = common::prepare_with(in, 0.65, 0.38);
    std::string svg;
    common::min_max_labels(svg, in, g, 20);
    EXPECT_EQ(texts(elements(svg, "text")), c.ends);
    // The writers append to the string they get. Without the clear, the first text element would
    // still be the minimum's label and not the value.
    svg.clear();
    common::value_text(svg, in, 28, g.cx, g.cy);
    EXPECT_EQ(elements(svg, "text")[0].text, c.value_text);
}

// The same figures at widths 400, 160 and 4000 show the value and the ends switching separately;
// the short form divides by 1e12, so 2.2e13 becomes 22.00T. The last row holds the lower limit:
// 999999 is below a million and stays whole even in a picture 100 wide.
INSTANTIATE_TEST_SUITE_P(
    Table, GaugeFigures,
    ::testing::Values(FigureCase{400, 72, 0, 100, {"0", "100"}, "72.0"},
                      FigureCase{400, 2.2e13, -5e13, 5e13, {"-50.00T", "50.00T"}, "22000000000000.0"},
                      FigureCase{160, 2.2e13, -5e13, 5e13, {"-50.00T", "50.00T"}, "22.00T"},
                      FigureCase{4000, 2.2e13, -5e13, 5e13, {"-50000000000000", "50000000000000"},
                                 "22000000000000.0"},
                      FigureCase{100, 999999, 0, 999999, {"0", "999999"}, "999999.0"}));

TEST(GaugeWriters, ArcsTextsAndTitle) {
    std::string svg;
    // Angles are in radians, counted from the right-hand side upwards, so the arc runs from the
    // left end, 200 - 114 = 86, over the top to 200 + 114 = 314. The sweep is exactly PI, which
    // must not set the large-arc flag: the path says 0 0 1.
    common::arc_path(svg, 0x10b981, 200, 195, 114, PI, 0, 20.52, 0.25);
    EXPECT_EQ(svg, R"(<path d="M 86.00 195.00 A 114.00 114.00 0 0 1 314.00 195.00" fill="none" stroke="#10b981" )"
                   R"(stroke-width="20.52" stroke-linecap="round" opacity="0.25"/>)");
    svg.clear();
    common::arc_path(svg, 0, 0, 0, 10, 5 * PI / 4, -PI / 4, 1, 1);
    EXPECT_NE(svg.find(" 0 1 1 "), std::string::npos);  // three quarters: the large arc
    svg.clear();
    gauge::GaugeInput in;
    // A fresh GaugeInput has an empty label, and then nothing is written, not even an empty text
    // element.
    common::label_text(svg, in, 1, 2);
    EXPECT_EQ(svg, "");
    // -3.25 and 0.25 are exact in binary and so true ties. They go to the even digit, giving -3.2
    // and 0.2, where rounding away from zero would give -3.3 and 0.3.
    for (const auto& [v, text] : std::vector<std::pair<double, std::string>>{{72, "72.0"}, {-3.25, "-3.2"},
                                                                            {0.25, "0.2"}}) {
        svg.clear();
        in.value = v;
        common::value_text(svg, in, 28, 0, 0);
        EXPECT_EQ(elements(svg, "text")[0].text, text);
    }
    // The end labels have no decimals but keep the sign, so -0.4 is written as -0, and the tie 1.5
    // goes to the even 2.
    in.min_val = -0.4;
    in.max_val = 1.5;
    svg.clear();
    common::min_max_labels(svg, in, common::prepare_with(in, 0.65, 0.38));
    EXPECT_EQ(texts(elements(svg, "text")), (Texts{"-0", "2"}));
    in.title = "<&\"'>";
    in.width = 401;
    svg.clear();
    common::open_svg(svg, in);
    // Joins position and text to check both at once. The title stands at 200, the odd width halved
    // as a whole number, unlike the gauge's centre at 200.5. Each special character must be
    // escaped just once: escaping & after < would turn &lt; into &amp;lt;.
    EXPECT_EQ(elements(svg, "text")[0]["x"] + elements(svg, "text")[0].text, "200&lt;&amp;&quot;&#39;&gt;");
    EXPECT_EQ(common::finalize(std::string(), in).find("var data=[]") != std::string::npos, true);
}

struct StyleCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    Code style;
    Texts fragments;  // in page order
};

class GaugeStyles : public ::testing::TestWithParam<StyleCase> {};

// The fragments are a selection, so markup between them may change without a failure. Their order
// may not: SVG paints later elements over earlier ones, so the value arc has to follow the
// background and the needle has to follow the arc.
TEST_P(GaugeStyles, WorkedExample) {
    const std::string page = gauge::render_gauge_html(demo(GetParam().style));
    expect_in_order(page, GetParam().fragments);
}

// Value 72 puts the tip of a half-circle gauge at 180 - 0.72 * 180 = 50.4 degrees: x = 200 + 114 *
// cos 50.4° = 272.67, y = 195 - 114 * sin 50.4° = 107.16. Radial uses a dash on a full circle
// instead: the circumference is 2 * PI * 108 = 678.58, and 0.72 of it is 488.58. Arc270 sweeps
// 0.72 * 270 = 194.4 degrees, more than half a turn, so its large-arc flag is 1. Fragments that
// contain )" themselves need the longer raw-string delimiter with ~.
INSTANTIATE_TEST_SUITE_P(
    Demo, GaugeStyles,
    ::testing::Values(
        StyleCase{"basic", Code::Basic,
                  {R"(d="M 86.00 195.00 A 114.00 114.00 0 0 1 235.23 86.58" fill="none" stroke="#10b981" stroke-width="20.52" stroke-linecap="round" opacity="0.25")",
                   R"(d="M 235.23 86.58 A 114.00 114.00 0 0 1 292.23 127.99" fill="none" stroke="#f59e0b")",
                   R"(d="M 292.23 127.99 A 114.00 114.00 0 0 1 314.00 195.00" fill="none" stroke="#ef4444")",
                   R"(d="M 86.00 195.00 A 114.00 114.00 0 0 1 272.67 107.16" fill="none" stroke="#f59e0b" stroke-width="22.52" stroke-linecap="round" opacity="1.00")",
                   R"(<circle cx="272.67" cy="107.16" r="8.21" fill="#f59e0b"/>)",
                   R"(<line x1="200.00" y1="195.00" x2="252.32" y2="131.76" stroke="#1e293b" stroke-width="2.5")",
                   R"(<circle cx="200.00" cy="195.00" r="8" fill="#1e293b"/><circle cx="200.00" cy="195.00" r="4" fill="#fff"/>)",
                   R"(x="200.00" y="225.00" text-anchor="middle" font-family="Arial,sans-serif" font-weight="800" font-size="28" fill="#1e293b">72.0<)",
                   R"(x="200.00" y="245.00" text-anchor="middle" font-family="Arial,sans-serif" font-size="12" fill="#64748b">Score<)",
                   R"(x="76.00" y="211.00" text-anchor="middle" font-family="Arial,sans-serif" font-size="10" fill="#64748b">0<)",
                   R"(x="324.00" y="211.00")", ">100<"}},
        StyleCase{"radial", Code::Radial,
                  {R"(<circle cx="200.00" cy="165.00" r="108.00" fill="none" stroke="#e5e7eb" stroke-width="19.44"/>)",
                   R"~(stroke="#f59e0b" stroke-width="21.44" stroke-linecap="round" stroke-dasharray="488.58 678.58" transform="rotate(-90 200.00 165.00)")~",
                   R"(y="171.00")", ">72.0<", R"(y="193.00")", ">Score<",
                   R"(<text class="tw-val" x="200.00" y="159.00" text-anchor="middle" font-family="Arial,sans-serif" font-size="10" fill="#64748b">72%</text>)"}},
        StyleCase{"arc270", Code::Arc270,
                  {R"(d="M 123.63 241.37 A 108.00 108.00 0 0 1 249.03 68.77" fill="none" stroke="#10b981" stroke-width="19.44" stroke-linecap="round" opacity="0.22")",
                   R"(d="M 249.03 68.77 A 108.00 108.00 0 0 1 306.67 148.11" fill="none" stroke="#f59e0b")",
                   R"(d="M 306.67 148.11 A 108.00 108.00 0 0 1 276.37 241.37" fill="none" stroke="#ef4444")",
                   R"(d="M 123.63 241.37 A 108.00 108.00 0 1 1 292.96 110.02" fill="none" stroke="#f59e0b" stroke-width="21.44" stroke-linecap="round" opacity="1.00")",
                   R"(y="173.00")", R"(y="195.00")",
                   R"(<text x="115.76" y="256.80" text-anchor="middle" font-family="Arial,sans-serif" font-size="10" fill="#64748b">0</text>)",
                   R"(<text x="284.24" y="256.80")", ">100<"}},
        StyleCase{"sleek", Code::Sleek,
                  {R"(<path d="M 86.00 195.00 A 114.00 114.00 0 0 1 314.00 195.00" fill="none" stroke="#e5e7eb" stroke-width="24.52" stroke-linecap="round"/>)",
                   R"(d="M 86.00 195.00 A 114.00 114.00 0 0 1 272.67 107.16" fill="none" stroke="#f59e0b" stroke-width="24.52" stroke-linecap="round" opacity="1.00")",
                   R"(<text class="tw-val" x="200.00" y="205.00" text-anchor="middle" font-family="Arial,sans-serif" font-weight="800" font-size="40" fill="#0f172a">72</text>)",
                   R"(y="231.00")", ">Score<"}},
        StyleCase{"tick", Code::Tick,
                  {R"(d="M 86.00 195.00 A 114.00 114.00 0 0 1 314.00 195.00" fill="none" stroke="#e5e7eb" stroke-width="20.52" stroke-linecap="round" opacity="1.00")",
                   R"(d="M 86.00 195.00 A 114.00 114.00 0 0 1 272.67 107.16" fill="none" stroke="#f59e0b" stroke-width="22.52")",
                   R"(<line x1="99.34" y1="195.00" x2="68.56" y2="195.00" stroke="#475569" stroke-width="1"/>)",
                   R"(<text x="56.56" y="198.00" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" fill="#64748b">0</text>)",
                   R"(<line x1="100.58" y1="179.25" x2="76.26" y2="175.40")", R"(x="102.92" y="100.92")", ">25<",
                   R"(<line x1="200.00" y1="94.34" x2="200.00" y2="63.56")", R"(x="200.00" y="54.56")", ">50<",
                   R"(x="297.08" y="100.92")", ">75<", R"(x="343.44" y="198.00")", ">100<",
                   R"(x2="250.87" y2="133.51" stroke="#0f172a" stroke-width="2.4" stroke-linecap="round"/>)",
                   R"(<circle cx="200.00" cy="195.00" r="6" fill="#0f172a"/>)", R"(y="245.00")", ">72.0<",
                   R"(y="263.00")", ">Score<"}},
        StyleCase{"segmented", Code::Segmented,
                  {R"(<path d="M 86.08 190.70 A 114.00 114.00 0 0 1 87.98 173.84" fill="none" stroke="#f59e0b" stroke-width="22.52" stroke-linecap="round"/>)",
                   R"(stroke="#f59e0b")", R"(stroke="#f59e0b")", R"(stroke="#f59e0b")", R"(stroke="#f59e0b")",
                   R"(stroke="#f59e0b")", R"(stroke="#f59e0b")", R"(stroke="#f59e0b")", R"(stroke="#f59e0b")",
                   R"(stroke="#f59e0b")", R"(stroke="#e5e7eb")", R"(stroke="#e5e7eb")", R"(stroke="#e5e7eb")",
                   R"(<path d="M 312.02 173.84 A 114.00 114.00 0 0 1 313.92 190.70" fill="none" stroke="#e5e7eb")",
                   R"(y="225.00")", ">72.0<", R"(y="245.00")", R"(x="76.00" y="211.00")"}},
        StyleCase{"glow", Code::Glow,
                  {R"(<defs><filter id="tw-g-glow" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6" result="blur"/><feMerge><feMergeNode in="blur"/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>)",
                   R"(d="M 86.00 195.00 A 114.00 114.00 0 0 1 314.00 195.00" fill="none" stroke="#1e293b" stroke-width="22.52" stroke-linecap="round" opacity="0.40")",
                   R"~(<path d="M 86.00 195.00 A 114.00 114.00 0 0 1 272.67 107.16" fill="none" stroke="#f59e0b" stroke-width="24.52" stroke-linecap="round" filter="url(#tw-g-glow)"/>)~",
                   R"~(<circle cx="272.67" cy="107.16" r="12.31" fill="#f59e0b" filter="url(#tw-g-glow)"/>)~",
                   R"(y="225.00")", R"(y="245.00")",
                   // the ends' numbers beside the round ends, past the glow
                   R"(<text x="61.74" y="211.00" text-anchor="end" font-family="Arial,sans-serif" font-size="10" fill="#64748b">0<)",
                   R"(<text x="338.26" y="211.00" text-anchor="start" )"}},
        StyleCase{"concentric", Code::Concentric,
                  {R"(d="M 86.00 195.00 A 114.00 114.00 0 0 1 314.00 195.00" fill="none" stroke="#e5e7eb" stroke-width="14.36")",
                   R"(d="M 129.32 195.00 A 70.68 70.68 0 0 1 270.68 195.00" fill="none" stroke="#e5e7eb" stroke-width="14.36")",
                   R"(A 114.00 114.00 0 0 1 272.67 107.16" fill="none" stroke="#f59e0b" stroke-width="15.86")",
                   R"(stroke="#94a3b8" stroke-width="15.36" stroke-linecap="round" opacity="0.60")", R"(y="213.00")",
                   R"(y="235.00")",
                   R"(<text class="tw-val" x="200.00" y="187.00" text-anchor="middle" font-family="Arial,sans-serif" font-size="10" fill="#64748b">72/100</text>)"}}),
    [](const auto& info) { return info.param.name; });

// One input is changed step by step, so earlier settings carry over until demo() starts afresh:
// the value 150 is still set when the style becomes Sleek.
TEST(GaugeStyles, EdgeValues) {
    gauge::GaugeInput in = demo(Code::Basic);
    in.value = -5;  // at or below the minimum: no value arc, the needle flat to the left
    std::string page = gauge::render_gauge_html(in);
    // The three paths are the background bands; a value arc would be a fourth. The needle is 0.72
    // * 114 = 82.08 long, so when it lies flat its tip is at 200 - 82.08 = 117.92.
    EXPECT_EQ(elements(page, "path").size(), 3u);
    EXPECT_EQ(count(page, R"(x2="117.92" y2="195.00")"), 1u);
    EXPECT_EQ(count(page, ">-5.0<"), 1u);
    in.value = 150;  // shown unclamped, drawn full
    page = gauge::render_gauge_html(in);
    EXPECT_EQ(count(page, R"(A 114.00 114.00 0 0 1 314.00 195.00" fill="none" stroke="#ef4444" stroke-width="22.52")"), 1u);
    EXPECT_EQ(count(page, ">150.0<"), 1u);
    in.style = Code::Sleek;
    // Sleek writes the value without decimals, 150 where basic writes 150.0.
    EXPECT_EQ(count(gauge::render_gauge_html(in), ">150<"), 1u);
    in.label = "";
    in.style = Code::Radial;
    // A fraction of 0.125 is shown as a whole percentage, and the tie 12.5 goes to the even 12.
    // Radial writes its label in 12-pixel text, so with the label empty no text of that size may
    // remain.
    in.value = 12.5;
    page = gauge::render_gauge_html(in);
    EXPECT_EQ(count(page, "font-size=\"12\""), 0u);
    EXPECT_EQ(count(page, ">12%<"), 1u);

    in = demo(Code::Segmented);
    // The number of lit segments is the fraction times 14, rounded to the nearest whole: 3.5 gives
    // 0.49 and lights none, 3.6 gives 0.504 and lights one, 50 gives exactly 7.
    for (const auto& [value, lit] : std::vector<std::pair<double, std::size_t>>{
             {0, 0}, {3.5, 0}, {3.6, 1}, {50, 7}, {100, 14}}) {
        in.value = value;
        const auto paths = elements(gauge::render_gauge_html(in), "path");
        std::size_t on = 0;
        // Unlit segments are drawn in the grey #e5e7eb, so counting the paths in another colour
        // works whichever band the value falls in.
        for (const auto& p : paths) on += p["stroke"] != "#e5e7eb";
        EXPECT_EQ(on, lit) << value;
    }

    in = demo(Code::Tick);
    in.max_val = 2;
    in.value = 1;
    // The five labelled ticks stand at 0, 0.5, 1, 1.5 and 2. Written without decimals, the ties go
    // to the even number, so 0.5 reads 0 and 1.5 reads 2, and two labels appear twice. Font size 9
    // picks out the tick labels from the other texts.
    EXPECT_EQ(texts(elements(gauge::render_gauge_html(in), "text", "font-size=\"9\"")), (Texts{"0", "0", "1", "2", "2"}));

    in = demo(Code::Concentric);
    // A comparison of 80 draws the inner ring at opacity 0.95 and puts "vs 80" where the value and
    // maximum stood. A negative one brings 72/100 back.
    in.comparison = 80;
    page = gauge::render_gauge_html(in);
    EXPECT_EQ(count(page, ">vs 80<"), 1u);
    EXPECT_EQ(count(page, R"(opacity="0.95")"), 1u);
    in.comparison = -3;
    EXPECT_EQ(count(gauge::render_gauge_html(in), ">72/100<"), 1u);
    // Ring and text follow different rules. In -50..50 a comparison of 0 is half of the range, so
    // its ring is drawn, yet the text stays 72/50 and does not become "vs 0".
    in.comparison = 0;
    in.min_val = -50;
    in.max_val = 50;
    page = gauge::render_gauge_html(in);
    EXPECT_EQ(count(page, R"(opacity="0.95")"), 1u);  // the comparison 0 lies mid-range
    EXPECT_EQ(count(page, ">72/50<"), 1u);

    in = demo(Code::Glow);
    in.value = 0;
    page = gauge::render_gauge_html(in);
    // At the minimum nothing uses the filter, though its definition is still written. The search
    // is for the attribute, so the filter element inside defs is not counted.
    EXPECT_EQ(count(page, "filter=\"url"), 0u);
    EXPECT_EQ(count(page, "<defs>"), 1u);
}

TEST(GaugeSparkline, WorkedExample) {
    gauge::GaugeInput in = demo(Code::Sparkline);
    in.history = {55, 58, 60, 57, 63, 66, 64, 68, 70, 72};
    in.base_style = "tick";
    const std::string page = gauge::render_gauge_html(in);
    // The badge compares the last value with the first: (72 - 55) / 55 = 30.9%. Ten points cut the
    // width from 32 to 368 into nine steps of 37.33. The history's own range is spread over 50
    // pixels, 55 at y 278 and 72 at 228, so 58 lies at 278 - 3 / 17 * 50 = 269.18. The filled area
    // comes first, then a wide white line, then the coloured one, so that each stays visible over
    // the last.
    expect_in_order(page, {
        R"(stroke="#475569")",  // the tick gauge above
        R"(<rect x="22.00" y="202.00" width="356.00" height="84.00" rx="10" fill="#f8fafc" stroke="#e2e8f0" stroke-width="1"/>)",
        R"(<rect class="tw-val" x="314.00" y="210.00" width="56.00" height="17" rx="8.5" fill="#10B981" opacity="0.94"/>)",
        R"(<text class="tw-val" x="342.00" y="222.50" text-anchor="middle" font-family="Arial,sans-serif" font-size="10" font-weight="700" fill="#000000">)"
        "\u25B2 30.9%</text>",
        R"(<text x="32.00" y="219.00" font-family="Arial,sans-serif" font-size="9" font-weight="700" fill="#3b4656">HISTORY</text>)",
        R"(<path d="M 32.00,278.00 L 32.00,278.00 L 69.33,269.18)", R"( L 368.00,228.00 L 368.00,278.00 Z" fill="#fef0da" opacity="0.65"/>)",
        R"(<polyline points="32.00,278.00 69.33,269.18 106.67,263.29 144.00,272.12 181.33,254.47 218.67,245.65 256.00,251.53 293.33,239.76 330.67,233.88 368.00,228.00" fill="none" stroke="#ffffff" stroke-width="3.6")",
        R"(stroke="#f59e0b" stroke-width="2")",
        R"(<circle cx="368.00" cy="228.00" r="5.5" fill="#f59e0b" opacity="0.25"/>)",
        R"(<circle cx="368.00" cy="228.00" r="3" fill="#f59e0b" stroke="#fff" stroke-width="1.3"/>)",
    });
}

TEST(GaugeSparkline, PanelStandsBelowTheLabel) {
    // Whatever gauge stands above it, the history panel starts below the
    // gauge's label (a 12-pixel text, whose descent reaches 3 pixels below its
    // baseline); without a label it keeps its place just under the gauge.
    for (const char* base : {"tick", "basic", "arc270", "concentric", "glow", "radial", "segmented", "sleek"}) {
        gauge::GaugeInput in = demo(Code::Sparkline);
        in.history = {55, 58, 60};
        in.base_style = base;
        const std::string page = gauge::render_gauge_html(in);
        // Size and colour together single out the label. Exactly one match is required, because
        // the position read below would otherwise belong to some other text.
        const auto label = elements(page, "text", "font-size=\"12\" fill=\"#64748b\"");
        ASSERT_EQ(label.size(), 1u) << base;
        EXPECT_EQ(label[0].text, "Score") << base;
        const double panel = std::stod(elements(page, "rect", "rx=\"10\"")[0]["y"]);
        EXPECT_GE(panel, std::stod(label[0]["y"]) + 3) << base;
    }
    gauge::GaugeInput in = demo(Code::Sparkline);
    in.label.clear();
    in.history = {55, 58, 60};
    // The centre is at 0.42 * 300 = 126, and the panel starts 62 below it.
    EXPECT_EQ(elements(gauge::render_gauge_html(in), "rect", "rx=\"10\"")[0]["y"], "188.00");
}

TEST(GaugeSparkline, Histories) {
    struct Case {
        std::vector<double> history;
        const char* badge;  // "" when no panel
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A panel needs at least two values that differ; an empty list, a single value, equal values
    // or nothing but NaN give none. The percentage is the change from first to last over the first
    // one's magnitude, so -50 to -40 is up 10 / 50 = 20%. A first value of 0 gives 0.0% with the
    // arrow still up. Between 1e308 and -1e308 the difference overflows, hence inf%. In the last
    // row the middle value does not count: (5 + 1e308) / 1e308 is 100%.
    for (const Case& c : {Case{{}, ""}, Case{{5}, ""}, Case{{3, 3, 3}, ""}, Case{{nan, nan}, ""},
                          Case{{0, 40}, "\u25B2 0.0%"}, Case{{50, 40}, "\u25BC 20.0%"}, Case{{-50, -40}, "\u25B2 20.0%"},
                          Case{{1e308, -1e308}, "\u25BC inf%"}, Case{{-1e308, 1e308, 5}, "\u25B2 100.0%"}}) {
        gauge::GaugeInput in = demo(Code::Sparkline);
        in.history = c.history;
        const std::string page = gauge::render_gauge_html(in);
        const auto badge = elements(page, "text", "font-weight=\"700\" fill=\"#000000\"");
        EXPECT_EQ(badge.empty() ? "" : badge[0].text, c.badge) << c.history.size();
        // For an empty string badge[0] is the terminating zero, so the heading is expected exactly
        // where a badge is.
        EXPECT_EQ(count(page, "HISTORY"), c.badge[0] ? 1u : 0u);
        // The basic gauge at the sparkline's geometry: centre 0.42 H, radius 0.27 of 300.
        EXPECT_EQ(count(page, R"(<circle cx="200.00" cy="126.00" r="8")"), 1u);
    }
    gauge::GaugeInput in = demo(Code::Sparkline);
    in.history = {1, 2};
    // The panel starts at 118, beyond the requested height of 100, and is still drawn and not left
    // out.
    in.height = 100;
    in.base_style = "sparkline";
    const std::string page = gauge::render_gauge_html(in);
    EXPECT_EQ(elements(page, "rect", "rx=\"10\"")[0]["y"], "118.00");
    EXPECT_EQ(elements(page, "polyline")[0]["points"].substr(0, 5), "32.00");
    EXPECT_EQ(count(page, R"(r="8" fill="#1e293b")"), 1u);  // sparkline as its own base: the basic gauge
}

}  // namespace
