// Alias files above the size limit are refused with an error naming the limit,
// and a device that never ends (/dev/zero) is refused unread; the aliases in
// memory stay as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bindings/alias_file.h"
#include "bindings/alias_registry.h"

namespace {

namespace fs = std::filesystem;
namespace alias_file = tarn::alias_file;
namespace alias_registry = tarn::alias_registry;

constexpr std::string_view KEPT = R"({"keep":["me"]})";

class AliasFileLimit : public ::testing::Test {
protected:
    void SetUp() override {
        alias_registry::reset();
        alias_registry::add("keep", "me");
        char pattern[] = "/tmp/tarn_alias_limit_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        alias_registry::reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A file of `size` bytes holding no data blocks: `head`, then zero bytes.
    fs::path sparse(std::uint64_t size, std::string_view head) const {
        const fs::path path = dir_ / "config.json";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
        EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
        ::close(fd);
        return path;
    }
    fs::path dir_;
};

TEST_F(AliasFileLimit, ErrorNamesTheLimit) {
    EXPECT_EQ(alias_file::too_large_text(), "alias file larger than 64 MiB (67108864 bytes)");
}

TEST_F(AliasFileLimit, FileAboveTheLimitIsRefused) {
    const alias_file::LoadResult result =
        alias_file::load(sparse(alias_file::MAX_FILE_BYTES + 1, R"({"new":["alias"]})"));
    EXPECT_EQ(result.outcome, alias_file::LoadOutcome::Failed);
    EXPECT_EQ(result.error, alias_file::too_large_text());
    EXPECT_EQ(alias_registry::aliases_json(), KEPT);
}

TEST_F(AliasFileLimit, FileAtTheLimitIsRead) {
    // Read whole: the zero bytes after the object make it no alias object.
    const alias_file::LoadResult result = alias_file::load(sparse(alias_file::MAX_FILE_BYTES, "{}"));
    EXPECT_EQ(result.outcome, alias_file::LoadOutcome::NothingToMerge);
    EXPECT_EQ(result.error, "");
}

TEST_F(AliasFileLimit, EndlessDeviceIsRefused) {
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    const alias_file::LoadResult result = alias_file::load("/dev/zero");
    EXPECT_EQ(result.outcome, alias_file::LoadOutcome::Failed);
    EXPECT_EQ(result.error, "cannot read '/dev/zero': not a regular file (a character device)");
    EXPECT_EQ(alias_registry::aliases_json(), KEPT);
}

}  // namespace
