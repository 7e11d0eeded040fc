/*
 * Drains a sorted map into a JSON object, keeping key order, and passes values on to the kit
 * writer.
 */
#include "bindings/catalogues/sorted_object.h"

#include <utility>

namespace tarn::catalogues {

json::Value to_value(SortedObject members) {
    json::Object out;
    out.reserve(members.size());
    while (!members.empty()) {
        // A map key is const through an iterator; extracting the node lets the key be moved.
        auto node = members.extract(members.begin());
        out.emplace_back(std::move(node.key()), std::move(node.mapped()));
    }
    return json::Value(std::move(out));
}

std::string to_json(const json::Value& v) { return json::to_string(v); }

}  // namespace tarn::catalogues
