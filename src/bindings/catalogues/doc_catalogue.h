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

}  // namespace tarn::doc_catalogue
