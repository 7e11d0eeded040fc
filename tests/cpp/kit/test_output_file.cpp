// Files written to a caller's path: created or emptied and written in place
// as before, links followed, and anything that is not a regular file (a FIFO
// with or without a reader, a device, a socket) refused without waiting on it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/output_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace kit = tarn::kit;
using tarn_test::read_file;


using OutputFile = tarn_test::TempFolderTest;

TEST_F(OutputFile, WritesInPlaceAsBefore) {
    const fs::path existing = dir / "page.html", target = dir / "target.html", link = dir / "link.html";
    std::ofstream(existing) << "a much longer old page";
    ::chmod(existing.c_str(), 0640);
    std::ofstream(target) << "old";
    fs::create_symlink(target, link);
    struct stat before {};
    ::stat(existing.c_str(), &before);
    kit::FileFault fault;
    for (const fs::path& p : {existing, link, dir / "new.html"})
        ASSERT_TRUE(kit::write_output_file(p.string(), "new", fault)) << p << ": " << kit::describe(fault);
    EXPECT_EQ(read_file(existing), "new");
    struct stat after {};
    ::stat(existing.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, emptied and written
    EXPECT_EQ(after.st_mode & 0777, 0640u);
    EXPECT_TRUE(fs::is_symlink(link));  // the link is followed, as a write by name follows it
    EXPECT_EQ(read_file(target), "new");
    EXPECT_EQ(read_file(dir / "new.html"), "new");
    // Written piece by piece.
    kit::OutputFile file;
    ASSERT_TRUE(file.open(existing.string(), fault));
    ASSERT_TRUE(file.write("a,b\n", fault) && file.write("1,2\n", fault) && file.close(fault));
    EXPECT_EQ(read_file(existing), "a,b\n1,2\n");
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
