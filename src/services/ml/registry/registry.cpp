#include "services/ml/registry/registry.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <mutex>
#include <set>
#include <stdexcept>

#include "kit/blocking_call.h"
#include "kit/files/store_file.h"
#include "kit/files/store_folder.h"
#include "kit/json.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::ml::registry {

namespace json = kit::json;
namespace fs = std::filesystem;

namespace {

const char* env(const char* name) { return std::getenv(name); }

// ---- reading ---------------------------------------------------------------

constexpr const char* RECORD_KEYS[] = {"name", "version", "kind", "created_ms", "metrics", "params", "payload", "tags"};

bool read_string(const json::Value& v, std::string& out, std::string& fault, const char* what) {
    if (!v.is_string()) {
        fault = "invalid type: " + json::describe(v) + ", expected a string for " + what;
        return false;
    }
    out = v.as_string();
    return true;
}

bool read_unsigned(const json::Value& v, std::uint64_t max, std::uint64_t& out, std::string& fault, const char* what) {
    if (v.kind() != json::Kind::UInt || std::get<std::uint64_t>(v.v) > max) {
        fault = "invalid value: " + json::describe(v) + ", expected an unsigned integer for " + what;
        return false;
    }
    out = std::get<std::uint64_t>(v.v);
    return true;
}

bool read_record_fields(const json::Value* fields[8], ModelRecord& rec, std::string& fault) {
    std::uint64_t version = 0;
    if (!read_string(*fields[0], rec.name, fault, "name")) return false;
    if (!read_unsigned(*fields[1], std::numeric_limits<std::uint32_t>::max(), version, fault, "version")) return false;
    rec.version = static_cast<std::uint32_t>(version);
    if (!read_string(*fields[2], rec.kind, fault, "kind")) return false;
    if (!read_unsigned(*fields[3], std::numeric_limits<std::uint64_t>::max(), rec.created_ms, fault, "created_ms"))
        return false;
    if (!fields[4]->is_object()) {
        fault = "invalid type: " + json::describe(*fields[4]) + ", expected a map for metrics";
        return false;
    }
    for (const json::Member& m : fields[4]->as_object()) {
        if (!m.second.is_number()) {
            fault = "invalid type: " + json::describe(m.second) + ", expected f64";
            return false;
        }
        rec.metrics[m.first] = m.second.as_double();
    }
    if (!fields[5]->is_object()) {
        fault = "invalid type: " + json::describe(*fields[5]) + ", expected a map for params";
        return false;
    }
    for (const json::Member& m : fields[5]->as_object()) {
        std::string text;
        if (!read_string(m.second, text, fault, "a param")) return false;
        rec.params[m.first] = std::move(text);
    }
    if (!read_string(*fields[6], rec.payload, fault, "payload")) return false;
    if (!fields[7]->is_array()) {
        fault = "invalid type: " + json::describe(*fields[7]) + ", expected a sequence for tags";
        return false;
    }
    for (const json::Value& t : fields[7]->as_array()) {
        std::string text;
        if (!read_string(t, text, fault, "a tag")) return false;
        rec.tags.push_back(std::move(text));
    }
    return true;
}

bool read_record(const json::Value& v, ModelRecord& rec, std::string& fault) {
    const json::Value* fields[8] = {};
    if (v.is_array()) {
        if (v.as_array().size() != 8) {
            fault = "invalid length " + std::to_string(v.as_array().size()) + ", expected a record of 8 values";
            return false;
        }
        for (std::size_t i = 0; i < 8; ++i) fields[i] = &v.as_array()[i];
        return read_record_fields(fields, rec, fault);
    }
    if (!v.is_object()) {
        fault = "invalid type: " + json::describe(v) + ", expected a record";
        return false;
    }
    for (const json::Member& m : v.as_object()) {
        for (std::size_t i = 0; i < 8; ++i) {
            if (m.first != RECORD_KEYS[i]) continue;
            if (fields[i] != nullptr) {
                fault = std::string("duplicate field `") + RECORD_KEYS[i] + "`";
                return false;
            }
            fields[i] = &m.second;
        }
    }
    for (std::size_t i = 0; i < 8; ++i)
        if (fields[i] == nullptr) {
            fault = std::string("missing field `") + RECORD_KEYS[i] + "`";
            return false;
        }
    return read_record_fields(fields, rec, fault);
}

// Every record that reads; the first fault met is kept in `fault`.
void read_entries(const json::Value& v, RegistryIndex& index, std::string& fault) {
    const auto note = [&](std::string& found) {
        if (fault.empty()) fault = std::move(found);
    };
    if (!v.is_object()) {
        fault = "invalid type: " + json::describe(v) + ", expected a map of entries";
        return;
    }
    for (const json::Member& m : v.as_object()) {
        if (!m.second.is_array()) {
            std::string found = "invalid type: " + json::describe(m.second) + ", expected a sequence of records";
            note(found);
            continue;
        }
        std::vector<ModelRecord> records;
        for (const json::Value& r : m.second.as_array()) {
            ModelRecord rec;
            std::string found;
            if (read_record(r, rec, found)) records.push_back(std::move(rec));
            else note(found);
        }
        index.entries[m.first] = std::move(records);  // a repeated name: the later list wins
    }
}

// ---- writing ---------------------------------------------------------------

void put_text(std::string& out, std::string_view s) { kit::put_json_string(out, s, kit::JSON_DOCUMENT); }

void put_record(std::string& out, const ModelRecord& r) {
    out += "{\"name\":";
    put_text(out, r.name);
    out += ",\"version\":";
    kit::put_uint(out, r.version);
    out += ",\"kind\":";
    put_text(out, r.kind);
    out += ",\"created_ms\":";
    kit::put_uint(out, r.created_ms);
    out += ",\"metrics\":{";
    bool first = true;
    for (const auto& [k, v] : r.metrics) {
        if (!first) out.push_back(',');
        first = false;
        put_text(out, k);
        out.push_back(':');
        kit::put_json_float_signed_exp(out, v);
    }
    out += "},\"params\":{";
    first = true;
    for (const auto& [k, v] : r.params) {
        if (!first) out.push_back(',');
        first = false;
        put_text(out, k);
        out.push_back(':');
        put_text(out, v);
    }
    out += "},\"payload\":";
    put_text(out, r.payload);
    out += ",\"tags\":[";
    for (std::size_t i = 0; i < r.tags.size(); ++i) {
        if (i > 0) out.push_back(',');
        put_text(out, r.tags[i]);
    }
    out += "]}";
}

// ---- the file -------------------------------------------------------------

// The index holds every saved model whole, so it is read up to the limit of
// a dashboard state (which holds whole pages), not that of the small indexes:
// models that saved before keep saving.
constexpr std::uint64_t LIMIT = std::uint64_t{1} << 30;  // 1 GiB
constexpr const char* NOT_UTF8 = "stream did not contain valid UTF-8";

std::uint64_t now_ms() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    if (since.count() < 0) return 0;
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - secs);
    return static_cast<std::uint64_t>(secs.count()) * 1000 + static_cast<std::uint64_t>(nanos.count()) / 1000000;
}

std::string lock_path(const std::string& index) {
    return (fs::path(index).parent_path() / ".index.lock").string();
}

std::string records_kept(const RegistryIndex& index) {
    std::size_t n = 0;
    for (const auto& [name, records] : index.entries) n += records.size();
    return n == 1 ? "1 record" : std::to_string(n) + " records";
}

// What a read of the index file found.
struct FileState {
    RegistryIndex index;  // every record that read
    std::string fault;    // why the file did not read whole; empty when it did or is missing
    bool unreadable = false;   // no text came out of it (a fault of the file, not of its text)
    bool keep_copy = false;    // the file holds what did not read: copy it before replacing it
    bool leave_alone = false;  // the file could not be read at all: never replace it
    std::map<std::string, std::uint32_t> versions_named;  // by name, read or not (`versions_named`)
};

// The highest number that follows a "version" key in a text that did not
// read as an index, by the name of the record it stands in (the value of the
// nearest "name" key before it; "" where that cannot be told, which counts
// for every name): a new version is numbered after it, so that no number a
// lost record held is given again.
std::map<std::string, std::uint32_t> versions_named(std::string_view text) {
    constexpr std::string_view VERSION = "\"version\"", NAME = "\"name\"";
    auto blanks = [&](std::size_t i) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        return i;
    };
    // The plain string after `key` at `at` ("" for one with escapes).
    auto value_after = [&](std::size_t at, std::string_view key) -> std::optional<std::string> {
        std::size_t i = blanks(at + key.size());
        if (i >= text.size() || text[i] != ':') return std::nullopt;
        i = blanks(i + 1);
        if (i >= text.size() || text[i] != '"') return std::nullopt;
        const std::size_t close = text.find_first_of("\"\\", i + 1);
        if (close == std::string_view::npos || text[close] != '"') return std::string();
        return std::string(text.substr(i + 1, close - i - 1));
    };
    std::map<std::string, std::uint32_t> highest;
    for (std::size_t at = text.find(VERSION); at != std::string_view::npos; at = text.find(VERSION, at + 1)) {
        std::size_t i = blanks(at + VERSION.size());
        if (i >= text.size() || text[i] != ':') continue;
        i = blanks(i + 1);
        std::uint64_t v = 0;
        bool digits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && v <= 0xffffffffULL; ++i) {
            v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
            digits = true;
        }
        if (!digits) continue;
        const std::size_t name_at = text.rfind(NAME, at);
        std::string name;
        if (name_at != std::string_view::npos)
            if (std::optional<std::string> n = value_after(name_at, NAME)) name = std::move(*n);
        std::uint32_t& h = highest[name];
        h = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(h, v), 0xfffffffeULL));
    }
    return highest;
}

// The records of the file at `path`; `whole` is set to the file's identity
// when the whole file read.
FileState read_file(const std::string& path, std::optional<kit::FileIdentity>& whole) {
    FileState state;
    std::error_code ignored;
    whole.reset();
    kit::FileRead read = kit::read_store_file(path, LIMIT);
    switch (read.status) {
    case kit::FileRead::Status::Missing: return state;
    case kit::FileRead::Status::Failed:
        state.fault = kit::describe(read.fault);
        state.unreadable = true;
        // A file too large is copied whole; anything else that is not a regular
        // file holds no records, and is replaced (a link) or refused by the
        // writer. A file the system would not let us read is never replaced,
        // unless it is only a link to it (the file it leads to stays as it is).
        state.keep_copy = read.fault.kind == kit::FileFault::Kind::TooLarge;
        state.leave_alone = read.fault.kind == kit::FileFault::Kind::System && read.fault.error != EISDIR &&
                            !fs::is_symlink(fs::symlink_status(path, ignored));
        return state;
    case kit::FileRead::Status::Read: break;
    }
    if (!kit::utf8_valid(read.text)) {
        state.fault = NOT_UTF8;
        state.unreadable = true;
        state.keep_copy = true;
        return state;
    }
    state.index = read_index(read.text, state.fault);
    state.keep_copy = !state.fault.empty();
    if (state.keep_copy) state.versions_named = versions_named(read.text);
    if (state.fault.empty()) whole = read.identity;
    return state;
}

// The first read of a process: the records of the file. A file that could
// not be read at all gives no records and its reason in `unreadable`; one
// whose text did not read whole, the records that did and its reason in
// `corrupted`. The caller answers either; nothing is printed.
RegistryIndex load(const std::string& path, std::optional<kit::FileIdentity>& whole, std::string& unreadable,
                   std::string& corrupted) {
    unreadable.clear();
    corrupted.clear();
    FileState state = read_file(path, whole);
    if (state.fault.empty()) return std::move(state.index);
    if (state.unreadable) {
        unreadable = "cannot read the model registry index at '" + path + "': " + state.fault;
        return {};
    }
    corrupted = "the model registry index at '" + path + "' is corrupted (" + state.fault + "): " +
                records_kept(state.index) + " read; the next save keeps the file beside it";
    return std::move(state.index);
}

// Adds to `into` every record of `other` it does not hold yet (the same name,
// version and time of saving), after its own.
void merge(RegistryIndex& into, const RegistryIndex& other) {
    for (const auto& [name, records] : other.entries) {
        std::vector<ModelRecord>& list = into.entries[name];
        std::set<std::pair<std::uint32_t, std::uint64_t>> held;
        for (const ModelRecord& r : list) held.emplace(r.version, r.created_ms);
        for (const ModelRecord& r : records)
            if (held.emplace(r.version, r.created_ms).second) list.push_back(r);
    }
}

// Copies an index that did not read whole to the first free
// "index.json.unreadable-{n}" beside it; the copy's path, or nothing with
// `error` set.
std::optional<std::string> keep_copy(const std::string& path, std::string& error) {
    kit::FileFault fault;
    for (int n = 1; n <= 10000; ++n) {
        const std::string copy = path + ".unreadable-" + std::to_string(n);
        if (kit::copy_to_new_file(path, copy, fault)) return copy;
        if (fault.kind != kit::FileFault::Kind::System || fault.error != EEXIST) break;
    }
    error = kit::describe(fault);
    return std::nullopt;
}

// Under the process's lock and, when it can be had, the lock of every process:
// the records of the file joined to the store's, the new record added with
// the next version of its name, and the file rewritten. Answers why the file
// was not written, or nothing.
std::optional<std::string> save_under_lock(Store& s, const std::string& path, ModelRecord& record) {
    kit::FileLock lock;
    kit::FileFault fault;
    const bool locked = lock.acquire(lock_path(path), fault);
    std::optional<std::string> failure;
    if (!locked) {
        failure = kit::describe(fault);
    } else {
        kit::remove_stale_temporaries(path);
        // The file this process wrote last, still in place, holds nothing new.
        FileState state;
        if (!s.known_file || kit::identity_of(path) != s.known_file) state = read_file(path, s.known_file);
        if (!state.index.entries.empty()) {
            merge(state.index, s.index);  // the file's order first, then what only this process holds
            s.index = std::move(state.index);
        }
        if (state.leave_alone) {
            failure = "cannot read the index at '" + path + "' (" + state.fault + "), so it is left as it is";
        } else if (state.keep_copy) {
            std::string error;
            if (!keep_copy(path, error))
                failure = "cannot copy the index at '" + path + "' that could not be read whole (" + state.fault +
                          "): " + error;
            for (const auto& [name, v] : state.versions_named) s.versions_kept[name] = std::max(s.versions_kept[name], v);
        }
    }
    std::vector<ModelRecord>& list = s.index.entries[record.name];
    std::uint32_t highest = 0;
    for (const std::string& named : {record.name, std::string()})
        if (auto kept = s.versions_kept.find(named); kept != s.versions_kept.end()) highest = std::max(highest, kept->second);
    for (const ModelRecord& r : list) highest = std::max(highest, r.version);
    record.version = highest + 1;
    record.created_ms = now_ms();
    list.push_back(record);
    if (failure) return failure;
    const std::string text = index_text(s.index);
    if (text.size() > LIMIT) return "the index would be larger than the 1 GiB limit of its reader";
    kit::FileIdentity written;
    if (!kit::write_file_atomic(path, text, fault, &written)) return kit::describe(fault);
    s.known_file = written;
    s.unreadable.clear();  // the file now holds every record of the store
    s.corrupted.clear();
    s.unread.store(false, std::memory_order_relaxed);
    return std::nullopt;
}

// The record of `name` at `version`, or its latest.
std::optional<ModelRecord> latest_or(const RegistryIndex& index, const std::string& name,
                                     std::optional<std::uint32_t> version) {
    auto it = index.entries.find(name);
    if (it == index.entries.end() || it->second.empty()) return std::nullopt;
    const ModelRecord* found = nullptr;
    for (const ModelRecord& r : it->second) {
        if (version) {
            if (r.version == *version) return r;
        } else if (found == nullptr || r.version >= found->version) {
            found = &r;
        }
    }
    if (found == nullptr) return std::nullopt;
    return *found;
}

[[noreturn]] void failed_lock() {
    throw std::runtime_error("tarnwick: the model registry lock failed earlier in this process");
}

// The store, read from the file at `path` by the first caller (which holds
// its lock).
void load_once(Store& s, const std::string& path) {
    if (s.loaded.load(std::memory_order_relaxed)) return;
    s.index = load(path, s.known_file, s.unreadable, s.corrupted);
    s.unread.store(!s.unreadable.empty() || !s.corrupted.empty(), std::memory_order_relaxed);
    s.loaded.store(true, std::memory_order_release);
}

}  // namespace

std::string index_path() {
    fs::path dir;
    const char* own = env("TARNWICK_REGISTRY_DIR");
    const std::optional<std::string> home = kit::store_home();
    std::error_code ec;  // a later read or write reports the real problem
    if (own != nullptr && kit::utf8_valid(own)) {
        dir = own;
        if (!dir.empty()) fs::create_directories(dir, ec);
    } else if (home) {
        dir = fs::path(*home) / ".tarnwick" / "registry";
        fs::create_directories(dir, ec);
    } else {
        // The temporary folder is shared: a folder another user made there
        // could hand this process planted models or links.
        const char* tmp = env("TMPDIR");
        const fs::path shared = tmp != nullptr ? fs::path(tmp) : fs::path("/tmp");
        if (!shared.empty()) fs::create_directories(shared, ec);
        kit::open_private_folders(shared.string(), {".tarnwick", "registry"}, true, "model registry",
                                  "set HOME or TARNWICK_REGISTRY_DIR to a folder of your own");
        dir = shared / ".tarnwick" / "registry";
    }
    return (dir / "index.json").string();
}

RegistryIndex read_index(std::string_view text, std::string& fault) {
    fault.clear();
    json::Error err;
    std::optional<json::Value> v = json::parse(text, &err);
    if (!v) {
        fault = err.text();
        return {};
    }
    const json::Value* entries = nullptr;
    if (v->is_array()) {
        if (v->as_array().size() != 1) {
            fault = "invalid length " + std::to_string(v->as_array().size()) + ", expected an index of 1 value";
            return {};
        }
        entries = &v->as_array()[0];
    } else if (v->is_object()) {
        for (const json::Member& m : v->as_object()) {
            if (m.first != "entries") continue;
            if (entries != nullptr) {
                fault = "duplicate field `entries`";
                return {};
            }
            entries = &m.second;
        }
        if (entries == nullptr) {
            fault = "missing field `entries`";
            return {};
        }
    } else {
        fault = "invalid type: " + json::describe(*v) + ", expected an index";
        return {};
    }
    RegistryIndex index;
    read_entries(*entries, index, fault);
    return index;
}

std::string index_text(const RegistryIndex& index) {
    std::string out = "{\"entries\":{";
    bool first = true;
    for (const auto& [name, records] : index.entries) {
        if (!first) out.push_back(',');
        first = false;
        put_text(out, name);
        out += ":[";
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i > 0) out.push_back(',');
            put_record(out, records[i]);
        }
        out.push_back(']');
    }
    out += "}}";
    return out;
}

Store& store() {
    static Store* the_store = new Store;  // alive until the process ends
    return *the_store;
}

ModelRecord save_record(ModelRecord record) {
    // The file and the other processes' lock are waited for outside the
    // interpreter, and before this process's lock is taken.
    kit::BlockingCall outside_interpreter;
    const std::string path = index_path();
    Store& s = store();
    std::optional<std::string> failure;
    {
        kit::PoisonLock guard(s.lock);
        if (!guard.ok()) failed_lock();
        load_once(s, path);
        failure = save_under_lock(s, path, record);
        if (failure) {
            // Not saved: the record leaves the store as it came, so that no
            // later find answers what the file does not hold.
            std::vector<ModelRecord>& list = s.index.entries[record.name];
            if (!list.empty() && list.back().version == record.version) list.pop_back();
            if (list.empty()) s.index.entries.erase(record.name);
        }
    }
    // Thrown once the lock is let go: a throw under it would leave it failed.
    if (failure) throw NotWritten(*failure);
    return record;
}

std::optional<ModelRecord> find_record(const std::string& name, std::optional<std::uint32_t> version) {
    kit::BlockingCall outside_interpreter;
    Store& s = store();
    std::string path;
    if (!s.loaded.load(std::memory_order_acquire) || s.unread.load(std::memory_order_relaxed)) path = index_path();
    std::string unreadable;
    std::optional<ModelRecord> found;
    {
        kit::PoisonLock guard(s.lock);
        if (!guard.ok()) failed_lock();
        // An index that could not be read, or not whole, is read again by the
        // next find, so that a file put right is read without a new process.
        if ((!s.unreadable.empty() || !s.corrupted.empty()) && !path.empty())
            s.loaded.store(false, std::memory_order_relaxed);
        load_once(s, path);
        unreadable = s.unreadable;
        if (unreadable.empty()) found = latest_or(s.index, name, version);
        // What did not read may hold the model, or a later version of it.
        if (!s.corrupted.empty() && (!found || !version)) unreadable = s.corrupted;
    }
    // Thrown once the lock is let go: a throw under it would leave it failed.
    if (!unreadable.empty()) throw NotRead(unreadable);
    return found;
}

}  // namespace tarn::ml::registry
