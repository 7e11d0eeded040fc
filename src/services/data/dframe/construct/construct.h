// Frames from CSV files: a quote-free reader that splits the file buffer in
// parallel chunks of lines, and a quoting reader (RFC 4180 records) for files
// that hold a double quote anywhere. Both type each field as they cut it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/data/dframe/frame.h"
#include "services/data/generic/typed_columns.h"

namespace tarn::dframe {

// A file that cannot be read or parsed; the binding layer raises IOError with
// the message.
struct CsvError {
    std::string message;
};

// Header names, one column per name typed by the text rule as it was cut
// (the earlier of a repeated name `Unused`), and the row count. Texts are
// views into the bytes read (which the caller keeps while it uses them) or
// into shared blocks the column holds.
struct CsvColumns {
    std::vector<std::string> names;
    std::vector<generic::TypedColumn> columns;
    std::uint64_t n_rows = 0;
};

// Reads the whole file and types its columns. Throws CsvError.
TarnDFrame from_csv(const std::string& path);

// The quote-free reader over a file's bytes: records as the quoting reader
// cuts them (lines it cannot cut alike, blank ones, lone CRs or records of
// another width, are left to that reader), a field of invalid UTF-8 reading
// with U+FFFD in place of its bad bytes. Throws CsvError for a record of
// another width.
CsvColumns from_csv_flat(std::string_view data);
// The quoting reader over a file's bytes. Throws CsvError.
CsvColumns from_csv_quoted(std::string_view data);

// `text` with every invalid UTF-8 sequence replaced by U+FFFD (one per
// maximal invalid subpart).
std::string utf8_replace(std::string_view text);

}  // namespace tarn::dframe
