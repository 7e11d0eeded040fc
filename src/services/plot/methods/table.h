// The method table: one row per chart method, and what is made from it for
// the three roads (Python names, request keys, documentation records).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "services/plot/methods/frame.h"
#include "services/records/records.h"

namespace tarn::methods {

// One Python name of a method: its row and the name.
struct PyName {
    std::size_t row;
    const char* name;
};

// Every row, in registration order.
std::span<const Method> table();

// Every Python name of every row, in registration order (a row's canonical
// name first, then its aliases). The Python layer makes one entry point per
// name, so its count is known when compiling; the table checks it.
inline constexpr std::size_t PY_NAME_COUNT = 201 + 54 + 36 + 68 + 47 + 35 + 33 + 49;
std::span<const PyName> py_names();

// One request entry per Python name of every row reachable by request.
std::span<const records::MethodEntry> method_entries();

// One documentation record per row.
std::span<const records::FnDoc> method_docs();

// The documentation record of the method that has the Python name `name`
// (canonical or alias), or null.
const records::FnDoc* doc_of_name(std::string_view name);

}  // namespace tarn::methods
