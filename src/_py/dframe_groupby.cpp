// The class `TarnDFrameGroupBy` with its methods, and the frame methods
// `groupby` (`group_by`) that make one. A group-by object holds the key
// names and the frame; every method groups the frame anew.
#include "_py/dframe.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "_py/args.h"
#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "_py/doc_texts.h"
#include "_py/function_table.h"
#include "services/data/dframe/groupby/groupby.h"

namespace tarn::py {

namespace {

// TarnDFrameGroupBy: key names and a shared reference to the frame; built
// only by `group_by`.
struct GroupByObject {
    // Raw pointers, since Python allocates this struct as zeroed memory and runs no C++
    // constructors. The vector is therefore built on the heap and only its address is stored here.
    PyObject_HEAD std::vector<std::string>* keys;  // owned
    // A heap-held FramePtr, so the frame stays alive even after the Python frame object it came
    // from is gone.
    FramePtr* frame;                               // owned
};

// Filled by the first successful `groupby_type()` and then kept; the global holds its own
// reference to the type.
PyTypeObject* g_groupby_type = nullptr;

// Frees both owned members, then the object, then the reference that an instance of a heap type
// holds on its type. The order matters: `type` is read first because `self` is gone after
// `free_fn`, and the type is released last because its free slot is still needed.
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

const std::vector<std::string>& keys_of(PyObject* self) { return *reinterpret_cast<GroupByObject*>(self)->keys; }
// Two dereferences: the first reaches the FramePtr, the second the frame. Neither is tested for
// null, which relies on `groupby_into_py` setting both members before an object is handed out.
const dframe::TarnDFrame& grouped_frame(PyObject* self) { return **reinterpret_cast<GroupByObject*>(self)->frame; }

PyObject* agg(PyObject* self, const BoundArgs& a) {
    // Pairs in a vector, so the same column can appear more than once with different aggregates.
    std::vector<std::pair<std::string, std::string>> entries;
    if (!arg_text_pairs(a[0], "spec", entries)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::group_agg(grouped_frame(self), keys_of(self), entries)); });
}

// AGG is fixed per row; `mean`, `sum`, `min`, `max` and `count` are instances of this one handler
// and take no arguments.
template <dframe::Agg AGG>
PyObject* agg_all(PyObject* self, const BoundArgs&) {
    return frame_call([&] { return dframe_into_py(dframe::group_agg_all(grouped_frame(self), keys_of(self), AGG)); });
}

PyObject* size(PyObject* self, const BoundArgs&) {
    return frame_call([&] { return dframe_into_py(dframe::group_size(grouped_frame(self), keys_of(self))); });
}

// LAST false is `head` and LAST true is `tail`; both go to `group_head` with the flag.
template <bool LAST>
PyObject* head(PyObject* self, const BoundArgs& a) {
    std::uint64_t n = 0;
    if (!arg_u64(a[0], "n", n)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::group_head(grouped_frame(self), keys_of(self), n, LAST)); });
}

PyObject* nth(PyObject* self, const BoundArgs& a) {
    // Signed, unlike the count in `head`, so a negative position reaches the body.
    std::int64_t n = 0;
    if (!arg_i64(a[0], "n", n)) return nullptr;
    return frame_call([&] { return dframe_into_py(dframe::group_nth(grouped_frame(self), keys_of(self), n)); });
}

PyObject* transform(PyObject* self, const BoundArgs& a) {
    std::string col;
    std::string name;
    if (!arg_text(a, 0, col) || !arg_text(a, 1, name)) return nullptr;
    return frame_call(
        [&] { return dframe_into_py(dframe::group_transform(grouped_frame(self), keys_of(self), col, name)); });
}

constexpr Param SPEC[] = {{"spec", true}};
constexpr Param N[] = {{"n", true}};
constexpr Param COL_AGG[] = {{"col", true}, {"agg", true}};

constexpr FunctionRow GROUP_ROWS[] = {
    {"agg", "($self, spec)", {SPEC}, &agg},
    {"mean", "($self)", {}, &agg_all<dframe::Agg::Mean>},
    {"sum", "($self)", {}, &agg_all<dframe::Agg::Sum>},
    {"min", "($self)", {}, &agg_all<dframe::Agg::Min>},
    {"max", "($self)", {}, &agg_all<dframe::Agg::Max>},
    {"count", "($self)", {}, &agg_all<dframe::Agg::Count>},
    {"size", "($self)", {}, &size},
    {"head", "($self, n)", {N}, &head<false>},
    {"tail", "($self, n)", {N}, &head<true>},
    {"nth", "($self, n)", {N}, &nth},
    {"transform", "($self, col, agg)", {COL_AGG}, &transform},
};
static_assert(rows_fit(GROUP_ROWS));
constexpr FunctionTable GROUP_TABLE{"TarnDFrameGroupBy.", GROUP_ROWS};

PyTypeObject* groupby_type() {
    if (g_groupby_type != nullptr) return g_groupby_type;
    // Built once and never freed, because a type's method descriptors keep pointing into the
    // PyMethodDef array. The docs are added before the array's address is taken for the slots
    // below.
    static const std::vector<PyMethodDef>* methods = [] {
        auto* defs = new std::vector<PyMethodDef>(method_defs<GROUP_TABLE>());
        add_record_docs(*defs, "TarnDFrameGroupBy");
        return defs;
    }();
    static PyType_Slot slots[] = {
        {Py_tp_dealloc, reinterpret_cast<void*>(&groupby_dealloc)},
        {Py_tp_methods, const_cast<PyMethodDef*>(methods->data())},
        {0, nullptr},
    };
    // Direct instantiation from Python is disallowed, as it would give an object with null `keys`
    // and `frame`. The size must be that of GroupByObject so that `tp_alloc` leaves room for both
    // pointers.
    static PyType_Spec spec{"tarnwick.TarnDFrameGroupBy", static_cast<int>(sizeof(GroupByObject)), 0,
                            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION, slots};
    g_groupby_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&spec));
    return g_groupby_type;
}

// `TarnDFrameGroupBy::into_py`.
PyObject* groupby_into_py(std::vector<std::string> keys, FramePtr frame) {
    PyTypeObject* type = groupby_type();
    if (type == nullptr) return nullptr;
    // Both allocations are made before the Python object exists. If `tp_alloc` then fails, the
    // unique_ptrs free them; if it succeeds, the two `release` calls cannot fail, so no
    // half-filled object is left behind.
    auto k = std::make_unique<std::vector<std::string>>(std::move(keys));
    auto f = std::make_unique<FramePtr>(std::move(frame));
    PyObject* obj = type->tp_alloc(type, 0);
    if (obj == nullptr) return nullptr;
    reinterpret_cast<GroupByObject*>(obj)->keys = k.release();
    reinterpret_cast<GroupByObject*>(obj)->frame = f.release();
    return obj;
}

// Stores the keys and a shared frame pointer without grouping anything; the work happens when a
// method of the result is called.
PyObject* group_by(PyObject* self, const BoundArgs& a) {
    std::vector<std::string> keys;
    if (!arg_keys(a[0], "keys", keys)) return nullptr;
    return groupby_into_py(std::move(keys), frame_ptr_of(self));
}

constexpr Param KEYS[] = {{"keys", true}};

constexpr FunctionRow FRAME_ROWS[] = {
    {"groupby", "($self, keys)", {KEYS}, &group_by},
    {"group_by", "($self, keys)", {KEYS}, &group_by},
};
static_assert(rows_fit(FRAME_ROWS));
constexpr FunctionTable FRAME_TABLE{"TarnDFrame.", FRAME_ROWS};

}  // namespace

void dframe_groupby_methods(std::vector<PyMethodDef>& out) { append_method_defs<FRAME_TABLE>(out); }

bool add_dframe_groupby_class(PyObject* module) {
    PyTypeObject* type = groupby_type();
    if (type == nullptr) return false;
    // PyModule_AddObjectRef takes its own reference and does not steal one, so the global pointer
    // stays valid. It returns 0 on success, and on failure the exception is left set for the
    // caller.
    return PyModule_AddObjectRef(module, "TarnDFrameGroupBy", reinterpret_cast<PyObject*>(type)) == 0;
}

}  // namespace tarn::py
