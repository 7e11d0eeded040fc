#include "services/data/dframe/construct/construct.h"

#include <algorithm>
#include <atomic>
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

// Pieces of this many bytes are read, or searched, on one worker.
constexpr std::size_t FILE_PIECE = std::size_t{1} << 22;

// The whole file, in `bytes` or in `other`. A regular file is read in
// parallel pieces into a buffer of its size; anything else, or a file that
// changed size meanwhile, is read in one stream into `other`.
std::string_view read_file(const std::string& path, std::unique_ptr<char[]>& bytes, std::string& other) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) os_error(errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<std::size_t>(st.st_size);
        bytes.reset(new char[size]);
        std::vector<int> errors(pool::chunk_count(size, FILE_PIECE), 0);
        std::atomic<bool> short_read{false};
        pool::for_each_chunk(size, FILE_PIECE, [&](std::size_t c, std::size_t lo, std::size_t hi) {
            while (lo < hi) {
                const ssize_t got = ::pread(fd, bytes.get() + lo, hi - lo, static_cast<off_t>(lo));
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) errors[c] = errno;
                if (got <= 0) {
                    if (got == 0) short_read = true;
                    return;
                }
                lo += static_cast<std::size_t>(got);
            }
        });
        for (const int err : errors) {
            if (err != 0) {
                ::close(fd);
                os_error(err);
            }
        }
        char more = 0;
        if (!short_read && ::pread(fd, &more, 1, static_cast<off_t>(size)) == 0) {
            ::close(fd);
            return {bytes.get(), size};
        }
        bytes.reset();
        if (::lseek(fd, 0, SEEK_SET) < 0) {
            const int err = errno;
            ::close(fd);
            os_error(err);
        }
    }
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
        other.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return other;
}

// Whether `buf` holds a double quote, searched in parallel pieces.
bool has_quote(std::string_view buf) {
    std::atomic<bool> found{false};
    pool::for_each_chunk(buf.size(), FILE_PIECE, [&](std::size_t, std::size_t lo, std::size_t hi) {
        if (!found.load(std::memory_order_relaxed) && std::memchr(buf.data() + lo, '"', hi - lo) != nullptr)
            found = true;
    });
    return found;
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

CsvColumns from_csv_flat(std::string_view buf) {
    // Line feeds at the end make no rows; without anything else there is no
    // header either.
    std::size_t end = buf.size();
    while (end > 0 && buf[end - 1] == '\n') --end;
    CsvColumns out;
    if (end == 0) return out;
    const std::string_view content = buf.substr(0, end);

    const std::size_t header_end = std::min(content.find('\n'), content.size());
    std::vector<std::shared_ptr<const std::string>> header_blocks;
    std::string_view header = chop_cr(content.substr(0, header_end));
    for (;;) {
        const std::size_t comma = header.find(',');
        out.names.emplace_back(field_text(header.substr(0, comma), header_blocks));
        if (comma == std::string_view::npos) break;
        header.remove_prefix(comma + 1);
    }
    const std::size_t width = out.names.size();
    out.texts.resize(width);
    for (StrCells& cells : out.texts) {
        cells.blocks.insert(cells.blocks.end(), header_blocks.begin(), header_blocks.end());
    }
    if (header_end == content.size()) return out;

    // The rows: every line after the header, the last one ending the content.
    // Pieces of whole lines are first counted, then cut into fields, each
    // piece writing its rows' cells in place.
    const std::string_view rows = content.substr(header_end + 1);
    const std::size_t workers = pool::worker_count();
    const std::size_t want = rows.size() < PARALLEL_FROM * 16 ? 1 : workers * 4;
    std::vector<std::size_t> cuts{0};
    for (std::size_t k = 1; k < want; ++k) {
        const std::size_t at = std::max(cuts.back(), rows.size() / want * k);
        const std::size_t nl = rows.find('\n', at);
        if (nl == std::string_view::npos) break;
        if (nl + 1 > cuts.back()) cuts.push_back(nl + 1);
    }
    cuts.push_back(rows.size());
    const std::size_t pieces = cuts.size() - 1;
    // Rows of piece c start at first_row[c]; every piece but the last ends
    // with its line feed.
    std::vector<std::size_t> first_row(pieces + 1, 0);
    pool::for_each_chunk(pieces, 1, [&](std::size_t c, std::size_t, std::size_t) {
        const std::string_view piece = rows.substr(cuts[c], cuts[c + 1] - cuts[c]);
        std::size_t lines = c + 1 == pieces ? 1 : 0;
        const char* const stop = piece.data() + piece.size();
        for (const char* p = piece.data();
             (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(stop - p)))) != nullptr; ++p)
            ++lines;
        first_row[c + 1] = lines;
    });
    for (std::size_t c = 0; c < pieces; ++c) first_row[c + 1] += first_row[c];
    const std::size_t n_rows = first_row[pieces];
    out.n_rows = n_rows;
    pool::for_each_chunk(width, 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t j = lo; j < hi; ++j) out.texts[j].cells.resize(n_rows);
    });
    std::vector<std::vector<std::shared_ptr<const std::string>>> piece_blocks(pieces);
    pool::for_each_chunk(pieces, 1, [&](std::size_t c, std::size_t, std::size_t) {
        // One pass over the piece's bytes: a comma ends a field, a line feed
        // a field and its row (a carriage return before it dropped). Fields
        // beyond the header's are ignored, missing ones stay empty.
        const char* p = rows.data() + cuts[c];
        const char* const stop = rows.data() + cuts[c + 1];
        std::size_t r = first_row[c];
        std::size_t j = 0;
        const char* field = p;
        unsigned char high = 0;
        auto put = [&](const char* end) {
            if (j < width) {
                const std::string_view raw(field, static_cast<std::size_t>(end - field));
                out.texts[j].cells[r] = (high & 0x80) == 0 ? raw : field_text(raw, piece_blocks[c]);
            }
            ++j;
            high = 0;
        };
        auto end_row = [&](const char* end) {
            put(end > field && end[-1] == '\r' ? end - 1 : end);
            ++r;
            j = 0;
        };
        for (; p < stop; ++p) {
            const unsigned char ch = static_cast<unsigned char>(*p);
            high |= ch;
            if (ch == ',') {
                put(p);
                field = p + 1;
            } else if (ch == '\n') {
                end_row(p);
                field = p + 1;
            }
        }
        // The last piece's last row has no line feed after it.
        if (r < first_row[c + 1]) end_row(stop);
    });
    for (StrCells& cells : out.texts) {
        for (const auto& blocks : piece_blocks) cells.blocks.insert(cells.blocks.end(), blocks.begin(), blocks.end());
    }
    return out;
}

CsvColumns from_csv_quoted(std::string_view buf) {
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
    // Each column's texts back to back in one block, with the offset where
    // each text ends.
    std::vector<std::shared_ptr<std::string>> blocks(width);
    std::vector<std::vector<std::size_t>> ends(width);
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
        if (record == 1) {
            // Room for as many records as the first one's length suggests,
            // never more in all than the file's own size.
            const std::size_t guess = (buf.size() - rec_byte) / std::max<std::size_t>(pos - rec_byte, 1) + 1;
            const std::size_t rows = std::min(guess + guess / 8, buf.size() / (sizeof(std::size_t) * width) + 1);
            const std::size_t text = std::max<std::size_t>(scratch.size(), 1);
            for (std::size_t j = 0; j < width; ++j) {
                ends[j].reserve(rows);
                // The texts take no more room than the file: its share of that.
                const double share = static_cast<double>(fields[j].second) / static_cast<double>(text);
                blocks[j]->reserve(
                    static_cast<std::size_t>(std::min(static_cast<double>(rows) * static_cast<double>(fields[j].second),
                                                      share * static_cast<double>(buf.size()))));
            }
        }
        for (std::size_t j = 0; j < width; ++j) {
            blocks[j]->append(scratch.data() + fields[j].first, fields[j].second);
            ends[j].push_back(blocks[j]->size());
        }
    }
    out.n_rows = record;
    out.own_blocks = true;
    out.texts.resize(width);
    pool::for_each_chunk(width, 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t j = lo; j < hi; ++j) {
            blocks[j]->shrink_to_fit();
            std::vector<std::string_view>& cells = out.texts[j].cells;
            cells.resize(ends[j].size());
            std::size_t at = 0;
            for (std::size_t k = 0; k < cells.size(); ++k) {
                cells[k] = std::string_view(blocks[j]->data() + at, ends[j][k] - at);
                at = ends[j][k];
            }
            std::vector<std::size_t>().swap(ends[j]);
            out.texts[j].blocks.push_back(std::move(blocks[j]));
        }
    });
    return out;
}

TarnDFrame from_csv(const std::string& path) {
    std::unique_ptr<char[]> bytes;
    std::string other;
    const std::string_view data = read_file(path, bytes, other);
    CsvColumns cols = has_quote(data) ? from_csv_quoted(data) : from_csv_flat(data);
    // Typing copies every text it keeps out of the file's bytes.
    return TarnDFrame::from_typed_columns(std::move(cols.names), std::move(cols.texts), cols.n_rows, cols.own_blocks);
}

}  // namespace tarn::dframe
