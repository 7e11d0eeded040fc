// The model registry: named, versioned model records for the whole process,
// mirrored in one JSON file, index.json. Read once per process on first use;
// the whole file rewritten after every save. Records are only ever added.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

// The process-wide index behind its lock.
struct Store {
    kit::PoisonMutex lock;
    RegistryIndex index;
};

// Path of the index file; creates the registry directory (failures ignored).
std::string index_path();
// The store; the first call in a process loads the file.
Store& store();
// Appends a new version of `record.name` and rewrites the file; the stored copy.
// Throws when the registry lock was left failed by an earlier fault.
ModelRecord save_record(ModelRecord record);
// One stored record (the given version, or the latest), or nothing.
std::optional<ModelRecord> find_record(const std::string& name, std::optional<std::uint32_t> version);

// The file text of an index, and an index read from a file text (nullopt with
// `fault` set when the text breaks the file's rules).
std::string index_text(const RegistryIndex& index);
std::optional<RegistryIndex> read_index(std::string_view text, std::string& fault);

}  // namespace tarn::ml::registry
