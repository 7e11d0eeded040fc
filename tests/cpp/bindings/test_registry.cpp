/*
 * Pins what the function table holds and how names reach its rows. The first half reads the real
 * table: size, order, kinds, the backward walk over rows with a body, and the look-up, which tries
 * a name as given and then in snake case. The second half feeds small hand-made blocks to the
 * index build and to the documentation sort, so that the rules on duplicates, aliases and rows
 * without body can each be seen alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bindings/doc_registry.h"
#include "bindings/fn_registry.h"
#include "bindings/name_index.h"
#include "services/plot/utils/fixed_answers.h"

namespace {

using tarn::records::FnDoc;
using tarn::records::FnEntry;
using tarn::records::FnKind;
namespace fn_registry = tarn::fn_registry;

// ---- the function table -------------------------------------------------

TEST(FunctionTable, HoldsEveryNameOnceInRegistrationOrder) {
    const auto table = fn_registry::table();
    ASSERT_EQ(table.size(), 132u);
    EXPECT_EQ(table.front().name, "show_chart_value");
    EXPECT_EQ(table[1].name, "set_chart_orientation");
    EXPECT_EQ(table.back().name, "ml_ridge_classifier");
    std::set<std::string_view> names;
    int charts = 0, ml = 0, util = 0;
    for (const FnEntry& e : table) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        const bool chart_name = e.name.starts_with("build_") || e.name == "plot_chart";
        const bool ml_name = e.name.starts_with("ml_");
        switch (e.kind) {
        case FnKind::Chart:
            ++charts;
            EXPECT_TRUE(chart_name) << e.name;
            break;
        case FnKind::Ml:
            ++ml;
            EXPECT_TRUE(ml_name) << e.name;
            break;
        case FnKind::Util:
            ++util;
            // show_chart_value, set_chart_orientation and set_chart_kind fit neither name pattern,
            // so as Chart or Ml rows they would fail the checks above: they are the three utility
            // rows. A new row needs a name that agrees with its kind, and it moves one count and
            // the total (88 + 41 + 3 = 132).
            EXPECT_FALSE(chart_name || ml_name) << e.name;
            break;
        }
    }
    EXPECT_EQ(charts, 88);
    EXPECT_EQ(ml, 41);
    EXPECT_EQ(util, 3);
}

TEST(FunctionTable, EntriesWalkBackwardsAndSkipRowsWithoutBody) {
    std::vector<std::string_view> walked;
    for (const FnEntry* e : fn_registry::entries()) {
        ASSERT_TRUE(e->has_body()) << e->name;
        walked.push_back(e->name);
    }
    // Entries with a body today, in the reverse of their registration order
    // (families that land later fall in between).
    const std::set<std::string_view> known = {
        "show_chart_value", "set_chart_orientation", "build_facet",   "build_hbar", "build_grid", "build_slideshow",
        "build_bar",        "build_bar_chart",       "set_chart_kind"};
    std::vector<std::string_view> seen;
    // Filtering keeps the walk order, so the comparison fixes just the order of these nine names
    // among themselves. A known name that lost its body would drop out of `seen` and fail it.
    for (std::string_view name : walked)
        if (known.count(name)) seen.push_back(name);
    EXPECT_EQ(seen, (std::vector<std::string_view>{"set_chart_kind", "build_bar_chart", "build_bar", "build_slideshow",
                                                   "build_grid", "build_hbar", "build_facet", "set_chart_orientation",
                                                   "show_chart_value"}));
    // Rows without a body are left out: a chart whose builder is not part of
    // the library yet.
    std::size_t bodiless = 0;
    for (const FnEntry& row : fn_registry::table())
        if (!row.has_body()) {
            ++bodiless;
            EXPECT_EQ(std::count(walked.begin(), walked.end(), row.name), 0) << row.name;
        }
    EXPECT_EQ(walked.size() + bodiless, fn_registry::table().size());
    // A repeated name would make the set smaller than the list. With the sum above, this rules out
    // one row walked twice while another is left out.
    EXPECT_EQ(std::set<std::string_view>(walked.begin(), walked.end()).size(), walked.size());
}

struct FindCase {
    const char* name;
    const char* found;  // null: not found
};

class FunctionFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(FunctionFind, ExactThenSnakeCase) {
    const FnEntry* e = fn_registry::find(GetParam().name);
    if (GetParam().found == nullptr) {
        EXPECT_EQ(e, nullptr);
    } else {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->name, GetParam().found);
    }
}

// A capital at the start or right after "_" gets no underscore of its own: "ShowChartValue" and
// "set_Chart_kind" both reach their rows. A trailing blank is not trimmed, so "set_chart_kind "
// stays unknown.
INSTANTIATE_TEST_SUITE_P(
    Names, FunctionFind,
    ::testing::Values(FindCase{"show_chart_value", "show_chart_value"}, FindCase{"showChartValue", "show_chart_value"},
                      FindCase{"ShowChartValue", "show_chart_value"}, FindCase{"set_Chart_kind", "set_chart_kind"},
                      FindCase{"setChartOrientation", "set_chart_orientation"},
                      FindCase{"SHOW_CHART_VALUE", "show_chart_value"},  // capitals lower-case without "_"
                      FindCase{"build_bar3D_chart", nullptr}, FindCase{"set_chart_kind ", nullptr},
                      FindCase{"", nullptr},
                      // Built-in aliases are resolved before the look-up, not by it.
                      FindCase{"area", nullptr}, FindCase{"surface3d", nullptr}, FindCase{"AreaChart", nullptr}));

TEST(FunctionTable, TakesNoNameFromDocumentationRecords) {
    // Aliases that are also row names are put aside, because finding those is right. For the rest
    // `find` must answer null, snake-case retry included.
    std::set<std::string_view> names;
    for (const FnEntry& e : fn_registry::table()) names.insert(e.name);
    for (const FnDoc* doc : tarn::doc_registry::all_docs())
        for (std::string_view alias : doc->aliases)
            if (!names.count(alias)) EXPECT_EQ(fn_registry::find(alias), nullptr) << doc->name << ": " << alias;
}

TEST(FunctionTable, FixedAnswersIgnoreTheirInput) {
    // The second and third requests are not JSON at all, so broken input must not change the
    // answer either.
    for (const char* request : {"{}", "not json", "", "{\"hline\":5,\"title\":\"x\"}"}) {
        EXPECT_EQ(tarn::utils::set_chart_kind(request), "true");
        EXPECT_EQ(tarn::utils::set_chart_orientation(request), "true");
        EXPECT_EQ(tarn::utils::show_chart_value(request), "false");
    }
}

TEST(FunctionTable, InvokeHandsUtilAnswersBackUnchanged) {
    const FnEntry* e = fn_registry::find("show_chart_value");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(fn_registry::invoke(*e, "{\"title\":\"t\",\"hline\":5}").finish(), "false");
}

// ---- index build on small tables ----------------------------------------

std::string body_a(std::string_view) { return "a"; }
std::string body_b(std::string_view) { return "b"; }
std::string body_c(std::string_view) { return "c"; }

// alpha and beta share a body, so "a" alone does not tell them apart. alpha has no aliases,
// though, so an alias that answers "a" leads to beta.
constexpr FnEntry FIRST_BLOCK[] = {
    {"alpha", &body_a, FnKind::Chart},
    {"beta", &body_a, FnKind::Chart},
    {"later", nullptr, FnKind::Chart},  // no body yet
};
constexpr FnEntry SECOND_BLOCK[] = {
    {"alpha", &body_b, FnKind::Chart},  // same name registered later
    {"gamma", &body_c, FnKind::Ml},
};
constexpr std::span<const FnEntry> BLOCKS[] = {FIRST_BLOCK, SECOND_BLOCK};

// One alias for each outcome: "beta" is already a table name, "g" is also claimed by beta, and
// "gg" is free.
constexpr std::string_view GAMMA_ALIASES[] = {"beta", "g", "gg"};
constexpr std::string_view BETA_ALIASES[] = {"g", "bb"};
constexpr std::string_view NOBODY_ALIASES[] = {"nobody_alias"};
// gamma stands before beta: an index that took the records as listed would give "g" to gamma, and
// the test would read "c" instead of "a".
constexpr FnDoc DOCS[] = {
    {"gamma", "", "", "", "", "", {}, GAMMA_ALIASES},
    {"beta", "", "", "", "", "", {}, BETA_ALIASES},
    {"nobody", "", "", "", "", "", {}, NOBODY_ALIASES},
};
constexpr std::span<const FnDoc> DOC_BLOCKS[] = {DOCS};

bool has_body(const FnEntry& e) { return e.fn != nullptr; }

TEST(NameIndex, KeepsFirstRegisteredAndAddsDocumentedAliases) {
    const auto docs = tarn::doc_registry::all_docs(DOC_BLOCKS);
    const auto index = tarn::name_index::build<FnEntry>(BLOCKS, docs, has_body);
    auto fn_of = [&](std::string_view name) -> std::string {
        // A missing name reads as "-", which no body returns, so it shows as a plain mismatch and
        // the end iterator is not dereferenced.
        auto it = index.find(name);
        return it == index.end() ? "-" : it->second->fn("");
    };
    EXPECT_EQ(fn_of("alpha"), "a");  // the first registered record wins
    EXPECT_EQ(fn_of("beta"), "a");   // a table name is never replaced by an alias
    EXPECT_EQ(fn_of("gamma"), "c");
    // Docs are taken in name order: "beta" before "gamma", so "g" goes to beta.
    EXPECT_EQ(fn_of("g"), "a");
    EXPECT_EQ(fn_of("bb"), "a");
    EXPECT_EQ(fn_of("gg"), "c");
    EXPECT_EQ(fn_of("nobody_alias"), "-");  // documented name not in the table
    EXPECT_EQ(fn_of("later"), "-");         // row without body
    // alpha, beta, gamma, g, bb and gg: the second alpha and the refused aliases add no entry.
    EXPECT_EQ(index.size(), 6u);
}

TEST(NameIndex, LookupRetriesSnakeCaseOnly) {
    const auto index = tarn::name_index::build<FnEntry>(BLOCKS, {}, has_body);
    EXPECT_NE(tarn::name_index::lookup(index, "Gamma"), nullptr);
    EXPECT_NE(tarn::name_index::lookup(index, "GAMMA"), nullptr);
    EXPECT_EQ(tarn::name_index::lookup(index, "gAmma"), nullptr);  // g_amma
    EXPECT_EQ(tarn::name_index::lookup(index, "delta"), nullptr);
}

TEST(DocRegistry, AllDocsSortsByBytesAndIsStable) {
    constexpr FnDoc FIRST[] = {
        {"b", "first", "", "", "", "", {}, {}},
        {"ab", "", "", "", "", "", {}, {}},
    };
    // Bytes compare as unsigned: "B" (0x42) comes before "a" (0x61), and 0xC3 after both. Read as
    // a signed char, 0xC3 would be negative and sort first.
    constexpr FnDoc SECOND[] = {
        {"a", "", "", "", "", "", {}, {}},
        {"b", "second", "", "", "", "", {}, {}},
        {"\xC3\xA9", "", "", "", "", "", {}, {}},  // é sorts after ASCII
        {"B", "", "", "", "", "", {}, {}},
    };
    const std::span<const FnDoc> blocks[] = {FIRST, SECOND};
    std::vector<std::string> seen;
    // The walk goes from the last record back to the first: B, é, b/second, a, ab, b/first. A
    // stable sort then leaves b/second ahead of b/first.
    for (const FnDoc* d : tarn::doc_registry::all_docs(blocks))
        seen.push_back(std::string(d->name) + "/" + std::string(d->category));
    // Equal names keep their walk order: the record registered last first.
    EXPECT_EQ(seen, (std::vector<std::string>{"B/", "a/", "ab/", "b/second", "b/first", "\xC3\xA9/"}));
}

}  // namespace
