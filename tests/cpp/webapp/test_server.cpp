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
