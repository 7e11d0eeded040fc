// The function table's names in registration order, with their kinds. The
// bodies come from the installs (installs.h).
#pragma once

#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::fn_registry {

// A name of the table in its place of the registration order, with its kind.
struct FnRow {
    std::string_view name;
    records::FnKind kind;
};

// The 132 names in registration order.
std::span<const FnRow> registration_order();

}  // namespace tarn::fn_registry
