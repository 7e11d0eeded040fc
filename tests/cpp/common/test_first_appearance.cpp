// The grouping index: names numbered in order of first appearance, runs of
// one name and names that come back after others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/common/first_appearance.h"

namespace {

struct Case {
    std::vector<std::string> names;
    std::vector<std::size_t> numbers;
    std::vector<bool> fresh;
};

class FirstAppearance : public ::testing::TestWithParam<Case> {};

TEST_P(FirstAppearance, NumbersInOrderOfFirstAppearance) {
    const Case& c = GetParam();
    tarn::common::FirstAppearance index;
    std::vector<std::size_t> numbers;
    std::vector<bool> fresh;
    for (const std::string& name : c.names) {
        const auto [k, is_new] = index.number_of(name);
        numbers.push_back(k);
        fresh.push_back(is_new);
    }
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(fresh, c.fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstAppearance,
    ::testing::Values(Case{{}, {}, {}},
                      // Runs of one name, then a name coming back after another.
                      Case{{"b", "b", "a", "a", "b", "c", "a"}, {0, 0, 1, 1, 0, 2, 1},
                           {true, false, true, false, false, true, false}},
                      // The empty name is a name; names differ by bytes, case included.
                      Case{{"", "A", "a", "", "A"}, {0, 1, 2, 0, 1}, {true, true, true, false, false}}));

}  // namespace
