// The few system steps every file of the library goes through: one owner of
// an open descriptor, one check of a name inside an open folder, one way to
// open a folder and one loop each to read and write.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/files/file_fault.h"

namespace tarn::kit {

// An open file or folder, closed when the object goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Hands the descriptor over without closing it.
    int release();
    // Closes it now; false with errno when the close reported a failure (of
    // the last writes, on some file systems).
    bool close();

private:
    int fd_ = -1;
};

// A folder held open: the stores make, replace and read their files relative
// to it.
using Folder = Descriptor;

// True when `name` names one entry of a folder: not empty, not "." or "..",
// no "/" and no NUL. Every call that takes a name inside an open folder
// refuses any other.
bool one_name(std::string_view name);

// Opens the folder `name` of `parent` (AT_FDCWD: `name` is a path): readable
// when it may be read, so it can be flushed and listed, else only as a place
// to work in. Without `follow`, a link at its place is refused, whatever it
// leads to. -1 with errno otherwise (ENOTDIR for what is not a folder).
int open_folder_at(int parent, const char* name, bool follow);

// The folder of a path held open (links followed, as the path itself would
// follow them) and the last name of the path.
struct Place {
    Folder folder;
    std::string name;
};

// Opens the place of `path`. A path that ends in no file name ("dir/", ".",
// "..") fails with EISDIR.
bool open_place(const std::string& path, Place& out, FileFault& fault);

// Writes `bytes` whole, again after a signal; false with errno otherwise.
bool write_all(int fd, std::string_view bytes);

// Reads at most `size` bytes, again after a signal; -1 with errno on failure.
ssize_t read_some(int fd, char* buffer, std::size_t size);

}  // namespace tarn::kit
