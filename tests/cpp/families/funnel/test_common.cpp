// The stage layout and the three stage labels shared by the single-series funnels.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/funnel/common.h"
#include "services/plot/statistical/slope/common.h"

namespace funnel = tarn::funnel;
namespace fc = tarn::funnel::common;

namespace {

// Five labels meet three values, so the layout has to stop at the shorter list. With "desc" the
// labels travel with their values: 30, 20, 10 gives B, C, A, and D and E never appear.
TEST(FunnelLayout, Prepare) {
    funnel::FunnelSpec s;
    s.labels = {"A", "B", "C", "D", "E"};
    s.values = {10, 30, 20};
    s.sort_order = "desc";
    const auto layout = fc::prepare(s);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->labels, (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(layout->values, (std::vector<double>{30, 20, 10}));
    EXPECT_EQ(layout->count, 3u);
    EXPECT_EQ(layout->max_value, 30);
    // "alpha_desc" orders by label instead of value, and again only among the three labels that
    // have a value, so the result starts at C rather than E.
    s.sort_order = "alpha_desc";
    EXPECT_EQ(fc::prepare(s)->labels, (std::vector<std::string>{"C", "B", "A"}));
    // Five values now match the five labels. The stages share 414 px less four gaps of 3 px: 402 /
    // 5 = 80.4, cut to 80.
    s.values = {1, 2, 3, 4, 5};
    const auto five = fc::prepare(s);
    EXPECT_EQ(five->max_width, 640);
    EXPECT_EQ(five->stage_height, 80);
    EXPECT_EQ(five->center_x, 400);
    // With no values the shorter list is empty, and prepare returns an empty optional instead of a
    // layout with no stages, so callers must test it before reading a field.
    s.values.clear();
    EXPECT_FALSE(fc::prepare(s).has_value());
}

// The stage height is not held above zero: 19 gaps of 3 px already take 57 px, more than a picture
// 100 px high leaves for the stages, and the result is -1. Code that draws from this layout has to
// cope with a negative height.
TEST(FunnelLayout, ManyStagesInASmallHeight) {
    funnel::FunnelSpec s;
    s.height = 100;
    s.labels = std::vector<std::string>(20, "x");
    s.values = std::vector<double>(20, -1.0);
    const auto layout = fc::prepare(s);
    EXPECT_EQ(layout->stage_height, -1);
    // All values are -1, yet the maximum is a tiny positive number. This floor keeps a share such
    // as value / max_value from dividing by zero or changing sign.
    EXPECT_EQ(layout->max_value, 1e-12);
}

// One call of a label writer and the exact markup it must append. The call is a plain function
// pointer, so the lambdas stored here can capture nothing and must carry their arguments as
// constants in their own bodies.
struct LabelCase {
    void (*write)(std::string&);
    const char* text;
};

class StageLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(StageLabel, Writes) {
    std::string out;
    GetParam().write(out);
    EXPECT_EQ(out, GetParam().text);
}

// A macro pastes its arguments into the lambda's body as text. A function taking v would have to
// capture it, and a capturing lambda does not convert to the pointer in LabelCase.
#define PCT(v, ref) [](std::string& o) { fc::label_left_pct(o, 72, 10, v, ref); }
#define VAL(v) [](std::string& o) { fc::label_right_val(o, 728, 10, v); }
// This ends right after the opening tag, so a case adds its text by joining adjacent string
// literals. The baseline is y = 14 for a label placed at 10, four pixels lower.
#define LEFT \
    R"(<text class="tw-val" x="72" y="14" text-anchor="end" font-family="Arial,sans-serif" font-size="10" )" \
    R"(fill="#374151">)"
#define RIGHT \
    R"(<text class="tw-val" x="728" y="14" text-anchor="start" font-family="Arial,sans-serif" font-size="10" )" \
    R"(fill="#374151">)"

// A percentage whose reference is 0 or NaN reads 0.00%, while a negative value keeps its sign. The
// unit is chosen before rounding: 999.996 is below 1000 and prints 1000.00 without a k, and
// 999'999.999 prints 1000.00k rather than 1.00M. Inner names are cut to 18 bytes without splitting
// a character: after 17 letters the two-byte é would end at byte 19, so it is dropped whole along
// with what follows.
INSTANTIATE_TEST_SUITE_P(
    Writers, StageLabel,
    ::testing::Values(
        LabelCase{PCT(25, 200), LEFT "12.50%</text>"}, LabelCase{PCT(-5, 10), LEFT "-50.00%</text>"},
        LabelCase{PCT(5, 0), LEFT "0.00%</text>"},
        LabelCase{PCT(5, std::numeric_limits<double>::quiet_NaN()), LEFT "0.00%</text>"},
        LabelCase{VAL(2'500'000), RIGHT "2.50M</text>"}, LabelCase{VAL(1500), RIGHT "1.50k</text>"},
        LabelCase{VAL(999.5), RIGHT "999.50</text>"}, LabelCase{VAL(-3.456), RIGHT "-3.46</text>"},
        LabelCase{VAL(0), RIGHT "0.00</text>"}, LabelCase{VAL(999.996), RIGHT "1000.00</text>"},
        LabelCase{VAL(999'999.999), RIGHT "1000.00k</text>"},
        LabelCase{VAL(std::numeric_limits<double>::quiet_NaN()), RIGHT "0.00</text>"},
        LabelCase{[](std::string& o) { fc::label_inside(o, 400, 114, std::string(20, 'a'), 0x1e3a8a, 400); },
                  R"(<text x="400" y="118" text-anchor="middle" font-family="Arial,sans-serif" font-size="11" )"
                  R"(font-weight="700" fill="#ffffff" pointer-events="none">aaaaaaaaaaaaaaaaaa</text>)"},
        LabelCase{[](std::string& o) { fc::label_inside(o, 0, -4, std::string(17, 'a') + "\xc3\xa9<&", 0x000000, 400); },
                  R"(<text x="0" y="0" text-anchor="middle" font-family="Arial,sans-serif" font-size="11" )"
                  R"(font-weight="700" fill="#ffffff" pointer-events="none">aaaaaaaaaaaaaaaaa</text>)"},
        LabelCase{[](std::string& o) { fc::label_inside(o, 0, 0, "<&", 0x1e3a8a, 400); },
                  R"(<text x="0" y="4" text-anchor="middle" font-family="Arial,sans-serif" font-size="11" )"
                  R"(font-weight="700" fill="#ffffff" pointer-events="none">&lt;&amp;</text>)"},
        // On a light stage, where white does not read, the fill rule's dark ink.
        LabelCase{[](std::string& o) { fc::label_inside(o, 0, 0, "Trials", 0xfecb52, 400); },
                  R"(<text x="0" y="4" text-anchor="middle" font-family="Arial,sans-serif" font-size="11" )"
                  R"(font-weight="700" fill="#1f2937" pointer-events="none">Trials</text>)"},
        // A name wider than its stage (or on a stage lower than its line,
        // room 0) stands on a halo of the stage's colour, its ink's ground.
        LabelCase{[](std::string& o) { fc::label_inside(o, 0, 0, "Trials", 0xfecb52, 30); },
                  R"(<text x="0" y="4" text-anchor="middle" font-family="Arial,sans-serif" font-size="11" )"
                  R"(font-weight="700" fill="#1f2937" stroke="#fecb52" stroke-width="2.6" paint-order="stroke" )"
                  R"(stroke-linejoin="round" pointer-events="none">Trials</text>)"},
        LabelCase{[](std::string& o) { fc::label_inside(o, 0, 0, "A", 0x1e3a8a, 0); },
                  R"(<text x="0" y="4" text-anchor="middle" font-family="Arial,sans-serif" font-size="11" )"
                  R"(font-weight="700" fill="#ffffff" stroke="#1e3a8a" stroke-width="2.6" paint-order="stroke" )"
                  R"(stroke-linejoin="round" pointer-events="none">A</text>)"}));

#undef PCT
#undef VAL
#undef LEFT
#undef RIGHT

// Open_svg leaves the element open so that the caller can append marks, and finalize closes it.
// The title is centred by whole-number division, 801 / 2 = 400, and its ampersand is escaped once.
TEST(SlopeFrame, OpenAndFinalize) {
    std::string svg;
    std::vector<tarn::hover::HoverSlot> none;
    tarn::slope::common::open_svg(svg, {"A&B", 801, 480, &none});
    EXPECT_EQ(svg, R"(<svg xmlns="http://www.w3.org/2000/svg" role="group" width="801" height="480" )"
                   R"(viewBox="0 0 801 480" data-tw-layout="none"><rect class="tw-bg" width="100%" height="100%"/>)"
                   R"(<text x="400" y="26" text-anchor="middle" )"
                   R"(font-family="-apple-system,Arial,sans-serif" font-size="15" font-weight="700" fill="#1a202c" class="tw-ttl">)"
                   R"(A&amp;B</text>)");
    const std::string page = tarn::slope::common::finalize(svg, {"A&B", 801, 480, &none});
    // The page must hold the drawing byte for byte with only the closing tag added, so finalize
    // may wrap the text but not rewrite it.
    EXPECT_NE(page.find(svg + "</svg>"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    std::string untitled;
    // An empty title writes no text element at all, a null slot list is accepted, and a negative
    // width goes into the markup as given, not clamped.
    tarn::slope::common::open_svg(untitled, {"", -7, 0, nullptr});
    EXPECT_EQ(untitled.find("<text"), std::string::npos);
    EXPECT_NE(untitled.find(R"(width="-7")"), std::string::npos);
}

}  // namespace
