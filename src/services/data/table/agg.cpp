#include "services/data/table/agg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace tarn::table {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

double plain_sum(std::span<const double> values) {
    double sum = -0.0;
    for (double v : values) sum += v;
    return sum;
}

double median(std::span<const double> values) {
    for (double v : values)
        if (std::isnan(v)) return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    if (n % 2 == 1) return sorted[n / 2];
    return (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
}

// Groups in order of first appearance: the index of each key in `keys`.
struct Groups {
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::size_t> index;

    std::size_t add(const std::string& key) {
        auto [it, fresh] = index.try_emplace(key, keys.size());
        if (fresh) keys.push_back(key);
        return it->second;
    }
};

Cells text_cells(const std::vector<std::string>& texts) {
    Cells out;
    out.reserve(texts.size());
    for (const std::string& s : texts) out.push_back(Cell::str(s));
    return out;
}

Cells number_cells(const std::vector<double>& values) {
    Cells out;
    out.reserve(values.size());
    for (double v : values) out.push_back(Cell::num(v));
    return out;
}

// Stores a column under a name, appending the name to the order; a repeated
// name replaces the earlier cells and stands twice in the order.
void put_column(Table& t, const std::string& name, Cells cells) {
    t.order.push_back(name);
    t.cells[name] = std::move(cells);
}

// The missing cell of a column, chosen by its first cell.
Cell missing_cell(const Cells* column) {
    if (column == nullptr || column->empty()) return Cell::num(std::numeric_limits<double>::quiet_NaN());
    const Cell& first = column->front();
    if (first.is_str()) return Cell::str(std::string());
    if (first.is_bool()) return Cell::boolean(false);
    return Cell::num(std::numeric_limits<double>::quiet_NaN());
}

std::size_t checked_product(std::size_t a, std::size_t b) {
    std::size_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) throw std::bad_alloc();
    return out;
}

}  // namespace

double agg_values(std::span<const double> values, std::string_view agg) {
    const std::size_t n = values.size();
    if (n == 0) return 0.0;
    if (agg == "mean" || agg == "avg") return plain_sum(values) / static_cast<double>(n);
    if (agg == "count") return static_cast<double>(n);
    if (agg == "min") {
        double m = INF;
        for (double v : values)
            if (v < m) m = v;
        return m;
    }
    if (agg == "max") {
        double m = -INF;
        for (double v : values)
            if (v > m) m = v;
        return m;
    }
    if (agg == "median") return median(values);
    return plain_sum(values);
}

Table groupby_agg(const Table& t, std::string_view group_col, std::string_view value_col, std::string_view agg) {
    const std::vector<std::string> keys = t.col_str(group_col);
    const std::vector<double> values = t.col_f64(value_col);
    Groups groups;
    std::vector<std::vector<double>> lists;
    const std::size_t n = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t g = groups.add(keys[i]);
        if (g == lists.size()) lists.emplace_back();
        lists[g].push_back(values[i]);
    }
    std::vector<double> out;
    out.reserve(lists.size());
    for (const auto& list : lists) out.push_back(agg_values(list, agg));
    Table result;
    put_column(result, std::string(group_col), text_cells(groups.keys));
    put_column(result, std::string(value_col), number_cells(out));
    result.rows = groups.keys.size();
    return result;
}

Table pivot(const Table& t, std::string_view index_col, std::string_view columns_col, std::string_view values_col,
            std::string_view agg) {
    const std::vector<std::string> row_text = t.col_str(index_col);
    const std::vector<std::string> col_text = t.col_str(columns_col);
    const std::vector<double> values = t.col_f64(values_col);
    Table::require_rows(index_col, t.column(index_col), t.rows);
    Table::require_rows(columns_col, t.column(columns_col), t.rows);
    Table::require_rows(values_col, t.column(values_col), t.rows);
    Groups row_keys;
    Groups col_keys;
    std::vector<std::size_t> row_of(t.rows);
    std::vector<std::size_t> col_of(t.rows);
    for (std::size_t i = 0; i < t.rows; ++i) {
        row_of[i] = row_keys.add(row_text[i]);
        col_of[i] = col_keys.add(col_text[i]);
    }
    const std::size_t r = row_keys.keys.size();
    const std::size_t c = col_keys.keys.size();
    // Pairs in one flat list per cell of the result: refused as MemoryError
    // before anything is built when the result cannot be held.
    const std::size_t cell_count = checked_product(r, c);
    require_memory(cell_count, sizeof(Cell) + 2 * sizeof(std::size_t));
    std::vector<std::size_t> pair_len(cell_count, 0);
    for (std::size_t i = 0; i < t.rows; ++i) ++pair_len[col_of[i] * r + row_of[i]];
    std::vector<std::size_t> start(cell_count + 1, 0);
    for (std::size_t k = 0; k < cell_count; ++k) start[k + 1] = start[k] + pair_len[k];
    std::vector<double> grouped(t.rows);
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < t.rows; ++i) grouped[fill[col_of[i] * r + row_of[i]]++] = values[i];
    Table result;
    put_column(result, std::string(index_col), text_cells(row_keys.keys));
    for (std::size_t j = 0; j < c; ++j) {
        Cells column;
        column.reserve(r);
        for (std::size_t k = 0; k < r; ++k) {
            const std::size_t pair = j * r + k;
            const std::span<const double> list(grouped.data() + start[pair], pair_len[pair]);
            column.push_back(Cell::num(list.empty() ? 0.0 : agg_values(list, agg)));
        }
        put_column(result, col_keys.keys[j], std::move(column));
    }
    result.rows = r;
    return result;
}

GroupedBar to_grouped_bar(const Table& t, std::string_view index_col, std::string_view columns_col,
                          std::string_view values_col, std::string_view agg) {
    const Table p = pivot(t, index_col, columns_col, values_col, agg);
    GroupedBar out;
    out.category_labels = p.col_str(index_col);
    const std::size_t labels = out.category_labels.size();
    for (const std::string& name : p.order)
        if (name != index_col) out.series_names.push_back(name);
    const std::size_t value_count = checked_product(labels, out.series_names.size());
    require_memory(value_count, sizeof(double));
    out.values.assign(value_count, 0.0);
    for (std::size_t s = 0; s < out.series_names.size(); ++s) {
        const std::vector<double> series = p.col_f64(out.series_names[s]);
        for (std::size_t k = 0; k < series.size() && k < labels; ++k) out.values[s * labels + k] = series[k];
    }
    return out;
}

Table join(const Table& left, const Table& right, std::string_view on, std::string_view how) {
    const bool left_mode = how == "left";
    const std::vector<std::string> left_keys = left.col_str(on);
    const std::vector<std::string> right_keys = right.col_str(on);
    std::unordered_map<std::string_view, std::vector<std::size_t>> index;
    for (std::size_t j = 0; j < right_keys.size(); ++j) index[right_keys[j]].push_back(j);

    std::vector<std::string> left_values;
    for (const std::string& name : left.order)
        if (name != on) left_values.push_back(name);
    std::vector<std::string> right_values;
    for (const std::string& name : right.order)
        if (name != on) right_values.push_back(name);

    // Output names, settled once: a right column named like a left value
    // column takes "right_" in front, again until the name is free.
    const std::unordered_set<std::string> left_names(left_values.begin(), left_values.end());
    std::unordered_set<std::string> taken(left_names);
    taken.insert(std::string(on));
    for (const std::string& name : right_values)
        if (!left_names.contains(name)) taken.insert(name);
    std::unordered_map<std::string, std::string> out_name;
    for (const std::string& name : right_values) {
        if (out_name.contains(name)) continue;
        if (!left_names.contains(name)) {
            out_name[name] = name;
            continue;
        }
        std::string renamed = "right_" + name;
        while (taken.contains(renamed)) renamed = "right_" + renamed;
        taken.insert(renamed);
        out_name[name] = renamed;
    }

    // Every cell read below lies inside its column.
    Table::require_rows(on, left.column(on), left_keys.size());
    for (const std::string& name : left_values) Table::require_rows(name, left.column(name), left_keys.size());
    for (const std::string& name : right_values) Table::require_rows(name, right.column(name), right_keys.size());

    std::size_t out_rows = 0;
    for (const std::string& k : left_keys) {
        auto it = index.find(k);
        const std::size_t add = it != index.end() ? it->second.size() : (left_mode ? 1 : 0);
        if (__builtin_add_overflow(out_rows, add, &out_rows)) throw std::bad_alloc();
    }
    require_memory(out_rows, (left_values.size() + right_values.size() + 1) * sizeof(Cell));

    // Distinct output columns with their sources.
    struct Source {
        const Cells* cells;
        bool from_left;
        Cell missing;
    };
    std::vector<std::string> distinct;
    std::vector<Source> sources;
    std::unordered_set<std::string> seen;
    for (const std::string& name : left_values)
        if (seen.insert(name).second) {
            distinct.push_back(name);
            sources.push_back({&left.column(name), true, Cell::num(0)});
        }
    for (const std::string& name : right_values) {
        const std::string& o = out_name[name];
        if (seen.insert(o).second) {
            distinct.push_back(o);
            sources.push_back({&right.column(name), false, missing_cell(right.find(name))});
        }
    }
    Cells key_cells;
    key_cells.reserve(out_rows);
    std::vector<Cells> built(distinct.size());
    for (Cells& b : built) b.reserve(out_rows);
    for (std::size_t i = 0; i < left_keys.size(); ++i) {
        auto it = index.find(left_keys[i]);
        if (it == index.end()) {
            if (!left_mode) continue;
            key_cells.push_back(Cell::str(left_keys[i]));
            for (std::size_t s = 0; s < sources.size(); ++s)
                built[s].push_back(sources[s].from_left ? (*sources[s].cells)[i] : sources[s].missing);
            continue;
        }
        for (std::size_t j : it->second) {
            key_cells.push_back(Cell::str(left_keys[i]));
            for (std::size_t s = 0; s < sources.size(); ++s)
                built[s].push_back((*sources[s].cells)[sources[s].from_left ? i : j]);
        }
    }
    Table result;
    result.order.push_back(std::string(on));
    for (const std::string& name : left_values) result.order.push_back(name);
    for (const std::string& name : right_values) result.order.push_back(out_name[name]);
    result.cells[std::string(on)] = std::move(key_cells);
    for (std::size_t s = 0; s < distinct.size(); ++s) result.cells[distinct[s]] = std::move(built[s]);
    result.rows = out_rows;
    return result;
}

Table concat(const Table& top, const Table& bottom) {
    std::vector<std::string> order = top.order;
    std::unordered_set<std::string> present(order.begin(), order.end());
    for (const std::string& name : bottom.order)
        if (present.insert(name).second) order.push_back(name);
    Table result;
    result.order = order;
    for (const std::string& name : order) {
        if (result.cells.contains(name)) continue;
        const Cells* upper = top.find(name);
        const Cells* lower = bottom.find(name);
        Cells column;
        if (upper != nullptr) column = *upper;
        else column = repeat_cell(missing_cell(lower), static_cast<std::size_t>(top.rows));
        if (lower != nullptr) column.insert(column.end(), lower->begin(), lower->end());
        else column.resize(column.size() + static_cast<std::size_t>(bottom.rows), missing_cell(upper));
        result.cells.emplace(name, std::move(column));
    }
    result.rows = top.rows + bottom.rows;
    return result;
}

Table describe(const Table& t) {
    std::vector<std::string> names;
    std::vector<double> count, mean, min, max, std;
    for (const std::string& name : t.order) {
        const Cells& c = t.column(name);
        if (c.empty() || std::any_of(c.begin(), c.end(), [](const Cell& x) { return x.is_str(); })) continue;
        std::vector<double> x;
        x.reserve(c.size());
        for (const Cell& cell : c) x.push_back(cell.as_f64());
        const double n = static_cast<double>(x.size());
        const double m = plain_sum(x) / n;
        double squares = -0.0;
        for (double v : x) squares += (v - m) * (v - m);
        names.push_back(name);
        count.push_back(n);
        mean.push_back(m);
        min.push_back(agg_values(x, "min"));
        max.push_back(agg_values(x, "max"));
        std.push_back(std::sqrt(squares / n));
    }
    Table result;
    result.rows = names.size();
    put_column(result, "column", text_cells(names));
    put_column(result, "count", number_cells(count));
    put_column(result, "mean", number_cells(mean));
    put_column(result, "min", number_cells(min));
    put_column(result, "max", number_cells(max));
    put_column(result, "std", number_cells(std));
    return result;
}

}  // namespace tarn::table
