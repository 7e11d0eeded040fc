#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>
#include <unistd.h>

#include "webapp/channel.h"
#include "webapp/server.h"

namespace w = tarn::webapp;
using namespace std::chrono_literals;

namespace {

// Pages for "/", nothing else; counts ticks.
struct FakeDispatcher : w::EventDispatcher {
    w::UpdateChannel updates;
    std::atomic<int> ticks{0};
    std::optional<std::string> page_html(std::string_view path) override {
        if (path == "/") return std::string("<p>page</p>");
        return std::nullopt;
    }
    w::SessionStart open_session() override { return {1, true}; }
    void close_session(std::uint64_t) override {}
    std::vector<std::string> on_event(std::uint64_t, std::string_view) override { return {}; }
    void tick_timer(std::size_t) override { ++ticks; }
    w::UpdateChannel& channel() override { return updates; }
};

// A server on a free loopback port, run on a thread, stopped at the end.
struct Running {
    FakeDispatcher dispatcher;
    std::unique_ptr<w::Server> server;
    std::thread thread;
    std::string result = "unset";

    explicit Running(w::ServerSettings settings) {
        std::string error;
        server = w::Server::bind("127.0.0.1", 0, error);
        if (!server) throw std::runtime_error(error);
        settings.io_threads = 2;
        thread = std::thread([this, settings] { result = server->run(dispatcher, settings); });
    }
    ~Running() {
        server->stop();
        thread.join();
    }

    int connect() const {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(server->port());
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        return fd;
    }
};

// Bytes until the peer closes, or what came before the deadline.
std::string read_until_closed(int fd, std::chrono::milliseconds limit, bool* closed = nullptr) {
    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            if (closed) *closed = true;
            return out;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    if (closed) *closed = false;
    return out;
}

TEST(WebappServer, TimerPeriodsAreBounded) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, std::int64_t> cases[] = {
        {0.0, 10'000'000},
        {-5, 10'000'000},
        {std::nan(""), 10'000'000},
        {0.5, 500'000'000},
        {1e12, 1'000'000'000'000'000'000},
        {inf, 1'000'000'000'000'000'000},
    };
    for (auto [seconds, ns] : cases) EXPECT_EQ(w::timer_period(seconds).count(), ns) << seconds;
}

TEST(WebappServer, ARequestThatNeverComesIsDroppedSilently) {
    w::ServerSettings settings;
    settings.request_timeout = 200ms;
    Running r(settings);
    const int idle = r.connect();
    bool closed = false;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(read_until_closed(idle, 5s, &closed), "");
    EXPECT_TRUE(closed);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
    ::close(idle);

    const int client = r.connect();
    const std::string get = "GET / HTTP/1.1\r\n\r\n";
    ::send(client, get.data(), get.size(), 0);
    EXPECT_TRUE(read_until_closed(client, 5s).ends_with("\r\n\r\n<p>page</p>"));
    ::close(client);
}

// A head that has begun but never ends is dropped at the same time-out, the
// time counted from the connection, not from its last byte.
TEST(WebappServer, AHeadThatNeverEndsIsDroppedAtTheTimeOut) {
    w::ServerSettings settings;
    settings.request_timeout = 300ms;
    Running r(settings);
    const int slow = r.connect();
    const auto start = std::chrono::steady_clock::now();
    bool closed = false;
    for (char c : std::string("GET / HTTP/1.1\r\nX-Slow: ")) {
        ::send(slow, &c, 1, MSG_NOSIGNAL);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(read_until_closed(slow, 5s, &closed), "");
    EXPECT_TRUE(closed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    ::close(slow);
}

// Sends an upgrade and waits for the session to be counted.
int open_session(Running& r, std::size_t receivers) {
    const int fd = r.connect();
    const std::string upgrade = "GET /ws HTTP/1.1\r\nSec-WebSocket-Key: k\r\n\r\n";
    ::send(fd, upgrade.data(), upgrade.size(), MSG_NOSIGNAL);
    for (int i = 0; i < 250 && r.dispatcher.updates.receivers() < receivers; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(r.dispatcher.updates.receivers(), receivers);
    return fd;
}

// The head of a masked binary frame declaring `length` bytes.
std::string frame_head(std::uint64_t length) {
    std::string head = {'\x82', '\xFF'};
    for (int shift = 56; shift >= 0; shift -= 8) head += static_cast<char>((length >> shift) & 0xFF);
    return head + std::string("\x01\x02\x03\x04", 4);
}

// Frames in flight are held to one budget across sessions: the session that
// would pass it is told 1009 and closed, the others and new clients go on.
TEST(WebappServer, FramesInFlightAreHeldToOneBudget) {
    w::ServerSettings settings;
    settings.frame_budget = 3u << 20;
    Running r(settings);
    std::vector<int> sessions;
    for (std::size_t i = 1; i <= 4; ++i) sessions.push_back(open_session(r, i));
    const std::string half(1u << 20, 'x');  // half of a 2 MiB frame each
    for (int fd : sessions) {
        const std::string head = frame_head(2u << 20);
        ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        std::size_t sent = 0;
        while (sent < half.size()) {
            const ssize_t n = ::send(fd, half.data() + sent, half.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }
    int told = 0;
    for (int fd : sessions) {
        bool closed = false;
        const std::string got = read_until_closed(fd, 500ms, &closed);
        if (closed) {
            EXPECT_TRUE(got.ends_with(std::string("\x88\x02\x03\xF1", 4))) << got;
            ++told;
        }
    }
    EXPECT_GE(told, 1);
    EXPECT_LT(told, 4);
    const int client = r.connect();
    const std::string get = "GET / HTTP/1.1\r\n\r\n";
    ::send(client, get.data(), get.size(), 0);
    EXPECT_TRUE(read_until_closed(client, 5s).ends_with("\r\n\r\n<p>page</p>"));
    ::close(client);
    for (int fd : sessions) ::close(fd);
}

// What a client sends right behind its upgrade head, before the answer came,
// is the session's first frame, not lost.
TEST(WebappServer, AFrameSentWithTheUpgradeHeadIsRead) {
    Running r(w::ServerSettings{});
    const int fd = r.connect();
    const std::string both = std::string("GET /ws HTTP/1.1\r\nSec-WebSocket-Key: k\r\n\r\n") +
                             std::string("\x89\x82\x01\x02\x03\x04", 6) + "hi";  // a masked ping "ik"
    ::send(fd, both.data(), both.size(), MSG_NOSIGNAL);
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (got.find(std::string("\x8A\x02ik", 4)) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[512];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_NE(got.find(std::string("\x8A\x02ik", 4)), std::string::npos) << got;
    ::close(fd);
}

TEST(WebappServer, ASessionThatNeverReadsIsEndedAfterTheWriteTimeOut) {
    w::ServerSettings settings;
    settings.write_timeout = 300ms;
    Running r(settings);
    const int silent = r.connect();
    const int small = 4096;
    ::setsockopt(silent, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    const std::string upgrade = "GET /ws HTTP/1.1\r\nSec-WebSocket-Key: k\r\n\r\n";
    ::send(silent, upgrade.data(), upgrade.size(), 0);
    for (int i = 0; i < 250 && r.dispatcher.updates.receivers() == 0; ++i) std::this_thread::sleep_for(20ms);
    ASSERT_EQ(r.dispatcher.updates.receivers(), 1u);
    const std::string block(1 << 20, 'u');
    testing::internal::CaptureStderr();
    // The kernel buffers take a few megabytes; after that no write makes progress.
    for (int i = 0; i < 64 && r.dispatcher.updates.receivers() > 0; ++i) {
        r.dispatcher.updates.send(block);
        std::this_thread::sleep_for(20ms);
    }
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (r.dispatcher.updates.receivers() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.dispatcher.updates.receivers(), 0u);
    EXPECT_NE(err.find("tarnwick webapp: connection error: "), std::string::npos) << err;
    ::close(silent);
}

TEST(WebappServer, TimersTickUntilStopAndRunEndsCleanly) {
    w::ServerSettings settings;
    settings.timer_seconds = {0.0};
    auto r = std::make_unique<Running>(settings);
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(r->dispatcher.ticks.load(), 5);
    r->server->stop();
    r->thread.join();
    EXPECT_EQ(r->result, "");
    r->thread = std::thread([] {});  // joined by the destructor
}

TEST(WebappServer, BindErrors) {
    std::string error;
    // A colon belongs to an IPv6 literal only.
    for (const char* host : {"127.0.0.1:80", "[::1", "::1]", "localhost:8787", ":::"}) {
        error.clear();
        EXPECT_EQ(w::Server::bind(host, 0, error), nullptr) << host;
        EXPECT_EQ(error, "invalid socket address") << host;
    }
    auto first = w::Server::bind("127.0.0.1", 0, error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(w::Server::bind("127.0.0.1", first->port(), error), nullptr);
    EXPECT_EQ(error, "Address already in use");
}

// The IPv6 loopback literal listens with or without its square brackets.
TEST(WebappServer, BindsIpv6LoopbackWithOrWithoutBrackets) {
    std::string error;
    if (!w::Server::bind("[::1]", 0, error)) GTEST_SKIP() << "no IPv6 loopback here: " << error;
    for (const char* host : {"::1", "[::1]", "0:0:0:0:0:0:0:1"}) {
        auto server = w::Server::bind(host, 0, error);
        ASSERT_NE(server, nullptr) << host << ": " << error;
        EXPECT_NE(server->port(), 0) << host;
    }
}

}  // namespace
