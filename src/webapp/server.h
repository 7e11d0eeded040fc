// The web app's HTTP and WebSocket server (Boost.Asio): one request per
// connection, answered with a page, 400, 401, 403, 404, 421 or 431, or upgraded
// to a WebSocket session; plus one task per timer. Everything that runs app code
// (pages, sessions, events, ticks) runs on one application thread through the
// `EventDispatcher`; the I/O threads never wait for a lock held while a
// handler runs.
//
// Peers are held to bounds: a request that has not arrived after
// `request_timeout` is dropped silently, a write without progress for
// `write_timeout` ends its connection, a request head may take at most
// `http::REQUEST_BUFFER` bytes (431 past it), a frame may declare at most
// `max_frame` bytes and all sessions together may hold `frame_budget` bytes
// (receive reserves, payloads, events with the application, the input values
// the app keeps for them, replies queued or in a write, pushed updates only
// their writes still keep), a session writes one frame at a time from the
// newest update of each component, the page texts readers take may hold
// `reader_budget` bytes (each counted once; readers of out-of-date copies
// give way past it), an answer is followed by reading and dropping what
// the peer still sends until it has the whole answer (within a time and a
// number of bytes), and connections past the process's descriptor limit less
// `descriptor_reserve` are not kept (the oldest connection whose answer is
// written and only waits for its acknowledgement gives way to each new one,
// else the oldest still waiting for its request, else the reader idle
// longest, else the new one waits).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webapp/dispatcher.h"
#include "webapp/http.h"
#include "webapp/ws.h"

namespace tarn::webapp {

struct ServerSettings {
    std::optional<http::Credentials> credentials;
    std::vector<double> timer_seconds;  // one timer task each, by index
    std::chrono::milliseconds request_timeout{10'000};
    std::chrono::milliseconds write_timeout{30'000};
    std::uint64_t max_frame = ws::MAX_FRAME_PAYLOAD;
    unsigned io_threads = 0;  // 0: one per processor
    int descriptor_reserve = 32;
    // Bytes all sessions together may hold; the session that would pass it
    // is closed with 1009.
    std::uint64_t frame_budget = std::uint64_t{256} << 20;
    // Bytes of page texts all readers together may hold, each text counted
    // once; past it the readers of out-of-date copies give way.
    std::uint64_t reader_budget = std::uint64_t{256} << 20;
};

// A timer's period as the server runs it: at least 0.01 s (also for NaN and
// anything below), at most 1e9 s (also for infinity).
std::chrono::nanoseconds timer_period(double seconds);

class Server {
public:
    // Resolves `host` and `port` (an IPv6 literal with or without its square
    // brackets) and
    // binds a listening socket to the first address that binds. Nothing, with
    // `error` set to the reason ("could not resolve to any addresses", the
    // system's text of the last bind error, ...), when none does.
    static std::unique_ptr<Server> bind(std::string_view host, std::uint16_t port, std::string& error);
    ~Server();

    std::uint16_t port() const;

    // Serves until accepting fails for good or `stop` is called: then every
    // task, timer and connection ends and every thread started here has been
    // joined. Answers the error text ("" after `stop`). The calling thread
    // takes part as an I/O thread.
    std::string run(EventDispatcher& dispatcher, const ServerSettings& settings);

    // Ends `run` from any thread (also before it started).
    void stop();

    struct Impl;

private:
    explicit Server(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tarn::webapp
