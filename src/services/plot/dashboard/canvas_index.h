// The named store of canvases: one folder under the home directory
// ({home}/.tarnwick/canvas, home being USERPROFILE, else HOME, else "."), one
// state file "{name}.json" per saved name and an index, index.json, mapping
// each name to its file and the time of its last save.
//
// Names are paths below the store ("team/q3" is q3.json in the folder team)
// and never lead out of it: a name beginning with "/", with a ".." part, with
// a NUL character, the name "index" (the index's own file) or one whose file,
// following the links already in the store, lies outside it is refused before
// anything is written. Saves and loads then hold the store folder open and
// walk from it to the name's folder one folder at a time, never through a
// link (a name whose way leads through one is refused, wherever the link
// leads), and make, replace and read the file relative to that open folder: a
// folder swapped for a link at any moment cannot move a save or a load out of
// the store. Saves replace files whole (a link at a file's place is replaced,
// never written through); the index is read, changed and written under a lock
// file in the store, so saves of several processes do not lose each other's
// entries, and an index that does not read is never overwritten. A save first
// removes the temporary files that writers which no longer run left in the
// folders it writes to.
//
// Without a home the store lies in the working folder, which other users may
// share: there ./.tarnwick and ./.tarnwick/canvas are made with mode 0700,
// and a store whose folders are not the user's own is refused
// (kit::open_private_folders) before anything in it is read or written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "kit/files/store_file.h"
#include "services/plot/dashboard/canvas_core.h"

namespace tarn::dashboard {

inline constexpr std::uint64_t MAX_INDEX_BYTES = kit::STORE_FILE_LIMIT;

struct CanvasIndexEntry {
    std::string path;
    std::uint64_t updated_at = 0;  // seconds since 1970
};

struct CanvasIndex {
    std::uint32_t version = 1;
    std::unordered_map<std::string, CanvasIndexEntry> canvases;
};

// The store folder, looked up afresh on every call; never created here.
std::string tarnwick_home_dir();

namespace canvas_index {

// The index of the store (an empty one when there is no index file). Throws
// an `Io` CanvasError "cannot read canvas index at '{path}': {error}" or a
// `Value` one "canvas index at '{path}' is corrupted: {error}".
CanvasIndex load_index();

// The index document and an index read from one.
std::string index_text(const CanvasIndex& index);
bool index_from_text(std::string_view text, CanvasIndex& out, kit::json::Error& error);

}  // namespace canvas_index

// Saves the canvas under `name`; answers the file's path. Throws a `Value`
// CanvasError for a refused name or a non-finite number, and the `Io` and
// `Value` errors of writing the file and reading or writing the index.
std::string save_named(const Canvas& canvas, std::string_view name);

// The two halves of `save_named`, so a caller can let go of the canvas before
// the files are written: the state document (after the name's check), and the
// saving of a state document under `name`.
std::string named_state_text(const Canvas& canvas, std::string_view name);
std::string save_named_state(std::string_view name, std::string_view state);

// The canvas saved under `name`: the name's file in the store. Throws a `Key`
// CanvasError "no saved canvas named '{name}'" when the index does not hold
// the name, and the errors of reading the index and the file ("cannot read
// '{path}': it lies behind a symbolic link, which the canvas store does not
// follow").
Canvas load_named(std::string_view name);

}  // namespace tarn::dashboard
