// What the facet builder reads from its request: the keys it interprets
// itself, the per-row facet texts and their groups, and the request of each
// cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kit/json.h"

namespace tarn::facet {

// Top-level members of the request, a key given twice keeping its last value,
// in ascending byte order of the keys.
using Members = std::map<std::string_view, const json::Value*>;
Members members_of(const json::Object& request);

// The text a facet value is grouped and labelled by: a string itself, "true"
// or "false", a number as the JSON writer writes it, "?" for anything else.
std::string facet_text(const json::Value& v);

// Distinct facet texts in order of first appearance, and the group of each row.
struct Groups {
    std::vector<std::string> texts;
    std::vector<std::size_t> group_of_row;
};
Groups group_rows(const json::Array& facet_by);

struct Layout {
    std::string title;
    std::uint64_t cols = 3;
    std::int64_t cell_width = 320;
    std::int64_t cell_height = 280;
};
Layout layout_of(const Members& members);

// The request of the cell of group `group`, written compactly with its keys
// in ascending byte order: every member but the builder's own keys, arrays of
// one element per row cut to the group's rows, and the cell's width, height
// and title.
std::string cell_request(const Members& members, const Groups& groups, std::size_t group, const Layout& layout);

}  // namespace tarn::facet
