// The state of one web app, shared by the Python `App` object and its
// server, and the operations both sides run on it.
//
// Locks, outermost first: the state mutex (`SharedApp::lock`, guarding
// `AppState`), then the interpreter lock, which a handler takes itself while
// it runs. Nobody waits for the state mutex while holding the interpreter
// lock: the `App` methods release it around their lock, change, unlock. The
// component HTML and the update channel have leaf locks of their own, held
// only to copy or insert, so `push` works from handlers and other threads
// without waiting for a handler to finish.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/poison_mutex.h"
#include "webapp/channel.h"
#include "webapp/dispatcher.h"
#include "webapp/http.h"

namespace tarn::webapp {

// How an event value from the browser is typed before it reaches a callback.
enum class ComponentKind : std::uint8_t { Slider = 0, Checkbox = 1, Text = 2 };

// One argument of a callback: a float (slider), a boolean (checkbox) or a text.
using HandlerArg = std::variant<double, bool, std::string>;

// A callback or timer handler as the state sees it. The Python binding
// implements it: it takes the interpreter lock itself, calls, and prints
// what went wrong.
class Handler {
public:
    virtual ~Handler() = default;
    // The new HTML for `output`, or nothing when the handler failed.
    virtual std::optional<std::string> call(std::string_view output, std::span<const HandlerArg> args) = 0;
};

struct PageState {
    std::string title;
    std::vector<std::string> components;  // in registration order; an id may repeat
};

struct RegisteredCallback {
    std::vector<std::string> inputs;
    std::string output;
    std::shared_ptr<Handler> handler;
};

struct RegisteredTimer {
    std::string output;
    std::shared_ptr<Handler> handler;
    double seconds = 0.0;  // as registered; the server bounds the period
};

template <class V>
using TextMap = std::map<std::string, V, std::less<>>;

struct AppState {
    explicit AppState(std::string app_title);

    std::string title;
    std::string current_page = "/";
    std::vector<RegisteredCallback> callbacks;
    std::vector<RegisteredTimer> timers;
    std::optional<http::Credentials> auth;
    TextMap<PageState> pages;
    TextMap<std::string> values;
    TextMap<ComponentKind> kinds;
    // The values each open session sent, only for ids some callback reads.
    std::map<std::uint64_t, TextMap<std::string>> sessions;
    std::atomic<std::uint64_t> next_session{1};
};

// The current HTML of every component, behind a leaf lock.
class ComponentHtml {
public:
    void set(std::string_view id, std::string html);
    // Appends the HTML of `id` (nothing when it has none).
    void append_to(std::string& out, std::string_view id) const;
    std::optional<std::string> get(std::string_view id) const;

private:
    mutable std::mutex lock_;
    TextMap<std::string> html_;
};

struct SharedApp {
    explicit SharedApp(std::string title) : state(std::move(title)) {}

    kit::PoisonMutex lock;  // guards `state`
    AppState state;
    ComponentHtml html;
    UpdateChannel channel;
};

// ---- declaring (the caller holds `lock`) ------------------------------------

// Lists the id on the current page (again, when it is there already) and
// records its HTML, initial value and kind.
void add_component(SharedApp& app, std::string_view id, std::string html, std::string value, ComponentKind kind);
// Lists the id once on the current page and records its HTML.
void add_chart(SharedApp& app, std::string_view id, std::string html);
// Creates or retitles a page and makes it the current one.
void set_page(AppState& state, std::string_view path, std::optional<std::string_view> title);

// ---- running ----------------------------------------------------------------

// `{"html":…,"id":"{id}-wrap","type":"update"}`, compact, keys in this order.
std::string update_message(std::string_view id, std::string_view html);

// Records the new HTML of a component and sends the update to every session.
// Takes only the leaf locks.
void push(SharedApp& app, std::string_view id, std::string html);

// The page of a registered path: head, one wrapper per listed component with
// its current HTML, and the client script. The page title and the component
// ids are written as text (entities); the HTML of the components as it is.
// Nothing for other paths.
std::optional<std::string> render_page(SharedApp& app, std::string_view path);

// A raw value text as the argument of an input of this kind (no kind: a text).
HandlerArg input_argument(std::optional<ComponentKind> kind, std::string raw);

// Calls the handler, with local files closed to chart methods for the call:
// a browser's values reach the handler, and nothing a page sends may make the
// server read a file by naming it.
std::optional<std::string> run_callback(std::string_view output, Handler& handler, std::span<const HandlerArg> args);

// Prints the poisoned-lock warning, once per process across all operations.
void warn_poisoned(std::string_view operation);

// The server's view of one app.
class AppDispatcher final : public EventDispatcher {
public:
    explicit AppDispatcher(std::shared_ptr<SharedApp> app) : app_(std::move(app)) {}

    std::shared_ptr<const std::string> page_html(std::string_view path) override;
    SessionStart open_session() override;
    void close_session(std::uint64_t session) override;
    std::vector<std::string> on_event(std::uint64_t session, std::string_view message) override;
    std::uint64_t session_bytes(std::uint64_t session) override;
    void tick_timer(std::size_t index) override;
    UpdateChannel& channel() override { return app_->channel; }

private:
    std::shared_ptr<SharedApp> app_;
    // The last text served for each path: a page that has not changed since
    // is handed out again, so readers share it instead of holding a copy
    // each. Touched on the application thread only.
    TextMap<std::shared_ptr<const std::string>> served_;
};

}  // namespace tarn::webapp
