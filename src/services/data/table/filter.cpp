#include "services/data/table/filter.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

namespace tarn::table {

Table row_mask(const Table& t, const std::vector<std::uint8_t>& mask) {
    Table out;
    out.order = t.order;
    for (const std::string& name : t.order) {
        if (out.cells.contains(name)) continue;
        const Cells& c = t.column(name);
        const std::size_t n = std::min(c.size(), mask.size());
        Cells kept;
        for (std::size_t i = 0; i < n; ++i)
            if (mask[i]) kept.push_back(c[i]);
        out.cells.emplace(name, std::move(kept));
    }
    out.rows = static_cast<std::uint64_t>(std::count(mask.begin(), mask.end(), std::uint8_t{1}));
    return out;
}

Table filter_eq(const Table& t, std::string_view name, const Cell& value) {
    const Cells& c = t.column(name);
    const std::string want = value.as_str();
    std::vector<std::uint8_t> mask(c.size());
    std::string text;
    for (std::size_t i = 0; i < c.size(); ++i) {
        text.clear();
        c[i].put_str(text);
        mask[i] = text == want;
    }
    return row_mask(t, mask);
}

Table filter_cmp(const Table& t, std::string_view name, Compare op, double value) {
    const std::vector<double> x = t.col_f64(name);
    std::vector<std::uint8_t> mask(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        switch (op) {
        case Compare::Gt: mask[i] = x[i] > value; break;
        case Compare::Lt: mask[i] = x[i] < value; break;
        case Compare::Ge: mask[i] = x[i] >= value; break;
        case Compare::Le: mask[i] = x[i] <= value; break;
        }
    }
    return row_mask(t, mask);
}

Table filter_in(const Table& t, std::string_view name, const std::vector<std::string>& values) {
    const Cells& c = t.column(name);
    const std::unordered_set<std::string_view> wanted(values.begin(), values.end());
    std::vector<std::uint8_t> mask(c.size());
    std::string text;
    for (std::size_t i = 0; i < c.size(); ++i) {
        text.clear();
        c[i].put_str(text);
        mask[i] = wanted.contains(text);
    }
    return row_mask(t, mask);
}

std::vector<std::size_t> sort_order(const std::vector<double>& keys, bool desc) {
    std::vector<std::size_t> perm(keys.size());
    std::iota(perm.begin(), perm.end(), std::size_t{0});
    if (perm.size() < 2) return perm;
    std::stable_sort(perm.begin(), perm.end(), [&](std::size_t a, std::size_t b) {
        const double ka = keys[a];
        const double kb = keys[b];
        if (std::isnan(kb)) return false;
        if (std::isnan(ka)) return true;
        return ka < kb;
    });
    if (desc) std::reverse(perm.begin(), perm.end());
    return perm;
}

namespace {

Table gather(const Table& t, const std::vector<std::size_t>& perm) {
    Table out;
    out.order = t.order;
    for (const std::string& name : t.order) {
        if (out.cells.contains(name)) continue;
        const Cells& c = t.column(name);
        Cells g;
        g.reserve(perm.size());
        for (std::size_t p : perm) g.push_back(c[p]);
        out.cells.emplace(name, std::move(g));
    }
    out.rows = perm.size();
    return out;
}

// The permutation of all rows by the key column's numeric reading, after the
// check that every column holds all rows.
std::vector<std::size_t> row_order(const Table& t, std::string_view name, bool desc) {
    std::vector<double> keys = t.col_f64(name);
    Table::require_rows(name, t.column(name), t.rows);
    t.require_rows(t.rows);
    keys.resize(static_cast<std::size_t>(t.rows));
    return sort_order(keys, desc);
}

}  // namespace

Table sort_by(const Table& t, std::string_view name, bool desc) { return gather(t, row_order(t, name, desc)); }

Table top_n(const Table& t, std::string_view name, std::uint64_t n, bool desc) {
    std::vector<std::size_t> perm = row_order(t, name, desc);
    if (perm.size() > n) perm.resize(static_cast<std::size_t>(n));
    return gather(t, perm);
}

}  // namespace tarn::table
