// Catalogue objects: members written in ascending byte order of their names,
// whatever order they were added in; a name added twice keeps the value added
// last.
#pragma once

#include <map>
#include <string>

#include "kit/json.h"

namespace tarn::catalogues {

// std::string compares through char_traits<char>, which orders bytes as
// unsigned values: plain byte order.
using SortedObject = std::map<std::string, json::Value, std::less<>>;

// The object as a JSON value whose members are in byte order.
json::Value to_value(SortedObject members);

// Compact JSON text of a value (the kit writer).
std::string to_json(const json::Value& v);

}  // namespace tarn::catalogues
