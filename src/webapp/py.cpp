/*
 * Exposes the web app to Python as the class `App`, whose methods fill a shared app state and
 * whose `serve` runs a server on it until that server ends. The configuring methods convert their
 * arguments with the interpreter lock held, then change the state through `change_state`, which
 * releases that lock before waiting for the state mutex. Python handlers are wrapped in
 * `PyHandler`, which enters the interpreter from server threads only through the process-wide
 * `Gate`. `serve` lists its server in the gate, and the exit handler closes the gate, stops the
 * listed servers and waits for them. Two locks are therefore in play beside the state mutex, the
 * interpreter's and the gate's, and the order in which they are taken and released matters
 * throughout.
 */
#include "webapp/py.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "_py/args.h"
#include "_py/borrow.h"
#include "_py/chart_convert.h"
#include "_py/errors.h"
#include "_py/function_table.h"
#include "_py/read_values.h"
#include "_py/ref.h"
#include "webapp/components.h"
#include "webapp/log.h"
#include "webapp/registry.h"
#include "webapp/server.h"

namespace tarn::py {

namespace {

namespace w = webapp;

// ---- the interpreter as server threads may use it -----------------------------
//
// Server threads call handlers with the interpreter lock taken through the
// gate. When the interpreter begins to shut down (its exit handlers run
// before finalisation), the gate closes: every running server is stopped and
// joined, and no server thread takes the interpreter lock again. A program
// whose daemon thread serves thus exits normally.

bool interpreter_finalizing() {
#if PY_VERSION_HEX >= 0x030D0000
    // 0x030D0000 reads as 3.13 (hex 0D is 13): from there on the check has a public name, before
    // it only the underscored one.
    return Py_IsFinalizing() != 0;
#else
    return _Py_IsFinalizing() != 0;
#endif
}

// Process-wide record of who is using the interpreter from server threads and which servers run.
// `lock` guards the other fields, and `changed` is signalled whenever `inside` or `servers`
// shrinks, because `at_exit` waits for both to reach zero.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    // Threads between a successful `gate_enter` and their `gate_leave`.
    int inside = 0;
    // Goes from false to true once, in `at_exit`, and is not set back.
    bool closed = false;
    // Not owning: `app_serve` inserts its server before running it and erases it before destroying
    // it, both under `lock`, so a pointer found here under `lock` is alive.
    std::set<w::Server*> servers;  // the servers running now
    // Set only after the registration has succeeded, so that a failed attempt is tried again by
    // the next `serve`.
    bool exit_hook_registered = false;
};

Gate& gate() {
    static Gate* g = new Gate();  // never freed: server threads may outlive static destruction
    return *g;
}

// Counts the caller in, or returns false once shutdown has begun. Each true must be paired with
// one `gate_leave`, otherwise `at_exit` waits its full time; after false, `gate_leave` must not be
// called. The test and the count share one lock, so `at_exit` cannot close the gate between them.
bool gate_enter() {
    Gate& g = gate();
    std::lock_guard<std::mutex> guard(g.lock);
    if (g.closed || interpreter_finalizing()) return false;
    ++g.inside;
    return true;
}

void gate_leave() {
    Gate& g = gate();
    std::lock_guard<std::mutex> guard(g.lock);
    --g.inside;
    g.changed.notify_all();
}

// The same test as in `gate_enter`, but the caller is not counted in, so no `gate_leave` follows.
bool interpreter_usable() {
    Gate& g = gate();
    std::lock_guard<std::mutex> guard(g.lock);
    return !g.closed && !interpreter_finalizing();
}

// The interpreter's exit handler: closes the gate, stops every server and
// waits (a bounded time) for them to end.
PyObject* at_exit(PyObject*, PyObject*) {
    Gate& g = gate();
    {
        // The lock is held across the `stop` calls: `app_serve` needs it to erase and destroy its
        // server, so no pointer in the set can dangle meanwhile.
        std::lock_guard<std::mutex> guard(g.lock);
        g.closed = true;
        for (w::Server* s : g.servers) s->stop();
    }
    // The interpreter lock must be released for the wait. A handler still running needs it to
    // finish, and its thread leaves the gate only afterwards; holding it here would use up the
    // whole wait.
    Py_BEGIN_ALLOW_THREADS;
    std::unique_lock<std::mutex> held(g.lock);
    // Ends as soon as both conditions hold, at once when nothing is being served, and after five
    // seconds even if a handler is still running.
    g.changed.wait_for(held, std::chrono::seconds(5), [&] { return g.servers.empty() && g.inside == 0; });
    Py_END_ALLOW_THREADS;
    Py_RETURN_NONE;
}

// Static because the function object made from it keeps a pointer to this definition rather than a
// copy.
PyMethodDef AT_EXIT_DEF = {"_webapp_at_exit", &at_exit, METH_NOARGS, nullptr};

// Makes `at_exit` known to Python's `atexit` module. Needs the interpreter lock; on false a Python
// exception is pending, which `app_serve` passes on by returning null.
bool register_exit_hook() {
    {
        // The gate's mutex covers only the flag and is dropped before the import and the calls
        // below, since these run Python code that may switch threads.
        std::lock_guard<std::mutex> guard(gate().lock);
        if (gate().exit_hook_registered) return true;
    }
    Ref atexit(PyImport_ImportModule("atexit"));
    if (!atexit) return false;
    Ref hook(PyCFunction_New(&AT_EXIT_DEF, nullptr));
    if (!hook) return false;
    Ref done(PyObject_CallMethod(atexit.p, "register", "O", hook.p));
    if (!done) return false;
    std::lock_guard<std::mutex> guard(gate().lock);
    gate().exit_hook_registered = true;
    return true;
}

// ---- handlers -------------------------------------------------------------------

// The interpreter the served apps run in (set by `serve`).
std::atomic<PyInterpreterState*> g_interpreter{nullptr};

// A server thread's own interpreter thread state, made on its first handler
// call and kept for its next ones (a state made and dropped per call costs
// more than the call). Dropped when the thread ends, while the interpreter
// is still usable.
struct ServerThreadState {
    PyThreadState* state = nullptr;
    ~ServerThreadState() {
        if (state == nullptr || !gate_enter()) return;  // the interpreter is going away: leave it
        // Makes this thread's state current and takes the interpreter lock, which clearing a state
        // requires. Having entered the gate, the thread is waited for by `at_exit` while it does
        // this.
        PyEval_RestoreThread(state);
        PyThreadState_Clear(state);
        // Frees the current state and releases the interpreter lock in one step, so no
        // `PyEval_SaveThread` may follow.
        PyThreadState_DeleteCurrent();
        gate_leave();
    }
};
thread_local ServerThreadState t_server_thread;

// Writes a line to the interpreter's standard error (where the traceback went).
void stderr_line(const std::string& line) {
    // `sys.stderr` can be None or missing, for instance in a process without a console; the line
    // then goes to the C stream through `log_line`.
    PyObject* err = PySys_GetObject("stderr");  // borrowed
    if (err != nullptr && err != Py_None) {
        Ref text(PyUnicode_DecodeUTF8(line.data(), static_cast<Py_ssize_t>(line.size()), "replace"));
        if (text) {
            Ref written(PyObject_CallMethod(err, "write", "O", text.p));
            Ref newline(PyObject_CallMethod(err, "write", "s", "\n"));
            Ref flushed(PyObject_CallMethod(err, "flush", nullptr));
        }
        // A failing write or flush is dropped here: reporting a handler's error must not leave a
        // new exception pending.
        PyErr_Clear();
        return;
    }
    w::log_line(line);
}

// "TypeName: message" of the pending exception, which is cleared.
std::string take_error_text() {
    PyObject *type = nullptr, *value = nullptr, *trace = nullptr;
    // Fetching clears the indicator and hands over three owned references, which the `Ref` objects
    // below release. They are wrapped only after normalising, because that step may replace the
    // pointers.
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    Ref t(type), v(value), tb(trace);
    // A `tp_name` may carry the module: "json.decoder.JSONDecodeError" is cut after its last dot
    // to "JSONDecodeError". With no exception pending, the result is just "Exception".
    std::string text = type ? reinterpret_cast<PyTypeObject*>(type)->tp_name : "Exception";
    if (const char* dot = std::strrchr(text.c_str(), '.')) text = dot + 1;
    Ref message(v ? PyObject_Str(v.p) : nullptr);
    std::string_view utf8;
    // When `str()` of the exception fails or its text has no UTF-8 form, the type name stands
    // alone and the second error is cleared below.
    if (message && utf8_of(message.p, utf8)) {
        text += ": ";
        text += utf8;
    }
    PyErr_Clear();
    return text;
}

// A handler's object, called with the interpreter lock taken through the gate.
class PyHandler final : public w::Handler {
public:
    // Takes its own reference, so a handler must be constructed with the interpreter lock held.
    explicit PyHandler(PyObject* callable) : callable_(callable) { Py_INCREF(callable_); }
    ~PyHandler() override {
        if (!interpreter_usable()) return;  // the interpreter is going away: let it go with it
        // `PyGILState_Ensure` also works when the thread already holds the interpreter lock, as it
        // does when `app_dealloc` drops the last handlers.
        PyGILState_STATE state = PyGILState_Ensure();
        Py_DECREF(callable_);
        PyGILState_Release(state);
    }

    // Runs the handler on a server thread and returns its HTML. Nothing is returned when the gate
    // is closed, no thread state could be made, or the handler failed; a handler's failure has by
    // then been reported by `call_held`. The order is fixed: enter the gate, take the interpreter
    // lock, call, release the lock, leave the gate.
    std::optional<std::string> call(std::string_view output, std::span<const w::HandlerArg> args) override {
        if (!gate_enter()) return std::nullopt;
        PyInterpreterState* interpreter = g_interpreter.load();
        // Only the first call on a thread makes a state; `t_server_thread` keeps it for later
        // calls and drops it when the thread ends.
        if (t_server_thread.state == nullptr && interpreter != nullptr)
            t_server_thread.state = PyThreadState_New(interpreter);
        if (t_server_thread.state == nullptr) {
            gate_leave();
            return std::nullopt;
        }
        PyEval_RestoreThread(t_server_thread.state);
        std::optional<std::string> html;
        // No C++ exception may pass this point, because the two steps after the block, giving back
        // the interpreter lock and leaving the gate, have to run on every path.
        try {
            html = call_held(output, args);
        } catch (...) {
            PyErr_Clear();
        }
        // Detaches the state but keeps it for the next call. The lock is released before the gate
        // is left, so once `at_exit` sees `inside` at zero no handler call still holds the
        // interpreter.
        PyEval_SaveThread();
        gate_leave();
        return html;
    }

private:
    // The part of `call` that needs the interpreter lock. Arguments 2.5, true and "a" reach the
    // handler as `(2.5, True, 'a')`; each way out without HTML reports the reason and clears the
    // pending exception.
    std::optional<std::string> call_held(std::string_view output, std::span<const w::HandlerArg> args) {
        const std::string name(output);
        Ref tuple(PyTuple_New(static_cast<Py_ssize_t>(args.size())));
        if (!tuple) return fail_raised(name);
        for (std::size_t i = 0; i < args.size(); ++i) {
            PyObject* item = nullptr;
            if (const double* d = std::get_if<double>(&args[i])) item = PyFloat_FromDouble(*d);
            else if (const bool* b = std::get_if<bool>(&args[i])) item = PyBool_FromLong(*b);
            else item = to_str(std::get<std::string>(args[i]));
            if (item == nullptr) return fail_raised(name);
            // The tuple takes over the reference to `item`. If a later item fails, releasing the
            // tuple frees those already stored, and its empty slots are allowed.
            PyTuple_SET_ITEM(tuple.p, static_cast<Py_ssize_t>(i), item);
        }
        Ref result(PyObject_Call(callable_, tuple.p, nullptr));
        if (!result) return fail_raised(name);
        std::string_view text;
        if (PyUnicode_Check(result.p)) {
            // A str that has no UTF-8 form, such as one with a lone surrogate, does not return
            // here but falls through to the message below with its exception still pending.
            if (utf8_of(result.p, text)) return std::string(text);
        } else {
            // For any other result the `html` attribute is read. If it is missing, the
            // AttributeError stays pending and becomes the text of the message below.
            Ref html(PyObject_GetAttrString(result.p, "html"));
            if (html && !PyUnicode_Check(html.p)) {
                PyObject* type_name = PyType_GetName(Py_TYPE(html.p));
                // Raised only so that `take_error_text` words this case like the others; it does
                // not reach Python code.
                PyErr_Format(PyExc_TypeError, "'%U' object cannot be converted to 'PyString'", type_name);
                Py_XDECREF(type_name);
            } else if (html && utf8_of(html.p, text)) {
                return std::string(text);
            }
        }
        stderr_line("tarnwick webapp: callback for output '" + name +
                    "' did not return renderable html/Chart: " + take_error_text());
        return std::nullopt;
    }

    std::optional<std::string> fail_raised(const std::string& output) {
        // The exception and its traceback as the interpreter prints them; a
        // SystemExit raised in a handler is printed too, never obeyed.
        PyObject *type = nullptr, *value = nullptr, *trace = nullptr;
        // The three references are owned from here on and released below. The traceback is
        // attached to the exception object itself, where the display code of newer interpreters
        // looks for it.
        PyErr_Fetch(&type, &value, &trace);
        PyErr_NormalizeException(&type, &value, &trace);
        if (trace != nullptr && value != nullptr) PyException_SetTraceback(value, trace);
        if (type != nullptr) PyErr_Display(type, value, trace);
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(trace);
        PyErr_Clear();
        stderr_line("tarnwick webapp: callback for output '" + output + "' raised an exception (see traceback above)");
        return std::nullopt;
    }

    PyObject* callable_;
};

// ---- the App object -------------------------------------------------------------

struct AppObject {
    // `tp_alloc` returns zeroed memory and runs no C++ constructors, so the C++ objects are kept
    // behind pointers that `app_new` fills and `app_dealloc` deletes.
    PyObject_HEAD std::shared_ptr<w::SharedApp>* app;  // owned
    BorrowFlag* borrow;                                // owned
    // True while `app_serve` runs a server for this object; read and written only with the
    // interpreter lock held.
    bool serving;
};

AppObject* as_app(PyObject* self) { return reinterpret_cast<AppObject*>(self); }
w::SharedApp& shared_of(PyObject* self) { return **as_app(self)->app; }

// Created on first use by `app_type`; the reference held here is never given up.
PyTypeObject* g_app_type = nullptr;

// Runs `change` under the state mutex with the interpreter lock released, so
// nobody waits for the mutex while holding the interpreter lock. A poisoned
// mutex skips the change with one line naming the method.
template <class F>
void change_state(PyObject* self, const char* method, F&& change) {
    w::SharedApp& app = shared_of(self);
    bool poisoned = false;
    // Carries a C++ exception across the block below. Leaving that block by a throw would skip
    // taking the interpreter lock back, so the exception is stored and rethrown after it.
    std::exception_ptr error;
    Py_BEGIN_ALLOW_THREADS;
    try {
        kit::PoisonLock guard(app.lock);
        // `change` runs without the interpreter lock, so it must not touch Python objects or their
        // reference counts. Copying a `shared_ptr` to a handler is fine, since that changes only
        // the pointer's own count.
        if (guard.ok()) change(app);
        else poisoned = true;
    } catch (...) {
        error = std::current_exception();
    }
    Py_END_ALLOW_THREADS;
    if (error) std::rethrow_exception(error);
    if (poisoned) w::log_line(std::string("tarnwick webapp: App.") + method + " skipped, state lock poisoned");
}

PyObject* self_ref(PyObject* self) {
    Py_INCREF(self);
    return self;
}

// A sequence of str other than a str itself.
bool arg_text_list(const BoundArgs& a, std::size_t i, std::vector<std::string>& out) {
    PyObject* value = a[i];
    // A str is itself a sequence of str: without this test "abc" would be read as the three
    // entries "a", "b" and "c".
    if (PyUnicode_Check(value)) {
        PyErr_Format(PyExc_TypeError, "argument '%s': a str is not a sequence of str here", a.param_name(i));
        return false;
    }
    std::optional<TextList> list = read_text_list(value);
    if (!list) return cannot_convert(a, i, "Sequence[str]");
    // Copies the texts, so `out` stays valid after `list` is gone.
    out.assign(list->items.begin(), list->items.end());
    return true;
}

// `True`, `False` or NumPy's boolean scalar.
bool arg_flag(const BoundArgs& a, std::size_t i, bool& out) {
    PyObject* value = a[i];
    if (PyBool_Check(value)) {
        out = value == Py_True;
        return true;
    }
    if (is_numpy_bool(value)) {
        // -1 means that the truth test itself raised; its exception is left pending for the
        // caller.
        const int truth = PyObject_IsTrue(value);
        if (truth < 0) return false;
        out = truth != 0;
        return true;
    }
    return cannot_convert(a, i, "PyBool");
}

PyObject* app_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) noexcept {
    return guarded([&]() -> PyObject* {
        static const char* keywords[] = {"title", nullptr};
        PyObject* title_obj = nullptr;
        // `title_obj` is a borrowed reference and stays null when no title is passed, which keeps
        // the default below.
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O:App", const_cast<char**>(keywords), &title_obj))
            return nullptr;
        std::string title = "TarnWick App";
        if (title_obj != nullptr) {
            std::string_view text;
            if (!PyUnicode_Check(title_obj)) {
                PyObject* type_name = PyType_GetName(Py_TYPE(title_obj));
                if (type_name == nullptr) return nullptr;
                PyErr_Format(PyExc_TypeError, "argument 'title': '%U' object cannot be converted to 'PyString'",
                             type_name);
                Py_DECREF(type_name);
                return nullptr;
            }
            if (!utf8_of(title_obj, text)) return nullptr;
            title = std::string(text);
        }
        // Both C++ objects are made before the Python object. If anything up to `tp_alloc` fails,
        // the unique pointers clean up, and `app_dealloc` never meets an object with only one of
        // them set.
        auto app = std::make_unique<std::shared_ptr<w::SharedApp>>(std::make_shared<w::SharedApp>(std::move(title)));
        auto borrow = std::make_unique<BorrowFlag>();
        PyObject* obj = type->tp_alloc(type, 0);
        if (obj == nullptr) return nullptr;
        as_app(obj)->app = app.release();
        as_app(obj)->borrow = borrow.release();
        as_app(obj)->serving = false;
        return obj;
    });
}

void app_dealloc(PyObject* self) {
    // Read first because `self` is gone after `free_fn`. Each instance of a heap type holds a
    // reference to its type, which is given back last.
    PyTypeObject* type = Py_TYPE(self);
    // The handlers it drops release their objects under the interpreter lock,
    // which this thread holds.
    delete as_app(self)->app;
    delete as_app(self)->borrow;
    as_app(self)->app = nullptr;
    as_app(self)->borrow = nullptr;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);
}

BorrowFlag& borrow_of(PyObject* self) { return *as_app(self)->borrow; }

// auth(username, password)
PyObject* app_auth(PyObject* self, const BoundArgs& a) {
    // The configuring methods claim the app exclusively, whereas `push` and `serve` only share it,
    // which is what lets a handler push while its app is being served.
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::string_view user, password;
    if (!arg_str(a, 0, user) || !arg_str(a, 1, password)) return nullptr;
    // Copied out of the argument strings here; a later `auth` call replaces the earlier
    // credentials.
    w::http::Credentials credentials{std::string(user), std::string(password)};
    change_state(self, "auth", [&](w::SharedApp& app) { app.state.auth = std::move(credentials); });
    return self_ref(self);
}

// page(path, title=None)
PyObject* app_page(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::string_view path;
    std::optional<std::string_view> title;
    if (!arg_str(a, 0, path) || !arg_opt_str(a, 1, title)) return nullptr;
    change_state(self, "page", [&](w::SharedApp& app) { w::set_page(app.state, path, title); });
    return self_ref(self);
}

// push(id, html): a str, or an object whose `html` attribute is a str.
PyObject* app_push(PyObject* self, const BoundArgs& a) {
    SharedUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::string_view id;
    if (!arg_str(a, 0, id)) return nullptr;
    std::string html;
    std::string_view text;
    if (PyUnicode_Check(a[1])) {
        if (!utf8_of(a[1], text)) return nullptr;
        html = std::string(text);
    } else {
        Ref attr(PyObject_GetAttrString(a[1], "html"));
        if (!attr) return nullptr;
        if (!PyUnicode_Check(attr.p)) {
            PyObject* type_name = PyType_GetName(Py_TYPE(attr.p));
            if (type_name == nullptr) return nullptr;
            PyErr_Format(PyExc_TypeError, "'%U' object cannot be converted to 'PyString'", type_name);
            Py_DECREF(type_name);
            return nullptr;
        }
        if (!utf8_of(attr.p, text)) return nullptr;
        // Copied while `attr` still holds the str, because `text` only points into it and `attr`
        // is released at the end of this block.
        html = std::string(text);
    }
    // `push` does not go through `change_state`: it keeps the interpreter lock and merely asks
    // whether the state is poisoned. In that case it logs a line and still returns None, without
    // raising.
    w::SharedApp& app = shared_of(self);
    // Only the leaf locks: works from handlers and any thread while serving.
    if (app.lock.is_poisoned()) w::log_line("tarnwick webapp: App.push skipped, state lock poisoned");
    else w::push(app, id, std::move(html));
    Py_RETURN_NONE;
}

// chart(id, html="")
PyObject* app_chart(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::string_view id, html;
    if (!arg_str(a, 0, id)) return nullptr;
    if (a.given(1) && !arg_str(a, 1, html)) return nullptr;
    change_state(self, "chart", [&](w::SharedApp& app) { w::add_chart(app, id, std::string(html)); });
    return self_ref(self);
}

// Common end of the widget methods: stores the finished markup together with the widget's starting
// value as text. Callers must build both from the same value, or the page and the stored state
// would start out different.
PyObject* add_widget(PyObject* self, const char* method, std::string_view id, std::string html, std::string value,
                     w::ComponentKind kind) {
    change_state(self, method,
                 [&](w::SharedApp& app) { w::add_component(app, id, std::move(html), std::move(value), kind); });
    return self_ref(self);
}

// button(id, label)
PyObject* app_button(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::string_view id, label;
    if (!arg_str(a, 0, id) || !arg_str(a, 1, label)) return nullptr;
    return add_widget(self, "button", id, w::components::button_html(id, label), "", w::ComponentKind::Text);
}

// slider(id, min, max, step=1.0, value=None)
PyObject* app_slider(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::string_view id;
    double min = 0, max = 0, step = 1.0, value = 0;
    if (!arg_str(a, 0, id) || !arg_f64(a, 1, min) || !arg_f64(a, 2, max)) return nullptr;
    if (a.given(3) && !arg_f64(a, 3, step)) return nullptr;
    // Without a value the slider starts at its minimum: `slider("s", 5, 10)` gives step 1.0 and
    // value 5.
    if (a.present(4)) {
        if (!arg_f64(a, 4, value)) return nullptr;
    } else {
        value = min;
    }
    return add_widget(self, "slider", id, w::components::slider_html(id, min, max, step, value),
                      w::components::number(value), w::ComponentKind::Slider);
}

// checkbox(id, label, checked=False)
PyObject* app_checkbox(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::string_view id, label;
    bool checked = false;
    if (!arg_str(a, 0, id) || !arg_str(a, 1, label)) return nullptr;
    if (a.given(2) && !arg_flag(a, 2, checked)) return nullptr;
    return add_widget(self, "checkbox", id, w::components::checkbox_html(id, label, checked),
                      checked ? "true" : "false", w::ComponentKind::Checkbox);
}

// dropdown(id, options, value=None)
PyObject* app_dropdown(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::string_view id;
    std::vector<std::string> options;
    std::optional<std::string_view> value;
    if (!arg_str(a, 0, id) || !arg_text_list(a, 1, options) || !arg_opt_str(a, 2, value)) return nullptr;
    // A given value wins, then the first option: options "a" and "b" without a value select "a".
    // An empty list selects the empty text, so `front` is not called on it.
    const std::string selected = value ? std::string(*value) : options.empty() ? std::string() : options.front();
    // Views into `options`, which must stay alive and unchanged until the markup is built.
    const std::vector<std::string_view> views(options.begin(), options.end());
    return add_widget(self, "dropdown", id, w::components::dropdown_html(id, views, selected), selected,
                      w::ComponentKind::Text);
}

// text_input(id, value="", placeholder="")
PyObject* app_text_input(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::string_view id, value, placeholder;
    if (!arg_str(a, 0, id)) return nullptr;
    if (a.given(1) && !arg_str(a, 1, value)) return nullptr;
    if (a.given(2) && !arg_str(a, 2, placeholder)) return nullptr;
    // The value goes into both the markup and the stored state, the placeholder only into the
    // markup.
    return add_widget(self, "text_input", id, w::components::text_input_html(id, value, placeholder),
                      std::string(value), w::ComponentKind::Text);
}

// interval(seconds, output, handler)
PyObject* app_interval(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    double seconds = 0;
    std::string_view output;
    if (!arg_f64(a, 0, seconds) || !arg_str(a, 1, output)) return nullptr;
    // Made before `change_state` because the constructor raises a Python reference count, which
    // needs the interpreter lock.
    auto handler = std::make_shared<PyHandler>(a[2]);
    change_state(self, "interval", [&](w::SharedApp& app) {
        // Timers are appended and never merged, even for the same output. `app_serve` copies their
        // seconds in this order, so positions in the two lists agree.
        app.state.timers.push_back({std::string(output), handler, seconds});
    });
    return self_ref(self);
}

// add_callback(inputs, output, handler)
PyObject* app_add_callback(PyObject* self, const BoundArgs& a) {
    ExclusiveUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    std::vector<std::string> inputs;
    std::string_view output;
    if (!arg_text_list(a, 0, inputs) || !arg_str(a, 1, output)) return nullptr;
    auto handler = std::make_shared<PyHandler>(a[2]);
    change_state(self, "add_callback", [&](w::SharedApp& app) {
        app.state.callbacks.push_back({std::move(inputs), std::string(output), handler});
    });
    return self_ref(self);
}

// serve(port=8787, host="127.0.0.1"): never returns normally.
PyObject* app_serve(PyObject* self, const BoundArgs& a) {
    std::uint64_t port = 8787;
    std::string_view host_view = "127.0.0.1";
    if (a.given(0)) {
        if (!arg_u64(a, 0, port)) return nullptr;
        // Checked before the narrowing cast at the bind: 65535 is accepted, while 70000 raises
        // OverflowError instead of wrapping to 4464.
        if (port > 65535) {
            PyErr_SetString(PyExc_OverflowError, "argument 'port': out of range for a 16-bit unsigned integer");
            return nullptr;
        }
    }
    if (a.given(1) && !arg_str(a, 1, host_view)) return nullptr;
    const std::string host(host_view);
    // Held until this function returns, so for the whole run of the server.
    SharedUse use(borrow_of(self));
    if (!use.ok()) return nullptr;
    // One server per app: a handler calling `serve` would stop its own server.
    if (as_app(self)->serving) {
        PyErr_SetString(PyExc_RuntimeError, "Already borrowed");
        return nullptr;
    }
    // A share of its own keeps the state alive and lets the code below reach it without touching
    // the Python object while the interpreter lock is released.
    std::shared_ptr<w::SharedApp> app = *as_app(self)->app;

    std::string error;
    std::unique_ptr<w::Server> server = w::Server::bind(host, static_cast<std::uint16_t>(port), error);
    if (!server) {
        const std::string message = "tarnwick: failed to bind " + host + ":" + std::to_string(port) + ": " + error;
        PyErr_SetString(PyExc_OSError, message.c_str());
        return nullptr;
    }
    // Comes before the server is listed in the gate, so that no server runs without an exit
    // handler to stop it.
    if (!register_exit_hook()) return nullptr;
    // Must be set before the server runs: `PyHandler::call` makes its thread states for this
    // interpreter and returns nothing while the pointer is null.
    g_interpreter.store(PyInterpreterState_Get());

    // The credentials are read even from a poisoned state (a server must not
    // open up because of it); the timers then stay off, and nothing is printed.
    w::ServerSettings settings;
    std::exception_ptr copy_error;
    // Waits for the state mutex without the interpreter lock, as `change_state` does, and carries
    // a C++ exception out in the same way.
    Py_BEGIN_ALLOW_THREADS;
    try {
        std::lock_guard<std::mutex> guard(app->lock.mutex);
        settings.credentials = app->state.auth;
        if (!app->lock.is_poisoned())
            for (const w::RegisteredTimer& t : app->state.timers) settings.timer_seconds.push_back(t.seconds);
    } catch (...) {
        copy_error = std::current_exception();
    }
    Py_END_ALLOW_THREADS;
    if (copy_error) std::rethrow_exception(copy_error);
    {
        // Testing `closed` and listing the server under one lock leaves no gap: either `at_exit`
        // finds the server and stops it, or this thread sees the closed gate and does not start.
        std::lock_guard<std::mutex> guard(gate().lock);
        if (gate().closed) {
            PyErr_SetString(PyExc_RuntimeError, "tarnwick: the interpreter is shutting down");
            return nullptr;
        }
        gate().servers.insert(server.get());
    }

    w::AppDispatcher dispatcher(app);
    bool exiting = false;
    as_app(self)->serving = true;
    // `run` blocks this thread until the server ends; handlers on server threads could not get the
    // interpreter lock if it were kept here.
    Py_BEGIN_ALLOW_THREADS;
    try {
        error = server->run(dispatcher, settings);
    } catch (const std::exception& e) {
        error = e.what();
    }
    {
        // Erasing, destroying and reading `closed` happen under one lock, so `at_exit` either
        // still finds a live server or no longer finds it at all. The signal then lets its wait
        // end.
        std::lock_guard<std::mutex> guard(gate().lock);
        gate().servers.erase(server.get());
        server.reset();  // every task, connection and thread has ended
        exiting = gate().closed;
        gate().changed.notify_all();
    }
    if (exiting) {
        // The interpreter is shutting down: this thread must not take its
        // lock again. It waits here until the process ends.
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }
    Py_END_ALLOW_THREADS;
    as_app(self)->serving = false;
    // However the run ended, the caller gets a RuntimeError with the text left in `error`.
    PyErr_SetString(PyExc_RuntimeError, error.c_str());
    return nullptr;
}

// clang-format off
constexpr Param AUTH_PARAMS[] = {{"username", true}, {"password", true}};
constexpr Param PAGE_PARAMS[] = {{"path", true}, {"title"}};
constexpr Param PUSH_PARAMS[] = {{"id", true}, {"html", true}};
constexpr Param CHART_PARAMS[] = {{"id", true}, {"html"}};
constexpr Param BUTTON_PARAMS[] = {{"id", true}, {"label", true}};
// The position in a list is the index used by the method: here `step` is `a[3]` and `value` is
// `a[4]`. Entries marked true are required, so reordering a list means changing its method too.
constexpr Param SLIDER_PARAMS[] = {{"id", true}, {"min", true}, {"max", true}, {"step"}, {"value"}};
constexpr Param CHECKBOX_PARAMS[] = {{"id", true}, {"label", true}, {"checked"}};
constexpr Param DROPDOWN_PARAMS[] = {{"id", true}, {"options", true}, {"value"}};
constexpr Param TEXT_INPUT_PARAMS[] = {{"id", true}, {"value"}, {"placeholder"}};
constexpr Param INTERVAL_PARAMS[] = {{"seconds", true}, {"output", true}, {"handler", true}};
constexpr Param CALLBACK_PARAMS[] = {{"inputs", true}, {"output", true}, {"handler", true}};
constexpr Param SERVE_PARAMS[] = {{"port"}, {"host"}};

// Each row ties together the Python name, the signature shown in help, the parameter list and the
// function. The defaults in a signature are text only; the real ones are set in the functions and
// must be kept equal.
constexpr FunctionRow APP_ROWS[] = {
    {"auth", "($self, username, password)", {AUTH_PARAMS}, &app_auth},
    {"page", "($self, path, title=None)", {PAGE_PARAMS}, &app_page},
    {"push", "($self, id, html)", {PUSH_PARAMS}, &app_push},
    {"chart", "($self, id, html=...)", {CHART_PARAMS}, &app_chart},
    {"button", "($self, id, label)", {BUTTON_PARAMS}, &app_button},
    {"slider", "($self, id, min, max, step=1.0, value=None)", {SLIDER_PARAMS}, &app_slider},
    {"checkbox", "($self, id, label, checked=False)", {CHECKBOX_PARAMS}, &app_checkbox},
    {"dropdown", "($self, id, options, value=None)", {DROPDOWN_PARAMS}, &app_dropdown},
    {"text_input", "($self, id, value=..., placeholder=...)", {TEXT_INPUT_PARAMS}, &app_text_input},
    {"interval", "($self, seconds, output, handler)", {INTERVAL_PARAMS}, &app_interval},
    {"add_callback", "($self, inputs, output, handler)", {CALLBACK_PARAMS}, &app_add_callback},
    {"serve", "($self, port=8787, host='127.0.0.1')", {SERVE_PARAMS}, &app_serve},
};
// clang-format on
static_assert(rows_fit(APP_ROWS));
constexpr FunctionTable APP_TABLE{"App.", APP_ROWS};

PyTypeObject* app_type() {
    if (g_app_type != nullptr) return g_app_type;
    // Never freed, because the type and its method objects keep pointing at these definitions.
    static auto* methods = new std::vector<PyMethodDef>(method_defs<APP_TABLE>());
    static PyType_Slot slots[] = {
        {Py_tp_doc, const_cast<char*>("App(title='TarnWick App')\n--\n\n")},
        {Py_tp_dealloc, reinterpret_cast<void*>(&app_dealloc)},
        {Py_tp_new, reinterpret_cast<void*>(&app_new)},
        {Py_tp_methods, nullptr},
        {0, nullptr},
    };
    // Index 3 is the `Py_tp_methods` entry above, which is filled in here since the address is
    // known only at run time; moving the slots means changing this index.
    slots[3].pfunc = methods->data();
    static PyType_Spec spec{"tarnwick.App", static_cast<int>(sizeof(AppObject)), 0,
                            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE, slots};
    // On failure this stays null with an exception pending, and the next call tries again.
    g_app_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&spec));
    return g_app_type;
}

}  // namespace

bool add_app_class(PyObject* module) {
    PyTypeObject* type = app_type();
    if (type == nullptr) return false;
    // `PyModule_AddObject` takes over a reference only when it succeeds. This extra one is for the
    // module, so `g_app_type` keeps its own, and on failure it has to be given back here.
    Py_INCREF(type);
    if (PyModule_AddObject(module, "App", reinterpret_cast<PyObject*>(type)) != 0) {
        Py_DECREF(type);
        return false;
    }
    return true;
}

}  // namespace tarn::py
