/*
 * Owns open descriptors and wraps the system calls that open, read and write through them. A path
 * is split once into a folder held open and one checked name, so later work stays in that folder
 * even if the path is renamed meanwhile. The low-level calls report through errno, which a caller
 * must read before another system call can change it; open_place turns it into a FileFault.
 */
#include "kit/files/descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace tarn::kit {

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release() {
    const int out = fd_;
    fd_ = -1;
    return out;
}

bool Descriptor::close() {
    // Released before the close, so the destructor cannot close the same number again after
    // another open has reused it.
    const int fd = release();
    // After EINTR the descriptor is gone all the same on this system.
    return fd < 0 || ::close(fd) == 0 || errno == EINTR;
}

bool one_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           !has_nul(name);
}

int open_folder_at(int parent, const char* name, bool follow) {
    const int nofollow = follow ? 0 : O_NOFOLLOW;
    int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | nofollow);
    if (fd >= 0 || errno != EACCES) return fd;
    // A folder the user may enter and write in but not list.
    fd = ::openat(parent, name, O_PATH | O_CLOEXEC | nofollow);
    if (fd < 0) return -1;
    // O_PATH with O_NOFOLLOW opens a link itself instead of failing, so this type check is what
    // turns a link away.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = ENOTDIR;
        return -1;
    }
    return fd;
}

bool open_place(const std::string& path, Place& out, FileFault& fault) {
    if (has_nul(path)) {
        fault = system_fault(EINVAL);
        return false;
    }
    const std::filesystem::path p(path);
    std::string name = p.filename().string();
    if (!one_name(name)) {
        fault = system_fault(EISDIR);
        return false;
    }
    // "a/b.csv" gives folder "a" and name "b.csv"; a bare "b.csv" has no parent and is placed in
    // ".".
    const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    Folder opened(open_folder_at(AT_FDCWD, folder.c_str(), true));
    if (!opened.is_open()) {
        fault = system_fault(errno);
        return false;
    }
    out.folder = std::move(opened);
    out.name = std::move(name);
    return true;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

ssize_t read_some(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

}  // namespace tarn::kit
