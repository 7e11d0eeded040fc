// The Python class `Table` and the conversions its methods share: cells from
// and to Python objects, the argument readers of the table methods, and the
// mapping of the table's C++ errors to Python exceptions.
//
//   const table::Table& t = table_of(self);
//   return run_table([&] { return table_into_py(table::head(t, n)); });
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "_py/args.h"
#include "_py/errors.h"
#include "_py/python.h"
#include "services/data/table/table.h"

namespace tarn::py {

struct TableObject {
    PyObject_HEAD table::Table* table;  // owned; never null for a constructed object
};

PyTypeObject* table_type() noexcept;
bool is_table(PyObject* obj) noexcept;
const table::Table& table_of(PyObject* obj) noexcept;

// `Table::into_py`: a new Python `Table` owning the value.
PyObject* table_into_py(table::Table t) noexcept;

bool add_table_class(PyObject* module);

// Cell from a Python object: bool (or a NumPy boolean), then anything the
// float conversion takes, then str; else TypeError "Table cells must be int,
// float, str or bool".
bool cell_from_py(PyObject* obj, table::Cell& out);
PyObject* cell_to_py(const table::Cell& cell) noexcept;
// Cell i of a column as a Python float, str or bool.
PyObject* cell_to_py(const table::Column& c, std::size_t i) noexcept;

// Argument readers of the table and dataset methods ("argument '{}': {}").
bool arg_flag(const BoundArgs& a, std::size_t i, bool fallback, bool& out);
bool arg_count(const BoundArgs& a, std::size_t i, std::uint64_t& out);
bool arg_str_list(const BoundArgs& a, std::size_t i, std::vector<std::string>& out);
bool arg_table(const BoundArgs& a, std::size_t i, const table::Table*& out);

// Runs a table body, turning its errors into KeyError, ValueError, TypeError
// or OSError (and the rest as `guarded` does).
template <class F>
PyObject* run_table(F&& body) noexcept;

void set_table_error(const table::TableError& e) noexcept;
void set_csv_error(const char* message) noexcept;

}  // namespace tarn::py

#include "services/data/generic/loader.h"

namespace tarn::py {

template <class F>
PyObject* run_table(F&& body) noexcept {
    return guarded([&]() -> PyObject* {
        try {
            return body();
        } catch (const table::TableError& e) {
            set_table_error(e);
            return nullptr;
        } catch (const loader::CsvError& e) {
            set_csv_error(e.what());
            return nullptr;
        }
    });
}

}  // namespace tarn::py
