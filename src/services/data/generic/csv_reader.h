// The CSV reader core of `Table.from_csv` and `TarnDFrame.from_csv`: a whole
// file read into memory, then cut into records on the worker pool. Both
// read one dialect, whichever way a file takes (read_unquoted or the record
// reader).
//
// Dialect: comma-separated; a field that starts with a double quote is quoted
// (two quotes inside stand for one; commas and line breaks inside belong to
// it; text after the closing quote is appended as it stands); records end at
// CR, LF or CR LF; blank lines are skipped; every record holds as many fields
// as the header; every field is valid UTF-8 (or read with its bad bytes
// replaced, when the caller asks).
//
// Parallel reading: the text is cut into pieces; one pass counts the quotes
// of each piece and, for either quote state at its cut, the records that
// start in it, so the quote state at every cut is known by parity and every
// piece knows its first row; each piece starts at the first line end outside
// quotes after its cut, and is read by the ordinary record
// reader, which cuts each record and types its fields at once, writing every
// cell at its row of the columns (typed_columns.h). A quote that does not
// open, close or double inside a field (a quote in the middle of an unquoted
// field) breaks the parity; the piece before it then finds another number of
// records or reads past its end, which is noticed, and the rest of the file
// is read in one run from that piece's start. The answer is always the one
// reading the file in one run gives, faults included (the first bad record
// in file order, with its line and byte).
//
//   FileBytes file = read_file(path);      // or: read_file_with(path, [](auto bytes) { ... })
//   TypedRecords r = read_typed(file.text(), {.typing = generic::TypingRule::Numbers});
//   r.columns[k].numbers[row]   // field k of a data record, read as a number
//   Records t = read_records(file.text(), {.skip_bom = true});
//   t.fields[k].cells[row]      // the same field's text, a view
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/data/generic/text_cells.h"
#include "services/data/generic/typed_columns.h"

namespace tarn::loader {

// A file that cannot be opened, read or parsed; the message is the reader's.
struct CsvError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file's bytes, held in memory of their own that is returned to the system
// as soon as the holder is dropped; or, from map_file, the file's own pages.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    std::string_view text() const { return {data_, size_}; }
    // Takes `n` bytes of room (fresh pages), or grows to `n` keeping the bytes
    // (bytes of their own only).
    void resize(std::size_t n);
    char* data() { return data_; }

    // The file's own pages: they change when the file does, so nothing may
    // keep a view into them once the read is over.
    bool mapped() const { return guard_ >= 0; }
    // The file changed since it was mapped (another size or time of change),
    // or shrank while it was read: the pages past its new end then read as
    // zeros. A read of these bytes must be done again on a copy.
    bool changed() const;

private:
    friend FileBytes map_file(std::string_view path);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;
    int guard_ = -1;  // the mapping's place among the guarded ones
    int fd_ = -1;     // the mapped file, open to notice a change
    std::int64_t stamp_[3] = {};  // its size and times of change when mapped
};

// The whole file. A regular file is read in parallel pieces; a pipe or other
// stream is read to its end (a FIFO without a writer reads as empty: it is
// opened without waiting for one). Throws CsvError with the system's message
// ("{} (os error {})") or "file name contained an unexpected NUL byte".
FileBytes read_file(std::string_view path);

// The bytes of a regular file for one read, its own pages mapped (nothing
// copied; a file that shrinks while they are read gives zeros, never a
// fault); any other file, or one that cannot be mapped, read as read_file
// reads it. Throws as read_file.
FileBytes map_file(std::string_view path);

// read(bytes) on the file's pages mapped, done again on a copy of the file
// (read_file) when the file changed meanwhile: its answer, or what it threw,
// is always that of a read of bytes that stood still. `read` takes a
// shared_ptr<const FileBytes>; what it returns may keep `bytes` only when
// they are not mapped.
template <class Read>
auto read_file_with(std::string_view path, Read&& read) {
    {
        const auto bytes = std::make_shared<const FileBytes>(map_file(path));
        try {
            auto out = read(bytes);
            if (!bytes->changed()) return out;
        } catch (...) {
            if (!bytes->changed()) throw;
        }
    }
    return read(std::make_shared<const FileBytes>(read_file(path)));
}

// A field's text when it is no valid UTF-8.
using Replace = std::string (*)(std::string_view);

struct ReadOptions {
    bool skip_bom = true;  // a leading UTF-8 byte order mark is no part of the first name
    // Pieces to cut the records into: 0 lets the reader choose (for texts
    // from 4 MiB, pieces of 4 MiB or so and two a worker at least, else one);
    // any other count is used as given, whatever the size (the tests compare
    // counts).
    std::size_t pieces = 0;
    // How the fields are typed (typed_columns.h).
    generic::TypingRule typing = generic::TypingRule::Texts;
    // A name the header repeats shows its rightmost field only: the others
    // are read and checked but neither typed nor kept.
    bool rightmost_of_each_name = false;
    // How a field that is no valid UTF-8 reads (replaced), or nothing (the
    // text is refused with the first such field's message).
    Replace replace_invalid = nullptr;
};

struct TypedRecords {
    std::vector<std::string> headers;
    // One per header position, `rows` cells each (a field no column shows is
    // `Unused`). Text views point into the text read or into blocks the
    // column holds.
    std::vector<generic::TypedColumn> columns;
    std::size_t rows = 0;
};

struct Records {
    std::vector<std::string> headers;
    // One list per header position: field k of every data record, in order.
    // The views point into the text read or into `fields[k].blocks`.
    std::vector<generic::TextCells> fields;
    std::size_t rows = 0;
};

// Throws CsvError with the field-count or UTF-8 message of the first bad
// record. A text with no record gives no headers.
TypedRecords read_typed(std::string_view text, const ReadOptions& options);
// The same with every field's text (whatever `options.typing` says).
Records read_records(std::string_view text, const ReadOptions& options);

// Whether `text` holds the byte `a` or `b`, searched in parallel pieces.
bool holds_any(std::string_view text, char a, char b);

struct UnquotedOptions {
    using Replace = loader::Replace;
    bool skip_bom = false;
    generic::TypingRule typing = generic::TypingRule::Texts;
    // How a field that is no valid UTF-8 reads (replaced), or nothing (the
    // record reader's: it is left to it).
    Replace replace_invalid = nullptr;
    // CR LF line ends are read here too (a CR anywhere else is still left
    // to the record reader).
    bool cr_lf = false;
};

// A text read without quoting, line by line, in pieces cut at any line feed:
// a comma ends a field, a line feed a field and its record; line feeds at
// the end make no records. Each field is typed as it is cut, a repeated name
// showing its rightmost field (as read_typed does). The answer is the one
// read_typed gives, or nothing, which the caller then reads with read_typed
// (its answer, or its error): nothing for a text holding a quote or a CR
// (but one before a line feed, with `cr_lf`), a blank line, a record of
// another width, or no record; without `replace_invalid`, also for a field
// of invalid UTF-8 or a text with no data record. With it, a field of
// invalid UTF-8 reads as `replace` gives it.
std::optional<TypedRecords> read_unquoted(std::string_view text, const UnquotedOptions& options);

// For each header position, the position of the rightmost header of the same
// name: the field that the name stands for in every record.
std::vector<std::size_t> rightmost_field_of(std::span<const std::string> headers);

}  // namespace tarn::loader
