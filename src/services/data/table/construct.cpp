/*
 * Builds tables from named columns and derives narrower or shorter ones, with the lookups and
 * length checks these rest on. A table pairs a name list, which sets the order and may repeat a
 * name, with a map holding one column per name. Columns may differ in length, so code that reads a
 * given number of rows checks them first.
 */
#include <algorithm>

#include "services/data/table/table.h"

namespace tarn::table {

void no_column(std::string_view name) {
    std::string message = "no column '";
    message += name;
    message += '\'';
    throw TableError(TableError::Kind::Key, message);
}

const Column* Table::find(std::string_view name) const {
    auto it = columns.find(std::string(name));
    return it == columns.end() ? nullptr : &it->second;
}

const Column& Table::column(std::string_view name) const {
    const Column* c = find(name);
    // `no_column` throws, so the dereference below never meets null.
    if (c == nullptr) no_column(name);
    return *c;
}

std::vector<double> Table::col_f64(std::string_view name) const { return column(name).to_f64(); }

std::vector<std::string> Table::col_str(std::string_view name) const { return column(name).to_str(); }

void Table::require_rows(std::string_view name, const Column& column, std::uint64_t k) {
    if (column.size() >= k) return;
    std::string message = "column '";
    message += name;
    message +=
        "' holds " + std::to_string(column.size()) + " cells, fewer than the " + std::to_string(k) + " rows read";
    throw TableError(TableError::Kind::Value, message);
}

void Table::require_rows(std::uint64_t k) const {
    for (const std::string& name : order) require_rows(name, column(name), k);
}

void Table::put(const std::string& name, Column c) {
    // A repeated name is listed again here, while the map keeps only the column put last.
    order.push_back(name);
    columns.insert_or_assign(name, std::move(c));
}

Table from_columns(std::vector<std::pair<std::string, Cells>> columns) {
    std::vector<std::pair<std::string, Column>> typed;
    typed.reserve(columns.size());
    for (auto& [name, c] : columns) typed.emplace_back(std::move(name), Column::of_cells(c));
    return from_columns(std::move(typed));
}

Table from_columns(std::vector<std::pair<std::string, Column>> columns) {
    Table t;
    for (auto& [name, c] : columns) {
        // The longest column sets the row count: sizes 3 and 5 give 5 rows. The size is read
        // before the column is moved away.
        t.rows = std::max<std::uint64_t>(t.rows, c.size());
        t.put(name, std::move(c));
    }
    return t;
}

Table select(const Table& t, const std::vector<std::string>& names) {
    Table out;
    for (const std::string& name : names) {
        const Column& c = t.column(name);
        if (!out.columns.contains(name)) out.columns.emplace(name, c);
    }
    out.order = names;
    out.rows = t.rows;
    return out;
}

Table head(const Table& t, std::uint64_t n) {
    const std::uint64_t k = std::min(n, t.rows);
    // `prefix` takes at most the column's size, so a short column must throw here: with n = 10, 4
    // rows and a column of 3 cells, k is 4 and this raises a Value error.
    t.require_rows(k);
    Table out;
    out.order = t.order;
    for (const std::string& name : t.order) {
        if (out.columns.contains(name)) continue;
        out.columns.emplace(name, t.column(name).prefix(static_cast<std::size_t>(k)));
    }
    out.rows = k;
    return out;
}

Table copy(const Table& t) { return t; }

}  // namespace tarn::table
