// The class `TarnDFrameGroupBy` and the frame method `group_by` that makes
// one.
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "_py/args.h"
#include "_py/dframe.h"
#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"

namespace tarn::py {

namespace {

// TarnDFrameGroupBy: key names and a shared reference to the frame; built
// only by `group_by`.
struct GroupByObject {
    PyObject_HEAD std::vector<std::string>* keys;  // owned
    FramePtr* frame;                               // owned
};

PyTypeObject* g_groupby_type = nullptr;

void groupby_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    auto* g = reinterpret_cast<GroupByObject*>(self);
    delete g->keys;
    delete g->frame;
    g->keys = nullptr;
    g->frame = nullptr;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);
}

PyTypeObject* groupby_type() {
    if (g_groupby_type != nullptr) return g_groupby_type;
    static PyType_Slot slots[] = {
        {Py_tp_dealloc, reinterpret_cast<void*>(&groupby_dealloc)},
        {0, nullptr},
    };
    static PyType_Spec spec{"tarnwick.TarnDFrameGroupBy", static_cast<int>(sizeof(GroupByObject)), 0,
                            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION, slots};
    g_groupby_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&spec));
    return g_groupby_type;
}

// `TarnDFrameGroupBy::into_py`.
PyObject* groupby_into_py(std::vector<std::string> keys, FramePtr frame) {
    PyTypeObject* type = groupby_type();
    if (type == nullptr) return nullptr;
    auto k = std::make_unique<std::vector<std::string>>(std::move(keys));
    auto f = std::make_unique<FramePtr>(std::move(frame));
    PyObject* obj = type->tp_alloc(type, 0);
    if (obj == nullptr) return nullptr;
    reinterpret_cast<GroupByObject*>(obj)->keys = k.release();
    reinterpret_cast<GroupByObject*>(obj)->frame = f.release();
    return obj;
}

constexpr Param KEYS_PARAMS[] = {{"keys", true}};
constexpr ParamList KEYS_LIST{KEYS_PARAMS};

PyObject* dframe_group_by(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "group_by", KEYS_LIST, args, nargs, kwnames, a)) return nullptr;
        std::vector<std::string> keys;
        if (PyUnicode_Check(a[0])) {
            keys.emplace_back();
            if (!utf8_of(a[0], keys.back())) return nullptr;
        } else if (!arg_str_list(a[0], "keys", keys)) {
            return nullptr;
        }
        return groupby_into_py(std::move(keys), *reinterpret_cast<DFrameObject*>(self)->frame);
    });
}

const PyMethodDef METHODS[] = {
    {"group_by", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_group_by)),
     METH_FASTCALL | METH_KEYWORDS, "group_by($self, keys)\n--\n\n"},
};

}  // namespace

void dframe_groupby_methods(std::vector<PyMethodDef>& out) {
    out.insert(out.end(), std::begin(METHODS), std::end(METHODS));
}

bool add_dframe_groupby_class(PyObject* module) {
    PyTypeObject* type = groupby_type();
    if (type == nullptr) return false;
    return PyModule_AddObjectRef(module, "TarnDFrameGroupBy", reinterpret_cast<PyObject*>(type)) == 0;
}

}  // namespace tarn::py
