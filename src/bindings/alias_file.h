// The alias file: the user aliases saved as one JSON object
// {"target":["alias",...],...} and merged back from it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarn::alias_file {

using Entries = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The targets and aliases of an alias file text: one JSON object whose values
// are all arrays of strings, white space allowed around it. A key given twice
// keeps its last array. Nothing for any other text (not JSON, another shape,
// nesting past the reader's limit).
std::optional<Entries> parse(std::string_view text);

// Writes `text` as the whole content of `path`, creating the missing
// directories above it. The text goes to a new file in the same directory
// first, which then replaces `path` in one step, so a failure or a crash
// midway leaves either the old content or the new one, never a mix. A file
// that existed keeps its permission bits; a link at `path` is replaced, never
// written through, and anything else that is not a regular file there (a
// FIFO, a device) is refused: "cannot write '{path}': not a regular file (a
// FIFO)". On failure, the error text, such as "Permission denied (os error
// 13)".
std::optional<std::string> write_replacing(const std::filesystem::path& path, std::string_view text);

// Saves a snapshot of the user aliases to `path`; the error text on failure.
// The aliases in memory are not touched either way.
std::optional<std::string> save(const std::filesystem::path& path);

enum class LoadOutcome {
    Merged,          // the file was read and merged into the user aliases
    NothingToMerge,  // no such file, or its text is not an alias object
    Failed,          // the file could not be read: see `error`
};
struct LoadResult {
    LoadOutcome outcome = LoadOutcome::NothingToMerge;
    std::string error;
};

// Largest alias file `load` reads: far above any real alias list, and small
// enough that a huge file is refused, not read until memory runs out.
inline constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;
// The error of a file above that size: "alias file larger than 64 MiB
// (67108864 bytes)".
std::string too_large_text();

// Reads `path` and merges its aliases into the user aliases (nothing present
// is removed or reordered). A file that is not valid UTF-8 fails with
// "stream did not contain valid UTF-8"; a file above MAX_FILE_BYTES fails
// with `too_large_text()` before anything is read, and a file that is not
// regular (a device, a FIFO) with "cannot read '{path}': not a regular file (a
// FIFO)", unread and without waiting for a writer. The user aliases change
// only on `Merged`.
LoadResult load(const std::filesystem::path& path);

// Why the default alias file may not be used, or nothing. Without a home its
// folder ./.tarnwick lies in the working folder, which other users may share:
// there it is made with mode 0700 when `create` is set (a save) and refused
// when it is not the user's own, before anything in it is read or written:
// "refusing the alias file folder './.tarnwick': it belongs to user 65534;
// set HOME to a folder of your own".
std::optional<std::string> default_folder_refusal(bool create);

// "{description} (os error {number})" for an operating-system error number.
std::string os_error_text(int error_number);

}  // namespace tarn::alias_file
