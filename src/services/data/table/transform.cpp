/*
 * Computes new number columns from existing ones. Each operation reads its input as doubles, works
 * out one value per row and passes the result to with_numbers, which copies the table and stores
 * the column under a name built from the source column or given by the caller. The source table is
 * never written. Sums run strictly in row order, because another order could change the last bits
 * of a result.
 */
#include "services/data/table/transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "services/data/table/filter.h"

namespace tarn::table {

Table with_numbers(const Table& t, const std::string& name, std::vector<double> values) {
    return with_numbers(t, name, kit::SharedDoubles(std::move(values)));
}

Table with_numbers(const Table& t, const std::string& name, kit::SharedDoubles values) {
    // Every other column is shared with the source.
    Table out = t;
    // The name has to be looked up before the column is stored: afterwards it would always be
    // found and a new column would be missing from the order. An existing name keeps its place.
    // The row count is left as it was.
    if (!out.columns.contains(name)) out.order.push_back(name);
    out.columns.insert_or_assign(name, Column::numbers(std::move(values)));
    return out;
}

Table rank(const Table& t, std::string_view col, bool desc) {
    const std::vector<double> x = t.col_f64(col);
    const std::vector<std::size_t> order = sort_order(x, desc);
    std::vector<double> out(x.size());
    // Inverts the order: order[k] is the row that comes k-th, so that row gets rank k + 1. Keys
    // 30, 10, 20 ascending give the order 1, 2, 0 and the ranks 3, 1, 2. Equal keys get different,
    // consecutive ranks.
    for (std::size_t k = 0; k < order.size(); ++k) out[order[k]] = static_cast<double>(k + 1);
    return with_numbers(t, std::string(col) + "_rank", std::move(out));
}

Table cumsum(const Table& t, std::string_view col) {
    std::vector<double> x = t.col_f64(col);
    double total = 0.0;
    // A NaN cell makes the total NaN for its own row and all later ones.
    for (double& v : x) v = total = total + v;
    return with_numbers(t, std::string(col) + "_cumsum", std::move(x));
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
        // The floor keeps a constant column from dividing by zero. The test is negated because NaN
        // fails every comparison. A NaN cell still turns the whole column to NaN through the mean.
        if (!(s >= 1e-12)) s = 1e-12;  // a NaN deviation too
        for (double& v : x) v = (v - mean) / s;
    }
    return with_numbers(t, std::string(col) + "_zscore", std::move(x));
}

Table pct_change(const Table& t, std::string_view col) {
    const Column& c = t.column(col);
    std::vector<double> scratch;
    // A number column is read in place; another kind is converted into scratch, which must outlive
    // the span that views it.
    const std::span<const double> x = c.kind() == Column::Kind::Num ? c.nums() : (scratch = c.to_f64());
    // The buffer starts unwritten, so row 0 and then each later row must be assigned before it is
    // handed on. Values 100, 150 give 0, 0.5: a fraction, not a figure out of 100.
    kit::UnwrittenDoubles out = kit::large_unwritten(x.size());
    if (!x.empty()) out[0] = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        // Formed for every row, then dropped after a zero, from which no
        // change can be measured: a loop without a branch.
        const double p = x[i - 1];
        const double change = (x[i] - p) / p;
        out[i] = p == 0.0 ? std::numeric_limits<double>::quiet_NaN() : change;
    }
    return with_numbers(t, std::string(col) + "_pct_change", std::move(out));
}

Table rolling_mean(const Table& t, std::string_view col, std::uint64_t window) {
    const std::vector<double> x = t.col_f64(col);
    const std::size_t n = x.size();
    // A window longer than the column becomes n + 1, which no row can fill, so each mean then
    // covers all the rows so far.
    const std::size_t w = window == 0 ? 1 : static_cast<std::size_t>(std::min<std::uint64_t>(window, n + 1));
    std::vector<double> out(n);
    // Each window is summed afresh, in row order: a running sum would change
    // the last bits. Full windows are summed LANES at a time, each lane adding
    // its own window's values in that same order.
    const auto one = [&](std::size_t i) {
        const std::size_t from = i + 1 >= w ? i + 1 - w : 0;
        double sum = 0.0;
        for (std::size_t j = from; j <= i; ++j) sum += x[j];
        out[i] = sum / static_cast<double>(i + 1 - from);
    };
    constexpr std::size_t LANES = 8;
    std::size_t i = 0;
    // Rows before the first full window average what they have: with w = 3, rows 0 and 1 use one
    // and two values. They must go first, since i + 1 - w below would wrap under zero for them.
    for (; i < n && i + 1 < w; ++i) one(i);
    const double count = static_cast<double>(w);
    for (; i + LANES <= n; i += LANES) {
        double sum[LANES] = {};
        // Lane k sums x[i + k + 1 - w] to x[i + k]. With w = 3 and i = 2, lane 0 reads rows 0 to 2
        // and lane 7 rows 7 to 9, the last of which the loop condition keeps below n.
        const double* from = x.data() + (i + 1 - w);
        for (std::size_t j = 0; j < w; ++j)
            for (std::size_t k = 0; k < LANES; ++k) sum[k] += from[j + k];
        for (std::size_t k = 0; k < LANES; ++k) out[i + k] = sum[k] / count;
    }
    for (; i < n; ++i) one(i);
    return with_numbers(t, std::string(col) + "_rolling" + std::to_string(window == 0 ? 1 : window), std::move(out));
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
    // Operands of different length are cut to the shorter one, so the new column can hold fewer
    // cells than the table has rows.
    const std::size_t n = std::min(a.size(), b.size());
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        switch (op) {
        case Op::Add: out[i] = a[i] + b[i]; break;
        case Op::Sub: out[i] = a[i] - b[i]; break;
        case Op::Mul: out[i] = a[i] * b[i]; break;
        // A zero divisor gives 0.0 here, unlike pct_change, which gives NaN.
        case Op::Div: out[i] = b[i] == 0.0 ? 0.0 : a[i] / b[i]; break;
        }
    }
    return with_numbers(t, std::string(name), std::move(out));
}

}  // namespace tarn::table
