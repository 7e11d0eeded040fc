// The documentation catalogue: every documentation record as one JSON array.
#pragma once

#include <string>
#include <vector>

#include "services/records/records.h"

namespace tarn::doc_catalogue {

// [record, ...] in name order; each record's members in declaration order:
// name, category, module, file, en, fr, params (name, ty, en, fr), aliases.
std::string docs_json();
std::string docs_json(const std::vector<const records::FnDoc*>& docs);

// [{"entry", "request": [{"name", "type", "default", "en"}, ...], "answer":
// [...]}, ...]: the key records of every machine-learning entry, in install
// order; "default" is null for a key without one.
std::string ml_keys_json();

}  // namespace tarn::doc_catalogue
