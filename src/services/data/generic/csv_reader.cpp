#include "services/data/generic/csv_reader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/worker_pool.h"
#include "kit/bits.h"
#include "kit/text.h"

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
// The same for texts without quotes, whose pieces are cut at any line feed.
constexpr std::size_t UNQUOTED_PARALLEL_TEXT = 800'000;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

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

// The line feeds in [p, stop): lines are short, so they are counted 64
// bytes at a time rather than searched one by one. With `odd`, also sets it
// when the bytes hold a quote or a CR (in the same pass); with CR_LF as
// well, a CR only counts when no line feed follows it (a CR at `stop` ends
// the text's last line, as a line feed would).
template <bool CR_LF = false>
std::size_t count_feeds(const char* p, const char* stop, bool* odd = nullptr) {
    std::size_t n = 0;
    bool seen = false;
    bool after_cr = false;  // the byte before was a CR
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i cr = _mm_set1_epi8('\r');
    __m128i others = _mm_setzero_si128();
    std::uint64_t lone = 0;
    for (; stop - p >= 64; p += 64) {
        std::uint64_t bits = 0;
        __m128i crs_here = _mm_setzero_si128();
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            bits |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, feed))))
                    << (16 * i);
            if (odd == nullptr) continue;
            if constexpr (CR_LF) {
                others = _mm_or_si128(others, _mm_cmpeq_epi8(v, quote));
                crs_here = _mm_or_si128(crs_here, _mm_cmpeq_epi8(v, cr));
            } else {
                others = _mm_or_si128(others, _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, cr)));
            }
        }
        n += kit::count_bits(bits);
        if constexpr (!CR_LF) continue;
        // A CR whose next byte (in this block or the next) is no line feed:
        // the CRs' places are only asked for in a block that holds one.
        if (after_cr && (bits & 1) == 0) lone = 1;
        after_cr = false;
        if (_mm_movemask_epi8(crs_here) == 0) continue;
        std::uint64_t crs = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            crs |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr))))
                   << (16 * i);
        }
        lone |= crs & ~(bits >> 1) & ~(std::uint64_t{1} << 63);
        after_cr = (crs >> 63) != 0;
    }
    seen = _mm_movemask_epi8(others) != 0 || lone != 0;
#endif
    for (; p < stop; ++p) {
        n += *p == '\n' ? 1 : 0;
        if constexpr (!CR_LF) {
            seen = seen || *p == '"' || *p == '\r';
            continue;
        }
        seen = seen || *p == '"' || (after_cr && *p != '\n');
        after_cr = *p == '\r';
    }
    if (odd != nullptr && seen) *odd = true;
    return n;
}

// A field's text: a view into the text when it is valid UTF-8, else a new
// block holding the replaced text.
std::string_view field_text(std::string_view raw, Replace replace, std::vector<generic::Block>& blocks) {
    if (kit::is_ascii(raw) || kit::utf8_valid(raw)) return raw;
    auto block = std::make_shared<const std::string>(replace(raw));
    blocks.push_back(block);
    return *block;
}

std::string_view chop_cr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The 64 bytes of `text` from p; nearer its end, a copy of the rest in
// `tail` followed by zeros, which are of no kind a reader looks for.
[[gnu::always_inline]] inline const char* bytes_at(std::string_view text, std::size_t p, char (&tail)[64]) {
    const std::size_t left = text.size() - p;
    if (left >= 64) return text.data() + p;
    std::memset(tail, 0, sizeof tail);
    std::memcpy(tail, text.data() + p, left);
    return tail;
}

// The bytes of one kind among the 64 bytes from a position of the text, one
// bit per byte (the lowest bit the first byte); bytes past the text's end
// are of no kind. Each search asks only for the kinds it needs.
enum Kinds : unsigned { STOPS = 1, ENDS = 2, QUOTES = 4, QUOTES_AND_ENDS = 8, HIGH = 16, FIELD_ENDS = 32 };

struct Block {
    std::uint64_t stops = 0;            // commas and line ends: where an unquoted run ends
    std::uint64_t ends = 0;             // line ends (CR or LF)
    std::uint64_t quotes = 0;           // double quotes
    std::uint64_t quotes_and_ends = 0;  // where the inside of quotes needs a look
    std::uint64_t high = 0;             // bytes above 0x7F
    std::uint64_t field_ends = 0;       // commas and line feeds: where a field of a line ends
};

// Inline: a block handed back through memory is read again before its
// words are all stored, which stalls the reader on every block.
template <unsigned KINDS>
[[gnu::always_inline]] inline Block block_at(std::string_view text, std::size_t p) {
    alignas(16) char tail[64];
    const char* const bytes = bytes_at(text, p, tail);
    Block b;
#if defined(__SSE2__)
    const __m128i v[4] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 32)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 48))};
    // The bits of the 64 bytes that `pick` marks in each 16 of them.
    const auto bits = [&](auto pick) {
        const auto mask = [&](int i) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(pick(v[i])))) << (16 * i);
        };
        return mask(0) | mask(1) | mask(2) | mask(3);
    };
    const auto ends = [](__m128i x) {
        return _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\r')));
    };
    const auto quotes = [](__m128i x) { return _mm_cmpeq_epi8(x, _mm_set1_epi8('"')); };
    if constexpr ((KINDS & STOPS) != 0)
        b.stops = bits([&](__m128i x) { return _mm_or_si128(ends(x), _mm_cmpeq_epi8(x, _mm_set1_epi8(','))); });
    if constexpr ((KINDS & ENDS) != 0) b.ends = bits(ends);
    if constexpr ((KINDS & QUOTES) != 0) b.quotes = bits(quotes);
    if constexpr ((KINDS & QUOTES_AND_ENDS) != 0)
        b.quotes_and_ends = bits([&](__m128i x) { return _mm_or_si128(ends(x), quotes(x)); });
    if constexpr ((KINDS & HIGH) != 0) b.high = bits([](__m128i x) { return x; });
    if constexpr ((KINDS & FIELD_ENDS) != 0)
        b.field_ends = bits([](__m128i x) {
            return _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(',')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\n')));
        });
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        const char c = bytes[i];
        if (c == ',' || line_end(c)) b.stops |= bit;
        if (line_end(c)) b.ends |= bit;
        if (c == '"') b.quotes |= bit;
        if (c == '"' || line_end(c)) b.quotes_and_ends |= bit;
        if (static_cast<unsigned char>(c) >= 0x80) b.high |= bit;
        if (c == ',' || c == '\n') b.field_ends |= bit;
    }
#endif
    return b;
}

// The commas and line feeds of [from, stop), one after the other: their
// places are found 64 bytes at a time as bits, so a field costs a count of
// trailing zeros, not a search of its own. `high` tells whether the bytes
// looked at since it was last cleared (and maybe a few more about them) hold
// one above 0x7F: without one, a field is ASCII and needs no UTF-8 check.
class Stops {
public:
    Stops(const char* from, const char* stop) : block_(from), stop_(stop) { load(); }

    // The next comma or line feed, or stop.
    [[gnu::always_inline]] const char* next() {
        while (bits_ == 0) {
            block_ += 64;
            if (block_ >= stop_) return stop_;
            load();
        }
        const char* const at = block_ + __builtin_ctzll(bits_);
        bits_ &= bits_ - 1;
        return at;
    }
    bool high() const { return high_; }
    // The next field starts: its block's top bits are all it may have.
    void clear_high() { high_ = block_high_; }

private:
    void load() {
        const Block b = block_at<FIELD_ENDS | HIGH>(std::string_view(block_, static_cast<std::size_t>(stop_ - block_)), 0);
        bits_ = b.field_ends;
        block_high_ = b.high != 0;
        high_ = high_ || block_high_;
    }

    const char* block_;  // the 64 bytes whose stops `bits_` holds
    const char* stop_;
    std::uint64_t bits_ = 0;
    bool high_ = false;
    bool block_high_ = false;
};

// Cuts the whole lines of [p, stop) (the file's last line may lack its line
// feed) into fields, at most `max_rows` lines: a comma ends a field, a line
// feed a field and its row (a carriage return before it dropped); no
// quoting, escaping or trimming. put(row, j, text) for each field, the row
// counted from p. Gives up (false) at the first line the record reader reads
// otherwise or rejects: a blank one (a CR before its line feed included),
// one of another width; and, without `replace`, one with a field that is no
// valid UTF-8 (with it, such a field reads as `replace` gives it); `quit`
// set by another piece gives up too. A CR the text must not hold but before
// a line feed.
template <class Put>
bool cut_lines(const char* p, const char* stop, std::size_t width, std::size_t max_rows, Replace replace,
               std::vector<generic::Block>& blocks, const std::atomic<bool>* quit, Put&& put) {
    std::size_t row = 0;
    std::size_t j = 0;
    Stops stops(p, stop);
    while (row < max_rows && (p < stop || j > 0)) {
        stops.clear_high();
        const char* end = stops.next();
        const bool high = stops.high();
        const bool line_done = end == stop || *end == '\n';
        if (j < width) {
            const char* text_end = line_done && end > p && end[-1] == '\r' ? end - 1 : end;
            const std::string_view raw(p, static_cast<std::size_t>(text_end - p));
            if (!high) {
                put(row, j, raw);
            } else if (replace != nullptr) {
                put(row, j, field_text(raw, replace, blocks));
            } else {
                if (valid_utf8_prefix(raw) != raw.size()) return false;
                put(row, j, raw);
            }
        }
        ++j;
        if (line_done) {
            const bool blank = j == 1 && (end == p || (end == p + 1 && *p == '\r'));
            if (blank || j != width || quit->load(std::memory_order_relaxed)) return false;
        }
        p = end + (end == stop ? 0 : 1);
        if (!line_done) continue;
        ++row;
        j = 0;
        if (end == stop) break;
    }
    return true;
}


// The bits of the first `n` bytes (n up to 64).
std::uint64_t first_bits(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

#if defined(__x86_64__)
// Whether the scans may use the wide instructions: 32 bytes a compare, a
// carry-less product for the running parity of the quotes, a count of bits.
const bool WIDE = [] {
    __builtin_cpu_init();  // the features are read here: this may run before the constructor that reads them
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("pclmul");
}();

// The top bits of the bytes of two vectors, the first the lowest 32.
__attribute__((target("avx2"))) inline std::uint64_t bits(__m256i low, __m256i high) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(low))) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
}

// The quotes and line ends (CR or LF) of the 64 bytes at `bytes` as bits,
// with ALL their commas and bytes above 0x7F too.
struct WideBlock {
    std::uint64_t quotes = 0;
    std::uint64_t ends = 0;
    std::uint64_t commas = 0;
    std::uint64_t high = 0;
};
template <bool ALL>
__attribute__((target("avx2"))) inline WideBlock wide_block(const char* bytes) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i feed = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    WideBlock out;
    out.quotes = bits(_mm256_cmpeq_epi8(a, quote), _mm256_cmpeq_epi8(b, quote));
    out.ends = bits(_mm256_or_si256(_mm256_cmpeq_epi8(a, feed), _mm256_cmpeq_epi8(a, cr)),
                    _mm256_or_si256(_mm256_cmpeq_epi8(b, feed), _mm256_cmpeq_epi8(b, cr)));
    if constexpr (ALL) {
        const __m256i comma = _mm256_set1_epi8(',');
        out.commas = bits(_mm256_cmpeq_epi8(a, comma), _mm256_cmpeq_epi8(b, comma));
        out.high = bits(a, b);
    }
    return out;
}

// The running parity of the bits of `x` (below), as one carry-less product
// by all ones.
__attribute__((target("pclmul"))) inline std::uint64_t running_parity_wide(std::uint64_t x) {
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_clmulepi64_si128(
        _mm_cvtsi64_si128(static_cast<long long>(x)), _mm_set1_epi8(static_cast<char>(0xFF)), 0)));
}
#endif

// The running parity of the bits of `x` (bit i the parity of bits 0 to i).
inline std::uint64_t running_parity(std::uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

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

    // Reads the fields of the record at pos() into fields[0], fields[1], ...
    // (fields past the width are counted only); texts that are no single run
    // of the text go to `arena`. The number of fields.
    std::size_t read(std::string_view* fields, std::size_t width, generic::TextArena& arena) {
        return read_with(arena, [&](std::size_t f, std::string_view field) {
            if (f < width) fields[f] = field;
        });
    }
    // The same, every field into one list.
    void read(std::vector<std::string_view>& fields, generic::TextArena& arena) {
        read_with(arena, [&](std::size_t, std::string_view field) { fields.push_back(field); });
    }

    // Whether a byte read since the last call was not ASCII.
    bool take_high() { return (std::exchange(high_, 0) & 0x80) != 0; }

    // A record read elsewhere, which ends before `next` (with a line end, or
    // at the text's end).
    void skip_to(std::size_t next, bool line_ended) {
        pos_ = next;
        if (line_ended) ++lines_;
    }

    // Reads the record at pos(), calling put(f, text) for its field f as it
    // is cut (texts that are no single run of the text go to `arena`). The
    // number of fields.
    template <class Put>
    std::size_t read_with(generic::TextArena& arena, Put&& put) {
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

private:
    void end_line() {
        if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++lines_;
    }

    // The first byte in [p, limit) that `pick` marks in its block, or limit.
    // The high bits gathered may include bytes past it (of later fields):
    // they only ask for a closer look at the record's fields.
    template <class Pick>
    [[gnu::always_inline]] std::size_t find(std::size_t p, std::size_t limit, Pick pick) {
        while (p < limit) {
            if (p < at_ || p - at_ >= 64) {
                block_ = block_at<STOPS | QUOTES_AND_ENDS | HIGH>(s_, p);
                at_ = p;
            }
            const auto skip = static_cast<unsigned>(p - at_);
            if ((block_.high >> skip) != 0) high_ = 0x80;
            const std::uint64_t hit = pick(block_) >> skip;
            if (hit != 0) return std::min(limit, p + static_cast<std::size_t>(__builtin_ctzll(hit)));
            p = at_ + 64;
        }
        return limit;
    }

    // The end of the unquoted run from `p`: the next comma or line end.
    std::size_t run_end(std::size_t p) {
        return find(p, s_.size(), [](const Block& b) { return b.stops; });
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

    [[gnu::always_inline]] std::string_view read_field(generic::TextArena& arena) {
        if (pos_ < s_.size() && s_[pos_] == '"') {
            // Most quoted fields close without a line break, a doubled quote
            // or text after the closing quote: one run of the text.
            const std::size_t from = pos_ + 1;
            const std::size_t stop = find(from, s_.size(), [](const Block& b) { return b.quotes_and_ends; });
            const std::size_t after = stop + 1;
            if (stop < s_.size() && s_[stop] == '"' &&
                (after == s_.size() || s_[after] == ',' || line_end(s_[after]))) {
                pos_ = after;
                return s_.substr(from, stop - from);
            }
            return read_quoted(arena);
        }
        const std::size_t end = run_end(pos_);
        const std::string_view field = s_.substr(pos_, end - pos_);
        pos_ = end;
        return field;
    }

    // A quoted field: up to the closing quote, a doubled quote standing for
    // one; an unclosed quote runs to the end of the text.
    [[gnu::noinline]] std::string_view read_quoted(generic::TextArena& arena) {
        std::size_t from = ++pos_;
        bool one_run = true;
        for (;;) {
            std::size_t stop = find(pos_, s_.size(), [](const Block& b) { return b.quotes_and_ends; });
            if (stop < s_.size() && s_[stop] != '"') {
                // Line breaks inside the quotes: counted one by one.
                const auto* quote = static_cast<const char*>(std::memchr(s_.data() + stop, '"', s_.size() - stop));
                stop = quote == nullptr ? s_.size() : static_cast<std::size_t>(quote - s_.data());
                count_lines(pos_, stop);
            }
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
            const bool stops = pos_ == s_.size() || s_[pos_] == ',' || line_end(s_[pos_]);
            const std::size_t tail = stops ? pos_ : run_end(pos_);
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
    // The bits of the 64 bytes from at_ (none read yet: at_ past every position).
    std::size_t at_ = static_cast<std::size_t>(-1);
    Block block_;
};

// What reading a piece of the text found: records that start in [start,
// limit) (a record that starts before `limit` is read to its end, wherever
// that is), up to the first bad record.
// Records whose every field is simple, read from the bits of 64 bytes at a
// time: a field that holds no quote, or one quoted whole with none inside
// ("a,b" but not "a""b" or "a"b), and no line end inside quotes. Blocks
// follow one another from where a record starts that did not follow the last
// one read; the running parity of the quotes from there tells which commas
// and line ends lie outside quotes: the fields' ends. Every quote of a simple
// record opens a field (it comes after a comma or line end, or at the
// record's start, and leaves the parity odd) or closes one (it comes before
// a comma, a line end or the text's end, and leaves the parity even); a
// record with any other quote, with a line end inside quotes, or of another
// width is left to the record reader.
class SimpleRecords {
public:
    explicit SimpleRecords(std::string_view text) : s_(text) {}

    // The record at `pos` (outside quotes, at no line end): its fields'
    // texts into fields[0, width); the position after it into `next`,
    // whether a line end ended it into `ended`, whether a byte above 0x7F
    // lies in it into `high`. False: not simple, or not `width` fields.
    bool read(std::size_t pos, std::size_t width, std::string_view* fields, std::size_t& next, bool& ended,
              bool& high) {
        if (pos != expect_) anchor(pos);
        while (pos - base_ >= 64) advance();
        seps_ &= ~first_bits(pos - base_);  // the LF of a CR LF, for one
        std::size_t from = pos - base_;     // the record's first bit in the block
        bool trouble = false;
        high = false;
        std::size_t count = 0;
        std::size_t start = pos;
        for (;;) {
            while (seps_ == 0 && base_ + 64 < s_.size()) {
                trouble = trouble || (trouble_ >> from) != 0;
                high = high || (high_ >> from) != 0;
                from = 0;
                advance();
            }
            std::size_t end = s_.size();
            if (seps_ != 0) {
                end = base_ + static_cast<std::size_t>(__builtin_ctzll(seps_));
                seps_ &= seps_ - 1;
            } else if (inside_ != 0) {
                return false;  // a quote open at the text's end
            }
            const bool quoted = end > start && s_[start] == '"';
            if (quoted && end - start < 2) return false;
            if (count < width) fields[count] = s_.substr(start + quoted, end - start - 2 * quoted);
            ++count;
            if (end < s_.size() && s_[end] == ',') {
                start = end + 1;
                continue;
            }
            const std::uint64_t upto = first_bits(end - base_);
            trouble = trouble || ((trouble_ & upto) >> from) != 0;
            high = high || ((high_ & upto) >> from) != 0;
            if (trouble || count != width) return false;
            ended = end < s_.size();
            next = !ended ? end : s_[end] == '\r' && end + 1 < s_.size() && s_[end + 1] == '\n' ? end + 2 : end + 1;
            expect_ = next;
            return true;
        }
    }

private:
    void anchor(std::size_t pos) {
        base_ = pos;
        inside_ = 0;
        stop_before_ = 1;  // a record starts here, as after a line end
        load();
    }
    void advance() {
        base_ += 64;
        load();
    }
    // The block at base_: bytes past the text are of no kind.
    void load() {
        alignas(32) char tail[64];
        const char* const bytes = bytes_at(s_, base_, tail);
#if defined(__x86_64__)
        if (WIDE) return load_wide(bytes);
#endif
        const Block b = block_at<STOPS | ENDS | QUOTES | HIGH>(std::string_view(bytes, 64), 0);
        take(b.quotes, running_parity(b.quotes), b.stops, b.ends, b.high);
    }
#if defined(__x86_64__)
    __attribute__((target("avx2,pclmul"))) void load_wide(const char* bytes) {
        const WideBlock b = wide_block<true>(bytes);
        take(b.quotes, running_parity_wide(b.quotes), b.ends | b.commas, b.ends, b.high);
    }
#endif
    // The block's bits, `parity` the running parity of its quotes.
    void take(std::uint64_t quotes, std::uint64_t parity, std::uint64_t stops, std::uint64_t ends,
              std::uint64_t high) {
        const std::uint64_t inside = parity ^ inside_;  // in quotes, or at an opening one
        inside_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(inside) >> 63);
        // A byte after a stop, and one before a stop or the text's end.
        const std::uint64_t after_stop = stops << 1 | stop_before_;
        stop_before_ = stops >> 63;
        const std::size_t left = s_.size() - base_;
        const std::uint64_t next_stop = left <= 64 || line_end(s_[base_ + 64]) || s_[base_ + 64] == ',' ? 1 : 0;
        const std::uint64_t before_stop = (stops | (left < 64 ? std::uint64_t{1} << left : 0)) >> 1 | next_stop << 63;
        const std::uint64_t stray = quotes & ~((inside & after_stop) | (~inside & before_stop));
        seps_ = stops & ~inside;
        trouble_ = stray | (ends & inside);
        high_ = high;
    }

    std::string_view s_;
    std::size_t base_ = 0;           // where the block starts
    std::uint64_t seps_ = 0;         // its commas and line ends outside quotes, not yet taken
    std::uint64_t trouble_ = 0;      // its quotes that neither open nor close a field, and line ends inside quotes
    std::uint64_t high_ = 0;         // its bytes above 0x7F
    std::uint64_t inside_ = 0;       // all ones when its end lies inside quotes
    std::uint64_t stop_before_ = 0;  // whether the byte before it is a comma or line end
    std::size_t expect_ = static_cast<std::size_t>(-1);  // where the record after the last one read starts
};

struct Piece {
    std::size_t start = 0;
    std::size_t records = 0;
    std::size_t lines = 0;
    std::size_t end = 0;
    bool faulty = false;
    bool overflow = false;  // more records start than were counted
    Fault fault;
    generic::TextArena unescaped;  // fields whose text is not one run of the text
};

// Reads the records of [start, limit), checking each against the header's
// width, and types each field at its row. In place, the piece's rows are
// `capacity` rows of the columns: a record past them stops the reading
// (`overflow`). Growing (a single run), the columns grow as the rows come.
void read_piece(std::string_view text, std::size_t limit, std::size_t capacity, bool growing, Replace replace,
                generic::TypedColumns& columns, generic::PieceTyper& typer, Piece& out) {
    RecordReader reader(text, out.start);
    SimpleRecords simple(text);
    const std::size_t width = columns.width();
    const std::size_t first = typer.first_row();
    std::vector<std::string_view> fields(width);  // the record's, for a closer look at its bytes
    std::size_t records = 0;
    while (reader.next_record(limit)) {
        if (records == capacity) {
            if (!growing) {
                out.overflow = true;
                break;
            }
            capacity = std::max<std::size_t>(capacity * 2, 1024);
            columns.size_rows(first + capacity);
            typer.refresh();
        }
        const std::size_t line = reader.lines();
        const std::size_t byte = reader.pos();
        const std::size_t at = first + records;
        std::size_t next = 0;
        bool ended = false;
        bool high = false;
        if (simple.read(byte, width, fields.data(), next, ended, high)) {
            // A simple record: its fields cut at once, typed, and the reader
            // moved past it.
            for (std::size_t f = 0; f < width; ++f) typer.put(f, records, at, fields[f]);
            reader.skip_to(next, ended);
        } else {
            reader.take_high();
            // Each field is typed as it is cut; a bad record ends the piece,
            // and the reading with it, so what it typed is never used.
            const std::size_t count = reader.read_with(out.unescaped, [&](std::size_t f, std::string_view field) {
                if (f >= width) return;
                fields[f] = field;
                typer.put(f, records, at, field);
            });
            if (count != width) {
                out.faulty = true;
                out.fault = {false, records, line, byte, count, 0};
                break;
            }
            high = reader.take_high();
        }
        if (high) {
            // A byte above 0x7F: the record's fields are checked.
            for (std::size_t f = 0; f < width && !out.faulty; ++f) {
                const std::size_t valid = valid_utf8_prefix(fields[f]);
                if (valid == fields[f].size()) continue;
                if (replace != nullptr) {
                    // Its raw text made its column one of texts: the cell
                    // is written again.
                    typer.put(f, records, at, out.unescaped.add(replace(fields[f])));
                } else {
                    out.faulty = true;
                    out.fault = {true, records, line, byte, f, valid};
                }
            }
            if (out.faulty) break;
        }
        ++records;
    }
    out.records = records;
    out.lines = reader.lines();
    out.end = reader.pos();
}

// Cuts the first `rows` records of a piece once more, for the columns that
// want their texts (want[k] rows of column k).
void cut_texts_again(std::string_view text, const Piece& piece, std::size_t first_row,
                     std::span<const std::size_t> want, generic::TypedColumns& columns, generic::TextArena& arena) {
    const std::size_t rows = *std::max_element(want.begin(), want.end());
    RecordReader reader(text, piece.start);
    std::vector<std::string_view> fields(want.size());
    for (std::size_t row = 0; row < rows && reader.next_record(text.size()); ++row) {
        reader.read(fields.data(), fields.size(), arena);
        for (std::size_t k = 0; k < want.size(); ++k)
            if (row < want[k]) columns.put_text(k, first_row + row, fields[k]);
    }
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

// What one pass over a stretch of the text finds: its quotes, and the
// records that start in it after its first byte for either quote state at its
// start (outside quotes, inside), the state judged by the parity of the
// quotes before each line end (as the cuts between pieces are). A quote
// inside an unquoted field misleads the count; reading the piece then finds
// another number of records.
struct Stretch {
    std::size_t quotes = 0;
    std::size_t records[2] = {0, 0};
};

#if defined(__x86_64__)
// The same scan, 64 bytes as two loads of 32, the running parity of the
// quotes a carry-less product by all ones, the bits counted by the
// processor's own instruction.
__attribute__((target("avx2,popcnt,pclmul"))) Stretch scan_stretch_wide(std::string_view text, std::size_t from,
                                                                          std::size_t to) {
    Stretch out;
    std::uint64_t inside = 0;
    std::uint64_t ended[2] = {0, 0};
    for (std::size_t p = from; p < to; p += 64) {
        alignas(32) char tail[64];
        const WideBlock block = wide_block<false>(bytes_at(text, p, tail));
        const std::uint64_t valid = first_bits(to - p);
        const std::uint64_t quotes = block.quotes & valid;
        const std::uint64_t ends = block.ends & valid;
        out.quotes += static_cast<std::size_t>(_mm_popcnt_u64(quotes));
        const std::uint64_t quoted = running_parity_wide(quotes) ^ inside;
        inside = static_cast<std::uint64_t>(static_cast<std::int64_t>(quoted) >> 63);
        const std::uint64_t ends_outside[2] = {ends & ~quoted, ends & quoted};
        for (int s = 0; s < 2; ++s) {
            out.records[s] +=
                static_cast<std::size_t>(_mm_popcnt_u64(~ends & valid & (ends_outside[s] << 1 | ended[s])));
            ended[s] = ends_outside[s] >> 63;
        }
    }
    return out;
}

#endif

Stretch scan_stretch(std::string_view text, std::size_t from, std::size_t to) {
#if defined(__x86_64__)
    if (WIDE) return scan_stretch_wide(text, from, to);
#endif
    Stretch out;
    std::uint64_t inside = 0;         // all ones while inside quotes, starting outside
    std::uint64_t ended[2] = {0, 0};  // the byte before ended a line outside quotes
    for (std::size_t p = from; p < to; p += 64) {
        const Block b = block_at<ENDS | QUOTES>(text, p);
        const std::uint64_t valid = first_bits(to - p);
        // The quote state of every byte: the running parity of the quotes up
        // to it (a prefix xor of their bits); starting inside, its opposite.
        std::uint64_t quoted = b.quotes & valid;
        if (quoted != 0) {
            out.quotes += kit::count_bits(quoted);
            quoted = running_parity(quoted);
        }
        quoted ^= inside;
        inside = static_cast<std::uint64_t>(static_cast<std::int64_t>(quoted) >> 63);
        const std::uint64_t ends = b.ends & valid;
        const std::uint64_t ends_outside[2] = {ends & ~quoted, ends & quoted};
        for (int s = 0; s < 2; ++s) {
            out.records[s] += kit::count_bits(~ends & valid & (ends_outside[s] << 1 | ended[s]));
            ended[s] = ends_outside[s] >> 63;
        }
    }
    return out;
}

struct Cuts {
    std::vector<std::size_t> starts;   // where each piece starts, and the text's end
    std::vector<std::size_t> records;  // the records each piece holds, by the parity
};

// Where each piece of [body, end) starts: at body, then after the first line
// end outside quotes past each cut, the quote state at a cut being the parity
// of the quotes before it; and the records of each piece, counted in the
// same pass as the quotes.
Cuts cut_pieces(std::string_view text, std::size_t body, std::size_t pieces) {
    const std::size_t n = text.size() - body;
    const std::size_t len = (n + pieces - 1) / pieces;
    std::vector<Stretch> stretches(pieces);
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        stretches[c] = scan_stretch(text, body + lo, body + hi);
    });
    const auto cut = [&](std::size_t c) { return std::min(body + c * len, text.size()); };
    std::vector<bool> quoted(pieces, false);
    for (std::size_t c = 1; c < pieces; ++c) quoted[c] = quoted[c - 1] != (stretches[c - 1].quotes % 2 == 1);
    // The records that start before each cut, and whether one starts at it
    // (at body, or after a line end outside quotes: a line end leaves the
    // quote state as it was).
    std::vector<std::size_t> before(pieces + 1, 0);
    std::vector<std::uint8_t> at_cut(pieces, 0);
    for (std::size_t c = 0; c < pieces; ++c) {
        const std::size_t at = cut(c);
        at_cut[c] = at < text.size() && !line_end(text[at]) && (c == 0 || (line_end(text[at - 1]) && !quoted[c]));
        before[c + 1] = before[c] + at_cut[c] + stretches[c].records[quoted[c] ? 1 : 0];
    }
    Cuts out;
    out.starts.assign(pieces + 1, text.size());
    out.starts[0] = body;
    // The records before each start: a start found past cut k has no record
    // start between the cut and it but the one at the cut.
    std::vector<std::size_t> until(pieces + 1, before[pieces]);
    until[0] = 0;
    // Each cut looks within its own piece; a piece without a line end there
    // starts where the next one does.
    constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    pool::for_each_chunk(pieces - 1, 1, [&](std::size_t c, std::size_t, std::size_t) {
        const std::size_t k = c + 1;
        bool inside = quoted[k];
        const std::size_t stop = cut(k + 1);
        out.starts[k] = NONE;
        for (std::size_t i = cut(k); i < stop; ++i) {
            const char ch = text[i];
            if (ch == '"') {
                inside = !inside;
            } else if (!inside && line_end(ch)) {
                out.starts[k] = ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
                until[k] = before[k] + at_cut[k];
                break;
            }
        }
    });
    for (std::size_t k = pieces - 1; k >= 1; --k) {
        if (out.starts[k] != NONE) continue;
        out.starts[k] = out.starts[k + 1];
        until[k] = until[k + 1];
    }
    for (std::size_t k = 1; k <= pieces; ++k) {
        if (out.starts[k] >= out.starts[k - 1]) continue;
        out.starts[k] = out.starts[k - 1];
        until[k] = until[k - 1];
    }
    out.records.resize(pieces);
    for (std::size_t c = 0; c < pieces; ++c) out.records[c] = until[c + 1] - std::min(until[c], until[c + 1]);
    return out;
}

// The mapped files being read. A file that shrinks under its mapping makes
// the pages past its end fault (SIGBUS); the handler puts zeros in their place
// and marks the mapping, whose reader then reads a copy instead. A fault
// elsewhere goes to the handler that was there before.
// A guard's range is published whole: its writer makes `seq` odd, sets both
// ends, then makes it even again, and the handler takes the ends only when
// it read the same even `seq` before and after them, so it never pairs one
// range's start with another's end.
struct Guard {
    std::atomic<bool> taken{false};
    std::atomic<std::uint64_t> seq{0};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> shrank{false};
};

void publish(Guard& g, std::uintptr_t begin, std::uintptr_t end) {
    g.seq.fetch_add(1, std::memory_order_acq_rel);  // odd: being written
    g.begin.store(begin, std::memory_order_release);
    g.end.store(end, std::memory_order_release);
    g.seq.fetch_add(1, std::memory_order_acq_rel);  // even: whole
}

// The range of a guard as one value; false while it is being written.
bool range_of(const Guard& g, std::uintptr_t& begin, std::uintptr_t& end) {
    const std::uint64_t before = g.seq.load(std::memory_order_acquire);
    if (before % 2 != 0) return false;
    begin = g.begin.load(std::memory_order_acquire);
    end = g.end.load(std::memory_order_acquire);
    return g.seq.load(std::memory_order_acquire) == before;
}
constexpr int GUARDS = 64;
Guard guards[GUARDS];
std::uintptr_t guard_page = 4096;
struct sigaction bus_before {};

void on_bus(int sig, siginfo_t* info, void* context) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (info->si_code > 0) {
        for (Guard& g : guards) {
            std::uintptr_t begin = 0, end = 0;
            if (!range_of(g, begin, end) || at < begin || at >= end) continue;
            const std::uintptr_t page = at & ~(guard_page - 1);
            if (::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                       -1, 0) == MAP_FAILED)
                break;
            g.shrank.store(true, std::memory_order_release);
            return;
        }
    }
    if ((bus_before.sa_flags & SA_SIGINFO) != 0) {
        bus_before.sa_sigaction(sig, info, context);
    } else if (bus_before.sa_handler != SIG_DFL && bus_before.sa_handler != SIG_IGN) {
        bus_before.sa_handler(sig);
    } else {
        // The system's own answer: the fault comes again without a handler.
        ::signal(sig, SIG_DFL);
        if (info->si_code <= 0) ::raise(sig);
    }
}

// A free guard for [begin, begin + size), or -1 when all are taken (or the
// handler could not be set).
int take_guard(const char* begin, std::size_t size) {
    static const bool installed = [] {
        guard_page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction on {};
        on.sa_sigaction = &on_bus;
        on.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&on.sa_mask);
        return ::sigaction(SIGBUS, &on, &bus_before) == 0;
    }();
    if (!installed) return -1;
    for (int k = 0; k < GUARDS; ++k) {
        Guard& g = guards[k];
        if (g.taken.exchange(true, std::memory_order_acq_rel)) continue;
        g.shrank.store(false, std::memory_order_relaxed);
        publish(g, reinterpret_cast<std::uintptr_t>(begin), reinterpret_cast<std::uintptr_t>(begin) + size);
        return k;
    }
    return -1;
}

void give_guard(int k) {
    Guard& g = guards[k];
    publish(g, 0, 0);
    g.taken.store(false, std::memory_order_release);
}

// The size and the times of change of an open file; all zero when it cannot
// be asked.
void stamp_of(int fd, std::int64_t (&out)[3]) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out[0] = out[1] = out[2] = -1;
        return;
    }
    out[0] = static_cast<std::int64_t>(st.st_size);
    out[1] = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    out[2] = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
}

}  // namespace

FileBytes::FileBytes(FileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)),
      guard_(std::exchange(other.guard_, -1)),
      fd_(std::exchange(other.fd_, -1)) {
    std::copy(std::begin(other.stamp_), std::end(other.stamp_), std::begin(stamp_));
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        this->~FileBytes();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
        guard_ = std::exchange(other.guard_, -1);
        fd_ = std::exchange(other.fd_, -1);
        std::copy(std::begin(other.stamp_), std::end(other.stamp_), std::begin(stamp_));
    }
    return *this;
}

FileBytes::~FileBytes() {
    // The guard first: once the pages are unmapped, another mapping may take
    // their place, whose faults are not ours to mend.
    if (guard_ >= 0) give_guard(guard_);
    if (data_ != nullptr) ::munmap(data_, mapped_);
    if (fd_ >= 0) ::close(fd_);
    data_ = nullptr;
    mapped_ = size_ = 0;
    guard_ = fd_ = -1;
}

bool FileBytes::changed() const {
    if (guard_ < 0) return false;
    if (guards[guard_].shrank.load(std::memory_order_acquire)) return true;
    std::int64_t now[3];
    stamp_of(fd_, now);
    return !std::equal(std::begin(now), std::end(now), std::begin(stamp_));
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

namespace {

// Opened without waiting for a writer (a FIFO), then read with waits.
int open_to_read(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) throw CsvError("file name contained an unexpected NUL byte");
    const std::string p(path);
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) os_error(errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int err = errno;
        ::close(fd);
        os_error(err);
    }
    return fd;
}

FileBytes copy_of(int fd) {
    FileBytes out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        read_whole(fd, static_cast<std::size_t>(st.st_size), out))
        return out;
    if (::lseek(fd, 0, SEEK_SET) < 0 && errno != ESPIPE) os_error(errno);
    read_stream(fd, out);
    return out;
}

}  // namespace

FileBytes read_file(std::string_view path) {
    const Fd fd(open_to_read(path));
    return copy_of(fd.get());
}

FileBytes map_file(std::string_view path) {
    Fd fd(open_to_read(path));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return copy_of(fd.get());
    const auto size = static_cast<std::size_t>(st.st_size);
    void* const at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (at == MAP_FAILED) return copy_of(fd.get());
    const int guard = take_guard(static_cast<const char*>(at), size);
    if (guard < 0) {
        ::munmap(at, size);
        return copy_of(fd.get());
    }
    FileBytes out;
    out.data_ = static_cast<char*>(at);
    out.size_ = out.mapped_ = size;
    out.guard_ = guard;
    out.fd_ = fd.release();
    // Taken after the mapping: a change from the mapping on is seen.
    stamp_of(out.fd_, out.stamp_);
    if (out.stamp_[0] != st.st_size) out.stamp_[0] = -1;
    // The file is read in pieces at once from its start: its pages are asked
    // for in advance and entered in pieces on the workers, rather than
    // faulted in one by one as they are read (a failure leaves them to the
    // faults).
    ::madvise(at, size, MADV_WILLNEED);
#if defined(MADV_POPULATE_READ)
    pool::for_each_chunk(size, FILE_PIECE, [&](std::size_t, std::size_t lo, std::size_t hi) {
        ::madvise(out.data_ + lo, hi - lo, MADV_POPULATE_READ);
    });
#endif
    return out;
}

std::vector<std::size_t> rightmost_field_of(std::span<const std::string> headers) {
    std::unordered_map<std::string_view, std::size_t> last;
    for (std::size_t k = 0; k < headers.size(); ++k) last[headers[k]] = k;
    std::vector<std::size_t> out(headers.size());
    for (std::size_t k = 0; k < headers.size(); ++k) out[k] = last[headers[k]];
    return out;
}

bool holds_any(std::string_view text, char a, char b) {
    std::atomic<bool> found{false};
    pool::for_each_chunk(text.size(), FILE_PIECE, [&](std::size_t, std::size_t lo, std::size_t hi) {
        if (found.load(std::memory_order_relaxed)) return;
        const char* p = text.data() + lo;
        const char* const stop = text.data() + hi;
        if (a == b) {
            if (std::memchr(p, a, hi - lo) != nullptr) found = true;
            return;
        }
#if defined(__SSE2__)
        const __m128i va = _mm_set1_epi8(a);
        const __m128i vb = _mm_set1_epi8(b);
        for (; stop - p >= 64; p += 64) {
            __m128i hit = _mm_setzero_si128();
            for (int i = 0; i < 4; ++i) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
                hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
            }
            if (_mm_movemask_epi8(hit) != 0) {
                found = true;
                return;
            }
        }
#endif
        for (; p < stop; ++p) {
            if (*p == a || *p == b) {
                found = true;
                return;
            }
        }
    });
    return found;
}

std::optional<TypedRecords> read_unquoted(std::string_view text, const UnquotedOptions& options) {
    const Replace replace = options.replace_invalid;
    const bool strict = replace == nullptr;
    if (options.skip_bom && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Line feeds at the end make no rows; without anything else there is no
    // header either.
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n') --end;
    TypedRecords out;
    if (end == 0) return std::nullopt;
    const std::string_view content = text.substr(0, end);

    const std::size_t header_end = std::min(content.find('\n'), content.size());
    // A blank first line is skipped by the record reader: it is left to it,
    // as a strict reading leaves a text without data records or whose header
    // is no valid UTF-8.
    if (header_end == 0 || (strict && header_end == content.size())) return std::nullopt;
    std::vector<generic::Block> header_blocks;
    // A quote or CR anywhere is the record reader's (but the CR of a CR LF
    // when those are taken): the header is looked at here, the rows while
    // their lines are counted.
    const std::string_view header_line = content.substr(0, header_end);
    const std::size_t stray = header_line.find_first_of("\"\r");
    if (stray != std::string_view::npos && !(options.cr_lf && stray + 1 == header_end && header_line[stray] == '\r'))
        return std::nullopt;
    std::string_view header = chop_cr(header_line);
    if (header.empty()) return std::nullopt;
    if (strict && valid_utf8_prefix(header) != header.size()) return std::nullopt;
    for (;;) {
        const std::size_t comma = header.find(',');
        const std::string_view name = header.substr(0, comma);
        out.headers.emplace_back(strict ? name : field_text(name, replace, header_blocks));
        if (comma == std::string_view::npos) break;
        header.remove_prefix(comma + 1);
    }
    const std::size_t width = out.headers.size();
    std::vector<std::uint8_t> used(width);
    const std::vector<std::size_t> rightmost = rightmost_field_of(out.headers);
    for (std::size_t j = 0; j < width; ++j) used[j] = rightmost[j] == j;
    generic::TypedColumns columns(options.typing, std::move(used));
    if (header_end == content.size()) {
        columns.decide({});
        out.columns = columns.finish({}, {}, {});
        return out;
    }

    // The rows: every line after the header, the last one ending the content.
    // Pieces of whole lines are first counted, then cut into fields and typed,
    // each piece writing its rows' cells in place.
    const std::string_view rows = content.substr(header_end + 1);
    const std::size_t workers = pool::worker_count();
    const std::size_t want = rows.size() < UNQUOTED_PARALLEL_TEXT ? 1 : workers * 4;
    std::vector<std::size_t> cuts{0};
    for (std::size_t k = 1; k < want; ++k) {
        const std::size_t at = std::max(cuts.back(), rows.size() / want * k);
        const std::size_t nl = rows.find('\n', at);
        if (nl == std::string_view::npos) break;
        if (nl + 1 > cuts.back()) cuts.push_back(nl + 1);
    }
    cuts.push_back(rows.size());
    const std::size_t pieces = cuts.size() - 1;
    const char* const base = rows.data();
    // Rows of piece c start at first_row[c]; every piece but the last ends
    // with its line feed.
    std::vector<std::size_t> first_row(pieces + 1, 0);
    std::vector<std::uint8_t> odd(pieces, 0);
    pool::for_each_chunk(pieces, 1, [&](std::size_t c, std::size_t, std::size_t) {
        bool seen = false;
        const auto count = options.cr_lf ? &count_feeds<true> : &count_feeds<false>;
        first_row[c + 1] = (c + 1 == pieces ? 1 : 0) + count(base + cuts[c], base + cuts[c + 1], &seen);
        odd[c] = seen ? 1 : 0;
    });
    if (std::find(odd.begin(), odd.end(), 1) != odd.end()) return std::nullopt;
    for (std::size_t c = 0; c < pieces; ++c) first_row[c + 1] += first_row[c];
    const std::size_t n_rows = first_row[pieces];
    out.rows = n_rows;
    columns.size_rows(n_rows);
    std::atomic<bool> quit{false};
    {
        // The first line tells which buffers the columns most likely want.
        std::vector<std::string_view> first(width);
        std::vector<generic::Block> scratch;
        cut_lines(base, base + cuts[1], width, 1, replace, scratch, &quit,
                  [&](std::size_t, std::size_t j, std::string_view text) { first[j] = text; });
        columns.prepare(first);
    }
    std::vector<generic::PieceTyper> typers;
    for (std::size_t c = 0; c < pieces; ++c) typers.emplace_back(columns, first_row[c], text);
    std::vector<std::vector<generic::Block>> piece_blocks(pieces);
    pool::for_each_chunk(pieces, 1, [&](std::size_t c, std::size_t, std::size_t) {
        generic::PieceTyper& typer = typers[c];
        const std::size_t first = first_row[c];
        if (!cut_lines(base + cuts[c], base + cuts[c + 1], width, static_cast<std::size_t>(-1), replace,
                       piece_blocks[c], &quit,
                       [&](std::size_t row, std::size_t j, std::string_view text) { typer.put(j, row, first + row, text); }))
            quit = true;
    });
    if (quit.load()) return std::nullopt;
    // The texts of the rows typed before their column turned out texts.
    columns.decide(typers);
    std::vector<std::size_t> piece_rows(pieces);
    for (std::size_t c = 0; c < pieces; ++c) piece_rows[c] = first_row[c + 1] - first_row[c];
    std::vector<std::vector<generic::Block>> again_blocks(pieces);
    pool::for_each_chunk(pieces, 1, [&](std::size_t c, std::size_t, std::size_t) {
        const std::vector<std::size_t> want_texts = columns.texts_wanted(typers[c], piece_rows[c]);
        if (want_texts.empty()) return;
        const std::size_t lines = *std::max_element(want_texts.begin(), want_texts.end());
        cut_lines(base + cuts[c], base + cuts[c + 1], width, lines, replace, again_blocks[c], &quit,
                  [&](std::size_t row, std::size_t j, std::string_view text) {
                      if (row < want_texts[j]) columns.put_text(j, first_row[c] + row, text);
                  });
    });
    std::vector<generic::Block> blocks;
    for (const auto& list : {&piece_blocks, &again_blocks})
        for (const auto& piece : *list) blocks.insert(blocks.end(), piece.begin(), piece.end());
    out.columns = columns.finish(typers, piece_rows, blocks);
    return out;
}

TypedRecords read_typed(std::string_view text, const ReadOptions& options) {
    std::size_t pos = 0;
    if (options.skip_bom && text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    TypedRecords out;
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
        if (valid == names[f].size()) continue;
        if (options.replace_invalid == nullptr)
            throw_fault({true, 0, header_line, header_byte, f, valid}, 0, header_line + 1, 0);
        names[f] = header_texts.add(options.replace_invalid(names[f]));
    }
    out.headers.assign(names.begin(), names.end());
    const std::size_t width = names.size();
    const std::size_t body = header.pos();

    std::vector<std::uint8_t> used(width, 1);
    if (options.rightmost_of_each_name) {
        const std::vector<std::size_t> field = rightmost_field_of(out.headers);
        for (std::size_t k = 0; k < width; ++k) used[k] = field[k] == k;
    }
    generic::TypedColumns columns(options.typing, std::move(used));
    const std::size_t workers = pool::worker_count();
    // Pieces of a few megabytes, two a worker at least: a worker that the
    // system holds back while it reads one leaves the others little to wait
    // for at the end.
    const std::size_t count = options.pieces != 0                                     ? options.pieces
                              : text.size() - body < PARALLEL_TEXT || workers == 1 ? 1
                                : std::max(workers * 2, (text.size() - body) / FILE_PIECE);
    std::vector<Piece> pieces;
    std::vector<generic::PieceTyper> typers;
    std::vector<std::size_t> first_row{0};
    std::size_t lines = header.lines();  // line ends before the records read so far
    // Pieces in file order: the first bad record is the file's. A piece that
    // found another number of records than counted, or read past its end (a
    // quote the parity misjudged), hands the rest of the file to one run from
    // its start, which grows the columns as its rows come.
    std::size_t run_from = body;
    if (count > 1) {
        const Cuts cuts = cut_pieces(text, body, count);
        const std::vector<std::size_t>& starts = cuts.starts;
        const std::vector<std::size_t>& counted = cuts.records;
        for (std::size_t c = 0; c < count; ++c) first_row.push_back(first_row.back() + counted[c]);
        columns.size_rows(first_row.back());
        // The first record tells which buffers the columns most likely want.
        std::vector<std::string_view> fields(width);
        generic::TextArena scratch;
        RecordReader first(text, body);
        if (first.next_record(text.size()) && first.read(fields.data(), width, scratch) == width)
            columns.prepare(fields);
        pieces.resize(count);
        for (std::size_t c = 0; c < count; ++c) {
            pieces[c].start = starts[c];
            typers.emplace_back(columns, first_row[c], text);
        }
        pool::for_each_chunk(count, 1, [&](std::size_t c, std::size_t, std::size_t) {
            read_piece(text, starts[c + 1], counted[c], false, options.replace_invalid, columns, typers[c], pieces[c]);
        });
        std::size_t good = 0;
        for (; good < count; ++good) {
            const Piece& piece = pieces[good];
            if (piece.faulty)
                throw_fault(piece.fault, first_row[good] + piece.fault.record + 1, lines + piece.fault.line + 1, width);
            if (piece.overflow || piece.records != counted[good] || piece.end != starts[good + 1]) break;
            lines += piece.lines;
        }
        run_from = good < count ? starts[good] : text.size();
        pieces.resize(good);
        typers.erase(typers.begin() + static_cast<std::ptrdiff_t>(good), typers.end());
        first_row.resize(good + 1);
    }
    if (pieces.empty() || run_from < text.size()) {
        // One run from `run_from` to the end, the columns growing with it,
        // from a first guess: the bytes left over the length of a record.
        const std::size_t first = first_row.back();
        Piece& run = pieces.emplace_back();
        run.start = run_from;
        RecordReader probe(text, run_from);
        std::vector<std::string_view> fields(width);
        generic::TextArena scratch;
        std::size_t record_bytes = width;
        if (probe.next_record(text.size())) {
            const std::size_t at = probe.pos();
            probe.read(fields.data(), width, scratch);
            record_bytes = std::max(record_bytes, probe.pos() - at);
        }
        const std::size_t guess = (text.size() - run_from) / record_bytes + 16;
        columns.size_rows(first + guess);
        typers.emplace_back(columns, first, text);
        read_piece(text, text.size(), guess, true, options.replace_invalid, columns, typers.back(), run);
        if (run.faulty) throw_fault(run.fault, first + run.fault.record + 1, lines + run.fault.line + 1, width);
        first_row.push_back(first + run.records);
        columns.size_rows(first_row.back());
    }
    out.rows = first_row.back();

    // The texts of the rows typed before their column turned out texts.
    columns.decide(typers);
    std::vector<std::size_t> piece_rows(pieces.size());
    for (std::size_t c = 0; c < pieces.size(); ++c) piece_rows[c] = pieces[c].records;
    std::vector<generic::TextArena> again(pieces.size());
    pool::for_each_chunk(pieces.size(), 1, [&](std::size_t c, std::size_t, std::size_t) {
        const std::vector<std::size_t> want = columns.texts_wanted(typers[c], piece_rows[c]);
        if (!want.empty()) cut_texts_again(text, pieces[c], first_row[c], want, columns, again[c]);
    });
    std::vector<generic::Block> blocks;
    const auto keep = [&](const generic::TextArena& arena) {
        blocks.insert(blocks.end(), arena.blocks().begin(), arena.blocks().end());
    };
    for (const Piece& piece : pieces) keep(piece.unescaped);
    for (const generic::TextArena& arena : again) keep(arena);
    out.columns = columns.finish(typers, piece_rows, blocks);
    return out;
}

Records read_records(std::string_view text, const ReadOptions& options) {
    ReadOptions texts = options;
    texts.typing = generic::TypingRule::Texts;
    texts.rightmost_of_each_name = false;
    TypedRecords typed = read_typed(text, texts);
    Records out;
    out.headers = std::move(typed.headers);
    out.rows = typed.rows;
    for (generic::TypedColumn& c : typed.columns) out.fields.push_back(std::move(c.texts));
    return out;
}

}  // namespace tarn::loader
