// A new version of one file of an open folder, written whole beside it under
// a temporary name and renamed over it at the end: a reader of the file sees
// the old version or the new one, never a part of either, and a write that
// fails (a full disk, a size limit, a fault of the disk) leaves the old
// version as it was and removes its temporary file. The store files and the
// files written to a caller's path both go through it.
//
//   kit::ReplacingFile file;
//   if (!file.open(folder.fd(), "index.json", fault) || !file.write(text, fault) ||
//       !file.commit(true, fault)) ... // the old index.json is untouched
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include <cstdint>

#include "kit/files/descriptor.h"

namespace tarn::kit {

// What tells one version of a file from another without reading it: the
// stores replace their files whole, so each version is a new file.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified_s = 0, modified_ns = 0;
    bool operator==(const FileIdentity&) const = default;
};

class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();  // a version never committed is removed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts a new version of `name` (one name) in the open folder `folder`,
    // which must stay open until the end. The name itself is looked at, not
    // what a link there leads to: a regular file keeps its permission bits
    // (and its owner and group where the process may keep them), a link is
    // replaced by the new file, a missing file is made with 0666 less the
    // umask; a folder or any other file that is not regular is refused and
    // left as it is.
    bool open(int folder, const std::string& name, FileFault& fault);
    // Appends `bytes` whole.
    bool write(std::string_view bytes, FileFault& fault);
    // Renames the new version over the name. With `flush` the file is first
    // flushed to disk and the folder after the rename, so the new version
    // outlasts a crash of the machine. `written`, when given, is the new
    // file's identity.
    bool commit(bool flush, FileFault& fault, FileIdentity* written = nullptr);
    // Drops a version begun and not committed: its temporary file goes.
    void discard();

private:
    bool fail(int error, FileFault& fault);

    int folder_ = -1;
    std::string name_, temporary_;
    Descriptor file_;
};

// The process id in a temporary name that a ReplacingFile of `name` made, or
// 0 when `entry` is no such name; with no `name`, a temporary of any file.
// (".{name}.tmp-{pid}-{counter}-{random}", the name cut short when the whole
// would be longer than the file system allows.)
long temporary_owner(std::string_view entry, std::optional<std::string_view> name);

// Removes from the open folder `folder` the temporary files of `name` (with
// no name, of any file) whose writers no longer run: the process id in the
// temporary's name is asked whether it lives, and only a name whose process is
// gone is removed. A writer still running, in this process or another, keeps
// its temporary file; so does one whose process cannot be asked.
void remove_stale_temporaries_at(int folder, std::optional<std::string_view> name);

FileIdentity identity_from(const struct stat& info);

}  // namespace tarn::kit
