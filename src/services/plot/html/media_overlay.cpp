#include "services/plot/html/media_overlay.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/dispatch.h"
#include "kit/base64.h"
#include "kit/text.h"

namespace tarn::media_overlay {

namespace {

thread_local int g_closed_scopes = 0;

// The whole content of a regular file; absent for anything else (a missing
// path, a directory, a FIFO, a device) and on any read error. The file is
// opened without blocking and checked after opening, so a FIFO never waits
// for a writer and a path swapped after a check is still refused.
std::optional<std::string> read_file(std::string_view path) {
    // A path with a NUL byte would name a different file than the one asked for.
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string p(path);
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct ::stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    std::array<char, 65536> buf;
    bool ok = true;
    for (;;) {
        const ::ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        data.append(buf.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return data;
}

std::string video_mime(std::string_view path) {
    std::string lower = kit::ascii_lower(path);
    if (lower.ends_with(".mp4")) return "video/mp4";
    if (lower.ends_with(".webm")) return "video/webm";
    if (lower.ends_with(".ogv") || lower.ends_with(".ogg")) return "video/ogg";
    if (lower.ends_with(".mov")) return "video/quicktime";
    return "video/mp4";
}

// A source handed back as given ends up inside a quoted attribute or a script
// string of the page. Characters that could close that context are written in
// their percent-encoded URL form, which names the same resource; ordinary web
// addresses, data URIs and paths come out unchanged.
std::string url_safe(std::string_view src) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(src.size());
    for (char c : src) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') {
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

LocalFilesClosed::LocalFilesClosed() { ++g_closed_scopes; }
LocalFilesClosed::~LocalFilesClosed() { --g_closed_scopes; }

bool local_files_open() { return g_closed_scopes == 0; }

std::string resolve_src(std::string_view kind, std::string_view source) {
    if (source.starts_with("data:") || source.starts_with("http://") || source.starts_with("https://"))
        return url_safe(source);
    if (!local_files_open()) return url_safe(source);
    std::optional<std::string> bytes = read_file(source);
    if (!bytes) return url_safe(source);
    std::string mime = kind == "video" ? video_mime(source) : dispatch::guess_mime(source, "image/png");
    std::string out = "data:";
    out += mime;
    out += ";base64,";
    kit::base64_encode(out, *bytes);
    return out;
}

}  // namespace tarn::media_overlay
