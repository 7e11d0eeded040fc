/*
 * Turns C++ failures and values into Python exceptions and objects. Message texts pass through
 * to_str, so malformed bytes in one cannot hide the error it reports. The functions that set an
 * exception leave it pending, and their caller must then return its own failure value; those that
 * make an object return a new reference the caller owns. All of them need the interpreter's lock
 * held.
 */
#include "_py/errors.h"

#include <exception>
#include <string>

#include "kit/files/file_fault.h"

namespace tarn::py {

void set_error_from_current_exception() noexcept {
    try {
        // Rethrows the exception being handled to sort it by type. Outside a catch block, as in
        // `guarded`, there would be none and the process would terminate.
        throw;
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const kit::FileError& e) {
        set_error(PyExc_OSError, e.what());
    } catch (const std::exception& e) {
        std::string message = "tarnwick: internal error: ";
        message += e.what();
        set_error(PyExc_RuntimeError, message);
    } catch (...) {
        set_error(PyExc_RuntimeError, "tarnwick: internal error");
    }
}

void set_error(PyObject* type, std::string_view message) noexcept {
    PyObject* text = to_str(message);
    if (text == nullptr) return;  // the decode failure is already set
    PyErr_SetObject(type, text);
    Py_DECREF(text);
}

bool path_without_nul(std::string_view path) noexcept {
    if (!kit::has_nul(path)) return true;
    set_error(PyExc_ValueError, kit::NUL_IN_PATH);
    return false;
}

void set_file_error(int error, std::string_view message) noexcept {
    PyObject* text = to_str(message);
    PyObject* exception = text ? PyObject_CallOneArg(PyExc_OSError, text) : nullptr;
    Py_XDECREF(text);
    if (exception == nullptr) return;
    // Only the number: an OSError given its file name (or the system's text)
    // as well would tell itself in another form than the message every
    // writer gives.
    PyObject* number = error != 0 ? PyLong_FromLong(error) : nullptr;
    // Failing to attach the number is dropped, so the caller still gets the OSError with its
    // message.
    if (number != nullptr && PyObject_SetAttrString(exception, "errno", number) != 0) PyErr_Clear();
    Py_XDECREF(number);
    PyErr_SetObject(PyExc_OSError, exception);
    Py_DECREF(exception);
}

PyObject* to_str(std::string_view text) noexcept {
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
}

PyObject* to_float_list(std::span<const double> values) noexcept {
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(values.size()));
    if (list == nullptr) return nullptr;
    for (std::size_t i = 0; i < values.size(); ++i) {
        PyObject* item = PyFloat_FromDouble(values[i]);
        if (item == nullptr) {
            // Slots not yet filled are null, which the list's release accepts.
            Py_DECREF(list);
            return nullptr;
        }
        // Takes over the reference to `item`, so it is not released here.
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);
    }
    return list;
}

}  // namespace tarn::py
