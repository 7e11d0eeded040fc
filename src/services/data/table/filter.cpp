#include "services/data/table/filter.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace tarn::table {

Table row_mask(const Table& t, const std::vector<std::uint8_t>& mask) {
    Table out;
    out.order = t.order;
    const auto kept_rows = static_cast<std::size_t>(std::count(mask.begin(), mask.end(), std::uint8_t{1}));
    for (const std::string& name : t.order) {
        if (out.cells.contains(name)) continue;
        const Cells& c = t.column(name);
        const std::size_t n = std::min(c.size(), mask.size());
        Cells kept;
        kept.reserve(std::min(n, kept_rows));
        for (std::size_t i = 0; i < n; ++i)
            if (mask[i]) kept.push_back(c[i]);
        out.cells.emplace(name, std::move(kept));
    }
    out.rows = kept_rows;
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

namespace {

// The sort order as one strict total order: keys ascending with NaN below
// every number, equal keys by position. Sorting (key, position) pairs by it
// gives the stable ascending order; its mirror is the descending order.
struct KeyPos {
    double key;
    std::size_t pos;
};

bool ascending(const KeyPos& a, const KeyPos& b) {
    const bool na = std::isnan(a.key);
    const bool nb = std::isnan(b.key);
    if (na != nb) return na;
    if (!na && a.key != b.key) return a.key < b.key;
    return a.pos < b.pos;
}

std::vector<KeyPos> key_positions(const std::vector<double>& keys) {
    std::vector<KeyPos> out(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) out[i] = {keys[i], i};
    return out;
}

std::vector<std::size_t> positions(const std::vector<KeyPos>& kp) {
    std::vector<std::size_t> out(kp.size());
    for (std::size_t i = 0; i < kp.size(); ++i) out[i] = kp[i].pos;
    return out;
}

}  // namespace

std::vector<std::size_t> sort_order(const std::vector<double>& keys, bool desc) {
    std::vector<KeyPos> kp = key_positions(keys);
    std::sort(kp.begin(), kp.end(), ascending);
    if (desc) std::reverse(kp.begin(), kp.end());
    return positions(kp);
}

// The first `n` places of `sort_order(keys, desc)`, without ordering the rest.
std::vector<std::size_t> first_places(const std::vector<double>& keys, bool desc, std::size_t n) {
    std::vector<KeyPos> kp = key_positions(keys);
    n = std::min(n, kp.size());
    const auto descending = [](const KeyPos& a, const KeyPos& b) { return ascending(b, a); };
    if (desc) std::partial_sort(kp.begin(), kp.begin() + static_cast<std::ptrdiff_t>(n), kp.end(), descending);
    else std::partial_sort(kp.begin(), kp.begin() + static_cast<std::ptrdiff_t>(n), kp.end(), ascending);
    kp.resize(n);
    return positions(kp);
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

// The key column's numeric reading, after the check that every column holds
// all rows.
std::vector<double> row_keys(const Table& t, std::string_view name) {
    std::vector<double> keys = t.col_f64(name);
    Table::require_rows(name, t.column(name), t.rows);
    t.require_rows(t.rows);
    keys.resize(static_cast<std::size_t>(t.rows));
    return keys;
}

}  // namespace

Table sort_by(const Table& t, std::string_view name, bool desc) {
    return gather(t, sort_order(row_keys(t, name), desc));
}

Table top_n(const Table& t, std::string_view name, std::uint64_t n, bool desc) {
    const std::vector<double> keys = row_keys(t, name);
    return gather(t, first_places(keys, desc, static_cast<std::size_t>(std::min<std::uint64_t>(n, keys.size()))));
}

}  // namespace tarn::table
