// The picture kit's sections as the build reads them out of the scripts: the
// order a page runs them in, and the kits it refuses to build.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/apply/kit_sections.h"

namespace {

using tarn::apply::kit_text::kit_order;

// A section as embedded: its mark, the kit's (shortened) name, what it takes
// from the kit and what it hands out.
std::string section(std::string_view name, std::string_view takes, std::string_view hands) {
    return "\n/*tw-picture-kit:" + std::string(name) + "*/\n(function(){var c=window.__twKit__||={};" +
           std::string(takes) + "Object.assign(c,{" + std::string(hands) + "})})();";
}

std::string order_of(const std::vector<std::string>& texts) {
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const auto order = kit_order(views);
    std::string out;
    for (std::size_t i = 0; i < order.count; ++i) out += std::string(out.empty() ? "" : ",") + std::string(order.name[i]);
    return out;
}

struct OrderCase {
    const char* what;
    std::vector<std::string> texts;
    const char* order;
};

class KitSectionOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(KitSectionOrder, EachSectionRunsAfterThoseItTakesFromTiesByName) {
    EXPECT_EQ(order_of(GetParam().texts), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KitSectionOrder,
    ::testing::Values(
        OrderCase{"free sections go by name", {section("m", "", "twM:a") + section("b", "", "twB:a")}, "b,m"},
        // Taken as the section runs or only when its functions are called,
        // alike; a property of something else (`e.twNot`) is no taking.
        OrderCase{"takers after givers, across texts",
                  {section("a", "var t=c.twZ;", "twA:a") + section("m", "e.twNot;", "twM:a"),
                   section("z", "function f(){return c.twY()}", "twZ:a"), section("y", "", "twY:b")},
                  "m,y,z,a"},
        OrderCase{"a section taking its own names", {section("a", "c.twA();", "twA:a,twB:b")}, "a"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!(std::isalnum(static_cast<unsigned char>(ch)))) ch = '_';
        return name;
    });

// What stops the build (at run time here: the same rule, thrown).
TEST(KitSectionOrder, RefusesKitsThatCannotBeSent) {
    const std::vector<std::vector<std::string>> refused = {
        {section("a", "c.twB();", "twA:a") + section("b", "c.twA();", "twB:a")},  // a circle
        {section("a", "c.twGone();", "twA:a")},                                   // a name nobody hands out
        {section("a", "", "twA:a") + section("a", "", "twB:a")},                  // two sections, one name
        {"\n(function(){})();"},                                                  // no section at all
    };
    for (const auto& texts : refused) EXPECT_ANY_THROW(order_of(texts)) << texts[0];
    // A name two sections hand out (checked once, where the library checks
    // that every section is taken).
    const auto handed_twice = [](const std::vector<std::string>& texts) {
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        return tarn::apply::kit_text::a_name_handed_out_twice(kit_order(views));
    };
    EXPECT_TRUE(handed_twice({section("a", "", "twA:a,twB:b") + section("b", "", "twC:a,twB:b")}));
    EXPECT_FALSE(handed_twice({section("a", "", "twA:a,twB:b") + section("b", "", "twC:a,twBe:b")}));
}

// The library's own kit: every section is taken from in the order it runs
// after, so a page can run them as sent; the plot box, which every built page
// holds, takes from none and comes first.
TEST(KitSectionOrder, TheLibrarysKitRunsEachSectionAfterItsGivers) {
    using namespace tarn::apply::kit_text;
    ASSERT_GT(KIT_SECTION_COUNT, 1u);
    EXPECT_EQ(kit_section_name(0), "box");
    for (std::size_t i = 0; i < KIT_SECTION_COUNT; ++i)
        EXPECT_EQ(KIT_ORDER.takes[i] >> i, 0u) << kit_section_name(i) << " takes from a section run after it";
}

}  // namespace
