// Why a file of the library or of its caller could not be read or written,
// and the texts those faults are told in. Every fault of the file layer is
// made through system_fault() or not_regular_fault(), so a caller tells them
// apart by kind and number alone.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarn::kit {

struct FileFault {
    enum class Kind { System, NotRegular, TooLarge };
    Kind kind = Kind::System;
    int error = 0;            // System: the system's error number
    unsigned type = 0;        // NotRegular: the file's type bits (S_IFIFO, ...)
    std::uint64_t limit = 0;  // TooLarge: the limit passed
};

// The system's error number `error` as a fault.
FileFault system_fault(int error);

// The fault of a file that is not regular, of type bits `mode`: the system's
// EISDIR for a folder, NotRegular for the rest.
FileFault not_regular_fault(unsigned mode);

// The fault of a file above the read limit `limit`.
FileFault too_large_fault(std::uint64_t limit);

// True for the System fault of error number `error`.
bool is_system_fault(const FileFault& fault, int error);

// "Permission denied", "not a regular file (a FIFO)", "the file is larger than
// the limit of 64 MiB".
std::string describe(const FileFault& fault);

// A store the library will not use, such as a folder that is not the user's
// own (kit/files/store_folder.h): the Python module raises it as OSError.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system reads a path only up to its first NUL byte, so a path holding
// one would name another file: every writer and store refuses it before any
// file is touched, with this one text (raised as ValueError).
inline constexpr std::string_view NUL_IN_PATH = "path contains a NUL byte";

bool has_nul(std::string_view path);

}  // namespace tarn::kit
