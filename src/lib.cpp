// Entry point of the `tarnwick` extension module.
#include "_py/module_init.h"

PyMODINIT_FUNC PyInit_tarnwick(void) { return tarn::py::init_module(); }
