// The picture kit's sections as the build reads them from its modules and
// their imports: the order a page runs them in, and the kits it refuses to
// build.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/apply/kit_sections.h"

namespace {

using tarn::apply::kit_text::kit_order;
using tarn::apply::kit_text::KitModule;

// A module as embedded: its section's mark and text, and what it imports.
struct Module {
    std::string text;
    std::string imports;
};
Module module(std::string_view name, std::string_view imports) {
    return {"\n/*tw-picture-kit:" + std::string(name) + "*/\n(function(){})();\n", std::string(imports)};
}

std::string order_of(const std::vector<Module>& modules) {
    std::vector<KitModule> views;
    for (const Module& m : modules) views.push_back({m.text, m.imports});
    const auto order = kit_order(views);
    std::string out;
    for (std::size_t i = 0; i < order.count; ++i) out += std::string(out.empty() ? "" : ",") + std::string(order.name[i]);
    return out;
}

struct OrderCase {
    const char* what;
    std::vector<Module> modules;
    const char* order;
};

class KitSectionOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(KitSectionOrder, EachSectionRunsAfterThoseItImportsTiesByName) {
    EXPECT_EQ(order_of(GetParam().modules), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KitSectionOrder,
    ::testing::Values(OrderCase{"free sections go by name", {module("m", ""), module("b", "")}, "b,m"},
                      OrderCase{"importers after the imported",
                                {module("a", "z"), module("m", ""), module("z", "y"), module("y", "")},
                                "m,y,z,a"},
                      OrderCase{"two imports, blanks between", {module("a", "c  b"), module("c", ""), module("b", "")},
                                "b,c,a"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!(std::isalnum(static_cast<unsigned char>(ch)))) ch = '_';
        return name;
    });

// What stops the build (at run time here: the same rule, thrown).
TEST(KitSectionOrder, RefusesKitsThatCannotBeSent) {
    const std::vector<std::vector<Module>> refused = {
        {module("a", "b"), module("b", "a")},             // a circle
        {module("a", "gone")},                            // a module the kit has none of
        {module("a", ""), module("a", "")},               // two sections, one name
        {{"\n(function(){})();\n", ""}},                  // a module with no mark
        {},                                               // no module at all
    };
    for (const auto& modules : refused) EXPECT_ANY_THROW(order_of(modules)) << modules.size();
}

// The library's own kit: every section is imported from in the order it runs
// after, so a page can run them as sent; the plot box, which every built
// page holds, imports from none and comes first. A script sends the
// sections it imports and those these import.
TEST(KitSectionOrder, TheLibrarysKitRunsEachSectionAfterItsGivers) {
    using namespace tarn::apply::kit_text;
    ASSERT_GT(KIT_SECTION_COUNT, 1u);
    EXPECT_EQ(kit_section_name(0), "box");
    for (std::size_t i = 0; i < KIT_SECTION_COUNT; ++i) {
        EXPECT_EQ(KIT_ORDER.takes[i] >> i, 0u) << kit_section_name(i) << " imports a section run after it";
        EXPECT_TRUE(kit_section_text(i).starts_with("/*tw-picture-kit:" + std::string(kit_section_name(i)) + "*/"));
    }
    using tarn::apply::kit_section;
    EXPECT_EQ(tarn::apply::kit_of_imports("header"),
              kit_section("header") | kit_section("picture") | kit_section("box") | kit_section("ink"));
    EXPECT_EQ(tarn::apply::kit_of_imports(""), 0u);
}

}  // namespace
