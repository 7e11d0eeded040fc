// Data series paired with their names by position.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/plot/statistical/common/named_series.h"

namespace {

using Strings = std::vector<std::string>;

// Counts from 1 for readers while positions count from 0: k 0 gives Series 1.
std::string numbered(std::size_t k) { return "Series " + std::to_string(k + 1); }

struct NamingCase {
    const char* name;
    std::size_t rows;
    std::optional<Strings> names;
    bool numbered;
    Strings expected;
};

class NamedSeries : public ::testing::TestWithParam<NamingCase> {};

TEST_P(NamedSeries, PairsByPosition) {
    const NamingCase& c = GetParam();
    std::vector<std::vector<double>> rows;
    // Row k holds k + 1 copies of k, so row 2 is 2, 2, 2. Rows differ in both length and content,
    // and a series paired with the wrong row shows up.
    for (std::size_t k = 0; k < c.rows; ++k) rows.push_back(std::vector<double>(k + 1, static_cast<double>(k)));
    const auto series = tarn::common::named_series(rows, c.names, c.numbered ? &numbered : nullptr);
    Strings names;
    // Runs over the series returned, not the rows given, because a shorter name list drops the
    // rows past its end. Comparing the collected names afterwards also checks how many series came
    // back.
    for (std::size_t k = 0; k < series.size(); ++k) {
        names.push_back(series[k].name);
        EXPECT_EQ(series[k].values, rows[k]) << c.name;  // values stay with their series
    }
    EXPECT_EQ(names, c.expected) << c.name;
}

// The lambda turns each case name into a test name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, NamedSeries,
    ::testing::Values(NamingCase{"absent", 3, std::nullopt, false, {"", "", ""}},
                      NamingCase{"empty_list_is_absent", 2, Strings{}, false, {"", ""}},
                      NamingCase{"numbered", 3, std::nullopt, true, {"Series 1", "Series 2", "Series 3"}},
                      NamingCase{"fewer_names_drop_series", 3, Strings{"A"}, true, {"A"}},
                      NamingCase{"more_names_ignored", 1, Strings{"A", "B", "C"}, false, {"A"}},
                      NamingCase{"no_series", 0, Strings{"A"}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
