// The model registry: named, versioned model records, kept in one JSON file,
// index.json, that several processes may share. A process reads the file on
// first use; every save reads it again under a lock that other processes
// respect (the lock file .index.lock beside it), adds the new record to every
// record it can read there and in memory, and replaces the file whole.
// Records are only ever added: a save never drops one it could read, and a
// file it could not read whole is first copied beside it, as
// "index.json.unreadable-{n}".
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/files/store_file.h"
#include "kit/poison_mutex.h"

namespace tarn::ml::registry {

struct ModelRecord {
    std::string name;
    std::uint32_t version = 0;
    std::string kind;
    std::uint64_t created_ms = 0;
    std::unordered_map<std::string, double> metrics;
    std::unordered_map<std::string, std::string> params;
    std::string payload;
    std::vector<std::string> tags;
};

struct RegistryIndex {
    std::unordered_map<std::string, std::vector<ModelRecord>> entries;
};

// The process-wide index behind its lock; `loaded` once the file was read.
// `known_file` is the file this process last read whole or wrote: a save
// that finds that very file still in place has every record of it in
// `index` already, and does not read it again.
struct Store {
    kit::PoisonMutex lock;
    std::atomic<bool> loaded{false};
    RegistryIndex index;
    std::optional<kit::FileIdentity> known_file;
    // Why the index file could not be read at all when it was last loaded
    // (empty when it read): the store then holds none of its records, and
    // is loaded again by the next find. `unread` says the same outside the lock.
    std::string unreadable;
    std::atomic<bool> unread{false};
    // Why the index file did not read whole when it was last loaded, though
    // some of it did (empty when it read whole): a find of what is not among
    // the records that read answers this, since the rest of the file may
    // hold it. The next save keeps the file aside and writes what read.
    std::string corrupted;
    // The highest version of each name that the files kept aside name ("" for
    // those whose name could not be told): a new version follows it.
    std::map<std::string, std::uint32_t> versions_kept;
};

// Path of the index file; creates the registry directory (failures ignored).
// Without TARNWICK_REGISTRY_DIR and a home folder (kit::store_home: an empty
// or relative HOME counts as none) the folder lies in the system's temporary
// folder, which other users share: there its two folders
// are made with mode 0700, and a kit::FileError is thrown when one exists and
// is not the user's own.
std::string index_path();
// The process-wide store (read from the file by the first save or find).
Store& store();
// The index file could not be written: what() is the reason. The file is as
// it was, and the store without the record.
struct NotWritten : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Adds a new version of `record.name` and rewrites the file; the stored copy.
// Throws NotWritten when the file was not written, std::runtime_error when
// the registry lock was left failed by an earlier fault, and the
// kit::FileError of index_path.
ModelRecord save_record(ModelRecord record);
// The index file could not be read at all, so whether a record is stored is
// not known: what() is the reason.
struct NotRead : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One stored record (the given version, or the latest), or nothing. Throws
// NotRead, and the errors of save_record but NotWritten.
std::optional<ModelRecord> find_record(const std::string& name, std::optional<std::uint32_t> version);

// The file text of an index, and the records of a file text: every record
// that follows the file's rules, with `fault` naming the first thing that did
// not (empty when the whole text read).
std::string index_text(const RegistryIndex& index);
RegistryIndex read_index(std::string_view text, std::string& fault);

}  // namespace tarn::ml::registry
