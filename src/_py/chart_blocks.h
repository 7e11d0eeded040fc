// The method blocks of the class `Chart`. The class is the union of its own
// slots and of every block listed in chart_blocks.cpp, in that order; no name
// may appear in two blocks. A module that adds Chart methods provides one
// block (its method definitions and, rarely, type slots) and one line in the
// list.
#pragma once

#include <string>
#include <vector>

#include "_py/python.h"

namespace tarn::py {

struct ChartMethodBlock {
    const char* module;                              // who contributes it, for diagnostics
    void (*methods)(std::vector<PyMethodDef>& out);  // appends definitions (no terminator)
    void (*slots)(std::vector<PyType_Slot>& out);    // appends type slots; may be null
};

// Every block, in the order their names are added to the class.
const std::vector<ChartMethodBlock>& chart_method_blocks();

// The blocks of this module's own files.
void chart_root_methods(std::vector<PyMethodDef>& out);  // subplot
void chart_core_methods(std::vector<PyMethodDef>& out);  // html, display, files, pickling
void chart_core_slots(std::vector<PyType_Slot>& out);    // __new__, __str__, __repr__, __len__, __bool__
void chart_method_table(std::vector<PyMethodDef>& out);  // the chart methods that restyle a page

// Replaces the page of an existing chart (`__setstate__` only); false with
// RuntimeError "Already borrowed" while a PageHold keeps the page.
bool set_chart_page(PyObject* chart, std::string page);

}  // namespace tarn::py
