#include "services/data/generic/loader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "kit/numread.h"

namespace tarn::loader {

namespace {

[[noreturn]] void os_error(int err) {
    throw CsvError(std::string(std::strerror(err)) + " (os error " + std::to_string(err) + ")");
}

std::string read_file(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) throw CsvError("file name contained an unexpected NUL byte");
    const std::string p(path);
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) os_error(errno);
    std::string data;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) data.reserve(static_cast<std::size_t>(info.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            os_error(err);
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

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

// One record read into an arena: its fields back to back in `text` from
// `first_byte`, field k ending at ends[first_end + k].
struct Record {
    std::string* text = nullptr;
    std::vector<std::size_t>* ends = nullptr;
    std::size_t first_byte = 0;
    std::size_t first_end = 0;
    std::size_t line = 1;  // where the record starts, from 1
    std::size_t byte = 0;  // offset of its first byte in the file

    std::size_t size() const { return ends->size() - first_end; }
    std::string_view field(std::size_t k) const {
        const std::size_t start = k == 0 ? first_byte : (*ends)[first_end + k - 1];
        return std::string_view(*text).substr(start, (*ends)[first_end + k] - start);
    }
    std::string_view all() const { return std::string_view(*text).substr(first_byte); }
};

// Walks the text record by record.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }

    // False at the end of the text. Blank lines are skipped.
    bool next(Record& r) {
        for (;;) {
            if (pos_ >= s_.size()) return false;
            const char c = s_[pos_];
            if (c == '\n' || c == '\r') {
                end_line();
                continue;
            }
            break;
        }
        r.first_byte = r.text->size();
        r.first_end = r.ends->size();
        r.line = line_;
        r.byte = pos_;
        for (;;) {
            const bool ended_record = read_field(*r.text);
            r.ends->push_back(r.text->size());
            if (ended_record) return true;
        }
    }

private:
    // Consumes a line end at pos_ (CR, LF or CR LF) and counts the line.
    void end_line() {
        if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }

    // Appends one field's text; true when it ended its record (line end or
    // end of text).
    bool read_field(std::string& out) {
        bool quoted = false;
        const std::size_t start = pos_;  // a quote opens a field only as its first character
        while (pos_ < s_.size()) {
            if (!quoted) {
                // The plain run up to the next delimiter, quote or line end.
                std::size_t run = pos_;
                while (run < s_.size()) {
                    const char c = s_[run];
                    if (c == ',' || c == '\n' || c == '\r' || (c == '"' && run == start)) break;
                    ++run;
                }
                out.append(s_.data() + pos_, run - pos_);
                pos_ = run;
                if (pos_ >= s_.size()) break;
                const char c = s_[pos_];
                if (c == ',') {
                    ++pos_;
                    return false;
                }
                if (c == '\n' || c == '\r') {
                    end_line();
                    return true;
                }
                quoted = true;  // the opening quote
                ++pos_;
                continue;
            }
            const char c = s_[pos_];
            if (c == '"') {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
                    out += '"';
                    pos_ += 2;
                } else {
                    quoted = false;
                    ++pos_;
                }
                continue;
            }
            if (c == '\n' || (c == '\r' && !(pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n'))) ++line_;
            out += c;
            ++pos_;
        }
        return true;  // end of text (an unclosed quote runs to it)
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

void check_utf8(const Record& r, std::size_t index) {
    if (valid_utf8_prefix(r.all()) == r.all().size()) return;
    for (std::size_t f = 0; f < r.size(); ++f) {
        const std::size_t valid = valid_utf8_prefix(r.field(f));
        if (valid == r.field(f).size()) continue;
        throw CsvError("CSV parse error: record " + std::to_string(index) + " (line " + std::to_string(r.line) +
                       ", field: " + std::to_string(f) + ", byte: " + std::to_string(r.byte) +
                       "): invalid utf-8: invalid UTF-8 in field " + std::to_string(f) + " near byte index " +
                       std::to_string(valid));
    }
}

}  // namespace

std::vector<std::size_t> CsvData::field_of_header() const {
    std::unordered_map<std::string_view, std::size_t> last;
    for (std::size_t k = 0; k < headers.size(); ++k) last[headers[k]] = k;
    std::vector<std::size_t> out(headers.size());
    for (std::size_t k = 0; k < headers.size(); ++k) out[k] = last[headers[k]];
    return out;
}

std::vector<std::string> detect_numeric(const CsvData& data, std::vector<std::vector<double>>* numbers) {
    std::vector<std::string> out;
    const std::size_t rows = data.row_count();
    if (rows == 0) return out;
    const std::vector<std::size_t> field = data.field_of_header();
    std::vector<double> values;
    for (std::size_t k = 0; k < data.headers.size(); ++k) {
        values.clear();
        values.reserve(rows);
        bool all = true;
        for (std::size_t r = 0; r < rows && all; ++r) {
            const std::optional<double> x = kit::read_decimal(data.field(r, field[k]));
            all = x.has_value();
            if (all) values.push_back(*x);
        }
        if (!all) continue;
        out.push_back(data.headers[k]);
        if (numbers != nullptr) numbers->push_back(std::move(values));
    }
    return out;
}

CsvData parse_csv(std::string_view text) {
    CsvData data;
    Reader reader(text);
    std::string header_text;
    std::vector<std::size_t> header_ends;
    Record r{&header_text, &header_ends};
    std::size_t index = 0;
    if (!reader.next(r)) return data;
    check_utf8(r, index);
    for (std::size_t k = 0; k < r.size(); ++k) data.headers.emplace_back(r.field(k));
    const std::size_t width = data.headers.size();
    // The records go straight into the table's arena.
    data.text.reserve(text.size());
    r = Record{&data.text, &data.ends};
    for (;;) {
        if (!reader.next(r)) break;
        ++index;
        if (r.size() != width)
            throw CsvError("CSV error: record " + std::to_string(index) + " (line: " + std::to_string(r.line) +
                           ", byte: " + std::to_string(r.byte) + "): found record with " + std::to_string(r.size()) +
                           " fields, but the previous record has " + std::to_string(width) + " fields");
        check_utf8(r, index);
    }
    data.numeric = detect_numeric(data, &data.numbers);
    return data;
}

CsvData load_csv(std::string_view path) { return parse_csv(read_file(path)); }

}  // namespace tarn::loader
