// Saving the user aliases to their file and merging them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "bindings/alias_file.h"
#include "bindings/alias_registry.h"

namespace {

namespace fs = std::filesystem;
namespace alias_file = tarn::alias_file;
namespace alias_registry = tarn::alias_registry;

// ---- the file's text ------------------------------------------------------------

struct ParseCase {
    // Both views must outlive the case, because a ParseCase copies no characters. The literals do,
    // and DEEP is a namespace-scope string for the same reason; a temporary string passed here
    // would dangle.
    std::string_view text;
    bool readable;
    std::string_view entries;  // "target:a,b;target2:" when readable
};

// Flattens parsed entries to one comparable line, in the order the container yields them. A target
// without aliases still leaves its name and colon, so {"build_bar":["b","bb"],"x":[]} becomes
// "build_bar:b,bb;x:". Commas, colons and semicolons inside names are not escaped, so cases should
// avoid them.
std::string describe(const alias_file::Entries& entries) {
    std::string out;
    for (const auto& [target, aliases] : entries) {
        if (!out.empty()) out += ';';
        out += target + ":";
        for (std::size_t i = 0; i < aliases.size(); ++i) out += (i ? "," : "") + aliases[i];
    }
    return out;
}

class AliasFileText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AliasFileText, ReadsOnlyObjectsOfStringArrays) {
    const ParseCase& c = GetParam();
    const auto entries = alias_file::parse(c.text);
    // "{}" and refused text both carry an empty expected string; this check on has_value() is what
    // tells them apart.
    ASSERT_EQ(entries.has_value(), c.readable) << c.text;
    if (entries) {
        EXPECT_EQ(describe(*entries), c.entries);
    }
}

// Builds well-formed JSON whose value is nested `levels` arrays: deep(2) is {"t":[[]]}. With 5000
// levels the text is only 10006 bytes, so it tests nesting depth rather than size.
std::string deep(int levels) { return "{\"t\":" + std::string(levels, '[') + std::string(levels, ']') + "}"; }
const std::string DEEP = deep(5000);

INSTANTIATE_TEST_SUITE_P(
    Cases, AliasFileText,
    ::testing::Values(ParseCase{R"({"build_bar":["b","bb"],"x":[]})", true, "build_bar:b,bb;x:"},
                      ParseCase{"{}", true, ""}, ParseCase{" \t\r\n{\"t\":[\"a\"]}\n\n ", true, "t:a"},
                      ParseCase{R"({"t":["a"],"u":["c"],"t":["b"]})", true,
                                "t:b;u:c"},  // a repeated key keeps its last array
                      ParseCase{R"({"t":["\u00e9"]})", true, "t:\xC3\xA9"},
                      ParseCase{R"({"t":["a"]} x)", false, ""},  // text after the object
                      ParseCase{R"({"t":["a"]})"
                                "\f",
                                false, ""},                   // form feed is not white space here
                      ParseCase{R"({"t":["a"])", false, ""},  // truncated
                      ParseCase{"", false, ""}, ParseCase{R"(["t"])", false, ""}, ParseCase{R"({"t":"a"})", false, ""},
                      ParseCase{R"({"t":["a",1]})", false, ""}, ParseCase{R"({"t":[["a"]]})", false, ""},
                      ParseCase{R"({"t":null})", false, ""}, ParseCase{"\xEF\xBB\xBF{}", false, ""},  // byte-order mark
                      ParseCase{DEEP, false, ""}));

// ---- files ------------------------------------------------------------------------

class AliasFiles : public ::testing::Test {
protected:
    // The registry is shared by the whole process, so it is emptied before and after each test. A
    // fatal failure here makes gtest skip the test body but still run TearDown, which therefore
    // has to cope with an empty dir_.
    void SetUp() override {
        alias_registry::reset();
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tarn_alias_test_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        alias_registry::reset();
        std::error_code ec;
        // One test takes write permission from the directory, and entries of such a directory
        // cannot be removed. The error_code overloads keep a failed cleanup from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // A file that cannot be opened reads as "". Comparing with non-empty text therefore also
    // proves that the file exists.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Truncates what was there and writes the view by its length, so embedded NUL bytes reach the
    // file. The stream closes on return, before the code under test opens the path.
    static void write(const fs::path& p, std::string_view text) {
        std::ofstream out(p, std::ios::binary);
        out << text;
    }
    // Names in the directory other than `keep`.
    std::vector<std::string> leftovers(const fs::path& in, std::string_view keep) const {
        // Save tests use this to show that no temporary file stays beside the saved one.
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(in))
            if (e.path().filename() != keep) out.push_back(e.path().filename().string());
        return out;
    }
    fs::path dir_;
};

// Neither "a" nor "b" exists beforehand, so save has to create two levels. The quote inside the
// second alias shows that strings are escaped on the way out.
TEST_F(AliasFiles, SaveCreatesDirectoriesAndWritesCompactJson) {
    alias_registry::add("build_bar", "b");
    alias_registry::add("build_bar", "q\"uote");
    const fs::path path = dir_ / "a" / "b" / "config.json";
    EXPECT_EQ(alias_file::save(path), std::nullopt);
    EXPECT_EQ(read(path), R"({"build_bar":["b","q\"uote"]})");
    EXPECT_TRUE(leftovers(path.parent_path(), "config.json").empty());
}

TEST_F(AliasFiles, SaveReplacesTheWholeFileAndKeepsItsPermissions) {
    const fs::path path = dir_ / "config.json";
    // The old content is far longer than the two bytes that replace it, so a write without
    // truncation would leave a visible tail of x characters.
    write(path, std::string(10000, 'x'));
    ::chmod(path.c_str(), 0640);
    EXPECT_EQ(alias_file::save(path), std::nullopt);
    EXPECT_EQ(read(path), "{}");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // st_mode also holds the file type; the mask keeps just the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_TRUE(leftovers(dir_, "config.json").empty());
}

// Writing through the link would overwrite real.json. The link itself must become a regular file
// instead, which the last three checks establish from both sides.
TEST_F(AliasFiles, SaveReplacesASymbolicLinkAndLeavesItsTargetAlone) {
    const fs::path real = dir_ / "real.json";
    write(real, "precious");
    fs::create_symlink(real, dir_ / "link.json");
    alias_registry::add("t", "a");
    EXPECT_EQ(alias_file::save(dir_ / "link.json"), std::nullopt);
    EXPECT_FALSE(fs::is_symlink(dir_ / "link.json"));
    EXPECT_EQ(read(dir_ / "link.json"), R"({"t":["a"]})");
    EXPECT_EQ(read(real), "precious");
}

// An ordinary blocking open of a FIFO waits for a process at the other end, so a save or load that
// simply opened the path could hang this test instead of failing it.
TEST_F(AliasFiles, FilesThatAreNotRegularAreRefusedUntouched) {
    const fs::path fifo = dir_ / "config.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    alias_registry::add("keep", "me");
    EXPECT_EQ(alias_file::save(fifo), "cannot write '" + fifo.string() + "': not a regular file (a FIFO)");
    const alias_file::LoadResult loaded = alias_file::load(fifo);
    EXPECT_EQ(loaded.outcome, alias_file::LoadOutcome::Failed);
    EXPECT_EQ(loaded.error, "cannot read '" + fifo.string() + "': not a regular file (a FIFO)");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(alias_registry::aliases_json(), R"({"keep":["me"]})");
}

TEST_F(AliasFiles, SaveFailuresLeaveTheOldFileAndTheAliases) {
    alias_registry::add("t", "a");
    EXPECT_EQ(alias_file::save(""), "No such file or directory (os error 2)");
    EXPECT_EQ(alias_file::save(dir_), "Is a directory (os error 21)");
    // The explicit length 2 keeps the NUL in the string. Passed to the system as a C string, the
    // path would end at "x" and a file of that name would appear, which the next check rules out.
    EXPECT_EQ(alias_file::save(std::string(dir_ / "x") + std::string("\0y", 2)), "path contains a NUL byte");
    EXPECT_FALSE(fs::exists(dir_ / "x"));
    write(dir_ / "file", "keep");
    // A regular file stands where a directory is needed. The exact error is left open; only its
    // form, ending in "(os error N)", is checked.
    const auto under_file = alias_file::save(dir_ / "file" / "config.json");
    ASSERT_TRUE(under_file);
    EXPECT_TRUE(under_file->ends_with(")")) << *under_file;
    EXPECT_NE(under_file->find("(os error "), std::string::npos) << *under_file;
    EXPECT_EQ(read(dir_ / "file"), "keep");
    EXPECT_EQ(alias_registry::aliases_json(), R"({"t":["a"]})");
}

TEST_F(AliasFiles, SaveRefusesAFileItMayNotWrite) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    const fs::path path = dir_ / "config.json";
    write(path, "old");
    ::chmod(path.c_str(), 0444);
    // Replacing a file by rename needs write permission on the directory alone, which is granted
    // here. The refusal therefore has to come from the mode of the file itself.
    EXPECT_EQ(alias_file::save(path), "Permission denied (os error 13)");
    EXPECT_EQ(read(path), "old");
    ::chmod(dir_.c_str(), 0555);
    ::chmod(path.c_str(), 0644);
    // The reverse case: the file is writable, but its directory accepts no new entries. Save still
    // fails and leaves the old text.
    EXPECT_EQ(alias_file::save(path), "Permission denied (os error 13)");
    EXPECT_EQ(read(path), "old");
}

// Memory holds t:[b] and the file offers [a,b,c]. The existing b keeps its place, the duplicate is
// dropped, and a and c follow in file order, giving [b,a,c]. The empty array still creates target
// u.
TEST_F(AliasFiles, LoadMergesAfterTheAliasesAlreadyThere) {
    const fs::path path = dir_ / "config.json";
    alias_registry::add("t", "b");
    write(path, R"({"t":["a","b","c"],"u":[]})");
    EXPECT_EQ(alias_file::load(path).outcome, alias_file::LoadOutcome::Merged);
    EXPECT_EQ(alias_registry::aliases_json(), R"({"t":["b","a","c"],"u":[]})");
    EXPECT_EQ(alias_file::load(path).outcome, alias_file::LoadOutcome::Merged);  // again: nothing changes
    EXPECT_EQ(alias_registry::aliases_json(), R"({"t":["b","a","c"],"u":[]})");
}

TEST_F(AliasFiles, SaveThenLoadGivesTheAliasesBack) {
    alias_registry::add("build_bar", "\xC3\xA9t\xC3\xA9");
    alias_registry::add("x", "line\nfeed");
    const std::string before = alias_registry::aliases_json();
    const fs::path path = dir_ / "config.json";
    ASSERT_EQ(alias_file::save(path), std::nullopt);
    // Without this reset the final comparison would pass even if load did nothing.
    alias_registry::reset();
    EXPECT_EQ(alias_file::load(path).outcome, alias_file::LoadOutcome::Merged);
    EXPECT_EQ(alias_registry::aliases_json(), before);
}

// An empty error goes with NothingToMerge; Failed carries the exact message.
struct BadFileCase {
    std::string_view content;
    alias_file::LoadOutcome outcome;
    std::string_view error;
};

// Takes the parameter through WithParamInterface because AliasFiles already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class AliasFileLoad : public AliasFiles, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(AliasFileLoad, UnusableFilesKeepTheAliasesInMemory) {
    const BadFileCase& c = GetParam();
    alias_registry::add("keep", "me");
    const fs::path path = dir_ / "config.json";
    write(path, c.content);
    const alias_file::LoadResult result = alias_file::load(path);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(alias_registry::aliases_json(), R"({"keep":["me"]})");
}

// Valid UTF-8 that is not an alias object gives NothingToMerge without an error, while bytes that
// are not UTF-8 give Failed. "\xC3" is a lead byte with no continuation. The last case needs its
// length of 12, since a view made from the bare literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(Cases, AliasFileLoad,
                         ::testing::Values(BadFileCase{R"({"t":["a")", alias_file::LoadOutcome::NothingToMerge, ""},
                                           BadFileCase{"", alias_file::LoadOutcome::NothingToMerge, ""},
                                           BadFileCase{R"({"t":"a"})", alias_file::LoadOutcome::NothingToMerge, ""},
                                           BadFileCase{"[]", alias_file::LoadOutcome::NothingToMerge, ""},
                                           BadFileCase{"{\"t\":[\"\xFF\"]}", alias_file::LoadOutcome::Failed,
                                                       "stream did not contain valid UTF-8"},
                                           BadFileCase{"\xC3", alias_file::LoadOutcome::Failed,
                                                       "stream did not contain valid UTF-8"},
                                           BadFileCase{std::string_view("{\"t\":[\"a\0\"]}", 12),
                                                       alias_file::LoadOutcome::NothingToMerge, ""}));

// An absent file, or an absent parent directory, counts as nothing to merge, as on a first run. A
// directory or a path holding a NUL is a failure. None of the four calls may touch the alias in
// memory.
TEST_F(AliasFiles, LoadOfAMissingFileOrADirectory) {
    alias_registry::add("keep", "me");
    EXPECT_EQ(alias_file::load(dir_ / "none.json").outcome, alias_file::LoadOutcome::NothingToMerge);
    EXPECT_EQ(alias_file::load(dir_ / "no" / "dir.json").outcome, alias_file::LoadOutcome::NothingToMerge);
    const alias_file::LoadResult directory = alias_file::load(dir_);
    EXPECT_EQ(directory.outcome, alias_file::LoadOutcome::Failed);
    EXPECT_EQ(directory.error, "Is a directory (os error 21)");
    EXPECT_EQ(alias_file::load(std::string("a\0b", 3)).outcome, alias_file::LoadOutcome::Failed);
    EXPECT_EQ(alias_registry::aliases_json(), R"({"keep":["me"]})");
}

TEST(AliasFileErrors, OsErrorText) {
    EXPECT_EQ(alias_file::os_error_text(2), "No such file or directory (os error 2)");
    EXPECT_EQ(alias_file::os_error_text(13), "Permission denied (os error 13)");
}

}  // namespace
