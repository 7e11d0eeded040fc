// The Python class `Canvas` (a dashboard under construction) and the module
// functions that make, save and load canvases. A canvas lives in its Python
// object; methods convert every argument first and only then take the canvas
// (shared for the reading methods, exclusively for the changing ones), so no
// Python code runs while it is held. Results are turned into Python objects
// after the canvas is given back.
//
//   CanvasHold hold(self, Access::Change);
//   if (!hold) return nullptr;                 // already held: RuntimeError
//   std::uint64_t i = hold->append(...);
//   hold.release();
//   return PyLong_FromUnsignedLongLong(i);
#pragma once

#include <string>
#include <vector>

#include "_py/args.h"
#include "_py/errors.h"
#include "_py/python.h"
#include "services/plot/dashboard/canvas_core.h"

namespace tarn::py {

struct CanvasObject {
    PyObject_HEAD dashboard::Canvas* canvas;  // owned; never null for a constructed object
    int held;                                 // 0 free, > 0 readers, -1 one changer
};

enum class Access { Read, Change };

// Takes the canvas of a `Canvas` object for the life of the hold (or until
// `release`). A conflicting hold sets RuntimeError and tests false.
class CanvasHold {
public:
    CanvasHold(PyObject* self, Access access);
    ~CanvasHold() { release(); }
    CanvasHold(const CanvasHold&) = delete;
    CanvasHold& operator=(const CanvasHold&) = delete;
    explicit operator bool() const { return canvas_ != nullptr; }
    dashboard::Canvas* operator->() const { return canvas_; }
    dashboard::Canvas& operator*() const { return *canvas_; }
    void release();

private:
    CanvasObject* self_ = nullptr;
    dashboard::Canvas* canvas_ = nullptr;
    Access access_ = Access::Read;
};

PyTypeObject* canvas_type() noexcept;
bool is_canvas(PyObject* obj) noexcept;

// Wraps a canvas record as a new Python `Canvas` that owns it.
PyObject* canvas_into_py(dashboard::Canvas canvas) noexcept;

// Runs a canvas body, turning its CanvasErrors into ValueError, OSError and
// KeyError (and the rest as `guarded` does).
template <class F>
PyObject* run_canvas(F&& body) noexcept;
void set_canvas_error(const dashboard::CanvasError& e) noexcept;

// Adds the class "Canvas" and the functions `canvas`, `canvas_load`,
// `canvas_save_named`, `canvas_load_named` and `canvas_default_dir` to
// `module`. False with an exception set on failure.
bool add_canvas_class(PyObject* module);

// The method blocks of the class, in the order their names are added.
void canvas_build_methods(std::vector<PyMethodDef>& out);      // build, dev
void canvas_shape_methods(std::vector<PyMethodDef>& out);      // text ... voronoi
void canvas_pin_methods(std::vector<PyMethodDef>& out);        // pin ... annotate_at
void canvas_link_methods(std::vector<PyMethodDef>& out);       // link ... script
void canvas_placement_methods(std::vector<PyMethodDef>& out);  // place ... template
void canvas_frieze_methods(std::vector<PyMethodDef>& out);     // frieze, timeline, chronology
void canvas_file_methods(std::vector<PyMethodDef>& out);       // to_json, save
void canvas_tooltip_methods(std::vector<PyMethodDef>& out);    // tooltip

}  // namespace tarn::py

namespace tarn::py {

template <class F>
PyObject* run_canvas(F&& body) noexcept {
    return guarded([&]() -> PyObject* {
        try {
            return body();
        } catch (const dashboard::CanvasError& e) {
            set_canvas_error(e);
            return nullptr;
        }
    });
}

}  // namespace tarn::py
