// The files the library keeps for its user: the model registry index, the
// alias file, dashboard states and the index of their named store. Every
// store reads, writes and locks them through these few calls, so each of them
// holds the same promises:
//
// - a read never blocks and never runs without end: anything but a regular
//   file (a FIFO, a device, a socket) is refused before a byte is read, and a
//   file above the store's limit is refused whole;
// - a write replaces the file whole or not at all, and replaces the path
//   itself: a symbolic link planted at the path is replaced by the new file,
//   never followed to overwrite the file it leads to;
// - a lock file is never followed through a link, so locking cannot create or
//   touch a file elsewhere.
//
// All of these block on the disk or on another process: callers run them
// inside a kit::BlockingCall.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/files/descriptor.h"
#include "kit/files/file_fault.h"
#include "kit/files/replacing_file.h"

namespace tarn::kit {

// The read limit of the small store files (indexes, the alias file).
inline constexpr std::uint64_t STORE_FILE_LIMIT = std::uint64_t{64} << 20;  // 64 MiB

// The identity of the file at `path` (links followed), or nothing when it
// cannot be looked at.
std::optional<FileIdentity> identity_of(const std::string& path);

struct FileRead {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    std::string text;       // Read: the whole file
    FileIdentity identity;  // Read: the file read
    FileFault fault;        // Failed: why
};

// The whole file at `path` (links followed), of at most `limit` bytes. A path
// that does not exist is `Missing`; a folder fails with the system's EISDIR,
// any other file that is not regular with `NotRegular`, without being opened
// for long or read.
FileRead read_store_file(const std::string& path, std::uint64_t limit);

// The same for the file `name` (one name) of the open folder `folder`.
// Without `follow_link`, a link at the place of `name` fails with ELOOP and
// is never opened.
FileRead read_store_file_at(int folder, const std::string& name, std::uint64_t limit, bool follow_link);

// Writes `text` as the whole of the file at `path` through a ReplacingFile in
// the folder of `path` itself, flushed to disk before and after the rename.
// A reader sees the old file or the new one, never a part of either; a failed
// or killed write leaves the old file as it was (a killed one may leave its
// temporary file, which remove_stale_temporaries clears).
//
// A regular file at `path` keeps its permission bits; a new file gets 0666
// less the process umask. A link at `path` is replaced, and the file it leads
// to is left alone. A folder or any other file that is not regular at `path`
// is refused and left as it is. False with `fault` set on failure; on
// success `written`, when given, is the identity of the new file.
bool write_file_atomic(const std::string& path, std::string_view text, FileFault& fault,
                       FileIdentity* written = nullptr);

// The same for the file `name` (one name) of the open folder `folder`: the
// temporary file is made, and renamed onto `name`, in that very folder,
// wherever its path leads by now.
bool write_file_atomic_at(int folder, const std::string& name, std::string_view text, FileFault& fault,
                          FileIdentity* written = nullptr);

// Removes the temporary files that writers of `path` in processes that no
// longer run left in its folder. Call it only while holding the lock under
// which that file is written.
void remove_stale_temporaries(const std::string& path);

// The same in an open folder: remove_stale_temporaries_at
// (kit/files/replacing_file.h), with no name for every file of a folder whose
// files are all written under one lock, held by the caller.

// Copies the regular file at `from` (of any size) to a new file `to`, created
// with mode 0600; an existing `to` fails with EEXIST and is left alone.
bool copy_to_new_file(const std::string& from, const std::string& to, FileFault& fault);

// An exclusive lock across processes on the lock file `path`, held until the
// object goes or `acquire` is called again. The lock file is created when
// missing and opened without following links: a link planted at its place is
// replaced by a lock file of its own, the file it leads to left alone.
class FileLock {
public:
    // Waits for the lock; false with `fault` set when the lock file cannot be
    // opened or locked.
    bool acquire(const std::string& path, FileFault& fault);
    // The same for the lock file `name` (one name) of the open folder `folder`.
    bool acquire_at(int folder, const std::string& name, FileFault& fault);

private:
    Descriptor file_;  // closing it releases the lock
};

}  // namespace tarn::kit
