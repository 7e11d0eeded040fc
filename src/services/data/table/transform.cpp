#include "services/data/table/transform.h"

#include <algorithm>
#include <cmath>

#include "services/data/table/filter.h"

namespace tarn::table {

Table with_numbers(const Table& t, const std::string& name, const std::vector<double>& values) {
    Cells c;
    c.reserve(values.size());
    for (double v : values) c.push_back(Cell::num(v));
    Table out = t;
    if (!out.cells.contains(name)) out.order.push_back(name);
    out.cells[name] = std::move(c);
    return out;
}

Table rank(const Table& t, std::string_view col, bool desc) {
    const std::vector<double> x = t.col_f64(col);
    const std::vector<std::size_t> order = sort_order(x, desc);
    std::vector<double> out(x.size());
    for (std::size_t k = 0; k < order.size(); ++k) out[order[k]] = static_cast<double>(k + 1);
    return with_numbers(t, std::string(col) + "_rank", out);
}

Table cumsum(const Table& t, std::string_view col) {
    std::vector<double> x = t.col_f64(col);
    double total = 0.0;
    for (double& v : x) v = total = total + v;
    return with_numbers(t, std::string(col) + "_cumsum", x);
}

Table zscore(const Table& t, std::string_view col) {
    std::vector<double> x = t.col_f64(col);
    if (!x.empty()) {
        const double n = static_cast<double>(x.size());
        double sum = 0.0;
        for (double v : x) sum += v;
        const double mean = sum / n;
        double squares = 0.0;
        for (double v : x) squares += (v - mean) * (v - mean);
        double s = std::sqrt(squares / n);
        if (!(s >= 1e-12)) s = 1e-12;  // a NaN deviation too
        for (double& v : x) v = (v - mean) / s;
    }
    return with_numbers(t, std::string(col) + "_zscore", x);
}

Table pct_change(const Table& t, std::string_view col) {
    const std::vector<double> x = t.col_f64(col);
    std::vector<double> out(x.size(), 0.0);
    for (std::size_t i = 1; i < x.size(); ++i) {
        const double p = x[i - 1];
        out[i] = p == 0.0 ? 0.0 : (x[i] - p) / p;
    }
    return with_numbers(t, std::string(col) + "_pct_change", out);
}

Table rolling_mean(const Table& t, std::string_view col, std::uint64_t window) {
    const std::vector<double> x = t.col_f64(col);
    const std::size_t w = window == 0 ? 1 : static_cast<std::size_t>(std::min<std::uint64_t>(window, x.size() + 1));
    std::vector<double> out(x.size());
    // Each window is summed afresh: a running sum would change the last bits.
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::size_t from = i + 1 >= w ? i + 1 - w : 0;
        double sum = 0.0;
        for (std::size_t j = from; j <= i; ++j) sum += x[j];
        out[i] = sum / static_cast<double>(i + 1 - from);
    }
    return with_numbers(t, std::string(col) + "_rolling" + std::to_string(window == 0 ? 1 : window), out);
}

Op parse_op(std::string_view op) {
    if (op == "add") return Op::Add;
    if (op == "sub") return Op::Sub;
    if (op == "mul") return Op::Mul;
    if (op == "div") return Op::Div;
    throw TableError(TableError::Kind::Value,
                     "Table.with_column: unknown op '" + std::string(op) + "', expected one of add/sub/mul/div");
}

Table with_column(const Table& t, std::string_view name, Op op, std::string_view left, const Operand& right) {
    const std::vector<double> a = t.col_f64(left);
    const std::vector<double> b = right.column
                                      ? t.col_f64(*right.column)
                                      : std::vector<double>(std::min<std::uint64_t>(t.rows, a.size()), right.constant);
    const std::size_t n = std::min(a.size(), b.size());
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        switch (op) {
        case Op::Add: out[i] = a[i] + b[i]; break;
        case Op::Sub: out[i] = a[i] - b[i]; break;
        case Op::Mul: out[i] = a[i] * b[i]; break;
        case Op::Div: out[i] = b[i] == 0.0 ? 0.0 : a[i] / b[i]; break;
        }
    }
    return with_numbers(t, std::string(name), out);
}

}  // namespace tarn::table
