// The documentation texts that `help()` shows, made once from the library's
// documentation records (the one source of every text): a callable's English
// summary and its parameters as its record lists them, after the text
// signature its definition already carries ("name($self, a, b=1)\n--\n\n",
// which `inspect.signature` reads and keeps reading as before).
//
//   help(tarnwick.Chart.title)
//   title(self, /, text)
//       Sets (or replaces) the chart's title text. ...
//
//       Parameters
//       ----------
//       text : str
//           New title text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "_py/python.h"

namespace tarn::py {

// Where a definition's record is found: the methods of a class by the class
// name ("Chart", "TarnDFrame", "Table", "Dataset", ...), the module functions
// with an empty owner.
//
// Gives every definition of `defs` that has a record (by its Python name, or
// a name of the record's aliases) the documentation text of that record;
// a definition without one keeps the text it has. The texts live as long as
// the process, as the definitions that point at them.
void add_record_docs(std::vector<PyMethodDef>& defs, std::string_view owner);

// The documentation text of the class `name`: its text signature
// `signature` ("Table(columns)\n--\n\n") followed by the summary and the
// parameters of the class's record, or the signature alone without one.
// The text lives as long as the process.
const char* class_doc(std::string_view name, std::string_view signature);

// Gives every property of `defs` (ended by a definition without a name) that
// has a record ("TarnDFrame.shape" for "shape" of "TarnDFrame") the summary
// of that record.
void add_property_docs(PyGetSetDef* defs, std::string_view owner);

// The documentation text of the machine-learning entry `entry`: its record's
// summary, its request keys as parameters and its answer keys; empty when it
// has no record.
std::string ml_entry_doc(std::string_view entry);

}  // namespace tarn::py
