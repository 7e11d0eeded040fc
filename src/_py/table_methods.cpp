// The methods of `Table`: each reads its arguments in signature order and
// calls the plain body in services/data/table.
#include "_py/table.h"

#include <cstdio>
#include <optional>

#include "_py/chart_convert.h"
#include "_py/function_table.h"
#include "_py/ref.h"
#include "_py/table_blocks.h"
#include "services/data/table/agg.h"
#include "services/data/table/filter.h"
#include "services/data/table/transform.h"

namespace tarn::py {

namespace {

using table::Table;

// The new list starts with null slots and PyList_SET_ITEM hands each item over to it. On an early
// return Ref drops the half-filled list, which Python can free with slots still null.
PyObject* list_of_cells(const table::Column& column) {
    Ref list(PyList_New(static_cast<Py_ssize_t>(column.size())));
    if (!list) return nullptr;
    for (std::size_t i = 0; i < column.size(); ++i) {
        PyObject* item = cell_to_py(column, i);
        if (item == nullptr) return nullptr;
        PyList_SET_ITEM(list.p, static_cast<Py_ssize_t>(i), item);
    }
    // Ref gives up its own reference when the function ends, so the caller needs a second one: the
    // count goes from 1 to 2 and back to 1. The other methods that build a list or dict return it
    // the same way.
    return Py_NewRef(list.p);
}

// The lambda takes the string by reference, so the view it returns points into texts and not into
// a temporary copy.
PyObject* list_of_texts(const std::vector<std::string>& texts) {
    return to_str_list(texts, [](const std::string& s) -> std::string_view { return s; });
}

// The text forms of a column's cells (`Table::col_str`) as a list of str.
PyObject* text_forms(const table::Column& column) {
    // A Str column already holds its texts, so they are read in place. Other kinds first need a
    // vector of texts, made by to_str.
    if (column.kind() == table::Column::Kind::Str)
        return to_str_list(column.strs(), [](std::string_view s) { return s; });
    return list_of_texts(column.to_str());
}

// The numeric readings of a column's cells (`Table::col_f64`) as a list.
PyObject* readings(const table::Column& column) {
    // The same shortcut as in text_forms: a Num column is read in place and only other kinds are
    // converted.
    if (column.kind() == table::Column::Kind::Num) return to_float_list(column.nums());
    return to_float_list(column.to_f64());
}

// Sets `value` under `key` in a dict and hands the reference over.
bool set_item(PyObject* dict, const char* key, PyObject* value) {
    // A null value means the call that built it failed and set the error, so callers can nest that
    // call in the argument and test only this result.
    if (value == nullptr) return false;
    const int rc = PyDict_SetItemString(dict, key, value);
    // The dict took a reference of its own, so the one handed in is dropped here, also when the
    // insertion failed. The caller must not use value afterwards unless it holds another
    // reference.
    Py_DECREF(value);
    return rc == 0;
}

// ---- construction and column access ----

PyObject* columns(PyObject* self, const BoundArgs&) { return list_of_texts(table_of(self).order); }

// column, column_f64 and column_str differ only in the conversion: cells as they are, numeric
// readings, or text forms. The lookup runs inside run_table, so a TableError it throws becomes a
// Python exception instead of leaving the method as a C++ one.
PyObject* column(PyObject* self, const BoundArgs& a) {
    std::string_view name;
    if (!arg_str(a, 0, name)) return nullptr;
    return run_table([&] { return list_of_cells(table_of(self).column(name)); });
}

PyObject* column_f64(PyObject* self, const BoundArgs& a) {
    std::string_view name;
    if (!arg_str(a, 0, name)) return nullptr;
    return run_table([&] { return readings(table_of(self).column(name)); });
}

PyObject* column_str(PyObject* self, const BoundArgs& a) {
    std::string_view name;
    if (!arg_str(a, 0, name)) return nullptr;
    return run_table([&] { return text_forms(table_of(self).column(name)); });
}

PyObject* select(PyObject* self, const BoundArgs& a) {
    std::vector<std::string> names;
    if (!arg_str_list(a, 0, names)) return nullptr;
    return run_table([&] { return table_into_py(table::select(table_of(self), names)); });
}

// arg_count has already refused negative numbers, so n is a plain unsigned count. How it compares
// with the number of rows is left to table::head.
PyObject* head(PyObject* self, const BoundArgs& a) {
    std::uint64_t n = 0;
    if (!arg_count(a, 0, n)) return nullptr;
    return run_table([&] { return table_into_py(table::head(table_of(self), n)); });
}

PyObject* to_records(PyObject* self, const BoundArgs&) {
    return run_table([&]() -> PyObject* {
        const Table& t = table_of(self);
        // This runs before the list is started, so an error it throws leaves nothing half built.
        t.require_rows(t.rows);
        std::vector<const table::Column*> cols;
        // Looks each column up by name once instead of once per cell. cols follows t.order, so
        // index c means the same column in both.
        for (const std::string& name : t.order) cols.push_back(&t.column(name));
        Ref list(PyList_New(0));
        if (!list) return nullptr;
        for (std::uint64_t i = 0; i < t.rows; ++i) {
            Ref row(PyDict_New());
            if (!row) return nullptr;
            for (std::size_t c = 0; c < cols.size(); ++c) {
                Ref key(to_str(t.order[c]));
                Ref value(key ? cell_to_py(*cols[c], static_cast<std::size_t>(i)) : nullptr);
                if (!value || PyDict_SetItem(row.p, key.p, value.p) != 0) {
                    PyObject *type = nullptr, *err = nullptr, *trace = nullptr;
                    PyErr_Fetch(&type, &err, &trace);
                    PyObject* shown = err != nullptr ? PyObject_Str(err) : nullptr;
                    const char* what = shown != nullptr ? PyUnicode_AsUTF8(shown) : nullptr;
                    std::fprintf(stderr, "tarnwick: Table.to_records could not set field '%s' on row %llu: %s\n",
                                 t.order[c].c_str(), static_cast<unsigned long long>(i), what ? what : "");
                    PyErr_Clear();
                    Py_XDECREF(shown);
                    Py_XDECREF(type);
                    Py_XDECREF(err);
                    Py_XDECREF(trace);
                }
            }
            // Unlike PyList_SET_ITEM, PyList_Append takes its own reference, so row may drop its
            // own at the end of the turn.
            if (PyList_Append(list.p, row.p) != 0) return nullptr;
        }
        return Py_NewRef(list.p);
    });
}

// The first parameter is unnamed because this is a static method and has no table to work on. A
// loader::CsvError from the body reaches Python as OSError, through run_table.
PyObject* from_csv(PyObject*, const BoundArgs& a) {
    std::string_view path;
    if (!arg_str(a, 0, path)) return nullptr;
    return run_table([&] { return table_into_py(table::from_csv(path)); });
}

// In these arrays true marks a parameter without a default. The position in the array is the index
// the method passes to its argument readers, so reordering one means changing the other.
constexpr Param NAME[] = {{"name", true}};
constexpr Param NAMES[] = {{"names", true}};
constexpr Param N[] = {{"n", true}};
constexpr Param PATH[] = {{"path", true}};

// A row ties the Python name and its signature text to the parameters and the function. The
// defaults in the text are only shown to the user; the values used are set in the functions, so
// both have to change together.
constexpr FunctionRow CONSTRUCT_ROWS[] = {
    {"columns", "($self)", {}, &columns},
    {"column", "($self, name)", {NAME}, &column},
    {"column_f64", "($self, name)", {NAME}, &column_f64},
    {"column_str", "($self, name)", {NAME}, &column_str},
    {"select", "($self, names)", {NAMES}, &select},
    {"head", "($self, n)", {N}, &head},
    {"to_records", "($self)", {}, &to_records},
};
// A row that rows_fit rejects stops the build instead of failing at run time.
static_assert(rows_fit(CONSTRUCT_ROWS));
// It has to be constexpr because append_method_defs takes it as a template argument.
constexpr FunctionTable CONSTRUCT{"Table.", CONSTRUCT_ROWS};

// Kept apart from CONSTRUCT_ROWS because table_construct_methods marks whatever comes from this
// table as static.
constexpr FunctionRow STATIC_ROWS[] = {
    {"from_csv", "(path)", {PATH}, &from_csv},
};
static_assert(rows_fit(STATIC_ROWS));
constexpr FunctionTable STATIC{"Table.", STATIC_ROWS};

// ---- filters and sorting ----

template <table::Compare OP>
PyObject* filter_cmp(PyObject* self, const BoundArgs& a) {
    // The comparison is a template parameter because a row holds a plain function pointer, with no
    // place for extra data. FILTER_ROWS names one instance for each of the four comparisons.
    std::string_view name;
    double value = 0.0;
    // The readers run left to right and stop at the first failure, so the error raised is that of
    // the first bad argument in signature order. The other methods chain their readers in the same
    // way.
    if (!arg_str(a, 0, name) || !arg_f64(a, 1, value)) return nullptr;
    return run_table([&] { return table_into_py(table::filter_cmp(table_of(self), name, OP, value)); });
}

PyObject* filter_eq(PyObject* self, const BoundArgs& a) {
    std::string_view name;
    if (!arg_str(a, 0, name)) return nullptr;
    table::Cell value;
    // Unlike the ordered filters, equality takes any kind of cell. cell_from_py does not know
    // which argument it reads, so its error goes through name_argument_error with the parameter's
    // name.
    if (!cell_from_py(a[1], value)) {
        name_argument_error(a.param_name(1), true);
        return nullptr;
    }
    return run_table([&] { return table_into_py(table::filter_eq(table_of(self), name, value)); });
}

PyObject* filter_in(PyObject* self, const BoundArgs& a) {
    std::string_view name;
    // Only texts are accepted here: filter_in("year", [2020]) raises TypeError for the int, while
    // ["2020"] goes through. An empty list is passed on to the body.
    std::vector<std::string> values;
    if (!arg_str(a, 0, name) || !arg_str_list(a, 1, values)) return nullptr;
    return run_table([&] { return table_into_py(table::filter_in(table_of(self), name, values)); });
}

PyObject* sort_by(PyObject* self, const BoundArgs& a) {
    std::string_view name;
    bool desc = false;
    // The fallback false must agree with desc=False in the signature texts of sort_by and sort,
    // which both lead here.
    if (!arg_str(a, 0, name) || !arg_flag(a, 1, false, desc)) return nullptr;
    return run_table([&] { return table_into_py(table::sort_by(table_of(self), name, desc)); });
}

PyObject* top_n(PyObject* self, const BoundArgs& a) {
    std::string_view col;
    std::uint64_t n = 0;
    bool desc = true;
    // Here the fallback is true, the reverse of sort_by. arg_flag writes it to desc itself, so
    // changing only the initial value above would have no effect.
    if (!arg_str(a, 0, col) || !arg_count(a, 1, n) || !arg_flag(a, 2, true, desc)) return nullptr;
    return run_table([&] { return table_into_py(table::top_n(table_of(self), col, n, desc)); });
}

constexpr Param NAME_VALUE[] = {{"name", true}, {"value", true}};
constexpr Param NAME_VALUES[] = {{"name", true}, {"values", true}};
constexpr Param NAME_DESC[] = {{"name", true}, {"desc"}};
constexpr Param COL_N_DESC[] = {{"col", true}, {"n", true}, {"desc"}};

constexpr FunctionRow FILTER_ROWS[] = {
    {"filter_eq", "($self, name, value)", {NAME_VALUE}, &filter_eq},
    {"filter_gt", "($self, name, value)", {NAME_VALUE}, &filter_cmp<table::Compare::Gt>},
    {"filter_lt", "($self, name, value)", {NAME_VALUE}, &filter_cmp<table::Compare::Lt>},
    {"filter_ge", "($self, name, value)", {NAME_VALUE}, &filter_cmp<table::Compare::Ge>},
    {"filter_le", "($self, name, value)", {NAME_VALUE}, &filter_cmp<table::Compare::Le>},
    {"filter_in", "($self, name, values)", {NAME_VALUES}, &filter_in},
    {"sort_by", "($self, name, desc=False)", {NAME_DESC}, &sort_by},
    {"top_n", "($self, col, n, desc=True)", {COL_N_DESC}, &top_n},
};
static_assert(rows_fit(FILTER_ROWS));
constexpr FunctionTable FILTER{"Table.", FILTER_ROWS};

// sort is a second name for sort_by, with the same function and parameters. It is a block of its
// own so that create_table_type can add it after the filters.
constexpr FunctionRow SORT_ROWS[] = {
    {"sort", "($self, name, desc=False)", {NAME_DESC}, &sort_by},
};
static_assert(rows_fit(SORT_ROWS));
constexpr FunctionTable SORT{"Table.", SORT_ROWS};

// ---- derived columns ----

PyObject* rank(PyObject* self, const BoundArgs& a) {
    std::string_view col;
    bool desc = false;
    if (!arg_str(a, 0, col) || !arg_flag(a, 1, false, desc)) return nullptr;
    return run_table([&] { return table_into_py(table::rank(table_of(self), col, desc)); });
}

// Serves the bodies that take only a table and a column name. Another one with exactly this
// signature needs just a row in TRANSFORM_ROWS; one with more arguments, like rolling_mean, needs
// its own function.
template <Table (*BODY)(const Table&, std::string_view)>
PyObject* derive(PyObject* self, const BoundArgs& a) {
    std::string_view col;
    if (!arg_str(a, 0, col)) return nullptr;
    return run_table([&] { return table_into_py(BODY(table_of(self), col)); });
}

PyObject* rolling_mean(PyObject* self, const BoundArgs& a) {
    std::string_view col;
    std::uint64_t window = 0;
    // arg_count turns away a negative window, but 0 gets through and is left to the body.
    if (!arg_str(a, 0, col) || !arg_count(a, 1, window)) return nullptr;
    return run_table([&] { return table_into_py(table::rolling_mean(table_of(self), col, window)); });
}

PyObject* with_column(PyObject* self, const BoundArgs& a) {
    std::string_view name;
    std::string_view op_word;
    std::string_view left;
    if (!arg_str(a, 0, name) || !arg_str(a, 1, op_word) || !arg_str(a, 2, left)) return nullptr;
    return run_table([&]() -> PyObject* {
        const Table& t = table_of(self);
        // The operator is checked before any column is looked up, so with several bad arguments
        // its error is the one raised.
        const table::Op op = table::parse_op(op_word);
        // The result is dropped on purpose: looking left up here lets an error about it come
        // before one about right.
        t.column(left);
        table::Operand right;
        // right is either a column name or a number, so it is kept as a Python object until its
        // type has been tested.
        PyObject* r = a[3];
        std::string text;
        if (PyUnicode_Check(r)) {
            Py_ssize_t size = 0;
            const char* data = PyUnicode_AsUTF8AndSize(r, &size);
            if (data == nullptr) return nullptr;
            text.assign(data, static_cast<std::size_t>(size));
        }
        // A str counts as a column only if the table has one of that name. With a column "2" in
        // the table, the argument "2" means that column and never the number.
        if (PyUnicode_Check(r) && t.find(text) != nullptr) {
            right.column = text;
        } else {
            // Numbers arrive here, and so does a str that names no column. A str is not parsed:
            // "2" without such a column raises TypeError, while 2 gives the constant 2.0.
            right.constant = PyFloat_AsDouble(r);
            // -1.0 is also a constant the caller may want, so it counts as a failure only when an
            // error is set.
            if (right.constant == -1.0 && PyErr_Occurred()) return nullptr;
        }
        return table_into_py(table::with_column(t, name, op, left, right));
    });
}

constexpr Param COL[] = {{"col", true}};
constexpr Param COL_DESC[] = {{"col", true}, {"desc"}};
constexpr Param COL_WINDOW[] = {{"col", true}, {"window", true}};
constexpr Param WITH_COLUMN[] = {{"name", true}, {"op", true}, {"left", true}, {"right", true}};

constexpr FunctionRow TRANSFORM_ROWS[] = {
    {"rank", "($self, col, desc=False)", {COL_DESC}, &rank},
    {"cumsum", "($self, col)", {COL}, &derive<&table::cumsum>},
    {"zscore", "($self, col)", {COL}, &derive<&table::zscore>},
    {"pct_change", "($self, col)", {COL}, &derive<&table::pct_change>},
    {"rolling_mean", "($self, col, window)", {COL_WINDOW}, &rolling_mean},
    {"with_column", "($self, name, op, left, right)", {WITH_COLUMN}, &with_column},
};
static_assert(rows_fit(TRANSFORM_ROWS));
constexpr FunctionTable TRANSFORM{"Table.", TRANSFORM_ROWS};

// ---- aggregation, pivot, join, concat, describe ----

bool arg_agg(const BoundArgs& a, std::size_t i, std::string_view& out) {
    // The default must agree with agg="sum" in the signature texts. The view points to a string
    // literal, so it stays valid after the return. The word itself is not checked here but passed
    // to the body.
    out = "sum";
    return !a.given(i) || arg_str(a, i, out);
}

// Reached under two names, groupby_agg and group_by_agg, so a change here alters both.
PyObject* groupby_agg(PyObject* self, const BoundArgs& a) {
    std::string_view group_col, value_col, agg;
    if (!arg_str(a, 0, group_col) || !arg_str(a, 1, value_col) || !arg_agg(a, 2, agg)) return nullptr;
    return run_table([&] { return table_into_py(table::groupby_agg(table_of(self), group_col, value_col, agg)); });
}

// Reads the four arguments pivot and to_grouped_bar share, in the order of PIVOT: index, columns,
// values, aggregation. Taking the array by reference lets the compiler insist on exactly four
// places.
bool pivot_args(const BoundArgs& a, std::string_view (&out)[4]) {
    return arg_str(a, 0, out[0]) && arg_str(a, 1, out[1]) && arg_str(a, 2, out[2]) && arg_agg(a, 3, out[3]);
}

PyObject* pivot(PyObject* self, const BoundArgs& a) {
    std::string_view p[4];
    if (!pivot_args(a, p)) return nullptr;
    return run_table([&] { return table_into_py(table::pivot(table_of(self), p[0], p[1], p[2], p[3])); });
}

PyObject* to_grouped_bar(PyObject* self, const BoundArgs& a) {
    std::string_view p[4];
    if (!pivot_args(a, p)) return nullptr;
    return run_table([&]() -> PyObject* {
        const table::GroupedBar bar = table::to_grouped_bar(table_of(self), p[0], p[1], p[2], p[3]);
        Ref dict(PyDict_New());
        // The tests run in order and stop at the first failure, so no further list is built once
        // an error is set. Ref then drops the dict with what it already holds.
        if (!dict || !set_item(dict.p, "category_labels", list_of_texts(bar.category_labels)) ||
            !set_item(dict.p, "values", to_float_list(bar.values)) ||
            !set_item(dict.p, "series_names", list_of_texts(bar.series_names)))
            return nullptr;
        return Py_NewRef(dict.p);
    });
}

PyObject* describe(PyObject* self, const BoundArgs&) {
    return run_table([&] { return table_into_py(table::describe(table_of(self))); });
}

PyObject* concat(PyObject* self, const BoundArgs& a) {
    const Table* other = nullptr;
    if (!arg_table(a, 0, other)) return nullptr;
    // other may be the same object as self, as in t.concat(t). Both sides are read through const
    // references and the result is a new table.
    return run_table([&] { return table_into_py(table::concat(table_of(self), *other)); });
}

PyObject* join(PyObject* self, const BoundArgs& a) {
    const Table* other = nullptr;
    std::string_view on;
    std::string_view how = "inner";
    // how keeps "inner" unless the third argument was given; arg_str is not called for one left
    // out.
    if (!arg_table(a, 0, other) || !arg_str(a, 1, on) || (a.given(2) && !arg_str(a, 2, how))) return nullptr;
    return run_table([&] { return table_into_py(table::join(table_of(self), *other, on, how)); });
}

constexpr Param GROUP[] = {{"group_col", true}, {"value_col", true}, {"agg"}};
constexpr Param PIVOT[] = {{"index_col", true}, {"columns_col", true}, {"values_col", true}, {"agg"}};
constexpr Param OTHER[] = {{"other", true}};
constexpr Param JOIN[] = {{"other", true}, {"on", true}, {"how"}};

constexpr FunctionRow AGG_ROWS[] = {
    {"groupby_agg", "($self, group_col, value_col, agg=\"sum\")", {GROUP}, &groupby_agg},
    {"pivot", "($self, index_col, columns_col, values_col, agg=\"sum\")", {PIVOT}, &pivot},
    {"to_grouped_bar", "($self, index_col, columns_col, values_col, agg=\"sum\")", {PIVOT}, &to_grouped_bar},
    {"describe", "($self)", {}, &describe},
    {"concat", "($self, other)", {OTHER}, &concat},
    {"join", "($self, other, on, how=\"inner\")", {JOIN}, &join},
};
static_assert(rows_fit(AGG_ROWS));
constexpr FunctionTable AGG{"Table.", AGG_ROWS};

// The second name of groupby_agg, in its own block so that it is added after the other aggregation
// methods.
constexpr FunctionRow GROUP_BY_AGG_ROWS[] = {
    {"group_by_agg", "($self, group_col, value_col, agg=\"sum\")", {GROUP}, &groupby_agg},
};
static_assert(rows_fit(GROUP_BY_AGG_ROWS));
constexpr FunctionTable GROUP_BY_AGG{"Table.", GROUP_BY_AGG_ROWS};

// ---- chart-shaped exports and pipe ----

PyObject* to_scatter(PyObject* self, const BoundArgs& a) {
    std::string_view x_col, y_col;
    std::optional<std::string_view> category_col;
    if (!arg_str(a, 0, x_col) || !arg_str(a, 1, y_col) || !arg_opt_str(a, 2, category_col)) return nullptr;
    return run_table([&]() -> PyObject* {
        const Table& t = table_of(self);
        // x and y are looked up before the dict is made, so an error about either comes before any
        // conversion.
        const table::Column& x = t.column(x_col);
        const table::Column& y = t.column(y_col);
        Ref dict(PyDict_New());
        if (!dict || !set_item(dict.p, "x", readings(x)) || !set_item(dict.p, "y", readings(y))) return nullptr;
        // Without category_col the dict has no "categories" key at all, rather than one set to
        // None. Categories are given as text even when their column holds numbers.
        if (category_col && !set_item(dict.p, "categories", text_forms(t.column(*category_col)))) return nullptr;
        return Py_NewRef(dict.p);
    });
}

PyObject* to_multiline(PyObject* self, const BoundArgs& a) {
    std::string_view x_col;
    std::vector<std::string> y_cols;
    if (!arg_str(a, 0, x_col) || !arg_str_list(a, 1, y_cols)) return nullptr;
    return run_table([&]() -> PyObject* {
        const Table& t = table_of(self);
        const table::Column& labels = t.column(x_col);
        std::vector<const table::Column*> series;
        // The names are looked up before the first column is converted, so an error about the last
        // name costs no wasted lists. A name given twice yields two equal series.
        for (const std::string& name : y_cols) series.push_back(&t.column(name));
        Ref all(PyList_New(static_cast<Py_ssize_t>(series.size())));
        if (!all) return nullptr;
        for (std::size_t s = 0; s < series.size(); ++s) {
            PyObject* one = readings(*series[s]);
            if (one == nullptr) return nullptr;
            // The list takes over the reference to one, so it must not be dropped here as well.
            PyList_SET_ITEM(all.p, static_cast<Py_ssize_t>(s), one);
        }
        Ref dict(PyDict_New());
        // set_item uses up one reference and all gives up its own at the end, so the list is
        // passed with an extra one. Without Py_NewRef it would be released twice. With no y_cols,
        // both series and series_names are empty lists.
        if (!dict || !set_item(dict.p, "x_labels", text_forms(labels)) ||
            !set_item(dict.p, "series", Py_NewRef(all.p)) || !set_item(dict.p, "series_names", list_of_texts(y_cols)))
            return nullptr;
        return Py_NewRef(dict.p);
    });
}

PyObject* pipe(PyObject* self, const BoundArgs& a) {
    // func receives a new Table made from a copy, not self. It may keep that object, since copy
    // only drops its own reference after the call.
    Ref copy(table_into_py(table::copy(table_of(self))));
    if (!copy) return nullptr;
    // The result of func is returned whatever its type, so pipe need not give a Table. If func
    // raises, the null passes its exception on.
    return PyObject_CallOneArg(a[0], copy.p);
}

constexpr Param SCATTER[] = {{"x_col", true}, {"y_col", true}, {"category_col"}};
constexpr Param MULTILINE[] = {{"x_col", true}, {"y_cols", true}};
constexpr Param FUNC[] = {{"func", true}};

constexpr FunctionRow TOOLS_ROWS[] = {
    {"to_scatter", "($self, x_col, y_col, category_col=None)", {SCATTER}, &to_scatter},
    {"to_multiline", "($self, x_col, y_cols)", {MULTILINE}, &to_multiline},
    {"pipe", "($self, func)", {FUNC}, &pipe},
};
static_assert(rows_fit(TOOLS_ROWS));
constexpr FunctionTable TOOLS{"Table.", TOOLS_ROWS};

}  // namespace

void table_construct_methods(std::vector<PyMethodDef>& out) {
    append_method_defs<CONSTRUCT>(out);
    // The static definitions are gathered in a list of their own so that the flag reaches only
    // them. With METH_STATIC on the others, Python would no longer pass them the table as self.
    std::vector<PyMethodDef> statics;
    append_method_defs<STATIC>(statics);
    for (PyMethodDef def : statics) {
        // def is a copy, so the flag is set on the entry about to be added.
        def.ml_flags |= METH_STATIC;
        out.push_back(def);
    }
}
// Like the other blocks, it only appends to the shared list. create_table_type decides the order
// of the calls and adds the closing null entry after the last one.
void table_filter_methods(std::vector<PyMethodDef>& out) { append_method_defs<FILTER>(out); }
void table_sort_methods(std::vector<PyMethodDef>& out) { append_method_defs<SORT>(out); }
void table_transform_methods(std::vector<PyMethodDef>& out) { append_method_defs<TRANSFORM>(out); }
void table_agg_methods(std::vector<PyMethodDef>& out) { append_method_defs<AGG>(out); }
void table_group_by_agg_methods(std::vector<PyMethodDef>& out) { append_method_defs<GROUP_BY_AGG>(out); }
void table_tools_methods(std::vector<PyMethodDef>& out) { append_method_defs<TOOLS>(out); }

}  // namespace tarn::py
