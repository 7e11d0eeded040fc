/*
 * Picks a home folder from the environment and opens folders by descriptor, reporting system
 * errors through a fault. The walk opens its base with links followed, then takes each part
 * relative to the folder opened just before it, checking owner and mode before going deeper. A
 * folder that breaks the ownership rules ends the walk with an exception, while other failures
 * come back in the result with its folder unset.
 */
#include "kit/files/store_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kit/text.h"

namespace tarn::kit {

namespace {

// The mask drops the file type bits, so at most four digits remain: 040775 gives "0775".
std::string octal(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777);
    return text;
}

}  // namespace

std::optional<std::string> store_home() {
    for (const char* name : {"USERPROFILE", "HOME"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] == '/' && utf8_valid(value)) return std::string(value);
    }
    return std::nullopt;
}

bool open_folder(const std::string& path, Folder& out, FileFault& fault) {
    if (has_nul(path)) {
        fault = system_fault(EINVAL);
        return false;
    }
    const int fd = open_folder_at(AT_FDCWD, path.empty() ? "." : path.c_str(), true);
    if (fd < 0) {
        fault = system_fault(errno);
        return false;
    }
    out = Folder(fd);
    return true;
}

bool open_inside(const Folder& parent, std::string_view name, bool create, unsigned mode, Folder& out,
                 FileFault& fault) {
    if (!one_name(name)) {
        fault = system_fault(EINVAL);
        return false;
    }
    const std::string text(name);
    // EEXIST is no failure here: two processes may make the folder at once, and whatever else
    // holds the name is judged by the open below.
    if (create && ::mkdirat(parent.fd(), text.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
        fault = system_fault(errno);
        return false;
    }
    const int fd = open_folder_at(parent.fd(), text.c_str(), false);
    if (fd < 0) {
        // Saved first, since the fstatat below may overwrite errno; if that look fails, this error
        // is the one reported.
        int error = errno;
        // The system says ENOTDIR for a link as for a file: told apart here.
        struct stat info {};
        if ((error == ENOTDIR || error == ELOOP) &&
            ::fstatat(parent.fd(), text.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            error = S_ISLNK(info.st_mode) ? ELOOP : ENOTDIR;
        fault = system_fault(error);
        return false;
    }
    out = Folder(fd);
    return true;
}

PrivateFolder open_private_folders(const std::string& base, std::initializer_list<std::string_view> parts,
                                   bool create, std::string_view store, std::string_view remedy) {
    PrivateFolder out;
    Folder current;
    if (!open_folder(base, current, out.fault)) return out;
    std::filesystem::path shown(base);
    for (std::string_view part : parts) {
        shown /= std::string(part);
        // Always throws, so no code after a call to it runs; `shown` already ends in the part
        // being refused.
        const auto refuse = [&](const std::string& why) {
            throw FileError("refusing the " + std::string(store) + " folder '" + shown.string() + "': " + why + "; " +
                            std::string(remedy));
        };
        Folder next;
        FileFault fault;
        if (!open_inside(current, part, create, 0700, next, fault)) {
            if (fault.error == ELOOP) refuse("it is a symbolic link");
            if (fault.error == ENOTDIR) refuse("it is not a folder");
            out.fault = fault;
            return out;
        }
        struct stat info {};
        if (::fstat(next.fd(), &info) != 0) {
            out.fault = system_fault(errno);
            return out;
        }
        if (info.st_uid != ::geteuid()) refuse("it belongs to user " + std::to_string(info.st_uid));
        // Either write bit is enough: 0775 is refused for its group bit, 0755 passes.
        if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            refuse("other users can write to it (mode " + octal(info.st_mode) + ")");
        current = std::move(next);
    }
    // With no parts this is the base itself, which has had no owner or mode check.
    out.folder = std::move(current);
    return out;
}

}  // namespace tarn::kit
