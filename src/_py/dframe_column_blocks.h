// The method blocks of the column transforms, which `dframe_column_methods`
// (dframe_blocks.h) adds in this order: derived columns, element-wise maps,
// texts, date-times.
#pragma once

#include <vector>

#include "_py/python.h"

namespace tarn::py {

void dframe_derive_methods(std::vector<PyMethodDef>& out);
void dframe_elementwise_methods(std::vector<PyMethodDef>& out);
void dframe_string_methods(std::vector<PyMethodDef>& out);
void dframe_datetime_methods(std::vector<PyMethodDef>& out);

}  // namespace tarn::py
