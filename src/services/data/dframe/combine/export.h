// A frame handed to the outside: a CSV file and JSON text. The frame is only
// read.
#pragma once

#include <string>

#include "services/data/dframe/frame.h"

namespace tarn::dframe::combine {

// Writes the header and one record per row to `path`, whole or not at all
// (kit::OutputFile: a new file of mode 0666 less the umask, or one that keeps
// the old file's mode): fields joined by ",", records ended by "\n", a
// field quoted when it holds a comma, a double quote, CR or LF (inner quotes
// doubled), a record with no byte as "". Cells in the frame's number text
// form. Throws CsvError with the system's message ("{} (os error {})"),
// "cannot write '{path}': not a regular file (a FIFO)" for a FIFO, device or
// socket at `path` (refused unopened); a failed write leaves the old file as
// it was. The caller refuses a path holding a NUL byte first. Runs with the
// interpreter lock let go (kit::BlockingCall).
void to_csv(const TarnDFrame& f, const std::string& path);

// Compact JSON: `orient` exactly "columns" gives {"name": [values], ...};
// anything else [{"name": value, ...}, ...]. Members in byte order of the
// names; numbers in the JSON float form with a signed exponent, NaN and the
// infinities null.
std::string to_json(const TarnDFrame& f, const std::string& orient);

}  // namespace tarn::dframe::combine
