#include "services/plot/dashboard/canvas_index.h"

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "kit/blocking_call.h"
#include "kit/files/store_file.h"
#include "kit/files/store_folder.h"
#include "kit/json_pretty.h"
#include "kit/text.h"
#include "services/plot/dashboard/canvas_persistence.h"
#include "services/plot/dashboard/json_read.h"

namespace tarn::dashboard {

namespace json = kit::json;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view INDEX_KEYS[] = {"version", "canvases"};
constexpr std::string_view ENTRY_KEYS[] = {"path", "updated_at"};
constexpr const char* LOCK_FILE = ".index.lock";
constexpr const char* INDEX_FILE = "index.json";

fs::path store_dir() { return fs::path(tarnwick_home_dir()); }

CanvasError value_error(const std::string& message) { return CanvasError(CanvasError::Kind::Value, message); }
CanvasError io_error(const std::string& message) { return CanvasError(CanvasError::Kind::Io, message); }

std::string link_in_name(std::string_view name) {
    return "invalid canvas name '" + std::string(name) + "': it leads out of the canvas store (through a link)";
}

// Refuses names that would write outside the store or over its index.
// A name, or a part of it between slashes, that is empty or only dots and
// spaces names no file of its own (it would write a hidden ".json", or one
// that reads as the folder itself): refused for a save and a load alike.
void check_plain_parts(std::string_view name) {
    const std::string quoted = "'" + std::string(name) + "'";
    if (name.empty()) throw value_error("invalid canvas name '': it is empty");
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = name.find('/', from);
        const std::string_view part = name.substr(from, slash == std::string_view::npos ? slash : slash - from);
        if (part != ".." && part.find_first_not_of(". ") == std::string_view::npos)
            throw value_error("invalid canvas name " + quoted + ": " +
                              (part.empty() ? std::string("it has an empty part") : "it is only dots and spaces"));
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
}

void check_name(std::string_view name, const fs::path& store) {
    const std::string quoted = "'" + std::string(name) + "'";
    if (name.find('\0') != std::string_view::npos)
        throw value_error("invalid canvas name " + quoted + ": it holds a NUL character");
    if (name.starts_with("/"))
        throw value_error("invalid canvas name " + quoted + ": it leads out of the canvas store (absolute path)");
    check_plain_parts(name);
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = name.find('/', from);
        const std::string_view part = name.substr(from, slash == std::string_view::npos ? slash : slash - from);
        if (part == "..")
            throw value_error("invalid canvas name " + quoted + ": it leads out of the canvas store ('..' part)");
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    if (name == "index")
        throw value_error("invalid canvas name " + quoted + ": its file would replace the index of the store");
    // Links already in the store that lead the file out of it are refused
    // here, before the canvas is written out; the save's walk refuses every
    // link on the way all the same, whenever it appears.
    std::error_code ec;
    const fs::path real_store = fs::weakly_canonical(store, ec);
    if (ec) return;  // the save itself reports an unusable store
    const fs::path target = fs::weakly_canonical(store / (std::string(name) + ".json"), ec);
    if (ec) return;
    const fs::path inside = target.lexically_relative(real_store);
    if (inside.empty() || *inside.begin() == ".." || inside == ".")
        throw value_error(link_in_name(name));
}

// The store folder, held open while a save or a load works in it.
struct OpenStore {
    fs::path path;     // as the messages and the index entries show it
    kit::Folder root;  // not open: the store does not exist yet (and was not to be made)
};

// Opens the store at `path`. Under the home folder the path is the user's own
// and its links are followed; without a home it lies in the working folder,
// which other users may share, and is used only as a folder of the user's
// own (kit::open_private_folders). With `create` the missing folders are
// made, else a missing store is no error.
OpenStore open_store(const fs::path& path, bool create) {
    OpenStore store{path, {}};
    kit::FileFault fault;
    if (!kit::store_home()) {
        kit::PrivateFolder own = kit::open_private_folders(".", {".tarnwick", "canvas"}, create, "canvas store",
                                                           "set HOME to a folder of your own");
        store.root = std::move(own.folder);
        fault = own.fault;
    } else {
        std::error_code ec;
        if (create) fs::create_directories(path, ec);
        if (ec) fault = kit::system_fault(ec.value());
        else kit::open_folder(path.string(), store.root, fault);
    }
    if (store.root.is_open() || (!create && kit::is_system_fault(fault, ENOENT)))
        return store;
    if (create) throw io_error("cannot create '" + path.string() + "': " + kit::describe(fault));
    throw io_error("cannot read canvas index at '" + (path / INDEX_FILE).string() + "': " + kit::describe(fault));
}

// Walks from the store's root to the folder of the file of `name`, one
// folder at a time and never through a link, making missing folders with
// `create`. `inner` is that folder, or stays closed when the file lies in the
// root itself; `leaf` is the file's name in it.
bool walk_to_file(const kit::Folder& root, std::string_view name, bool create, kit::Folder& inner, std::string& leaf,
                  kit::FileFault& fault) {
    std::size_t from = 0;
    for (std::size_t slash; (slash = name.find('/', from)) != std::string_view::npos; from = slash + 1) {
        const std::string_view part = name.substr(from, slash - from);
        if (part.empty() || part == ".") continue;
        if (part == "..") {  // refused with the name; never walked
            fault = kit::system_fault(ELOOP);
            return false;
        }
        kit::Folder next;
        if (!kit::open_inside(inner.is_open() ? inner : root, part, create, 0777, next, fault)) return false;
        inner = std::move(next);
    }
    leaf = std::string(name.substr(from)) + ".json";
    return true;
}

// The index of an open store (empty when the store or its index does not
// exist). The index is the store's own file: a link at its place is read
// through, and replaced by the next save.
CanvasIndex load_index_in(const OpenStore& store) {
    if (!store.root.is_open()) return {};
    const std::string path = (store.path / INDEX_FILE).string();
    kit::FileRead read = kit::read_store_file_at(store.root.fd(), INDEX_FILE, MAX_INDEX_BYTES, true);
    if (read.status == kit::FileRead::Status::Missing) return {};
    if (read.status == kit::FileRead::Status::Failed)
        throw io_error("cannot read canvas index at '" + path + "': " + kit::describe(read.fault));
    CanvasIndex index;
    json::Error error;
    if (!canvas_index::index_from_text(read.text, index, error))
        throw_unreadable(read.text, path, "cannot read canvas index at",
                         "canvas index at '" + path + "' is corrupted: " + error.text());
    return index;
}

std::uint64_t now_seconds() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    return secs < 0 ? 0 : static_cast<std::uint64_t>(secs);
}

bool read_entry(json::Reader& r, int depth, CanvasIndexEntry& e) {
    return json_read::record(r, depth, "struct CanvasIndexEntry", ENTRY_KEYS, 2, 2, [&](std::size_t f, int d) {
        return f == 0 ? json_read::text(r, d, e.path) : json_read::u64(r, d, e.updated_at, "u64");
    });
}

}  // namespace

std::string tarnwick_home_dir() {
    const std::optional<std::string> home = kit::store_home();
    return (fs::path(home ? *home : ".") / ".tarnwick" / "canvas").string();
}

namespace canvas_index {

std::string index_text(const CanvasIndex& index) {
    std::string out;
    json::PrettyWriter w(out);
    w.begin_object();
    w.key("version");
    w.uinteger(index.version);
    w.key("canvases");
    w.begin_object();
    for (const auto& [name, entry] : index.canvases) {
        w.key(name);
        w.begin_object();
        w.key("path");
        w.string(entry.path);
        w.key("updated_at");
        w.uinteger(entry.updated_at);
        w.end_object();
    }
    w.end_object();
    w.end_object();
    w.finish();
    return out;
}

bool index_from_text(std::string_view text, CanvasIndex& out, json::Error& error) {
    json::Reader r(text);
    CanvasIndex index;
    const bool ok = json_read::record(r, 0, "struct CanvasIndex", INDEX_KEYS, 2, 2,
                                      [&](std::size_t f, int d) {
                                          if (f == 0) {
                                              std::uint64_t v = 0;
                                              if (!json_read::u64(r, d, v, "u32", UINT32_MAX)) return false;
                                              index.version = static_cast<std::uint32_t>(v);
                                              return true;
                                          }
                                          return json_read::object(r, d, "a map", [&](const std::string& name, int e) {
                                              CanvasIndexEntry entry;
                                              if (!read_entry(r, e, entry)) return false;
                                              index.canvases[name] = std::move(entry);  // a later entry wins
                                              return true;
                                          });
                                      }) &&
                    json_read::at_document_end(r);
    if (!ok) {
        error = r.error();
        return false;
    }
    out = std::move(index);
    return true;
}

CanvasIndex load_index() {
    kit::BlockingCall outside_interpreter;
    return load_index_in(open_store(store_dir(), false));
}

}  // namespace canvas_index

std::string named_state_text(const Canvas& canvas, std::string_view name) {
    check_name(name, store_dir());
    // Refused before anything is written: a canvas that cannot be saved.
    return to_json(canvas);
}

std::string save_named_state(std::string_view name, std::string_view state) {
    kit::BlockingCall outside_interpreter;
    const fs::path path = store_dir();
    check_name(name, path);
    const std::string file = (path / (std::string(name) + ".json")).string();
    const OpenStore store = open_store(path, true);
    kit::FileLock lock;
    kit::FileFault fault;
    if (!lock.acquire_at(store.root.fd(), LOCK_FILE, fault))
        throw io_error("cannot write canvas index: cannot open the lock file: " + kit::describe(fault));
    // Every file of the store is written under its lock: what a writer that
    // no longer runs left behind is swept before it is added to.
    kit::remove_stale_temporaries_at(store.root.fd(), std::nullopt);
    // Checked above, and held from here on: a folder on the way swapped for
    // a link since cannot lead the file out of the store.
    kit::Folder inner;
    std::string leaf;
    if (!walk_to_file(store.root, name, true, inner, leaf, fault)) {
        if (kit::is_system_fault(fault, ELOOP)) throw value_error(link_in_name(name));
        throw io_error("cannot create directory for '" + file + "': " + kit::describe(fault));
    }
    if (inner.is_open()) kit::remove_stale_temporaries_at(inner.fd(), std::nullopt);
    if (!kit::write_file_atomic_at((inner.is_open() ? inner : store.root).fd(), leaf, state, fault))
        throw io_error("cannot write '" + file + "': " + kit::describe(fault));
    CanvasIndex index = load_index_in(store);
    index.canvases[std::string(name)] = {file, now_seconds()};
    if (!kit::write_file_atomic_at(store.root.fd(), INDEX_FILE, canvas_index::index_text(index), fault))
        throw io_error("cannot write canvas index: " + kit::describe(fault));
    return file;
}

std::string save_named(const Canvas& canvas, std::string_view name) {
    return save_named_state(name, named_state_text(canvas, name));
}

Canvas load_named(std::string_view name) {
    if (!name.starts_with("/")) check_plain_parts(name);
    kit::BlockingCall outside_interpreter;
    const fs::path path = store_dir();
    const OpenStore store = open_store(path, false);
    const CanvasIndex index = load_index_in(store);
    if (index.canvases.find(std::string(name)) == index.canvases.end())
        throw CanvasError(CanvasError::Kind::Key, "no saved canvas named '" + std::string(name) + "'");
    // The name's file in this store, reached as a save reaches it: a link on
    // the way, or at the file's place, is never followed out of the store.
    const std::string file = (path / (std::string(name) + ".json")).string();
    const auto refused = [&](const kit::FileFault& fault) {
        const bool link = kit::is_system_fault(fault, ELOOP);
        return io_error("cannot read '" + file + "': " +
                        (link ? "it lies behind a symbolic link, which the canvas store does not follow"
                              : kit::describe(fault)));
    };
    kit::Folder inner;
    std::string leaf;
    kit::FileFault fault;
    if (!walk_to_file(store.root, name, false, inner, leaf, fault)) throw refused(fault);
    kit::FileRead read =
        kit::read_store_file_at((inner.is_open() ? inner : store.root).fd(), leaf, MAX_STATE_BYTES, false);
    if (read.status == kit::FileRead::Status::Missing) throw refused(kit::system_fault(ENOENT));
    if (read.status == kit::FileRead::Status::Failed) throw refused(read.fault);
    return canvas_from_text(read.text, file);
}

}  // namespace tarn::dashboard
