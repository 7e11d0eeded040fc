#include "services/plot/statistical/facet/facet_request.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace tarn::facet {
namespace {

// Keys the facet builder consumes; no cell sees them.
constexpr std::array<std::string_view, 6> OWN_KEYS = {"family", "layout",     "facet_by",
                                                      "cols",   "cell_width", "cell_height"};
// A cell's title: the size the families write it at (14 or 15 px, bold),
// the room it keeps from the cell's sides, and the share of the cell's
// width a shortened one keeps to (a bold face runs a little wider than the
// width estimate's letters).
constexpr double TITLE_PX = 15;
constexpr double TITLE_SIDES = 4;
constexpr double BOLD_SHARE = 0.9;
// Keys every cell gets from the builder, in place of any copied value.
constexpr std::array<std::string_view, 3> CELL_KEYS = {"height", "title", "width"};

bool is_listed(std::string_view key, std::span<const std::string_view> keys) {
    for (std::string_view k : keys) {
        if (k == key) return true;
    }
    return false;
}

const json::Value* member(const Members& members, std::string_view key) {
    const auto it = members.find(key);
    return it == members.end() ? nullptr : it->second;
}

// A whole number (written without fraction or exponent) in the signed 64-bit
// range.
bool whole_i64(const json::Value* v, std::int64_t& out) {
    if (v == nullptr) return false;
    if (v->kind() == json::Kind::Int) {
        out = std::get<std::int64_t>(v->v);
        return true;
    }
    if (v->kind() == json::Kind::UInt) {
        const std::uint64_t u = std::get<std::uint64_t>(v->v);
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    return false;
}

// The group's elements of an array of one element per row, in row order.
void write_cut(std::string& out, const json::Array& rows, const Groups& groups, std::size_t group) {
    out += '[';
    bool first = true;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (groups.group_of_row[row] != group) continue;
        if (!first) out += ',';
        first = false;
        json::write(out, rows[row]);
    }
    out += ']';
}

}  // namespace

Members members_of(const json::Object& request) {
    Members members;
    for (const json::Member& m : request) members[m.first] = &m.second;
    return members;
}

std::string facet_text(const json::Value& v) {
    switch (v.kind()) {
    case json::Kind::String: return v.as_string();
    case json::Kind::Bool: return v.as_bool() ? "true" : "false";
    case json::Kind::UInt:
    case json::Kind::Int:
    case json::Kind::Double: return json::to_string(v);
    default: return "?";
    }
}

Groups group_rows(const json::Array& facet_by) {
    Groups g;
    g.group_of_row.reserve(facet_by.size());
    for (const json::Value& v : facet_by) {
        std::string text = facet_text(v);
        // A linear scan over the groups seen so far gives first-appearance order.
        std::size_t group = 0;
        while (group < g.texts.size() && g.texts[group] != text) ++group;
        if (group == g.texts.size()) g.texts.push_back(std::move(text));
        g.group_of_row.push_back(group);
    }
    return g;
}

Layout layout_of(const Members& members) {
    Layout layout;
    if (const json::Value* t = member(members, "title"); t != nullptr && t->is_string()) {
        layout.title = t->as_string();
    }
    if (const json::Value* c = member(members, "cols"); c != nullptr) {
        if (c->kind() == json::Kind::UInt) {
            layout.cols = std::get<std::uint64_t>(c->v);
        } else if (c->kind() == json::Kind::Int && std::get<std::int64_t>(c->v) >= 0) {
            layout.cols = static_cast<std::uint64_t>(std::get<std::int64_t>(c->v));
        }
        if (layout.cols == 0) layout.cols = 1;
    }
    std::int64_t v = 0;
    if (whole_i64(member(members, "cell_width"), v)) layout.cell_width = v;
    if (whole_i64(member(members, "cell_height"), v)) layout.cell_height = v;
    return layout;
}

std::string cell_request(const Members& members, const Groups& groups, std::size_t group, const Layout& layout) {
    const std::size_t n = groups.group_of_row.size();
    std::string title = layout.title;
    if (!title.empty()) title += " \u2014 ";  // space, em dash, space
    title += groups.texts[group];
    // The cell writes its title on one line across its own picture: one
    // longer than the cell is shortened to it with an ellipsis (the group's
    // whole name stands in the label under the cell, the whole title above
    // the grid).
    if (const double room = static_cast<double>(layout.cell_width) - TITLE_SIDES;
        common::name_overruns(title, room, TITLE_PX)) {
        const common::FittedName fitted =
            common::fit_legend_name(title, title.size(), room * BOLD_SHARE, TITLE_PX);
        title = std::string(fitted.name) + "\u2026";
    }

    // Copied members and the builder's three cell keys (value nullptr), in
    // ascending byte order of the keys.
    std::vector<std::pair<std::string_view, const json::Value*>> entries;
    entries.reserve(members.size() + CELL_KEYS.size());
    for (const auto& [k, v] : members) {
        if (!is_listed(k, OWN_KEYS) && !is_listed(k, CELL_KEYS)) entries.emplace_back(k, v);
    }
    for (std::string_view k : CELL_KEYS) entries.emplace_back(k, nullptr);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::string out = "{";
    for (const auto& [k, v] : entries) {
        if (out.size() > 1) out += ',';
        json::write_string(out, k);
        out += ':';
        if (v == nullptr) {
            if (k == "title") {
                json::write_string(out, title);
            } else {
                kit::put_int(out, k == "width" ? layout.cell_width : layout.cell_height);
            }
        } else if (v->is_array() && v->as_array().size() == n) {
            write_cut(out, v->as_array(), groups, group);
        } else {
            json::write(out, *v);
        }
    }
    out += '}';
    return out;
}

}  // namespace tarn::facet
