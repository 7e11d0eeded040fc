// The method blocks of the column transforms, which `dframe_column_methods`
// (dframe_blocks.h) adds in this order: derived columns, element-wise maps,
// texts, date-times; and the method shape most of them share.
#pragma once

#include <string>
#include <vector>

#include "_py/dframe.h"
#include "_py/dframe_call.h"
#include "_py/python.h"

namespace tarn::py {

void dframe_derive_methods(std::vector<PyMethodDef>& out);
void dframe_elementwise_methods(std::vector<PyMethodDef>& out);
void dframe_string_methods(std::vector<PyMethodDef>& out);
void dframe_datetime_methods(std::vector<PyMethodDef>& out);

// A method whose one argument is the column name and whose body gives a new
// frame: `{"diff", "($self, col)", {COL}, &column_method<&dframe::diff>}`.
template <dframe::TarnDFrame (*BODY)(const dframe::TarnDFrame&, const std::string&)>
PyObject* column_method(PyObject* self, const BoundArgs& a) {
    std::string col;
    if (!arg_text(a, 0, col)) return nullptr;
    return frame_call([&] { return dframe_into_py(BODY(frame_of(self), col)); });
}

}  // namespace tarn::py
