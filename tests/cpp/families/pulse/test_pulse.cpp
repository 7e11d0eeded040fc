// The pulse family: variant words, the render input, and the worked examples
// of the rings, the wave and the dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/pulse/build.h"
#include "services/plot/statistical/pulse/common.h"
#include "services/plot/statistical/pulse/render_pulse_html.h"
#include "support/page_probe.h"

namespace pulse = tarn::pulse;
using Code = pulse::PulseVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;

namespace {

using Strings = std::vector<std::string>;

// Reads a request through the same two steps as a real chart: parse_all splits it into arguments,
// title and options, then fill_spec turns them into a spec. Nothing is drawn, so a test can look
// at defaults and overrides on their own.
pulse::PulseSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return pulse::fill_spec(std::move(args), std::move(title), opts);
}

// Matching is exact on case, so "Wave" is not the wave. A two-letter language prefix ending in an
// underscore or a hyphen is dropped first: "fr-wave" and "en_smooth" both reach Wave. A word the
// table does not know falls back to Radial instead of failing, and so does a prefix with nothing
// after it.
TEST(PulseVariant, Words) {
    struct Case {
        std::string word;
        Code variant;
    };
    for (const Case& c : {Case{"radial", Code::Radial}, Case{"default", Code::Radial}, Case{"classic", Code::Radial},
                          Case{"fr_radial", Code::Radial}, Case{"nonsense", Code::Radial}, Case{"Wave", Code::Radial},
                          Case{"fr_", Code::Radial}, Case{"fr", Code::Radial}, Case{"wave", Code::Wave},
                          Case{"sine", Code::Wave}, Case{"en_smooth", Code::Wave}, Case{"fr-wave", Code::Wave},
                          Case{"en-sine", Code::Wave}, Case{"dot", Code::Dot}, Case{"scatter", Code::Dot},
                          Case{"bubble", Code::Dot}, Case{"filled", Code::Filled}, Case{"area", Code::Filled},
                          Case{"solid", Code::Filled}, Case{"outlined", Code::Outlined}, Case{"outline", Code::Outlined},
                          Case{"stroke", Code::Outlined}, Case{"clean", Code::Outlined}}) {
        EXPECT_EQ(pulse::PulseVariant::from_str(c.word), c.variant) << c.word;
    }
}

// The first request sets no size, so it shows the defaults. The second shows that width and height
// are independent: a width of 800 leaves the height at 560.
TEST(PulseBuild, RenderInput) {
    const pulse::PulseSpec plain = spec_of(R"({"values":[1,2]})");
    EXPECT_EQ(plain.width, 560);
    EXPECT_EQ(plain.height, 560);
    EXPECT_EQ(plain.inner_radius, 60);
    EXPECT_TRUE(plain.show_labels);
    EXPECT_EQ(plain.variant, Code::Radial);
    const pulse::PulseSpec wide = spec_of(R"({"values":[1],"width":800,"variant":"en_sine"})");
    EXPECT_EQ(wide.width, 800);
    EXPECT_EQ(wide.height, 560);
    EXPECT_EQ(wide.variant, Code::Wave);
}

// Builds a spec without the parser. Size, inner radius and the other fields keep the struct's own
// defaults, which the coordinates in the tests below rely on: a centre at (280, 280), an inner
// radius of 60 and an outer one of 228.
pulse::PulseSpec values_spec(std::vector<double> values, Code variant, std::vector<std::string> labels = {}) {
    pulse::PulseSpec s;
    s.values = std::move(values);
    s.labels = std::move(labels);
    s.variant = variant;
    return s;
}

// A value's radius is 60 + 168 x value / largest. With a largest value of 4, the value 1 reaches
// 102, 2 reaches 144 and 4 reaches the outer guide at 228.
TEST(PulseRings, WorkedExample) {
    const std::string p = pulse::render_pulse_html(values_spec({1, 2, 3, 4}, Code::Radial));
    const auto guides = elements(p, "circle");
    EXPECT_EQ(column(guides, "r"), (Strings{"60.00", "228.00"}));
    const auto sectors = elements(p, "path", "data-idx");
    ASSERT_EQ(sectors.size(), 4u);
    // Each of the four slots is 90 degrees wide, but the sector fills only 73.8 of them, which
    // leaves a gap before the next one. The path follows the inner arc clockwise, steps out to
    // radius 102 and comes back along the outer arc.
    EXPECT_EQ(sectors[0]["d"], "M280.00,220.00A60.00,60.00 0 0,1 337.62,263.26L377.95,251.54A102.00,102.00 0 0,0 280.00,178.00Z");
    EXPECT_EQ(sectors[1]["d"], "M340.00,280.00A60.00,60.00 0 0,1 296.74,337.62L320.17,418.28A144.00,144.00 0 0,0 424.00,280.00Z");
    EXPECT_EQ(column(sectors, "fill"), (Strings{"#636efa", "#ef553b", "#00cc96", "#ab63fa"}));
    EXPECT_EQ(sectors[0]["fill-opacity"], "0.60");
    const auto labels = elements(p, "text");
    // The label sits at the middle of the sector, 36.9 degrees from the top, at radius 244, which
    // is 16 outside the outer guide: x = 280 + 244 x sin(36.9) = 426.50. Its baseline is 4 lower
    // than that point, hence 88.88.
    EXPECT_EQ(labels[0]["x"], "426.50");
    EXPECT_EQ(labels[0]["y"], "88.88");
    EXPECT_EQ(column(labels, "text-anchor"), (Strings{"start", "start", "end", "end"}));
    // Its own size as its viewBox: a phone scales it in rather than cut it.
    EXPECT_EQ(elements(p, "svg").at(0)["viewBox"], "0 0 " + elements(p, "svg").at(0)["width"] + " " +
                                                        elements(p, "svg").at(0)["height"]);

    // Filled drops the outline and Outlined drops the fill. The outline then carries the item's
    // palette colour, so sector 2 keeps the third colour.
    const std::string filled = pulse::render_pulse_html(values_spec({1, 2, 3, 4}, Code::Filled));
    EXPECT_EQ(elements(filled, "path", "data-idx").at(0)["stroke"], "none");
    const std::string outlined = pulse::render_pulse_html(values_spec({1, 2, 3, 4}, Code::Outlined));
    EXPECT_EQ(elements(outlined, "path", "data-idx").at(2)["fill"], "none");
    EXPECT_EQ(elements(outlined, "path", "data-idx").at(2)["stroke"], "#00cc96");
}

// Three labels and no values still make three slots. The title moves the centre down by 11, from
// 280 to 291, and takes the same 11 off the outer radius, from 228 to 217.
TEST(PulseRings, LabelsWithoutValuesAndTheTitleBand) {
    pulse::PulseSpec s = values_spec({}, Code::Radial, {"a", "b", "c"});
    s.title = "T&";
    const std::string p = pulse::render_pulse_html(s);
    // Every sector has zero thickness: its outer arc has the inner radius.
    for (const auto& sector : elements(p, "path", "data-idx")) EXPECT_NE(sector["d"].find("A60.00,60.00 0 0,0"), std::string::npos);
    const auto guides = elements(p, "circle");
    EXPECT_EQ(guides[0]["cy"], "291.00");
    EXPECT_EQ(guides[1]["r"], "217.00");
    EXPECT_EQ(texts(elements(p, "text", "class=\"tw-ttl\"")), Strings{"T&amp;"});
    EXPECT_EQ(texts(elements(p, "text", "font-size=\"9.5\"")), (Strings{"a", "b", "c"}));
}

TEST(PulseRings, ALoneItemIsAWholeRing) {
    // Its slot spans the turn: a ring (two circles of two half-turn arcs),
    // not an arc whose ends meet, and its name stands under it, at the
    // middle of its slot.
    for (const Code code : {Code::Radial, Code::Filled, Code::Outlined, Code::Wave}) {
        const std::string p = pulse::render_pulse_html(values_spec({5}, code, {"only"}));
        const auto sectors = elements(p, "path", "data-idx");
        ASSERT_EQ(sectors.size(), 1u);
        // The outer circle is swept one way and the inner one the other way, so the nonzero fill
        // rule leaves the hole open. Wave gives the same path because a single value falls back to
        // the rings.
        const std::string d = sectors[0]["d"];
        // The value is the top of the scale: the outer radius, 228 about (280, 280).
        EXPECT_EQ(d, "M280.00,52.00A228.00,228.00 0 1,1 280.00,508.00A228.00,228.00 0 1,1 280.00,52.00Z"
                     "M280.00,220.00A60.00,60.00 0 1,0 280.00,340.00A60.00,60.00 0 1,0 280.00,220.00Z");
        const auto label = elements(p, "text", "font-size=\"9.5\"");
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0]["x"], "280.00");
        EXPECT_EQ(label[0]["text-anchor"], "middle");
    }
}

// The four points lie at radii 102, 144, 186 and 228, a quarter turn apart. They serve as control
// points, and the curve runs through the midpoints between neighbours: (280, 178) and (424, 280)
// give (352, 229).
TEST(PulseWave, WorkedExampleAndFallback) {
    const std::string p = pulse::render_pulse_html(values_spec({1, 2, 3, 4}, Code::Wave));
    const auto wave = elements(p, "path");
    ASSERT_EQ(wave.size(), 1u);
    EXPECT_EQ(wave[0]["d"], "M280.00,178.00Q280.00,178.00 352.00,229.00Q424.00,280.00 352.00,373.00Q280.00,466.00 "
                            "166.00,373.00Q52.00,280.00 166.00,229.00Z");
    EXPECT_EQ(wave[0]["fill"], "#636efa");
    EXPECT_FALSE(wave[0].has("data-idx"));
    const auto labels = elements(p, "text");
    // Each label stands 12 beyond its own point, not beyond the outer radius, with its baseline 4
    // lower: the first is at 280 - 114 + 4 = 170.
    EXPECT_EQ(column(labels, "x"), (Strings{"280.00", "436.00", "280.00", "40.00"}));
    EXPECT_EQ(column(labels, "y"), (Strings{"170.00", "284.00", "482.00", "284.00"}));
    EXPECT_EQ(column(labels, "text-anchor"), (Strings{"middle", "start", "middle", "end"}));
    EXPECT_EQ(elements(p, "circle").size(), 1u);  // no outer guide

    // One value: the radial rings' page; labels alone: zero-value sectors.
    auto without_id = [](const std::string& page) {
        // Keeps the picture alone, so page text around it that may change from one render to the
        // next cannot break the comparison. A page without an svg would make substr throw.
        const std::size_t from = page.find("<svg");
        return page.substr(from, page.find("</svg>") - from);
    };
    EXPECT_EQ(without_id(pulse::render_pulse_html(values_spec({5}, Code::Wave))),
              without_id(pulse::render_pulse_html(values_spec({5}, Code::Radial))));
    EXPECT_EQ(elements(pulse::render_pulse_html(values_spec({}, Code::Wave, {"x", "y"})), "path", "data-idx").size(), 2u);
}

// Three items stand 120 degrees apart. Spokes start on the inner radius of 60 and dots sit at the
// value's radius, as in the rings: 2 of 4 gives 144, so cx = 280 + 144 x sin(120) = 404.71.
TEST(PulseDots, WorkedExample) {
    const std::string p = pulse::render_pulse_html(values_spec({1, 2, 4}, Code::Dot, {"A", "B", "C"}));
    const auto spokes = elements(p, "line");
    EXPECT_EQ(column(spokes, "x1"), (Strings{"280.00", "331.96", "228.04"}));
    EXPECT_EQ(column(spokes, "y1"), (Strings{"220.00", "310.00", "310.00"}));
    const auto dots = elements(p, "circle", "data-idx");
    EXPECT_EQ(column(dots, "cx"), (Strings{"280.00", "404.71", "82.55"}));
    EXPECT_EQ(column(dots, "cy"), (Strings{"178.00", "352.00", "394.00"}));
    // The dot's size grows with the value as 2.5 + 6 x value / largest: 1 of 4 gives 4.00 and 4 of
    // 4 gives 8.50.
    EXPECT_EQ(column(dots, "r"), (Strings{"4.00", "5.50", "8.50"}));
    EXPECT_EQ(column(dots, "fill"), (Strings{"#636efa", "#ef553b", "#00cc96"}));
    const auto labels = elements(p, "text");
    // A label clears its dot by 10: for B the radius is 144 + 5.5 + 10 = 159.5, which puts x at
    // 418.13.
    EXPECT_EQ(column(labels, "x"), (Strings{"280.00", "418.13", "66.52"}));
    EXPECT_EQ(column(labels, "y"), (Strings{"168.00", "363.75", "407.25"}));
    EXPECT_EQ(column(labels, "text-anchor"), (Strings{"middle", "start", "end"}));
    EXPECT_EQ(elements(p, "circle", "stroke=\"#f1f5f9\"").at(0)["r"], "228.00");

    // All zero: spokes of length zero and dots of radius 2.50.
    const std::string zero = pulse::render_pulse_html(values_spec({0, 0}, Code::Dot));
    EXPECT_EQ(column(elements(zero, "circle", "data-idx"), "r"), (Strings{"2.50", "2.50"}));
}

TEST(PulseAll, NothingToDrawTakesNoPageNumber) {
    for (Code c : {Code::Radial, Code::Wave, Code::Dot, Code::Filled, Code::Outlined}) {
        // The counter is shared by the whole process, so the test compares it before and after
        // each call and expects no fixed number.
        const std::uint64_t before = tarn::hover::CHART_ID.load();
        EXPECT_EQ(pulse::render_pulse_html(values_spec({}, c)), "");
        EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
    }
    // Labels without values: the dots draw nothing.
    EXPECT_EQ(pulse::render_pulse_html(values_spec({}, Code::Dot, {"a"})), "");
}

}  // namespace
