#include "services/plot/dashboard/canvas_index.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kit/blocking_call.h"
#include "kit/json_pretty.h"
#include "kit/store_file.h"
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

const char* env_text(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && kit::utf8_valid(v) ? v : nullptr;
}

fs::path store_dir() { return fs::path(tarnwick_home_dir()); }

std::string index_file() { return (store_dir() / "index.json").string(); }

CanvasError value_error(const std::string& message) { return CanvasError(CanvasError::Kind::Value, message); }
CanvasError io_error(const std::string& message) { return CanvasError(CanvasError::Kind::Io, message); }

// Refuses names that would write outside the store or over its index.
void check_name(std::string_view name, const fs::path& store) {
    const std::string quoted = "'" + std::string(name) + "'";
    if (name.find('\0') != std::string_view::npos)
        throw value_error("invalid canvas name " + quoted + ": it holds a NUL character");
    if (name.starts_with("/"))
        throw value_error("invalid canvas name " + quoted + ": it leads out of the canvas store (absolute path)");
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
    // Links already in the store are followed: the file must still lie inside.
    std::error_code ec;
    const fs::path real_store = fs::weakly_canonical(store, ec);
    if (ec) return;  // the save itself reports an unusable store
    const fs::path target = fs::weakly_canonical(store / (std::string(name) + ".json"), ec);
    if (ec) return;
    const fs::path inside = target.lexically_relative(real_store);
    if (inside.empty() || *inside.begin() == ".." || inside == ".")
        throw value_error("invalid canvas name " + quoted + ": it leads out of the canvas store (through a link)");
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
    const char* home = env_text("USERPROFILE");
    if (home == nullptr) home = env_text("HOME");
    const fs::path base = home != nullptr ? fs::path(home) : fs::path(".");
    return (base / ".tarnwick" / "canvas").string();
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
    const std::string path = index_file();
    const std::optional<std::string> text =
        read_text_file(path, MAX_INDEX_BYTES, "cannot read canvas index at", /*missing_ok=*/true);
    if (!text) return {};
    CanvasIndex index;
    json::Error error;
    if (!index_from_text(*text, index, error))
        throw_unreadable(*text, path, "cannot read canvas index at",
                         "canvas index at '" + path + "' is corrupted: " + error.text());
    return index;
}

}  // namespace canvas_index

std::string named_state_text(const Canvas& canvas, std::string_view name) {
    check_name(name, store_dir());
    // Refused before anything is written: a canvas that cannot be saved.
    return to_json(canvas);
}

std::string save_named_state(std::string_view name, std::string_view state) {
    kit::BlockingCall outside_interpreter;
    const fs::path store = store_dir();
    check_name(name, store);
    const std::string file = (store / (std::string(name) + ".json")).string();
    std::error_code ec;
    fs::create_directories(store, ec);
    if (ec) throw io_error("cannot create '" + store.string() + "': " + std::strerror(ec.value()));
    kit::FileLock lock;
    kit::FileFault fault;
    if (!lock.acquire((store / LOCK_FILE).string(), fault))
        throw io_error("cannot write canvas index: cannot open the lock file: " + kit::describe(fault));
    write_state(file, state);
    CanvasIndex index = canvas_index::load_index();
    index.canvases[std::string(name)] = {file, now_seconds()};
    if (!kit::write_file_atomic((store / "index.json").string(), canvas_index::index_text(index), fault))
        throw io_error("cannot write canvas index: " + kit::describe(fault));
    return file;
}

std::string save_named(const Canvas& canvas, std::string_view name) {
    return save_named_state(name, named_state_text(canvas, name));
}

Canvas load_named(std::string_view name) {
    kit::BlockingCall outside_interpreter;
    const CanvasIndex index = canvas_index::load_index();
    auto it = index.canvases.find(std::string(name));
    if (it == index.canvases.end())
        throw CanvasError(CanvasError::Kind::Key, "no saved canvas named '" + std::string(name) + "'");
    return canvas_load(it->second.path);
}

}  // namespace tarn::dashboard
