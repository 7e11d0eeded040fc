// The catalogue functions: demos, parameter lists, variants, themes, scenes,
// documentation records and the chart summary.
#pragma once

#include "_py/args.h"

namespace tarn::py {

// _demos() -> list[str]
PyObject* demos(PyObject* module, const BoundArgs& args);
// _demo(chart, variant=None) -> str | None
PyObject* demo(PyObject* module, const BoundArgs& args);
// _params_json(chart=None, variant=None) -> str
PyObject* params_json(PyObject* module, const BoundArgs& args);
// _required_params_json(chart=None, variant=None) -> str
PyObject* required_params_json(PyObject* module, const BoundArgs& args);
// _true_required_params_json(chart=None, variant=None) -> str
PyObject* true_required_params_json(PyObject* module, const BoundArgs& args);
// _chart_variants_json() -> str
PyObject* chart_variants_json(PyObject* module, const BoundArgs& args);
// _chart_themes_json() -> str
PyObject* chart_themes_json(PyObject* module, const BoundArgs& args);
// _scenes3d_json() -> str
PyObject* scenes3d_json(PyObject* module, const BoundArgs& args);
// _docs_json() -> str
PyObject* docs_json(PyObject* module, const BoundArgs& args);
// _ml_keys_json() -> str
PyObject* ml_keys_json(PyObject* module, const BoundArgs& args);
// chart_info(chart) -> str
PyObject* chart_info(PyObject* module, const BoundArgs& args);

}  // namespace tarn::py
