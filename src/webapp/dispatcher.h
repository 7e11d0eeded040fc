// What the server asks of an app. The server knows sockets, frames and
// timers; everything about pages, sessions, events and handlers is behind
// this interface, which the lock-guarded app state implements.
//
// The operations that may run app code (handlers) are called on one
// application thread only, one at a time; `channel` is read from the I/O
// threads and touches only the channel's own leaf lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::webapp {

class UpdateChannel;

struct SessionStart {
    std::uint64_t number = 0;
    bool receives_updates = true;  // false: the session never reads the channel
};

class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    // The page text of a registered path, or nothing (404). The text is
    // shared: every connection reading the same page holds the one copy.
    virtual std::shared_ptr<const std::string> page_html(std::string_view path) = 0;
    // A new session number, after the 101 answer.
    virtual SessionStart open_session() = 0;
    // The session's loop has ended.
    virtual void close_session(std::uint64_t session) = 0;
    // One text message of a session: the update messages for that session, in order.
    virtual std::vector<std::string> on_event(std::uint64_t session, std::string_view message) = 0;
    // The bytes the app keeps for the session between its events (the input
    // values it sent), asked after each event: the server counts them
    // against the sessions' budget until the session closes.
    virtual std::uint64_t session_bytes(std::uint64_t /*session*/) { return 0; }
    // One tick of the timer at `index` in the timer list.
    virtual void tick_timer(std::size_t index) = 0;

    virtual UpdateChannel& channel() = 0;
};

}  // namespace tarn::webapp
