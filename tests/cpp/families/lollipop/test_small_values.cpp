// Lollipops of values near 1e-9: their axis, at least a unit long by the
// family's rule, runs to the values' own extent where a unit would press
// every stick into its baseline, and the sticks stand as the same values a
// billion times larger do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lollipop_spec_of.h"
#include "services/plot/statistical/lollipop/basic.h"
#include "services/plot/statistical/lollipop/circular.h"
#include "services/plot/statistical/lollipop/cleveland.h"
#include "services/plot/statistical/lollipop/conditional_color.h"
#include "services/plot/statistical/lollipop/office.h"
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

}  // namespace
