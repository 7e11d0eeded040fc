// Files written to a path the caller gave (a chart's page, its SVG picture,
// its PNG picture): one writer for all of them, so every one refuses the same
// paths with the same errors and writes whole or not at all.
#pragma once

#include <string_view>

namespace tarn::py {

// Writes `data` as the whole of the file at `path` (kit::write_output_file:
// links at the path followed, a temporary file beside the target renamed over
// it, an existing file's mode kept; a FIFO, device or socket refused
// unopened). The interpreter lock is let go meanwhile: `data` must not change
// until the call returns. False with the exception set: ValueError "path
// contains a NUL byte", OSError "{description} (os error {number})" with its
// `errno` for a failure of the file itself (the empty path included, as
// ENOENT), or "cannot write '{path}': not a regular file (a FIFO)".
bool write_caller_file(std::string_view path, std::string_view data) noexcept;

// The checks of write_caller_file that need no file, for a caller that does
// costly work before it writes: false with the same exception set.
bool caller_path_usable(std::string_view path) noexcept;

}  // namespace tarn::py
