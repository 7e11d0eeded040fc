#include "_py/caller_file.h"

#include <cerrno>
#include <string>

#include "_py/errors.h"
#include "kit/blocking_call.h"
#include "kit/files/output_file.h"

namespace tarn::py {

bool caller_path_usable(std::string_view path) noexcept {
    if (!path_without_nul(path)) return false;
    if (!path.empty()) return true;
    // The empty path names no file (the PNG converter would hand its bytes
    // back instead of writing them).
    set_file_error(ENOENT, kit::output_fault_text("", kit::system_fault(ENOENT)));
    return false;
}

bool write_caller_file(std::string_view path, std::string_view data) noexcept {
    if (!caller_path_usable(path)) return false;
    return guarded([&]() -> PyObject* {
               const std::string p(path);
               kit::FileFault fault;
               bool written = false;
               {
                   kit::BlockingCall outside_interpreter;
                   written = kit::write_output_file(p, data, fault);
               }
               if (written) return Py_None;  // borrowed: only tested against null
               const int error = fault.kind == kit::FileFault::Kind::System ? fault.error : 0;
               set_file_error(error, kit::output_fault_text(p, fault));
               return nullptr;
           }) != nullptr;
}

}  // namespace tarn::py
