// A frame's cells copied into the module's own `Table`, so the table methods
// apply to frame data.
#pragma once

#include "services/data/dframe/frame.h"
#include "services/data/table/table.h"

namespace tarn::dframe {

// Numbers, texts and booleans one for one, the frame's column order and row
// count kept; the table shares the frame's column buffers.
table::Table to_table(const TarnDFrame& f);

}  // namespace tarn::dframe
