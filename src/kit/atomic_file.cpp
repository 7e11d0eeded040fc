/*
 * Builds the new content in a temporary file and renames it over the target as the last step that
 * can fail the call. The target is settled first, since it decides the folder, the name and the
 * mode to copy. The steps after that share one success flag, so the first failure skips the rest
 * and leads to the cleanup. The temporary file sits beside the target because a rename cannot
 * cross file systems.
 */
#include "kit/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace tarn::kit {

namespace fs = std::filesystem;

namespace {

// A temporary name no other writer of this or another process uses at the
// same time: the process id, a counter of this process and a random part,
// created with O_EXCL so a clash is seen and retried.
int open_temporary(const fs::path& folder, const std::string& base, std::string& tmp) {
    static std::atomic<unsigned long> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 64; ++attempt) {
        tmp = (folder / ("." + base + ".tmp-" + std::to_string(::getpid()) + "-" +
                         std::to_string(counter.fetch_add(1)) + "-" + std::to_string(random() % 1000000)))
                  .string();
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name clash is worth another attempt; other errors return at once with errno
        // intact for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool write_all(int fd, std::string_view text) {
    std::size_t done = 0;
    // A write may take only part of the text: if 4 of 10 bytes go out, the next call starts at
    // offset 4 with 6 left. Empty text makes no call and succeeds.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool write_file_atomic(const std::string& path, std::string_view text, std::string& error) {
    fs::path target(path);
    struct stat link_info {};
    // lstat sees the link itself, where stat would follow it; renaming over an unresolved link
    // would replace the link.
    if (::lstat(path.c_str(), &link_info) == 0 && S_ISLNK(link_info.st_mode)) {
        std::error_code ec;
        fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;  // a dangling link is replaced by the file
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string base = target.filename().string();
    // A path ending in a slash, such as "dir/", has an empty file name.
    if (base.empty() || base == "." || base == "..") {
        error = std::strerror(EISDIR);
        return false;
    }
    struct stat old_info {};
    const bool had_file = ::stat(target.c_str(), &old_info) == 0;
    if (had_file && S_ISDIR(old_info.st_mode)) {
        error = std::strerror(EISDIR);
        return false;
    }

    std::string tmp;
    const int fd = open_temporary(folder, base, tmp);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = true;
    // Keeps the first failure's errno, which the later close and unlink could overwrite.
    int fault = 0;
    if (had_file && ::fchmod(fd, old_info.st_mode & 07777) != 0) {
        ok = false;
        fault = errno;
    }
    if (ok && !write_all(fd, text)) {
        ok = false;
        fault = errno;
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        fault = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        fault = errno;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        fault = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        error = std::strerror(fault);
        return false;
    }
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace tarn::kit
