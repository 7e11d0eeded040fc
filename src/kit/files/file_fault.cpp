/*
 * Builds the fault values of the file layer and turns them into text. Each maker sets the kind and
 * the one field that goes with it, and describe reads the field that the kind points to.
 */
#include "kit/files/file_fault.h"

#include <sys/stat.h>

#include <cstring>

namespace tarn::kit {

FileFault system_fault(int error) {
    FileFault f;
    f.error = error;
    return f;
}

FileFault not_regular_fault(unsigned mode) {
    // A folder becomes a System fault, so is_system_fault with EISDIR matches it just as it
    // matches the error from a system call.
    if (S_ISDIR(mode)) return system_fault(EISDIR);
    FileFault f;
    f.kind = FileFault::Kind::NotRegular;
    f.type = mode & S_IFMT;
    return f;
}

FileFault too_large_fault(std::uint64_t limit) {
    FileFault f;
    f.kind = FileFault::Kind::TooLarge;
    f.limit = limit;
    return f;
}

bool is_system_fault(const FileFault& fault, int error) {
    return fault.kind == FileFault::Kind::System && fault.error == error;
}

std::string describe(const FileFault& fault) {
    switch (fault.kind) {
    case FileFault::Kind::System: return std::strerror(fault.error);
    case FileFault::Kind::TooLarge:
        // The shifts round down to whole units: 67108864 >> 20 gives "64 MiB", and from 2^30 up
        // the text counts in GiB.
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

bool has_nul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

}  // namespace tarn::kit
