/*
 * Checks on real files that write_file_atomic swaps a file's content in one piece and, when it
 * fails, returns false and leaves what stood at the path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/atomic_file.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty text, so a match with a non-empty one also shows
// that the file exists.
std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tw_atomic_" + std::to_string(::getpid()));
        // Process ids are used again, so an earlier run that died may have left this directory;
        // its files would spoil the count of entries.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(AtomicFile, ReplacesTheFileWholeKeepingItsMode) {
    const fs::path p = dir / "f.json";
    std::string error;
    ASSERT_TRUE(tarn::kit::write_file_atomic(p.string(), "first", error)) << error;
    ::chmod(p.c_str(), 0640);
    ASSERT_TRUE(tarn::kit::write_file_atomic(p.string(), "second", error)) << error;
    EXPECT_EQ(read(p), "second");
    struct stat info {};
    ::stat(p.c_str(), &info);
    // st_mode holds the file type too; the mask leaves just the nine permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);  // no temporary file left
}

TEST_F(AtomicFile, WritesThroughALinkAndKeepsIt) {
    const fs::path target = dir / "target.json", link = dir / "link.json";
    std::ofstream(target) << "old";
    fs::create_symlink(target, link);
    std::string error;
    ASSERT_TRUE(tarn::kit::write_file_atomic(link.string(), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(target), "new");
}

TEST_F(AtomicFile, FailuresLeaveTheOldFile) {
    std::string error;
    std::ofstream(dir / "plain") << "x";
    // A regular file stands where a directory is needed, so the system answers ENOTDIR, and its
    // plain text is expected with no path added.
    EXPECT_FALSE(tarn::kit::write_file_atomic((dir / "plain" / "f").string(), "y", error));
    EXPECT_EQ(error, "Not a directory");
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(tarn::kit::write_file_atomic((dir / "folder").string(), "y", error));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

}  // namespace
