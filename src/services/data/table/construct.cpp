#include <algorithm>
#include <new>
#include <unistd.h>

#include "kit/numfmt.h"
#include "kit/numread.h"
#include "services/data/table/table.h"

namespace tarn::table {

void Cell::put_str(std::string& out) const {
    switch (v.index()) {
    case 0: kit::put_cell_num(out, num_value()); break;
    case 1: out += str_value(); break;
    default: out += bool_value() ? "true" : "false"; break;
    }
}

std::string Cell::as_str() const {
    if (is_str()) return str_value();
    std::string s;
    put_str(s);
    return s;
}

double Cell::as_f64() const {
    switch (v.index()) {
    case 0: return num_value();
    case 1: return kit::read_decimal(str_value()).value_or(0.0);
    default: return bool_value() ? 1.0 : 0.0;
    }
}

void no_column(std::string_view name) {
    std::string message = "no column '";
    message += name;
    message += '\'';
    throw TableError(TableError::Kind::Key, message);
}

const Cells* Table::find(std::string_view name) const {
    auto it = cells.find(std::string(name));
    return it == cells.end() ? nullptr : &it->second;
}

const Cells& Table::column(std::string_view name) const {
    const Cells* c = find(name);
    if (c == nullptr) no_column(name);
    return *c;
}

std::vector<double> Table::col_f64(std::string_view name) const {
    const Cells& c = column(name);
    std::vector<double> out;
    out.reserve(c.size());
    for (const Cell& cell : c) out.push_back(cell.as_f64());
    return out;
}

std::vector<std::string> Table::col_str(std::string_view name) const {
    const Cells& c = column(name);
    std::vector<std::string> out;
    out.reserve(c.size());
    for (const Cell& cell : c) out.push_back(cell.as_str());
    return out;
}

void Table::require_rows(std::string_view name, const Cells& column, std::uint64_t k) {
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

Cells repeat_cell(const Cell& cell, std::size_t n) { return Cells(n, cell); }

Table from_columns(std::vector<std::pair<std::string, Cells>> columns) {
    Table t;
    for (auto& [name, c] : columns) {
        t.rows = std::max<std::uint64_t>(t.rows, c.size());
        t.order.push_back(name);
        t.cells[name] = std::move(c);
    }
    return t;
}

Table select(const Table& t, const std::vector<std::string>& names) {
    Table out;
    for (const std::string& name : names) {
        const Cells& c = t.column(name);
        if (!out.cells.contains(name)) out.cells.emplace(name, c);
    }
    out.order = names;
    out.rows = t.rows;
    return out;
}

Table head(const Table& t, std::uint64_t n) {
    const std::uint64_t k = std::min(n, t.rows);
    t.require_rows(k);
    Table out;
    out.order = t.order;
    for (const std::string& name : t.order) {
        if (out.cells.contains(name)) continue;
        const Cells& c = t.column(name);
        out.cells.emplace(name, Cells(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(k)));
    }
    out.rows = k;
    return out;
}

Table copy(const Table& t) { return t; }

}  // namespace tarn::table
