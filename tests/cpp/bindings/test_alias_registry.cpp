/*
 * Checks how a chart name becomes a function name and where the alias configuration lives by
 * default. resolve_call_target tries the built-in table first, then the user aliases, and
 * otherwise returns the name unchanged, whereas resolve looks at the user aliases alone. User
 * aliases and environment variables both belong to the process, so the fixtures reset or restore
 * them around their tests. The expected table size and exceptions are exact, so a change to the
 * built-in rows has to be matched here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "bindings/alias_registry.h"
#include "bindings/fn_registry.h"

namespace {

namespace alias_registry = tarn::alias_registry;

// User aliases are process-wide: every test starts and ends with none.
class UserAliases : public ::testing::Test {
protected:
    void SetUp() override { alias_registry::reset(); }
    void TearDown() override { alias_registry::reset(); }
};

TEST(BuiltinAliases, TableShape) {
    const auto rows = alias_registry::builtin_aliases();
    // Fatal on purpose: front() and back() below are undefined on an empty table.
    ASSERT_EQ(rows.size(), 478u);
    EXPECT_EQ(rows.front().alias, "DBSCAN");
    EXPECT_EQ(rows.back().alias, "wordcloud");
    // In a sorted table equal aliases are neighbours, so comparing each row with the previous one
    // finds every repeat. An alias on three rows would be listed twice. The two repeats leave 476
    // distinct aliases among 478 rows.
    std::vector<std::string_view> repeated;
    int self_mapped = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) {
            EXPECT_LE(rows[i - 1].alias, rows[i].alias) << i;  // ascending byte order
            if (rows[i - 1].alias == rows[i].alias) repeated.push_back(rows[i].alias);
        }
        if (rows[i].alias == rows[i].target) ++self_mapped;
    }
    EXPECT_EQ(repeated, (std::vector<std::string_view>{"bar_chart", "line_chart"}));
    EXPECT_EQ(self_mapped, 4);
}

// Pins two exceptions as exact sets: targets that have no function-table row, and aliases that are
// themselves function names. The second matters because the built-in table is consulted first, so
// such a row decides where a call to that function goes.
TEST(BuiltinAliases, TargetsOutsideTheFunctionTable) {
    std::set<std::string_view> table;
    for (const auto& e : tarn::fn_registry::table()) table.insert(e.name);
    std::set<std::string_view> missing, aliases_in_table;
    for (const auto& row : alias_registry::builtin_aliases()) {
        if (!table.count(row.target)) missing.insert(row.target);
        if (table.count(row.alias)) aliases_in_table.insert(row.alias);
    }
    EXPECT_EQ(missing, (std::set<std::string_view>{"accessible_palette", "csv_chunk_read", "csv_count_rows",
                                                   "scale_plan", "system_profile"}));
    EXPECT_EQ(aliases_in_table,
              (std::set<std::string_view>{"ml_minmax_scaler", "ml_robust_scaler", "ml_standard_scaler"}));
}

struct Resolution {
    const char* name;
    const char* target;
};

class BuiltinResolution : public ::testing::TestWithParam<Resolution> {
protected:
    // A user alias left by an earlier test could catch the names expected to come back unchanged,
    // such as "BarChart".
    void SetUp() override { alias_registry::reset(); }
};

TEST_P(BuiltinResolution, ResolvesCallTarget) {
    EXPECT_EQ(alias_registry::resolve_call_target(GetParam().name), GetParam().target);
}

// Matching is exact and case-sensitive: "wordCloud" and "wordcloud" have rows, "WordCloud" has
// none. The empty name also falls through to itself.
INSTANTIATE_TEST_SUITE_P(Names, BuiltinResolution,
                         ::testing::Values(Resolution{"bar_chart", "build_bar"},  // first of the two rows
                                           Resolution{"line_chart", "build_line"}, Resolution{"pie", "build_pie"},
                                           Resolution{"donut", "build_donut_chart"},
                                           Resolution{"wordCloud", "build_wordcloud"},
                                           Resolution{"WordCloud", "WordCloud"},  // no alias: itself, case kept
                                           Resolution{"colorblind_palette", "accessible_palette"},
                                           Resolution{"DBSCAN", "build_dbscan_chart"},
                                           Resolution{"wordcloud", "build_wordcloud"},  // last row
                                           Resolution{"ml_minmax_scaler", "ml_minmax_scaler"},
                                           Resolution{"BarChart", "BarChart"}, Resolution{"", ""}));

// The same alias gets two answers: the built-in row wins for a call, while resolve reports the
// user's target.
TEST_F(UserAliases, BuiltinTableComesFirst) {
    alias_registry::add("build_funnel", "pie");
    EXPECT_EQ(alias_registry::resolve_call_target("pie"), "build_pie");
    EXPECT_EQ(alias_registry::resolve("pie"), std::optional<std::string>("build_funnel"));
}

// A user alias is applied even when the name already belongs to a function, so calls to build_bar
// are redirected.
TEST_F(UserAliases, UserAliasCanShadowATableName) {
    alias_registry::add("build_pie", "build_bar");
    EXPECT_EQ(alias_registry::resolve_call_target("build_bar"), "build_pie");
}

// add returns true only for a new target and alias pair; remove returns false when either the
// target or the alias is unknown.
TEST_F(UserAliases, AddRemoveMerge) {
    EXPECT_TRUE(alias_registry::add("t", "a"));
    EXPECT_FALSE(alias_registry::add("t", "a"));
    EXPECT_TRUE(alias_registry::add("u", "a"));                                // one alias under two targets
    EXPECT_EQ(alias_registry::resolve("a"), std::optional<std::string>("t"));  // first target in map order
    EXPECT_FALSE(alias_registry::remove("t", "zz"));
    EXPECT_FALSE(alias_registry::remove("none", "a"));
    EXPECT_TRUE(alias_registry::remove("t", "a"));
    EXPECT_EQ(alias_registry::aliases_json(), "{\"t\":[],\"u\":[\"a\"]}");  // emptied target stays
    // u already holds a, so merging [b,a] appends just b and gives [a,b]. v is created although it
    // brings no aliases.
    alias_registry::merge({{"u", {"b", "a"}}, {"v", {}}});
    EXPECT_EQ(alias_registry::aliases_json(), "{\"t\":[],\"u\":[\"a\",\"b\"],\"v\":[]}");
    EXPECT_EQ(alias_registry::resolve("nothing"), std::nullopt);
}

TEST_F(UserAliases, JsonIsCompactAndEscaped) {
    EXPECT_EQ(alias_registry::aliases_json(), "{}");
    alias_registry::add("bu\"ild\\", "line\nfeed");
    alias_registry::add("bu\"ild\\", "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(alias_registry::aliases_json(), "{\"bu\\\"ild\\\\\":[\"line\\nfeed\",\"\xC3\xA9t\xC3\xA9\"]}");
}

// Sets or clears environment variables for one test and restores them.
class Environment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* var : {"USERPROFILE", "HOME"}) {
            const char* v = std::getenv(var);
            // Copies the value, because a later setenv may invalidate the pointer from getenv.
            // nullopt records an unset variable, which differs from one set to "".
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        // Must list the names in the same order as SetUp, since saved_ is matched by index.
        const char* vars[] = {"USERPROFILE", "HOME"};
        for (std::size_t i = 0; i < 2; ++i) {
            if (saved_[i]) setenv(vars[i], saved_[i]->c_str(), 1);
            else unsetenv(vars[i]);
        }
    }
    // A null value unsets the variable; "" sets it to empty.
    static void set(const char* var, const char* value) {
        if (value) setenv(var, value, 1);
        else unsetenv(var);
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

// USERPROFILE is tried before HOME, and the current directory is the last resort. A value that is
// empty, relative or not UTF-8 is passed over, so {"", "/home/user"} uses HOME. A trailing slash
// does not produce a double one.
TEST_F(Environment, DefaultConfigPath) {
    struct Case {
        const char* userprofile;
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {nullptr, "/home/user", "/home/user/.tarnwick/config.json"},
        {nullptr, "/home/user/", "/home/user/.tarnwick/config.json"},
        {"/win/profile", "/home/user", "/win/profile/.tarnwick/config.json"},
        {nullptr, nullptr, "./.tarnwick/config.json"},
        // An empty or relative home counts as none.
        {"", "/home/user", "/home/user/.tarnwick/config.json"},
        {"", "", "./.tarnwick/config.json"},
        {nullptr, "rel", "./.tarnwick/config.json"},
        {"\xFF\xFE", "/home/user", "/home/user/.tarnwick/config.json"},  // not UTF-8: skipped
        {nullptr, "\xC3", "./.tarnwick/config.json"},
    };
    // Both variables are assigned on each pass, so nothing carries over from the previous row.
    for (const Case& c : cases) {
        set("USERPROFILE", c.userprofile);
        set("HOME", c.home);
        EXPECT_EQ(alias_registry::default_config_path().string(), c.path)
            << (c.userprofile ? c.userprofile : "-") << " " << (c.home ? c.home : "-");
    }
}

}  // namespace
