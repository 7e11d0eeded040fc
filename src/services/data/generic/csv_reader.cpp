#include "services/data/generic/csv_reader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/worker_pool.h"

namespace tarn::loader {

namespace {

namespace pool = core::worker_pool;

[[noreturn]] void os_error(int err) {
    throw CsvError(std::string(std::strerror(err)) + " (os error " + std::to_string(err) + ")");
}

// Pieces of this many bytes are read on one worker.
constexpr std::size_t FILE_PIECE = std::size_t{1} << 22;
// Texts shorter than this are read in one run.
constexpr std::size_t PARALLEL_TEXT = std::size_t{1} << 22;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads a regular file of `size` bytes in parallel pieces; false when it
// changed size meanwhile (the caller then reads it as a stream).
bool read_whole(int fd, std::size_t size, FileBytes& out) {
    out.resize(size);
    std::vector<int> errors(pool::chunk_count(size, FILE_PIECE), 0);
    std::atomic<bool> short_read{false};
    pool::for_each_chunk(size, FILE_PIECE, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        while (lo < hi) {
            const ssize_t got = ::pread(fd, out.data() + lo, hi - lo, static_cast<off_t>(lo));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) errors[c] = errno;
            if (got <= 0) {
                if (got == 0) short_read = true;
                return;
            }
            lo += static_cast<std::size_t>(got);
        }
    });
    for (const int err : errors)
        if (err != 0) os_error(err);
    char more = 0;
    return !short_read && ::pread(fd, &more, 1, static_cast<off_t>(size)) == 0;
}

void read_stream(int fd, FileBytes& out) {
    std::size_t size = 0;
    out.resize(0);
    for (;;) {
        if (out.text().size() - size < (1 << 16)) out.resize(std::max<std::size_t>(size * 2, 1 << 20));
        const ssize_t got = ::read(fd, out.data() + size, out.text().size() - size);
        if (got < 0) {
            if (errno == EINTR) continue;
            os_error(errno);
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    out.resize(size);
}

bool line_end(char c) { return c == '\n' || c == '\r'; }

// Number of bytes at the start of `s` that form valid UTF-8.
std::size_t valid_utf8_prefix(std::string_view s) {
    std::size_t i = 0;
    const auto* u = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    while (i < n) {
        const unsigned char c = u[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c == 0xE0) len = 3, lo = 0xA0;
        else if (c >= 0xE1 && c <= 0xEC) len = 3;
        else if (c == 0xED) len = 3, hi = 0x9F;
        else if (c >= 0xEE && c <= 0xEF) len = 3;
        else if (c == 0xF0) len = 4, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) len = 4;
        else if (c == 0xF4) len = 4, hi = 0x8F;
        else return i;
        if (i + len > n) return i;
        if (u[i + 1] < lo || u[i + 1] > hi) return i;
        for (std::size_t k = 2; k < len; ++k)
            if (u[i + k] < 0x80 || u[i + k] > 0xBF) return i;
        i += len;
    }
    return n;
}

// Quotes in [from, to), eight bytes at a time: a byte equal to the quote
// becomes zero after the xor, and each zero byte sets its top bit below.
std::size_t count_quotes(const char* from, const char* to) {
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    std::size_t n = 0;
    for (; to - from >= 8; from += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, from, 8);
        w ^= ONES * '"';
        const std::uint64_t zero = ~(((w & LOW7) + LOW7) | w | LOW7);
        n += static_cast<std::size_t>(((zero >> 7) * ONES) >> 56);  // the sum of the eight 0-or-1 bytes
    }
    for (; from < to; ++from) n += *from == '"';
    return n;
}

// The bytes that end an unquoted run: comma, line feed, carriage return.
constexpr std::array<bool, 256> RUN_STOPS = [] {
    std::array<bool, 256> t{};
    t[','] = t['\n'] = t['\r'] = true;
    return t;
}();

// The first bad record of a piece: what the message needs, counted from the
// piece's start.
struct Fault {
    bool utf8 = false;
    std::size_t record = 0;  // records of the piece before it
    std::size_t line = 0;    // line ends of the piece before it
    std::size_t byte = 0;    // offset in the text
    std::size_t count = 0;   // fields found, or the bad field's index
    std::size_t valid = 0;   // valid bytes at the start of the bad field
};

// The records of [start, limit) of the text, read in one run; a record that
// starts before `limit` is read to its end, wherever that is.
struct Piece {
    std::vector<std::vector<std::string_view>> columns;
    generic::TextArena unescaped;  // fields whose text is not one run of the text
    std::size_t records = 0;
    std::size_t lines = 0;
    std::size_t end = 0;
    bool faulty = false;
    Fault fault;
};

class RecordReader {
public:
    RecordReader(std::string_view text, std::size_t pos) : s_(text), pos_(pos) {}

    std::size_t pos() const { return pos_; }
    std::size_t lines() const { return lines_; }

    // Skips blank lines up to `limit`; false when no record starts before it.
    bool next_record(std::size_t limit) {
        while (pos_ < limit && line_end(s_[pos_])) end_line();
        return pos_ < limit;
    }

    // Reads the fields of the record at pos() into columns[0], columns[1],
    // ... (fields past the last column are counted only); texts that are no
    // single run of the text go to `arena`. The number of fields.
    std::size_t read(std::vector<std::string_view>* columns, std::size_t width, generic::TextArena& arena) {
        return read_with(arena, [&](std::size_t f, std::string_view field) {
            if (f < width) columns[f].push_back(field);
        });
    }
    // The same, every field into one list.
    void read(std::vector<std::string_view>& fields, generic::TextArena& arena) {
        read_with(arena, [&](std::size_t, std::string_view field) { fields.push_back(field); });
    }

    // Whether a byte read since the last call was not ASCII.
    bool take_high() { return (std::exchange(high_, 0) & 0x80) != 0; }

private:
    template <class Put>
    std::size_t read_with(generic::TextArena& arena, Put put) {
        std::size_t count = 0;
        for (;;) {
            put(count++, read_field(arena));
            if (pos_ < s_.size() && s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size()) end_line();
            return count;
        }
    }

    void end_line() {
        if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++lines_;
    }

    // The end of the unquoted run from `p`: the next comma or line end.
    // Eight bytes at a time while none of them stops the run: the lowest
    // byte of a word that equals a stop byte is found exactly. The high bits
    // gathered may include bytes past the run (of later fields): they only
    // ask for a closer look at the record's fields.
    std::size_t run_end(std::size_t p) {
        constexpr std::uint64_t ONES = 0x0101010101010101ULL;
        constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
        const auto zero_byte = [](std::uint64_t x) { return (x - ONES) & ~x & HIGHS; };
        std::uint64_t high = 0;
        while (p + 8 <= s_.size()) {
            std::uint64_t w = 0;
            std::memcpy(&w, s_.data() + p, 8);
            high |= w;
            const std::uint64_t stop = zero_byte(w ^ (ONES * ',')) | zero_byte(w ^ (ONES * '\n')) |
                                       zero_byte(w ^ (ONES * '\r'));
            if (stop != 0) {
                p += static_cast<std::size_t>(__builtin_ctzll(stop)) / 8;
                high_ |= static_cast<unsigned char>((high & HIGHS) != 0 ? 0x80 : 0);
                return p;
            }
            p += 8;
        }
        high_ |= static_cast<unsigned char>((high & HIGHS) != 0 ? 0x80 : 0);
        while (p < s_.size() && !RUN_STOPS[static_cast<unsigned char>(s_[p])]) high_ |= static_cast<unsigned char>(s_[p++]);
        return p;
    }

    void count_lines(std::size_t from, std::size_t to) {
        unsigned char high = 0;
        for (std::size_t i = from; i < to; ++i) {
            const char c = s_[i];
            high |= static_cast<unsigned char>(c);
            if (c == '\n' || (c == '\r' && !(i + 1 < s_.size() && s_[i + 1] == '\n'))) ++lines_;
        }
        high_ |= high;
    }

    std::string_view read_field(generic::TextArena& arena) {
        if (pos_ >= s_.size() || s_[pos_] != '"') {
            const std::size_t end = run_end(pos_);
            const std::string_view field = s_.substr(pos_, end - pos_);
            pos_ = end;
            return field;
        }
        // Quoted: up to the closing quote, a doubled quote standing for one;
        // an unclosed quote runs to the end of the text.
        std::size_t from = ++pos_;
        bool one_run = true;
        for (;;) {
            const void* hit = std::memchr(s_.data() + pos_, '"', s_.size() - pos_);
            const std::size_t stop =
                hit == nullptr ? s_.size() : static_cast<std::size_t>(static_cast<const char*>(hit) - s_.data());
            count_lines(pos_, stop);
            if (stop + 1 < s_.size() && s_[stop + 1] == '"') {
                if (one_run) scratch_.assign(s_.data() + from, stop + 1 - from);
                else scratch_.append(s_.data() + pos_, stop + 1 - pos_);
                one_run = false;
                pos_ = stop + 2;
                continue;
            }
            if (!one_run) scratch_.append(s_.data() + pos_, stop - pos_);
            const std::size_t content_end = stop;
            pos_ = std::min(stop + 1, s_.size());
            const std::size_t tail = run_end(pos_);
            if (one_run && tail == pos_) return s_.substr(from, content_end - from);
            if (one_run) scratch_.assign(s_.data() + from, content_end - from);
            scratch_.append(s_.data() + pos_, tail - pos_);
            pos_ = tail;
            return arena.add(scratch_);
        }
    }

    std::string_view s_;
    std::size_t pos_;
    std::size_t lines_ = 0;
    unsigned char high_ = 0;
    std::string scratch_;
};

// Reads the records of [start, limit) into `out`, checking each against the
// header's width; stops at the first bad record.
void read_piece(std::string_view text, std::size_t start, std::size_t limit, std::size_t width, Piece& out) {
    RecordReader reader(text, start);
    out.columns.assign(width, {});
    const std::size_t guess = (limit - start) / 16 / std::max<std::size_t>(width, 1);
    for (auto& c : out.columns) c.reserve(guess);
    while (reader.next_record(limit)) {
        const std::size_t line = reader.lines();
        const std::size_t byte = reader.pos();
        reader.take_high();
        const std::size_t count = reader.read(out.columns.data(), width, out.unescaped);
        if (count != width) {
            out.faulty = true;
            out.fault = {false, out.records, line, byte, count, 0};
            break;
        }
        if (reader.take_high()) {
            for (std::size_t f = 0; f < width; ++f) {
                const std::string_view field = out.columns[f].back();
                const std::size_t valid = valid_utf8_prefix(field);
                if (valid == field.size()) continue;
                out.faulty = true;
                out.fault = {true, out.records, line, byte, f, valid};
                break;
            }
            if (out.faulty) break;
        }
        ++out.records;
    }
    out.lines = reader.lines();
    out.end = reader.pos();
}

[[noreturn]] void throw_fault(const Fault& f, std::size_t record, std::size_t line, std::size_t width) {
    if (f.utf8)
        throw CsvError("CSV parse error: record " + std::to_string(record) + " (line " + std::to_string(line) +
                       ", field: " + std::to_string(f.count) + ", byte: " + std::to_string(f.byte) +
                       "): invalid utf-8: invalid UTF-8 in field " + std::to_string(f.count) + " near byte index " +
                       std::to_string(f.valid));
    throw CsvError("CSV error: record " + std::to_string(record) + " (line: " + std::to_string(line) +
                   ", byte: " + std::to_string(f.byte) + "): found record with " + std::to_string(f.count) +
                   " fields, but the previous record has " + std::to_string(width) + " fields");
}

// Where each piece of [body, end) starts: at body, then after the first line
// end outside quotes past each cut, the quote state at a cut being the parity
// of the quotes before it.
std::vector<std::size_t> piece_starts(std::string_view text, std::size_t body, std::size_t pieces) {
    const std::size_t n = text.size() - body;
    const std::size_t len = (n + pieces - 1) / pieces;
    std::vector<std::size_t> quotes(pieces, 0);
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        quotes[c] = count_quotes(text.data() + body + lo, text.data() + body + hi);
    });
    std::vector<std::size_t> starts(pieces + 1, text.size());
    starts[0] = body;
    std::vector<bool> quoted(pieces, false);
    for (std::size_t c = 1; c < pieces; ++c) quoted[c] = quoted[c - 1] != (quotes[c - 1] % 2 == 1);
    // Each cut looks within its own piece; a piece without a line end there
    // starts where the next one does.
    constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    pool::for_each_chunk(pieces - 1, 1, [&](std::size_t c, std::size_t, std::size_t) {
        const std::size_t k = c + 1;
        bool inside = quoted[k];
        const std::size_t stop = std::min(body + (k + 1) * len, text.size());
        starts[k] = NONE;
        for (std::size_t i = std::min(body + k * len, text.size()); i < stop; ++i) {
            const char ch = text[i];
            if (ch == '"') {
                inside = !inside;
            } else if (!inside && line_end(ch)) {
                starts[k] = ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
                break;
            }
        }
    });
    for (std::size_t k = pieces - 1; k >= 1; --k)
        if (starts[k] == NONE) starts[k] = starts[k + 1];
    for (std::size_t k = 1; k <= pieces; ++k) starts[k] = std::max(starts[k], starts[k - 1]);
    return starts;
}

}  // namespace

FileBytes::FileBytes(FileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        this->~FileBytes();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

FileBytes::~FileBytes() {
    if (data_ != nullptr) ::munmap(data_, mapped_);
    data_ = nullptr;
    mapped_ = size_ = 0;
}

void FileBytes::resize(std::size_t n) {
    if (n <= mapped_) {
        size_ = n;
        return;
    }
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t want = (n + page - 1) / page * page;
    void* p = data_ == nullptr ? ::mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                               : ::mremap(data_, mapped_, want, MREMAP_MAYMOVE);
    if (p == MAP_FAILED) throw std::bad_alloc();
    // Large pages where the system offers them: far fewer faults to fill.
    ::madvise(p, want, MADV_HUGEPAGE);
    data_ = static_cast<char*>(p);
    mapped_ = want;
    size_ = n;
}

FileBytes read_file(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) throw CsvError("file name contained an unexpected NUL byte");
    const std::string p(path);
    // Opened without waiting for a writer (a FIFO), then read with waits.
    const Fd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) os_error(errno);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) < 0) os_error(errno);
    FileBytes out;
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        read_whole(fd.get(), static_cast<std::size_t>(st.st_size), out))
        return out;
    if (::lseek(fd.get(), 0, SEEK_SET) < 0 && errno != ESPIPE) os_error(errno);
    read_stream(fd.get(), out);
    return out;
}

Records read_records(std::string_view text, const ReadOptions& options) {
    std::size_t pos = 0;
    if (options.skip_bom && text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    Records out;
    // The header: record 0, read alone.
    RecordReader header(text, pos);
    if (!header.next_record(text.size())) return out;
    const std::size_t header_line = header.lines();
    const std::size_t header_byte = header.pos();
    generic::TextArena header_texts;
    std::vector<std::string_view> names;
    header.read(names, header_texts);
    for (std::size_t f = 0; f < names.size(); ++f) {
        const std::size_t valid = valid_utf8_prefix(names[f]);
        if (valid != names[f].size()) throw_fault({true, 0, header_line, header_byte, f, valid}, 0, header_line + 1, 0);
    }
    out.headers.assign(names.begin(), names.end());
    const std::size_t width = names.size();
    const std::size_t body = header.pos();

    const std::size_t workers = pool::worker_count();
    const std::size_t count = options.pieces != 0                                     ? options.pieces
                              : text.size() - body < PARALLEL_TEXT || workers == 1 ? 1
                                                                                   : workers * 2;
    const std::vector<std::size_t> starts =
        count == 1 ? std::vector<std::size_t>{body, text.size()} : piece_starts(text, body, count);
    std::vector<Piece> pieces(count);
    pool::for_each_chunk(count, 1, [&](std::size_t c, std::size_t, std::size_t) {
        read_piece(text, starts[c], starts[c + 1], width, pieces[c]);
    });
    // Pieces in file order: the first bad record is the file's; a piece that
    // read past its end (a quote the parity misjudged) hands the rest of the
    // file to one run from where it stopped.
    std::size_t records = 0;
    std::size_t lines = header.lines();
    for (std::size_t c = 0; c < pieces.size(); ++c) {
        Piece& piece = pieces[c];
        if (piece.faulty) throw_fault(piece.fault, records + piece.fault.record + 1, lines + piece.fault.line + 1, width);
        records += piece.records;
        lines += piece.lines;
        if (c + 1 < pieces.size() && piece.end > starts[c + 1]) {
            Piece rest;
            read_piece(text, piece.end, text.size(), width, rest);
            pieces.resize(c + 1);
            pieces.push_back(std::move(rest));
        }
    }
    out.rows = records;
    out.fields.resize(width);
    pool::for_each_chunk(width, 1, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t f = lo; f < hi; ++f) {
            std::vector<std::string_view>& cells = out.fields[f].cells;
            cells.reserve(records);
            for (Piece& piece : pieces) {
                cells.insert(cells.end(), piece.columns[f].begin(), piece.columns[f].end());
                std::vector<std::string_view>().swap(piece.columns[f]);
            }
            for (const Piece& piece : pieces) {
                const auto& blocks = piece.unescaped.blocks();
                out.fields[f].blocks.insert(out.fields[f].blocks.end(), blocks.begin(), blocks.end());
            }
        }
    });
    return out;
}

}  // namespace tarn::loader
