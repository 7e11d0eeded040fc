// The circos family's one variant. Its default key is the arc diagram's
// shared "basic"; the entry reads no variant word.
#pragma once

#include <span>

#include "services/records/records.h"

namespace tarn::circos {

struct CircosVariant {
    static std::span<const records::VariantRow> keys_and_aliases();
};

}  // namespace tarn::circos
