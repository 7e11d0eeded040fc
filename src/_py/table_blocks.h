// The method blocks of the class `Table`, in the order their names are added:
// construction and column access, filters and sorting, `sort`, derived
// columns, aggregation and combining, `group_by_agg`, chart-shaped exports.
#pragma once

#include <vector>

#include "_py/python.h"

namespace tarn::py {

void table_construct_methods(std::vector<PyMethodDef>& out);
void table_filter_methods(std::vector<PyMethodDef>& out);
void table_sort_methods(std::vector<PyMethodDef>& out);
void table_transform_methods(std::vector<PyMethodDef>& out);
void table_agg_methods(std::vector<PyMethodDef>& out);
void table_group_by_agg_methods(std::vector<PyMethodDef>& out);
void table_tools_methods(std::vector<PyMethodDef>& out);

}  // namespace tarn::py
