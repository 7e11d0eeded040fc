// The Python class `App`: declares a web app (pages, widgets, charts,
// callbacks, timers, credentials) and serves it.
#pragma once

#include "_py/python.h"

namespace tarn::py {

// Creates the class and adds it to `module` as attribute "App". Returns
// false with an exception set on failure.
bool add_app_class(PyObject* module);

}  // namespace tarn::py
