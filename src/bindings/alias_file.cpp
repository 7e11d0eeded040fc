#include "bindings/alias_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

#include "bindings/alias_registry.h"
#include "kit/json.h"
#include "kit/text.h"

namespace tarn::alias_file {

namespace fs = std::filesystem;

namespace {

constexpr const char* NOT_UTF8 = "stream did not contain valid UTF-8";
// The operating system would read a path only up to its first NUL byte, so
// such a path would name another file: refused before any file is touched.
constexpr const char* NUL_IN_PATH = "path contains a NUL byte";

bool has_nul(const fs::path& p) { return p.native().find('\0') != std::string::npos; }

std::string error_code_text(const std::error_code& ec) {
    if (ec.category() == std::system_category() || ec.category() == std::generic_category())
        return os_error_text(ec.value());
    return ec.message();
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        int out = fd;
        fd = -1;
        return out;
    }
};

bool write_all(int fd, std::string_view text, int& error) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A fresh file next to `target`, created exclusively, so two savers never
// share one. Its name starts with a dot and ends in ".tmp".
int create_temporary(const fs::path& target, fs::path& temp, int& error) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = target.filename().native().substr(0, 96);
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string name = ".";
        name += stem;
        name += '.';
        name += std::to_string(::getpid());
        name += '.';
        name += std::to_string(counter.fetch_add(1));
        name += ".tmp";
        temp = target.parent_path() / name;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno == EINTR || errno == EEXIST) continue;
        error = errno;
        return -1;
    }
    error = EEXIST;
    return -1;
}

std::optional<std::string> write_in_place(const fs::path& target, std::string_view text) {
    Descriptor file{::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)};
    if (file.fd < 0) return os_error_text(errno);
    int error = 0;
    if (!write_all(file.fd, text, error)) return os_error_text(error);
    if (::close(file.release()) != 0) return os_error_text(errno);
    return std::nullopt;
}

// The new directory entry of `target` survives a crash as well as its content.
void sync_directory(const fs::path& target) {
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The path the text goes to: through a symbolic link to the file it names, so
// a linked alias file stays linked.
fs::path resolve_link(const fs::path& path, std::error_code& ec) {
    if (!fs::is_symlink(fs::symlink_status(path, ec))) {
        ec.clear();
        return path;
    }
    fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path : resolved;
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
    std::unordered_map<std::string_view, std::size_t> position;  // target -> entry
    for (const auto& [target, value] : doc->as_object()) {
        if (!value.is_array()) return std::nullopt;
        std::vector<std::string> aliases;
        aliases.reserve(value.as_array().size());
        for (const json::Value& alias : value.as_array()) {
            if (!alias.is_string()) return std::nullopt;
            aliases.push_back(alias.as_string());
        }
        auto [seen, fresh] = position.try_emplace(target, entries.size());
        if (fresh) entries.emplace_back(target, std::move(aliases));
        else entries[seen->second].second = std::move(aliases);
    }
    return entries;
}

std::optional<std::string> write_replacing(const fs::path& path, std::string_view text) {
    if (has_nul(path)) return std::string(NUL_IN_PATH);
    if (path.empty()) return os_error_text(ENOENT);

    std::error_code ec;
    const fs::path parent = path.parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) return error_code_text(ec);
    }
    const fs::path target = resolve_link(path, ec);
    if (ec) return error_code_text(ec);

    // Refuse what writing the file in place would refuse: a directory, or a
    // file the caller may not write. The new file then takes the old one's
    // permission bits.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return os_error_text(EISDIR);
    if (replacing && ::access(target.c_str(), W_OK) != 0) return os_error_text(errno);
    // A device or a pipe is written to, never replaced.
    if (replacing && !S_ISREG(old.st_mode)) return write_in_place(target, text);

    int error = 0;
    fs::path temp;
    Descriptor file{create_temporary(target, temp, error)};
    if (file.fd < 0) return os_error_text(error);

    auto fail = [&](int err) -> std::optional<std::string> {
        ::close(file.release());
        ::unlink(temp.c_str());
        return os_error_text(err);
    };

    if (replacing && S_ISREG(old.st_mode)) {
        if (::fchmod(file.fd, old.st_mode & 07777) != 0) return fail(errno);
    }
    if (!write_all(file.fd, text, error)) return fail(error);
    if (::fsync(file.fd) != 0) return fail(errno);
    if (::close(file.release()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return os_error_text(err);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return os_error_text(err);
    }
    sync_directory(target);
    return std::nullopt;
}

std::optional<std::string> save(const fs::path& path) { return write_replacing(path, alias_registry::aliases_json()); }

LoadResult load(const fs::path& path) {
    LoadResult result;
    if (has_nul(path)) {
        result.outcome = LoadOutcome::Failed;
        result.error = NUL_IN_PATH;
        return result;
    }
    auto failed = [&](std::string text) {
        result.outcome = LoadOutcome::Failed;
        result.error = std::move(text);
        return result;
    };

    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        if (errno == ENOENT) return result;  // nothing saved yet
        return failed(os_error_text(errno));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) > MAX_FILE_BYTES)
        return failed(too_large_text());
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(os_error_text(errno));
        }
        // A file without a size of its own (a device, a pipe) or one that grew.
        if (static_cast<std::size_t>(n) > MAX_FILE_BYTES - text.size()) return failed(too_large_text());
        text.append(buffer, static_cast<std::size_t>(n));
    }
    if (!kit::utf8_valid(text)) return failed(NOT_UTF8);

    std::optional<Entries> entries = parse(text);
    if (!entries) return result;
    alias_registry::merge(*entries);
    result.outcome = LoadOutcome::Merged;
    return result;
}

}  // namespace tarn::alias_file
