// Lollipops of values near 1e-9: their axis, at least a unit long by the
// family's rule, runs to the values' own extent where a unit would press
// every stick into its baseline, and the sticks stand as the same values a
// billion times larger do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lollipop_spec_of.h"
#include "services/plot/statistical/lollipop/basic.h"
#include "services/plot/statistical/lollipop/circular.h"
#include "services/plot/statistical/lollipop/cleveland.h"
#include "services/plot/statistical/lollipop/conditional_color.h"
#include "services/plot/statistical/lollipop/diverging.h"
#include "services/plot/statistical/lollipop/office.h"
#include "services/plot/statistical/lollipop/trend.h"
#include "support/scaled_pages.h"

namespace lollipop = tarn::lollipop;
using tarn_test::elements;
using tarn_test::texts;

namespace {

using Render = std::string (*)(const lollipop::LollipopSpec&);

struct Variant {
    const char* name;
    Render render;
    const char* ticks;  // the marker of its value ticks, or none
};

TEST(LollipopSmallValues, SticksStandAsTheSameValuesAtOrdinarySize) {
    const std::vector<double> values{24, 38, 17, 42, 29, 33};
    const Variant variants[] = {
        {"basic", &lollipop::basic::render, "tw-yt"},
        {"cleveland", &lollipop::cleveland::render, "tw-xt"},
        {"conditional_color", &lollipop::conditional_color::render, "tw-xt"},
        {"office", &lollipop::office::render, nullptr},
        {"circular", &lollipop::circular::render, nullptr},
    };
    for (const Variant& v : variants) {
        const auto large = tarn_test::lollipop_spec(tarn_test::letters(6), values);
        const auto small = tarn_test::lollipop_spec(tarn_test::letters(6), tarn_test::scaled(values, 1e-9));
        const std::string page = v.render(small);
        const std::vector<std::string> drawn = tarn_test::mark_geometry(page);
        EXPECT_FALSE(drawn.empty()) << v.name;
        EXPECT_EQ(tarn_test::marks_differ(page, v.render(large)), "") << v.name;
        if (v.ticks != nullptr) {
            const std::vector<std::string> ticks = texts(elements(page, "text", v.ticks));
            EXPECT_TRUE(tarn_test::all_differ(ticks)) << v.name;
            EXPECT_EQ(ticks.back(), "4.20e-8") << v.name;
        }
    }
}

TEST(LollipopSmallValues, TheCircularRingsNameTheirValues) {
    // The rings' values, two decimals on ordinary data, read apart at 1e-9.
    const auto small = tarn_test::lollipop_spec(tarn_test::letters(4), {1e-9, 2e-9, 4e-9, 3e-9});
    std::vector<std::string> rings;
    for (const std::string& t : texts(elements(lollipop::circular::render(small), "text", "font-size=\"8\"")))
        rings.push_back(t);
    EXPECT_EQ(rings, (std::vector<std::string>{"1.00e-9", "2.00e-9", "3.00e-9", "4.00e-9"}));
    const auto large = tarn_test::lollipop_spec(tarn_test::letters(4), {0.5, 0.2, 0.1, 0.3});
    EXPECT_EQ(texts(elements(lollipop::circular::render(large), "text", "font-size=\"8\"")),
              (std::vector<std::string>{"0.25", "0.50", "0.75", "1.00"}));
}

TEST(LollipopSmallValues, ValueTextsReadTheirValues) {
    // Each variant's texts of values near 1e-9, where two decimals wrote
    // "0.00" and "-0.00" for every one; the same pages of ordinary values
    // keep two decimals.
    struct Case {
        const char* name;
        Render render;
        std::vector<std::string> small, large;  // texts that must stand on each page
    };
    const std::vector<double> values{24, 38, 17, 42, 29, 33};  // mean 30.5
    const std::vector<Case> cases{
        {"diverging", &lollipop::diverging::render, {"mean 3.05e-8", "-6.50e-9", "+1.15e-8"}, {"mean 30.50", "-6.50", "+11.50"}},
        {"cleveland", &lollipop::cleveland::render, {"2.40e-8", "4.20e-8"}, {"24.00", "42.00"}},
        {"basic", &lollipop::basic::render, {"1.70e-8", "3.30e-8"}, {"17.00", "33.00"}},
    };
    const auto shown_at = [&](const Case& c, double k) {
        auto spec = tarn_test::lollipop_spec(tarn_test::letters(6), tarn_test::scaled(values, k));
        spec.show_values = true;
        return texts(elements(c.render(spec), "text"));
    };
    for (const Case& c : cases) {
        const std::vector<std::string> small = shown_at(c, 1e-9), large = shown_at(c, 1.0);
        for (const std::string& want : c.small)
            EXPECT_NE(std::find(small.begin(), small.end(), want), small.end()) << c.name << " " << want;
        for (const std::string& want : c.large)
            EXPECT_NE(std::find(large.begin(), large.end(), want), large.end()) << c.name << " " << want;
        // At most the axis's zero, which the ordinary page writes too, reads "0.00".
        for (const std::string zero : {"0.00", "-0.00", "+0.00", "mean 0.00"})
            EXPECT_LE(std::count(small.begin(), small.end(), zero), std::count(large.begin(), large.end(), zero))
                << c.name << " " << zero;
    }
    // The trend's peak names its value.
    const auto trend = tarn_test::lollipop_spec(tarn_test::letters(6), tarn_test::scaled(values, 1e-9));
    const std::vector<std::string> said = texts(elements(lollipop::trend::render(trend), "text"));
    EXPECT_NE(std::find(said.begin(), said.end(), "L3 (4.20e-8)"), said.end());
}

TEST(LollipopSmallValues, AValueAtTheMeanReadsAsNoDifference) {
    // 0.1, 0.2 and 0.3 have the mean 0.20000000000000004: the middle value
    // differs from it by the sum's rounding, which is no difference to show.
    auto spec = tarn_test::lollipop_spec(tarn_test::letters(3), {0.1, 0.2, 0.3});
    spec.show_values = true;
    const std::vector<std::string> shown = texts(elements(lollipop::diverging::render(spec), "text"));
    EXPECT_NE(std::find(shown.begin(), shown.end(), "+0.00"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "-0.10"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "+0.10"), shown.end());
}

}  // namespace
