#include "services/ml/registry/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "kit/atomic_file.h"
#include "kit/json.h"
#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::ml::registry {

namespace json = kit::json;
namespace fs = std::filesystem;

namespace {

void print_line(const std::string& line) {
    const std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stderr);
    std::fflush(stderr);
}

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

bool read_entries(const json::Value& v, RegistryIndex& index, std::string& fault) {
    if (!v.is_object()) {
        fault = "invalid type: " + json::describe(v) + ", expected a map of entries";
        return false;
    }
    for (const json::Member& m : v.as_object()) {
        if (!m.second.is_array()) {
            fault = "invalid type: " + json::describe(m.second) + ", expected a sequence of records";
            return false;
        }
        std::vector<ModelRecord> records;
        for (const json::Value& r : m.second.as_array()) {
            ModelRecord rec;
            if (!read_record(r, rec, fault)) return false;
            records.push_back(std::move(rec));
        }
        index.entries[m.first] = std::move(records);  // a repeated name: the later list wins
    }
    return true;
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
        kit::put_json_float(out, v);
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

// ---- loading ---------------------------------------------------------------

RegistryIndex load() {
    const std::string path = index_path();
    std::string text;
    std::string read_error;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        read_error = std::strerror(errno);
    } else {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                read_error = std::strerror(errno);  // a folder named index.json ends here
                break;
            }
            if (n == 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fd);
        if (read_error.empty() && !kit::utf8_valid(text)) read_error = "stream did not contain valid UTF-8";
    }
    if (!read_error.empty()) {
        print_line("tarnwick: cannot read model registry index at '" + path + "': " + read_error);
        return {};
    }
    std::string fault;
    if (auto index = read_index(text, fault)) return std::move(*index);
    print_line("tarnwick: model registry index at '" + path + "' is corrupted (" + fault +
               ") -- starting from an empty registry; the file will be overwritten on the next write unless backed up now");
    return {};
}

std::uint64_t now_ms() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    if (since.count() < 0) return 0;
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - secs);
    return static_cast<std::uint64_t>(secs.count()) * 1000 + static_cast<std::uint64_t>(nanos.count()) / 1000000;
}

[[noreturn]] void failed_lock() {
    throw std::runtime_error("tarnwick: the model registry lock failed earlier in this process");
}

}  // namespace

std::string index_path() {
    fs::path dir;
    const char* own = env("TARNWICK_REGISTRY_DIR");
    if (own != nullptr && kit::utf8_valid(own)) {
        dir = own;
    } else {
        const char* base = env("USERPROFILE");
        if (base == nullptr) base = env("HOME");
        fs::path base_dir;
        if (base != nullptr) base_dir = base;
        else if (const char* tmp = env("TMPDIR")) base_dir = tmp;
        else base_dir = "/tmp";
        dir = base_dir / ".tarnwick" / "registry";
    }
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);  // a later read or write reports the real problem
    }
    return (dir / "index.json").string();
}

std::optional<RegistryIndex> read_index(std::string_view text, std::string& fault) {
    json::Error err;
    std::optional<json::Value> v = json::parse(text, &err);
    if (!v) {
        fault = err.text();
        return std::nullopt;
    }
    const json::Value* entries = nullptr;
    if (v->is_array()) {
        if (v->as_array().size() != 1) {
            fault = "invalid length " + std::to_string(v->as_array().size()) + ", expected an index of 1 value";
            return std::nullopt;
        }
        entries = &v->as_array()[0];
    } else if (v->is_object()) {
        for (const json::Member& m : v->as_object()) {
            if (m.first != "entries") continue;
            if (entries != nullptr) {
                fault = "duplicate field `entries`";
                return std::nullopt;
            }
            entries = &m.second;
        }
        if (entries == nullptr) {
            fault = "missing field `entries`";
            return std::nullopt;
        }
    } else {
        fault = "invalid type: " + json::describe(*v) + ", expected an index";
        return std::nullopt;
    }
    RegistryIndex index;
    if (!read_entries(*entries, index, fault)) return std::nullopt;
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
    static Store* the_store = [] {
        auto* s = new Store;  // alive until the process ends
        s->index = load();
        return s;
    }();
    return *the_store;
}

ModelRecord save_record(ModelRecord record) {
    Store& s = store();
    kit::PoisonLock guard(s.lock);
    if (!guard.ok()) failed_lock();
    std::vector<ModelRecord>& list = s.index.entries[record.name];
    std::uint32_t highest = 0;
    for (const ModelRecord& r : list) highest = std::max(highest, r.version);
    record.version = list.empty() ? 1 : highest + 1;
    record.created_ms = now_ms();
    list.push_back(std::move(record));
    ModelRecord stored = list.back();
    const std::string text = index_text(s.index);
    std::string error;
    if (!kit::write_file_atomic(index_path(), text, error))
        print_line("tarnwick: failed to write model registry index: " + error);
    return stored;
}

std::optional<ModelRecord> find_record(const std::string& name, std::optional<std::uint32_t> version) {
    Store& s = store();
    kit::PoisonLock guard(s.lock);
    if (!guard.ok()) failed_lock();
    auto it = s.index.entries.find(name);
    if (it == s.index.entries.end() || it->second.empty()) return std::nullopt;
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

}  // namespace tarn::ml::registry
