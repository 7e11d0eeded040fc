// The Python classes `Dataset` and `DatasetStats`. Neither can be called
// from Python: datasets come from `Dataset.from_list` and `into_chunks`.
#pragma once

#include "_py/python.h"

namespace tarn::py {

bool add_dataset_class(PyObject* module);
bool add_dataset_stats_class(PyObject* module);

}  // namespace tarn::py
