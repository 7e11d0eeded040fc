/*
 * Keeps the declared pages, components, callbacks and timers of one app and turns requests,
 * browser events and timer ticks into HTML. Declaring fills the state and the component HTML;
 * `render_page` joins both into a page. An event stores its value for the session, runs the
 * callbacks that read it and returns their updates to that session, while a timer tick goes
 * through `push` to the channel. Handlers run with the state mutex held, and their results are
 * stored as component HTML, so later page renders include them.
 */
#include "webapp/registry.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "kit/json.h"
#include "kit/numread.h"
#include "kit/text.h"
#include "services/plot/html/media_overlay.h"
#include "webapp/client_script_js.inc"
#include "webapp/log.h"

namespace tarn::webapp {

namespace {

std::atomic<bool> g_state_lock_warned{false};

bool listed_as_input(const AppState& state, std::string_view id) {
    for (const RegisteredCallback& cb : state.callbacks)
        if (std::find(cb.inputs.begin(), cb.inputs.end(), id) != cb.inputs.end()) return true;
    return false;
}

// Looks up by view without building a `std::string`, which the transparent `std::less<>` of
// `TextMap` allows. The pointer is good only while the entry stays unchanged, so callers use it
// under the lock that guards the map.
template <class Map>
const typename Map::mapped_type* find_in(const Map& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// The page title is copied from the member `title`, as the parameter is already moved from. The
// page "/" matches the initial `current_page`, so components declared before any `set_page` have a
// page to go on.
AppState::AppState(std::string app_title) : title(std::move(app_title)) { pages["/"] = PageState{title, {}}; }

void ComponentHtml::set(std::string_view id, std::string html) {
    // Locals are destroyed in reverse order, so standing before `guard` is what lets a large old
    // text be freed without holding up other threads.
    std::string old;  // released after the lock
    std::lock_guard<std::mutex> guard(lock_);
    auto it = html_.find(id);
    if (it == html_.end()) html_.emplace(std::string(id), std::move(html));
    else old = std::exchange(it->second, std::move(html));
}

void ComponentHtml::append_to(std::string& out, std::string_view id) const {
    std::lock_guard<std::mutex> guard(lock_);
    if (const std::string* html = find_in(html_, id)) out += *html;
}

std::optional<std::string> ComponentHtml::get(std::string_view id) const {
    std::lock_guard<std::mutex> guard(lock_);
    if (const std::string* html = find_in(html_, id)) return *html;
    return std::nullopt;
}

void add_component(SharedApp& app, std::string_view id, std::string html, std::string value, ComponentKind kind) {
    AppState& s = app.state;
    auto page = s.pages.find(s.current_page);
    // No search for the id here: adding "a" twice gives the page two wrappers, both filled with
    // the latest HTML of "a".
    if (page != s.pages.end()) page->second.components.emplace_back(id);
    app.html.set(id, std::move(html));
    s.values.insert_or_assign(std::string(id), std::move(value));
    s.kinds.insert_or_assign(std::string(id), kind);
}

// Leaves `values` and `kinds` alone, so a chart id used as a callback input, with nothing sent for
// it and no component declared under it, arrives as an empty text.
void add_chart(SharedApp& app, std::string_view id, std::string html) {
    AppState& s = app.state;
    auto page = s.pages.find(s.current_page);
    if (page != s.pages.end()) {
        std::vector<std::string>& ids = page->second.components;
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
    }
    app.html.set(id, std::move(html));
}

void set_page(AppState& state, std::string_view path, std::optional<std::string_view> title) {
    auto page = state.pages.find(path);
    if (page != state.pages.end()) {
        // Without a title an existing page keeps the one it has; its components stay in either
        // case. A new page without a title takes the app's.
        if (title) page->second.title = std::string(*title);
    } else {
        state.pages.emplace(std::string(path), PageState{title ? std::string(*title) : state.title, {}});
    }
    state.current_page = std::string(path);
}

std::string update_message(std::string_view id, std::string_view html) {
    std::string out;
    // The fixed keys and punctuation take 31 bytes, "-wrap" 5 and the quotes around both strings
    // 4: 40 of the 48, with the rest left for escapes. More escapes only make the string grow.
    out.reserve(html.size() + id.size() + 48);
    out += "{\"html\":";
    json::write_string(out, html);
    out += ",\"id\":";
    std::string wrap(id);
    wrap += "-wrap";
    json::write_string(out, wrap);
    out += ",\"type\":\"update\"}";
    return out;
}

void push(SharedApp& app, std::string_view id, std::string html) {
    // Built first, because the next line moves `html` away. Storing before sending means a page
    // rendered after the send already shows the new HTML.
    const std::string message = update_message(id, html);
    app.html.set(id, std::move(html));
    app.channel.send(id, message);
}

std::optional<std::string> render_page(SharedApp& app, std::string_view path) {
    // Only read: running out of memory here leaves the state whole, so it
    // does not poison the lock (the request is dropped and the next one served).
    std::lock_guard<std::mutex> guard(app.lock.mutex);
    if (app.lock.is_poisoned()) {
        warn_poisoned("page_html");
        return std::nullopt;
    }
    const PageState* page = find_in(app.state.pages, path);
    if (page == nullptr) return std::nullopt;
    // The title and the ids are the caller's texts: written as text, they show
    // as given and can never close their element or attribute. The update
    // messages name the wrapper by the id itself, which the browser reads
    // back from the attribute.
    std::string out = "<!doctype html><html><head><meta charset=\"utf-8\"><title>";
    out += kit::html_text_esc(page->title);
    // A chart's own page styles come in with its markup: they lay the body
    // out as one row and stop the window scrolling. The app's components
    // wrap onto more rows in a narrow window instead, and the window scrolls
    // to the rows below it, so no component is drawn over another.
    out += "</title><style>html:root,html>body{overflow:auto}body{flex-wrap:wrap;align-items:flex-start}"
           "body>div{max-width:100%}</style></head><body>";
    for (const std::string& id : page->components) {
        out += "<div id=\"";
        out += kit::html_attr_esc(id);
        // The "-wrap" suffix must stay the same as in `update_message`, or updates would name an
        // element the page does not have.
        out += "-wrap\" role=\"status\" aria-live=\"polite\" aria-atomic=\"true\">";
        app.html.append_to(out, id);
        out += "</div>";
    }
    out += "<script>";
    out += CLIENT_SCRIPT_JS;
    out += "</script></body></html>";
    return out;
}

HandlerArg input_argument(std::optional<ComponentKind> kind, std::string raw) {
    // A slider text that cannot be read as a number becomes 0.0, so the handler still gets a
    // float.
    if (kind == ComponentKind::Slider) return kit::read_decimal(raw).value_or(0.0);
    // Only the exact text "true" counts as checked; "True", "1" and an empty text give false.
    if (kind == ComponentKind::Checkbox) return raw == "true";
    return raw;
}

std::optional<std::string> run_callback(std::string_view output, Handler& handler, std::span<const HandlerArg> args) {
    media_overlay::LocalFilesClosed closed;
    return handler.call(output, args);
}

void warn_poisoned(std::string_view operation) {
    // `exchange` sets the flag and returns its old value in one step, so of several threads
    // arriving together just one prints.
    if (g_state_lock_warned.exchange(true)) return;
    std::string line = "tarnwick: webapp AppState mutex poisoned in ";
    line += operation;
    line += " -- page renders and event callbacks will silently stop updating from here on; this warning prints once";
    log_line(line);
}

std::shared_ptr<const std::string> AppDispatcher::page_html(std::string_view path) {
    std::optional<std::string> page = render_page(*app_, path);
    auto last = served_.find(path);
    if (!page) {
        if (last != served_.end()) served_.erase(last);
        return nullptr;
    }
    // An unchanged page returns the same pointer, not just equal text: the server counts the texts
    // its readers hold by address, so a fresh copy would be charged again. When the page has
    // changed, the map moves on to the new text and readers of the old one keep it alive through
    // their own pointer.
    if (last != served_.end() && *last->second == *page) return last->second;
    auto shared = std::make_shared<const std::string>(std::move(*page));
    if (last != served_.end()) last->second = shared;
    else served_.emplace(std::string(path), shared);
    return shared;
}

SessionStart AppDispatcher::open_session() {
    kit::PoisonLock guard(app_->lock);
    if (!guard.ok()) {
        warn_poisoned("open_session");
        // Session numbers start at 1, so 0 belongs to no regular session; false keeps the server
        // from subscribing this one to updates.
        return {0, false};
    }
    return {app_->state.next_session.fetch_add(1), true};
}

void AppDispatcher::close_session(std::uint64_t session) {
    // A session that never sent a kept value has no entry, and erasing it does nothing.
    kit::with_lock(app_->lock, [&] { app_->state.sessions.erase(session); });
}

std::uint64_t AppDispatcher::session_bytes(std::uint64_t session) {
    std::uint64_t bytes = 0;
    kit::with_lock(app_->lock, [&] {
        // `find` rather than `[]`, so that asking does not create an entry. Only text lengths
        // count: id "name" with value "Ada" gives 7.
        auto mine = app_->state.sessions.find(session);
        if (mine == app_->state.sessions.end()) return;
        for (const auto& [id, value] : mine->second) bytes += id.size() + value.size();
    });
    return bytes;
}

std::vector<std::string> AppDispatcher::on_event(std::uint64_t session, std::string_view message) {
    std::vector<std::string> updates;
    json::Error error;
    const std::optional<json::Value> value = json::parse(message, &error);
    if (!value) {
        log_line("tarnwick webapp: malformed ws message JSON: " + error.text());
        return updates;
    }
    const json::Value* id_value = value->find("id");
    const json::Value* event_value = value->find("value");
    // A missing or non-string id or value becomes an empty text instead of an error; an empty id
    // is then dropped below unless a callback lists it.
    const std::string id = id_value && id_value->is_string() ? id_value->as_string() : std::string();
    std::string text = event_value && event_value->is_string() ? event_value->as_string() : std::string();

    kit::PoisonLock guard(app_->lock);
    if (!guard.ok()) {
        warn_poisoned("on_event");
        return updates;
    }
    AppState& s = app_->state;
    // Only values some callback reads are kept: a peer cannot grow the map
    // with ids of its own invention.
    if (!listed_as_input(s, id)) return updates;
    // The entry appears with the session's first kept value and goes in `close_session`. A later
    // value for the same id replaces the earlier one.
    TextMap<std::string>& mine = s.sessions[session];
    mine.insert_or_assign(id, std::move(text));

    std::vector<const RegisteredCallback*> selected;
    for (const RegisteredCallback& cb : s.callbacks)
        if (std::find(cb.inputs.begin(), cb.inputs.end(), id) != cb.inputs.end()) selected.push_back(&cb);

    for (const RegisteredCallback* cb : selected) {
        std::vector<HandlerArg> args;
        args.reserve(cb->inputs.size());
        for (const std::string& input : cb->inputs) {
            std::string raw;
            // The session's own value wins over the declared initial one, and an input with
            // neither is an empty text. With inputs a (slider) and b (text, initially "x"), an
            // event a="3" calls the handler with 3.0 and "x".
            if (const std::string* v = find_in(mine, input)) raw = *v;
            else if (const std::string* initial = find_in(s.values, input)) raw = *initial;
            const ComponentKind* kind = find_in(s.kinds, input);
            args.push_back(input_argument(kind ? std::optional(*kind) : std::nullopt, std::move(raw)));
        }
        std::optional<std::string> html = run_callback(cb->output, *cb->handler, args);
        // A failed handler leaves its output as it was, and the remaining callbacks still run.
        if (!html) continue;
        // The message goes back to the sending session alone, not through the channel. It is made
        // before the HTML is moved into the shared store.
        updates.push_back(update_message(cb->output, *html));
        app_->html.set(cb->output, std::move(*html));
    }
    return updates;
}

void AppDispatcher::tick_timer(std::size_t index) {
    kit::PoisonLock guard(app_->lock);
    if (!guard.ok()) {
        warn_poisoned("tick_timer");
        return;
    }
    if (index >= app_->state.timers.size()) return;
    const RegisteredTimer& timer = app_->state.timers[index];
    std::optional<std::string> html = run_callback(timer.output, *timer.handler, {});
    // Unlike an event's result, this reaches every subscribed session. `push` does not take the
    // state mutex, so calling it with `guard` held cannot block on it.
    if (html) push(*app_, timer.output, std::move(*html));
}

}  // namespace tarn::webapp
