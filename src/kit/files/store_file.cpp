#include "kit/files/store_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarn::kit {

namespace {

constexpr std::size_t CHUNK = std::size_t{1} << 16;

// Opens `name` in `folder` with `flags` (never waiting on a FIFO, never
// taking it as the controlling terminal) and checks that it is a regular
// file; closed with `fault` otherwise. `info` is the opened file's.
Descriptor open_regular(int folder, const char* name, int flags, struct stat& info, FileFault& fault) {
    Descriptor file(::openat(folder, name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.is_open()) {
        fault = system_fault(errno);
    } else if (::fstat(file.fd(), &info) != 0) {
        fault = system_fault(errno);
        file.close();
    } else if (!S_ISREG(info.st_mode)) {
        fault = not_regular_fault(info.st_mode);
        file.close();
    }
    return file;
}

// A fault for a name an *_at call refuses: "." and ".." name folders.
FileFault name_fault(std::string_view name) {
    return system_fault(has_nul(name) || name.find('/') != std::string_view::npos ? EINVAL : EISDIR);
}

// read_store_file_at without the check of the name: `name` may be a path
// when `folder` is AT_FDCWD.
FileRead read_in(int folder, const char* name, std::uint64_t limit, bool follow_link) {
    FileRead out;
    out.status = FileRead::Status::Failed;
    // Looked at before it is opened: opening a FIFO waits for a writer, and
    // opening a device may do more than reading it would.
    struct stat info {};
    if (::fstatat(folder, name, &info, follow_link ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) out.status = FileRead::Status::Missing;
        else out.fault = system_fault(errno);
        return out;
    }
    if (S_ISLNK(info.st_mode)) {
        out.fault = system_fault(ELOOP);
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.fault = not_regular_fault(info.st_mode);
        return out;
    }
    // Opened without blocking: a file swapped for a FIFO since the look is
    // refused, not waited on.
    Descriptor file = open_regular(folder, name, O_RDONLY | (follow_link ? 0 : O_NOFOLLOW), info, out.fault);
    if (!file.is_open()) {
        if (is_system_fault(out.fault, ENOENT)) out.status = FileRead::Status::Missing;
        return out;
    }
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        out.fault = too_large_fault(limit);
        return out;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[CHUNK];
    for (;;) {
        const ssize_t n = read_some(file.fd(), buffer, sizeof buffer);
        if (n < 0) {
            out.fault = system_fault(errno);
            return out;
        }
        if (n == 0) break;
        if (static_cast<std::uint64_t>(n) > limit - text.size()) {  // a file that grows while read
            out.fault = too_large_fault(limit);
            return out;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    out.status = FileRead::Status::Read;
    out.text = std::move(text);
    out.identity = identity_from(info);
    return out;
}

// FileLock::acquire_at without the check of the name, as read_in.
bool lock_in(int folder, const char* name, Descriptor& held_file, FileFault& fault) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        struct stat at {};
        if (::fstatat(folder, name, &at, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(at.st_mode)) {
                if (::unlinkat(folder, name, 0) != 0 && errno != ENOENT) {
                    fault = system_fault(errno);
                    return false;
                }
                continue;
            }
            if (!S_ISREG(at.st_mode)) {
                fault = not_regular_fault(at.st_mode);
                return false;
            }
        }
        struct stat held {};
        Descriptor file = open_regular(folder, name, O_RDWR | O_CREAT | O_NOFOLLOW, held, fault);
        if (!file.is_open()) {
            if (is_system_fault(fault, ELOOP)) continue;  // a link came back since the look
            return false;
        }
        while (::flock(file.fd(), LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            fault = system_fault(errno);
            return false;
        }
        // Another process may have replaced a link at the path meanwhile: the
        // lock counts only on the file the path names now.
        if (::fstatat(folder, name, &at, AT_SYMLINK_NOFOLLOW) == 0 && at.st_dev == held.st_dev &&
            at.st_ino == held.st_ino) {
            held_file = std::move(file);
            return true;
        }
    }
    fault = system_fault(ELOOP);
    return false;
}

}  // namespace

std::optional<FileIdentity> identity_of(const std::string& path) {
    struct stat info {};
    if (has_nul(path) || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return identity_from(info);
}

FileRead read_store_file(const std::string& path, std::uint64_t limit) {
    if (has_nul(path)) {
        FileRead out;
        out.status = FileRead::Status::Failed;
        out.fault = system_fault(EINVAL);
        return out;
    }
    return read_in(AT_FDCWD, path.c_str(), limit, true);
}

FileRead read_store_file_at(int folder, const std::string& name, std::uint64_t limit, bool follow_link) {
    if (!one_name(name)) {
        FileRead out;
        out.status = FileRead::Status::Failed;
        out.fault = name_fault(name);
        return out;
    }
    return read_in(folder, name.c_str(), limit, follow_link);
}

bool write_file_atomic(const std::string& path, std::string_view text, FileFault& fault, FileIdentity* written) {
    Place place;
    return open_place(path, place, fault) && write_file_atomic_at(place.folder.fd(), place.name, text, fault, written);
}

bool write_file_atomic_at(int folder, const std::string& name, std::string_view text, FileFault& fault,
                          FileIdentity* written) {
    ReplacingFile file;
    return file.open(folder, name, fault) && file.write(text, fault) && file.commit(true, fault, written);
}

void remove_stale_temporaries(const std::string& path) {
    Place place;
    FileFault ignored;
    if (open_place(path, place, ignored)) remove_stale_temporaries_at(place.folder.fd(), place.name);
}

bool copy_to_new_file(const std::string& from, const std::string& to, FileFault& fault) {
    if (has_nul(from) || has_nul(to)) {
        fault = system_fault(EINVAL);
        return false;
    }
    struct stat info {};
    Descriptor source = open_regular(AT_FDCWD, from.c_str(), O_RDONLY, info, fault);
    if (!source.is_open()) return false;
    Descriptor copy(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!copy.is_open()) {
        fault = system_fault(errno);
        return false;
    }
    int error = 0;
    char buffer[CHUNK];
    for (;;) {
        const ssize_t n = read_some(source.fd(), buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0) error = errno;
            break;
        }
        if (!write_all(copy.fd(), std::string_view(buffer, static_cast<std::size_t>(n)))) {
            error = errno;
            break;
        }
    }
    if (error == 0 && ::fsync(copy.fd()) != 0) error = errno;
    if (!copy.close() && error == 0) error = errno;
    if (error != 0) {
        ::unlink(to.c_str());
        fault = system_fault(error);
        return false;
    }
    return true;
}

bool FileLock::acquire(const std::string& path, FileFault& fault) {
    file_.close();
    if (has_nul(path)) {
        fault = system_fault(EINVAL);
        return false;
    }
    return lock_in(AT_FDCWD, path.c_str(), file_, fault);
}

bool FileLock::acquire_at(int folder, const std::string& name, FileFault& fault) {
    file_.close();
    if (!one_name(name)) {
        fault = name_fault(name);
        return false;
    }
    return lock_in(folder, name.c_str(), file_, fault);
}

}  // namespace tarn::kit
