/*
 * Moves the user aliases between the registry in memory and a JSON file. Saving snapshots the
 * registry and then replaces the file; loading reads, checks and parses the file before the
 * registry is touched, so a failed load changes nothing in memory. Neither path calls
 * `default_folder_refusal`, so a caller using the default file must ask it first.
 */
#include "bindings/alias_file.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

#include "bindings/alias_registry.h"
#include "kit/blocking_call.h"
#include "kit/files/store_file.h"
#include "kit/files/store_folder.h"
#include "kit/json.h"
#include "kit/text.h"

namespace tarn::alias_file {

namespace fs = std::filesystem;

namespace {

constexpr const char* NOT_UTF8 = "stream did not contain valid UTF-8";

std::string error_code_text(const std::error_code& ec) {
    // Values of both categories are errno numbers here, so they share the "(os error N)" form;
    // other categories have numbers of their own and keep their own message.
    if (ec.category() == std::system_category() || ec.category() == std::generic_category())
        return os_error_text(ec.value());
    return ec.message();
}

// The text of a fault of the kit's store files, in this file's own forms.
std::string fault_text(const kit::FileFault& fault, std::string_view doing, const fs::path& path) {
    switch (fault.kind) {
    case kit::FileFault::Kind::System: return os_error_text(fault.error);
    case kit::FileFault::Kind::TooLarge: return too_large_text();
    // Only this kind falls through to the text below, which names the path.
    case kit::FileFault::Kind::NotRegular: break;
    }
    std::string out(doing);
    out += " '";
    out += path.native();
    out += "': ";
    out += kit::describe(fault);
    return out;
}

}  // namespace

std::string os_error_text(int error_number) {
    std::string out = std::error_code(error_number, std::system_category()).message();
    out += " (os error ";
    out += std::to_string(error_number);
    out += ')';
    return out;
}

std::string too_large_text() {
    std::string out = "alias file larger than ";
    // The shift drops the 20 low bits: 67108864 >> 20 gives 64. A limit that is not a whole number
    // of MiB would be rounded down here, while the byte count stays exact.
    out += std::to_string(MAX_FILE_BYTES >> 20);
    out += " MiB (";
    out += std::to_string(MAX_FILE_BYTES);
    out += " bytes)";
    return out;
}

std::optional<Entries> parse(std::string_view text) {
    std::optional<json::Value> doc = json::parse(text);
    if (!doc || !doc->is_object()) return std::nullopt;
    Entries entries;
    // The keys are views, not copies, so the names in `doc` must stay in place while the loop
    // runs.
    std::unordered_map<std::string_view, std::size_t> position;  // target -> entry
    for (const auto& [target, value] : doc->as_object()) {
        // One bad value rejects the whole text, so a caller never gets part of a file.
        if (!value.is_array()) return std::nullopt;
        std::vector<std::string> aliases;
        aliases.reserve(value.as_array().size());
        for (const json::Value& alias : value.as_array()) {
            if (!alias.is_string()) return std::nullopt;
            aliases.push_back(alias.as_string());
        }
        // A repeated target keeps its first place and takes the later array: a:[x], b:[y], a:[z]
        // finds index 0 again and yields a:[z], b:[y].
        auto [seen, fresh] = position.try_emplace(target, entries.size());
        if (fresh) entries.emplace_back(target, std::move(aliases));
        else entries[seen->second].second = std::move(aliases);
    }
    return entries;
}

std::optional<std::string> write_replacing(const fs::path& path, std::string_view text) {
    // The system calls below take a C string, which would end at the NUL and name a different
    // path.
    if (kit::has_nul(path.native())) return std::string(kit::NUL_IN_PATH);
    if (path.empty()) return os_error_text(ENOENT);

    kit::BlockingCall outside_interpreter;
    std::error_code ec;
    const fs::path parent = path.parent_path();
    // A bare file name such as "a.json" has an empty parent, and there is no directory to create.
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) return error_code_text(ec);
    }
    // Refuse what writing the file in place would refuse: a file the caller
    // may not write. (A link at the path is replaced, whatever it leads to.)
    struct stat old {};
    // Replacing a file needs write permission on its directory, not on the file, so a read-only
    // file has to be caught here. `lstat` does not follow links, so a link skips the check, as
    // does a missing file. `access` runs last, which leaves its error in `errno`.
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::access(path.c_str(), W_OK) != 0)
        return os_error_text(errno);
    kit::FileFault fault;
    if (!kit::write_file_atomic(path.native(), text, fault)) return fault_text(fault, "cannot write", path);
    return std::nullopt;
}

std::optional<std::string> default_folder_refusal(bool create) {
    // With a home the default file is not in the working folder, so no ownership check is made
    // here.
    if (kit::store_home()) return std::nullopt;
    kit::BlockingCall outside_interpreter;
    try {
        // The folder could not be opened (or is missing): the read or write
        // of the file then says why.
        kit::open_private_folders(".", {".tarnwick"}, create, "alias file", "set HOME to a folder of your own");
    } catch (const kit::FileError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// The snapshot is complete, and the registry lock released, before any disk work starts.
std::optional<std::string> save(const fs::path& path) { return write_replacing(path, alias_registry::aliases_json()); }

LoadResult load(const fs::path& path) {
    LoadResult result;
    if (kit::has_nul(path.native())) {
        result.outcome = LoadOutcome::Failed;
        result.error = kit::NUL_IN_PATH;
        return result;
    }
    std::optional<Entries> entries;
    {
        kit::BlockingCall outside_interpreter;
        const kit::FileRead read = kit::read_store_file(path.native(), MAX_FILE_BYTES);
        if (read.status == kit::FileRead::Status::Missing) return result;  // nothing saved yet
        if (read.status == kit::FileRead::Status::Failed) {
            result.outcome = LoadOutcome::Failed;
            result.error = fault_text(read.fault, "cannot read", path);
            return result;
        }
        // Checked before parsing so that bad bytes are reported as Failed; text that merely does
        // not parse ends as NothingToMerge.
        if (!kit::utf8_valid(read.text)) {
            result.outcome = LoadOutcome::Failed;
            result.error = NOT_UTF8;
            return result;
        }
        entries = parse(read.text);
    }
    if (!entries) return result;
    // Runs after the blocking scope has closed, so the registry lock is not taken inside it. An
    // empty object "{}" also gets here and counts as Merged.
    alias_registry::merge(*entries);
    result.outcome = LoadOutcome::Merged;
    return result;
}

}  // namespace tarn::alias_file
