#include "services/data/dframe/construct/construct.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/worker_pool.h"
#include "kit/text.h"

namespace tarn::dframe {

namespace {

namespace pool = core::worker_pool;

[[noreturn]] void os_error(int err) {
    throw CsvError{std::string(std::strerror(err)) + " (os error " + std::to_string(err) + ")"};
}

std::shared_ptr<const std::string> read_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) os_error(errno);
    auto data = std::make_shared<std::string>();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        data->reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            os_error(err);
        }
        if (got == 0) break;
        data->append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return data;
}

// Length of the valid prefix of a multi-byte sequence starting at `i` (1 when
// the lead byte starts none).
std::size_t invalid_run(std::string_view s, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 1;
    }
    std::size_t k = 1;
    for (; k <= need && i + k < s.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(s[i + k]);
        if (c < lo || c > hi) break;
        lo = 0x80;
        hi = 0xBF;
    }
    return k;
}

// A field's text: a view into the file when it is valid UTF-8, else a new
// block holding the replaced text.
std::string_view field_text(std::string_view raw, std::vector<std::shared_ptr<const std::string>>& blocks) {
    if (kit::is_ascii(raw) || kit::utf8_valid(raw)) return raw;
    auto block = std::make_shared<const std::string>(utf8_replace(raw));
    blocks.push_back(block);
    return *block;
}

std::string_view chop_cr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

std::string utf8_replace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : kit::utf8_char_len(text, i);
        if (len != 0) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");
            i += invalid_run(text, i);
        }
    }
    return out;
}

CsvColumns from_csv_flat(const std::shared_ptr<const std::string>& data) {
    const std::string_view buf(*data);
    // Line starts; a final line runs to the end of the buffer.
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    for (;;) {
        const void* nl = std::memchr(buf.data() + at, '\n', buf.size() - at);
        if (nl == nullptr) {
            lines.push_back(buf.substr(at));
            break;
        }
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(nl) - buf.data());
        lines.push_back(buf.substr(at, end - at));
        at = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    CsvColumns out;
    if (lines.empty()) return out;

    std::vector<std::shared_ptr<const std::string>> header_blocks;
    std::string_view header = chop_cr(lines[0]);
    for (;;) {
        const std::size_t comma = header.find(',');
        out.names.emplace_back(field_text(header.substr(0, comma), header_blocks));
        if (comma == std::string_view::npos) break;
        header.remove_prefix(comma + 1);
    }
    const std::size_t width = out.names.size();
    const std::size_t n_rows = lines.size() - 1;
    out.n_rows = n_rows;

    const std::size_t workers = pool::worker_count();
    const std::size_t chunk = std::max<std::size_t>(1, (n_rows + workers - 1) / workers);
    const std::size_t chunks = pool::chunk_count(n_rows, chunk);
    struct Part {
        std::vector<std::vector<std::string_view>> cols;
        std::vector<std::shared_ptr<const std::string>> blocks;
    };
    std::vector<Part> parts(chunks);
    pool::for_each_chunk(n_rows, chunk, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        Part& part = parts[c];
        part.cols.assign(width, {});
        for (auto& col : part.cols) col.reserve(hi - lo);
        for (std::size_t r = lo; r < hi; ++r) {
            std::string_view line = chop_cr(lines[r + 1]);
            std::size_t j = 0;
            for (;;) {
                const std::size_t comma = line.find(',');
                if (j < width) part.cols[j].push_back(field_text(line.substr(0, comma), part.blocks));
                ++j;
                if (comma == std::string_view::npos) break;
                line.remove_prefix(comma + 1);
            }
            for (; j < width; ++j) part.cols[j].emplace_back();
        }
    });
    out.texts.resize(width);
    for (std::size_t j = 0; j < width; ++j) {
        StrCells& cells = out.texts[j];
        cells.cells.reserve(n_rows);
        cells.blocks.push_back(data);
        cells.blocks.insert(cells.blocks.end(), header_blocks.begin(), header_blocks.end());
        for (Part& part : parts) {
            cells.cells.insert(cells.cells.end(), part.cols[j].begin(), part.cols[j].end());
            cells.blocks.insert(cells.blocks.end(), part.blocks.begin(), part.blocks.end());
        }
    }
    return out;
}

CsvColumns from_csv_quoted(const std::shared_ptr<const std::string>& data) {
    const std::string_view buf(*data);
    std::size_t pos = 0;
    std::size_t line = 1;
    // Fields of the record being read: offsets into `scratch`, which holds the
    // unquoted text of every field of the record back to back.
    std::string scratch;
    std::vector<std::pair<std::size_t, std::size_t>> fields;

    auto at_line_end = [&](std::size_t p) { return p < buf.size() && (buf[p] == '\n' || buf[p] == '\r'); };
    auto skip_line_end = [&]() {
        if (buf[pos] == '\r' && pos + 1 < buf.size() && buf[pos + 1] == '\n') ++pos;
        ++pos;
        ++line;
    };
    // Reads one record; false at the end of the input.
    auto read_record = [&](std::size_t& rec_line, std::size_t& rec_byte) -> bool {
        while (pos < buf.size() && at_line_end(pos)) skip_line_end();
        if (pos >= buf.size()) return false;
        rec_line = line;
        rec_byte = pos;
        scratch.clear();
        fields.clear();
        for (;;) {
            const std::size_t start = scratch.size();
            if (pos < buf.size() && buf[pos] == '"') {
                ++pos;
                for (;;) {
                    if (pos >= buf.size()) break;
                    // Everything up to the next quote belongs to the field.
                    const void* hit = std::memchr(buf.data() + pos, '"', buf.size() - pos);
                    const std::size_t stop = hit == nullptr
                                                 ? buf.size()
                                                 : static_cast<std::size_t>(static_cast<const char*>(hit) - buf.data());
                    for (std::size_t i = pos; i < stop; ++i) {
                        const char c = buf[i];
                        if (c == '\n' || (c == '\r' && !(i + 1 < buf.size() && buf[i + 1] == '\n'))) ++line;
                    }
                    scratch.append(buf.data() + pos, stop - pos);
                    pos = stop;
                    if (pos >= buf.size()) break;
                    if (pos + 1 < buf.size() && buf[pos + 1] == '"') {
                        scratch += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
            }
            // Unquoted text, or what follows a closing quote, up to the field's end.
            std::size_t end = pos;
            while (end < buf.size() && buf[end] != ',' && buf[end] != '\n' && buf[end] != '\r') ++end;
            scratch.append(buf.data() + pos, end - pos);
            pos = end;
            fields.emplace_back(start, scratch.size() - start);
            if (pos < buf.size() && buf[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < buf.size()) skip_line_end();
            return true;
        }
    };

    CsvColumns out;
    std::size_t rec_line = 0, rec_byte = 0;
    auto check_utf8 = [&](std::size_t record) {
        if (kit::is_ascii(scratch)) return;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const std::string_view text(scratch.data() + fields[f].first, fields[f].second);
            if (kit::utf8_valid(text)) continue;
            std::size_t bad = 0;
            while (bad < text.size()) {
                const std::size_t len =
                    static_cast<unsigned char>(text[bad]) < 0x80 ? 1 : kit::utf8_char_len(text, bad);
                if (len == 0) break;
                bad += len;
            }
            throw CsvError{"CSV parse error: record " + std::to_string(record) + " (line " + std::to_string(rec_line) +
                           ", field: " + std::to_string(f) + ", byte: " + std::to_string(rec_byte) +
                           "): invalid utf-8: invalid UTF-8 in field " + std::to_string(f) + " near byte index " +
                           std::to_string(bad)};
        }
    };
    if (!read_record(rec_line, rec_byte)) return out;
    check_utf8(0);
    for (const auto& [s, n] : fields) out.names.emplace_back(scratch.data() + s, n);
    const std::size_t width = out.names.size();
    // Each column's texts back to back in one block, with their offsets.
    std::vector<std::shared_ptr<std::string>> blocks(width);
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> spans(width);
    for (auto& block : blocks) block = std::make_shared<std::string>();
    std::size_t record = 0;
    while (read_record(rec_line, rec_byte)) {
        ++record;
        if (fields.size() != width) {
            throw CsvError{"CSV error: record " + std::to_string(record) + " (line: " + std::to_string(rec_line) +
                           ", byte: " + std::to_string(rec_byte) + "): found record with " +
                           std::to_string(fields.size()) + " fields, but the previous record has " +
                           std::to_string(width) + " fields"};
        }
        check_utf8(record);
        for (std::size_t j = 0; j < width; ++j) {
            spans[j].emplace_back(blocks[j]->size(), fields[j].second);
            blocks[j]->append(scratch.data() + fields[j].first, fields[j].second);
        }
    }
    out.n_rows = record;
    out.texts.reserve(width);
    for (std::size_t j = 0; j < width; ++j) {
        StrCells cells;
        cells.cells.reserve(spans[j].size());
        for (const auto& [at, len] : spans[j]) cells.cells.emplace_back(blocks[j]->data() + at, len);
        cells.blocks.push_back(std::move(blocks[j]));
        out.texts.push_back(std::move(cells));
    }
    return out;
}

TarnDFrame from_csv(const std::string& path) {
    const std::shared_ptr<const std::string> data = read_file(path);
    const bool quoted = std::memchr(data->data(), '"', data->size()) != nullptr;
    CsvColumns cols = quoted ? from_csv_quoted(data) : from_csv_flat(data);
    return TarnDFrame::from_typed_columns(std::move(cols.names), std::move(cols.texts), cols.n_rows);
}

}  // namespace tarn::dframe
