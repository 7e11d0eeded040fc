// The parts of the class `TarnDFrame` that live in files of their own: the
// reading of the constructor's dict, the `repr` slot, and the method blocks,
// in the order their names are added to the class: selection, choosing rows,
// transforms, column transforms, per-column answers, statistics, large
// frames, grouping, views, conversions, combining, windows.
#pragma once

#include <vector>

#include "_py/python.h"
#include "services/data/dframe/frame.h"

namespace tarn::py {

// `TarnDFrame::dict_to_frame`: one column per entry, in the dict's order, read
// from a snapshot of its items (a dict changed while its values convert
// cannot move the reading out of step). False with the exception set.
bool dict_to_frame(PyObject* dict, dframe::TarnDFrame& out);

PyObject* dframe_repr(PyObject* self);

void dframe_select_methods(std::vector<PyMethodDef>& out);
void dframe_rows_methods(std::vector<PyMethodDef>& out);
void dframe_transform_methods(std::vector<PyMethodDef>& out);
void dframe_column_methods(std::vector<PyMethodDef>& out);
void dframe_agg_methods(std::vector<PyMethodDef>& out);
void dframe_stats_methods(std::vector<PyMethodDef>& out);
void dframe_scale_methods(std::vector<PyMethodDef>& out);
void dframe_groupby_methods(std::vector<PyMethodDef>& out);
void dframe_view_methods(std::vector<PyMethodDef>& out);
void dframe_convert_methods(std::vector<PyMethodDef>& out);
void dframe_combine_methods(std::vector<PyMethodDef>& out);
void dframe_window_methods(std::vector<PyMethodDef>& out);

}  // namespace tarn::py
