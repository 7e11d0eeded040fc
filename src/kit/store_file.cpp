/*
 * Reads files whole up to a size limit, replaces them through a temporary and a rename, clears
 * temporaries left behind by ended processes, copies to a new file and holds exclusive file locks.
 * The path forms of reading and locking pass on to the `_at` forms with the current directory,
 * while writing and clearing first open the path's folder and work inside that descriptor. Names
 * are looked at with fstatat and the opened descriptor is checked again, since the name may lead
 * elsewhere in between. Failures travel as a FileFault built from errno right after the failing
 * call, before another call can overwrite it.
 */
#include "kit/store_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "kit/text.h"

namespace tarn::kit {

namespace fs = std::filesystem;

namespace {

// open_temporary writes this mark and temporary_owner searches for it; leftovers carrying a
// different mark are not recognised and stay.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";
constexpr std::size_t CHUNK = std::size_t{1} << 16;

FileFault too_large(std::uint64_t limit) {
    FileFault f;
    f.kind = FileFault::Kind::TooLarge;
    f.limit = limit;
    return f;
}

// The kind is compared first because `error` is filled in only by system_fault.
bool is_system_error(const FileFault& fault, int error) {
    return fault.kind == FileFault::Kind::System && fault.error == error;
}

// c_str() ends at the first NUL for the system, so "a\0b" would act on the file "a"; callers
// refuse such names with EINVAL.
bool has_nul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Hands the descriptor to the caller, and the destructor then has nothing to close. Also used
    // just before an explicit close whose result matters, so that the number is not closed twice.
    int release() {
        const int out = fd;
        fd = -1;
        return out;
    }
};

// Opens `name` in `folder` with `flags` (never waiting on a FIFO, never
// taking it as the controlling terminal) and checks that it is a regular
// file; -1 with `fault` otherwise. `info` is the opened file's.
int open_regular(int folder, const std::string& name, int flags, struct stat& info, FileFault& fault) {
    // The mode 0666, less the umask, matters only when `flags` holds O_CREAT.
    Descriptor file{::openat(folder, name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666)};
    if (file.fd < 0) {
        fault = system_fault(errno);
        return -1;
    }
    // Asks the descriptor, not the name, so `info` describes the opened file even when the name
    // was given to another one since.
    if (::fstat(file.fd, &info) != 0) {
        fault = system_fault(errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        fault = not_regular_fault(info.st_mode);
        return -1;
    }
    return file.release();
}

// Device and inode tell which file it is; size and modification time tell apart states of one file
// rewritten in place.
FileIdentity identity_from(const struct stat& info) {
    FileIdentity id;
    id.device = static_cast<std::uint64_t>(info.st_dev);
    id.inode = static_cast<std::uint64_t>(info.st_ino);
    id.size = static_cast<std::uint64_t>(info.st_size);
    id.modified_s = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    id.modified_ns = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return id;
}

// A write may take only part of the text, so the rest is offered again until none is left. On
// false, errno is still that of the failed write, and callers read it at once. Part of the text
// may be in the file by then.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Reads one chunk, retrying when a signal interrupts; -1 with errno on failure.
ssize_t read_some(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

struct Place {
    fs::path folder;
    std::string name;
};

// "a.txt" gives "." and "a.txt"; "/x/y" gives "/x" and "y"; "x/" gives "x" and an empty name,
// which one_name turns down.
Place place_of(const std::string& path) {
    const fs::path p(path);
    return {p.has_parent_path() ? p.parent_path() : fs::path("."), p.filename().string()};
}

bool one_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// Opens the folder of a path (links followed, as the path itself would
// follow them): readable when it may be read, so it can be flushed and
// listed, else only as a place to work in. -1 with errno otherwise.
int open_place(const fs::path& folder) {
    // Errors other than EACCES are final; a folder that may be entered but not listed goes on to
    // the second open.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) return fd;
    // An O_PATH descriptor still serves as the base of openat, fstatat, renameat and unlinkat, but
    // cannot be read or flushed.
    return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The longest file name the folder's file system takes.
std::size_t name_limit(int folder) {
    // fpathconf gives -1 both on failure and when there is no fixed limit; 255 stands in for
    // either.
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// A temporary name no other writer of this or another process uses at the
// same time: ".{name}.tmp-{pid}-{counter}-{random}", the name cut (on a
// character boundary) so the whole fits the file system, created in `folder`
// with O_EXCL so a clash is seen and retried.
int open_temporary(int folder, const std::string& target, std::string& tmp) {
    // Shared by all threads, so two writers in one process draw different numbers even for the
    // same target.
    static std::atomic<unsigned long> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::size_t limit = name_limit(folder);
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string tail(TEMPORARY_MARK);
        tail += std::to_string(::getpid());
        tail += '-';
        tail += std::to_string(counter.fetch_add(1));
        tail += '-';
        tail += std::to_string(random() % 1000000);
        // The 1 is the leading dot. With a limit of 255 and the tail ".tmp-1234-0-567890" (18
        // bytes), 236 bytes remain for the target's name.
        const std::size_t room = limit > tail.size() + 1 ? limit - tail.size() - 1 : 0;
        tmp = ".";
        tmp += utf8_cut(target, room);
        tmp += tail;
        const int fd = ::openat(folder, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another attempt; any other error would meet the next
        // name too.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The process id in a temporary name of `name` made by open_temporary, or 0
// when `entry` is no such name.
long temporary_owner(std::string_view entry, std::optional<std::string_view> name) {
    // For the name "a.json", the entry ".a.json.tmp-1234-0-567890" has its mark at 7, the stem
    // "a.json" and the rest "1234-0-567890", which gives 1234. The last mark is the one searched
    // for, so a target whose own name contains the mark still parses. Without a name, any stem is
    // accepted.
    if (!entry.starts_with('.')) return 0;
    const std::size_t mark = entry.rfind(TEMPORARY_MARK);
    if (mark == std::string_view::npos || mark < 2) return 0;
    const std::string_view stem = entry.substr(1, mark - 1);
    if (name && !name->starts_with(stem)) return 0;  // the name, perhaps cut short
    // "{pid}-{counter}-{random}", digits only.
    std::string_view rest = entry.substr(mark + TEMPORARY_MARK.size());
    long pid = 0;
    int parts = 0;
    while (!rest.empty()) {
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits == 0 || digits > 20) return 0;
        if (parts == 0) {
            // Nine digits at most keep the id below 10^9, so it fits the 32-bit pid_t it is later
            // cast to.
            if (digits > 9) return 0;
            for (std::size_t i = 0; i < digits; ++i) pid = pid * 10 + (rest[i] - '0');
        }
        ++parts;
        rest.remove_prefix(digits);
        if (rest.empty()) break;
        if (rest.front() != '-') return 0;
        rest.remove_prefix(1);
        if (rest.empty()) return 0;
    }
    // Exactly three groups count: "1234-0" has two and gives 0, as does a fourth group.
    return parts == 3 ? pid : 0;
}

}  // namespace

// `kind` is not set here, so the default in FileFault has to be System for is_system_error and
// describe to work.
FileFault system_fault(int error) {
    FileFault f;
    f.error = error;
    return f;
}

// A folder is reported as EISDIR, the error the system itself gives; other types keep their type
// bits for describe to word.
FileFault not_regular_fault(unsigned mode) {
    if (S_ISDIR(mode)) return system_fault(EISDIR);
    FileFault f;
    f.kind = FileFault::Kind::NotRegular;
    f.type = mode & S_IFMT;
    return f;
}

std::string describe(const FileFault& fault) {
    switch (fault.kind) {
    case FileFault::Kind::System: return std::strerror(fault.error);
    case FileFault::Kind::TooLarge:
        // Whole units, rounded down: a limit of 64 << 20 reads "64 MiB", and from 1 << 30 on the
        // unit is GiB.
        return "the file is larger than the limit of " +
               (fault.limit >= (std::uint64_t{1} << 30) ? std::to_string(fault.limit >> 30) + " GiB"
                                                        : std::to_string(fault.limit >> 20) + " MiB");
    case FileFault::Kind::NotRegular: break;
    }
    switch (fault.type) {
    case S_IFIFO: return "not a regular file (a FIFO)";
    case S_IFCHR: return "not a regular file (a character device)";
    case S_IFBLK: return "not a regular file (a block device)";
    case S_IFSOCK: return "not a regular file (a socket)";
    case S_IFDIR: return "not a regular file (a folder)";
    default: return "not a regular file";
    }
}

// Follows links and gives nothing on any failure, not just a missing file. The type is not
// checked, so a folder has an identity too.
std::optional<FileIdentity> identity_of(const std::string& path) {
    struct stat info {};
    if (has_nul(path) || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return identity_from(info);
}

FileRead read_store_file(const std::string& path, std::uint64_t limit) {
    return read_store_file_at(AT_FDCWD, path, limit, true);
}

FileRead read_store_file_at(int folder, const std::string& name, std::uint64_t limit, bool follow_link) {
    FileRead out;
    // Set first, so that each early return counts as a failure unless it says otherwise.
    out.status = FileRead::Status::Failed;
    if (has_nul(name)) {
        out.fault = system_fault(EINVAL);
        return out;
    }
    // Looked at before it is opened: opening a FIFO waits for a writer, and
    // opening a device may do more than reading it would.
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, follow_link ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) out.status = FileRead::Status::Missing;
        else out.fault = system_fault(errno);
        return out;
    }
    // Reached only when links are not followed; ELOOP is also what opening with O_NOFOLLOW gives
    // for a link.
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
    Descriptor file{open_regular(folder, name, O_RDONLY | (follow_link ? 0 : O_NOFOLLOW), info, out.fault)};
    if (file.fd < 0) {
        // The file may have been removed between the look and the open; that is missing as well,
        // not failed.
        if (is_system_error(out.fault, ENOENT)) out.status = FileRead::Status::Missing;
        return out;
    }
    // Refused before the reserve below, which therefore asks for no more than `limit` bytes.
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        out.fault = too_large(limit);
        return out;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[CHUNK];
    for (;;) {
        const ssize_t n = read_some(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            out.fault = system_fault(errno);
            return out;
        }
        if (n == 0) break;
        // This check keeps text.size() at or below `limit`, so the subtraction cannot wrap. With a
        // limit of 100 and 60 bytes held, a chunk of 40 is taken and one of 41 is refused.
        if (static_cast<std::uint64_t>(n) > limit - text.size()) {  // a file that grows while read
            out.fault = too_large(limit);
            return out;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    out.status = FileRead::Status::Read;
    out.text = std::move(text);
    // Taken before the first read, so a change made during the reading shows up as a different
    // size or time in a later identity, instead of passing for what was read.
    out.identity = identity_from(info);
    return out;
}

bool write_file_atomic(const std::string& path, std::string_view text, FileFault& fault, FileIdentity* written) {
    if (has_nul(path)) {
        fault = system_fault(EINVAL);
        return false;
    }
    const Place place = place_of(path);
    if (!one_name(place.name)) {
        fault = system_fault(EISDIR);
        return false;
    }
    // Held open for the whole write, so the temporary and the rename stay in one folder even if
    // the path comes to lead elsewhere.
    Descriptor folder{open_place(place.folder)};
    if (folder.fd < 0) {
        fault = system_fault(errno);
        return false;
    }
    return write_file_atomic_at(folder.fd, place.name, text, fault, written);
}

bool write_file_atomic_at(int folder, const std::string& name, std::string_view text, FileFault& fault,
                          FileIdentity* written) {
    if (has_nul(name)) {
        fault = system_fault(EINVAL);
        return false;
    }
    if (!one_name(name)) {
        // An empty name, "." and ".." stand for a folder; a slash makes the name invalid here,
        // since the work stays within `folder`.
        fault = system_fault(name.find('/') == std::string::npos ? EISDIR : EINVAL);
        return false;
    }
    // The name itself, not what a link there leads to.
    struct stat old {};
    bool keep_mode = false;
    if (::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
            fault = not_regular_fault(old.st_mode);
            return false;
        }
        // A link at the name is replaced by the new file and its target is left untouched; the
        // link's own mode is not carried over.
        keep_mode = S_ISREG(old.st_mode);
    } else if (errno != ENOENT) {
        fault = system_fault(errno);
        return false;
    }

    std::string tmp;
    Descriptor file{open_temporary(folder, name, tmp)};
    if (file.fd < 0) {
        fault = system_fault(errno);
        return false;
    }
    // Holds the first failure: each later step runs only while it is 0, and the close keeps an
    // earlier error.
    int error = 0;
    // Done while the file is still empty, so the text is written under the old file's mode and not
    // the creation mode.
    if (keep_mode && ::fchmod(file.fd, old.st_mode & 07777) != 0) error = errno;
    if (error == 0 && !write_all(file.fd, text)) error = errno;
    // Flushed before the rename; otherwise a crash could leave the name on a file whose contents
    // never reached the disk.
    if (error == 0 && ::fsync(file.fd) != 0) error = errno;
    struct stat made {};
    // Taken after the last write, when size and time are settled; the rename keeps them and the
    // inode, so this is also the identity of the final file.
    if (error == 0 && written != nullptr && ::fstat(file.fd, &made) != 0) error = errno;
    if (::close(file.release()) != 0 && error == 0) error = errno;
    // Both names lie in one folder, so the rename replaces the old file in one step: a reader
    // opening the name gets the old text or the new, not a mixture.
    if (error == 0 && ::renameat(folder, tmp.c_str(), folder, name.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlinkat(folder, tmp.c_str(), 0);
        fault = system_fault(error);
        return false;
    }
    ::fsync(folder);  // the rename lasts; a folder opened only as a place cannot be flushed
    if (written != nullptr) *written = identity_from(made);
    return true;
}

void remove_stale_temporaries(const std::string& path) {
    const Place place = place_of(path);
    Descriptor folder{open_place(place.folder)};
    if (folder.fd >= 0) remove_stale_temporaries_at(folder.fd, place.name);
}

void remove_stale_temporaries_at(int folder, std::optional<std::string_view> name) {
    // A fresh open of "." has its own reading position and may be owned by the DIR, whose closedir
    // then leaves the caller's `folder` open. It also makes a listing possible when `folder` is an
    // O_PATH descriptor and the folder may be read.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const long pid = temporary_owner(entry->d_name, name);
        // Entries of this process are skipped, since another of its threads may be writing one
        // right now.
        if (pid <= 0 || pid == self) continue;
        // Signal 0 delivers nothing and only asks whether the process exists; ESRCH alone means it
        // is gone.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to ask
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode))
            continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

bool copy_to_new_file(const std::string& from, const std::string& to, FileFault& fault) {
    if (has_nul(from) || has_nul(to)) {
        fault = system_fault(EINVAL);
        return false;
    }
    struct stat info {};
    Descriptor source{open_regular(AT_FDCWD, from, O_RDONLY, info, fault)};
    if (source.fd < 0) return false;
    // O_EXCL makes an existing target fail with EEXIST instead of being overwritten; the copy is
    // readable by its owner only, whatever the source's mode.
    Descriptor copy{::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (copy.fd < 0) {
        fault = system_fault(errno);
        return false;
    }
    int error = 0;
    char buffer[CHUNK];
    for (;;) {
        const ssize_t n = read_some(source.fd, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0) error = errno;
            break;
        }
        if (!write_all(copy.fd, std::string_view(buffer, static_cast<std::size_t>(n)))) {
            error = errno;
            break;
        }
    }
    if (error == 0 && ::fsync(copy.fd) != 0) error = errno;
    if (::close(copy.release()) != 0 && error == 0) error = errno;
    // Reached only after this call created `to`, so the removal takes away its own partial copy
    // and not a file that was there before.
    if (error != 0) {
        ::unlink(to.c_str());
        fault = system_fault(error);
        return false;
    }
    return true;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool FileLock::acquire(const std::string& path, FileFault& fault) { return acquire_at(AT_FDCWD, path, fault); }

bool FileLock::acquire_at(int folder, const std::string& name, FileFault& fault) {
    // A lock already held is let go first, so after a failed call this object holds none.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (has_nul(name)) {
        fault = system_fault(EINVAL);
        return false;
    }
    const char* at_name = name.c_str();
    // Each link removed, link met at the open or file replaced while waiting uses up one attempt,
    // which bounds the loop.
    for (int attempt = 0; attempt < 16; ++attempt) {
        struct stat at {};
        if (::fstatat(folder, at_name, &at, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(at.st_mode)) {
                // The link is removed, not followed, so the lock lies on a file at the name
                // itself. ENOENT means another process removed it first.
                if (::unlinkat(folder, at_name, 0) != 0 && errno != ENOENT) {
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
        Descriptor file{open_regular(folder, name, O_RDWR | O_CREAT | O_NOFOLLOW, held, fault)};
        if (file.fd < 0) {
            if (is_system_error(fault, ELOOP)) continue;  // a link came back since the look
            return false;
        }
        // Waits without a time limit until the current holder lets go; a signal only restarts the
        // wait.
        while (::flock(file.fd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            fault = system_fault(errno);
            return false;
        }
        // Another process may have replaced a link at the path meanwhile: the
        // lock counts only on the file the path names now.
        if (::fstatat(folder, at_name, &at, AT_SYMLINK_NOFOLLOW) == 0 && at.st_dev == held.st_dev &&
            at.st_ino == held.st_ino) {
            // Had the name moved from inode 10 to 11 during the wait, a lock on 10 would not keep
            // out those locking 11; `file` would then close, dropping the lock, and the loop would
            // start over. Here they match, and fd_ takes over the descriptor.
            fd_ = file.release();
            return true;
        }
    }
    fault = system_fault(ELOOP);
    return false;
}

}  // namespace tarn::kit
