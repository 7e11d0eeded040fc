// Files written to a caller's path: written whole beside the target and put
// in its place, links followed, and anything that is not a regular file (a FIFO
// with or without a reader, a device, a socket) refused without waiting on it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/files/output_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace kit = tarn::kit;
using tarn_test::dead_pid;
using tarn_test::names_in;
using tarn_test::read_file;


using OutputFile = tarn_test::TempFolderTest;

TEST_F(OutputFile, ReplacesTheFileWholeThroughTheCallersLinks) {
    const fs::path existing = dir / "page.html", target = dir / "sub" / "target.html";
    fs::create_directories(dir / "sub");
    std::ofstream(existing) << "a much longer old page";
    ::chmod(existing.c_str(), 0640);
    std::ofstream(target) << "old";
    // A link to a link, the second relative to its own folder.
    fs::create_symlink("target.html", dir / "sub" / "near.html");
    fs::create_symlink(dir / "sub" / "near.html", dir / "link.html");
    fs::create_symlink("sub/new_target.html", dir / "dangling.html");
    struct stat before {};
    ::stat(existing.c_str(), &before);
    kit::FileFault fault;
    for (const fs::path& p : {existing, dir / "link.html", dir / "dangling.html", dir / "new.html"})
        ASSERT_TRUE(kit::write_output_file(p.string(), "new", fault)) << p << ": " << kit::describe(fault);
    EXPECT_EQ(read_file(existing), "new");
    struct stat after {};
    ::stat(existing.c_str(), &after);
    EXPECT_NE(after.st_ino, before.st_ino);  // a new file took the old one's place whole
    EXPECT_EQ(after.st_mode & 0777, 0640u);
    EXPECT_TRUE(fs::is_symlink(dir / "link.html") && fs::is_symlink(dir / "sub" / "near.html"));
    EXPECT_EQ(read_file(target), "new");
    EXPECT_EQ(read_file(dir / "sub" / "new_target.html"), "new");
    EXPECT_EQ(read_file(dir / "new.html"), "new");
    // Written piece by piece; nothing shows before the commit.
    kit::OutputFile file;
    ASSERT_TRUE(file.open(existing.string(), fault));
    ASSERT_TRUE(file.write("a,b\n", fault) && file.write("1,2\n", fault));
    EXPECT_EQ(read_file(existing), "new");
    ASSERT_TRUE(file.commit(fault));
    EXPECT_EQ(read_file(existing), "a,b\n1,2\n");
    // No temporary file stays behind.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dangling.html", "link.html", "new.html", "page.html", "sub"}));
}

TEST_F(OutputFile, AFileNeverCommittedLeavesTheOldOneAndNoTemporary) {
    const fs::path p = dir / "out.csv";
    std::ofstream(p) << "old";
    {
        kit::OutputFile file;
        kit::FileFault fault;
        ASSERT_TRUE(file.open(p.string(), fault) && file.write("half of a new", fault));
    }
    EXPECT_EQ(read_file(p), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A full disk, as a file-size limit: the write fails with the system's error,
// the old file stays whole and the temporary file goes. Run in a child so the
// limit stays there.
TEST_F(OutputFile, AWriteThatCannotFinishLeavesTheOldFile) {
    const fs::path p = dir / "page.html";
    std::ofstream(p) << "the old page";
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        kit::FileFault fault;
        const bool written = kit::write_output_file(p.string(), std::string(10000, 'x'), fault);
        ::_exit(!written && fault.kind == kit::FileFault::Kind::System && fault.error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read_file(p), "the old page");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A writer killed between its write and its rename leaves its temporary file;
// the next save of the same file removes it.
TEST_F(OutputFile, TheNextSaveClearsAKilledWritersTemporary) {
    const fs::path p = dir / "page.html";
    std::ofstream(p) << "old";
    const pid_t child = ::fork();
    if (child == 0) {
        kit::OutputFile file;
        kit::FileFault fault;
        if (file.open(p.string(), fault) && file.write("half of a new page", fault)) ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(names_in(dir).size(), 2u);  // the old page and the killed writer's temporary
    kit::FileFault fault;
    ASSERT_TRUE(kit::write_output_file(p.string(), "new", fault)) << kit::describe(fault);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"page.html"});
    EXPECT_EQ(read_file(p), "new");
}

// Only the temporaries of the saved file whose writers are gone go, beside
// the file a link leads to; a writer still running keeps its own.
TEST_F(OutputFile, ASaveClearsOnlyDeadWritersTemporariesOfItsFile) {
    fs::create_directories(dir / "sub");
    fs::create_symlink("sub/target.html", dir / "link.html");
    const std::string dead = std::to_string(dead_pid()), parent = std::to_string(::getppid()),
                      self = std::to_string(::getpid());
    const std::vector<std::string> planted = {
        "sub/.target.html.tmp-" + dead + "-0-99",    // a dead writer's: removed
        "sub/.target.htm.tmp-" + dead + "-3-1",      // the name cut short: removed
        "sub/.target.html.tmp-" + parent + "-0-1",   // a running process's: kept
        "sub/.target.html.tmp-" + self + "-0-2",     // this process's own writer: kept
        "sub/.other.html.tmp-" + dead + "-0-1",      // another file's: kept
        ".link.html.tmp-" + dead + "-0-1",           // the link's name, not the file saved: kept
    };
    for (const std::string& name : planted) std::ofstream(dir / name) << "x";
    kit::FileFault fault;
    ASSERT_TRUE(kit::write_output_file((dir / "link.html").string(), "page", fault)) << kit::describe(fault);
    // The names come sorted, and the process ids decide the order of the two kept temporaries.
    std::vector<std::string> kept = {".other.html.tmp-" + dead + "-0-1", ".target.html.tmp-" + parent + "-0-1",
                                     ".target.html.tmp-" + self + "-0-2", "target.html"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names_in(dir / "sub"), kept);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{".link.html.tmp-" + dead + "-0-1", "link.html", "sub"}));
}

TEST_F(OutputFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    const fs::path fifo = dir / "fifo", read_fifo = dir / "read_fifo", socket_path = dir / "socket";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(read_fifo.c_str(), 0600), 0);
    // A reader on the second FIFO: opening it for writing would succeed.
    const int reader = ::open(read_fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink(fifo, dir / "to_fifo");
    std::ofstream(dir / "plain") << "x";
    struct Case {
        fs::path path;
        std::string text;  // output_fault_text
    };
    const Case cases[] = {
        {fifo, "cannot write '" + fifo.string() + "': not a regular file (a FIFO)"},
        {read_fifo, "cannot write '" + read_fifo.string() + "': not a regular file (a FIFO)"},
        {dir / "to_fifo", "cannot write '" + (dir / "to_fifo").string() + "': not a regular file (a FIFO)"},
        {"/dev/null", "cannot write '/dev/null': not a regular file (a character device)"},
        {socket_path, "cannot write '" + socket_path.string() + "': not a regular file (a socket)"},
        {dir, "Is a directory (os error 21)"},
        {dir / "missing" / "f", "No such file or directory (os error 2)"},
        {dir / "plain" / "f", "Not a directory (os error 20)"},
        {std::string("a\0b", 3), "Invalid argument (os error 22)"},
    };
    for (const Case& c : cases) {
        kit::FileFault fault;
        EXPECT_FALSE(kit::write_output_file(c.path.string(), "page", fault)) << c.path;
        EXPECT_EQ(kit::output_fault_text(c.path.string(), fault), c.text);
    }
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing reached the reader
    EXPECT_TRUE(fs::is_fifo(fifo));
    ::close(reader);
    ::close(sock);
}

TEST_F(OutputFile, TargetsAnotherWriterMayOpen) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::ofstream(dir / "plain") << "x";
    struct Case {
        fs::path path;
        bool usable;
    };
    // A folder is that writer's own error to report.
    const Case cases[] = {{dir / "none.png", true}, {dir / "plain", true}, {dir, true},
                          {dir / "fifo", false},    {"/dev/zero", false}};
    for (const Case& c : cases) {
        kit::FileFault fault;
        EXPECT_EQ(kit::output_target_usable(c.path.string(), fault), c.usable) << c.path;
    }
    EXPECT_FALSE(fs::exists(dir / "none.png"));
}

}  // namespace
