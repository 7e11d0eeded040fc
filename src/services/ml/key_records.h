// The request and answer keys of every machine-learning entry (key_records.cpp),
// installed beside the entries' documentation records.
#pragma once

#include <span>

#include "services/records/records.h"

namespace tarn::ml {

std::span<const records::MlEntryKeys> entry_keys();

}  // namespace tarn::ml
