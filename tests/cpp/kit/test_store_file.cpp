// The store files: whole replacement that never follows a planted link, reads
// that refuse what is not a regular file without waiting on it, locks that
// never follow a link, the sweep of temporary files of dead writers, and all
// of these relative to a folder held open.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/files/store_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace kit = tarn::kit;
using tarn_test::dead_pid;
using tarn_test::names_in;
using tarn_test::read_file;



using StoreFile = tarn_test::TempFolderTest;

// ---- writing -------------------------------------------------------------------

TEST_F(StoreFile, ReplacesTheFileWholeKeepingItsMode) {
    // The first write makes the file and the second replaces it, so both paths are covered. The
    // mode is changed between them to one that a new file would not get by chance.
    const fs::path p = dir / "f.json";
    kit::FileFault fault;
    ASSERT_TRUE(kit::write_file_atomic(p.string(), "first", fault)) << kit::describe(fault);
    ::chmod(p.c_str(), 0640);
    // A replacement is a new file with a mode of its own, so the 0640 set just above survives only
    // if the write carries it over from the old file.
    kit::FileIdentity written;
    ASSERT_TRUE(kit::write_file_atomic(p.string(), "second", fault, &written)) << kit::describe(fault);
    EXPECT_EQ(read_file(p), "second");
    // The identity tells this version from the last, without reading either.
    EXPECT_EQ(kit::identity_of(p.string()), written);
    // The identity comes by three ways, from the write, from the path and from a read, and all
    // three have to agree. Otherwise a caller could not compare one it kept from a write with one
    // it got later.
    EXPECT_EQ(kit::read_store_file(p.string(), kit::STORE_FILE_LIMIT).identity, written);
    // Writing the same bytes again still has to give a new identity: it marks the version of the
    // file, not its text.
    kit::FileIdentity next;
    ASSERT_TRUE(kit::write_file_atomic(p.string(), "second", fault, &next));
    EXPECT_NE(next, written);
    struct stat info {};
    ::stat(p.c_str(), &info);
    // st_mode holds the file type as well, so the mask leaves just the permission bits to compare.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"f.json"});  // no temporary file left
}

TEST_F(StoreFile, ReplacesALinkAndLeavesItsTargetAlone) {
    // Two kinds of link are tried. One leads to a file that a write through it would overwrite,
    // the other to a path whose folder does not exist, where opening through the link would fail.
    const fs::path target = dir / "target.json", link = dir / "link.json", dangling = dir / "dangling.json";
    std::ofstream(target) << "precious";
    ::chmod(target.c_str(), 0600);
    fs::create_symlink(target, link);
    fs::create_symlink(dir / "nowhere" / "x", dangling);
    kit::FileFault fault;
    // The write has to act on the name itself. A rename onto a link replaces the link, while an
    // open for writing would go through it to the target.
    for (const fs::path& p : {link, dangling}) {
        ASSERT_TRUE(kit::write_file_atomic(p.string(), "new", fault)) << kit::describe(fault);
        EXPECT_FALSE(fs::is_symlink(p));
        EXPECT_EQ(read_file(p), "new");
    }
    EXPECT_EQ(read_file(target), "precious");
    // The write through the dangling name made no folder for the place the link pointed to.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(StoreFile, FailuresLeaveWhatWasThere) {
    kit::FileFault fault;
    std::ofstream(dir / "plain") << "x";
    // A file stands where the path needs a folder, so the system's own error text, that of
    // ENOTDIR, is what describe gives.
    EXPECT_FALSE(kit::write_file_atomic((dir / "plain" / "f").string(), "y", fault));
    EXPECT_EQ(kit::describe(fault), "Not a directory");
    fs::create_directories(dir / "folder");
    // A folder at the name is refused even though it is empty, and stays a folder.
    EXPECT_FALSE(kit::write_file_atomic((dir / "folder").string(), "y", fault));
    EXPECT_EQ(kit::describe(fault), "Is a directory");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    // A FIFO is neither opened (which would wait for a reader) nor replaced.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(kit::write_file_atomic((dir / "fifo").string(), "y", fault));
    EXPECT_EQ(kit::describe(fault), "not a regular file (a FIFO)");
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    // After three failed writes the folder holds just what the test put there, so no failure left
    // a temporary file behind.
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"fifo", "folder", "plain"}));
}

TEST_F(StoreFile, NamesAsLongAsTheFileSystemAllows) {
    // The temporary name is cut to fit, on a character boundary.
    std::string accented;
    // Each turn adds the two bytes of one accented letter: 127 turns give 254 bytes, and the x
    // added below makes 255, the longest name common Linux file systems take. A cut after an odd
    // number of these bytes would split a letter.
    for (int i = 0; i < 127; ++i) accented += "\xC3\xA9";
    for (const std::string& name : {std::string(255, 'n'), accented + "x"}) {
        ASSERT_EQ(name.size(), 255u);
        kit::FileFault fault;
        ASSERT_TRUE(kit::write_file_atomic((dir / name).string(), "long", fault)) << kit::describe(fault);
        // The second write finds the file in place, so the long name is tried for replacing as
        // well as for making.
        ASSERT_TRUE(kit::write_file_atomic((dir / name).string(), "longer", fault)) << kit::describe(fault);
        EXPECT_EQ(read_file(dir / name), "longer");
        EXPECT_EQ(names_in(dir), std::vector<std::string>{name});
        // The next name expects to be alone in the folder, so this one is cleared away first.
        fs::remove(dir / name);
    }
}

TEST_F(StoreFile, SweepsTemporaryFilesOfDeadWritersOnly) {
    // The parent stands for a running writer that is not the test itself, so its file is kept
    // because the process lives and not because the pid is the caller's own.
    const std::string dead = std::to_string(dead_pid()), alive = std::to_string(::getppid());
    // The names that count have a leading dot, the file's name or a shortened start of it,
    // ".tmp-", the writer's pid and two more numbers. ".index.js" is accepted for index.json
    // because long names are cut to make room for the rest.
    const std::vector<std::string> planted = {
        ".index.json.tmp-" + dead + "-0-123456",    // a dead writer's: removed
        ".index.json.tmp-" + alive + "-4-1",        // a running process's: kept
        ".index.js.tmp-" + dead + "-1-2",           // a name cut short: removed
        ".other.json.tmp-" + dead + "-0-1",         // another file's: kept
        ".index.json.tmp-" + dead + "-x-1",         // not a temporary name: kept
        "index.json.tmp-" + dead + "-0-1",          // not a temporary name: kept
        "index.json",
    };
    for (const std::string& name : planted) std::ofstream(dir / name) << "x";
    kit::remove_stale_temporaries((dir / "index.json").string());
    // Just entries 0 and 2 are gone. The rest are sorted because the listing is compared in name
    // order, not in the order of planting.
    std::vector<std::string> kept = {planted[1], planted[3], planted[4], planted[5], planted[6]};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names_in(dir), kept);
}

// ---- reading -------------------------------------------------------------------

TEST_F(StoreFile, ReadsOnlyRegularFilesWithinTheLimit) {
    std::ofstream(dir / "ok") << "hello";
    std::ofstream(dir / "big") << "{}";
    // One byte past the limit is the smallest size that must be refused: with 64 MiB that is
    // 67108865 bytes.
    fs::resize_file(dir / "big", kit::STORE_FILE_LIMIT + 1);  // sparse: no disk space used
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "ok", dir / "link");
    // A read of this device never comes to an end, so the type has to be checked before any
    // reading to the end of the file.
    fs::create_symlink("/dev/zero", dir / "zero");
    // The last field is the text for Read, the description of the fault for Failed, and empty for
    // Missing.
    struct Case {
        std::string path;
        kit::FileRead::Status status;
        std::string text_or_fault;
    };
    // Missing is kept for a name that is not there. A path that runs through a plain file, "ok/x",
    // is a failure instead. The last path is "ok" with a zero byte after it: taken as a C string
    // it would end early and read the file "ok", so it has to be refused.
    const Case cases[] = {
        {(dir / "ok").string(), kit::FileRead::Status::Read, "hello"},
        {(dir / "link").string(), kit::FileRead::Status::Read, "hello"},  // a link is read through
        {(dir / "none").string(), kit::FileRead::Status::Missing, ""},
        {(dir / "big").string(), kit::FileRead::Status::Failed, "the file is larger than the limit of 64 MiB"},
        {dir.string(), kit::FileRead::Status::Failed, "Is a directory"},
        {(dir / "fifo").string(), kit::FileRead::Status::Failed, "not a regular file (a FIFO)"},
        {(dir / "zero").string(), kit::FileRead::Status::Failed, "not a regular file (a character device)"},
        {(dir / "ok" / "x").string(), kit::FileRead::Status::Failed, "Not a directory"},
        {(dir / "ok").string() + std::string(1, '\0'), kit::FileRead::Status::Failed, "Invalid argument"},
    };
    for (const Case& c : cases) {
        const kit::FileRead got = kit::read_store_file(c.path, kit::STORE_FILE_LIMIT);
        EXPECT_EQ(got.status, c.status) << c.path;
        EXPECT_EQ(got.status == kit::FileRead::Status::Read ? got.text : got.status == kit::FileRead::Status::Failed
                                                                            ? kit::describe(got.fault)
                                                                            : "",
                  c.text_or_fault)
            << c.path;
    }
}

TEST_F(StoreFile, CopiesAFileBesideItOnlyToANewName) {
    std::ofstream(dir / "index.json") << "{broken";
    kit::FileFault fault;
    // The text is broken JSON on purpose: the copy takes the bytes as they are and needs no valid
    // content.
    ASSERT_TRUE(kit::copy_to_new_file((dir / "index.json").string(), (dir / "copy").string(), fault));
    EXPECT_EQ(read_file(dir / "copy"), "{broken");
    struct stat info {};
    ::stat((dir / "copy").c_str(), &info);
    // The copy is readable by its owner alone, whatever mode the stream gave the source.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The source now differs from the copy, so an overwrite by the second call would show in the
    // last check.
    std::ofstream(dir / "index.json") << "other";
    EXPECT_FALSE(kit::copy_to_new_file((dir / "index.json").string(), (dir / "copy").string(), fault));
    EXPECT_EQ(fault.error, EEXIST);
    EXPECT_EQ(read_file(dir / "copy"), "{broken");
}

// ---- relative to an open folder ------------------------------------------------

// A folder opened once keeps taking the writes, reads and locks meant for it,
// however its path is changed afterwards: here it is moved away and a link to
// another folder put at its old place.
TEST_F(StoreFile, WorksInTheOpenFolderWhereverItsPathLeadsByNow) {
    fs::create_directories(dir / "store");
    fs::create_directories(dir / "elsewhere");
    // The descriptor stands for the folder itself, not for its path, so the rename below does not
    // change where it leads.
    const int folder = ::open((dir / "store").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    fs::rename(dir / "store", dir / "moved");
    // Any call that went back to the old path would now land in "elsewhere", which is checked to
    // be empty at the end.
    fs::create_directory_symlink(dir / "elsewhere", dir / "store");
    kit::FileFault fault;
    ASSERT_TRUE(kit::write_file_atomic_at(folder, "f.json", "inside", fault)) << kit::describe(fault);
    kit::FileLock lock;
    // The lock file is made by way of the descriptor too. The lock is held past the close of the
    // folder, until it goes out of scope at the end of the test.
    ASSERT_TRUE(lock.acquire_at(folder, ".lock", fault)) << kit::describe(fault);
    EXPECT_EQ(read_file(dir / "moved" / "f.json"), "inside");
    EXPECT_EQ(kit::read_store_file_at(folder, "f.json", kit::STORE_FILE_LIMIT, false).text, "inside");
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    // A name is one name: a path is refused, not walked.
    EXPECT_FALSE(kit::write_file_atomic_at(folder, "a/f.json", "x", fault));
    EXPECT_EQ(kit::describe(fault), "Invalid argument");
    ::close(folder);
}

TEST_F(StoreFile, ReadsWithoutFollowingALinkWhenAsked) {
    std::ofstream(dir / "target") << "outside";
    fs::create_symlink(dir / "target", dir / "link");
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // The last argument says whether a link at the name is followed: true reads the target's text,
    // false fails with ELOOP, the error an open with O_NOFOLLOW gives for a link.
    EXPECT_EQ(kit::read_store_file_at(folder, "link", kit::STORE_FILE_LIMIT, true).text, "outside");
    const kit::FileRead refused = kit::read_store_file_at(folder, "link", kit::STORE_FILE_LIMIT, false);
    EXPECT_EQ(refused.status, kit::FileRead::Status::Failed);
    EXPECT_EQ(refused.fault.error, ELOOP);
    ::close(folder);
}

TEST_F(StoreFile, SweepsEveryFilesTemporariesOfDeadWritersWhenNoNameIsGiven) {
    const std::string dead = std::to_string(dead_pid()), alive = std::to_string(::getppid());
    const std::vector<std::string> planted = {
        ".index.json.tmp-" + dead + "-0-1", ".q3.json.tmp-" + dead + "-7-2",  // dead writers': removed
        ".q3.json.tmp-" + alive + "-0-1",                                     // a running process's: kept
        "q3.json",
    };
    for (const std::string& name : planted) std::ofstream(dir / name) << "x";
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // Without a name the temporaries of every file in the folder count, here those of both
    // index.json and q3.json, but the pid check stays: the parent's file is kept.
    kit::remove_stale_temporaries_at(folder, std::nullopt);
    ::close(folder);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{planted[2], "q3.json"}));
}

// ---- locking -------------------------------------------------------------------

// Every call that takes a name inside an open folder takes one name only, so
// none can be led out of the folder or onto the folder itself.
TEST_F(StoreFile, CallsInAnOpenFolderTakeOneNameOnly) {
    // The open folder lies one level down, so a name that led out by ".." would leave its traces
    // in dir, where the listing at the end would show them.
    fs::create_directories(dir / "inner");
    std::ofstream(dir / "inner" / "f") << "inner";
    const int folder = ::open((dir / "inner").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    struct Case {
        std::string name;
        int error;
    };
    // Names that mean a folder give EISDIR; those with a slash or a zero byte give EINVAL. The
    // length 3 is spelled out because the literal would otherwise end at the zero byte and name
    // "f", which exists.
    const Case cases[] = {{".", EISDIR}, {"..", EISDIR}, {"", EISDIR}, {"../f", EINVAL}, {"/etc/passwd", EINVAL},
                          {std::string("f\0x", 3), EINVAL}};
    for (const Case& c : cases) {
        const kit::FileRead read = kit::read_store_file_at(folder, c.name, kit::STORE_FILE_LIMIT, true);
        EXPECT_EQ(read.status, kit::FileRead::Status::Failed) << c.name;
        EXPECT_EQ(read.fault.error, c.error) << c.name;
        kit::FileFault fault;
        EXPECT_FALSE(kit::write_file_atomic_at(folder, c.name, "x", fault)) << c.name;
        EXPECT_EQ(fault.error, c.error) << c.name;
        kit::FileLock lock;
        // The failed write has left this same error in the fault. Without the reset, a lock that
        // failed without filling it in would pass.
        fault = {};
        EXPECT_FALSE(lock.acquire_at(folder, c.name, fault)) << c.name;
        EXPECT_EQ(fault.error, c.error) << c.name;
    }
    ::close(folder);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"inner"});
    EXPECT_EQ(names_in(dir / "inner"), std::vector<std::string>{"f"});
    EXPECT_EQ(read_file(dir / "inner" / "f"), "inner");
}

TEST_F(StoreFile, LockReplacesAPlantedLinkAndExcludesOthers) {
    // The link's target does not exist, so an open that creates files and follows links would make
    // "victim". That it is still missing under the lock shows the link was not followed.
    const fs::path lock_path = dir / ".index.lock", target = dir / "victim";
    fs::create_symlink(target, lock_path);
    kit::FileFault fault;
    // Another open of the lock file, as another process would make.
    int other = -1;
    {
        kit::FileLock lock;
        ASSERT_TRUE(lock.acquire(lock_path.string(), fault)) << kit::describe(fault);
        EXPECT_FALSE(fs::exists(target));
        // symlink_status looks at the name itself, so this holds only if the link is gone and a
        // real file has taken its place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock_path)));
        other = ::open(lock_path.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(other, 0);
        // flock belongs to the open file, not to the process, so a second open here is shut out as
        // another process would be. LOCK_NB makes it fail at once; without it the test would wait
        // forever on itself.
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    }
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);  // released with the lock
    ::close(other);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    kit::FileLock lock;
    // Unlike a link, a FIFO at the lock's name is not replaced: the lock is refused.
    EXPECT_FALSE(lock.acquire((dir / "fifo").string(), fault));
    EXPECT_EQ(kit::describe(fault), "not a regular file (a FIFO)");
}

}  // namespace
