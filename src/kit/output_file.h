// Files written to a path the caller chose (a chart page, a picture, a CSV
// file). Unlike the store files these are the user's own paths: a link at the
// path is followed, and an existing file is truncated and written in place,
// keeping its owner, permission bits and other links, as a program writing a
// file by name would.
//
// What they never do is wait on something that is not a file: a FIFO, a
// device or a socket at the path is refused before anything is written to it
// ("not a regular file (a FIFO)"), never opened for long, so a FIFO without a
// reader cannot freeze the caller. Writing may still wait on a slow disk or a
// lease another process holds on the file: callers run these calls inside a
// kit::BlockingCall.
//
//   kit::FileFault fault;
//   if (!kit::write_output_file(path, page, fault)) throw ... kit::output_fault_text(path, fault);
#pragma once

#include <string>
#include <string_view>

#include "kit/store_file.h"

namespace tarn::kit {

// One file being written, from `open` to `close`.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the file at `path` (mode 0666 less the umask; missing folders
    // are not made) or empties the regular file there. A folder fails with the
    // system's EISDIR; any other file that is not regular with NotRegular, and
    // it is left as it is.
    bool open(const std::string& path, FileFault& fault);
    // Appends `bytes` whole.
    bool write(std::string_view bytes, FileFault& fault);
    // Closes the file; a failure of the last write can show only here.
    bool close(FileFault& fault);

private:
    int fd_ = -1;
};

// `open`, `write` of `bytes` and `close` of one file.
bool write_output_file(const std::string& path, std::string_view bytes, FileFault& fault);

// True when `path` may be handed to another writer: it does not exist, or it
// is a regular file or a folder (whose own error that writer reports); false
// with the NotRegular `fault` for a FIFO, a device or a socket.
bool output_target_usable(const std::string& path, FileFault& fault);

// The caller's text of a fault of these calls: "{description} (os error
// {number})" for a system error, "cannot write '{path}': not a regular file
// (a FIFO)" for a file that is not regular.
std::string output_fault_text(const std::string& path, const FileFault& fault);

}  // namespace tarn::kit
