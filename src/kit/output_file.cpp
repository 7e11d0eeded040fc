#include "kit/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarn::kit {

namespace {

// The fault of what the path names when it is not a regular file, or of
// `error` when it is (or cannot be looked at).
FileFault fault_at(const std::string& path, int error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return not_regular_fault(info.st_mode);
    return system_fault(error);
}

}  // namespace

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::open(const std::string& path, FileFault& fault) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (path.find('\0') != std::string::npos) {
        fault = system_fault(EINVAL);
        return false;
    }
    // Looked at first: opening a device may do more than writing it would.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        fault = not_regular_fault(info.st_mode);
        return false;
    }
    // Opened without waiting: a FIFO swapped in since the look fails at once
    // (ENXIO without a reader) or is refused below. O_TRUNC empties a regular
    // file only; the system leaves anything else as it is.
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), FLAGS | O_NONBLOCK, 0666);
    if (fd < 0 && errno == EWOULDBLOCK) {
        // Another process holds a lease on the regular file: it is waited for.
        fd = ::open(path.c_str(), FLAGS, 0666);
    }
    if (fd < 0) {
        fault = errno == ENXIO ? fault_at(path, ENXIO) : system_fault(errno);
        return false;
    }
    fd_ = fd;
    if (::fstat(fd, &info) != 0) {
        fault = system_fault(errno);
    } else if (!S_ISREG(info.st_mode)) {
        fault = not_regular_fault(info.st_mode);
    } else {
        // Written as a regular file always was: blocking.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) return true;
        fault = system_fault(errno);
    }
    ::close(fd);
    fd_ = -1;
    return false;
}

bool OutputFile::write(std::string_view bytes, FileFault& fault) {
    if (fd_ < 0) {
        fault = system_fault(EBADF);
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fault = system_fault(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool OutputFile::close(FileFault& fault) {
    const int fd = fd_;
    fd_ = -1;
    if (fd < 0) {
        fault = system_fault(EBADF);
        return false;
    }
    if (::close(fd) != 0 && errno != EINTR) {
        fault = system_fault(errno);
        return false;
    }
    return true;
}

bool write_output_file(const std::string& path, std::string_view bytes, FileFault& fault) {
    OutputFile file;
    return file.open(path, fault) && file.write(bytes, fault) && file.close(fault);
}

bool output_target_usable(const std::string& path, FileFault& fault) {
    struct stat info {};
    if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &info) != 0) return true;
    if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return true;
    fault = not_regular_fault(info.st_mode);
    return false;
}

std::string output_fault_text(const std::string& path, const FileFault& fault) {
    if (fault.kind == FileFault::Kind::System)
        return std::string(std::strerror(fault.error)) + " (os error " + std::to_string(fault.error) + ")";
    return "cannot write '" + path + "': " + describe(fault);
}

}  // namespace tarn::kit
