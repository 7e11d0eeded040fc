#include "kit/files/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

namespace tarn::kit {

namespace {

// Links followed before the system's own limit says ELOOP.
constexpr int MAX_LINKS = 40;

// The path of the file that `path` leads to through the links at its last
// name (links in its folders are left for the system to follow); what is
// there is in `info` (or `exists` is false).
bool follow_links(std::string path, std::string& out, bool& exists, struct stat& info, FileFault& fault) {
    for (int hops = 0;; ++hops) {
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                fault = system_fault(errno);
                return false;
            }
            exists = false;
            out = std::move(path);
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            out = std::move(path);
            return true;
        }
        if (hops == MAX_LINKS) {
            fault = system_fault(ELOOP);
            return false;
        }
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n < 0 || static_cast<std::size_t>(n) == sizeof target) {
            fault = system_fault(n < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        const std::filesystem::path leads(std::string(target, static_cast<std::size_t>(n)));
        const std::filesystem::path from(path);
        path = leads.is_absolute() || !from.has_parent_path() ? leads.string() : (from.parent_path() / leads).string();
    }
}

}  // namespace

bool OutputFile::open(const std::string& path, FileFault& fault) {
    file_.discard();  // before its folder is let go
    if (has_nul(path) || path.empty()) {
        fault = system_fault(path.empty() ? ENOENT : EINVAL);
        return false;
    }
    std::string target;
    bool exists = false;
    struct stat info {};
    if (!follow_links(path, target, exists, info, fault)) return false;
    // Looked at, never opened: opening a FIFO waits for a reader, and opening
    // a device may do more than writing it would.
    if (exists && !S_ISREG(info.st_mode)) {
        fault = not_regular_fault(info.st_mode);
        return false;
    }
    return open_place(target, place_, fault) && file_.open(place_.folder.fd(), place_.name, fault);
}

bool OutputFile::write(std::string_view bytes, FileFault& fault) { return file_.write(bytes, fault); }

// Not flushed to disk: a caller's file is written as a program writing it by
// name writes it, and the rename already keeps every reader to one whole file.
// A writer of the same file killed before its rename left its temporary file
// beside it; the first save that completes after it clears it away.
bool OutputFile::commit(FileFault& fault) {
    if (!file_.commit(false, fault)) return false;
    remove_stale_temporaries_at(place_.folder.fd(), place_.name);
    return true;
}

bool write_output_file(const std::string& path, std::string_view bytes, FileFault& fault) {
    OutputFile file;
    return file.open(path, fault) && file.write(bytes, fault) && file.commit(fault);
}

bool output_target_usable(const std::string& path, FileFault& fault) {
    std::string target;
    bool exists = false;
    struct stat info {};
    FileFault ignored;  // the writer reports what cannot be looked at
    if (has_nul(path) || !follow_links(path, target, exists, info, ignored) || !exists) return true;
    if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return true;
    fault = not_regular_fault(info.st_mode);
    return false;
}

std::string output_fault_text(const std::string& path, const FileFault& fault) {
    if (fault.kind == FileFault::Kind::System)
        return describe(fault) + " (os error " + std::to_string(fault.error) + ")";
    return "cannot write '" + path + "': " + describe(fault);
}

}  // namespace tarn::kit
