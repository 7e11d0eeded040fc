/*
 * Writes a new version of a file under a temporary name in the same folder and renames it into
 * place, and clears away temporaries whose writers have died. The calls run open, write any number
 * of times, then commit; a failure on the way goes through fail, which discards the temporary. A
 * non-empty temporary_ marks a version in progress and is what write, commit and discard test. The
 * temporary's name carries the writer's process id, which temporary_owner later reads back for the
 * cleanup.
 */
#include "kit/files/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>

#include "kit/text.h"

namespace tarn::kit {

namespace {

constexpr std::string_view TEMPORARY_MARK = ".tmp-";

// The longest file name the folder's file system takes.
std::size_t name_limit(int folder) {
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// A temporary name no other writer of this or another process uses at the
// same time, the name cut (on a character boundary) so the whole fits the
// file system, created in `folder` with O_EXCL so a clash is seen and retried.
int open_temporary(int folder, const std::string& target, std::string& tmp) {
    // The process id keeps processes apart and the shared counter keeps the threads of one process
    // apart; the random part makes a clash unlikely when a process id comes round again.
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
        // The extra 1 is the leading dot. With a limit of 255 and the 18-byte tail
        // ".tmp-1234-0-567890", 236 bytes are left for the name.
        const std::size_t room = limit > tail.size() + 1 ? limit - tail.size() - 1 : 0;
        tmp = ".";
        tmp += utf8_cut(target, room);
        tmp += tail;
        const int fd = ::openat(folder, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

FileIdentity identity_from(const struct stat& info) {
    FileIdentity id;
    id.device = static_cast<std::uint64_t>(info.st_dev);
    id.inode = static_cast<std::uint64_t>(info.st_ino);
    id.size = static_cast<std::uint64_t>(info.st_size);
    id.modified_s = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    id.modified_ns = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return id;
}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard() {
    // folder_ is borrowed, not owned, so it must still be open here for the unlink to reach the
    // temporary file. After a commit temporary_ is empty and nothing is removed.
    file_.close();
    if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
    temporary_.clear();
}

bool ReplacingFile::fail(int error, FileFault& fault) {
    // The error arrives by value, so the close and unlink in discard cannot overwrite the errno
    // being reported.
    discard();
    fault = system_fault(error);
    return false;
}

bool ReplacingFile::open(int folder, const std::string& name, FileFault& fault) {
    discard();
    if (!one_name(name)) {
        fault = system_fault(has_nul(name) || name.find('/') != std::string::npos ? EINVAL : EISDIR);
        return false;
    }
    struct stat old {};
    bool keep = false;
    if (::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
            fault = not_regular_fault(old.st_mode);
            return false;
        }
        // For a link keep stays false: the mode read is the link's own, not one to give to a
        // regular file.
        keep = S_ISREG(old.st_mode);
    } else if (errno != ENOENT) {
        fault = system_fault(errno);
        return false;
    }
    std::string tmp;
    Descriptor file(open_temporary(folder, name, tmp));
    if (!file.is_open()) {
        fault = system_fault(errno);
        return false;
    }
    // The members are set before the mode is changed, so a failure below can discard the temporary
    // file.
    folder_ = folder;
    name_ = name;
    temporary_ = std::move(tmp);
    file_ = std::move(file);
    if (keep) {
        // Owner first: a change of owner may clear the set-id bits that the
        // mode then puts back. Only a privileged process may give a file away,
        // so a failure there keeps the writer's own.
        struct stat made {};
        if (::fstat(file_.fd(), &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid))
            (void)::fchown(file_.fd(), old.st_uid, old.st_gid);
        // fchmod is not subject to the umask, unlike the 0666 at creation, so the old bits come
        // back exactly, set-id and sticky bits included.
        if (::fchmod(file_.fd(), old.st_mode & 07777) != 0) return fail(errno, fault);
    }
    return true;
}

bool ReplacingFile::write(std::string_view bytes, FileFault& fault) {
    if (temporary_.empty()) {
        fault = system_fault(EBADF);
        return false;
    }
    return write_all(file_.fd(), bytes) || fail(errno, fault);
}

bool ReplacingFile::commit(bool flush, FileFault& fault, FileIdentity* written) {
    if (temporary_.empty()) {
        fault = system_fault(EBADF);
        return false;
    }
    if (flush && ::fsync(file_.fd()) != 0) return fail(errno, fault);
    struct stat made {};
    // Taken while the descriptor is still open; the rename changes neither the inode, the size nor
    // the modification time.
    if (written != nullptr && ::fstat(file_.fd(), &made) != 0) return fail(errno, fault);
    // Closed before the rename, so a write error that only the close reports still leaves the old
    // file in place.
    if (!file_.close()) return fail(errno, fault);
    if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) return fail(errno, fault);
    // From here the name is no longer this object's to remove; clearing it keeps the destructor
    // from trying.
    temporary_.clear();
    if (flush) ::fsync(folder_);  // the rename lasts; a folder opened only as a place cannot be flushed
    if (written != nullptr) *written = identity_from(made);
    return true;
}

long temporary_owner(std::string_view entry, std::optional<std::string_view> name) {
    if (!entry.starts_with('.')) return 0;
    // Searched from the end, since the file's own name may hold the mark too. In
    // ".a.csv.tmp-812-0-4711" the mark is at 6, the stem is "a.csv" and the result is 812.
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
            // Nine digits are at most 999999999, which fits a 32-bit process id without overflow.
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
    return parts == 3 ? pid : 0;
}

void remove_stale_temporaries_at(int folder, std::optional<std::string_view> name) {
    if (name && !one_name(*name)) return;
    // Opened anew so the listing has its own read position, and closedir can close it without
    // touching the caller's folder. A folder that cannot be read is left uncleaned.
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
        // Zero or a negative number would make kill address a process group instead of one
        // process.
        if (pid <= 0 || pid == self) continue;
        // Signal 0 delivers nothing and only checks that the process exists.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to ask
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode))
            continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace tarn::kit
