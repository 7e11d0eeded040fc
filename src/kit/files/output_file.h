// Files written to a path the caller chose (a chart page, a picture, a CSV
// file, a dashboard state). These are the user's own paths: a link at the
// path is followed, so a linked path updates the file it leads to, as a
// program writing a file by name would. The file is written whole or not at
// all: the bytes go to a temporary file beside the file the path leads to,
// which is renamed over it at the end (kit/files/replacing_file.h). A reader
// sees the old file or the new one, two writers of one path leave one whole
// file of one of them, and a failed write (a full disk, a size limit) leaves
// the old file as it was and no temporary file behind; a writer killed before
// its rename leaves its temporary file, which the next save of the same file
// removes once that writer's process is gone. An existing file keeps
// its permission bits; it becomes a new file, so other hard links to it keep
// the old contents.
//
// What they never do is wait on something that is not a file: a FIFO, a
// device or a socket at the path is refused before anything is written
// ("not a regular file (a FIFO)"), never opened, so a FIFO without a reader
// cannot freeze the caller. Writing may still wait on a slow disk: callers
// run these calls inside a kit::BlockingCall.
//
//   kit::FileFault fault;
//   if (!kit::write_output_file(path, page, fault)) throw ... kit::output_fault_text(path, fault);
#pragma once

#include <string>
#include <string_view>

#include "kit/files/descriptor.h"
#include "kit/files/file_fault.h"
#include "kit/files/replacing_file.h"

namespace tarn::kit {

// One file being written, from `open` to `commit`; one never committed is
// removed and the old file left as it was.
class OutputFile {
public:
    // Starts the new file for `path` (missing folders are not made). A folder
    // fails with the system's EISDIR, a path with a NUL byte with EINVAL; any
    // other file that is not regular with NotRegular, and it is left as it is.
    bool open(const std::string& path, FileFault& fault);
    // Appends `bytes` whole.
    bool write(std::string_view bytes, FileFault& fault);
    // Puts the file written in the place of the old one.
    bool commit(FileFault& fault);

private:
    Place place_;
    ReplacingFile file_;
};

// `open`, `write` of `bytes` and `commit` of one file.
bool write_output_file(const std::string& path, std::string_view bytes, FileFault& fault);

// True when `path` may be written: it does not exist, or leads to a regular
// file or a folder (whose own error the writer reports); false with the
// NotRegular `fault` for a FIFO, a device or a socket. For a caller that does
// costly work before it writes.
bool output_target_usable(const std::string& path, FileFault& fault);

// The caller's text of a fault of these calls: "{description} (os error
// {number})" for a system error, "cannot write '{path}': not a regular file
// (a FIFO)" for a file that is not regular.
std::string output_fault_text(const std::string& path, const FileFault& fault);

}  // namespace tarn::kit
