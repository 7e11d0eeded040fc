// Replacing a file whole or not at all: the one file writer of the documents
// a crash must never leave half written (the model registry index, dashboard
// states and the index of their named store).
#pragma once

#include <string>
#include <string_view>

namespace tarn::kit {

// Writes `text` to `path` through a temporary file in the same folder: the
// text is written and flushed to disk, the temporary file is renamed over
// `path`, and the folder is flushed so the rename itself lasts. A reader sees
// the old file or the new one, never a part of either; a failed or killed
// write leaves the old file as it was (a killed one may leave its temporary
// file, named ".{name}.tmp-…", behind).
//
// An existing file keeps its permission bits; a new one gets 0666 less the
// process umask. When `path` is a symbolic link to an existing file, the file
// it leads to is replaced and the link stays.
//
// False with `error` set to the system's error text on failure.
bool write_file_atomic(const std::string& path, std::string_view text, std::string& error);

}  // namespace tarn::kit
