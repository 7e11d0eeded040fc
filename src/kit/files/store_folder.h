// The folders of the stores, held open: a store opens its folder once and
// makes, replaces and reads every one of its files relative to that open
// folder, and walks into folders below it one name at a time without ever
// following a link. A folder renamed or swapped for a link while a save or a
// load runs can then never carry the save or the load outside the store.
//
// Beside that the one rule of the stores' fallback folders: without a home
// folder a store lies in a folder other users may share (the working folder,
// the temporary folder), and there each of its folders must be the user's own.
//
//   const kit::PrivateFolder root = kit::open_private_folders(".", {".tarnwick", "canvas"}, true,
//                                                             "canvas store", "set HOME to a folder of your own");
//   // throws kit::FileError "refusing the canvas store folder './.tarnwick': it belongs to user 65534; set HOME ..."
//   kit::write_file_atomic_at(root.folder.fd(), "index.json", text, fault);  // kit/files/store_file.h
//
// All of these may wait on the disk: callers run them inside a
// kit::BlockingCall.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "kit/files/descriptor.h"
#include "kit/files/file_fault.h"

namespace tarn::kit {

// The home folder of every store (the model registry, the dashboard store
// and the alias file): USERPROFILE, else HOME, each only when it is an
// absolute path in valid UTF-8; nothing when neither is. An empty or relative
// one would put the stores in the working folder (or below it), which other
// users may share: it counts as unset, so the stores take their fallback
// folder and its check of ownership.
std::optional<std::string> store_home();

// Opens the folder at `path`, links followed (a path of the user's own
// choosing, such as the home folder). False with `fault` set when it cannot
// be opened or is not a folder (ENOTDIR).
bool open_folder(const std::string& path, Folder& out, FileFault& fault);

// Opens the folder `name` (one name) inside `parent` without
// following a link, first making it with `mode` (less the umask) when it is
// missing and `create` is set. A link at its place fails with ELOOP, anything
// else that is not a folder with ENOTDIR; a missing one without `create` with
// ENOENT.
bool open_inside(const Folder& parent, std::string_view name, bool create, unsigned mode, Folder& out,
                 FileFault& fault);

// A store folder in a place other users may share.
struct PrivateFolder {
    Folder folder;    // open when it may be used
    FileFault fault;  // else why it could not be opened (ENOENT: missing, and not to be made)
};

// Walks from the folder `base` (links followed) down the folders `parts`,
// each made with mode 0700 when it is missing and `create` is set, and each
// checked once open: a folder that is a link, is not a folder, belongs to
// another user or may be written by group or others is refused with the
// FileError "refusing the {store} folder '{base/.../part}': {why}; {remedy}"
// ("it is a symbolic link", "it is not a folder", "it belongs to user 1001",
// "other users can write to it (mode 0777)") before anything in it is read or
// written. Every check is made on the open folder, so nothing can be swapped
// in between the check and its use.
PrivateFolder open_private_folders(const std::string& base, std::initializer_list<std::string_view> parts,
                                   bool create, std::string_view store, std::string_view remedy);

}  // namespace tarn::kit
