/*
 * Backs the Python calls that edit, query, save and load method aliases. The edits and lookups
 * work on the state held by alias_registry, while saving and loading go through alias_file, with
 * file_path choosing the file for both. Arguments are read first, and a null return means a Python
 * exception is already set.
 */
#include "_py/alias_functions.h"

#include <filesystem>
#include <optional>
#include <string>

#include "_py/errors.h"
#include "bindings/alias_file.h"
#include "bindings/alias_registry.h"

namespace tarn::py {

namespace {

// The given path, or the default alias file when its folder may be used
// (made when `create`); false with the error set.
bool file_path(const BoundArgs& args, bool create, std::filesystem::path& out) {
    std::optional<std::string_view> given;
    if (!arg_opt_str(args, 0, given)) return false;
    if (given) {
        // An embedded NUL would end the path early in system calls, naming a different file from
        // the one given.
        if (!path_without_nul(*given)) return false;
        out = std::filesystem::path(std::string(*given));
        return true;
    }
    // Only the default location is subject to this refusal; a path given by the caller has already
    // returned above.
    if (std::optional<std::string> refused = alias_file::default_folder_refusal(create)) {
        set_error(PyExc_OSError, *refused);
        return false;
    }
    out = alias_registry::default_config_path();
    return true;
}

}  // namespace

PyObject* alias_add(PyObject*, const BoundArgs& args) {
    std::string_view method, alias;
    if (!arg_str(args, 0, method) || !arg_str(args, 1, alias)) return nullptr;
    // A false result from the registry reaches Python as False, not as an exception.
    return PyBool_FromLong(alias_registry::add(method, alias));
}

PyObject* alias_remove(PyObject*, const BoundArgs& args) {
    std::string_view method, alias;
    if (!arg_str(args, 0, method) || !arg_str(args, 1, alias)) return nullptr;
    return PyBool_FromLong(alias_registry::remove(method, alias));
}

PyObject* alias_reset(PyObject*, const BoundArgs&) {
    alias_registry::reset();
    Py_RETURN_NONE;
}

PyObject* alias_list_json(PyObject*, const BoundArgs&) { return to_str(alias_registry::aliases_json()); }

PyObject* alias_resolve(PyObject*, const BoundArgs& args) {
    std::string_view name;
    if (!arg_str(args, 0, name)) return nullptr;
    const std::optional<std::string> target = alias_registry::resolve(name);
    // An unresolved name gives None, so callers can tell it from an error.
    if (!target) Py_RETURN_NONE;
    return to_str(*target);
}

PyObject* alias_save(PyObject*, const BoundArgs& args) {
    std::filesystem::path path;
    if (!file_path(args, true, path)) return nullptr;
    if (std::optional<std::string> error = alias_file::save(path)) {
        set_error(PyExc_OSError, *error);
        return nullptr;
    }
    // Returning the path tells a caller who gave none where the aliases went.
    return to_str(path.native());
}

PyObject* alias_load(PyObject*, const BoundArgs& args) {
    std::filesystem::path path;
    if (!file_path(args, false, path)) return nullptr;
    const alias_file::LoadResult result = alias_file::load(path);
    // Merged gives True and NothingToMerge gives False; Failed leaves the switch to raise OSError
    // with the loader's text.
    switch (result.outcome) {
    case alias_file::LoadOutcome::Merged: Py_RETURN_TRUE;
    case alias_file::LoadOutcome::NothingToMerge: Py_RETURN_FALSE;
    case alias_file::LoadOutcome::Failed: break;
    }
    set_error(PyExc_OSError, result.error);
    return nullptr;
}

}  // namespace tarn::py
