#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <netinet/in.h>
#include <cerrno>
#include <poll.h>
#include <sys/resource.h>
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

// The page of a large answer: more than the kernel's buffers take at once.
const std::shared_ptr<const std::string>& big_page() {
    static const auto page = std::make_shared<const std::string>(std::size_t{8} << 20, 'p');
    return page;
}

// Larger than the kernel's buffers on both sides of a loopback connection
// take at their largest.
constexpr std::size_t CHANGING_PAGE = std::size_t{32} << 20;

// Pages for "/", "/big" and "/changing" (a large page that changes with
// every request), nothing else; counts ticks; events wait while
// `hold_events` is set, as behind a slow handler.
struct FakeDispatcher : w::EventDispatcher {
    w::UpdateChannel updates;
    std::atomic<int> ticks{0};
    std::atomic<bool> hold_events{false};
    int changes = 0;  // on the application thread
    std::shared_ptr<const std::string> page_html(std::string_view path) override {
        if (path == "/") return std::make_shared<const std::string>("<p>page</p>");
        if (path == "/big") return big_page();
        if (path == "/changing") return std::make_shared<const std::string>(CHANGING_PAGE, static_cast<char>('a' + changes++));
        return nullptr;
    }
    w::SessionStart open_session() override { return {1, true}; }
    void close_session(std::uint64_t) override {}
    std::vector<std::string> on_event(std::uint64_t, std::string_view) override {
        while (hold_events.load()) std::this_thread::sleep_for(5ms);
        return {};
    }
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

// Sends all of `data`, or gives up once the peer stops taking it for `limit`.
bool send_all(int fd, std::string_view data, std::chrono::milliseconds limit = 10'000ms) {
    std::size_t sent = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (sent < data.size() && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return sent == data.size();
}

// A frame as a browser sends it, whole, unmasked (the server takes both).
std::string whole_frame(char opcode, std::size_t length, char fill) {
    std::string frame = {static_cast<char>(0x80 | opcode), '\x7F'};
    for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>((length >> shift) & 0xFF);
    return frame + std::string(length, fill);
}

// Whole frames count against the budget as long as the server holds them:
// a ping whose pong the peer never reads, a text waiting for the application.
TEST(WebappServer, WholeFramesAndTheirRepliesCountAgainstTheBudget) {
    const std::size_t frame = 16u << 20;
    for (const bool ping : {true, false}) {
        SCOPED_TRACE(ping ? "pings" : "events");
        w::ServerSettings settings;
        settings.frame_budget = 40u << 20;  // two such frames and a half
        Running r(settings);
        r.dispatcher.hold_events = !ping;
        std::vector<int> sessions;
        for (std::size_t i = 1; i <= 5; ++i) {
            sessions.push_back(open_session(r, i));
            const int small = 4096;
            ::setsockopt(sessions.back(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        testing::internal::CaptureStderr();
        const std::string sent = whole_frame(ping ? '\x09' : '\x01', frame, 'x');
        for (int fd : sessions) send_all(fd, sent, 3000ms);
        int told = 0;
        for (int fd : sessions) {
            bool closed = false;
            const std::string got = read_until_closed(fd, 300ms, &closed);
            if (closed && got.ends_with(std::string("\x88\x02\x03\xF1", 4))) ++told;
        }
        r.dispatcher.hold_events = false;
        testing::internal::GetCapturedStderr();
        EXPECT_GE(told, 2);
        EXPECT_LT(told, 5);
        for (int fd : sessions) ::close(fd);
    }
}

// A request with bytes behind its head (a body the server never reads) still
// gets its whole answer: the server does not close on unread bytes, which
// would make the kernel reset the connection and drop the unsent rest.
TEST(WebappServer, AWholePageBehindUnreadRequestBytes) {
    Running r(w::ServerSettings{});
    for (const std::size_t body : {std::size_t{70'000}, std::size_t{1} << 20}) {
        SCOPED_TRACE(body);
        const int client = r.connect();
        const std::string request = "POST /big HTTP/1.1\r\nContent-Length: " + std::to_string(body) + "\r\n\r\n" +
                                    std::string(body, 'b');
        // Like a simple client: all of the request first, then the answer.
        EXPECT_TRUE(send_all(client, request));
        const std::string got = read_until_closed(client, 10s);
        EXPECT_TRUE(got.ends_with("\r\n\r\n" + *big_page())) << got.size();
        ::close(client);
    }
}

// When descriptors run short, readers that take an answer slowly give way to
// a new client, which is served instead of being turned away at once; also
// while more readers than there are places wait in the queue and take each
// place that frees, so that the new client, once in, is not pushed out again
// before its request is read.
TEST(WebappServer, SlowReadersGiveWayToANewClient) {
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > (1u << 24)) GTEST_SKIP() << "no descriptor limit";
    constexpr int slots = 12;
    for (const int readers : {slots, slots + 6}) {
        SCOPED_TRACE(readers);
        w::ServerSettings settings;
        settings.descriptor_reserve = static_cast<int>(limit.rlim_cur) - slots;
        Running r(settings);
        std::vector<int> slow;
        const std::string get_big = "GET /big HTTP/1.1\r\n\r\n";
        for (int i = 0; i < readers; ++i) {
            const int fd = r.connect();
            const int small = 4096;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
            ::send(fd, get_big.data(), get_big.size(), MSG_NOSIGNAL);
            slow.push_back(fd);
        }
        std::this_thread::sleep_for(1500ms);  // long enough to be judged slow
        testing::internal::CaptureStderr();
        for (int client_number = 0; client_number < 3; ++client_number) {
            const auto start = std::chrono::steady_clock::now();
            const int client = r.connect();
            const std::string get = "GET / HTTP/1.1\r\n\r\n";
            ::send(client, get.data(), get.size(), MSG_NOSIGNAL);
            EXPECT_TRUE(read_until_closed(client, 5s).ends_with("\r\n\r\n<p>page</p>")) << client_number;
            EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
            ::close(client);
        }
        testing::internal::GetCapturedStderr();
        for (int fd : slow) ::close(fd);
    }
}

// A session that never reads (its receive buffer small), once the server
// has subscribed it to the updates (within five seconds).
int silent_session(Running& r) {
    const int fd = r.connect();
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    const std::string upgrade = "GET /ws HTTP/1.1\r\nSec-WebSocket-Key: k\r\n\r\n";
    ::send(fd, upgrade.data(), upgrade.size(), 0);
    for (int i = 0; i < 250 && r.dispatcher.updates.receivers() == 0; ++i) std::this_thread::sleep_for(20ms);
    return fd;
}

// Page texts held for readers have a budget: past it the readers of copies
// that are out of date give way, the one idle longest first, and the
// readers of the copies that fit take their pages whole.
TEST(WebappServer, ReadersOfOutOfDateCopiesGiveWayPastTheirBudget) {
    w::ServerSettings settings;
    settings.reader_budget = 80u << 20;  // two of the copies, not three
    Running r(settings);
    std::vector<int> readers;
    const std::string get = "GET /changing HTTP/1.1\r\n\r\n";
    for (int i = 0; i < 6; ++i) {
        const int fd = r.connect();
        ::send(fd, get.data(), get.size(), MSG_NOSIGNAL);
        readers.push_back(fd);
        // The server has made this reader's copy once its answer starts (seen,
        // not taken), so the copies are in the order the readers came even on
        // a busy machine.
        pollfd p{fd, POLLIN, 0};
        char first = 0;
        if (::poll(&p, 1, 5000) == 1) ::recv(fd, &first, 1, MSG_PEEK);
        std::this_thread::sleep_for(100ms);  // each stops reading after the one before
    }
    std::vector<bool> whole;
    for (int fd : readers) {
        const std::string got = read_until_closed(fd, 10s);
        const std::size_t body = got.size() - std::min(got.size(), got.find("\r\n\r\n") + 4);
        whole.push_back(body == CHANGING_PAGE);
        ::close(fd);
    }
    EXPECT_EQ(whole, (std::vector<bool>{false, false, false, false, true, true}));
}

// A pushed update a session is stuck writing, once a newer state replaced
// it, is the session's alone: it counts against the budget, and past it the
// session ends, which frees it.
TEST(WebappServer, AnUpdateOnlyAStuckWriteKeepsCountsAgainstTheBudget) {
    for (const bool over : {true, false}) {
        SCOPED_TRACE(over ? "over the budget" : "within it");
        w::ServerSettings settings;
        settings.frame_budget = over ? 4u << 20 : 64u << 20;
        Running r(settings);
        const int silent = silent_session(r);
        ASSERT_EQ(r.dispatcher.updates.receivers(), 1u);
        testing::internal::CaptureStderr();
        r.dispatcher.updates.send("c", std::string(8u << 20, '1'));
        std::this_thread::sleep_for(200ms);  // its write stops, the buffers full
        r.dispatcher.updates.send("c", std::string(8u << 20, '2'));
        for (int i = 0; i < 50 && r.dispatcher.updates.receivers() > 0; ++i) std::this_thread::sleep_for(20ms);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.dispatcher.updates.receivers(), over ? 0u : 1u);
        ::close(silent);
    }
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
    const int silent = silent_session(r);
    ASSERT_EQ(r.dispatcher.updates.receivers(), 1u);
    const std::string block(1 << 20, 'u');
    testing::internal::CaptureStderr();
    // The kernel buffers take a few megabytes; after that no write makes progress.
    for (int i = 0; i < 64 && r.dispatcher.updates.receivers() > 0; ++i) {
        r.dispatcher.updates.send("c", block);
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
